/*
 * Fits a list of polygon faces, and a building front, into a rectangle of the caller's painter,
 * each with one even scale and centred. Both paint methods open with a Canvas, which moves the
 * origin, clips and lays the background; its destructor puts the painter back on every return.
 * They then read numbers from a Dyn record and draw so that later shapes cover earlier ones. A
 * record without a usable size leaves just the background.
 */
#include "drawings/schematics.h"

#include <algorithm>

#include "drawings/blueprint.h"
#include "drawings/kit.h"

namespace nak::draw {

namespace {

const Dyn kNull;

// Canvas setup shared by the three: moved to the area, the warm white behind.
struct Canvas {
    // Held by reference and restored once in the destructor, so a Canvas stays a local of one
    // paint call; a copy would restore the painter twice.
    QPainter& c;
    QSizeF size;
    Canvas(QPainter& painter, const QRectF& area) : c(painter), size(area.size()) {
        c.save();
        c.translate(area.topLeft());
        c.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
        c.setRenderHint(QPainter::Antialiasing);
        c.fillRect(QRectF(QPointF(0, 0), size), warmWhite());
    }
    ~Canvas() { c.restore(); }
};

}  // namespace

void MassingPainter::paint(QPainter& c, const QRectF& area) const {
    Canvas canvas(c, area);
    const Dyn& m = massing ? *massing : kNull;
    const double w = numberOf(m, "w"), h = numberOf(m, "h");
    if (!(w > 0) || !(h > 0) || !field(m, "faces").is_array()) return;
    const QSizeF size = canvas.size;
    // In a 400 by 300 area a 50 by 30 record gets min(8, 10) = 8, with (300 - 240) / 2 = 30 spare
    // above and below. Subtracting minx and miny puts the record's smallest corner at the start of
    // that centred box.
    const double e = std::min(size.width() / w, size.height() / h);
    const double x0 = (size.width() - w * e) / 2 - numberOf(m, "minx") * e;
    const double y0 = (size.height() - h * e) / 2 - numberOf(m, "miny") * e;
    for (const Dyn& face : field(m, "faces")) {
        QPolygonF poly;
        if (field(face, "pts").is_array())
            for (const Dyn& q : field(face, "pts"))
                if (q.is_array() && q.size() >= 2) poly << QPointF(x0 + toNumber(q[0]) * e, y0 + toNumber(q[1]) * e);
        if (poly.size() < 2) continue;
        c.setPen(_stroke(hexC(textOf(face, "stroke")), 1.3, Qt::RoundJoin));
        c.setBrush(hexC(textOf(face, "fill")));
        c.drawPolygon(poly);
    }
}

namespace {
// Feet of wall kept between the main door and a ground-floor window, and the
// narrowest piece of window still drawn.
constexpr double kDoorGap = 0.5;
constexpr double kMinWindow = 1.5;
}  // namespace

void ElevationPainter::paint(QPainter& c, const QRectF& area) const {
    Canvas canvas(c, area);
    const Dyn& el = elevation ? *elevation : kNull;
    const double w = numberOf(el, "w"), h = numberOf(el, "h"), p = numberOf(el, "parapet");
    const double d = numberOf(el, "floor_ht"), e = numberOf(el, "win_ht");
    const int n = int(numberOf(el, "floors"));
    const double H = h + p;
    if (!(w > 0) || !(H > 0)) return;
    const QSizeF size = canvas.size;
    // The wall keeps 16 across and 20 down free: a 316 by 220 area with w 30 and H 20 gives f =
    // 10, x0 = 8 and y0 = 10. A tiny area makes f zero or negative, refused below.
    const double f = std::min((size.width() - 16) / w, (size.height() - 20) / H);
    if (!(f > 0)) return;
    const double x0 = (size.width() - w * f) / 2, y0 = (size.height() - 8 - H * f) / 2 + 4;
    const QColor brown = hexC("#8a6d43");
    c.setPen(_stroke(brown, 1.5));
    c.setBrush(hexC("#f5efe6"));
    c.drawRect(QRectF(x0, y0, w * f, H * f));
    c.setPen(_stroke(hexC("#c7b8a0"), 0.8));
    c.drawLine(QPointF(x0, y0 + p * f), QPointF(x0 + w * f, y0 + p * f));
    c.setPen(_stroke(hexC("#d6c9b3"), 0.6));
    for (int i = 1; i < n; ++i) {
        const double y = y0 + (H - i * d) * f;
        c.drawLine(QPointF(x0, y), QPointF(x0 + w * f, y));
    }
    c.setPen(_stroke(brown, 0.6));
    c.setBrush(hexC("#bae6fd"));
    const Dyn& door = field(el, "door");
    // The door's opening on the ground storey, with a hand's width each side:
    // a window never runs into it.
    const bool hasDoor = door.is_array() && door.size() >= 2;
    const double doorL = hasDoor ? toNumber(door[0]) - toNumber(door[1]) / 2 - kDoorGap : 0;
    const double doorR = hasDoor ? toNumber(door[0]) + toNumber(door[1]) / 2 + kDoorGap : 0;
    if (field(el, "cols").is_array())
        for (int i = 0; i < n; ++i)
            for (const Dyn& col : field(el, "cols")) {
                if (!col.is_array() || col.size() < 2) continue;
                // Heights count up from the ground while y grows downwards, hence H minus the
                // height. The sill is 2.5 above the storey's floor.
                const double top = y0 + (H - (i * d + 2.5 + e)) * f;
                const double a = toNumber(col[0]), b = a + toNumber(col[1]);
                // Upper storeys and windows clear of the door are drawn whole. Otherwise a door at
                // 15, 4 wide, blocks 12.5 to 17.5: a window from 10 to 16 keeps 10 to 12.5, and
                // its right piece comes out negative and is dropped.
                if (i > 0 || !hasDoor || b <= doorL || a >= doorR) {
                    c.drawRect(QRectF(x0 + a * f, top, (b - a) * f, e * f));
                    continue;
                }
                // What is left of the window beside the door, when it is still a window.
                for (const auto& [from, to] : {std::pair{a, std::min(b, doorL)}, std::pair{std::max(a, doorR), b}})
                    if (to - from >= kMinWindow) c.drawRect(QRectF(x0 + from * f, top, (to - from) * f, e * f));
            }
    if (hasDoor) {
        c.setPen(Qt::NoPen);
        c.setBrush(brown);
        const double dw = toNumber(door[1]);
        c.drawRect(QRectF(x0 + (toNumber(door[0]) - dw / 2) * f, y0 + (H - 7) * f, dw * f, 7 * f));
    }
    // Drawn last so that the ground line lies over the foot of the wall and the door.
    c.setPen(_stroke(hexC("#57534e"), 1.5));
    c.drawLine(QPointF(x0 - 4, y0 + H * f), QPointF(x0 + w * f + 4, y0 + H * f));
}

}  // namespace nak::draw
