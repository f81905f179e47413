#pragma once
// One drawing as the Plan tab hands it around: the painter (a drawings/
// painter bound to a plan record the drawing keeps alive), its width to
// height ratio, the zoom page's title and the file name it is exported
// under. The sheet, the zoom page, Export and Print all paint through it.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/components/layout.h"
#include "engine/dyn.h"
#include "sheets/sheet.h"

class QPrinter;
class QWidget;

namespace nak {
struct SavedInput;
}

namespace nak::draw {
struct Translate;
}

namespace nak::app {

struct RoomItem;

// A copy of the shown plan record and its cost record, shared by every
// drawing made from it, so a drawing outlives the store's next re-plan.
struct PlanData {
    Dyn plan;
    Dyn cost;
};
using PlanRef = std::shared_ptr<const PlanData>;

struct PlanDrawing {
    SheetPainter paint;
    double aspect = 1.0;
    QString title;     // shown on the zoom page and written into SVG/PDF files
    QString fileStem;  // "nakshara-40x60-E-ground-blueprint"
    QStringList lines; // what a screen reader steps through in place of the picture
    // The drawing laid on paper at a scale (unset for drawings that have no
    // scale of their own, such as a room's close-up) and its title block.
    std::function<sheets::SheetDrawing()> sheet;
    sheets::TitleBlock titleBlock;

    // The canvas the drawing is laid out on for SVG, PDF and print: the
    // given width and the drawing's proportions.
    QSize canvas(int width = 1200) const;
};

// The same painter for a widget on screen: what it drew is kept as an image
// of the device's pixels and drawn again while the area's size and the
// screen scale stay (scrolling and repaints of an unchanged drawing cost a
// copy). A painter under any other transform than a shift paints afresh.
SheetPainter cachedOnScreen(SheetPainter paint);

// The translation functions of the current language for the painters.
draw::Translate uiTranslate();

// The drawings of the Plan tab: the blueprint or the zone map of a floor,
// and the blueprint close-up of one room.
PlanDrawing floorDrawing(const PlanRef& data, const SavedInput& in, const std::string& floor, bool zoneMode);
PlanDrawing closeUpDrawing(const PlanRef& data, const SavedInput& in, const std::string& floor, const RoomItem& room);

// Writes the drawing to path in the format of its extension (.png, .svg or
// .pdf); a PNG is pngWidth pixels wide. Returns "" on success, else the reason.
QString exportPlanDrawing(const PlanDrawing& d, const QString& path, int pngWidth = 2400);
// Paints the drawing fitted to the printer's page.
void printPlanDrawing(const PlanDrawing& d, QPrinter& printer);

// The Export… dialog (format, PNG width, file) and the Print… dialog.
void showExportDialog(QWidget* parent, const PlanDrawing& d);
void showPrintDialog(QWidget* parent, const PlanDrawing& d);

}  // namespace nak::app
