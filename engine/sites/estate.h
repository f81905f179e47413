#pragma once
// Estate grounds: a bungalow or villa toward the South-West of its own
// grounds, with lawns, porch, servant quarter, pool or fountain and trees.
#include <optional>
#include <string>

#include "engine/dyn.h"

namespace nak {

// The inputs of the estate grounds, filled by name.
struct EstateArgs {
    bool basement = false;
    int bedrooms = 3;
    bool brahma = false;
    std::string facing = "E";
    int floors = 2;
    std::optional<bool> pool = std::nullopt;  // none: a pool for a villa, none for a bungalow
    double length = 0, breadth = 0;
    Dyn roads = Dyn::array();
    int tilt = 0;
    std::optional<int> toilets = std::nullopt;
    std::string biz = "villa";  // "bungalow" or "villa"
};

// Site record of kind "bungalow" or "villa" (any other biz counts as a villa),
// or null when the house left inside the margins is under 20 ft either way.
// pool: none means a pool for a villa and none for a bungalow. Sizes past
// what a number can hold make no site either: then `fault` (when given)
// receives the reason.
Dyn estatePlan(const EstateArgs& a, std::string* fault = nullptr);

}  // namespace nak
