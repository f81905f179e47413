// Hand edits of a plan's rooms, and the pipeline's later stages on an edited record.
#include <stdexcept>

#include "cli/ops.h"
#include "engine/pipeline.h"
#include "engine/room_edits.h"

using nak::Dyn;

NAK_OP("applyRoomEdits") {
    c.arity(2, 2);
    c.allowNamed({});
    auto r = nak::applyRoomEdits(c.record(0), c.list(1));
    Dyn out = Dyn::object();
    out["plan"] = std::move(r.plan);
    out["reasons"] = std::move(r.reasons);
    return out;
});

NAK_OP("finishHouse") {
    c.arity(2, 2);
    c.allowNamed({});
    nak::PlanInput in;
    try {
        in = nak::planInputFromDyn(c.record(1));
    } catch (const std::invalid_argument& e) {
        c.fail(e.what());
    }
    return nak::housePlanToDyn(nak::finishHouse(c.record(0), in));
});

NAK_OP("wallLimits") {
    c.arity(4, 4);
    c.allowNamed({});
    return nak::wallLimits(c.record(0), c.any(1), c.any(2), c.text(3));
});

NAK_OP("dissectHouse") {
    c.arity(1, 1);
    c.allowNamed({});
    nak::PlanInput in;
    try {
        in = nak::planInputFromDyn(c.record(0));
    } catch (const std::invalid_argument& e) {
        c.fail(e.what());
    }
    auto plan = nak::dissectHouse(in);
    return plan ? std::move(*plan) : Dyn();
});
