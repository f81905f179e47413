#pragma once
// Room dissection: every floor laid out as sized rooms with a corridor.
#include <utility>

#include "engine/dyn.h"

namespace nak {

Dyn& solveDissection(Dyn& plan, const Dyn& targets = Dyn());  // extends in place, returns it
Dyn _cellsOf(const Dyn& floorEntry);
std::pair<Dyn, double> _groundSchedule(const Dyn& rects, const Dyn& corridor, double L, double B);

}  // namespace nak
