// Compass model, numerics, chakra, padas and roads.
#include "cli/ops.h"
#include "engine/chakra.h"
#include "engine/compass.h"
#include "engine/numerics.h"
#include "engine/padas.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

int tiltArg(const Call& c, size_t i) {
    long long t = c.integer(i);
    if (t < -1000000 || t > 1000000) c.fail("tilt out of range");
    return static_cast<int>(t);
}

Dyn strings(const std::vector<std::string>& v) { return Dyn(v); }

}  // namespace

NAK_OP("to8") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::to8(c.text(0));
});

NAK_OP("facingFromBearing") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::facingFromBearing(c.num(0));
});

NAK_OP("pyRound") {
    c.arity(1, 2);
    c.allowNamed({"ndigits"});
    const Dyn& x = c.any(0);
    if (!x.is_number()) c.fail("argument 1 must be a number");
    long long nd = 0;
    if (c.has(1)) nd = c.integer(1);
    else if (auto n = c.namedInt("ndigits")) nd = *n;
    if (nd < 0 || nd > 400) c.fail("ndigits must be from 0 to 400");
    return nak::pyRound(x.get<double>(), static_cast<int>(nd));
});

NAK_OP("pyInt") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::pyInt(c.num(0));
});

NAK_OP("gFmt") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& x = c.any(0);
    if (!x.is_number()) c.fail("argument 1 must be a number");
    if (x.is_number_integer()) return Dyn(x.dump());
    return nak::gFmt(c.num(0));
});

NAK_OP("chakra") {
    c.arity(3, 4);
    c.allowNamed({"poly"});
    Dyn poly = c.has(3) ? c.any(3) : c.named("poly");
    if (!poly.is_null()) {
        if (!poly.is_array()) c.fail("poly must be a list of [x, y] pairs");
        for (const auto& p : poly) {
            if (!p.is_array() || p.size() != 2) c.fail("poly must be a list of [x, y] pairs");
            Call::checkNum(p[0], "a poly x");
            Call::checkNum(p[1], "a poly y");
        }
    }
    return nak::chakra(c.num(0), c.num(1), tiltArg(c, 2), poly);
});

NAK_OP("chakraSmall") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::chakraSmall(c.any(0));
});

NAK_OP("frontRoad") {
    c.arity(2, 2);
    c.allowNamed({});
    return nak::frontRoad(c.text(0), tiltArg(c, 1));
});

NAK_OP("plotRoads") {
    c.arity(3, 3);
    c.allowNamed({});
    auto [main, list] = nak::plotRoads(c.listOrNull(0), c.text(1), tiltArg(c, 2));
    return Dyn::array({main, strings(list)});
});

NAK_OP("sideRoads") {
    c.arity(3, 3);
    c.allowNamed({});
    return strings(nak::sideRoads(c.listOrNull(0), c.text(1), tiltArg(c, 2)));
});

NAK_OP("sideDirs") {
    c.arity(2, 2);
    c.allowNamed({});
    return nak::sideDirs(c.text(0), tiltArg(c, 1));
});

NAK_OP("roadKey") {
    c.arity(1, 1);
    c.allowNamed({});
    std::vector<std::string> sides;
    for (const auto& s : c.list(0)) {
        if (!s.is_string()) c.fail("roads must be side codes");
        sides.push_back(s.get<std::string>());
    }
    return nak::roadKey(sides);
});

NAK_OP("roadReport") {
    c.arity(5, 5);
    c.allowNamed({});
    return nak::roadReport(c.listOrNull(0), c.text(1), tiltArg(c, 2), c.num(3), c.num(4));
});

NAK_OP("bestPada") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::bestPada(c.text(0));
});

NAK_OP("bestOnWall") {
    c.arity(4, 7);
    c.allowNamed({"lo", "hi", "fromEdge"});
    std::optional<double> lo = c.has(4) ? std::optional<double>(c.num(4)) : c.namedNum("lo");
    std::optional<double> hi = c.has(5) ? std::optional<double>(c.num(5)) : c.namedNum("hi");
    std::optional<std::string> from = c.has(6) ? std::optional<std::string>(c.text(6)) : c.namedText("fromEdge");
    return nak::bestOnWall(c.num(0), c.num(1), tiltArg(c, 2), c.text(3), lo, hi, from);
});
