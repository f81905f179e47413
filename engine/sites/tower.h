#pragma once
// One residential tower's typical floor: a stair-and-lift core at one end, a
// central corridor, flats on both sides, and one complete plan per flat type.
// Shared by the apartment building and the gated society.
#include <string>

#include "engine/dyn.h"

namespace nak {

// Tower record: "horiz", "core", "core_rects", "flats", "types", "small",
// "fw", "fh", "n". Rect tuples are [label, kind, x, y, w, h] in feet of the
// footprint; flats carry "no", "x", "y", "w", "h", "door", "type".
Dyn _tower(int n, int bedrooms, int lifts, int tilt, double fw, double fh);

// The core's three rect tuples. Horizontal: x from 0 with width c, y from b
// over the depth d (lifts North, stairs South). Otherwise: y from b with
// height d, x over the width c (stairs West, lifts East).
Dyn _coreRects(bool horizontal, int lifts, double b, double c, double d);

// One plan entry per flat type: "title", "tag", "sub", "role", "road", "plan".
Dyn _flatTypePlans(const Dyn& tower);
// The same, moving the plans out of the tower record.
Dyn _flatTypePlans(Dyn&& tower);

// The type record of a flat (the entry of "types" whose "type" is the flat's
// letter), or null when there is none; its "plan" is the flat's plan.
const Dyn& _planOf(const Dyn& tower, const Dyn& flat);

// The typical floor as a sheet: core and corridor, every flat's rooms, and an
// outline per flat tagged with its number and type letter.
Dyn _floorSheet(const Dyn& tower, const std::string& title);

}  // namespace nak
