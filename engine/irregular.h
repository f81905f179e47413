#pragma once
// Cut and extended corners, site utilities and clearing the Brahmasthan.
#include <string>
#include <string_view>
#include <utility>

#include "engine/dyn.h"

namespace nak {

Dyn plotPoly(const Dyn& corners);            // outline, fractions of the footprint
// Sump and septic tank records; an empty list when L or B is not a positive
// finite length (no footprint to place them on).
Dyn siteUtilities(double L, double B);
// Verdict and remedy for a corner ("NE", ...) in a state ("cut", "extended");
// empty texts when there is none.
std::pair<std::string, std::string> cornerText(std::string_view corner, std::string_view state);
class RoomCache;

// floors: list of zone programmes, ground first; edited in place. Returns the
// moved labels. The room guide's verdicts come from rooms when it is given.
Dyn _clearZones(Dyn& floors, const Dyn& lightZones, const Dyn& zoneMap, RoomCache* rooms = nullptr);

}  // namespace nak
