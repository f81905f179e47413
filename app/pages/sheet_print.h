#pragma once
// Print… with a preview: the drawing on a sheet at a true scale, on the
// printer's paper and orientation, at the scale chosen in the preview's
// own tool bar (by default the largest that fits).
#include <optional>

class QPrinter;
class QWidget;

namespace nak::app {

struct PlanDrawing;

// Paints the sheet on the printer's page. With `automatic` the printer is
// turned to the orientation that gives the larger drawing first. A drawing
// without a sheet is printed fitted to the page.
void printSheet(const PlanDrawing& d, QPrinter& printer, std::optional<int> scale, bool automatic);

// Opens the print preview (QPrintPreviewDialog) of the drawing's sheet.
void showPrintPreview(QWidget* parent, const PlanDrawing& d);

}  // namespace nak::app
