// The plan record, band segments and the blueprint grid.
#include <algorithm>
#include <climits>

#include "cli/ops.h"
#include "engine/bands.h"
#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/plan.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// An integer argument narrowed to int (far-out values saturate; the engine
// clamps or caps them anyway).
int narrow(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

// A list of [x, y] number pairs.
const Dyn& pointList(const Call& c, const Dyn& v, const char* what) {
    if (!v.is_array()) c.fail(std::string(what) + " must be a list of [x, y] pairs");
    for (const auto& p : v) {
        if (!p.is_array() || p.size() != 2) c.fail(std::string(what) + " must be a list of [x, y] pairs");
        try {
            Call::checkNum(p[0], "a point's x");
            Call::checkNum(p[1], "a point's y");
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    return v;
}

const Dyn& mapOrNull(const Call& c, const char* key) {
    const Dyn& v = c.named(key);
    if (!v.is_null() && !v.is_object()) c.fail(std::string("\"") + key + "\" must be a JSON object or null");
    return v;
}

const Dyn& textListOrNull(const Call& c, const char* key) {
    const Dyn& v = c.named(key);
    if (v.is_null()) return v;
    if (!v.is_array()) c.fail(std::string("\"") + key + "\" must be a list of codes or null");
    for (const auto& s : v)
        if (!s.is_string()) c.fail(std::string("\"") + key + "\" must be a list of codes or null");
    return v;
}

std::vector<double> numbers(const Call& c, const Dyn& v, const char* what) {
    if (!v.is_array()) c.fail(std::string(what) + " must be a list of numbers");
    std::vector<double> out;
    for (const auto& x : v) {
        try {
            out.push_back(Call::checkNum(x, what));
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    return out;
}

std::optional<bool> optFlag(const Call& c, size_t i) {
    if (!c.has(i) || c.any(i).is_null()) return std::nullopt;
    return c.flag(i);
}

Dyn segsToDyn(const nak::Segs& segs) {
    Dyn out = Dyn::array();
    for (const auto& s : segs) out.push_back(Dyn::array({s.from, s.to, s.zone}));
    return out;
}

nak::Segs segsArg(const Call& c, size_t i) {
    nak::Segs segs;
    for (const auto& s : c.list(i)) {
        if (!s.is_array() || s.size() != 3 || !s[2].is_string()) c.fail("segments must be [from, to, zone] lists");
        try {
            segs.push_back(nak::Seg{Call::checkNum(s[0], "a segment's from"), Call::checkNum(s[1], "a segment's to"),
                                    s[2].get<std::string>()});
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    return segs;
}

Dyn boxes(const std::vector<nak::Box>& bs) {
    Dyn out = Dyn::array();
    for (const auto& b : bs) out.push_back(Dyn::array({b.x, b.y, b.w, b.h}));
    return out;
}

int tiltOf(const Call& c, const Dyn& v, const char* what) {
    double t = 0;
    try {
        t = Call::checkNum(v, what);
    } catch (const nak::cli::ArgError& e) {
        c.fail(e.what());
    }
    return static_cast<int>(std::clamp<long long>(nak::pyInt(t), -44, 44));
}

}  // namespace

NAK_OP("housePlan") {
    c.arity(5, 5);
    c.allowNamed({"basement", "biz", "corners", "custom", "door", "homeAbove", "lightZones", "roads", "setback",
                  "stilt", "tilt", "toilets", "unit", "zoneMap"});
    c.num(0);
    c.num(1);
    nak::HousePlanArgs a;
    a.basement = c.namedFlag("basement").value_or(false);
    a.biz = c.namedText("biz").value_or("");
    a.corners = mapOrNull(c, "corners");
    a.custom = mapOrNull(c, "custom");
    a.door = c.namedText("door").value_or("");
    a.homeAbove = narrow(c.namedInt("homeAbove").value_or(0));
    a.lightZones = textListOrNull(c, "lightZones");
    a.roads = textListOrNull(c, "roads");
    a.setback = c.namedNum("setback").value_or(0.0);
    a.stilt = c.namedFlag("stilt").value_or(false);
    if (c.hasNamed("tilt") && !c.named("tilt").is_null()) a.tilt = tiltOf(c, c.named("tilt"), "\"tilt\"");
    if (auto t = c.namedInt("toilets")) a.toilets = narrow(*t);
    a.unit = c.namedText("unit").value_or("");
    a.zoneMap = mapOrNull(c, "zoneMap");
    return nak::housePlanN(c.any(0), c.any(1), narrow(c.integer(2)), c.text(3), narrow(c.integer(4)), a);
});

NAK_OP("attachBlueprint") {
    c.arity(1, 1);
    c.allowNamed({});
    Dyn plan = c.record(0);
    nak::attachBlueprint(plan);
    return plan;
});

NAK_OP("solveGrid") {
    c.arity(2, 2);
    c.allowNamed({});
    auto g = nak::solveGrid(c.record(0), c.num(1));
    return Dyn::array({Dyn(g.xs), Dyn(g.ys), g.zoneTargets});
});

NAK_OP("_groundCells") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::_groundCells(c.record(0));
});

NAK_OP("_zoneOf") {
    c.arity(4, 4);
    c.allowNamed({});
    auto xs = numbers(c, c.any(0), "xs"), ys = numbers(c, c.any(1), "ys");
    if (xs.size() < 3 || ys.size() < 3) c.fail("grid lines need at least three values");
    return nak::_zoneOf(xs, ys, c.num(2), c.num(3));
});

NAK_OP("zoneOf") {
    c.arity(2, 2);
    c.allowNamed({});
    return nak::zoneOf(c.num(0), c.num(1));
});

NAK_OP("pointInPoly") {
    c.arity(3, 3);
    c.allowNamed({});
    return nak::pointInPoly(pointList(c, c.any(0), "poly"), c.num(1), c.num(2));
});

NAK_OP("_stableSortDesc") {
    c.arity(1, 1);
    c.allowNamed({});
    for (const auto& r : c.list(0))
        if (!r.is_object() || !r.contains("area") || !r["area"].is_number()) c.fail("rows must be maps with a numeric \"area\"");
    return nak::_stableSortDesc(c.list(0));
});

NAK_OP("_bearingFt") {
    c.arity(3, 3);
    c.allowNamed({});
    return nak::_bearingFt(narrow(c.integer(0)), c.num(1), c.num(2));
});

NAK_OP("_z8At") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::_z8At(c.num(0));
});

NAK_OP("_z8Mid") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::_z8Mid(c.text(0));
});

NAK_OP("_bandSegs") {
    c.arity(9, 9);
    c.allowNamed({});
    const Dyn& w = c.any(2);
    if (!w.is_null() && !w.is_object()) c.fail("weights must be a JSON object or null");
    if (w.is_object())
        for (const auto& v : w) Call::checkNum(v, "a weight");
    return segsToDyn(nak::_bandSegs(narrow(c.integer(0)), c.flag(1), w, c.num(3), c.num(4), c.num(5), c.num(6),
                                    c.num(7), c.num(8)));
});

NAK_OP("_grow") {
    c.arity(3, 3);
    c.allowNamed({});
    auto segs = segsArg(c, 0);
    auto wants = numbers(c, c.any(1), "wants");
    if (wants.size() != segs.size()) c.fail("wants needs one value per segment");
    nak::_grow(segs, wants, c.num(2));
    return segsToDyn(segs);
});

NAK_OP("_absorb") {
    c.arity(2, 2);
    c.allowNamed({});
    auto segs = segsArg(c, 0);
    nak::_absorb(segs, c.num(1));
    return segsToDyn(segs);
});

NAK_OP("_splitBbox") {
    c.arity(5, 6);
    c.allowNamed({"horizontal"});
    std::optional<bool> horiz = optFlag(c, 5);
    if (!c.has(5)) horiz = c.namedFlag("horizontal");
    return boxes(nak::_splitBbox(numbers(c, c.any(0), "weights"), c.num(1), c.num(2), c.num(3), c.num(4), horiz));
});

NAK_OP("_touches") {
    c.arity(7, 7);
    c.allowNamed({});
    return nak::_touches(c.text(0), c.num(1), c.num(2), c.num(3), c.num(4), c.num(5), c.num(6));
});

NAK_OP("_zoneRects") {
    c.arity(13, 13);
    c.allowNamed({});
    const Dyn& labels = c.list(1);
    for (const auto& l : labels)
        if (!l.is_string()) c.fail("labels must be texts");
    std::optional<std::string> entEdge;
    if (!c.any(4).is_null()) entEdge = c.text(4);
    return nak::_zoneRects(c.text(0), labels, c.text(2), c.any(3), entEdge, optFlag(c, 5), c.num(6), c.num(7),
                           c.num(8), c.num(9), c.num(10), c.num(11), c.num(12));
});
