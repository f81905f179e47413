#pragma once
// The gated society: a campus of towers and villas on a nine-zone grid of
// internal roads, with its amenities in the zones Vediza assigns them.
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// Site record of kind "society", or null for a plot under 150 ft on either
// side. Towers wanted are clamped to 0 … 24, villas wanted to 0 … 200; those
// that do not fit are told in the notes.
Dyn societyPlan(int bhk, std::string_view facing, int flats, const Dyn& roads, bool stilt, int tilt, double length,
                double breadth, double villaH, double villaW, int towerFloors, int towers, int villas);

}  // namespace nak
