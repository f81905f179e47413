/*
 * Derives wall cuts from a floor's room rectangles and draws them as dimension lines beside the
 * plan. Cuts are held as fractions of the plan until the Fit turns them into canvas coordinates;
 * the labels go the other way, from canvas lengths back to feet. Both walls share the same
 * clean-up of cuts, and one routine draws the horizontal and the vertical lines.
 */
#include "drawings/dimensions.h"

#include <algorithm>
#include <cmath>

namespace nak::draw {

namespace {

const QColor kDimInk(0x37, 0x41, 0x51);

struct RoomBox {
    double x, y, w, h;
};

// The "rooms_floors" entry takes precedence: once it has a second element, "bp_floors" is not
// consulted, even if "rects" is not an array and the result is empty.
std::vector<RoomBox> roomsOf(const Dyn& plan, const std::string& floor) {
    std::vector<RoomBox> out;
    if (const Dyn* f = _floorOf(field(plan, "rooms_floors"), floor); f && f->size() > 1) {
        const Dyn& rects = field((*f)[1], "rects");
        if (rects.is_array())
            for (const Dyn& r : rects) out.push_back({numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"), numberOf(r, "h")});
    } else if (const Dyn* g = _floorOf(field(plan, "bp_floors"), floor); g && g->size() > 1 && (*g)[1].is_array()) {
        for (const Dyn& r : (*g)[1]) out.push_back({numberOf(r, "bx"), numberOf(r, "by"), numberOf(r, "bw"), numberOf(r, "bh")});
    }
    return out;
}

// Adding 0 and 1 makes the whole wall covered even with no rooms, and cuts up to 0.004 apart
// merge, so the shared edge of two rooms counts once. For example, {0.3, 0.302, 0.998} gives {0,
// 0.3, 1}: 0.302 is dropped, and 0.998 is moved onto the wall's end.
std::vector<double> cuts(std::vector<double> v) {
    v.push_back(0);
    v.push_back(1);
    for (double& x : v) x = std::clamp(x, 0.0, 1.0);
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double x : v)
        if (out.empty() || x - out.back() > 0.004) out.push_back(x);
    if (out.size() > 1 && 1 - out.back() < 0.004) out.back() = 1;
    if (out.back() < 1) out.push_back(1);
    return out;
}

// A dimension line from a to b (horizontal when vertical is false), with
// slash ticks at every cut and a text over each part that has room for it.
void chain(QPainter& c, const std::vector<double>& at, double line, double edge, bool vertical, double feetPerCanvas,
           const DimensionStyle& st) {
    if (at.size() < 2) return;
    const double px = st.px, tick = 1.1 * px, size = 2.2 * px;
    c.save();
    c.setPen(_stroke(kDimInk, 0.18 * px));
    auto pt = [&](double along, double across) { return vertical ? QPointF(across, along) : QPointF(along, across); };
    c.drawLine(pt(at.front(), line), pt(at.back(), line));
    // Extension lines run on past the dimension line, away from the plan: with the line at -40,
    // the edge at -2 and px 3.78, they end near -44.5.
    const double dir = line < edge ? 1 : -1;  // from the line toward the plan
    for (double a : at) {
        c.setPen(_stroke(kDimInk, 0.13 * px));
        c.drawLine(pt(a, edge), pt(a, line - dir * 1.2 * px));
        c.setPen(_stroke(kDimInk, 0.3 * px));
        c.drawLine(pt(a - tick / 2, line + tick / 2), pt(a + tick / 2, line - tick / 2));
    }
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const double len = at[i + 1] - at[i];
        const QString s = lengthText(len * feetPerCanvas, st.unit);
        const double mid = (at[i] + at[i + 1]) / 2;
        const TextLayout lay = layoutText(s, QPointF(0, 0), size, {}, c.device());
        // The text is laid out once just to measure it; a part without 0.8 px to spare beyond the
        // text stays unlabelled, so neighbouring labels cannot run together.
        if (lay.box.width() + 0.8 * px > len) continue;
        const QPointF anchor = pt(mid, line - 1.6 * px);
        if (vertical) {
            // Moving the origin to the anchor before turning makes the text rotate about its own
            // anchor and read from bottom to top.
            c.save();
            c.translate(anchor);
            c.rotate(-90);
            _text(c, s, QPointF(0, 0), size, {.color = kDimInk, .maxWidth = len});
            c.restore();
        } else {
            _text(c, s, anchor, size, {.color = kDimInk, .maxWidth = len});
        }
    }
    c.restore();
}

}  // namespace

QString lengthText(double feet, LengthUnit unit) {
    if (!std::isfinite(feet)) return {};
    if (unit == LengthUnit::Metres) return QString::number(feet * 0.3048, 'f', 2);
    // Rounding the total inches before splitting them carries into the feet: 11.99 ft is 144
    // inches and reads 12'-0", not 11'-12".
    const long long inches = std::llround(std::abs(feet) * 12);
    return QString("%1%2'-%3\"").arg(feet < 0 ? "-" : "").arg(inches / 12).arg(inches % 12);
}

std::vector<double> topWallCuts(const Dyn& plan, const std::string& floor) {
    std::vector<double> v;
    for (const RoomBox& r : roomsOf(plan, floor))
        if (r.y < 0.004 && r.w > 0) {
            v.push_back(r.x);
            v.push_back(r.x + r.w);
        }
    return cuts(v);
}

std::vector<double> leftWallCuts(const Dyn& plan, const std::string& floor) {
    std::vector<double> v;
    for (const RoomBox& r : roomsOf(plan, floor))
        if (r.x < 0.004 && r.h > 0) {
            v.push_back(r.y);
            v.push_back(r.y + r.h);
        }
    return cuts(v);
}

void paintDimensions(QPainter& c, const Fit& fit, const Dyn& plan, const std::string& floor, const DimensionStyle& st) {
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");
    if (length <= 0 || breadth <= 0 || fit.w <= 0 || fit.h <= 0) return;
    auto xs = [&](const std::vector<double>& f) {
        std::vector<double> v;
        for (double x : f) v.push_back(fit.ox + x * fit.w);
        return v;
    };
    auto ys = [&](const std::vector<double>& f) {
        std::vector<double> v;
        for (double y : f) v.push_back(fit.oy + y * fit.h);
        return v;
    };
    const std::vector<double> whole = {0, 1};
    // The quotient is feet per canvas pixel: a 40 ft length drawn 800 pixels wide gives 0.05, so a
    // part of 250 pixels reads 12'-6".
    chain(c, xs(whole), st.overallY, st.edgeY, false, length / fit.w, st);
    chain(c, ys(whole), st.overallX, st.edgeX, true, breadth / fit.h, st);
    const std::vector<double> top = topWallCuts(plan, floor), left = leftWallCuts(plan, floor);
    // Two cuts are just the wall's ends, which would repeat the overall line.
    if (top.size() > 2) chain(c, xs(top), st.chainY, st.edgeY, false, length / fit.w, st);
    if (left.size() > 2) chain(c, ys(left), st.chainX, st.edgeX, true, breadth / fit.h, st);
}

}  // namespace nak::draw
