#pragma once
// Zone balance of plot and premise.
#include "engine/dyn.h"

namespace nak {

Dyn groundRects(const Dyn& plan);
Dyn zoneBalance(const Dyn& plan);
Dyn balanceOf(const Dyn& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, const Dyn& dims);

}  // namespace nak
