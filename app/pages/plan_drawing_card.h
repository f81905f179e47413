#pragma once
// The drawing card of the Plan tab: floor chips, the caption, the zone map
// or blueprint of the chosen floor on a plan sheet (a click opens the zoom
// page), Export… and Print…, and the legend.
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/components/cards.h"
#include "app/pages/plan_drawing.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

class PlanSheet;
class PlanZoomPage;
class RoomEditLayer;

class DrawingCard : public SectionCard {
public:
    DrawingCard(std::function<void(const std::string&)> onFloor, std::function<void()> onToggle,
                QWidget* parent = nullptr);
    // Lets the rooms of the blueprint be edited on the sheet through the
    // store: the edit layer over the sheet, and under it a line that says
    // the selected room's verdict (or a hint, or why a drop was refused)
    // beside a "Reset edits" button.
    void enableEditing(PlanStore& store);
    void show(const PlanRef& data, const SavedInput& in, const std::string& floor, bool zoneMode);

    const std::vector<QPushButton*>& chips() const { return chips_; }
    QToolButton* toggleButton() const { return toggle_; }
    // Its controls in reading order: the toggle, the floor chips, Export,
    // Print and the sheet.
    std::vector<QWidget*> tabChain() const;
    PlanSheet* sheet() const { return sheet_; }
    QLabel* caption() const { return caption_; }
    QLabel* legend() const { return legend_; }
    // The legend as plain text.
    const QString& legendText() const { return legendText_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* printButton() const { return print_; }
    const PlanDrawing& drawing() const { return drawing_; }
    RoomEditLayer* editLayer() const { return editLayer_; }
    QLabel* editStatus() const { return editStatus_; }
    QPushButton* resetEditsButton() const { return resetEdits_; }
    // Says a line under the sheet (the hint comes back with the next plan).
    void sayEdit(const QString& text);
    // Opens the zoom page of the drawing shown; a blueprint stays editable
    // there and follows every re-plan while the page is open.
    PlanZoomPage* openZoom();
    PlanZoomPage* zoomPage() const;

private:
    void showChips(const Dyn& plan, const std::string& floor);

    std::function<void(const std::string&)> onFloor_;
    QWidget* chipRow_;
    QScrollArea* chipScroll_;
    std::vector<QPushButton*> chips_;
    std::vector<std::string> chipFloors_;
    QToolButton* toggle_;
    QLabel* caption_;
    PlanSheet* sheet_;
    QPushButton* export_;
    QPushButton* print_;
    QLabel* legend_;
    QString legendText_;
    PlanDrawing drawing_;
    PlanRef data_;
    std::string floor_;
    bool zoneMode_ = false;
    QPointer<PlanZoomPage> zoom_;
    PlanStore* store_ = nullptr;
    RoomEditLayer* editLayer_ = nullptr;
    QWidget* editBar_ = nullptr;
    QLabel* editStatus_ = nullptr;
    QPushButton* resetEdits_ = nullptr;
};

}  // namespace nak::app
