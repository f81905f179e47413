// Room guide, furniture, plot outline and site utilities.
#include <array>

#include "cli/ops.h"
#include "engine/furniture.h"
#include "engine/guide.h"
#include "engine/irregular.h"

using nak::Dyn;
using nak::cli::Call;

NAK_OP("roomGuide") {
    c.arity(2, 2);
    c.allowNamed({});
    return nak::roomGuide(c.text(0), c.text(1));
});

NAK_OP("furnitureFor") {
    c.arity(3, 3);
    c.allowNamed({});
    const Dyn& r = c.list(2);
    if (r.size() != 4) c.fail("rect must be a list of four numbers: x, y, w, h");
    std::array<double, 4> rect{};
    for (size_t i = 0; i < 4; ++i) rect[i] = Call::checkNum(r[i], "a rect value");
    return nak::furnitureFor(c.text(0), c.text(1), rect);
});

NAK_OP("plotPoly") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& corners = c.objectOrNull(0);
    if (corners.is_object())
        for (const auto& [corner, state] : corners.items())
            if (!state.is_string()) c.fail("corner states must be texts");
    return nak::plotPoly(corners);
});

NAK_OP("siteUtilities") {
    c.arity(2, 2);
    c.allowNamed({});
    return nak::siteUtilities(c.num(0), c.num(1));
});
