#pragma once
// Bylaw check and cost estimate.
#include "engine/dyn.h"

namespace nak {

Dyn complianceCheck(const Dyn& plan, double maxCov, double maxFsi, double minSetback);
Dyn boqEstimate(const Dyn& plan, double rate);

}  // namespace nak
