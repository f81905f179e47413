#pragma once
// Estate grounds: a bungalow or villa toward the South-West of its own
// grounds, with lawns, porch, servant quarter, pool or fountain and trees.
#include <optional>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// Site record of kind "bungalow" or "villa" (any other biz counts as a villa),
// or null when the house left inside the margins is under 20 ft either way.
// pool: none means a pool for a villa and none for a bungalow.
Dyn estatePlan(bool basement, int bedrooms, bool brahma, std::string_view facing, int floors,
               std::optional<bool> pool, double length, double breadth, const Dyn& roads, int tilt,
               std::optional<int> toilets, std::string_view biz);

}  // namespace nak
