#pragma once
// The Plot page: the plot and the building, corner cuts and tilt, a free-form
// boundary, the bylaw limits and build rate, and the button that shows the plan.
#include <QWidget>
#include <functional>
#include <memory>

#include "app/components/store_page.h"

class QLabel;
class QPushButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

class PlotSection;
class ShapeSection;
class FreeformSection;
class BylawSection;

class PlotScreen : public QWidget {
public:
    PlotScreen(PlanStore& store, std::function<void()> onDesign, QWidget* parent = nullptr);
    ~PlotScreen() override;
    // Shows the store's current inputs and result (after each change, on
    // screen or not: its boxes are the inputs' own).
    void sync();

    PlotSection* plotSection() const { return plot_; }
    ShapeSection* shapeSection() const { return shape_; }
    FreeformSection* freeformSection() const { return freeform_; }
    BylawSection* bylawSection() const { return bylaw_; }
    QPushButton* designButton() const { return design_; }
    QLabel* siteErrorLabel() const { return siteError_; }
    // The place of the building form and the business-and-home form.
    QWidget* formSlot() const { return formSlot_; }

private:
    PlanStore& store_;
    std::unique_ptr<StorePage> follow_;
    PlotSection* plot_;
    QWidget* formSlot_;
    ShapeSection* shape_;
    FreeformSection* freeform_;
    BylawSection* bylaw_;
    QPushButton* design_;
    QLabel* siteError_;
};

}  // namespace nak::app
