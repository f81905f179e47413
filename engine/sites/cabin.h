#pragma once
// The security cabin beside a site's main gate.
#include "engine/dyn.h"

namespace nak {

// A size × size ft "Security cabin" rect inside the boundary beside the main
// gate: along a North or South road it stands `offset` ft past the gate
// (within the plot), along a West or East road `inset` ft in from that
// wall; likewise across. Null when the road report's first gate has no pada.
Dyn _securityCabin(const Dyn& rr, double length, double breadth, double size, double offset, double inset);

}  // namespace nak
