#pragma once
// Windows per floor, the front elevation and the ventilation check.
#include <array>
#include <optional>

#include "engine/dyn.h"

namespace nak {

Dyn& buildingOpenings(Dyn& plan);  // adds "win_floors", "elevation", "vent"; returns the record
Dyn _allFloorRects(const Dyn& plan);

// The main door as fractions [along the length, along the breadth]: the plan's
// "ent_pos" when it holds two finite numbers, else the entrance-position table's
// entry for "ent" (N, S, E, W, NE, NW, SE, SW); none when neither applies.
std::optional<std::array<double, 2>> _entryPoint(const Dyn& plan);

}  // namespace nak
