#pragma once
// Band segments at the true zone boundaries, and zone rectangles.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dyn.h"

namespace nak {

struct Seg {
    double from, to;
    std::string zone;
};
using Segs = std::vector<Seg>;
struct Box {
    double x, y, w, h;
};

double _z8Mid(std::string_view zone);
// weights: map zone -> wanted length (may be empty or null)
Segs _bandSegs(int tilt, bool landscape, const Dyn& weights, double L, double B, double line, double from, double to,
               double minLen);
void _grow(Segs& segs, const std::vector<double>& wants, double minLen);
void _absorb(Segs& segs, double minLen);
std::vector<Box> _splitBbox(const std::vector<double>& weights, double x, double y, double w, double h,
                            std::optional<bool> horizontal = std::nullopt);
bool _touches(std::string_view edge, double x, double y, double w, double h, double L, double B);
// labels: list of texts; door: the rect's door value (null or as the caller holds it)
Dyn _zoneRects(std::string_view zone, const Dyn& labels, const std::string& label, const Dyn& door,
               const std::optional<std::string>& entEdge, std::optional<bool> horizontal, double target, double x,
               double y, double w, double h, double L, double B);

// The rooms of a zone rectangle, already grouped: what _zoneRects computes
// from its labels, for a caller that has looked them up before. lean gives
// each room only what a layout search reads of it: "code", "label", "x",
// "y", "w", "h" and "court".
struct ZoneRooms {
    using Parts = std::vector<std::vector<std::string>>;
    bool court = false;             // an open centre: no rooms
    const Parts* parts = nullptr;   // the labels' room parts (held by the caller), or none
    std::vector<double> weights;    // each part's _zoneTarget
    std::string first;              // the first label, or ""
};
Dyn _zoneRectsOf(std::string_view zone, const ZoneRooms& rooms, const std::string& label, const Dyn& door,
                 const std::optional<std::string>& entEdge, std::optional<bool> horizontal, double target, double x,
                 double y, double w, double h, double L, double B, bool lean = false);

}  // namespace nak
