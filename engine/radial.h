#pragma once
// Radial room placement: bands, corridor and room rects of one floor.
#include <functional>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

struct RadialResult {
    Dyn rects;     // list of room rects
    Dyn corridor;  // corridor rect
};

RadialResult _radialRects(int tilt, const Dyn& targets, const Dyn& rooms, const std::function<double(double)>& snap,
                          std::string_view entEdge, const Dyn& entPt, double L, double B);

}  // namespace nak
