#pragma once
// Mixed plan layouts: one plot carrying a business block and the owner's
// home block. Two roads give each block its own road; one road puts the home
// behind the business (its own passage, or through the shop) or beside it.
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/balance.h"
#include "engine/dyn.h"
#include "engine/radial.h"

namespace nak {

// A rectangle in feet of the plot frame: x, y, w, h.
using FtRect = std::array<double, 4>;

// Blocks already planned during one search, by everything that shapes them
// besides the inputs that stay fixed for the search (business, bedrooms,
// plot, floors of the home above, toilets, basement, custom rooms, tilt).
// A block is kept from its second request on: most blocks are asked for only
// once, and keeping each of them would cost more than it saves.
// The room knowledge (verdicts, usual areas, parts) is looked up once per
// label for all the blocks of the search.
// So are the blocks' entrance gates, by footprint, tilt and wall, and the
// plot's best pada of each road, and what its layouts' balances look up.
struct LayoutMemo {
    std::unordered_map<std::string, std::optional<Dyn>> parts;
    RoomCache rooms;
    std::map<std::tuple<double, double, int, std::string>, Dyn> gates;
    std::map<std::string, Dyn, std::less<>> padas;  // the plot's, by road
    PlotBalanceMemo balance;
};

// The inputs every mixed layout shares (meanings as for businessHome).
struct MixedArgs {
    std::string biz = {};
    std::string access = "auto";
    bool basement = false;
    int bedrooms = 3;
    bool brahma = false;
    double length = 0, breadth = 0;
    double comDepth = 0, gap = 0, passage = 0;
    int share = 0;  // business share in percent; 0 means automatic
    Dyn custom = nullptr;  // map or null
    int floors = 1, homeAbove = 0, homeFloors = 1;
    std::string link = {};
    int tilt = 0;
    std::optional<int> toilets = std::nullopt;
    // Set only by the road and share searches: each block is planned on its
    // ground floor only (all that the searches compare) and remembers how it
    // was made; _completeParts then plans the chosen record's blocks in full.
    bool probe = false;
    // Set only by the searches, for one call: a layout that asks again for a
    // block it already has (another share or road giving the same rectangle,
    // the same re-plan) gets a copy of it.
    std::shared_ptr<LayoutMemo> memo = nullptr;
};

// The mixed plan record for the given roads (the first two of N, E, S, W are
// used), or null when the plot cannot hold the layout.
Dyn mixedPlan(const Dyn& roads, const MixedArgs& a, std::string_view comRoad, std::string_view sideRoad,
              std::string_view mode);

// Business share as a fraction 0.1 … 0.9; 0 (or less, or not a number) is the default 0.4.
double _share(double s);

// place(d, s, dl, sl): a rectangle d feet in from the road wall and dl deep,
// s feet along the road from the edge side and sl long.
using Placer = std::function<FtRect(double d, double s, double dl, double sl)>;
Placer _placer(std::string_view road, std::string_view edge, double length, double breadth);

// One block planned through the whole pipeline, as a part record.
Dyn _mixedPart(const FtRect& rect, std::string_view road, int floors, std::string_view role, std::string_view biz,
               int bedrooms, double length, double breadth, std::optional<int> toilets, bool basement, int homeAbove,
               std::string_view door, const Dyn& lightZones, const Dyn& zoneMap, const Dyn& custom, int tilt);

// A block of a layout: _mixedPart with the layout's inputs, or its ground
// floor only when a.probe is set.
Dyn _layoutPart(const MixedArgs& a, const FtRect& rect, std::string_view road, int floors, std::string_view role,
                std::string_view door, const Dyn& lightZones, const Dyn& zoneMap);

// The plot's best pada on a road wall (_gatePada), looked up once per search.
Dyn _layoutPada(const MixedArgs& a, std::string_view road);

// Plans every probed block of a mixed plan record in full, as _mixedPart
// would have, and gives a probed two-road record its full balance; false
// (the record then half done) when a full plan's ground floor differs from
// its probe's.
bool _completeParts(Dyn& record, const MixedArgs& a);

// Balance items of the blocks' ground rooms, as fractions of the plot.
Dyn _partItems(const Dyn& parts);

// "x", "y", "w", "h" of a rectangle as fractions of the plot, each _r4.
Dyn _fracRect(const FtRect& rect, double length, double breadth);

std::string _courtNote(double g);

// The best pada of a wall between from and to feet measured from the edge
// side's corner; dims is [length, breadth, tilt].
Dyn _bestIn(std::string_view wall, std::string_view edge, const Dyn& dims, double from, double to);

// The home block's entrance pada on its road.
Dyn _homeGate(std::string_view homeRoad, std::string_view comRoad, int tilt, double from, double length,
              double breadth);

// The heights note for business and home floors (already clamped).
std::string _heightsNote(bool businessNorthEast, int fb, int fh);

// The one-road layouts.
Dyn _mixedOneRoad(std::string_view road, const MixedArgs& a);
Dyn _mixedAlongRoad(std::string_view road, const MixedArgs& a, std::string_view sideRoad);
Dyn _oneRoadResult(std::string_view road, std::string_view biz, Dyn parts, Dyn connector, Dyn notes,
                   std::string_view access, double length, double breadth, Dyn padas, const Dyn& extraItems,
                   const Dyn& custom, int tilt);

// Shared by the layouts: the natural business road of a two-road key
// ("EN" N, "NW" N, "ES" E, "SW" W, "NS" N, "EW" E), or "" for another key.
std::string _naturalComRoad(std::string_view key);
// The note that both buildings share the plot's sump and septic tank.
extern const char* const kSharedUtilsNote;
// Room for the keys of a mixed plan record and the one the road search adds.
constexpr size_t kMixedKeys = 19;
// A site utility as a balance item.
Dyn _utilItem(const Dyn& util);
// An open area (court or passage), in feet, as a balance item.
Dyn _openItem(const char* label, const FtRect& r, double length, double breadth);

}  // namespace nak
