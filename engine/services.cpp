/*
 * Turns a plan record into two drawings. The services layout works in fractions of the plot, from
 * 0 to 1 on both axes with y growing downward: column grid, light, fan and switch points, taps,
 * drains and pipe runs all share that square. The massing works in feet and projects a plain box
 * per storey to flat polygons with their bounds. One door rule feeds both the drawn switches and
 * the point handed to callers, so the two stay in step.
 */
#include "engine/services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/compass.h"
#include "engine/numerics.h"
#include "engine/openings.h"
#include "engine/openings_util.h"

namespace nak {

using namespace openutil;

namespace {

constexpr double kBayFt = 12.0;     // structural bay, ft
constexpr double kStoreyFt = 10.5;  // storey height, ft
constexpr double kStackX = 0.06, kStackY = 0.1;  // soil stack, north-west corner
constexpr double kTankX = 0.1, kTankY = 0.9;     // overhead tank, south-west corner

// Bays along one side: about one per 12 ft, never fewer than two.
long long baysAlong(double ft) {
    // The lower bound also keeps gridLines from dividing by zero. A 36 ft side gives 3 bays, a 20
    // ft side is lifted to 2, and 2400 ft is cut from 200 to kMaxBays.
    long long n = pyInt(fin(ft / kBayFt));
    return std::clamp(n, 2LL, kMaxBays);
}

// Returns n + 1 positions because both outer edges carry a line: n = 3 gives 0, 0.3333, 0.6667 and
// 1. n must be at least 1.
Dyn gridLines(long long n) {
    Dyn g = newList(static_cast<size_t>(n + 1));
    for (long long i = 0; i <= n; ++i) g.push_back(pyRound(static_cast<double>(i) / static_cast<double>(n), 4));
    return g;
}

Dyn point(const char* type, double x, double y) {
    Dyn p = newMap(3);
    put(p, "t", type);
    put(p, "x", fin(pyRound(x, 4)));
    put(p, "y", fin(pyRound(y, 4)));
    return p;
}

struct Xy {
    double x, y;
};

// Steps in from the door's wall by 3% of the width or 5% of the depth, halfway along that wall: x
// = 0.2, w = 0.4 with door "R" gives x = 0.588. Any other door value falls back to the room's
// centre, where the light also sits.
Xy doorPoint(const RectView& r) {
    const double x = r.x, y = r.y, w = r.w, h = r.h;
    if (r.door == "R") return {x + w - 0.03 * w, y + 0.5 * h};
    if (r.door == "L") return {x + 0.03 * w, y + 0.5 * h};
    if (r.door == "T") return {x + w / 2, y + 0.05 * h};
    if (r.door == "B") return {x + w / 2, y + h - 0.05 * h};
    return {x + w / 2, y + h / 2};
}

}  // namespace

// One decimal, exact ties away from zero; a negative value keeps its sign even
// when it rounds to zero (-0.0), while a zero of either sign prints as 0.0.
std::string _fix1(double v) {
    double a = std::fabs(v);
    double q = a * 4;  // exact: ties at one decimal are the odd quarters
    // 0.25 gives q = 1, a tie; 0.5 gives q = 2 and is none, as it already has one decimal.
    bool tie = std::isfinite(q) && q == std::floor(q) && std::fmod(q, 2.0) == 1.0;
    if (a < 1e15) {
        // pyRound is exact (half to even), so only the ties need turning away from zero.
        long long tenths = std::llround(pyRound(a, 1) * 10);
        // For 0.25 this is floor(2.5) + 1 = 3, so "0.3", where half to even would give "0.2".
        if (tie) tenths = static_cast<long long>(std::floor(a * 10)) + 1;
        std::string s = v < 0 ? "-" : "";
        s += std::to_string(tenths / 10);
        s += '.';
        s += static_cast<char>('0' + tenths % 10);
        return s;
    }
    // Reached by values from 1e15 up, infinities and NaN. The largest double has 309 digits before
    // the point, so 400 characters hold it with sign, decimal and terminator.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Same spot as the room's switch in the services record, but without the rounding to four places
// that point() applies.
Dyn doorPt(const Dyn& room) {
    Xy p = doorPoint(readRect(room, false));
    return Dyn::array({fin(p.x), fin(p.y)});
}

Dyn _servicesOf(const Dyn& plan, Dyn rooms) {
    if (!rooms.is_array() || rooms.empty()) return nullptr;
    const long long nx = baysAlong(numberOf(plan, "length")), ny = baysAlong(numberOf(plan, "breadth"));
    Dyn gx = gridLines(nx), gy = gridLines(ny);
    // There is one column at each crossing: a 24 by 36 ft plot has 2×3 bays and so 3 × 4 = 12
    // columns.
    Dyn columns = newList(gx.size() * gy.size());
    for (const auto& a : gx)
        for (const auto& b : gy) columns.push_back(realPair(a.get<double>(), b.get<double>()));

    // Room for a light, fan and switch per room plus one distribution point.
    Dyn elec = newList(3 * rooms.size() + 1), plumb = newList(2), pipes = Dyn::array();
    plumb.push_back(point("stack", kStackX, kStackY));
    plumb.push_back(point("tank", kTankX, kTankY));
    for (const auto& r : rooms) {
        if (!r.is_object()) continue;
        const RectView v = readRect(r, false);
        // Courts get no points at all, yet they stay in the "rects" that are returned.
        if (v.court) continue;
        const double x = v.x, y = v.y, w = v.w, h = v.h;
        double cx = fin(x + w / 2), cy = fin(y + h / 2);
        std::string label = lower(v.label);
        elec.push_back(point("light", cx, cy));
        if (containsAny(label, {"bedroom", "living", "drawing", "dining", "master", "children", "guest", "study",
                                "lounge", "family", "hall"}))
            elec.push_back(point("fan", cx, cy));
        Xy sw = doorPoint(v);
        elec.push_back(point("switch", sw.x, sw.y));
        // Tested apart from the fan words, so a label that matches both lists gets a fan and
        // plumbing.
        if (containsAny(label, {"kitchen", "toilet", "bath", "wash", "wc"})) {
            plumb.push_back(point("tap", x + 0.2 * w, y + 0.2 * h));
            plumb.push_back(point("drain", cx, cy));
            Dyn pipe = newList(3);
            pipe.push_back(realPair(cx, cy));
            // The run keeps the drain's x until it is level with the stack, then goes straight
            // across: a drain at (0.7, 0.6) bends at (0.7, 0.1) and ends at (0.06, 0.1).
            pipe.push_back(realPair(cx, kStackY));
            pipe.push_back(realPair(kStackX, kStackY));
            pipes.push_back(std::move(pipe));
        }
    }
    // An entry on the plot's edge is pulled inside, x = 1 becoming 0.96; without an entry point
    // the record has no "db".
    if (auto e = _entryPoint(plan))
        elec.push_back(point("db", _r4(std::clamp((*e)[0], 0.04, 0.96)), _r4(std::clamp((*e)[1], 0.04, 0.96))));

    Dyn out = newMap(8);
    // The rooms are given away here, so every read of them has to come before this line.
    put(out, "rects", std::move(rooms));
    put(out, "grid_x", std::move(gx));
    put(out, "grid_y", std::move(gy));
    put(out, "columns", std::move(columns));
    put(out, "elec", std::move(elec));
    put(out, "plumb", std::move(plumb));
    put(out, "pipes", std::move(pipes));
    put(out, "bays", std::to_string(nx) + "×" + std::to_string(ny));
    return out;
}

Dyn massing(const Dyn& plan) {
    const double L = numberOf(plan, "length"), B = numberOf(plan, "breadth"), s = numberOf(plan, "setback");
    const long long n = std::clamp(countAt(plan, "n_floors", 1), 1LL, kMaxMassFloors);

    const double c30 = std::cos(rad(30.0)), s30 = std::sin(rad(30.0));
    struct P3 {
        double x, y, z;
    };
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    Dyn faces = newList(static_cast<size_t>(1 + 3 * n));
    auto face = [&](std::initializer_list<P3> pts, const char* fill, const char* stroke) {
        Dyn list = newList(4);
        std::string text;
        text.reserve(48);
        for (const P3& p : pts) {
            double X = fin((p.x - p.y) * c30) + 0.0;
            // Height is subtracted because Y grows down the drawing: (30, 10, 10.5) lands near
            // (17.3, 9.5). Adding 0.0 turns a negative zero into a plain one.
            double Y = fin((p.x + p.y) * s30 - p.z) + 0.0;
            // The first corner seeds the bounds; starting from 0 would stretch them to the origin
            // even when no corner lies there.
            if (first) {
                minX = maxX = X;
                minY = maxY = Y;
                first = false;
            }
            minX = std::min(minX, X);
            maxX = std::max(maxX, X);
            minY = std::min(minY, Y);
            maxY = std::max(maxY, Y);
            if (!text.empty()) text += ' ';
            text += _fix1(X) + "," + _fix1(Y);
            list.push_back(realPair(X, Y));
        }
        Dyn f = newMap(4);
        put(f, "s", std::move(text));
        put(f, "pts", std::move(list));
        put(f, "fill", fill);
        put(f, "stroke", stroke);
        faces.push_back(std::move(f));
    };

    face({{-s, -s, 0}, {L + s, -s, 0}, {L + s, B + s, 0}, {-s, B + s, 0}}, "#e6efe1", "#c2cfba");
    // Each storey adds its x = L wall, its y = B wall and its top, from the ground up. Painted in
    // list order, a storey covers the top of the one below, so this order matters.
    for (long long i = 0; i < n; ++i) {
        double zb = static_cast<double>(i) * kStoreyFt, zt = static_cast<double>(i + 1) * kStoreyFt;
        face({{L, 0, zt}, {L, B, zt}, {L, B, zb}, {L, 0, zb}}, "#d7b485", "#8a6d43");
        face({{0, B, zt}, {L, B, zt}, {L, B, zb}, {0, B, zb}}, "#e8cfa6", "#8a6d43");
        face({{0, 0, zt}, {L, 0, zt}, {L, B, zt}, {0, B, zt}}, "#f7e7c9", "#8a6d43");
    }

    Dyn out = newMap(6);
    put(out, "faces", std::move(faces));
    // Leaves 5 units free on each side, which is why the width and height below grow by 10.
    put(out, "minx", fin(_r1(minX - 5)));
    put(out, "miny", fin(_r1(minY - 5)));
    put(out, "w", fin(_r1(maxX - minX + 10)));
    put(out, "h", fin(_r1(maxY - minY + 10)));
    put(out, "floors", n);
    return out;
}

}  // namespace nak
