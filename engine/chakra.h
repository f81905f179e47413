#pragma once
// The Shakti Chakra: sixteen zone sectors from the plot's centre of area at
// true compass angles, measured against an even square plot.
#include <array>
#include <string_view>
#include <vector>

#include "engine/dyn.h"
#include "engine/geometry.h"

namespace nak {

struct ZonePiece {
    Poly poly;
    double area, cx, cy;
};

// A zone's share of the plot as the chakra record states it.
struct ZoneShare {
    long long area = 0;   // sq ft, pyInt
    double pct = 0;       // percent of the plot, one decimal
    double ref = 0;       // percent in an even square, one decimal
    std::string_view size = "even";  // "small", "even" or "large"
};

// The sixteen zones of a W x H plot (outline in fractions, or null for the
// rectangle) without the lines and padas: what the balance reads.
std::array<ZoneShare, 16> chakraZones(double W, double H, int tilt, const Poly* poly = nullptr);

// Chakra record of a W x H plot at a tilt; poly is a list of [x, y] fractions
// of the plot's extent, or null for the plain rectangle.
Dyn chakra(double W, double H, int tilt, const Dyn& poly = Dyn());
// Codes of the zones whose "size" is "small", in zone order.
Dyn chakraSmall(const Dyn& chakraRecord);
std::array<ZonePiece, 16> _zoneAreas(const Poly& outline, double cx, double cy, int tilt);
// The sixteen shares (percent) of an even square plot, computed once.
const std::array<double, 16>& _chakraRef();

}  // namespace nak
