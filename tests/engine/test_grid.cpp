// The blueprint grid: grid solver, cut cells and walls, doors, split rects,
// the first schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Makes a zone-to-labels object. Zones that are not named have no key at all, which is how the
// tests describe an empty zone.
Dyn prog(std::initializer_list<std::pair<const char*, std::vector<std::string>>> zones) {
    Dyn p = Dyn::object();
    for (const auto& [z, labels] : zones) p[z] = labels;
    return p;
}

// The plot outline in fractions of its length and breadth, starting at the North-West corner with
// y growing southwards.
Dyn unitSquare() { return Dyn::array({Dyn::array({0, 0}), Dyn::array({1, 0}), Dyn::array({1, 1}), Dyn::array({0, 1})}); }

// A bare plan record with just the keys the grid reads.
Dyn planOf(const Dyn& ground, double L = 40, double B = 40, const Dyn& poly = unitSquare()) {
    // total_built is the same 1000 for any size of plot, so the carpet area of these plans does
    // not follow L and B. The default sides give 1600 sq ft, the factor some tests use to turn
    // cell fractions into area.
    Dyn p = Dyn::object();
    p["total_built"] = 1000;
    p["floors"] = Dyn::array({Dyn::array({"Ground Floor", ground})});
    p["length"] = L;
    p["breadth"] = B;
    p["poly"] = poly;
    return p;
}

// Returns a reference into the plan, so the plan must outlive it and not be rebuilt meanwhile. A
// missing floor throws, which fails the test at once with the floor's name.
const Dyn& floorRects(const Dyn& plan, const std::string& name) {
    for (const auto& f : plan["bp_floors"])
        if (f[0] == name) return f[1];
    throw std::runtime_error("no floor " + name);
}

// Gives copies in rect order. A zone split between two rooms yields two entries, the first room of
// the zone being entry 0.
std::vector<Dyn> rectsOf(const Dyn& rects, const std::string& code) {
    std::vector<Dyn> out;
    for (const auto& r : rects)
        if (r["code"] == code) out.push_back(r);
    return out;
}

// Left and top edges belong to a cell, right and bottom edges to its neighbour, so a point on a
// shared line finds one cell. A null result means the spot is outside the plot. The pointer refers
// into the plan.
const Dyn* cellAt(const Dyn& plan, double x, double y) {
    for (const auto& c : plan["bp_cells"]) {
        double cx = c["x"].get<double>(), cy = c["y"].get<double>();
        if (x >= cx && x < cx + c["w"].get<double>() && y >= cy && y < cy + c["h"].get<double>()) return &c;
    }
    return nullptr;
}

}  // namespace

TEST(SolveGrid, EmptyProgrammeSizesEveryZoneAlike) {
    // With no rooms, the eight outer zones are sized at 55 whatever the area, while the centre
    // grows with it: 108 is 4.5 % of 2400.
    GridSolution g = solveGrid(Dyn::object(), 2400);
    const char* order[] = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};
    size_t k = 0;
    for (auto it = g.zoneTargets.begin(); it != g.zoneTargets.end(); ++it, ++k) {
        EXPECT_EQ(it.key(), order[k]);
        EXPECT_TRUE(it->is_number_integer());
        EXPECT_EQ(it->get<long long>(), std::string(order[k]) == "C" ? 108 : 55) << it.key();
    }
    // The loop runs over the solver's own entries, so this count is what notices a missing zone.
    EXPECT_EQ(k, 9u);
    ASSERT_EQ(g.xs.size(), 4u);
    EXPECT_EQ(g.xs.front(), 0.0);
    EXPECT_EQ(g.xs.back(), 1.0);
    EXPECT_EQ(g.xs, g.ys);  // a symmetric target gives the same lines both ways
    EXPECT_LT(g.xs[1], g.xs[2]);
}

TEST(SolveGrid, ZeroAreaSolvesOnAUnitArea) {
    GridSolution g = solveGrid(Dyn::object(), 0);
    // 4.5 % of nothing would be 0, but the centre does not go below 28. The lines must also stay
    // finite and apart, although there is no area to divide by.
    EXPECT_EQ(g.zoneTargets["C"], 28);
    for (double v : g.xs) EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(g.xs[1], 0.0);
    EXPECT_LT(g.xs[2], 1.0);
}

TEST(SolveGrid, FloorKeepsColumnsFromCollapsing) {
    // On a huge area every share falls under 0.07 and is raised to it, so the
    // three columns and rows stay equal instead of vanishing.
    GridSolution g = solveGrid(Dyn::object(), 1000000);
    // The second line is 0.3333 + 0.3333 = 0.6666 and not 0.6667, because the boundaries add up
    // widths already rounded to four decimals. The last line is exactly 1.0, which leaves the tiny
    // remainder in the third column.
    EXPECT_EQ(g.xs, (std::vector<double>{0.0, 0.3333, 0.6666, 1.0}));
    EXPECT_EQ(g.ys, (std::vector<double>{0.0, 0.3333, 0.6666, 1.0}));
    EXPECT_EQ(g.zoneTargets["C"], 45000);
    // Lopsided targets: the light columns still keep a real width.
    GridSolution l = solveGrid(prog({{"NE", {"Living room", "Dining"}}, {"E", {"Living room", "Dining"}},
                                     {"SE", {"Living room", "Dining"}}}),
                               400);
    EXPECT_GT(l.xs[1], 0.05);
    EXPECT_GT(l.xs[2] - l.xs[1], 0.05);
}

TEST(SolveGrid, ZoneTargetsFromLabels) {
    GridSolution g = solveGrid(prog({{"N", {"Entrance", "Drawing"}},
                                     {"SW", {"Master bedroom", "Stairs"}},
                                     {"NW", {"Utility", "Toilet"}},
                                     {"SE", {"Kitchen"}},
                                     {"C", {"Open"}}}),
                               2400);
    // An entrance joined with its room sizes the zone by the entrance's target.
    EXPECT_EQ(g.zoneTargets["N"], 45);
    EXPECT_EQ(g.zoneTargets["SW"], 190 + 55);
    EXPECT_EQ(g.zoneTargets["NW"], 45 + 45);
    EXPECT_EQ(g.zoneTargets["SE"], 110);
    EXPECT_EQ(g.zoneTargets["C"], 108);
    EXPECT_EQ(g.zoneTargets["E"], 55);
}

TEST(SolveGrid, LinesOfTheRankOneFit) {
    // Lines worked out independently: 48 rounds of alternating column and
    // row shares, boundaries accumulated with _r4.
    const struct {
        const char* name;
        const char* cells;
        double area;
        std::vector<double> xs, ys;
    } cases[] = {
        {"empty programme on a zero area", "{}", 0, {0.0, 0.3505, 0.6495, 1.0}, {0.0, 0.3505, 0.6495, 1.0}},
        {"empty programme", "{}", 1200, {0.0, 0.334, 0.666, 1.0}, {0.0, 0.334, 0.666, 1.0}},
        {"entrance merged with its room", R"({"NE":["Entrance","Living"]})", 1200, {0.0, 0.3407, 0.6793, 1.0},
         {0.0, 0.3208, 0.6594, 1.0}},
        {"heavy South-West", R"({"SW":["Bedroom","Toilet"]})", 1200, {0.0, 0.5375, 0.7683, 1.0},
         {0.0, 0.2317, 0.4625, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridSolution g = solveGrid(Dyn::parse(c.cells), c.area);
        EXPECT_EQ(g.xs, c.xs);
        EXPECT_EQ(g.ys, c.ys);
    }
}

TEST(ZoneOf, GridLookupAndThirds) {
    // Uneven lines, so that a lookup by fixed thirds would give wrong answers. At x = 0.69 the
    // point is still in the middle column, since the line is at 0.7, and y = 0.6 already belongs
    // to the bottom row.
    const std::vector<double> xs = {0, 0.2, 0.7, 1}, ys = {0, 0.5, 0.6, 1};
    EXPECT_EQ(_zoneOf(xs, ys, 0.1, 0.1), "NW");
    EXPECT_EQ(_zoneOf(xs, ys, 0.2, 0.1), "N");  // a line belongs to the next column
    EXPECT_EQ(_zoneOf(xs, ys, 0.7, 0.55), "E");
    EXPECT_EQ(_zoneOf(xs, ys, 0.69, 0.6), "S");
    // A point beyond the last line falls in the last column and row instead of being refused.
    EXPECT_EQ(_zoneOf(xs, ys, 5, 5), "SE");
    EXPECT_EQ(zoneOf(0.5, 0.5), "C");
    EXPECT_EQ(zoneOf(1.0 / 3, 0), "N");
    // 0.3333 is just under 1/3 and stays in the western column, while 1.0 / 3 itself belongs to
    // the middle one.
    EXPECT_EQ(zoneOf(0.3333, 0.99), "SW");
    EXPECT_EQ(zoneOf(2.0 / 3, 2.0 / 3), "SE");
}

TEST(PointInPoly, EvenOddRule) {
    const Dyn sq = unitSquare();
    EXPECT_TRUE(pointInPoly(sq, 0.5, 0.5));
    EXPECT_FALSE(pointInPoly(sq, 1.5, 0.5));
    EXPECT_FALSE(pointInPoly(sq, 0.5, -0.1));
    // A plot with its NE corner cut: the corner's tip is outside.
    Dyn cut = Dyn::array({Dyn::array({0, 0}), Dyn::array({0.82, 0}), Dyn::array({1, 0.18}), Dyn::array({1, 1}),
                          Dyn::array({0, 1})});
    // The cut runs from (0.82, 0) to (1, 0.18), so at y = 0.02 the plot ends at x = 0.84. The
    // point at 0.95 is past that and the one at 0.8 before it.
    EXPECT_FALSE(pointInPoly(cut, 0.95, 0.02));
    EXPECT_TRUE(pointInPoly(cut, 0.8, 0.02));
    // A concave U: the notch is outside.
    Dyn u = Dyn::array({Dyn::array({0, 0}), Dyn::array({1, 0}), Dyn::array({1, 1}), Dyn::array({0.6, 1}),
                        Dyn::array({0.6, 0.3}), Dyn::array({0.4, 0.3}), Dyn::array({0.4, 1}), Dyn::array({0, 1})});
    // Going right from (0.5, 0.6) one crosses the edges at 0.6 and 1, an even count, so the point
    // is outside. From (0.2, 0.6) the edges at 0.4, 0.6 and 1 make three, and the point is inside.
    EXPECT_FALSE(pointInPoly(u, 0.5, 0.6));
    EXPECT_TRUE(pointInPoly(u, 0.2, 0.6));
    EXPECT_TRUE(pointInPoly(u, 0.5, 0.1));
    // No edges means no crossings, so an empty outline contains nothing and needs no special check
    // by the caller.
    EXPECT_FALSE(pointInPoly(Dyn::array(), 0, 0));
}

TEST(StableSortDesc, EqualAreasKeepTheirOrder) {
    Dyn rows = Dyn::array();
    const struct {
        const char* room;
        int area;
    } in[] = {{"a", 10}, {"b", 30}, {"c", 10}, {"d", 30}, {"e", 20}};
    // Two pairs of equal areas are interleaved. b must stay before d and a before c, which an
    // unstable sort could reverse.
    for (const auto& r : in) rows.push_back({{"room", r.room}, {"area", r.area}});
    Dyn out = _stableSortDesc(rows);
    std::string order;
    for (const auto& r : out) order += r["room"].get<std::string>();
    EXPECT_EQ(order, "bdeac");
    EXPECT_EQ(rows[0]["room"], "a");  // a new list; the input is untouched
}

TEST(GroundCells, FindsTheGroundFloor) {
    Dyn p = planOf(prog({{"SE", {"Kitchen"}}}));
    EXPECT_EQ(_groundCells(p)["SE"][0], "Kitchen");
    // A plan with a roof but no ground floor must give an empty object, not null, so that callers
    // can look up zones in the result without a check.
    Dyn none = Dyn::object();
    none["floors"] = Dyn::array({Dyn::array({"Terrace / Roof", prog({{"W", {"Overhead tank"}}})})});
    EXPECT_TRUE(_groundCells(none).is_object());
    EXPECT_TRUE(_groundCells(none).empty());
}

TEST(AttachBlueprint, RegularPlotGivesNineWalledCells) {
    // attachBlueprint adds its keys to the plan it is given, so the plan is made first and read
    // again afterwards.
    Dyn plan = housePlan(40, 60, 3, "n", 2);
    attachBlueprint(plan);
    const Dyn& cells = plan["bp_cells"];
    ASSERT_EQ(cells.size(), 9u);
    const char* codes[] = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};
    // Cells are listed row by row, so k % 3 is the column and k / 3 the row. On a regular plot
    // neighbouring cells belong to different zones, which is why all four walls are expected on
    // every cell.
    for (size_t k = 0; k < 9; ++k) {
        const Dyn& c = cells[k];
        EXPECT_EQ(c["code"], codes[k]);
        EXPECT_EQ(c["i"], static_cast<int>(k % 3));
        EXPECT_EQ(c["j"], static_cast<int>(k / 3));
        for (const char* w : {"wl", "wr", "wt", "wb"}) EXPECT_EQ(c[w], true) << codes[k] << " " << w;
        std::vector<std::string> keys;
        for (auto it = c.begin(); it != c.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"i", "j", "x", "y", "w", "h", "code", "wl", "wr", "wt", "wb"}));
    }
    // One bp floor per floor, same names and order.
    ASSERT_EQ(plan["bp_floors"].size(), plan["floors"].size());
    for (size_t k = 0; k < plan["floors"].size(); ++k) EXPECT_EQ(plan["bp_floors"][k][0], plan["floors"][k][0]);
    // The keys added here come last, in this order.
    std::vector<std::string> keys;
    for (auto it = plan.begin(); it != plan.end(); ++it) keys.push_back(it.key());
    // Guards keys.end() - 6 below, which would otherwise point before the first key.
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()),
              (std::vector<std::string>{"zone_target", "bp_cells", "bp_floors", "schedule", "circulation", "carpet"}));
    EXPECT_EQ(plan["carpet"], 2448);  // pyInt(2880 * 0.85)
    const Dyn& centre = cells[4];
    // The circulation area is the centre square: its share of the plot times 40 * 60 = 2400 sq ft.
    EXPECT_EQ(plan["circulation"], pyInt(centre["w"].get<double>() * centre["h"].get<double>() * 2400));
}

TEST(AttachBlueprint, ScheduleIsTheGroundFloorLargestFirst) {
    Dyn plan = housePlan(40, 60, 3, "n", 2);
    attachBlueprint(plan);
    const Dyn& sched = plan["schedule"];
    const Dyn& ground = floorRects(plan, "Ground Floor");
    // The sizes are also needed later: the loop starts at 1 and compares each row with the one
    // before it, and sched[0] is read for its keys.
    ASSERT_EQ(sched.size(), ground.size() - 1);  // every rect but the courtyard
    for (size_t k = 1; k < sched.size(); ++k)
        EXPECT_GE(sched[k - 1]["area"].get<long long>(), sched[k]["area"].get<long long>());
    std::vector<std::string> keys;
    for (auto it = sched[0].begin(); it != sched[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"room", "zone", "w", "h", "area", "pct", "target", "delta"}));
    for (const auto& r : sched) {
        EXPECT_NE(r["zone"], "C");
        EXPECT_EQ(r["delta"].get<long long>(), r["area"].get<long long>() - r["target"].get<long long>());
    }
    // NW holds Utility and Toilet, split evenly: equal areas keep rect order.
    int utility = -1, toilet = -1;
    for (size_t k = 0; k < sched.size(); ++k) {
        if (sched[k]["room"] == "Utility") utility = static_cast<int>(k);
        if (sched[k]["room"] == "Toilet") toilet = static_cast<int>(k);
    }
    // A negative index means the room was not found, and it must not be used in the lookups below.
    ASSERT_GE(utility, 0);
    EXPECT_EQ(toilet, utility + 1);
    EXPECT_EQ(sched[utility]["area"], sched[toilet]["area"]);
}

TEST(AttachBlueprint, ScheduleTargetsShareTheZonesArea) {
    // Two zones with rooms, the rest empty: targets split the rooms' total area
    // in proportion to the zone targets, and split rects by their share.
    Dyn plan = planOf(prog({{"S", {"Bedroom", "Toilet"}}, {"SE", {"Kitchen"}}}));
    attachBlueprint(plan);
    const Dyn& ground = floorRects(plan, "Ground Floor");
    // Works the expected targets out again from the cells and zone targets, instead of trusting
    // literals. A target is the zone's weight over weightSum, times the area of all rooms.
    double total = 0, weightSum = 0;
    std::vector<std::string> codes;
    for (const auto& r : ground) {
        std::string code = r["code"];
        // A split zone appears as two rects with one code, so it is counted the first time it is
        // met. The centre is left out since it is not a room.
        if (code == "C" || std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
        codes.push_back(code);
        double za = 0;
        for (const auto& c : plan["bp_cells"])
            if (c["code"] == code) za += c["w"].get<double>() * c["h"].get<double>();
        total += za * 1600;
        weightSum += plan["zone_target"][code].get<double>();
    }
    for (const auto& row : plan["schedule"]) {
        if (row["room"] != "Kitchen") continue;
        EXPECT_EQ(row["target"], pyInt(110.0 / weightSum * total));
    }
    auto s = rectsOf(ground, "S");
    ASSERT_EQ(s.size(), 2u);
    // The combined area of both rooms in S. The zone's target is divided in the ratio of these
    // rects, so the toilet gets part / same of it.
    double same = s[0]["bw"].get<double>() * s[0]["bh"].get<double>() + s[1]["bw"].get<double>() * s[1]["bh"].get<double>();
    for (const auto& row : plan["schedule"]) {
        if (row["room"] != "Toilet") continue;
        const double part = s[1]["bw"].get<double>() * s[1]["bh"].get<double>();
        EXPECT_EQ(row["target"], pyInt(plan["zone_target"]["S"].get<double>() / weightSum * total * part / same));
        EXPECT_EQ(row["area"], pyInt(part * 1600));
    }
}

TEST(AttachBlueprint, ScheduleRowsExactly) {
    // 40 x 30 ft: S (taller than wide) stacks Bedroom over Toilet; empty zones
    // are rows labelled with their code. NW and W have equal areas but their
    // pct comes from the zone share, not from the rounded area.
    Dyn plan = planOf(prog({{"S", {"Bedroom", "Toilet"}}, {"SE", {"Kitchen"}}}), 40, 30);
    attachBlueprint(plan);
    EXPECT_EQ(writeJson(plan["zone_target"]),
              R"({"NW":55,"N":55,"NE":55,"W":55,"C":54,"E":55,"SW":55,"S":190,"SE":110})");
    const struct {
        const char *room, *zone;
        int w, h, area, pct, target, delta;
    } want[] = {
        {"Bedroom", "S", 19, 13, 245, 20, 247, -2}, {"Kitchen", "SE", 13, 17, 211, 18, 187, 24},
        {"SW", "SW", 8, 17, 136, 11, 94, 42},       {"N", "N", 19, 7, 128, 11, 94, 34},
        {"NE", "NE", 13, 7, 85, 7, 94, -9},         {"E", "E", 13, 7, 84, 7, 94, -10},
        {"Toilet", "S", 19, 4, 76, 6, 77, -1},      {"NW", "NW", 8, 7, 54, 5, 94, -40},
        {"W", "W", 8, 7, 54, 4, 94, -40},
    };
    const Dyn& sched = plan["schedule"];
    // Nine rows: the eight outer zones, one of which has two rooms, so S takes two. The size is
    // checked before the loop reads sched by index.
    ASSERT_EQ(sched.size(), std::size(want));
    for (size_t k = 0; k < std::size(want); ++k) {
        SCOPED_TRACE(want[k].room);
        // The expected row is built key by key and compared as text, so a changed key order or a
        // float in place of an integer fails too.
        Dyn row = Dyn::object();
        row["room"] = want[k].room;
        row["zone"] = want[k].zone;
        row["w"] = want[k].w;
        row["h"] = want[k].h;
        row["area"] = want[k].area;
        row["pct"] = want[k].pct;
        row["target"] = want[k].target;
        row["delta"] = want[k].delta;
        EXPECT_EQ(writeJson(sched[k]), writeJson(row));
    }
    EXPECT_EQ(plan["circulation"], 127);
    // 1000 * 0.85, from the total_built of the bare plan and not from the 1200 sq ft of the plot.
    EXPECT_EQ(plan["carpet"], 850);
    // Doors toward the centre: NW is slightly further left of it than above it.
    const char* doors[][2] = {{"NW", "R"}, {"N", "B"}, {"NE", "B"}, {"W", "R"}, {"E", "L"},
                              {"SW", "R"}, {"S", "T"}, {"SE", "L"}};
    const Dyn& g = floorRects(plan, "Ground Floor");
    // The first rect of each zone is checked. For S that is the bedroom, the upper one of the
    // stack, whose door can therefore be on the top wall.
    for (const auto& d : doors) EXPECT_EQ(rectsOf(g, d[0]).at(0)["door"], d[1]) << d[0];
}

TEST(AttachBlueprint, BedroomAndToiletSplitSideBySideOrStacked) {
    // S is wider than tall on a wide plot: side by side, 145 : 45.
    Dyn wide = planOf(prog({{"S", {"Bedroom", "Toilet"}}}), 60, 30);
    attachBlueprint(wide);
    auto s = rectsOf(floorRects(wide, "Ground Floor"), "S");
    ASSERT_EQ(s.size(), 2u);
    const Dyn* box = nullptr;
    for (const auto& c : wide["bp_cells"])
        if (c["code"] == "S") box = &c;
    ASSERT_NE(box, nullptr);
    const double bw = (*box)["w"].get<double>(), bh = (*box)["h"].get<double>();
    // The precondition of this half of the test. If the solver ever makes S taller than wide, the
    // rooms are stacked and the widths below would fail for a misleading reason; the test stops
    // here instead.
    ASSERT_GE(bw, bh);
    EXPECT_EQ(s[0]["label"], "Bedroom");
    EXPECT_EQ(s[1]["label"], "Toilet");
    EXPECT_EQ(s[0]["split"], true);
    EXPECT_EQ(s[1]["split"], true);
    EXPECT_EQ(s[0]["bw"], pyRound(bw * 145 / 190, 4));
    EXPECT_EQ(s[0]["bh"], (*box)["h"]);
    // The second room starts at the zone's x plus the unrounded width, rounded once. Adding the
    // first room's already rounded bw could differ in the fourth decimal.
    EXPECT_EQ(s[1]["bx"], pyRound((*box)["x"].get<double>() + bw * 145 / 190, 4));
    std::vector<std::string> keys;
    for (auto it = s[0].begin(); it != s[0].end(); ++it) keys.push_back(it.key());
    // "split" sits between "door" and "furn", and is left out entirely for a zone with a single
    // rect.
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "bx", "by", "bw", "bh", "label", "door", "split", "furn"}));

    // Make S taller than wide (a heavy South row): stacked.
    Dyn tall = planOf(prog({{"S", {"Bedroom", "Toilet"}},
                            {"SW", {"Master bedroom", "Living room"}},
                            {"SE", {"Living room", "Dining"}}}),
                      40, 40);
    attachBlueprint(tall);
    const Dyn* tb = nullptr;
    for (const auto& c : tall["bp_cells"])
        if (c["code"] == "S") tb = &c;
    ASSERT_NE(tb, nullptr);
    // The same kind of guard for the stacked half: S must really be taller than wide, or the
    // heights checked below would mean nothing.
    ASSERT_LT((*tb)["w"].get<double>(), (*tb)["h"].get<double>());
    auto st = rectsOf(floorRects(tall, "Ground Floor"), "S");
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0]["bw"], (*tb)["w"]);
    // When stacked, both rooms keep the zone's full width and the height is divided 145 : 45, so
    // the bedroom gets 145 / 190 of it.
    EXPECT_EQ(st[0]["bh"], pyRound((*tb)["h"].get<double>() * 145 / 190, 4));
    EXPECT_GT(st[1]["by"].get<double>(), st[0]["by"].get<double>());
}

TEST(AttachBlueprint, DoorsFaceTheCentre) {
    // Standard 40 x 60 home: NW sits further above the centre than left of it.
    Dyn plan = housePlan(40, 60, 3, "n", 2);
    attachBlueprint(plan);
    const Dyn& g = floorRects(plan, "Ground Floor");
    // Takes the first rect of the zone. at(0) throws when there is none, so a missing zone fails
    // the test instead of reading past an empty list.
    auto door = [&](const Dyn& rects, const char* code) { return rectsOf(rects, code).at(0)["door"]; };
    EXPECT_EQ(door(g, "NW"), "B");
    EXPECT_EQ(door(g, "W"), "R");
    EXPECT_EQ(door(g, "E"), "L");
    EXPECT_EQ(door(g, "S"), "T");
    EXPECT_EQ(door(g, "N"), "B");
    // The centre has no side that leads towards itself, so its door is null and not an empty
    // string.
    EXPECT_TRUE(door(g, "C").is_null());
    EXPECT_EQ(rectsOf(g, "C").at(0)["label"], "Courtyard");
    EXPECT_TRUE(rectsOf(g, "C").at(0)["furn"].empty());

    // A heavy North row and a narrow West column: NW is further left of the
    // centre than above it, so its door is on the right.
    Dyn wide = planOf(prog({{"N", {"Living room", "Dining", "Drawing"}},
                            {"NE", {"Living room", "Dining"}},
                            {"NW", {"Pooja"}}}));
    attachBlueprint(wide);
    const Dyn& nw = wide["bp_cells"][0];
    ASSERT_EQ(nw["code"], "NW");
    // The expected "R" depends on this shape. If the solver's lines change, the guard shows that
    // the example no longer fits, not the door rule.
    ASSERT_LT(nw["w"].get<double>(), nw["h"].get<double>());
    EXPECT_EQ(rectsOf(floorRects(wide, "Ground Floor"), "NW").at(0)["door"], "R");
}

TEST(AttachBlueprint, EmptyZoneIsLabelledWithItsCode) {
    Dyn plan = planOf(prog({{"SE", {"Kitchen"}}}));
    attachBlueprint(plan);
    auto nw = rectsOf(floorRects(plan, "Ground Floor"), "NW");
    ASSERT_EQ(nw.size(), 1u);
    // A zone without rooms still gets a rect, so the drawing has no hole: its label is the code
    // and it has no furniture.
    EXPECT_EQ(nw[0]["label"], "NW");
    EXPECT_TRUE(nw[0]["furn"].empty());
    EXPECT_FALSE(nw[0].contains("split"));
}

TEST(AttachBlueprint, CutCornerIsCutOutOfTheGrid) {
    HousePlanArgs a;
    a.corners = {{"NE", "cut"}};
    Dyn plan = housePlan(40, 60, 3, "n", 2, a);
    attachBlueprint(plan);
    const Dyn& cells = plan["bp_cells"];
    // The two extra lines cut some squares into several cells. That adds more cells than the
    // missing corner removes, so the count rises above nine.
    EXPECT_GT(cells.size(), 9u);
    // The cut lines x = 0.82 and y = 0.18 are in the grid.
    bool x82 = false, y18 = false;
    for (const auto& c : cells) {
        x82 = x82 || c["x"] == 0.82;
        y18 = y18 || c["y"] == 0.18;
        // No cell centre lies in the cut triangle.
        const double cx = c["x"].get<double>() + c["w"].get<double>() / 2;
        const double cy = c["y"].get<double>() + c["h"].get<double>() / 2;
        EXPECT_TRUE(pointInPoly(plan["poly"], cx, cy));
    }
    EXPECT_TRUE(x82);
    EXPECT_TRUE(y18);
    // This spot lies in the corner that was cut off. Its cell is left out of the list altogether,
    // not kept with a marker.
    EXPECT_EQ(cellAt(plan, 0.95, 0.02), nullptr);
    // Neighbouring cells of one zone share no wall; the outer walls stay.
    for (const auto& c : cells) {
        if (c["code"] != "E") continue;
        // The line x = 0.82 divides the E square. Its right-hand part has the same zone to its
        // left, so there is no wall there, and the plot's edge to its right, so that wall stays.
        if (c["x"] == 0.82) {
            EXPECT_EQ(c["wl"], false);
            EXPECT_EQ(c["wr"], true);
        }
    }
}

TEST(AttachBlueprint, ExtendedCornerAddsCellsOutsideTheFootprint) {
    HousePlanArgs a;
    a.corners = {{"NW", "extended"}};
    Dyn plan = housePlan(40, 60, 3, "n", 2, a);
    attachBlueprint(plan);
    // The extension reaches to -0.18 on the plot's scale, so cells can have negative x and y.
    // Column and row stay 0, as points left of or above the square are counted with its first
    // column and row.
    const Dyn* corner = cellAt(plan, -0.1, -0.1);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ((*corner)["code"], "NW");
    EXPECT_EQ((*corner)["x"], -0.18);
    EXPECT_EQ((*corner)["i"], 0);
    EXPECT_EQ((*corner)["j"], 0);
    // Left of x = 0 next to W the centre is clamped into the W square.
    const Dyn* left = cellAt(plan, -0.01, 0.3);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ((*left)["code"], "W");
    // The extension's outer tip below the diagonal is outside.
    EXPECT_EQ(cellAt(plan, -0.1, 0.8), nullptr);
}

TEST(AttachBlueprint, ShortOrMissingOutlineIsTheUnitSquare) {
    Dyn plan = planOf(Dyn::object());
    // Two points enclose nothing, and a plan may have no "poly" key at all. In both cases the full
    // square is used, which gives the usual nine cells.
    plan["poly"] = Dyn::array({Dyn::array({0, 0}), Dyn::array({1, 0})});
    attachBlueprint(plan);
    EXPECT_EQ(plan["bp_cells"].size(), 9u);
    Dyn noPoly = planOf(Dyn::object());
    noPoly.erase("poly");
    attachBlueprint(noPoly);
    EXPECT_EQ(noPoly["bp_cells"].size(), 9u);
}

TEST(AttachBlueprint, NoGroundFloorMeansAnEmptySchedule) {
    Dyn plan = planOf(Dyn::object());
    plan["floors"] = Dyn::array({Dyn::array({"Terrace / Roof", prog({{"W", {"Overhead tank"}}})})});
    // The roof still gets its entry in bp_floors, because the drawings are made per floor. The
    // schedule depends on the ground floor alone and must be an empty list, not null.
    attachBlueprint(plan);
    EXPECT_TRUE(plan["schedule"].is_array());
    EXPECT_TRUE(plan["schedule"].empty());
    EXPECT_EQ(plan["bp_floors"].size(), 1u);
}

TEST(GridCli, OperationsEndToEnd) {
    const struct {
        const char* args;
        const char* out;
    } cases[] = {
        {R"(call solveGrid '[{}, 0]')",
         R"([[0.0,0.3505,0.6495,1.0],[0.0,0.3505,0.6495,1.0],{"NW":55,"N":55,"NE":55,"W":55,"C":28,"E":55,"SW":55,"S":55,"SE":55}])"},
        {R"(call zoneOf '[0.5, 0.9]')", R"("S")"},
        {R"(call _zoneOf '[[0,0.2,0.7,1],[0,0.5,0.6,1],0.7,0.55]')", R"("E")"},
        {R"(call pointInPoly '[[[0,0],[0.82,0],[1,0.18],[1,1],[0,1]],0.95,0.02]')", "false"},
        {R"(call _stableSortDesc '[[{"r":"a","area":1},{"r":"b","area":3},{"r":"c","area":1}]]')",
         R"([{"r":"b","area":3},{"r":"a","area":1},{"r":"c","area":1}])"},
        {R"(call _groundCells '[{"floors":[["Ground Floor",{"SE":["Kitchen"]}]]}]')", R"({"SE":["Kitchen"]})"},
    };
    for (const auto& c : cases) {
        CliResult r = runNakshara(c.args);
        EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
    // The 40 × 30 programme of the exact schedule test, given without an outline, so the square is
    // used by default. Bedroom first and a circulation of 127 must come out here as well.
    CliResult r = runNakshara(R"(call attachBlueprint '[{"total_built":1000,"length":40,"breadth":30,"floors":[["Ground Floor",{"S":["Bedroom","Toilet"],"SE":["Kitchen"]}]]}]')");
    EXPECT_EQ(r.status, 0);
    Dyn plan = Dyn::parse(r.out);
    EXPECT_EQ(plan["bp_cells"].size(), 9u);
    EXPECT_EQ(plan["schedule"][0]["room"], "Bedroom");
    EXPECT_EQ(plan["circulation"], 127);
    // A missing area, a text as the area, one coordinate in place of two, and a plan that is no
    // object. All must end with status 2.
    for (const char* bad : {R"(call solveGrid '[{}]')", R"(call solveGrid '[{}, "x"]')", R"(call zoneOf '[0.5]')",
                            R"(call attachBlueprint '[5]')"}) {
        EXPECT_EQ(runNakshara(bad).status, 2) << bad;
    }
}
