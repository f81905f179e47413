#pragma once
// Zone balance of plot and premise.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/chakra.h"
#include "engine/dyn.h"

namespace nak {

Dyn groundRects(const Dyn& plan);
Dyn zoneBalance(const Dyn& plan);
Dyn balanceOf(const Dyn& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, const Dyn& dims);
// What a search that balances many layouts of one plot looks up once: the
// plot's sector shares (for the dims they were cut for) and, by room label,
// whether the room guide says to avoid each zone.
struct PlotBalanceMemo {
    std::optional<std::array<ZoneShare, 16>> shares;
    Dyn sharesDims;
    std::unordered_map<std::string, std::array<signed char, 8>> avoid;  // -1 not looked up yet
};
// What a layout search compares of balanceOf: "zones" holding only the
// centre's zone record, "score" and "courtyard", each as balanceOf gives it.
Dyn _balanceScore(const Dyn& items, const Dyn& corners, const Dyn& cutZones, bool courtyard, const Dyn& dims,
                  PlotBalanceMemo* memo = nullptr);
// Whether a lower-cased room label names a heavy or service use that must not
// stand in a Brahmasthan: it holds a heavy word and no open-space word.
bool centreHeavy(std::string_view lowerLabel);

// The ground floor's rects as they stand in the plan, without copying: the
// "rects" of the "Ground Floor" of "rooms_floors", else the blueprint rects
// of its "bp_floors" entry (blueprint set true), else none. The pointers stay
// valid while the plan is not changed.
std::vector<const Dyn*> _groundRefs(const Dyn& plan, bool& blueprint);
// Whether a rect of _groundRefs is an open court.
bool _isCourt(const Dyn& rect, bool blueprint);

}  // namespace nak
