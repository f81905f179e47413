/*
 * Checks the ground-floor services layout (column grid, electrical points, plumbing and pipes) and
 * the isometric massing drawing against worked values. Most tests build a small plan record from
 * the helpers below, with rooms placed as fractions of the floor, pass it to servicesLayout or
 * massing and compare the returned record, including the order of its points and faces. Others
 * feed in odd or empty records, run the planning steps first, or call the same two functions
 * through the command and compare its text with the direct result. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/openings.h"
#include "engine/plan.h"
#include "engine/services.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Positions and sizes are fractions of the floor, and y grows downwards: a "T" door lies on the
// edge at y and a "B" door at y + h. A null door means that none is known.
Dyn room(const char* label, double x, double y, double w, double h, Dyn door = nullptr, bool court = false) {
    return Dyn{{"code", "N"}, {"label", label}, {"x", x},       {"y", y},
               {"w", w},      {"h", h},         {"door", door}, {"court", court}};
}

// A plan whose dissected ground floor holds the given rects.
Dyn planOf(Dyn rects, double length = 30, double breadth = 20) {
    // The entrance "X" yields no distribution board, so elec holds only the rooms' own points
    // unless a test sets ent_pos or another ent. Each floor is a pair of name and record.
    return Dyn{{"length", length},
               {"breadth", breadth},
               {"n_floors", 1},
               {"ent", "X"},
               {"rooms_floors", Dyn::array({Dyn::array({"Ground Floor", Dyn{{"rects", std::move(rects)}}})})}};
}

Dyn pt(const char* t, double x, double y) { return Dyn{{"t", t}, {"x", x}, {"y", y}}; }

// Walks maps and arrays recursively and extends the path at each level, so a failure names the
// spot, such as /columns/3/0. Integers are skipped because they cannot be NaN or infinite.
void expectFinite(const Dyn& v, const std::string& path = "") {
    if (v.is_number_float()) {
        EXPECT_TRUE(std::isfinite(v.get<double>())) << path;
    }
    if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) expectFinite(v[i], path + "/" + std::to_string(i));
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it) expectFinite(it.value(), path + "/" + it.key());
}

}  // namespace

// ---------------------------------------------------------------- column grid

struct GridCase {
    // Sides are in feet. A null gridX skips the comparison of the grid lines, and columns counts
    // the crossings, one more than the bays in each direction multiplied together.
    double length, breadth;
    const char* bays;
    const char* gridX;
    size_t columns;
};

TEST(Services, ColumnGridOfTwelveFootBays) {
    // Each side is divided by 12, rounded half to even and held between 2 and 100 bays. For 60 by
    // 40 ft that is 5 and 3.33, so 5×3 bays and 6 × 4 = 24 columns.
    const GridCase cases[] = {
        {30, 20, "2×2", "[0.0,0.5,1.0]", 9},                  // pyInt(2.5) = 2, pyInt(1.67) = 2
        {60, 40, "5×3", "[0.0,0.2,0.4,0.6,0.8,1.0]", 24},
        {42, 36, "4×3", "[0.0,0.25,0.5,0.75,1.0]", 20},       // 3.5 rounds half to even: 4
        {5, 5, "2×2", "[0.0,0.5,1.0]", 9},
        {0, -50, "2×2", "[0.0,0.5,1.0]", 9},
        {100000, 100000, "100×100", nullptr, 101 * 101},      // capped
    };
    for (const auto& c : cases) {
        Dyn s = servicesLayout(planOf(Dyn::array({room("Living", 0, 0, 1, 1)}), c.length, c.breadth));
        ASSERT_TRUE(s.is_object()) << c.bays;
        EXPECT_EQ(s["bays"], c.bays);
        if (c.gridX) {
            EXPECT_EQ(s["grid_x"], Dyn::parse(c.gridX)) << c.bays;
        }
        EXPECT_EQ(s["columns"].size(), c.columns) << c.bays;
    }
    // 40 ft gives 3 bays, and the thirds show that grid lines are rounded to four decimals.
    Dyn s = servicesLayout(planOf(Dyn::array({room("Living", 0, 0, 1, 1)}), 30, 40));
    EXPECT_EQ(s["grid_y"], Dyn::parse("[0.0,0.3333,0.6667,1.0]"));
    // Columns run through grid_y for each grid_x in turn.
    EXPECT_EQ(s["columns"][0], Dyn::parse("[0.0,0.0]"));
    // With four lines in grid_y, columns 0 to 3 share x 0.0 and index 4 is the first at x 0.5.
    EXPECT_EQ(s["columns"][1], Dyn::parse("[0.0,0.3333]"));
    EXPECT_EQ(s["columns"][4], Dyn::parse("[0.5,0.0]"));
}

// ---------------------------------------------------------------- points

TEST(Services, BedroomGetsLightFanAndSwitchAtItsDoor) {
    Dyn s = servicesLayout(planOf(Dyn::array({room("Bedroom", 0.5, 0, 0.25, 0.5, "R")})));
    // Light and fan share the room's centre, 0.5 + 0.25 / 2 = 0.625. The switch stands 3% of the
    // width in from the right wall: 0.75 - 0.03 × 0.25 = 0.7425.
    EXPECT_EQ(s["elec"], Dyn::array({pt("light", 0.625, 0.25), pt("fan", 0.625, 0.25), pt("switch", 0.7425, 0.25)}));
    EXPECT_EQ(s["plumb"], Dyn::array({pt("stack", 0.06, 0.1), pt("tank", 0.1, 0.9)}));
    EXPECT_EQ(s["pipes"], Dyn::array());
}

TEST(Services, KitchenGetsTapDrainAndPipeToTheStack) {
    Dyn s = servicesLayout(planOf(Dyn::array({room("Kitchen", 0, 0.5, 0.4, 0.5)})));
    EXPECT_EQ(s["elec"], Dyn::array({pt("light", 0.2, 0.75), pt("switch", 0.2, 0.75)}));
    // The stack and tank come before the room's own points. The tap lies a fifth of the way into
    // the room, at 0.2 × 0.4 = 0.08 and 0.5 + 0.2 × 0.5 = 0.6, and the drain at its centre.
    EXPECT_EQ(s["plumb"], Dyn::array({pt("stack", 0.06, 0.1), pt("tank", 0.1, 0.9), pt("tap", 0.08, 0.6),
                                      pt("drain", 0.2, 0.75)}));
    // The pipe first runs from the drain along y to the stack's level, 0.1, then across to the
    // stack at x 0.06.
    EXPECT_EQ(s["pipes"], Dyn::parse("[[[0.2,0.75],[0.2,0.1],[0.06,0.1]]]"));
}

struct WordCase {
    const char* label;
    bool fan, wet;
};

TEST(Services, FansForHabitableRoomsAndPlumbingForWetRooms) {
    // The words are found inside longer labels, and a label with two names gets the points of
    // both, as "Bedroom / Toilet" does. "Pooja room" shows that "room" alone earns no fan.
    const WordCase cases[] = {
        {"Master bedroom", true, false}, {"Living room", true, false},   {"Drawing room", true, false},
        {"Dining", true, false},         {"Children's room", true, false}, {"Guest room", true, false},
        {"Study", true, false},          {"Lounge", true, false},        {"Family lounge", true, false},
        {"Hall", true, false},           {"Pooja room", false, false},   {"Store", false, false},
        {"Kitchen", false, true},        {"Toilet", false, true},        {"Bathroom", false, true},
        {"Wash area", false, true},      {"WC", false, true},            {"Entrance / Kitchen", false, true},
        {"Bedroom / Toilet", true, true},
    };
    for (const auto& c : cases) {
        Dyn s = servicesLayout(planOf(Dyn::array({room(c.label, 0.2, 0.2, 0.2, 0.2)})));
        // A light and a switch make two points and a fan the third. A wet room adds a tap and a
        // drain to the stack and tank, and one pipe.
        EXPECT_EQ(s["elec"].size(), c.fan ? 3u : 2u) << c.label;
        EXPECT_EQ(s["plumb"].size(), c.wet ? 4u : 2u) << c.label;
        EXPECT_EQ(s["pipes"].size(), c.wet ? 1u : 0u) << c.label;
    }
}

struct DoorPtCase {
    Dyn door;
    double x, y;
};

// The switch sits halfway along the door's wall, 3% of the width or 5% of the height inside it:
// "R" gives 0.6 - 0.03 × 0.4 = 0.588 and "T" gives 0.4 + 0.05 × 0.2 = 0.41. A null, unknown or
// numeric door falls back to the room's centre.
TEST(Services, SwitchJustInsideTheDoor) {
    // x 0.2, y 0.4, w 0.4, h 0.2
    const DoorPtCase cases[] = {
        {"R", 0.588, 0.5}, {"L", 0.212, 0.5}, {"T", 0.4, 0.41}, {"B", 0.4, 0.59},
        {nullptr, 0.4, 0.5}, {"Q", 0.4, 0.5}, {3, 0.4, 0.5},
    };
    for (const auto& c : cases) {
        Dyn r = room("Store", 0.2, 0.4, 0.4, 0.2, c.door);
        Dyn p = doorPt(r);
        // The raw sums carry binary rounding error, hence the tolerance; the layout's own point
        // below must match exactly.
        EXPECT_NEAR(p[0].get<double>(), c.x, 1e-12) << c.door;
        EXPECT_NEAR(p[1].get<double>(), c.y, 1e-12) << c.door;
        Dyn s = servicesLayout(planOf(Dyn::array({r})));
        EXPECT_EQ(s["elec"][1], pt("switch", c.x, c.y)) << c.door;
    }
    // A record without a door key is treated like one whose door is null.
    Dyn noDoor = Dyn{{"x", 0.2}, {"y", 0.4}, {"w", 0.4}, {"h", 0.2}};
    EXPECT_EQ(doorPt(noDoor)[1], 0.5);
}

struct DbCase {
    const char* name;
    Dyn entPos;  // null: absent
    const char* ent;
    Dyn db;      // null: none
};

TEST(Services, DistributionBoardAtTheEntranceClampedInside) {
    // Both coordinates are clamped to 0.04 … 0.96 and rounded to four decimals, so x 1.0 becomes
    // 0.96 and 0.31234 becomes 0.3123. Without ent_pos the position comes from the ent code, and a
    // code without an entry gives no board.
    const DbCase cases[] = {
        {"east wall", Dyn::array({1.0, 0.5, "R"}), "X", pt("db", 0.96, 0.5)},
        {"north-west corner", Dyn::array({0.0, 0.0, "T"}), "X", pt("db", 0.04, 0.04)},
        {"inside stays", Dyn::array({0.31234, 1.0, "B"}), "X", pt("db", 0.3123, 0.96)},
        {"table: SW", nullptr, "SW", pt("db", 0.04, 0.84)},
        {"table: N", nullptr, "N", pt("db", 0.5, 0.04)},
        {"unrecognised ent", nullptr, "C", nullptr},
        {"no ent", nullptr, "", nullptr},
    };
    for (const auto& c : cases) {
        Dyn plan = planOf(Dyn::array({room("Pooja", 0.2, 0.2, 0.2, 0.2)}));
        if (!c.entPos.is_null()) plan["ent_pos"] = c.entPos;
        // An empty string stands for a missing key, so the "X" that planOf puts there has to be
        // erased.
        if (*c.ent) plan["ent"] = c.ent;
        else plan.erase("ent");
        Dyn elec = servicesLayout(plan)["elec"];
        if (c.db.is_null()) {
            // The Pooja room gives just a light and a switch, so two points mean no board; when
            // there is one, it comes last, at index 2.
            EXPECT_EQ(elec.size(), 2u) << c.name;
        } else {
            ASSERT_EQ(elec.size(), 3u) << c.name;
            EXPECT_EQ(elec[2], c.db) << c.name;
        }
    }
}

// ---------------------------------------------------------------- the record

TEST(Services, RecordKeysAndRooms) {
    Dyn plan = planOf(Dyn::array({room("Bedroom", 0.5, 0, 0.25, 0.5, "R"), room("Courtyard", 0.3, 0.3, 0.3, 0.3, nullptr, true)}));
    Dyn s = servicesLayout(plan);
    // Dyn keeps its keys in insertion order, so this also fixes the order in which the record is
    // written.
    EXPECT_EQ(keysOf(s),
              (std::vector<std::string>{"rects", "grid_x", "grid_y", "columns", "elec", "plumb", "pipes", "bays"}));
    ASSERT_EQ(s["rects"].size(), 2u);  // courts are listed but get no points
    EXPECT_EQ(s["rects"][1]["label"], "Courtyard");
    EXPECT_EQ(s["elec"].size(), 3u);
}

// A court gets no points, but it still counts as ground-floor content, so the result is a record
// and not the null that an empty list gives.
TEST(Services, CourtsOnlyStillGiveTheGridStackAndTank) {
    Dyn s = servicesLayout(planOf(Dyn::array({room("Courtyard", 0, 0, 1, 1, nullptr, true)})));
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["elec"], Dyn::array());
    EXPECT_EQ(s["plumb"], Dyn::array({pt("stack", 0.06, 0.1), pt("tank", 0.1, 0.9)}));
    EXPECT_EQ(s["bays"], "2×2");
}

// Null is the answer for an empty room list, for missing floors, for a plan with only an upper
// floor, and for a plan that is not a map.
TEST(Services, NoGroundRoomsGiveNull) {
    EXPECT_TRUE(servicesLayout(planOf(Dyn::array())).is_null());
    EXPECT_TRUE(servicesLayout(Dyn{{"length", 30}, {"breadth", 20}}).is_null());
    Dyn upperOnly = Dyn{{"length", 30},
                        {"breadth", 20},
                        {"rooms_floors", Dyn::array({Dyn::array({"Floor 1 (Upper)", Dyn{{"rects", Dyn::array({room("Bedroom", 0, 0, 1, 1)})}}})})}};
    EXPECT_TRUE(servicesLayout(upperOnly).is_null());
    EXPECT_TRUE(servicesLayout(Dyn::array({1})).is_null());
}

TEST(Services, BlueprintGroundFloorWhenThereIsNoDissection) {
    Dyn cells = Dyn::array({
        Dyn{{"code", "SE"}, {"bx", 0.6}, {"by", 0.6}, {"bw", 0.4}, {"bh", 0.4}, {"label", "Kitchen"}, {"door", "T"}},
        Dyn{{"code", "C"}, {"bx", 0.3}, {"by", 0.3}, {"bw", 0.3}, {"bh", 0.3}, {"label", "Courtyard"}, {"door", nullptr}},
    });
    // With rooms_floors null the layout reads bp_floors, whose cells use bx, by, bw and bh. The
    // kitchen's centre is 0.6 + 0.4 / 2 = 0.8 and its switch 0.6 + 0.05 × 0.4 = 0.62; the
    // courtyard adds nothing.
    Dyn plan = Dyn{{"length", 30}, {"breadth", 20}, {"ent", "N"}, {"rooms_floors", nullptr},
                   {"bp_floors", Dyn::array({Dyn::array({"Ground Floor", cells})})}};
    Dyn s = servicesLayout(plan);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["elec"], Dyn::array({pt("light", 0.8, 0.8), pt("switch", 0.8, 0.62), pt("db", 0.5, 0.04)}));
    EXPECT_EQ(s["plumb"].size(), 4u);
}

TEST(Services, OddRoomsNeverBreak) {
    // The rooms include an empty record, a numeric label and a text coordinate. 1e300 is finite,
    // but the product of two such sides would overflow to infinity, which expectFinite would
    // catch.
    Dyn rects = Dyn::array({room("", 0, 0, 0, 0), Dyn::object(), Dyn{{"label", 5}, {"x", "a"}},
                            room("Toilet", 1e300, 1e300, 1e300, 1e300, "R")});
    Dyn s = servicesLayout(planOf(rects, 1e300, 1e300));
    ASSERT_TRUE(s.is_object());
    expectFinite(s);
}

// ---------------------------------------------------------------- massing

TEST(Massing, FortyByThirtyBounds) {
    // A point x, y at height z is drawn at ((x - y) cos 30, (x + y) sin 30 - z), with 10.5 ft per
    // storey and a margin of 5 on each side. The height is thus 35 + 10.5 + 10 = 55.5.
    Dyn m = massing(Dyn{{"length", 40}, {"breadth", 30}, {"n_floors", 1}});
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"faces", "minx", "miny", "w", "h", "floors"}));
    EXPECT_EQ(m["minx"], -31.0);  // _r1(-30 cos 30 - 5)
    EXPECT_EQ(m["w"], 70.6);      // _r1(70 cos 30 + 10)
    EXPECT_EQ(m["miny"], -15.5);  // the roof's back corner at 10.5 ft, less 5
    EXPECT_EQ(m["h"], 55.5);
    EXPECT_EQ(m["floors"], 1);
    const Dyn& plot = m["faces"][0];
    EXPECT_EQ(keysOf(plot), (std::vector<std::string>{"s", "pts", "fill", "stroke"}));
    // The text holds the corners to one decimal, while pts keeps them unrounded, as the tight
    // tolerance below requires.
    EXPECT_EQ(plot["s"], "0.0,0.0 34.6,20.0 8.7,35.0 -26.0,15.0");
    EXPECT_EQ(plot["pts"].size(), 4u);
    EXPECT_NEAR(plot["pts"][1][0].get<double>(), 40 * std::cos(rad(30)), 1e-12);
    EXPECT_NEAR(plot["pts"][1][1].get<double>(), 20.0, 1e-12);
}

TEST(Massing, StoreysAndFaceOrder) {
    // One plot face plus three per storey: 3 storeys give 1 + 3 × 3 = 10. Missing, zero and
    // negative counts are raised to 1, and a real 2.0 counts as 2. The null case leaves the key
    // out.
    const std::pair<Dyn, size_t> cases[] = {{0, 4}, {1, 4}, {3, 10}, {-2, 4}, {nullptr, 4}, {2.0, 7}};
    for (const auto& [n, faces] : cases) {
        Dyn plan = Dyn{{"length", 40}, {"breadth", 30}};
        if (!n.is_null()) plan["n_floors"] = n;
        Dyn m = massing(plan);
        EXPECT_EQ(m["faces"].size(), faces) << n;
        EXPECT_EQ(m["floors"], static_cast<long long>((faces - 1) / 3)) << n;
    }
    Dyn m = massing(Dyn{{"length", 40}, {"breadth", 30}, {"n_floors", 3}});
    // The plot comes first, then the storeys from the bottom up, each ending with its roof. The
    // third storey therefore starts at index 1 + 3 × 2 = 7.
    const char* fills[] = {"#e6efe1", "#d7b485", "#e8cfa6", "#f7e7c9", "#d7b485", "#e8cfa6", "#f7e7c9"};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(m["faces"][i]["fill"], fills[i]) << i;
        EXPECT_EQ(m["faces"][i]["stroke"], i == 0 ? "#c2cfba" : "#8a6d43") << i;
    }
    // Third storey: east face from 31.5 ft down to 21 ft; roof at 31.5 ft.
    EXPECT_EQ(m["faces"][7]["s"], "34.6,-11.5 8.7,3.5 8.7,14.0 34.6,-1.0");
    EXPECT_EQ(m["faces"][9]["s"], "0.0,-31.5 34.6,-11.5 8.7,3.5 -26.0,-16.5");
    EXPECT_EQ(m["miny"], -36.5);
}

TEST(Massing, SetbackWidensThePlotFace) {
    Dyn m = massing(Dyn{{"length", 40}, {"breadth", 30}, {"n_floors", 2}, {"setback", 5.0}});
    // The setback moves the plot's edges out by 5 ft on all four sides, so its far corner is at
    // 45, 35 and is drawn at 10 cos 30 = 8.7 and 80 sin 30 = 40.
    EXPECT_EQ(m["faces"][0]["s"], "0.0,-5.0 43.3,20.0 8.7,40.0 -34.6,15.0");
    EXPECT_EQ(m["minx"], -39.6);  // _r1(-40 cos 30 - 5)
    // No negative zero anywhere, even with a zero setback stored as a real.
    Dyn z = massing(Dyn{{"length", 40}, {"breadth", 30}, {"n_floors", 1}, {"setback", 0.0}});
    EXPECT_EQ(z["faces"][0]["s"], "0.0,0.0 34.6,20.0 8.7,35.0 -26.0,15.0");
    // The written text is compared because -0.0 == 0.0 holds for numbers and would hide the sign.
    EXPECT_EQ(writeJson(z["faces"][0]["pts"][0]), "[0.0,0.0]");
}

TEST(Massing, TinyNegativeCoordinatesKeepTheirSign) {
    // 42 ft: the east face's top north corner sits at 42 sin 30 - 21, a hair below zero.
    Dyn m = massing(Dyn{{"length", 42}, {"breadth", 30}, {"n_floors", 2}});
    // The height of 21 ft is two storeys of 10.5. A value that is really below zero keeps its
    // minus sign when it rounds to zero, unlike a plain -0.0.
    EXPECT_EQ(m["faces"][4]["s"], "36.4,-0.0 10.4,15.0 10.4,25.5 36.4,10.5");
    EXPECT_LT(m["faces"][4]["pts"][0][1].get<double>(), 0.0);
}

TEST(Massing, OneDecimalTextRoundsTiesAwayFromZero) {
    // Only decimals that binary stores exactly, such as 0.25 and 1.75, are true ties. 0.35 and
    // 9.95 are stored slightly below the tie and round down; 0.45 is stored slightly above and
    // rounds up.
    const std::pair<double, const char*> cases[] = {
        {0.25, "0.3"},   {-0.25, "-0.3"}, {1.75, "1.8"},   {2.5, "2.5"},        {0.15, "0.1"},  // 0.1499999...
        {0.35, "0.3"},   {0.45, "0.5"},   {-0.04, "-0.0"},  {-0.0, "0.0"},       {34.64101615137755, "34.6"},
        {-25.98, "-26.0"}, {9.95, "9.9"}, {1e20, "100000000000000000000.0"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(_fix1(x), text) << x;
}

TEST(Massing, OddRecordsNeverBreak) {
    // The storey count has to be capped: a thousand million storeys would otherwise ask for three
    // faces each.
    const Dyn plans[] = {
        Dyn::object(),
        Dyn{{"length", "x"}, {"breadth", nullptr}, {"n_floors", "3"}},
        Dyn{{"length", 100000}, {"breadth", 100000}, {"n_floors", 4}, {"setback", 10}},
        Dyn{{"length", 1e300}, {"breadth", 1e300}, {"n_floors", 1000000000}, {"setback", 1e300}},
        Dyn::array(),
    };
    for (const auto& p : plans) {
        Dyn m = massing(p);
        expectFinite(m);
        EXPECT_GE(m["floors"].get<long long>(), 1);
        EXPECT_LE(m["floors"].get<long long>(), kMaxMassFloors);
    }
    Dyn big = massing(plans[2]);
    // Four storeys pass uncapped even on the largest plot: 1 + 3 × 4 = 13 faces.
    EXPECT_EQ(big["faces"].size(), 13u);
}

// ---------------------------------------------------------------- the pipeline

TEST(ServicesPipeline, ThirtyByFiftyHome) {
    Dyn plan = housePlan(30, 50, 3, "N", 2);
    // These steps extend the same plan in place, and servicesLayout reads what they leave behind,
    // so it has to run after them.
    attachBlueprint(plan);
    solveDissection(plan);
    buildingOpenings(plan);
    Dyn s = servicesLayout(plan);
    ASSERT_TRUE(s.is_object());
    // 30 / 12 = 2.5 rounds to the even 2, and 50 / 12 = 4.17 rounds to 4.
    EXPECT_EQ(s["bays"], "2×4");
    EXPECT_EQ(s["grid_y"], Dyn::parse("[0.0,0.25,0.5,0.75,1.0]"));
    const Dyn& ep = plan["ent_pos"];
    ASSERT_TRUE(ep.is_array());
    Dyn db = s["elec"].back();
    EXPECT_EQ(db["t"], "db");
    // The expected place is worked out from the plan's own entrance, so the test holds wherever
    // the openings step puts the door.
    EXPECT_EQ(db["x"], _r4(std::clamp(ep[0].get<double>(), 0.04, 0.96)));
    EXPECT_EQ(db["y"], _r4(std::clamp(ep[1].get<double>(), 0.04, 0.96)));
    size_t lights = 0;
    for (const auto& p : s["elec"]) lights += p["t"] == "light";
    size_t rooms = 0;
    ASSERT_EQ(plan["rooms_floors"][0][0], "Ground Floor");
    for (const auto& r : plan["rooms_floors"][0][1]["rects"]) rooms += r["court"] != true;
    // Without this check, equal counts of zero would pass the comparison below.
    EXPECT_GT(rooms, 0u);
    EXPECT_EQ(lights, rooms);
    expectFinite(s);

    Dyn m = massing(plan);
    EXPECT_EQ(m["floors"], 2);
    EXPECT_EQ(m["faces"].size(), 7u);
}

// ---------------------------------------------------------------- the command

TEST(ServicesCli, ServicesLayoutAndMassing) {
    Dyn plan = planOf(Dyn::array({room("Bedroom", 0.5, 0, 0.25, 0.5, "R"), room("Kitchen", 0, 0.5, 0.4, 0.5)}));
    plan["ent_pos"] = Dyn::parse(R"([1.0,0.5,"R"])");
    // The command takes its arguments as a JSON array. Its output must match the direct call
    // character for character, plus a newline.
    CliResult r = callOp("servicesLayout", writeJson(Dyn::array({plan})));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, writeJson(servicesLayout(plan)) + "\n");
    EXPECT_NE(r.out.find(R"("bays":"2×2")"), std::string::npos);

    // Having no layout is a valid answer, so the command prints null and still exits with 0.
    CliResult e = callOp("servicesLayout", writeJson(Dyn::array({planOf(Dyn::array())})));
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, "null\n");

    Dyn box = Dyn{{"length", 40}, {"breadth", 30}, {"n_floors", 1}};
    CliResult m = callOp("massing", writeJson(Dyn::array({box})));
    ASSERT_EQ(m.status, 0);
    EXPECT_EQ(m.out, writeJson(massing(box)) + "\n");
    // The closing brace in the pattern fixes floors as the last key, and -31.0 shows that reals
    // keep their decimal while the storey count is written as an integer.
    EXPECT_NE(m.out.find(R"("minx":-31.0,"miny":-15.5,"w":70.6,"h":55.5,"floors":1})"), std::string::npos);
}

// The command is stricter than the functions, which answer a plan that is not a map with null or a
// one-storey drawing. Here a text plan, an empty argument list and the extra JSON text each give
// status 2.
TEST(ServicesCli, BadInputExitsWithTwo) {
    EXPECT_EQ(callOp("servicesLayout", "[\"plan\"]").status, 2);
    EXPECT_EQ(callOp("massing", "[]").status, 2);
    EXPECT_EQ(callOp("massing", "[{}]", "{\"x\":1}").status, 2);
}
