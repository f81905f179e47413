// Site planner operations: the site record builders, family doors and the
// shared Brahmasthan.
#include <climits>
#include <string>

#include "cli/ops.h"
#include "engine/sites/family_doors.h"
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

}  // namespace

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
