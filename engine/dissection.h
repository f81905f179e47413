#pragma once
// Room dissection: every floor laid out as sized rooms with a corridor.
#include <utility>

#include "engine/dyn.h"
#include "engine/radial.h"

namespace nak {

Dyn& solveDissection(Dyn& plan, const Dyn& targets = Dyn());  // extends in place, returns it
// The same, with the room knowledge in cache shared with the caller's other plans.
Dyn& solveDissection(Dyn& plan, const Dyn& targets, RoomCache& cache);
// The rooms only, for a layout search that compares plans and then plans the
// chosen ones in full: "rooms_floors" with each room's "code", "label", "x",
// "y", "w", "h", "court", "pz" (and "zx", "zy" where the full rooms have
// them), no schedule, no shortfall note; the room knowledge in cache is
// shared with the caller's other plans.
Dyn& _layRooms(Dyn& plan, RoomCache& cache);
Dyn _cellsOf(const Dyn& floorEntry);
std::pair<Dyn, double> _groundSchedule(const Dyn& rects, const Dyn& corridor, double L, double B);

}  // namespace nak
