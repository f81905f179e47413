// Zone balance, bylaw check and cost estimate.
#include <cmath>
#include <string>

#include "cli/ops.h"
#include "engine/balance.h"
#include "engine/bylaw.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// Every number anywhere inside a record must be finite.
bool allFinite(const Dyn& v) {
    if (v.is_number_float()) return std::isfinite(v.get<double>());
    if (v.is_array() || v.is_object()) {
        for (const auto& e : v)
            if (!allFinite(e)) return false;
    }
    return true;
}

const Dyn& planArg(const Call& c) {
    const Dyn& plan = c.record(0);
    if (!allFinite(plan)) c.fail("the plan record holds a non-finite number");
    return plan;
}

// Positional argument i, else the named one, else a failure.
double realArg(const Call& c, size_t i, const char* name) {
    if (c.has(i)) return c.num(i);
    if (auto v = c.namedNum(name)) return *v;
    c.fail(std::string("missing argument \"") + name + "\"");
}

double numIn(const Call& c, const Dyn& v, const std::string& what) {
    try {
        return Call::checkNum(v, what);
    } catch (const nak::cli::ArgError& e) {
        c.fail(e.what());
    }
}

const Dyn& anyArg(const Call& c, size_t i, const char* name) {
    if (c.has(i)) return c.any(i);
    if (!c.hasNamed(name)) c.fail(std::string("missing argument \"") + name + "\"");
    return c.named(name);
}

}  // namespace

NAK_OP("groundRects") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::groundRects(planArg(c));
});

NAK_OP("zoneBalance") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::zoneBalance(planArg(c));
});

NAK_OP("balanceOf") {
    c.arity(0, 5);
    c.allowNamed({"items", "corners", "cutZones", "courtyard", "dims"});
    const Dyn& items = anyArg(c, 0, "items");
    if (!items.is_array()) c.fail("items must be a list of balance items");
    for (const auto& it : items) {
        if (!it.is_object()) c.fail("a balance item must be a JSON object");
        if (it.contains("label") && !it["label"].is_string()) c.fail("an item's \"label\" must be a text");
        for (const char* k : {"x", "y"}) numIn(c, it.contains(k) ? it[k] : Dyn(), std::string("an item's \"") + k + "\"");
        for (const char* k : {"area", "zx", "zy"})
            if (it.contains(k) && !it[k].is_null()) numIn(c, it[k], std::string("an item's \"") + k + "\"");
    }
    const Dyn& corners = anyArg(c, 1, "corners");
    if (!corners.is_object() && !corners.is_null()) c.fail("corners must be a map of direction to state, or null");
    const Dyn& cuts = anyArg(c, 2, "cutZones");
    if (!cuts.is_array() && !cuts.is_null()) c.fail("cutZones must be a list of directions, or null");
    const Dyn& court = anyArg(c, 3, "courtyard");
    if (!court.is_boolean()) c.fail("courtyard must be true or false");
    const Dyn& dims = anyArg(c, 4, "dims");
    if (!dims.is_array() || dims.size() < 2 || dims.size() > 4)
        c.fail("dims must be [length, breadth, tilt] with an optional polygon");
    numIn(c, dims[0], "the length");
    numIn(c, dims[1], "the breadth");
    if (dims.size() >= 3 && std::fabs(numIn(c, dims[2], "the tilt")) > 1e6) c.fail("tilt out of range");
    if (dims.size() == 4 && !dims[3].is_null()) {
        if (!dims[3].is_array()) c.fail("the polygon must be a list of [x, y] pairs");
        for (const auto& p : dims[3]) {
            if (!p.is_array() || p.size() != 2) c.fail("the polygon must be a list of [x, y] pairs");
            numIn(c, p[0], "a polygon x");
            numIn(c, p[1], "a polygon y");
        }
    }
    return nak::balanceOf(items, corners.is_null() ? Dyn::object() : corners,
                          cuts.is_null() ? Dyn::array() : cuts, court.get<bool>(), dims);
});

NAK_OP("complianceCheck") {
    c.arity(1, 4);
    c.allowNamed({"maxCov", "maxFsi", "minSetback"});
    const Dyn& plan = planArg(c);
    return nak::complianceCheck(plan, realArg(c, 1, "maxCov"), realArg(c, 2, "maxFsi"), realArg(c, 3, "minSetback"));
});

NAK_OP("boqEstimate") {
    c.arity(1, 2);
    c.allowNamed({"rate"});
    const Dyn& plan = planArg(c);
    return nak::boqEstimate(plan, realArg(c, 1, "rate"));
});
