#pragma once
// The apartment building: one residential tower toward the South-West of its
// plot, open margins on the North and East filled with the site's services.
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// Site record of kind "apartment", or null when the footprint left inside the
// margins is under 30 ft on either side. Flats per floor, floors, bedrooms
// and lifts are clamped, never rejected; lifts 0 chooses them from the height.
Dyn apartmentPlan(int bhk, std::string_view facing, int flats, int aptFloors, int lifts, const Dyn& roads,
                  double length, double breadth, double setback, bool stilt, int tilt);

}  // namespace nak
