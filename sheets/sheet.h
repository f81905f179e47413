#pragma once
// A drawing laid on paper at a true scale: the frame, the drawing area, the
// drawing placed so that its plan measures feet × 304.8 / scale millimetres,
// a graphic scale bar in metres and feet, the north arrow and the title
// block. The drawing itself is a painter of drawings/, called on the sheet
// like on any other canvas: the sheet never draws the plan itself.
#include <functional>
#include <optional>

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "drawings/export.h"
#include "drawings/kit.h"
#include "drawings/translate.h"
#include "sheets/paper.h"

namespace nak::sheets {

// Millimetres per canvas pixel: a painter lays out on a canvas of 96 pixels to the inch.
constexpr double kMmPerPx = 25.4 / 96.0;

// What a sheet needs to know of the drawing it carries.
struct SheetDrawing {
    draw::PaintFn paint;   // the painter of drawings/
    double aspect = 1.0;   // the canvas's width to height
    // The fit the painter uses on a canvas of a size; its width stands for `feetWide` feet.
    std::function<draw::Fit(QSizeF)> fitFor;
    double feetWide = 0;
    double tilt = 0;       // degrees; the north arrow points to true North
    // Drawn after the painter, in canvas pixels, given the painter's fit and
    // the pixels per millimetre; may reach `dimBandMm` beyond the canvas's
    // top and left edges (the dimension chains of a blueprint).
    std::function<void(QPainter&, const draw::Fit&, double pxPerMm)> overlay;
    double dimBandMm = 0;
};

struct SheetOptions {
    Paper paper = Paper::A3;
    Orientation orientation = Orientation::Automatic;
    std::optional<int> scale;  // none: the largest standard scale that fits; 0: fit to the paper
};

// The texts of the title block, already translated.
struct TitleBlock {
    QString name;      // the plan's name
    QString plot;      // plot size and area
    QString facing;    // facing and bearing
    QString premise;
    QString drawing;   // floor and drawing
    QString date;
    QString program;   // name and version
};

struct SheetLayout {
    Paper paper = Paper::A3;
    bool landscape = false;
    QSizeF page;        // mm
    QRectF frame;       // mm
    QRectF drawArea;    // mm: where the drawing (and its dimensions) may go
    QRectF canvas;      // mm: where the painter paints
    QSizeF canvasPx;    // the painter's canvas in pixels
    QRectF barStrip;    // mm: the scale bars and the north arrow
    QRectF titleBlock;  // mm
    int scale = 100;    // 1:scale, exact
    bool standard = true;  // one of the offered scales (else fitted to the paper)
    bool fits = true;      // the drawing fits the drawing area at this scale
};

// Lays the drawing out on the paper at the chosen scale (see SheetOptions);
// with an automatic orientation the one giving the larger drawing.
SheetLayout layoutSheet(const SheetDrawing& d, const SheetOptions& o);
// The largest offered scale at which the drawing fits the paper in the
// orientation, or none.
std::optional<int> largestFittingScale(const SheetDrawing& d, Paper paper, bool landscape);

// "1:100 · A3" (the paper's name as it is; the scale in plain digits).
QString scaleText(const SheetLayout& l, const draw::Translate& tr);

// Paints the whole sheet; the painter's units are millimetres from the page's top-left corner.
void paintSheet(QPainter& p, const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title,
                const draw::Translate& tr, const QString& pageLabel = {});

// A metric scale bar's length in metres and its divisions (and the same in
// feet) for a bar at most maxMm long at 1:scale.
struct BarChoice {
    double length = 0;  // in the bar's unit
    int divisions = 1;
};
BarChoice metricBar(int scale, double maxMm);
BarChoice feetBar(int scale, double maxMm);

// Writes the sheet as a one-page PDF or an SVG sized in millimetres, by the
// path's extension. "" on success, else the reason.
QString writeSheet(const QString& path, const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title,
                   const draw::Translate& tr, const QString& docTitle = {});
QByteArray sheetPdf(const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title, const draw::Translate& tr,
                    const QString& docTitle = {});
QByteArray sheetSvg(const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title, const draw::Translate& tr,
                    const QString& docTitle = {});
// Paints the sheet on a page device (a printer set to its full page, a PDF
// writer): the page layout is set to the sheet's paper and orientation.
// False when the device cannot be painted on.
bool paintSheetOn(QPagedPaintDevice& dev, const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title,
                  const draw::Translate& tr);
// The page layout of a paper in an orientation, without margins.
QPageLayout pageLayoutFor(Paper paper, bool landscape);
// Sets a page device to the sheet's paper, orientation and no margins.
void setPageFor(QPagedPaintDevice& dev, const SheetLayout& l);
// Scales a painter on a page device to millimetres from the paper's corner.
void toMillimetres(QPainter& p, const QPaintDevice& dev);

}  // namespace nak::sheets
