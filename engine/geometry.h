#pragma once
// Plane geometry on plot outlines: convex clipping, area and centre, edge
// normals and the boundary exit of a ray.
#include <vector>

#include "engine/dyn.h"

namespace nak {

struct Pt {
    double x = 0, y = 0;
};
using Poly = std::vector<Pt>;

struct RayHit {
    double x, y, s;
    int edge;
};
struct PolyProps {
    double area, cx, cy;
};

Poly _clipConvex(const Poly& subject, const Poly& clip);
PolyProps _polyProps(const Poly& poly);
Pt _edgeNormal(const Poly& poly, int k);
// Nearest boundary crossing ahead of the ray; running lengths (n + 1 values)
// turn the hit into a perimeter position s, otherwise s is 0.
RayHit _rayExitS(double ox, double oy, double dx, double dy, const Poly& poly,
                 const std::vector<double>* running = nullptr);

// A list of [x, y] pairs as a polygon: the one reader of an outline from a
// record. Throws std::invalid_argument on any other shape.
Poly polyFromDyn(const Dyn& pts);

// Even-odd ray casting: true when (x, y) lies inside the polygon (edges walked
// from the last point to the first and on).
bool insidePoly(const Poly& poly, double x, double y);

}  // namespace nak
