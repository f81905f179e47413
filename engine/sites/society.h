#pragma once
// The gated society: a campus of towers and villas on a nine-zone grid of
// internal roads, with its amenities in the zones Vediza assigns them.
#include <string>

#include "engine/dyn.h"

namespace nak {

// The inputs of the gated society, filled by name.
struct SocietyArgs {
    int bhk = 2;
    std::string facing = "E";
    int flats = 4;  // per floor of a tower
    Dyn roads = Dyn::array();
    bool stilt = false;
    int tilt = 0;
    double length = 0, breadth = 0;
    double villaW = 30, villaH = 50;  // a villa plot, feet across and deep
    int towerFloors = 12, towers = 4, villas = 12;
};

// Site record of kind "society", or null for a plot under 150 ft on either
// side. Towers wanted are clamped to 0 … 24, villas wanted to 0 … 200; those
// that do not fit are told in the notes.
// Sizes past what a number can hold make no site either: then `fault` (when
// given) receives the reason.
Dyn societyPlan(const SocietyArgs& a, std::string* fault = nullptr);

}  // namespace nak
