#pragma once
// The plan record of one building on a rectangular plot.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

class RoomCache;

struct HousePlanArgs {
    bool basement = false;
    std::string biz;
    Dyn corners;      // map or null
    Dyn custom;       // map or null
    std::string door;
    int homeAbove = 0;
    Dyn lightZones;   // list or null
    Dyn roads;        // list or null
    double setback = 0;
    bool stilt = false;
    int tilt = 0;
    std::optional<int> toilets;
    std::string unit;
    Dyn zoneMap;      // map or null
    // Leaves out what a layout search never reads, for blocks it only
    // compares and then plans again in full: the Shakti Chakra ("chakra"
    // null), the notes (an empty list), the zone guide ("zone16" null), the
    // road report ("roads", "gates" empty, "road_kind" ""), the site
    // utilities (an empty list), the zone layout and, for a regular plot, the
    // outline ("layout", "poly" null).
    bool lean = false;
    // When set, gives the entrance gate in place of bestOnWall(length,
    // breadth, tilt, wall): a search that plans many blocks looks each
    // footprint's gate up once.
    std::function<Dyn(double length, double breadth, int tilt, const std::string& wall)> gateOf = nullptr;
    // When set, the room guide's verdicts for clearing the light zones come
    // from this cache, shared with the caller's other plans.
    RoomCache* rooms = nullptr;
};

Dyn housePlan(double length, double breadth, int bedrooms, std::string_view facing, int floors,
              const HousePlanArgs& args = {});
// The same, with length and breadth as numbers that keep their kind: a plot
// side given as an integer is written back into the record as an integer.
Dyn housePlanN(const Dyn& length, const Dyn& breadth, int bedrooms, std::string_view facing, int floors,
               const HousePlanArgs& args = {});
double _bearingFt(int tilt, double dx, double dy);
std::string _z8At(double bearing);

}  // namespace nak
