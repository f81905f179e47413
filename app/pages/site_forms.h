#pragma once
// The site planner's forms on the Plot page: how a business and its owner's
// home share the plot, the apartment building or gated society, and the
// custom business's name and rooms. Each form reads the store on every change
// and writes one field per control.
#include <QWidget>
#include <array>
#include <memory>

#include "app/components/cards.h"
#include "app/components/store_page.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nak {
class PlanStore;
}

namespace nak::app {

class NumBox;
class Stepper;
class SwitchRow;
class Segmented;
class TextBox;

class CustomBusinessForm : public QWidget {
public:
    CustomBusinessForm(PlanStore& store, QWidget* parent = nullptr);
    // Shows the store's name and rooms (changed in the other form, by undo or
    // by a link) in the boxes.
    void sync();
    TextBox* nameBox() const { return name_; }
    TextBox* roomsBox() const { return rooms_; }

private:
    PlanStore& store_;
    TextBox* name_;
    TextBox* rooms_;
};

class BusinessHomeForm : public SectionCard {
public:
    BusinessHomeForm(PlanStore& store, QWidget* parent = nullptr);
    void sync();

    QComboBox* bizType() const { return biz_; }
    CustomBusinessForm* custom() const { return custom_; }
    Segmented* homeOnTop() const { return homeOnTop_; }
    Segmented* homeAbove() const { return homeAbove_; }
    SwitchRow* split() const { return split_; }
    QWidget* splitPart() const { return splitPart_; }
    QPushButton* sideChip(int i) const { return chips_[i]; }
    QComboBox* share() const { return share_; }
    NumBox* depth() const { return depth_; }
    Segmented* link() const { return link_; }
    NumBox* gap() const { return gap_; }
    Segmented* access() const { return access_; }
    QLabel* accessHint() const { return accessHint_; }
    NumBox* passage() const { return passage_; }
    Segmented* homeFloors() const { return homeFloors_; }

private:
    void addComboRows(QVBoxLayout* b);
    void addSideRow(QVBoxLayout* sp);
    void addShareRows(QVBoxLayout* sp);
    void addBetweenRows(QVBoxLayout* sp);
    void addAccessRows(QVBoxLayout* sp);

    PlanStore& store_;
    QWidget* comboPart_;
    QComboBox* biz_;
    CustomBusinessForm* custom_;
    Segmented* homeOnTop_;
    Segmented* homeAbove_;
    SwitchRow* split_;
    QWidget* splitPart_;
    QLabel* sidesLabel_;
    std::array<QPushButton*, 4> chips_{};
    QComboBox* share_;
    NumBox* depth_;
    Segmented* link_;
    NumBox* gap_;
    Segmented* access_;
    QLabel* accessHint_;
    NumBox* passage_;
    Segmented* homeFloors_;
};

class BuildingForm : public SectionCard {
public:
    BuildingForm(PlanStore& store, QWidget* parent = nullptr);
    void sync();

    Stepper* towers() const { return towers_; }
    Stepper* towerFloors() const { return towerFloors_; }
    Stepper* aptFloors() const { return aptFloors_; }
    Stepper* lifts() const { return lifts_; }
    Stepper* flats() const { return flats_; }
    Segmented* bhk() const { return bhk_; }
    Stepper* villas() const { return villas_; }
    NumBox* villaW() const { return villaW_; }
    NumBox* villaH() const { return villaH_; }

private:
    PlanStore& store_;
    Stepper *towers_, *towerFloors_, *aptFloors_, *lifts_, *flats_, *villas_;
    Segmented* bhk_;
    QWidget* villaPart_;
    NumBox *villaW_, *villaH_;
};

// The forms in their places on the Plot page: the custom-business form under
// the premise type, the building or business-and-home form below the plot
// section. They show and hide themselves as the premise type changes.
class SiteForms : public QObject {
public:
    SiteForms(PlanStore& store, QWidget* customSlot, QWidget* formSlot);
    ~SiteForms() override;
    void sync();

    CustomBusinessForm* custom() const { return custom_; }
    BusinessHomeForm* businessHome() const { return business_; }
    BuildingForm* building() const { return building_; }

private:
    PlanStore& store_;
    std::unique_ptr<StorePage> follow_;  // in step with the inputs, shown or not
    QWidget *customSlot_, *formSlot_;
    CustomBusinessForm* custom_;
    BusinessHomeForm* business_;
    BuildingForm* building_;
};

}  // namespace nak::app
