#pragma once
// The door between the business block and the home block, and the plot's
// shared Brahmasthan: which rooms of each building fall into the plot's
// central ninth, and re-planning a building until its heavy rooms leave it.
#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include "engine/dyn.h"

namespace nak {

// A part is a building on the plot: "x", "y", "w", "h" (fractions of the
// plot), "plan" (its plan record), optionally "role" and "road".

// Places the family door on the shared wall of parts[0] (the business) and
// parts[1] (the home) when the connector's "type" is "connected" or "gap":
// moves the connector's "door", writes both plans' "side_doors" and adds the
// note before the last one. Through the shop, the business's corridor becomes
// the common passage.
void familyDoors(Dyn& parts, Dyn& connector, Dyn& notes, bool throughShop);

// The ground floor layout's "corridor" map of a plan, or null.
Dyn _groundCorridor(const Dyn& plan);

struct CoreZones {
    std::set<std::string> centre;   // the building's own zones that lie in the plot's centre
    bool heavy = false;             // a heavy or service room stands there
    Dyn zoneMap = Dyn::object();    // building zone -> plot zone, first rect decides
};

// Where a part's ground rooms lie on the whole plot; dims is [length, breadth, tilt].
CoreZones _coreZones(const Dyn& part, const Dyn& dims);

// Re-plans a building: part index, its light zones (sorted list of zone
// codes) and its zone map (building zone -> plot zone); returns the new part.
using PartRebuild = std::function<Dyn(std::size_t index, const Dyn& lightZones, const Dyn& zoneMap)>;

// Re-plans each part (at most three times) while heavy rooms stand in the
// plot's centre; edits parts in place and returns the labels moved out of the
// centre, in order, without repeats.
Dyn brahmaPass(Dyn& parts, const PartRebuild& rebuild, const Dyn& dims);

// Adds the notes about the plot's Brahmasthan before the last note.
void brahmaNotes(Dyn& notes, const Dyn& moved, bool courtOnCentre);

}  // namespace nak
