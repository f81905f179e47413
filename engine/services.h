#pragma once
// Electrical and plumbing services, and the 3D massing.
#include <string>

#include "engine/dyn.h"

namespace nak {

Dyn servicesLayout(const Dyn& plan);  // services record or null
Dyn massing(const Dyn& plan);

// The services record of a plan for the given ground-floor rooms (the
// `groundRects` shape); null when there are none. `servicesLayout` is this
// with the plan's own ground floor.
Dyn _servicesOf(const Dyn& plan, Dyn rooms);
// x with one decimal, exact ties away from zero; a tiny negative gives "-0.0",
// a zero of either sign "0.0".
std::string _fix1(double x);
// [x, y]: the switch point just inside the room's door.
Dyn doorPt(const Dyn& room);

// Caps that keep odd records from exploding: column lines per axis and storeys drawn.
inline constexpr long long kMaxBays = 100;
inline constexpr long long kMaxMassFloors = 200;

}  // namespace nak
