#pragma once
// Furniture and fixtures placed inside a room rect.
#include <array>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// Pieces for a room; rect is x, y, w, h in the room rect's units.
Dyn furnitureFor(std::string_view label, std::string_view zone, const std::array<double, 4>& rect);

}  // namespace nak
