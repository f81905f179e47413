#pragma once
// One drawing path out of the program: a painter drawn at a given size into
// a PNG image, an SVG file, a PDF page or, for checking, the recorded list
// of what was drawn (JSON). The window's Export and Print use the same calls.
#include <functional>

#include <QByteArray>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include "engine/dyn.h"

namespace nak::draw {

// Draws a drawing into the given area of a canvas.
using PaintFn = std::function<void(QPainter&, const QRectF&)>;

enum class ExportFormat { Png, Svg, Pdf, Json, Unknown };
// The format named by a file's extension (case-insensitive).
ExportFormat formatOf(const QString& path);

// The drawing as an image of size × ratio device pixels (ratio for sharp
// output on dense screens), on white.
QImage renderImage(const PaintFn& paint, QSize size, qreal ratio = 1.0);
QByteArray renderSvg(const PaintFn& paint, QSize size, const QString& title = {});
// An SVG's texts given the program's font list in place of the generator's
// lone "Roboto", the colour emoji face named only where a text holds one.
QByteArray withFontLists(const QByteArray& svg);
// Whether a text holds an emoji (pictographs, dingbats, the emoji selector).
bool holdsEmoji(const QString& text);
QByteArray renderPdf(const PaintFn& paint, QSize size, const QString& title = {});
// {"width", "height", "items": [...]} — see drawings/recorder.h for the items.
Dyn recordDrawing(const PaintFn& paint, QSize size);

// Draws onto every page device (a PDF writer, a printer) centred on its
// page and scaled to fit, keeping the drawing's proportions: the drawing is
// laid out at `size` canvas pixels, then scaled as a whole.
void paintOnPage(const PaintFn& paint, QSize size, QPagedPaintDevice& device);

// Writes the drawing to `path` in the format of its extension (.png, .svg,
// .pdf or .json). Returns an empty text on success, else a one-line reason.
QString exportDrawing(const PaintFn& paint, QSize size, const QString& path, const QString& title = {});

}  // namespace nak::draw
