// Plans on a free-form boundary: the home or premise is planned on the
// boundary's bounding box, then the areas, the zone coverage, the missing
// zones and the notes are rebuilt from the real shape.
#include "engine/freeform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/compass.h"
#include "engine/geometry.h"
#include "engine/irregular.h"
#include "engine/numerics.h"
#include "engine/plan.h"
#include "engine/programs.h"

namespace nak {

namespace {

// Zone grid squares in row order (top to bottom, each row left to right).
constexpr std::array<std::string_view, 9> kGridZones = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};

struct SideText {
    std::string_view side, verdict, remedy;
};
// The order here is the order of the side findings, which follow the corner findings; corner texts
// come from cornerText instead.
constexpr std::array<SideText, 4> kSideTexts = {{
    {"N", "North side missing — thins wealth-inflow, opportunity and clarity.",
     "Try to complete the North; keep whatever North you have light and open."},
    {"E", "East side missing — weakens health, social growth and progeny.",
     "Complete the East; keep it open to the morning sun, never blocked or heavy."},
    {"S", "South side missing — instability and weak grounding.",
     "Complete and keep the South heavy and closed; avoid openings there."},
    {"W", "West side missing — gains come late and profits leak.",
     "Complete the West; keep it moderately heavy (store / stairs)."},
}};

// Gives twice the signed area, the sign following the winding; the modulo closes the outline. A 4
// by 3 rectangle at the origin sums to 0 + 12 + 12 + 0 = 24, or -24 when walked the other way.
double shoelace(const Poly& p) {
    const size_t n = p.size();
    double s = 0;
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

double areaOf(const Poly& p) {
    double s = shoelace(p);
    return s == 0 ? 0.0 : std::fabs(s) / 2;
}

// A real in its shortest round-trip form, ".0" on whole values (40.0).
std::string realText(double v) { return writeJson(Dyn(v)); }

std::string dirName(std::string_view code) {
    const DirectionRow* r = directionRow(code);
    return r ? std::string(r->name) : std::string(code);
}

bool contains(const std::vector<std::string_view>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

double polyArea(const Dyn& points) { return areaOf(polyFromDyn(points)); }

// Null comes back for fewer than three points, a non-finite coordinate, an overflowing extent or
// area, or when housePlan returns no map. A malformed point makes polyFromDyn throw instead, so
// callers face both kinds of failure.
Dyn housePlanPoly(const Dyn& points, bool basement, int bedrooms, std::string_view biz, const Dyn& custom,
                  std::string_view facing, int floors, int homeAbove, bool stilt, std::optional<int> toilets) {
    const Poly pts = polyFromDyn(points);
    if (pts.size() < 3) return Dyn();

    // Bounding box.
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Dyn();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    double width = maxX - minX, height = maxY - minY;
    // A boundary lying on one horizontal or vertical line has no extent across it; 1 takes its
    // place so that scaling the points to the box never divides by zero.
    if (width == 0) width = 1;
    if (height == 0) height = 1;
    const double rawArea = areaOf(pts);
    // Coordinates so far apart that the extents or the area overflow make no plot.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(rawArea) || !std::isfinite(width * height))
        return Dyn();
    const long long area = pyInt(rawArea);

    // Coverage of each zone-grid square on a 6 × 6 lattice of sample points.
    std::array<int, 9> hits{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int n = 0;
            for (int i = 0; i < 6; ++i)
                for (int k = 0; k < 6; ++k) {
                    // Each sample sits in the middle of its sub-cell: in a box 30 wide starting at
                    // 0, c = 1 and i = 0 give (0.083 + 1) × 10 = 10.83. Rows follow y, so the
                    // northern zones lie at the smallest y.
                    const double x = ((i + 0.5) / 6 + c) * width / 3 + minX;
                    const double y = ((k + 0.5) / 6 + r) * height / 3 + minY;
                    if (insidePoly(pts, x, y)) ++n;
                }
            // This index must match the row order of kGridZones, because the coverage loop below
            // pairs the two arrays by position.
            hits[r * 3 + c] = n;
        }

    const double w1 = _r1(width), h1 = _r1(height);
    HousePlanArgs args;
    args.basement = basement;
    args.biz = std::string(biz);
    args.custom = custom;
    args.homeAbove = homeAbove;
    args.stilt = stilt;
    args.toilets = toilets;
    Dyn plan = housePlan(w1, h1, bedrooms, facing, floors, args);
    if (!plan.is_object()) return Dyn();
    reserveKeys(plan, 3);  // "freeform", "zone_cover", "cut_zones"

    // Areas of the real shape.
    plan["area"] = area;
    const Dyn& premise = plan["premise"];
    // A plan with a non-empty "premise" keeps the type housePlan gave it; otherwise the type is
    // chosen again from the real area instead of the bounding box.
    if (!premise.is_string() || premise.get_ref<const std::string&>().empty()) plan["type"] = _houseType(area);
    // An area of 1000 gives 600 on the ground; with three floors the total is 1800 and the "fsi"
    // 1.8. A floor count that is not a number counts as one.
    const long long groundBuilt = pyInt(0.6 * static_cast<double>(area));
    const Dyn& nf = plan["n_floors"];
    const long long nFloors = nf.is_number() ? nf.get<long long>() : 1;
    const long long totalBuilt = groundBuilt * nFloors;
    plan["ground_built"] = groundBuilt;
    plan["total_built"] = totalBuilt;
    if (area == 0) plan["fsi"] = 0;
    else plan["fsi"] = pyRound(static_cast<double>(totalBuilt) / static_cast<double>(area), 2);
    plan["length"] = w1;
    plan["breadth"] = h1;

    Dyn poly = Dyn::array();
    // Points become fractions of the box, using the unrounded extents: (10, 5) in a 40 by 20 box
    // at the origin becomes (0.25, 0.25).
    for (const Pt& p : pts) poly.push_back(Dyn::array({(p.x - minX) / width, (p.y - minY) / height}));
    plan["poly"] = std::move(poly);
    // Either of these two flags makes dissect in engine/dissection.cpp set "rooms_floors" to null
    // instead of laying out rectangular rooms.
    plan["irregular"] = true;
    plan["freeform"] = true;
    plan["tilt"] = 0;

    Dyn cover = Dyn::object();
    std::vector<std::string_view> cut;
    for (int z = 0; z < 9; ++z) {
        const double share = hits[z] / 36.0;
        cover[std::string(kGridZones[z])] = pyInt(share * 100);
        // 14 hits of 36 are a share of 0.389 and cut the zone, while 15 give 0.417 and keep it.
        // The centre is never cut, though its coverage is still recorded.
        if (kGridZones[z] != "C" && share < 0.4) cut.push_back(kGridZones[z]);
    }
    plan["zone_cover"] = std::move(cover);
    Dyn cutZones = Dyn::array();
    for (auto z : cut) cutZones.push_back(std::string(z));
    plan["cut_zones"] = std::move(cutZones);

    // Findings: missing corners first, then missing sides.
    Dyn findings = Dyn::array();
    // Corners are reported in this order, not in the grid order that cut and "cut_zones" follow.
    for (std::string_view corner : {"NE", "SE", "SW", "NW"}) {
        if (!contains(cut, corner)) continue;
        auto [verdict, remedy] = cornerText(corner, "cut");
        Dyn f = Dyn::object();
        f["corner"] = std::string(corner);
        f["corner_name"] = dirName(corner);
        f["state"] = "missing";
        f["verdict"] = std::move(verdict);
        f["remedy"] = std::move(remedy);
        f["good"] = false;
        findings.push_back(std::move(f));
    }
    for (const SideText& s : kSideTexts) {
        if (!contains(cut, s.side)) continue;
        Dyn f = Dyn::object();
        f["corner"] = std::string(s.side);
        f["corner_name"] = dirName(s.side);
        f["state"] = "missing";
        f["verdict"] = std::string(s.verdict);
        f["remedy"] = std::string(s.remedy);
        f["good"] = false;
        findings.push_back(std::move(f));
    }

    // Notes.
    Dyn notes = Dyn::array();
    notes.push_back("Free-form plot, " + std::to_string(area) + " sq ft (bounding box " + realText(w1) + "×" +
                    realText(h1) + " ft); rooms placed only in the directions your boundary actually covers.");
    if (!cut.empty()) {
        std::string names;
        for (size_t i = 0; i < cut.size(); ++i) {
            if (i) names += ", ";
            names += dirName(cut[i]);
        }
        notes.push_back("Missing zones (open/short in your shape): " + names + ".");
    }
    // The first note of the bounding-box plan is left out and the free-form note leads instead.
    // The others are copied now, before plan["notes"] is overwritten below.
    const Dyn& baseNotes = plan["notes"];
    if (baseNotes.is_array())
        for (size_t i = 1; i < baseNotes.size(); ++i) notes.push_back(baseNotes[i]);
    // Each remedy is repeated as a note while findings still holds its entries; the move into the
    // plan has to come after this loop.
    for (const Dyn& f : findings)
        notes.push_back(f["corner_name"].get<std::string>() + " missing: " + f["remedy"].get<std::string>());
    plan["corner_findings"] = std::move(findings);
    plan["notes"] = std::move(notes);
    return plan;
}

}  // namespace nak
