#pragma once
// The drawing kit: the fit of a plot into a drawing area, plot fractions to
// canvas points, paints, colours by hex text, text labels, dashes, the zone
// and pada colours, the north arrow, the pada ring, the chakra lines and ring
// and the road strips. Every size is a multiple of the drawing unit u.
#include <set>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "engine/dyn.h"

namespace nak::draw {

// A plot of proportions a : b centred in a drawing area.
struct Fit {
    double w = 0, h = 0;    // the plot's drawn size in pixels
    double ox = 0, oy = 0;  // canvas position of the plot's top-left corner
    double u = 0;           // the drawing unit, max(w, h) / 360

    static Fit of(QSizeF size, double a, double b, double pad, double marginFracX = 0, double marginFracY = 0);
    QPointF p(double x, double y) const { return {ox + x * w, oy + y * h}; }
    QRectF r(double x, double y, double fw, double fh) const { return {ox + x * w, oy + y * h, fw * w, fh * h}; }
};

// Room for the pada ring around a plot drawn in an area of this size.
double _ringPad(QSizeF size);

// "#rrggbb" as an opaque colour; anything unreadable is opaque black.
QColor hexC(const std::string& text);
// The same colour at an alpha between 0 and 1.
QColor withAlpha(QColor c, double alpha);

QPen _stroke(const QColor& c, double width, Qt::PenJoinStyle join = Qt::MiterJoin);

// Named options of a text label.
struct TextStyle {
    Qt::Alignment align = Qt::AlignHCenter;  // AlignLeft, AlignHCenter or AlignRight
    QColor color = QColor(0x29, 0x25, 0x24);
    bool halo = false;
    bool italic = false;
    double maxWidth = 200;
    int weight = 400;
};

// The font family list every drawing uses: Roboto, the Noto Sans faces of
// the Indic scripts, then colour emoji.
const QStringList& fontFamilies();
// The drawing font at a size in canvas pixels on a paint device.
QFont drawingFont(double px, int weight, bool italic, const QPaintDevice* device);
// Draws one line of every script once, so that the first real repaint does
// not pay for loading the font files. The window calls it once at start,
// after the application object exists.
void warmFonts();

// How a label lays out: the visible lines (at most two, the second ending
// in "…" when the text does not fit) and the text box they fill.
struct TextLayout {
    QStringList lines;
    QRectF box;           // canvas rectangle, centred vertically on the anchor
    double lineHeight = 0;
};
TextLayout layoutText(const QString& text, QPointF anchor, double size, const TextStyle& st,
                      const QPaintDevice* device);
// Draws a label (`_text`) and returns its layout.
TextLayout _text(QPainter& c, const QString& text, QPointF anchor, double size, const TextStyle& st = {});

void dashedLine(QPainter& c, QPointF from, QPointF to, const QPen& pen, double dash, double gap);
void dashedPath(QPainter& c, const std::vector<QPointF>& pts, const QPen& pen, double dash, double gap,
                bool close = true);
// A rounded rectangle in the current pen and brush (recorded as one).
void roundRect(QPainter& c, const QRectF& r, double radius);

QColor zoneFill(const std::string& zone);
QColor padaColor(const std::string& quality);
// The element of an eight-point zone ("Water", "Fire", "Earth", "Air"), or "".
std::string elementOf(const std::string& zone);

// The first entry of a floors list ([name, ...] entries) with that name, or null.
const Dyn* _floorOf(const Dyn& floors, const std::string& name);
// The pada codes to highlight: the entrance pada and every gate's pada.
std::set<std::string> _bestsOf(const Dyn& plan);

void _north(QPainter& c, QPointF centre, double tilt, double u);
void _padaRing(QPainter& c, const Fit& fit, const std::set<std::string>& bests, double u);
void _chakraRing(QPainter& c, const Fit& fit, const Dyn& chakra, const std::set<std::string>& bests, double u);
void _chakraLines(QPainter& c, const Fit& fit, const Dyn& chakra, double u, bool padLines = false,
                  bool strong = false);
void _roads(QPainter& c, const Fit& fit, const Dyn& sides, double u, double gap);

}  // namespace nak::draw
