// Site planner operations: the site record builders, family doors and the
// shared Brahmasthan.
#include <climits>
#include <string>

#include <algorithm>
#include <cmath>
#include <optional>

#include "cli/ops.h"
#include "engine/sites/business_home.h"
#include "engine/sites/family_doors.h"
#include "engine/sites/mixed_plan.h"
#include "engine/sites/site_record.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// A list of [length, breadth, tilt] numbers.
const Dyn& dimsArg(const Call& c, size_t i) {
    const Dyn& d = c.list(i);
    if (d.size() != 3) c.fail("argument " + std::to_string(i + 1) + " must be [length, breadth, tilt]");
    for (const auto& v : d) {
        try {
            Call::checkNum(v, "a dimension");
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    return d;
}

// A part: a JSON object whose "x", "y", "w", "h" are numbers when present.
const Dyn& partArg(const Call& c, const Dyn& p, const std::string& what) {
    if (!p.is_object()) c.fail(what + " must be a JSON object");
    for (const char* k : {"x", "y", "w", "h"}) {
        if (!p.contains(k)) continue;
        try {
            Call::checkNum(p[k], what + " \"" + k + "\"");
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    if (p.contains("plan") && !p["plan"].is_object() && !p["plan"].is_null())
        c.fail(what + " \"plan\" must be a plan record");
    return p;
}

// An integer argument narrowed to int (far-out values saturate; the planners
// clamp floors and bedrooms anyway).
int small(const Call& c, size_t i) {
    return static_cast<int>(std::clamp<long long>(c.integer(i), -1000000, 1000000));
}

// A plot length in feet: finite, at most a hundred thousand.
double feet(const Call& c, size_t i) {
    const double v = c.num(i);
    if (std::fabs(v) > 100000) c.fail("argument " + std::to_string(i + 1) + " is out of range");
    return v;
}

// A list of side codes (texts).
const Dyn& sides(const Call& c, size_t i) {
    const Dyn& v = c.list(i);
    for (const auto& s : v)
        if (!s.is_string()) c.fail("argument " + std::to_string(i + 1) + " must be a list of side codes");
    return v;
}

std::optional<int> toiletsArg(const Call& c, size_t i) {
    if (c.any(i).is_null()) return std::nullopt;
    return small(c, i);
}

const Dyn& customArg(const Call& c, size_t i) { return c.objectOrNull(i); }

// The inputs shared by businessHome and _businessHome, from argument 3 on.
nak::MixedArgs businessArgs(const Call& c) {
    nak::MixedArgs a;
    a.biz = c.text(2);
    a.access = c.text(3);
    a.basement = c.flag(4);
    a.bedrooms = small(c, 5);
    a.length = feet(c, 6);
    a.breadth = feet(c, 7);
    a.comDepth = feet(c, 8);
    a.gap = feet(c, 9);
    a.passage = feet(c, 10);
    a.brahma = c.flag(11);
    a.share = small(c, 12);
    a.custom = customArg(c, 13);
    a.floors = small(c, 14);
    a.homeAbove = small(c, 15);
    a.homeFloors = small(c, 16);
    a.link = c.text(17);
    a.tilt = small(c, 18);
    a.toilets = toiletsArg(c, 19);
    return a;
}

Dyn pairOf(std::pair<Dyn, Dyn> p) { return Dyn::array({std::move(p.first), std::move(p.second)}); }

// Every number anywhere inside a record must be finite.
bool allFinite(const Dyn& v) {
    if (v.is_number_float()) return std::isfinite(v.get<double>());
    if (v.is_array() || v.is_object()) {
        for (const auto& e : v)
            if (!allFinite(e)) return false;
    }
    return true;
}

}  // namespace

NAK_OP("_share") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::_share(c.num(0));
});

NAK_OP("_fracRect") {
    c.arity(3, 3);
    c.allowNamed({});
    const Dyn& r = c.list(0);
    if (r.size() != 4) c.fail("argument 1 must be [x, y, w, h]");
    nak::FtRect ft{};
    for (size_t i = 0; i < 4; ++i) {
        try {
            ft[i] = Call::checkNum(r[i], "a rectangle's side");
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    const double L = c.num(1), B = c.num(2);
    if (!(L > 0) || !(B > 0)) c.fail("the plot's length and breadth must be positive");
    return nak::_fracRect(ft, L, B);
});

NAK_OP("splitPair") {
    c.arity(1, 2);
    c.allowNamed({});
    const auto p = nak::splitPair(sides(c, 0), c.has(1) ? c.text(1) : std::string());
    if (!p) return Dyn();
    return Dyn::array({p->first, p->second});
});

NAK_OP("businessHome") {
    c.arity(20, 20);
    c.allowNamed({});
    return pairOf(nak::businessHome(sides(c, 0), sides(c, 1), businessArgs(c)));
});

NAK_OP("_businessHome") {
    c.arity(20, 20);
    c.allowNamed({});
    return pairOf(nak::_businessHome(sides(c, 0), sides(c, 1), businessArgs(c)));
});

NAK_OP("mixedPlan") {
    c.arity(22, 22);
    c.allowNamed({});
    nak::MixedArgs a;
    a.biz = c.text(1);
    a.access = c.text(2);
    a.basement = c.flag(3);
    a.bedrooms = small(c, 4);
    a.brahma = c.flag(5);
    a.length = feet(c, 6);
    a.breadth = feet(c, 7);
    a.comDepth = feet(c, 8);
    a.gap = feet(c, 9);
    a.passage = feet(c, 10);
    const std::string comRoad = c.text(11);
    a.share = small(c, 12);
    a.custom = customArg(c, 13);
    const std::string sideRoad = c.text(14);
    a.floors = small(c, 15);
    a.homeAbove = small(c, 16);
    a.homeFloors = small(c, 17);
    const std::string mode = c.text(18);
    a.link = c.text(19);
    a.tilt = small(c, 20);
    a.toilets = toiletsArg(c, 21);
    return nak::mixedPlan(sides(c, 0), a, comRoad, sideRoad, mode);
});

NAK_OP("mixedSite") {
    c.arity(1, 4);
    c.allowNamed({});
    const Dyn& plan = c.record(0);
    if (!allFinite(plan)) c.fail("the mixed plan record holds a non-finite number");
    for (const char* k : {"length", "breadth"}) {
        const Dyn& v = plan.contains(k) ? plan[k] : Dyn();
        if (!v.is_number() || !(v.get<double>() > 0)) c.fail(std::string("the record's \"") + k + "\" must be a positive number");
    }
    if (plan.contains("parts") && !plan["parts"].is_array()) c.fail("the record's \"parts\" must be a list");
    if (plan.contains("padas") && plan["padas"].is_array()) {
        for (const auto& e : plan["padas"]) {
            const Dyn& pada = e.is_object() && e.contains("pada") ? e["pada"] : Dyn();
            if (pada.is_null() || (pada.is_object() && pada.contains("x"))) continue;
            const Dyn code = pada.is_object() && pada.contains("code") ? pada["code"] : Dyn();
            const std::string s = code.is_string() ? code.get<std::string>() : "";
            if (s.size() != 2 || s[1] < '1' || s[1] > '8') c.fail("a pada of the record has no pada code");
        }
    }
    const Dyn roads = c.has(1) ? c.listOrNull(1) : Dyn();
    if (roads.is_array())
        for (const auto& s : roads)
            if (!s.is_string()) c.fail("argument 2 must be a list of side codes or null");
    std::string facing = c.has(2) ? c.text(2) : std::string();
    if (facing.empty() && plan.contains("com_road") && plan["com_road"].is_string()) facing = plan["com_road"];
    const int tilt = c.has(3) ? small(c, 3) : 0;
    return nak::mixedSite(plan, roads, facing.empty() ? "N" : facing, tilt);
});

NAK_OP("_fixed") {
    c.arity(2, 2);
    c.allowNamed({});
    const long long digits = c.integer(0);
    if (digits < 0 || digits > 20) c.fail("argument 1 must be 0 to 20 digits");
    return nak::_fixed(static_cast<int>(digits), c.num(1));
});

NAK_OP("_floorDiv") {
    c.arity(2, 2);
    c.allowNamed({});
    const double b = c.num(1);
    if (!(b > 0)) c.fail("argument 2 must be positive");
    return nak::_floorDiv(c.num(0), b);
});

NAK_OP("_grid") {
    c.arity(7, 7);
    c.allowNamed({});
    double v[7];
    for (size_t i = 0; i < 7; ++i) v[i] = c.num(i);
    // A cell count past a million is a typing slip, not a site.
    if (v[4] + v[6] > 0 && v[5] + v[6] > 0) {
        const double cols = (v[2] + v[6]) / (v[4] + v[6]), rows = (v[3] + v[6]) / (v[5] + v[6]);
        if (cols > 1e6 || rows > 1e6 || cols * rows > 1e6) c.fail("too many cells");
    }
    Dyn out = Dyn::array();
    for (const auto& [x, y] : nak::_grid(v[0], v[1], v[2], v[3], v[4], v[5], v[6])) out.push_back(Dyn::array({x, y}));
    return out;
});

NAK_OP("_gateMarker") {
    c.arity(4, 4);
    c.allowNamed({});
    const std::string road = c.text(0), code = c.text(1);
    if (road != "N" && road != "E" && road != "S" && road != "W") c.fail("argument 1 must be N, E, S or W");
    if (code.size() != 2 || code[1] < '1' || code[1] > '8') c.fail("argument 2 must be a pada code such as N3");
    const Dyn& gate = c.objectOrNull(3);
    return nak::_gateMarker(road, code, c.text(2), gate);
});

NAK_OP("_coreZones") {
    c.arity(2, 2);
    c.allowNamed({});
    const Dyn& part = partArg(c, c.any(0), "argument 1");
    const nak::CoreZones cz = nak::_coreZones(part, dimsArg(c, 1));
    Dyn centre = Dyn::array();
    for (const auto& z : cz.centre) centre.push_back(z);
    return Dyn::array({centre, cz.heavy, cz.zoneMap});
});

NAK_OP("familyDoors") {
    c.arity(4, 4);
    c.allowNamed({});
    Dyn parts = c.list(0);
    if (parts.size() < 2) c.fail("argument 1 must hold the business part and the home part");
    for (size_t i = 0; i < parts.size(); ++i) partArg(c, parts[i], "part " + std::to_string(i + 1));
    Dyn connector = c.record(1);
    if (connector.contains("door") && !connector["door"].is_object()) c.fail("the connector's \"door\" must be a map");
    Dyn notes = c.list(2);
    const bool shop = c.flag(3);
    nak::familyDoors(parts, connector, notes, shop);
    Dyn out = Dyn::object();
    out["parts"] = std::move(parts);
    out["connector"] = std::move(connector);
    out["notes"] = std::move(notes);
    return out;
});
