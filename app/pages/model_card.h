#pragma once
// The 3D model card of the 3D & services tab: the interactive view, a floor
// slider that cuts the model above a floor, the zone colours switch, Reset
// view, Export… and a line of how to move round the model.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <functional>

#include "app/components/cards.h"
#include "app/pages/model_view.h"

namespace nak::app {

class ModelCard : public SectionCard {
public:
    explicit ModelCard(QWidget* parent = nullptr);
    ~ModelCard() override;

    ModelView* view() const { return view_; }
    QSlider* floorSlider() const { return slider_; }
    QLabel* floorLabel() const { return floorLabel_; }
    QCheckBox* zoneBox() const { return zones_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* exportButton() const { return export_; }
    QLabel* hint() const { return hint_; }

    // Called by Export…
    std::function<void()> onExport;

private:
    void syncLevels();
    void showCut();
    ModelView* view_;
    QSlider* slider_;
    QLabel *floorLabel_, *hint_;
    QCheckBox* zones_;
    QPushButton *reset_, *export_;
};

}  // namespace nak::app
