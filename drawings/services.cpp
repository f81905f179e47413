// The services drawing: the column grid, or the electrical and plumbing
// points of the ground floor, over the room outlines and the pada ring.
#include <vector>

#include "drawings/kit.h"
#include "drawings/schematics.h"

namespace nak::draw {

namespace {

const Dyn kNull;

QRectF centred(QPointF p, double w, double h) { return QRectF(p.x() - w / 2, p.y() - h / 2, w, h); }

// This and ring each set both pen and brush, so they can be called in any order, but they leave
// those settings behind for whatever is drawn next.
void disc(QPainter& c, QPointF p, double r, const QColor& fill) {
    c.setPen(Qt::NoPen);
    c.setBrush(fill);
    c.drawEllipse(p, r, r);
}

void ring(QPainter& c, QPointF p, double r, const QColor& colour, double width) {
    c.setPen(_stroke(colour, width));
    c.setBrush(Qt::NoBrush);
    c.drawEllipse(p, r, r);
}

// Positions run from 0 to 1, so each line spans the whole building. The columns come after the
// lines and cover their crossings.
void grid(QPainter& c, const Fit& fit, const Dyn& s, double cu) {
    const QPen pen = _stroke(hexC("#c7b8a0"), 0.8);
    for (const Dyn& x : listOf(s, "grid_x")) dashedLine(c, fit.p(toNumber(x), 0), fit.p(toNumber(x), 1), pen, 3, 3);
    for (const Dyn& y : listOf(s, "grid_y")) dashedLine(c, fit.p(0, toNumber(y)), fit.p(1, toNumber(y)), pen, 3, 3);
    c.setPen(Qt::NoPen);
    c.setBrush(hexC("#57534e"));
    for (const Dyn& q : listOf(s, "columns"))
        if (q.is_array() && q.size() >= 2) c.drawRect(centred(fit.p(toNumber(q[0]), toNumber(q[1])), 4.6 * cu, 4.6 * cu));
}

// Pipes are drawn first so that the fittings sit on top of them, and plumbing symbols land over
// electrical ones. An entry whose "t" matches no branch draws nothing.
void points(QPainter& c, const Fit& fit, const Dyn& s, double cu) {
    const QPen pipe = _stroke(hexC("#a16207"), 1.0);
    for (const Dyn& line : listOf(s, "pipes")) {
        std::vector<QPointF> pts;
        if (line.is_array())
            for (const Dyn& q : line)
                if (q.is_array() && q.size() >= 2) pts.push_back(fit.p(toNumber(q[0]), toNumber(q[1])));
        // Malformed points were left out above, so the pipe runs straight between the neighbours
        // that remain. The last argument keeps the path open; a closed one would join the pipe's
        // end back to its start.
        dashedPath(c, pts, pipe, 2, 2, false);
    }
    for (const Dyn& e : listOf(s, "elec")) {
        const std::string t = textOf(e, "t");
        const QPointF p = fit.p(numberOf(e, "x"), numberOf(e, "y"));
        if (t == "light") {
            const QColor yellow = hexC("#eab308");
            ring(c, p, 2.6 * cu, yellow, 1.0);
            c.setPen(_stroke(yellow, 0.7));
            c.drawLine(p - QPointF(2.6 * cu, 0), p + QPointF(2.6 * cu, 0));
            c.drawLine(p - QPointF(0, 2.6 * cu), p + QPointF(0, 2.6 * cu));
        } else if (t == "fan") {
            ring(c, p, 4.2 * cu, hexC("#94a3b8"), 0.7);
        } else if (t == "switch") {
            c.setPen(Qt::NoPen);
            c.setBrush(hexC("#16a34a"));
            c.drawRect(centred(p, 3.2 * cu, 3.2 * cu));
        } else if (t == "db") {
            c.setPen(Qt::NoPen);
            c.setBrush(hexC("#1e293b"));
            // The box goes down before its letters, which are white and would not show against the
            // pale background.
            c.drawRect(centred(p, 8 * cu, 6 * cu));
            _text(c, "DB", p, 4 * cu, {.color = Qt::white});
        }
    }
    for (const Dyn& e : listOf(s, "plumb")) {
        const std::string t = textOf(e, "t");
        const QPointF p = fit.p(numberOf(e, "x"), numberOf(e, "y"));
        if (t == "tap") {
            disc(c, p, 2 * cu, hexC("#0ea5e9"));
        } else if (t == "drain") {
            ring(c, p, 2.4 * cu, hexC("#a16207"), 1.0);
            disc(c, p, 0.9 * cu, hexC("#a16207"));
        } else if (t == "stack") {
            disc(c, p, 3.2 * cu, hexC("#78350f"));
            _text(c, "S", p, 4 * cu, {.color = Qt::white});
        } else if (t == "tank") {
            // The brush has to be cleared here: a tap drawn just before leaves its blue fill set,
            // and the tank would come out solid.
            c.setPen(_stroke(hexC("#0ea5e9"), 1.0));
            c.setBrush(Qt::NoBrush);
            c.drawRect(centred(p, 6 * cu, 6 * cu));
        }
    }
}

}  // namespace

// The background is painted even when the building has no size. The rest needs both length and
// breadth above zero, and the single restore at the end serves both cases.
void ServicesPainter::paint(QPainter& c, const QRectF& area) const {
    const QSizeF size = area.size();
    c.save();
    c.translate(area.topLeft());
    c.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    c.setRenderHint(QPainter::Antialiasing);
    c.fillRect(QRectF(QPointF(0, 0), size), QColor(0xFF, 0xFD, 0xF8));
    if (length > 0 && breadth > 0) {
        const Fit fit = Fit::of(size, length, breadth, _ringPad(size));
        const Dyn& s = services ? *services : kNull;
        // The pada ring goes under the room outlines, which are left unfilled so that they hide
        // none of it.
        _padaRing(c, fit, {}, fit.u);
        c.setPen(_stroke(hexC("#e7e5e4"), 1.0));
        c.setBrush(Qt::NoBrush);
        for (const Dyn& r : listOf(s, "rects"))
            c.drawRect(fit.r(numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"), numberOf(r, "h")));
        // Every symbol size is a multiple of cu, so the symbols keep their proportions to each
        // other: a fit.u of 1.5 gives cu = 1.8 and a column square of 4.6 * 1.8 = 8.28.
        const double cu = 1.2 * fit.u;
        if (servicesMode) points(c, fit, s, cu);
        else grid(c, fit, s, cu);
    }
    c.restore();
}

}  // namespace nak::draw
