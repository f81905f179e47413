// The 3D model of a plan and of a site: floors as nodes, the plot's size in
// metres, walls with their doors and windows, zone-coloured floors, the
// basement below ground, stilt parking open, the roof's parapet, sites with
// every building in its place, and hostile records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model3d/house.h"
#include "model3d/model.h"
#include "model_support.h"

using namespace nak;
using namespace nak::model3d;
using namespace nak::testing_support;

namespace {

// Two millimetres: room for rounding, yet far less than the thinnest wall measured here, 0.375 ft
// or about 114 mm.
constexpr double kTolM = 2e-3;  // metres

// Planned once from empty settings and kept for the whole run, so the references the tests take
// stay valid. Tests compare it with modelFor(Dyn::object()), which starts from the same empty
// settings.
const Dyn& defaultPlan() {
    static const Dyn p = plannedFor(Dyn::object())["plan"];
    return p;
}

// Keeps the order of the nodes, so comparing the result checks their sequence as well as their
// names.
std::vector<std::string> names(const Model& m) {
    std::vector<std::string> out;
    for (const Node& n : m.nodes) out.push_back(n.name);
    return out;
}

// Edges are in feet, measured from the plan's own corner. An empty door means that the room has
// none.
struct Room {
    double x0, y0, x1, y1;
    std::string label, code, door;
    bool court;
};

std::vector<Room> roomsOf(const Dyn& plan, const std::string& floor) {
    const double L = plan["length"].get<double>(), B = plan["breadth"].get<double>();
    std::vector<Room> out;
    for (const Dyn& f : plan["rooms_floors"])
        if (f[0] == floor)
            for (const Dyn& r : f[1]["rects"]) {
                const double x = r["x"].get<double>(), y = r["y"].get<double>();
                out.push_back({x * L, y * B, (x + r["w"].get<double>()) * L, (y + r["h"].get<double>()) * B,
                               r["label"].get<std::string>(), r["code"].get<std::string>(),
                               r["door"].is_string() ? r["door"].get<std::string>() : "", r["court"] == true});
            }
    return out;
}

// Doors can stand in either kind of wall, so a test for an opening has to rule out both materials
// at the point.
bool inAnyWall(const Model& m, Vec3 p, int node = -1) {
    return insideMaterial(m, "Exterior wall", p, node) || insideMaterial(m, "Interior wall", p, node);
}

}  // namespace

TEST(Model, OneNodePerFloorUnderTheBuildingInThePlansOrder) {
    // Levels count from the ground floor at 0, with the basement at -1. The roof takes the next
    // number after the top floor, so two floors give 0, 1, 2.
    struct Case {
        const char* what;
        Dyn saved;
        std::vector<std::string> nodes;
        std::vector<int> levels;
    } cases[] = {
        {"default home", Dyn::object(), {"Plot", "Building", "Ground Floor", "Floor 1 (Upper)", "Terrace / Roof"}, {0, 1, 2}},
        {"four floors and a basement",
         {{"length", 45.0}, {"breadth", 70.0}, {"facing", "NE"}, {"floors", 4}, {"bedrooms", 5}, {"basement", true}, {"tilt", 23}},
         {"Plot", "Building", "Basement", "Ground Floor", "Floor 1 (Upper)", "Floor 2 (Upper)", "Floor 3 (Upper)", "Terrace / Roof"},
         {-1, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Model m = modelFor(c.saved);
        EXPECT_EQ(names(m), c.nodes);
        std::vector<int> levels;
        for (const Level& l : m.levels) levels.push_back(l.level);
        EXPECT_EQ(levels, c.levels);
        const int building = nodeNamed(m, "Building");
        // The plot and the building are the first two nodes, so every node from index 2 on must be
        // a floor hanging under the building.
        for (size_t i = 2; i < m.nodes.size(); ++i) EXPECT_EQ(m.nodes[i].parent, building) << m.nodes[i].name;
    }
}

TEST(Model, BoundsAreThePlotInMetresWithYUpFromTheBasementToTheParapet) {
    // Heights add up from 10.5 ft storeys, the 0.5 ft slab and the 3 ft parapet: two storeys give
    // 21 + 0.5 + 3 = 24.5 ft. The lowest point is -0.5 ft, the underside of the ground, or -10.5
    // ft with a basement. The eight-corner plot is measured by its extent, 50 by 60 ft.
    struct Case {
        const char* what;
        Dyn saved;
        double wFt, dFt, lowFt, topFt;  // the top at least this high
    } cases[] = {
        {"default 40 × 60 ft, two storeys", Dyn::object(), 40, 60, -0.5, 2 * 10.5 + 0.5 + 3},
        {"45 × 70 ft, four storeys over a basement",
         {{"length", 45.0}, {"breadth", 70.0}, {"floors", 4}, {"basement", true}, {"facing", "NE"}}, 45, 70, -10.5,
         4 * 10.5 + 0.5 + 3},
        {"30 × 40 ft plot with a 5 ft setback on stilts",
         {{"length", 30.0}, {"breadth", 40.0}, {"setback", 5.0}, {"stilt", true}, {"floors", 3}}, 30, 40, -0.5,
         3 * 10.5 + 0.5 + 3},
        {"eight-corner plot", {{"points", {{10, 0}, {40, 0}, {50, 12}, {50, 45}, {40, 60}, {8, 60}, {0, 48}, {0, 10}}}},
         50, 60, -0.5, 2 * 10.5 + 0.5 + 3},
        {"bungalow in 100 × 100 ft grounds", {{"biz", "bungalow"}, {"length", 100.0}, {"breadth", 100.0}}, 100, 100,
         -0.5, 2 * 10.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Model m = modelFor(c.saved);
        // Fatal, because the bounds of a model without triangles would say nothing.
        ASSERT_GT(m.triangleCount(), 0u);
        const Bounds b = m.bounds();
        // x runs along the plot's width, z along its depth and y upwards, with the plot's corner
        // at the origin. A setback must not shift it, since the ground still covers the whole
        // plot.
        EXPECT_NEAR(b.lo.x, 0, kTolM);
        EXPECT_NEAR(b.lo.z, 0, kTolM);
        EXPECT_NEAR(b.hi.x, c.wFt * kFoot, kTolM);
        EXPECT_NEAR(b.hi.z, c.dFt * kFoot, kTolM);
        EXPECT_NEAR(b.lo.y, c.lowFt * kFoot, kTolM);
        EXPECT_GE(b.hi.y, c.topFt * kFoot - kTolM);
        // The stored plot size is kept apart from the geometry, so it is checked against the same
        // figures.
        EXPECT_NEAR(m.plotW, c.wFt * kFoot, kTolM);
        EXPECT_NEAR(m.plotD, c.dFt * kFoot, kTolM);
    }
}

TEST(Model, EveryWindowIsAHoleWithGlassBetweenSillAndLintel) {
    const Dyn& plan = defaultPlan();
    const Model m = modelFor(Dyn::object());
    const double L = plan["length"].get<double>(), B = plan["breadth"].get<double>();
    const int ground = nodeNamed(m, "Ground Floor");
    // Exterior walls are 0.75 ft thick and lie inside the building's line, so their middle is
    // 0.375 ft in from the edge.
    const double slabTop = 0.5, mid = 0.375;  // the slab's top, the exterior wall's middle (feet)
    int checked = 0;
    for (const Dyn& w : plan["win_floors"]["Ground Floor"]) {
        const double x = w["x"].get<double>(), y = w["y"].get<double>(), len = w["len"].get<double>();
        double px, py;
        // An "H" window lies along x, in the wall at y = 0 or else in the opposite one; the others
        // lie along y in the same way. On a 40 ft length, x = 0.25 with len = 0.1 puts the middle
        // at 0.3 * 40 = 12 ft.
        if (w["o"] == "H") px = (x + len / 2) * L, py = y == 0 ? mid : B - mid;
        else px = x == 0 ? mid : L - mid, py = (y + len / 2) * B;
        SCOPED_TRACE(writeJson(w));
        // Sill 2.5 ft, window 4 ft high: open at 4.5 ft, wall again 1 ft over the top.
        EXPECT_FALSE(insideMaterial(m, "Exterior wall", ft(px, py, slabTop + 4.5), ground));
        EXPECT_TRUE(insideMaterial(m, "Glass", ft(px, py, slabTop + 4.5), ground));
        EXPECT_TRUE(insideMaterial(m, "Exterior wall", ft(px, py, slabTop + 2.5 + 4 + 1), ground));
        // One foot below the sill, so the wall has to be solid under the window too.
        EXPECT_TRUE(insideMaterial(m, "Exterior wall", ft(px, py, slabTop + 1.5), ground));
        ++checked;
    }
    EXPECT_EQ(checked, int(plan["win_floors"]["Ground Floor"].size()));
    // Without this, a plan that has no windows would pass with nothing checked.
    EXPECT_GT(checked, 0);
}

TEST(Model, EveryDoorIsAnOpeningSevenFeetHighAndTheMainDoorHasItsLeaf) {
    const Dyn& plan = defaultPlan();
    const Model m = modelFor(Dyn::object());
    const int ground = nodeNamed(m, "Ground Floor");
    const double slabTop = 0.5;
    for (const Room& r : roomsOf(plan, "Ground Floor")) {
        // Open courts and rooms without a door have no opening to look for.
        if (r.court || r.door.empty()) continue;
        SCOPED_TRACE(r.label + " door " + r.door);
        const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
        // The door sits at the middle of its side: "L" and "R" fix x at that edge and leave y at
        // the centre, while "T" and "B" do the opposite.
        const double px = r.door == "L" ? r.x0 : r.door == "R" ? r.x1 : cx;
        const double py = r.door == "T" ? r.y0 : r.door == "B" ? r.y1 : cy;
        // The door side's middle, nudged into the room a hair (an exterior wall lies inside the line).
        const double nx = r.door == "L" ? 0.1 : r.door == "R" ? -0.1 : 0, ny = r.door == "T" ? 0.1 : r.door == "B" ? -0.1 : 0;
        // 3.5 ft is half the door's height, where the way must be clear. The next check, at 8.5
        // ft, lies above the 7 ft opening and below the top of the wall, so wall must be there
        // again.
        EXPECT_FALSE(inAnyWall(m, ft(px + nx, py + ny, slabTop + 3.5), ground));
        EXPECT_TRUE(inAnyWall(m, ft(px + nx, py + ny, slabTop + 8.5), ground));
    }
    // The main door at "ent_pos" [1.0, y] stands in the east wall.
    const Dyn pos = plan["ent_pos"];
    // Fatal, because the point below is worked out for the east wall of the default 40 by 60 ft
    // plan and means nothing for an entrance anywhere else.
    ASSERT_EQ(pos[0].get<double>(), 1.0);
    const Vec3 door = ft(40 - 0.375, pos[1].get<double>() * 60, slabTop + 3.5);
    EXPECT_TRUE(insideMaterial(m, "Main door", door, ground));
    // The leaf has to stand in an opening and not be sunk into solid wall, so the same point is
    // tested for both materials.
    EXPECT_FALSE(insideMaterial(m, "Exterior wall", door, ground));
}

TEST(Model, ExteriorWallsAreNineInchesAndInteriorWallsFourAndAHalf) {
    const Dyn& plan = defaultPlan();
    const Model m = modelFor(Dyn::object());
    const int ground = nodeNamed(m, "Ground Floor");
    const double h = 0.5 + 9.5;  // above every door and window
    // The west wall of the first room on it, 1 ft from its corner: solid 0.7 ft in, open 0.8 ft in.
    const auto rooms = roomsOf(plan, "Ground Floor");
    // -1 means that no room on the west wall has been found yet. The foot added to y0 keeps the
    // sample clear of the wall that meets it at the corner.
    double wy = -1;
    for (const Room& r : rooms)
        if (!r.court && r.x0 == 0 && wy < 0) wy = r.y0 + 1;
    ASSERT_GT(wy, 0);
    // Nine inches is 0.75 ft, so the two samples at 0.7 and 0.8 ft close in on the wall's inner
    // face from both sides.
    EXPECT_TRUE(insideMaterial(m, "Exterior wall", ft(0.7, wy, h), ground));
    EXPECT_FALSE(insideMaterial(m, "Exterior wall", ft(0.8, wy, h), ground));
    // A wall between two rooms side by side: centred on their common edge, 0.375 ft thick.
    bool found = false;
    for (const Room& a : rooms)
        for (const Room& b : rooms) {
            // Two rooms share a wall when the right edge of one is the left edge of the other,
            // with a little slack for rounding. Only the first suitable pair is measured.
            if (found || a.court || b.court || std::abs(a.x1 - b.x0) > 1e-6) continue;
            const double y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
            // Edges can line up without the rooms really facing each other. With at least 2 ft in
            // common, the midpoint stays a foot or more away from the walls at either end.
            if (y1 - y0 < 2) continue;
            found = true;
            SCOPED_TRACE(a.label + " | " + b.label);
            const double y = (y0 + y1) / 2;
            // Half of 0.375 ft is 0.1875 ft, so 0.15 ft to either side is still inside the wall
            // and 0.25 ft is outside it.
            EXPECT_TRUE(insideMaterial(m, "Interior wall", ft(a.x1 - 0.15, y, h), ground));
            EXPECT_TRUE(insideMaterial(m, "Interior wall", ft(a.x1 + 0.15, y, h), ground));
            EXPECT_FALSE(insideMaterial(m, "Interior wall", ft(a.x1 + 0.25, y, h), ground));
            EXPECT_FALSE(insideMaterial(m, "Interior wall", ft(a.x1 - 0.25, y, h), ground));
        }
    EXPECT_TRUE(found);
    // Walls run the full storey: from the slab's top to the next floor's slab.
    EXPECT_TRUE(insideMaterial(m, "Exterior wall", ft(0.4, wy, 0.55), ground));
    // The samples lie 0.05 ft inside and outside the wall's ends, which should be at 0.5 ft and
    // 10.5 ft.
    EXPECT_TRUE(insideMaterial(m, "Exterior wall", ft(0.4, wy, 10.45), ground));
    EXPECT_FALSE(insideMaterial(m, "Exterior wall", ft(0.4, wy, 10.55), ground));
}

TEST(Model, RoomFloorsTakeTheirZoneColoursAndTheToggleTakesThemAway) {
    // Materials are named after the zone, so zones of one element keep separate materials even
    // though their colour is the same, as with N, NE and W.
    struct Zone {
        const char* material;
        int r, g, b;
    } zones[] = {
        {"Floor N (Water)", 0xe0, 0xf2, 0xfe}, {"Floor NE (Water)", 0xe0, 0xf2, 0xfe}, {"Floor W (Water)", 0xe0, 0xf2, 0xfe},
        {"Floor E (Air)", 0xd1, 0xfa, 0xe5},   {"Floor NW (Air)", 0xd1, 0xfa, 0xe5},   {"Floor SE (Fire)", 0xfe, 0xe2, 0xe2},
        {"Floor S (Earth)", 0xfe, 0xf3, 0xc7}, {"Floor SW (Earth)", 0xfe, 0xf3, 0xc7}, {"Floor C (Centre)", 0xfe, 0xf9, 0xc3},
    };
    const Model m = modelFor(Dyn::object());
    int present = 0;
    for (const Zone& z : zones) {
        const int i = m.materialIndex(z.material);
        // A zone without a room has no material. Skipping it here is sound only because the count
        // after the loop requires all nine.
        if (i < 0) continue;
        ++present;
        SCOPED_TRACE(z.material);
        const auto& c = m.materials[size_t(i)].rgba;
        // The stored values run from 0 to 1, and times 255 they must give back the exact byte:
        // 0xe0 is 224, stored as about 0.878. A conversion to another colour space on the way
        // would fail here.
        EXPECT_EQ(std::lround(c[0] * 255), z.r);
        EXPECT_EQ(std::lround(c[1] * 255), z.g);
        EXPECT_EQ(std::lround(c[2] * 255), z.b);
    }
    // The default home has rooms in all eight zones and its courtyard in the centre.
    EXPECT_EQ(present, 9);
    ModelOptions plain;
    plain.zoneTint = false;
    const Model off = modelFor(Dyn::object(), plain);
    // With the tint off, the zone materials must be absent altogether, and the rooms use the
    // single plain "Floor" instead.
    for (const Zone& z : zones) EXPECT_LT(off.materialIndex(z.material), 0) << z.material;
    EXPECT_GE(off.materialIndex("Floor"), 0);
}

TEST(Model, TheBasementLiesBelowGroundAndTheGroundIsOpenOverIt) {
    const Dyn saved = {{"length", 45.0}, {"breadth", 70.0}, {"floors", 2}, {"basement", true}, {"setback", 5.0}};
    const Model m = modelFor(saved);
    const Bounds b = m.bounds(nodeNamed(m, "Basement"));
    EXPECT_NEAR(b.lo.y, -10.5 * kFoot, kTolM);
    EXPECT_LE(b.hi.y, (0.5 + 0.1) * kFoot);  // only its stairs reach up to the ground floor's slab
    const int plot = nodeNamed(m, "Plot");
    // Over the basement no ground; in the setback strip, ground.
    const Dyn plan = plannedFor(saved)["plan"];
    // The plot's own size is used here, not the building's, because the setback makes the building
    // smaller than the plot.
    const double pw = plan["plot_len"].get<double>(), pd = plan["plot_bre"].get<double>();
    // The ground reaches from -0.5 ft up to 0, so -0.25 ft is its middle. The plot's centre lies
    // over the basement, while x = 1 ft lies within the 5 ft setback.
    EXPECT_FALSE(insideMaterial(m, "Ground", ft(pw / 2, pd / 2, -0.25), plot));
    EXPECT_TRUE(insideMaterial(m, "Ground", ft(1, pd / 2, -0.25), plot));
    // The control: without a basement the ground must be closed at the centre of the same plot.
    const Model flat = modelFor({{"length", 45.0}, {"breadth", 70.0}, {"floors", 2}});
    EXPECT_TRUE(insideMaterial(flat, "Ground", ft(22.5, 35, -0.25), nodeNamed(flat, "Plot")));
}

TEST(Model, StiltParkingStandsOpenOnColumnsUnderWalledFloors) {
    const Dyn saved = {{"length", 30.0}, {"breadth", 40.0}, {"stilt", true}, {"floors", 3}};
    const Dyn plan = plannedFor(saved)["plan"];
    // If the planner had dropped the stilt setting, the checks for open parking would be testing
    // an ordinary ground floor.
    ASSERT_EQ(plan["stilt"], true);
    const Model m = modelFor(saved);
    const int ground = nodeNamed(m, "Ground Floor"), first = nodeNamed(m, "Floor 1 (Upper)");
    EXPECT_GE(m.materialIndex("Column"), 0);
    // Rooms are measured from the building's corner and the model from the plot's, so the setback
    // is added to each point.
    const double s = plan["setback"].get<double>();
    int open = 0;
    for (const Room& r : roomsOf(plan, "Ground Floor")) {
        // The first letters are left out so that "Stair" and "stair", "Lift" and "lift" all match.
        // Those rooms are not expected to be open.
        if (r.court || r.label.find("tair") != std::string::npos || r.label.find("ift") != std::string::npos) continue;
        if (r.y0 > 0.01) continue;  // rooms on the north side: their north wall is the building's
        SCOPED_TRACE(r.label);
        // 0.375 ft in from the building's north edge is the middle of where an exterior wall would
        // stand.
        const double x = s + (r.x0 + r.x1) / 2 + 1.7, y = s + 0.375;
        EXPECT_FALSE(inAnyWall(m, ft(x, y, 0.5 + 9.5), ground));
        // The same spot one storey of 10.5 ft higher must be wall, which shows that the point is
        // well chosen and that only the parking level is open.
        EXPECT_TRUE(inAnyWall(m, ft(x, y, 10.5 + 0.5 + 9.5), first));
        ++open;
    }
    // The skips above could leave no room at all, and the loop would then prove nothing.
    EXPECT_GT(open, 0);
}

TEST(Model, TheRoofTerraceHasAThreeFootParapetAndStairsReachTheNextFloor) {
    const Model m = modelFor(Dyn::object());
    const int roof = nodeNamed(m, "Terrace / Roof");
    const double top = 2 * 10.5 + 0.5;  // the roof slab's top
    // The roof slab's top is at 21.5 ft. Samples at 1.5 and 2.9 ft above it must be parapet and
    // 3.1 ft must be clear, which puts its height at 3 ft; two of them are on the north side and
    // one on the south.
    EXPECT_TRUE(insideMaterial(m, "Parapet", ft(20, 0.375, top + 1.5), roof));
    EXPECT_TRUE(insideMaterial(m, "Parapet", ft(20, 60 - 0.375, top + 2.9), roof));
    EXPECT_FALSE(insideMaterial(m, "Parapet", ft(20, 0.375, top + 3.1), roof));
    // The ground floor's flight climbs one storey.
    const int ground = nodeNamed(m, "Ground Floor"), stairs = m.materialIndex("Stairs");
    ASSERT_GE(stairs, 0);
    Bounds b;
    // A floor's node holds one primitive per material or more, so the flight's extent is gathered
    // from those made of the stairs material only.
    for (const Primitive& p : m.nodes[size_t(ground)].prims)
        if (p.material == stairs)
            for (const Vec3& v : p.pos) b.add(v);
    ASSERT_FALSE(b.empty());
    EXPECT_NEAR(b.hi.y - b.lo.y, 10.5 * kFoot, kTolM);
}

TEST(Model, ASiteHasEveryBuildingInItsPlaceOnItsGround) {
    {
        SCOPED_TRACE("bungalow");
        const Dyn saved = {{"biz", "bungalow"}, {"length", 100.0}, {"breadth", 100.0}};
        const Dyn site = plannedFor(saved)["site"];
        ASSERT_TRUE(site.is_object());
        const Model m = modelOfSite(site);
        // Outlines are fractions of the sheet, so they are multiplied by the 100 ft of the grounds
        // and then turned into metres.
        const Dyn& o = site["sheets"][0]["outlines"][0];
        const int house = nodeNamed(m, o["label"].get<std::string>());
        ASSERT_GE(house, 0);
        EXPECT_GE(nodeNamed(m, o["label"].get<std::string>() + " · Ground Floor"), 0);
        // The floors are nodes of their own below the house, so the bounds must take in the whole
        // subtree.
        const Bounds b = subtreeBounds(m, house);
        EXPECT_NEAR(b.lo.x, o["x"].get<double>() * 100 * kFoot, 0.01);
        EXPECT_NEAR(b.lo.z, o["y"].get<double>() * 100 * kFoot, 0.01);
        EXPECT_NEAR(b.hi.x, (o["x"].get<double>() + o["w"].get<double>()) * 100 * kFoot, 0.01);
        EXPECT_GE(nodeNamed(m, "Site ground"), 0);
    }
    {
        SCOPED_TRACE("gated society");
        const Dyn saved = {{"biz", "society"}, {"length", 600.0}, {"breadth", 600.0}, {"towerFloors", 10}, {"villas", 20}};
        const Dyn site = plannedFor(saved)["site"];
        ASSERT_TRUE(site.is_object());
        const Model m = modelOfSite(site);
        int towers = 0, villas = 0;
        for (const Dyn& o : site["sheets"][0]["outlines"]) {
            const std::string name = o["label"].get<std::string>() + " " + o["tag"].get<std::string>();
            const int n = nodeNamed(m, name);
            // Fatal, since the bounds and floor checks after it would be asked about a node that
            // doesn't exist.
            ASSERT_GE(n, 0) << name;
            const Bounds b = subtreeBounds(m, n);
            EXPECT_NEAR(b.lo.x, o["x"].get<double>() * 600 * kFoot, 0.05) << name;
            if (o["role"] == "tower") ++towers;
            else if (o["role"] == "villa") {
                ++villas;
                EXPECT_GE(nodeNamed(m, name + " · Ground Floor"), 0) << name;
            }
        }
        // Both kinds must occur; otherwise the checks by role in the loop might never have run.
        EXPECT_GT(towers, 0);
        EXPECT_GT(villas, 0);
        // Towers of ten floors, "G+9" in the society's figures: ten storeys and the roof's parapet.
        bool g9 = false;
        for (const Dyn& s : site["stats"]) g9 = g9 || s["value"].get<std::string>().find("G+9") != std::string::npos;
        ASSERT_TRUE(g9);
        // Ten storeys come to 10 * 10.5 + 0.5 + 3 = 108.5 ft, about 33.07 m.
        EXPECT_NEAR(subtreeBounds(m, nodeNamed(m, "Tower A")).hi.y, (10 * 10.5 + 0.5 + 3) * kFoot, kTolM);
        EXPECT_GE(m.materialIndex("Road"), 0);
    }
}

TEST(Model, HostileRecordsGiveAnEmptyOrSmallModelAndNeverCrash) {
    // The records go from no object at all, through impossible sizes, to fields of the wrong type
    // deep inside otherwise usable plans. An exception from any of them fails the test.
    const Dyn cases[] = {
        Dyn(),
        Dyn::array(),
        Dyn::object(),
        {{"length", -5}, {"breadth", 60}},
        {{"length", 1e300}, {"breadth", 1e300}},
        {{"length", 40.0}, {"breadth", 60.0}, {"rooms_floors", "x"}},
        {{"length", 40.0}, {"breadth", 60.0}, {"rooms_floors", {1, {"a"}, {"Ground Floor", {{"rects", {1, "x", {{"x", "y"}}}}}}}}},
        {{"length", 40.0}, {"breadth", 60.0}, {"n_floors", 1000000000}, {"win_floors", {{"Ground Floor", {{{"o", "H"}}}}}}},
        {{"length", 40.0}, {"breadth", 60.0}, {"ent_pos", {"a", 2}}, {"bp_floors", {{"Ground Floor", {{{"bx", 0.1}}}}}}},
    };
    for (const Dyn& c : cases) {
        SCOPED_TRACE(writeJson(c));
        const Model m = modelOfPlan(c);
        // The limit is there for the record that claims a billion floors: the count must not be
        // taken at its word and built out.
        EXPECT_LT(m.triangleCount(), 100000u);
        const Model s = modelOfSite(c);
        // None of these records has any sheets, so read as a site they must give no geometry at
        // all.
        EXPECT_EQ(s.triangleCount(), 0u);
    }
    // The sheet's size is valid while its rects, outlines and plans are not, so the bad parts must
    // be skipped without losing the ground.
    const Dyn badSite = {{"sheets", {{{"wft", 100}, {"hft", 100}, {"rects", {1, {{"kind", "road"}}}}, {"outlines", "x"}}}},
                         {"plans", 3}};
    EXPECT_GT(modelOfSite(badSite).triangleCount(), 0u);  // the ground alone
}

TEST(Model, FloorNamesGiveTheirLevels) {
    // "Floor 12 (Upper)" at index 13 gives 12, so the number in the name wins over the position.
    // "Terrace / Roof" gives the number of floors, 2, and not its index 3. "Shop floor" has no
    // number, so its index 2 less one for the basement gives 1.
    struct Case {
        const char* name;
        int index, nFloors;
        bool basement;
        int level;
    } cases[] = {
        {"Basement", 0, 2, true, -1},        {"Ground Floor", 1, 2, true, 0}, {"Floor 1 (Upper)", 2, 2, true, 1},
        {"Floor 12 (Upper)", 13, 20, false, 12}, {"Terrace / Roof", 3, 2, false, 2}, {"Shop floor", 2, 3, true, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(levelOf(c.name, c.index, c.nFloors, c.basement), c.level) << c.name;
}
