/*
 * Finds the straight wall pieces of a floor from its rectangles and builds each piece out of
 * boxes. The three public finders all call lines and differ in which rectangles supply edges and
 * whether interior pieces are kept. buildWall then takes one WallLine at a time, fits the openings
 * to it and fills the solid parts around them. All lengths are feet, and both stages use kTol to
 * decide what lies on a line.
 */
#include "model3d/walls.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace nak::model3d {

namespace {

constexpr double kTol = 0.05;  // feet: edges this close lie on one line

// The comparisons are strict, so a point on an edge is not inside.
bool inside(const std::vector<FloorRect>& rects, double x, double y) {
    for (const FloorRect& r : rects)
        if (x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1) return true;
    return false;
}

// Counts steps of 0.05 ft: 10.00 and 10.01 both give 200 and land on one line.
long long key(double c) { return std::llround(c / kTol); }

// Lines made of the edges of `edgeRects`, pieces split where any rect of
// `all` starts or ends, each classified by what lies on its two sides.
std::vector<WallLine> lines(const std::vector<FloorRect>& edgeRects, const std::vector<FloorRect>& all,
                            bool exteriorOnly) {
    // horiz → line key → (c, intervals)
    std::map<std::pair<bool, long long>, std::pair<double, std::vector<std::pair<double, double>>>> byLine;
    for (const FloorRect& r : edgeRects) {
        for (double y : {r.y0, r.y1}) {
            auto& e = byLine[{true, key(y)}];
            // Edges sharing a key may differ slightly; the last one sets the line's coordinate.
            e.first = y;
            e.second.push_back({r.x0, r.x1});
        }
        for (double x : {r.x0, r.x1}) {
            auto& e = byLine[{false, key(x)}];
            e.first = x;
            e.second.push_back({r.y0, r.y1});
        }
    }
    std::vector<WallLine> out;
    for (auto& [k, entry] : byLine) {
        const bool horiz = k.first;
        const double c = entry.first;
        auto& iv = entry.second;
        std::sort(iv.begin(), iv.end());
        std::vector<std::pair<double, double>> merged;
        // Sorted spans that touch or overlap become one, so an edge shared by two rooms yields one
        // wall, not two.
        for (const auto& p : iv) {
            if (!merged.empty() && p.first <= merged.back().second + kTol)
                merged.back().second = std::max(merged.back().second, p.second);
            else merged.push_back(p);
        }
        std::vector<double> cuts;
        // What lies beside a line can change only where some rectangle starts or ends, so between
        // two cuts one probe is enough.
        for (const FloorRect& r : all) {
            cuts.push_back(horiz ? r.x0 : r.y0);
            cuts.push_back(horiz ? r.x1 : r.y1);
        }
        std::sort(cuts.begin(), cuts.end());
        for (const auto& [a, b] : merged) {
            std::vector<double> stops{a};
            for (double s : cuts)
                if (s > a + kTol && s < b - kTol) stops.push_back(s);
            stops.push_back(b);
            for (size_t i = 0; i + 1 < stops.size(); ++i) {
                // Probes 0.1 ft to either side of the piece's middle. With a room only below c =
                // 10, the point at 9.9 is inside and 10.1 is not: exterior, with inside = -1.
                const double m = (stops[i] + stops[i + 1]) / 2, e = 2 * kTol;
                const bool lo = horiz ? inside(all, m, c - e) : inside(all, c - e, m);
                const bool hi = horiz ? inside(all, m, c + e) : inside(all, c + e, m);
                if (!lo && !hi) continue;
                WallLine w{horiz, c, stops[i], stops[i + 1], lo != hi, lo != hi ? (hi ? 1 : -1) : 0};
                if (exteriorOnly && !w.exterior) continue;
                // Rejoins neighbouring pieces of the same kind, so cuts that changed nothing leave
                // no seams.
                if (!out.empty() && out.back().horiz == horiz && out.back().c == c && out.back().exterior == w.exterior &&
                    out.back().inside == w.inside && std::abs(out.back().b - w.a) < kTol)
                    out.back().b = w.b;
                else out.push_back(w);
            }
        }
    }
    return out;
}

}  // namespace

// Only walled rectangles give edges, yet all of them count as building, so a room's wall along a
// corridor is interior.
std::vector<WallLine> wallLines(const std::vector<FloorRect>& rects) {
    std::vector<FloorRect> walled;
    for (const FloorRect& r : rects)
        if (r.walled) walled.push_back(r);
    return lines(walled, rects, false);
}

std::vector<WallLine> outlineLines(const std::vector<FloorRect>& rects) { return lines(rects, rects, true); }

std::vector<WallLine> exteriorEdges(const std::vector<FloorRect>& of, const std::vector<FloorRect>& all) {
    return lines(of, all, true);
}

void buildWall(MeshBuilder& mb, const WallLine& w, double h0, double h1, double floor,
               const std::vector<Opening>& openings, const WallMaterials& mats) {
    const double t = w.exterior ? kExteriorWall : kInteriorWall;
    double p0 = w.c - t / 2, p1 = w.c + t / 2;
    // An exterior wall has its outer face on the line and its thickness towards the building: c =
    // 10 with inside = -1 fills 9.25 to 10. An interior wall is centred on the line.
    if (w.exterior) {
        p0 = w.inside > 0 ? w.c : w.c - t;
        p1 = p0 + t;
    }
    const int mat = w.exterior ? mats.exterior : mats.interior;
    std::vector<Opening> on;
    for (const Opening& o : openings) {
        if (o.horiz != w.horiz || std::abs(o.c - w.c) > kTol) continue;
        // Leaves at least 0.25 ft of wall at both ends. On a wall from 0 to 10, an opening from -1
        // to 3 becomes 0.25 to 3; what is left below half a foot is dropped.
        const double a = std::max(o.a, w.a + 0.25), b = std::min(o.b, w.b - 0.25);
        if (b - a < 0.5) continue;
        Opening c = o;
        c.a = a, c.b = b;
        // From here on the opening's heights are absolute and kept within this piece.
        c.h0 = std::max(floor + o.h0, h0), c.h1 = std::min(floor + o.h1, h1);
        if (c.h1 > c.h0) on.push_back(c);
    }
    auto put = [&](int m, double s, double e, double q0, double q1, double z0, double z1) {
        if (w.horiz) mb.box(m, s, q0, z0, e, q1, z1);
        else mb.box(m, q0, s, z0, q1, e, z1);
    };
    std::vector<double> stops{w.a, w.b};
    for (const Opening& o : on) stops.insert(stops.end(), {o.a, o.b});
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const double s = stops[i], e = stops[i + 1];
        if (e - s < 1e-6) continue;
        std::vector<std::pair<double, double>> holes;
        // Both ends of every opening are stops, so an opening spans a strip fully or misses it.
        for (const Opening& o : on)
            if (o.a <= s + 1e-9 && o.b >= e - 1e-9) holes.push_back({o.h0, o.h1});
        std::sort(holes.begin(), holes.end());
        // Climbs the strip, filling up to each hole: heights 0 to 10 with a window at 3 to 7 give
        // boxes 0 to 3 and 7 to 10. The max below keeps overlapping holes from sending z back
        // down.
        double z = h0;
        for (const auto& [z0, z1] : holes) {
            if (z0 > z) put(mat, s, e, p0, p1, z, z0);
            z = std::max(z, z1);
        }
        if (h1 > z) put(mat, s, e, p0, p1, z, h1);
    }
    // Glass in the windows, a leaf in the main door, both in the wall's middle.
    const double mid = (p0 + p1) / 2;
    // A plain Doorway gets no filling and stays open.
    for (const Opening& o : on) {
        if (o.kind == Opening::Window) put(mats.glass, o.a, o.b, mid - 0.04, mid + 0.04, o.h0, o.h1);
        else if (o.kind == Opening::MainDoor) put(mats.door, o.a, o.b, mid - 0.08, mid + 0.08, o.h0, o.h1);
    }
}

}  // namespace nak::model3d
