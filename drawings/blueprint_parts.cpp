// The blueprint's pieces: doors with their swing, furniture symbols and the
// room label panel.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawings/blueprint.h"
#include "drawings/text_places.h"

namespace nak::draw {

namespace {

constexpr double kPi = std::numbers::pi;

// An arc of radius r about c from `start` sweeping `sweep` (radians,
// clockwise positive on the y-down canvas).
void arc(QPainter& c, QPointF centre, double r, double start, double sweep) {
    // Qt measures arcs in sixteenths of a degree with counterclockwise positive, hence the factor
    // 16 and the changed signs. A start of pi and a sweep of -pi / 2 become -2880 and 1440: from
    // the left end round to the bottom.
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    c.drawArc(box, int(std::lround(-start * 180 / kPi * 16)), int(std::lround(-sweep * 180 / kPi * 16)));
}

}  // namespace

void _door(QPainter& c, const QRectF& rect, const std::string& side, double u, double frac, double at) {
    // Any other text, including an empty one, means the room has no door.
    if (side != "R" && side != "L" && side != "T" && side != "B") return;
    // Door width follows the room's shorter side within limits. With u = 2 and frac 0.32, a 100 by
    // 60 room gets 19.2, while one 40 across would get 12.8 and is raised to 18.
    const double s = std::clamp(std::min(rect.width(), rect.height()) * frac, 9 * u, 22 * u);
    // The gap, leaf and swing stay within s of the room's outline.
    if (offRaster(c, rect, s + 2 * u)) return;
    // The door's centre along its side: the middle unless it was moved, and
    // never so near a corner that the leaf leaves the wall.
    const bool across = side == "T" || side == "B";
    const double len = across ? rect.width() : rect.height();
    const double a = std::isfinite(at) ? std::clamp(at, 0.0, 1.0) : 0.5;
    // For a wall of 100 and a door of 20, at = 0.95 gives 95 and is pulled back to 90. A wall no
    // longer than the door takes it in the middle; clamp could not be used there, as its lower
    // bound may exceed the upper.
    const double along = len > s ? std::clamp(a * len, s / 2, len - s / 2) : len / 2;
    const double cx = across ? rect.left() + along : rect.center().x();
    const double cy = across ? rect.center().y() : rect.top() + along;
    // All four cases share one scheme: the hinge is at the top or left end of the gap, the leaf
    // stands at right angles into the room, and the arc runs from the leaf's end to the gap's
    // other end. Changing one of these values means changing the others of that side.
    QRectF gap;
    QPointF hinge, leafEnd;
    double start = 0, sweep = 0;
    if (side == "R") {
        gap = QRectF(rect.right() - 1.5 * u, cy - s / 2, 3 * u, s);
        hinge = QPointF(rect.right(), cy - s / 2);
        leafEnd = QPointF(rect.right() - s, cy - s / 2);
        start = kPi, sweep = -kPi / 2;
    } else if (side == "L") {
        gap = QRectF(rect.left() - 1.5 * u, cy - s / 2, 3 * u, s);
        hinge = QPointF(rect.left(), cy - s / 2);
        leafEnd = QPointF(rect.left() + s, cy - s / 2);
        start = 0, sweep = kPi / 2;
    } else if (side == "T") {
        gap = QRectF(cx - s / 2, rect.top() - 1.5 * u, s, 3 * u);
        hinge = QPointF(cx - s / 2, rect.top());
        leafEnd = QPointF(cx - s / 2, rect.top() + s);
        start = kPi / 2, sweep = -kPi / 2;
    } else {
        gap = QRectF(cx - s / 2, rect.bottom() - 1.5 * u, s, 3 * u);
        hinge = QPointF(cx - s / 2, rect.bottom());
        leafEnd = QPointF(cx - s / 2, rect.bottom() - s);
        start = -kPi / 2, sweep = kPi / 2;
    }
    c.save();
    c.setPen(Qt::NoPen);
    c.setBrush(hexC("#fafaf9"));
    // The gap is 3 units thick, more than the 2 to 2.4 units of the room walls, so it wipes out
    // the wall line. Callers must therefore draw the wall first.
    c.drawRect(gap);
    c.setBrush(Qt::NoBrush);
    c.setPen(_stroke(hexC("#78716c"), 0.9 * u));
    c.drawLine(hinge, leafEnd);
    c.setPen(_stroke(hexC("#cbd5e1"), 0.9 * u));
    arc(c, hinge, s, start, sweep);
    c.restore();
}

void _furniture(QPainter& c, const Dyn& piece, const Fit& fit) {
    if (!piece.is_object()) return;
    const std::string g = textOf(piece, "g");
    const QRectF P = fit.r(numberOf(piece, "x"), numberOf(piece, "y"), numberOf(piece, "w"),
                           numberOf(piece, "h"));
    const double u = fit.u, a = P.left(), t0 = P.top(), W = P.width(), H = P.height();
    // The margin allows for symbols that reach past their box, such as the wheels of a car or a
    // water circle wider than its box is high.
    if (offRaster(c, P, 0.5 * std::max(W, H) + 4 * u)) return;
    const QPen outline = _stroke(hexC("#a8a29e"), 0.8 * u);
    c.save();
    // The three helpers below set both pen and brush every time, so no branch depends on what an
    // earlier shape left behind.
    auto shape = [&](const char* fill) {
        c.setPen(outline);
        c.setBrush(hexC(fill));
    };
    auto thin = [&](const char* colour, double width) {
        c.setPen(_stroke(hexC(colour), width));
        c.setBrush(Qt::NoBrush);
    };
    auto dot = [&](QPointF at, double r, const char* fill) {
        c.setPen(Qt::NoPen);
        c.setBrush(hexC(fill));
        c.drawEllipse(at, r, r);
    };
    if (g == "bed") {
        shape("#eef2ff");
        roundRect(c, P, 2 * u);
        c.setPen(Qt::NoPen);
        c.setBrush(hexC("#c7d2fe"));
        // The pillow band takes 18 percent of the bed: with head "S" and a height of 50 it spans
        // 41 to 50 from the top. Any other head puts it along the left edge.
        if (textOf(piece, "head") == "S") c.drawRect(QRectF(a, t0 + 0.82 * H, W, 0.18 * H));
        else c.drawRect(QRectF(a, t0, 0.18 * W, H));
    } else if (g == "wardrobe") {
        shape("#f1efe9");
        c.drawRect(P);
        thin("#c9c4bb", 0.6 * u);
        c.drawLine(QPointF(P.center().x(), t0), QPointF(P.center().x(), P.bottom()));
    } else if (g == "stove") {
        shape("#fee2e2");
        roundRect(c, P, 1.5 * u);
        thin("#dc2626", 0.6 * u);
        // Burner positions scale with the stove, but their radius depends on the drawing unit
        // alone.
        for (auto [fx, fy] : {std::pair{0.3, 0.35}, {0.7, 0.35}, {0.3, 0.72}, {0.7, 0.72}})
            c.drawEllipse(QPointF(a + fx * W, t0 + fy * H), 1.7 * u, 1.7 * u);
    } else if (g == "sink" || g == "basin") {
        shape("#e0f2fe");
        roundRect(c, P, 2 * u);
        thin("#0284c7", 0.6 * u);
        c.drawEllipse(P.center(), 1.3 * u, 1.3 * u);
    } else if (g == "fridge") {
        shape("#f8fafc");
        c.drawRect(P);
        thin("#94908a", 0.8 * u);
        c.drawLine(QPointF(a + 0.75 * W, t0 + 0.15 * H), QPointF(a + 0.75 * W, t0 + 0.4 * H));
    } else if (g == "counter") {
        shape("#f1efe9");
        c.drawRect(P);
    } else if (g == "sofa" || g == "sofaL") {
        shape("#eef2ff");
        roundRect(c, P, 2.5 * u);
    } else if (g == "tv") {
        c.setPen(Qt::NoPen);
        c.setBrush(hexC("#292524"));
        c.drawRect(P);
    } else if (g == "dtable") {
        shape("#fef3c7");
        c.drawEllipse(P);
    } else if (g == "temple") {
        shape("#fde68a");
        // The roof fills the top 40 percent at full width; the body below starts exactly where it
        // ends and is 60 percent as wide.
        const QPointF roof[3] = {{a + W / 2, t0}, {a, t0 + 0.4 * H}, {a + W, t0 + 0.4 * H}};
        c.drawPolygon(roof, 3);
        shape("#fef9c3");
        c.drawRect(QRectF(a + 0.2 * W, t0 + 0.4 * H, 0.6 * W, 0.6 * H));
    } else if (g == "wc") {
        shape("#f8fafc");
        c.drawRect(QRectF(a, t0, W, 0.3 * H));
        // The bowl spans 0.28 to 0.96 of the height, so it overlaps the tank's lower edge slightly
        // and the two read as joined.
        c.drawEllipse(QPointF(P.center().x(), t0 + 0.62 * H), 0.42 * W, 0.34 * H);
    } else if (g == "shower") {
        const QPen pen = _stroke(hexC("#a8a29e"), 0.7 * u);
        dashedPath(c, {P.topLeft(), P.topRight(), P.bottomRight(), P.bottomLeft()}, pen, 2 * u, 2 * u);
        dot(QPointF(P.center().x(), t0 + 3 * u), 1.5 * u, "#bae6fd");
    } else if (g == "desk" || g == "chair") {
        shape("#f1efe9");
        roundRect(c, P, u);
    } else if (g == "stairs") {
        shape("#f5f5f4");
        c.drawRect(P);
        thin("#c9c4bb", 0.6 * u);
        // Five lines at sixths of the height divide the box into six equal steps.
        for (int i = 1; i <= 5; ++i) c.drawLine(QPointF(a, t0 + i * H / 6), QPointF(a + W, t0 + i * H / 6));
    } else if (g == "boxes") {
        shape("#f5f5f4");
        c.drawRect(P);
        thin("#c9c4bb", 0.6 * u);
        c.drawLine(P.topLeft(), P.bottomRight());
    } else if (g == "car") {
        shape("#e5e7eb");
        roundRect(c, P, 4 * u);
        // Wheels are centred on the bottom edge, so half of each shows below the body.
        dot(QPointF(a + 0.25 * W, P.bottom()), 2.3 * u, "#57534e");
        dot(QPointF(a + 0.75 * W, P.bottom()), 2.3 * u, "#57534e");
    } else if (g == "water") {
        shape("#e0f2fe");
        // The radius comes from the width alone, which keeps the symbol round in a box that is not
        // square.
        c.drawEllipse(P.center(), W / 2, W / 2);
    } else if (g == "solar") {
        shape("#dbeafe");
        c.drawRect(P);
    }
    // A code that matches no branch draws nothing, and the caller gets its pen and brush back in
    // every case.
    c.restore();
}

void _roomLabel(QPainter& c, const QRectF& rect, const QString& name, const QString& dims, double u) {
    // Leaves 2 units free on each side of the room. In a room too narrow for that, the search for
    // a free place and the white panel are both skipped.
    const double a = rect.width() - 4;
    // The search below may change this point and k; the panel and both texts are then drawn from
    // the two, so the label moves and shrinks as one.
    QPointF centre = rect.center();
    double k = u;  // the unit the label is drawn in
    // A name that wraps onto a second line moves up by half a line, so that
    // its second line clears the size text below it.
    auto nameLift = [&](double unit) {
        // Measured anew for each unit, because a name that wraps at full size may fit on one line
        // when smaller. The lift is 0.55 * 7 = 3.85 units.
        const TextStyle st{.maxWidth = a, .weight = 700};
        return layoutText(name, centre, 7 * unit, st, c.device()).lines.size() > 1 ? 0.55 * 7 * unit : 0.0;
    };
    // Where another text (or a sump or septic box) stands on the label's
    // place, the label (its name and size as one) takes the nearest free spot
    // inside the room, then a smaller size; a room with no free spot left
    // (one the box covers) shows no label.
    if (TextPlaces* places = TextPlaces::of(c); places && a > 0) {
        auto unitBox = [&](QPointF at, double unit) {
            // Offsets, sizes and width limits here must match the two _text calls at the end;
            // otherwise the spot tested is not the one painted.
            const QRectF n = layoutText(name, at + QPointF(0, -2.5 * unit - nameLift(unit)), 7 * unit,
                                        {.maxWidth = a, .weight = 700}, c.device())
                                 .box;
            return n.united(layoutText(dims, at + QPointF(0, 6 * unit), 5.5 * unit, {.maxWidth = a}, c.device()).box);
        };
        if (!places->isFree(c, unitBox(centre, u))) {
            bool placed = false;
            // Tries scales 1.0, 0.9, 0.8, 0.7 and 0.6. The small tolerance is there because
            // repeated subtraction of 0.1 may land just below 0.6 and lose the last try.
            for (double s = 1.0; s >= 0.6 - 1e-9 && !placed; s -= 0.1) {
                const QRectF box = unitBox(centre, u * s);
                // At each scale the room's centre is tested before a shift is sought. The centre
                // changes only on success, so every try starts from the middle of the room.
                if (places->isFree(c, box)) {
                    k = u * s;
                    placed = true;
                } else if (const auto d = places->freeShift(c, box, rect.adjusted(1, 1, -1, -1),
                                                            std::max(0.5, 1.2 * u * s))) {
                    centre += *d;
                    k = u * s;
                    placed = true;
                }
            }
            // Leaves before the save below, so there is no painter state to restore.
            if (!placed) return;
        }
    }
    c.save();
    if (a > 0) {
        // The panel's size does not depend on the text: with k = 2 it is 108.8 by 30, cut to the
        // free width in a narrower room.
        const double pw = std::min(a, 54.4 * k), ph = 15 * k;
        c.setPen(Qt::NoPen);
        c.setBrush(withAlpha(Qt::white, 0.7));
        roundRect(c, QRectF(centre.x() - pw / 2, centre.y() - 0.5 * k - ph / 2, pw, ph), 2 * k);
    }
    const TextStyle nameStyle{.maxWidth = a, .weight = 700};
    _text(c, name, centre + QPointF(0, -2.5 * k - nameLift(k)), 7 * k, nameStyle);
    _text(c, dims, centre + QPointF(0, 6 * k), 5.5 * k, {.color = hexC("#78716c"), .maxWidth = a});
    c.restore();
}

}  // namespace nak::draw
