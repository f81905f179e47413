#pragma once
// The apartment building: one residential tower toward the South-West of its
// plot, open margins on the North and East filled with the site's services.
#include <string>

#include "engine/dyn.h"

namespace nak {

// The inputs of the apartment building, filled by name.
struct ApartmentArgs {
    int bhk = 2;
    std::string facing = "E";
    int flats = 4;      // per floor
    int floors = 8;     // including the ground floor
    int lifts = 0;      // 0: chosen from the height
    Dyn roads = Dyn::array();
    double length = 0, breadth = 0, setback = 0;
    bool stilt = false;
    int tilt = 0;
};

// Site record of kind "apartment", or null when the footprint left inside the
// margins is under 30 ft on either side. Flats per floor, floors, bedrooms
// and lifts are clamped, never rejected; lifts 0 chooses them from the height.
// Sizes past what a number can hold make no site either: then `fault` (when
// given) receives the reason.
Dyn apartmentPlan(const ApartmentArgs& a, std::string* fault = nullptr);

}  // namespace nak
