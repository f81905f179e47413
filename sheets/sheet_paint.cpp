// Painting a sheet: the frame, the drawing through its painter, the scale
// bars in metres and feet (metres alone when the user reads metres), the
// north arrow and the title block.
#include <algorithm>
#include <cmath>

#include "sheets/sheet.h"
#include "sheets/shown_units.h"

namespace nak::sheets {

namespace {

const QColor kInk(0x1f, 0x29, 0x37);
const QColor kMuted(0x57, 0x53, 0x4e);

// Values within 1e-9 of a whole number print without decimals, so rounding noise from the division
// in paintBar never shows. A 20 m bar in 4 divisions reads 0, 5, 10, 15, 20; a 1 m bar in 5 reads
// 0, 0.2, 0.4, 0.6, 0.8, 1.
QString number(double v) {
    return std::abs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::llround(v))) : QString::number(v, 'g', 4);
}

// One bar: alternating filled segments, a number over every division and
// the unit after the end. Returns the bar's right end.
double paintBar(QPainter& p, QPointF at, double mmPerUnit, const BarChoice& b, const QString& unit) {
    // At 1:100 a metre takes 10 mm of paper, so a 10 m bar in 5 divisions is 100 mm long with
    // segments of 20 mm.
    const double len = b.length * mmPerUnit, h = 1.6, seg = len / b.divisions;
    p.save();
    p.setPen(draw::_stroke(kInk, 0.2));
    for (int i = 0; i < b.divisions; ++i) {
        p.setBrush(i % 2 == 0 ? QBrush(kInk) : QBrush(Qt::white));
        p.drawRect(QRectF(at.x() + i * seg, at.y(), seg, h));
    }
    // Runs one step past the last segment, so both the zero and the full length get a number.
    for (int i = 0; i <= b.divisions; ++i)
        draw::_text(p, number(b.length * i / b.divisions), QPointF(at.x() + i * seg, at.y() - 1.8), 2.2,
                    {.color = kInk, .maxWidth = 30});
    draw::_text(p, unit, QPointF(at.x() + len + 2.5, at.y() + h / 2), 2.4,
                {.align = Qt::AlignLeft, .color = kInk, .maxWidth = 30});
    p.restore();
    return at.x() + len;
}

void paintBars(QPainter& p, const SheetLayout& l, const draw::Translate& tr) {
    const QRectF s = l.barStrip;
    // The same limit goes to metricBar and feetBar. An A4 portrait strip is 188 mm wide, which
    // allows 84.6 mm; wider papers stop at 120 mm. The rest of the strip stays free for the unit
    // text and the north arrow.
    const double maxMm = std::min(120.0, s.width() * 0.45);
    const QString scale = tr.text("Scale") + " " + scaleText(l, tr);
    draw::_text(p, scale, QPointF(s.left(), s.top() + 2.2), 2.8,
                {.align = Qt::AlignLeft, .color = kInk, .maxWidth = s.width() * 0.6, .weight = 700});
    paintBar(p, QPointF(s.left(), s.top() + 7.5), 1000.0 / l.scale, metricBar(l.scale, maxMm), "m");
    // A sheet read in metres carries the metric bar alone.
    if (!metricLengths())
        paintBar(p, QPointF(s.left(), s.top() + 12.5), 304.8 / l.scale, feetBar(l.scale, maxMm), "ft");
}

void paintNorth(QPainter& p, const SheetLayout& l, double tilt) {
    const QRectF s = l.barStrip;
    draw::_north(p, QPointF(s.right() - 8, s.center().y() + 2.2), tilt, 0.55);
}

void paintTitle(QPainter& p, const SheetLayout& l, const TitleBlock& tb, const draw::Translate& tr,
                const QString& pageLabel) {
    const QRectF r = l.titleBlock;
    const double c1 = r.left() + r.width() * 0.42, c2 = r.left() + r.width() * 0.72;
    p.save();
    p.setPen(draw::_stroke(kInk, 0.35));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    p.setPen(draw::_stroke(kInk, 0.2));
    p.drawLine(QPointF(c1, r.top()), QPointF(c1, r.bottom()));
    p.drawLine(QPointF(c2, r.top()), QPointF(c2, r.bottom()));
    const double pad = 2.5;
    // An empty text leaves its row blank and the other rows stay where they are. The width limit
    // takes the padding off both sides of the column.
    auto line = [&](double x0, double x1, double y, const QString& s, double size, int weight, QColor col) {
        if (s.isEmpty()) return;
        draw::_text(p, s, QPointF(x0 + pad, y), size,
                    {.align = Qt::AlignLeft, .color = col, .maxWidth = x1 - x0 - 2 * pad, .weight = weight});
    };
    line(r.left(), c1, r.top() + 5, tb.name, 4.0, 700, kInk);
    line(r.left(), c1, r.top() + 11.5, tb.plot, 2.6, 400, kInk);
    line(r.left(), c1, r.top() + 16.5, tb.facing, 2.6, 400, kInk);
    line(r.left(), c1, r.top() + 21.5, tb.premise, 2.6, 400, kInk);
    line(c1, c2, r.top() + 5, tb.drawing, 3.0, 700, kInk);
    line(c1, c2, r.top() + 11.5, tr.text("Scale") + ": " + scaleText(l, tr), 2.6, 400, kInk);
    line(c1, c2, r.top() + 16.5, tr.text("Date") + ": " + tb.date, 2.6, 400, kInk);
    if (!pageLabel.isEmpty()) line(c1, c2, r.top() + 21.5, pageLabel, 2.6, 400, kInk);
    line(c2, r.right(), r.top() + 5, tb.program, 3.0, 700, kInk);
    // The disclaimer may need two lines.
    draw::_text(p, tr.text("Preliminary layout — consult a licensed architect and structural engineer before construction."), QPointF(c2 + pad, r.top() + 14.5), 2.4,
                {.align = Qt::AlignLeft, .color = kMuted, .italic = true, .maxWidth = r.right() - c2 - 2 * pad});
    p.restore();
}

}  // namespace

// Expects a painter already scaled to millimetres. The white page goes down first, then the
// drawing, and the frame, bars and title block last, so they lie over it.
void paintSheet(QPainter& p, const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title,
                const draw::Translate& tr, const QString& pageLabel) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(QPointF(0, 0), l.page), Qt::white);
    // When layoutSheet could not place the drawing, canvasPx keeps its default, which counts as
    // empty; the sheet then shows everything but the plan.
    if (d.paint && !l.canvasPx.isEmpty()) {
        p.save();
        // Set while the units are still millimetres. It covers the dimension band as well as the
        // canvas, and keeps its place on the paper when the transform changes below.
        p.setClipRect(l.drawArea);
        p.translate(l.canvas.topLeft());
        p.scale(kMmPerPx, kMmPerPx);
        const QRectF area(QPointF(0, 0), l.canvasPx);
        // This inner state confines the painter to its canvas. Restoring it lifts that clip, so
        // the overlay can reach above and left of the canvas, and drops any pen, font or transform
        // the painter left behind.
        p.save();
        // Intersecting keeps the drawing area's limit in force; a plain setClipRect would replace
        // it.
        p.setClipRect(area, Qt::IntersectClip);
        d.paint(p, area);
        p.restore();
        // Asks for the fit at the very size the painter was given, so the overlay's dimensions
        // line up with the plan. The last argument is about 3.78 pixels to the millimetre.
        if (d.overlay && d.fitFor) d.overlay(p, d.fitFor(l.canvasPx), 1.0 / kMmPerPx);
        p.restore();
    }
    p.setPen(draw::_stroke(kInk, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(l.frame);
    paintBars(p, l, tr);
    paintNorth(p, l, d.tilt);
    paintTitle(p, l, title, tr, pageLabel);
    p.restore();
}

}  // namespace nak::sheets
