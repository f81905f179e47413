// The home plan pipeline: plan, blueprint, dissection, openings, then the
// analyses, always in this order; each stage extends the plan record that the
// first one created.
#include "engine/pipeline.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/balance.h"
#include "engine/bylaw.h"
#include "engine/dissection.h"
#include "engine/freeform.h"
#include "engine/grid.h"
#include "engine/openings.h"
#include "engine/plan.h"
#include "engine/programs.h"
#include "engine/services.h"

namespace nak {

namespace {

// Keys written after the first stage: six by the blueprint, one by the
// dissection, three by the openings.
constexpr size_t kStageKeys = 10;

}  // namespace

// Makes the record up to its rooms. Three or more points send the input to the polygon planner,
// which is not given length, breadth, corners, tilt, setback, roads or the unit. With fewer points
// the rectangle planner gets those fields and the points are ignored.
std::optional<Dyn> dissectHouse(const PlanInput& in) {
    // One input field, biz, feeds two settings. "bungalow" and "villa" become the unit, another
    // text leaves the unit empty, and premise is filled just when isPremise accepts the same text.
    const std::string unit = (in.biz == "bungalow" || in.biz == "villa") ? in.biz : std::string();
    const std::string premise = isPremise(in.biz) ? in.biz : std::string();

    Dyn plan;
    const bool freeform = in.points.is_array() && in.points.size() >= 3;
    if (!freeform) {
        // NaN, zero and negative sizes make no plot; neither does an infinite one.
        if (!(in.length > 0) || !(in.breadth > 0) || !std::isfinite(in.length) || !std::isfinite(in.breadth))
            return std::nullopt;
        HousePlanArgs a;
        a.basement = in.basement;
        a.stilt = in.stilt;
        a.corners = in.corners;
        a.tilt = in.tilt;
        a.setback = in.setback;
        a.biz = premise;
        a.toilets = in.toilets;
        a.homeAbove = in.homeAbove;
        a.roads = in.roads;
        a.unit = unit;
        a.custom = in.custom;
        plan = housePlan(in.length, in.breadth, in.bedrooms, in.facing, in.floors, a);
    } else {
        plan = housePlanPoly(in.points, in.basement, in.bedrooms, premise, in.custom, in.facing, in.floors,
                             in.homeAbove, in.stilt, in.toilets);
    }
    // The planner reports failure as a null record (housePlanN does so when planning throws), so
    // the object test has to come before a later stage writes into it.
    if (!plan.is_object()) return std::nullopt;
    reserveKeys(plan, kStageKeys);

    attachBlueprint(plan);
    solveDissection(plan, in.targets);
    return plan;
}

// Takes the record by value, so buildHouse can move its own in while another caller may keep a
// copy. From the input it reads maxCov, maxFsi, minSetback and rate; the rest comes from the
// record, hand edits to rooms included.
HousePlan finishHouse(Dyn plan, const PlanInput& in) {
    buildingOpenings(plan);

    HousePlan hp;
    hp.compliance = complianceCheck(plan, in.maxCov, in.maxFsi, in.minSetback);
    hp.massing = massing(plan);
    hp.services = servicesLayout(plan);
    hp.cost = boqEstimate(plan, in.rate);
    hp.balance = zoneBalance(plan);
    // Moved last, because the five analyses above still read the record.
    hp.plan = std::move(plan);
    return hp;
}

// Runs both halves on the same input. When the first gives no plan, the empty result goes straight
// back and no analysis runs.
std::optional<HousePlan> buildHouse(const PlanInput& in) {
    auto plan = dissectHouse(in);
    if (!plan) return std::nullopt;
    return finishHouse(std::move(*plan), in);
}

// Copies the bundle, leaving the caller's intact, and passes the copy on as a temporary. That
// picks the rvalue overload below; passing hp itself would call this function again without end.
Dyn housePlanToDyn(const HousePlan& hp) { return housePlanToDyn(HousePlan(hp)); }

// Moves the six parts out instead of copying them, so the bundle passed in must not be read
// afterwards.
Dyn housePlanToDyn(HousePlan&& hp) {
    Dyn out = Dyn::object();
    out["plan"] = std::move(hp.plan);
    out["compliance"] = std::move(hp.compliance);
    out["massing"] = std::move(hp.massing);
    out["cost"] = std::move(hp.cost);
    out["services"] = std::move(hp.services);
    out["balance"] = std::move(hp.balance);
    return out;
}

// ---- reading a PlanInput from JSON ----

namespace {

// Shared end of the field readers. Being noreturn, it lets a reader carry on after a failed check
// without a result for that branch.
[[noreturn]] void bad(std::string_view field, std::string_view want) {
    throw std::invalid_argument("\"" + std::string(field) + "\" must be " + std::string(want));
}

// Whole numbers count as numbers too, so 40 and 40.0 read alike. Null is refused, since a field
// keeps its default by being left out.
double realField(const Dyn& v, std::string_view field) {
    if (!v.is_number()) bad(field, "a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) bad(field, "a finite number");
    return d;
}

constexpr long long kIntLimit = 1000000;

// Takes 3 and 3.0 but not 3.5 or "3". The limit of a million either way fits an int, which makes
// the last cast exact.
int intField(const Dyn& v, std::string_view field) {
    long long n = 0;
    if (v.is_number_integer()) {
        // An unsigned value above LLONG_MAX would turn negative when read as signed:
        // 18446744073709551615 would become -1 and pass the range test below.
        if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            bad(field, "an integer from -1000000 to 1000000");
        n = v.get<long long>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The size is tested before the cast, because converting a double that long long cannot
        // hold is undefined.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > static_cast<double>(kIntLimit))
            bad(field, "an integer from -1000000 to 1000000");
        n = static_cast<long long>(d);
    } else {
        bad(field, "an integer");
    }
    if (n < -kIntLimit || n > kIntLimit) bad(field, "an integer from -1000000 to 1000000");
    return static_cast<int>(n);
}

bool boolField(const Dyn& v, std::string_view field) {
    if (!v.is_boolean()) bad(field, "true or false");
    return v.get<bool>();
}

std::string textField(const Dyn& v, std::string_view field) {
    if (!v.is_string()) bad(field, "a text");
    return v.get<std::string>();
}

// Checks that the values are texts, not which texts. A state other than "cut" or "extended" passes
// here and is dropped later by planRecord.
Dyn cornersField(const Dyn& v) {
    if (v.is_null()) return Dyn::object();
    if (!v.is_object()) bad("corners", "a map of corner code to \"cut\", \"extended\" or \"normal\"");
    for (const auto& [k, s] : v.items())
        if (!s.is_string()) bad("corners", "a map of corner code to \"cut\", \"extended\" or \"normal\"");
    return v;
}

// A list of one or two points is accepted here, but dissectHouse then plans the rectangle from
// length and breadth.
Dyn pointsField(const Dyn& v) {
    if (v.is_null()) return Dyn::array();
    if (!v.is_array()) bad("points", "a list of [x, y] pairs");
    for (const auto& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            bad("points", "a list of [x, y] pairs of numbers");
        if (!std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()))
            bad("points", "a list of [x, y] pairs of finite numbers");
    }
    return v;
}

Dyn targetsField(const Dyn& v) {
    if (v.is_null()) return Dyn::object();
    if (!v.is_object()) bad("targets", "a map of room or zone to a number");
    for (const auto& [k, t] : v.items())
        if (!t.is_number() || !std::isfinite(t.get<double>())) bad("targets", "a map of room or zone to a number");
    return v;
}

// Null stays null here, while the other map and list readers turn it into an empty value. A null
// name or null rooms is accepted as well.
Dyn customField(const Dyn& v) {
    if (v.is_null()) return v;
    if (!v.is_object()) bad("custom", "a map with \"name\" and \"rooms\", or null");
    if (auto it = v.find("name"); it != v.end() && !it->is_string() && !it->is_null())
        bad("custom", "a map whose \"name\" is a text");
    if (auto it = v.find("rooms"); it != v.end() && !it->is_null()) {
        // A text is fine as it stands. A list starts out accepted, even when empty, and a single
        // entry that is not a text spoils it.
        bool ok = it->is_string();
        if (it->is_array()) {
            ok = true;
            for (const auto& r : *it)
                if (!r.is_string()) ok = false;
        }
        if (!ok) bad("custom", "a map whose \"rooms\" is a text or a list of texts");
    }
    return v;
}

// The codes themselves are not compared with the known sides; an entry just has to be a text.
Dyn roadsField(const Dyn& v) {
    if (v.is_null()) return Dyn::array();
    if (!v.is_array()) bad("roads", "a list of side codes");
    for (const auto& s : v)
        if (!s.is_string()) bad("roads", "a list of side codes");
    return v;
}

}  // namespace

// Starts from the defaults and overwrites the fields present. An unknown key throws, so a misspelt
// field cannot quietly fall back to its default. Ranges that depend on planning are left to the
// planner: 9 floors pass here, and planRecord lowers them to 4.
PlanInput planInputFromDyn(const Dyn& in) {
    if (!in.is_object()) throw std::invalid_argument("the input must be a JSON object of plan fields");
    PlanInput p;
    for (const auto& [key, v] : in.items()) {
        const std::string_view k = key;
        if (k == "length") p.length = realField(v, k);
        else if (k == "breadth") p.breadth = realField(v, k);
        else if (k == "setback") p.setback = realField(v, k);
        else if (k == "maxFsi") p.maxFsi = realField(v, k);
        else if (k == "maxCov") p.maxCov = realField(v, k);
        else if (k == "minSetback") p.minSetback = realField(v, k);
        else if (k == "rate") p.rate = realField(v, k);
        else if (k == "facing") p.facing = textField(v, k);
        else if (k == "floors") p.floors = intField(v, k);
        else if (k == "bedrooms") p.bedrooms = intField(v, k);
        else if (k == "tilt") p.tilt = intField(v, k);
        else if (k == "toilets") p.toilets = v.is_null() ? std::nullopt : std::optional<int>(intField(v, k));
        else if (k == "basement") p.basement = boolField(v, k);
        else if (k == "stilt") p.stilt = boolField(v, k);
        else if (k == "corners") p.corners = cornersField(v);
        else if (k == "points") p.points = pointsField(v);
        else if (k == "targets") p.targets = targetsField(v);
        else if (k == "biz") p.biz = textField(v, k);
        else if (k == "homeAbove") p.homeAbove = intField(v, k);
        else if (k == "custom") p.custom = customField(v);
        else if (k == "roads") p.roads = roadsField(v);
        else throw std::invalid_argument("unknown plan field \"" + key + "\"");
    }
    return p;
}

}  // namespace nak
