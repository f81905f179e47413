#pragma once
// Pieces the site planners share: the security cabin by the main gate, and
// sheets built from lists that are handed over rather than copied.
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// A size × size ft "Security cabin" rect inside the boundary beside the main
// gate: along the main road's wall it stands `offset` ft past the gate point
// (kept within the plot), across it `inset` ft in from that wall. Null when
// the road report's first gate has no pada.
Dyn _securityCabin(const Dyn& rr, double length, double breadth, double size, double offset, double inset);

// _sheet with the rect and outline lists moved in: the same sheet, without
// copying lists of hundreds of rects.
Dyn _sheetOf(std::string_view title, Dyn&& rects, Dyn&& outlines, double w, double h, const Dyn& markers = Dyn::array(),
             const Dyn& roads = Dyn::array());

}  // namespace nak
