#pragma once
// Electrical and plumbing services, and the 3D massing.
#include "engine/dyn.h"

namespace nak {

Dyn servicesLayout(const Dyn& plan);  // services record or null
Dyn massing(const Dyn& plan);

}  // namespace nak
