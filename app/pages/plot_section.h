/*
 * Declares a card of controls that edit one shared PlanStore. The private add functions each
 * append their rows to the card's layout and set the member pointers, and they run once, from the
 * constructor. After that the pointers stay fixed and sync only changes what the controls show.
 */
#pragma once
// The "Plot" section of the Plot page: premise type, size, facing, bearing,
// roads, floors, bedrooms, toilets and the plot's options.
#include <QWidget>

#include "app/components/cards.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nak {
class PlanStore;
}

namespace nak::app {

class NumBox;
class BearingBox;
class Stepper;
class SwitchRow;
class Segmented;
class RoadsBox;

class PlotSection : public SectionCard {
public:
    PlotSection(PlanStore& store, QWidget* parent = nullptr);
    // Copies the stored input into the controls. The owner has to call it after a store change, as
    // PlotScreen does.
    void sync();

    QComboBox* premise() const { return premise_; }
    QLabel* tip() const { return tip_; }
    NumBox* lengthBox() const { return length_; }
    NumBox* breadthBox() const { return breadth_; }
    QComboBox* facing() const { return facing_; }
    BearingBox* bearing() const { return bearing_; }
    RoadsBox* roads() const { return roads_; }
    Segmented* floors() const { return floors_; }
    Stepper* bedrooms() const { return bedrooms_; }
    Stepper* toilets() const { return toilets_; }
    QLabel* toiletsAutoWord() const { return toiletsAuto_; }
    QPushButton* toiletsAutoButton() const { return toiletsAutoButton_; }
    SwitchRow* brahma() const { return brahma_; }
    QComboBox* pool() const { return pool_; }
    SwitchRow* basement() const { return basement_; }
    SwitchRow* stilt() const { return stilt_; }
    // The place of the custom-business form.
    QWidget* customSlot() const { return customSlot_; }

private:
    void addPremiseRow(QVBoxLayout* b);
    void addSizeRow(QVBoxLayout* b);
    void addFacingRow(QVBoxLayout* b);
    void addBuildingRows(QVBoxLayout* b);
    void addOptionRows(QVBoxLayout* b);

    // Held by reference and used by the controls' callbacks, so the store must outlive the card.
    PlanStore& store_;
    QComboBox* premise_;
    QLabel* tip_;
    QWidget* customSlot_;
    NumBox *length_, *breadth_;
    QComboBox* facing_;
    BearingBox* bearing_;
    RoadsBox* roads_;
    QWidget* building_;  // floors, bedrooms and toilets
    QLabel* floorsLabel_;
    Segmented* floors_;
    Stepper* bedrooms_;
    Stepper* toilets_;
    // The word and the button below take turns: the word while no count is stored, the button once
    // there is one.
    QLabel* toiletsAuto_;
    QPushButton* toiletsAutoButton_;
    SwitchRow* brahma_;
    // Holds the pool box and its label, so both are shown or hidden as one.
    QWidget* poolRow_;
    QComboBox* pool_;
    SwitchRow* basement_;
    SwitchRow* stilt_;
};

}  // namespace nak::app
