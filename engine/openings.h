#pragma once
// Windows per floor, the front elevation and the ventilation check.
#include "engine/dyn.h"

namespace nak {

Dyn& buildingOpenings(Dyn& plan);  // adds "win_floors", "elevation", "vent"; returns the record
Dyn _allFloorRects(const Dyn& plan);

}  // namespace nak
