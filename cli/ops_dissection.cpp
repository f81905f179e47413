// Room dissection: rooms of every floor, the ground-floor schedule.
#include "cli/ops.h"
#include "engine/dissection.h"

using nak::Dyn;
using nak::cli::Call;

NAK_OP("solveDissection") {
    c.arity(1, 1);
    c.allowNamed({"targets"});
    Dyn plan = c.record(0);
    const Dyn& targets = c.named("targets");
    if (!targets.is_null()) {
        if (!targets.is_object()) c.fail("targets must be a map of zone code to number, or null");
        for (const auto& [zone, v] : targets.items()) Call::checkNum(v, "target of " + zone);
    }
    nak::solveDissection(plan, targets);
    return plan;
});

NAK_OP("_cellsOf") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& entry = c.list(0);
    if (entry.size() != 2 || !entry[0].is_string() || !entry[1].is_object())
        c.fail("a floor entry must be [name, zone programme]");
    return nak::_cellsOf(entry);
});

NAK_OP("_groundSchedule") {
    c.arity(4, 4);
    c.allowNamed({});
    const Dyn& rects = c.list(0);
    for (const auto& r : rects)
        if (!r.is_object()) c.fail("rects must be a list of room rects");
    const Dyn& corridor = c.objectOrNull(1);
    auto [rows, circulation] = nak::_groundSchedule(rects, corridor, c.num(2), c.num(3));
    return Dyn::array({rows, circulation});
});
