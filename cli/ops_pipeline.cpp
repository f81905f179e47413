// Free-form plots and the home plan pipeline.
#include <optional>
#include <stdexcept>

#include "cli/ops.h"
#include "engine/freeform.h"
#include "engine/pipeline.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

const Dyn& pointsArg(const Call& c, size_t i) {
    const Dyn& pts = c.list(i);
    for (const auto& p : pts) {
        if (!p.is_array() || p.size() != 2) c.fail("argument " + std::to_string(i + 1) + " must be a list of [x, y] pairs");
        try {
            Call::checkNum(p[0], "a point's x");
            Call::checkNum(p[1], "a point's y");
        } catch (const nak::cli::ArgError& e) {
            c.fail(e.what());
        }
    }
    return pts;
}

int smallInt(const Call& c, size_t i) {
    long long n = c.integer(i);
    if (n < -1000000 || n > 1000000) c.fail("argument " + std::to_string(i + 1) + " is out of range");
    return static_cast<int>(n);
}

}  // namespace

NAK_OP("polyArea") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::polyArea(pointsArg(c, 0));
});

NAK_OP("housePlanPoly") {
    c.arity(10, 10);
    c.allowNamed({});
    const Dyn& pts = pointsArg(c, 0);
    const bool basement = c.flag(1);
    const int bedrooms = smallInt(c, 2);
    const std::string biz = c.text(3);
    const Dyn& custom = c.objectOrNull(4);
    const std::string facing = c.text(5);
    const int floors = smallInt(c, 6);
    const int homeAbove = smallInt(c, 7);
    const bool stilt = c.flag(8);
    std::optional<int> toilets;
    if (!c.any(9).is_null()) toilets = smallInt(c, 9);
    return nak::housePlanPoly(pts, basement, bedrooms, biz, custom, facing, floors, homeAbove, stilt, toilets);
});

NAK_OP("buildHouse") {
    c.arity(1, 1);
    c.allowNamed({});
    nak::PlanInput in;
    try {
        in = nak::planInputFromDyn(c.record(0));
    } catch (const std::invalid_argument& e) {
        c.fail(e.what());
    }
    auto hp = nak::buildHouse(in);
    if (!hp) return Dyn();
    return nak::housePlanToDyn(std::move(*hp));
});
