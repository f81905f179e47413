// Openings and elevation, services and massing.
#include "cli/ops.h"
#include "engine/openings.h"
#include "engine/services.h"

using nak::Dyn;

NAK_OP("buildingOpenings") {
    c.arity(1, 1);
    c.allowNamed({});
    Dyn plan = c.record(0);
    return nak::buildingOpenings(plan);
});

NAK_OP("servicesLayout") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::servicesLayout(c.record(0));
});

NAK_OP("massing") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::massing(c.record(0));
});
