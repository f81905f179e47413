#pragma once
// A site after the building shown was edited by hand: the edited plan takes
// its place among the site's "plans", its rooms are drawn again wherever the
// site's sheets show that building, and the site's zone balance is taken
// again from the buildings as the site planner takes it.
#include <cstddef>

#include "engine/dyn.h"

namespace nak {

// `part` indexes the site's "plans"; `tilt` is the plot's, as given to the
// site planner. A site without that plan, or a plan whose ground floor no
// longer has as many rooms, comes back unchanged.
Dyn siteAfterEdits(Dyn site, size_t part, const Dyn& editedPlan, int tilt);

// The zone balance of a site taken from its whole-plot sheet and its plans
// the way its planner takes it (for a site not edited, its own "balance").
Dyn siteBalanceOf(const Dyn& site, int tilt);

}  // namespace nak
