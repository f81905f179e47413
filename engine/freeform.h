#pragma once
// Plans on a free-form boundary.
#include <optional>
#include <string>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// points: list of [x, y]; null with fewer than three points.
Dyn housePlanPoly(const Dyn& points, bool basement, int bedrooms, std::string_view biz, const Dyn& custom,
                  std::string_view facing, int floors, int homeAbove, bool stilt, std::optional<int> toilets);
double polyArea(const Dyn& points);

}  // namespace nak
