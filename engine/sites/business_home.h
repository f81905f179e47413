#pragma once
// A business premise with the owner's home as a second block on the same
// plot: which road each block takes, the business share that keeps the plot's
// Brahmasthan clearest, and the site record of the chosen layout.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dyn.h"
#include "engine/sites/mixed_plan.h"

namespace nak {

// (mixed plan record or null, candidate road list: the sides N, E, S, W that
// are roads or ticked business walls). comShare is a percent, 0 = automatic;
// with brahma on and the size automatic, the shares 40, 50, 60, 67 are tried.
// The same with the inputs gathered; a.share is comShare.
std::pair<Dyn, Dyn> businessHome(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& a);

// businessHome with every candidate layout planned in full and no block
// reused between layouts: slower, the same result (the check on the faster
// search).
std::pair<Dyn, Dyn> _businessHomeFull(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& a);

// Which road the business takes for one business share (a.share).
std::pair<Dyn, Dyn> _businessHome(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& a);

// (business road, home road), or nothing when there is no road.
std::optional<std::pair<std::string, std::string>> splitPair(const Dyn& roads, std::string_view prefer = "");

// The heavy uses still standing in the plot's central ninth, per the record's balance.
std::vector<std::string> _centreHeld(const Dyn& record);

// Replaces the claim that the centre is clear by the still-held note.
void _heldNote(Dyn& record, std::optional<int> suggestion, std::optional<int> given);

// The site record of a mixed plan record; roads may be null or empty (the
// plan's own roads then count).
Dyn mixedSite(const Dyn& plan, const Dyn& roads, std::string_view facing, int tilt);

}  // namespace nak
