/*
 * Checks buildingOpenings, which adds windows per floor, a front elevation and a ventilation
 * figure to a plan record. Rooms and windows are held in fractions of the plot; the elevation and
 * the ventilation area turn them into feet with the length or the breadth. Most tests build a
 * small record by hand, so each number can be worked out, while the last ones take a plan through
 * housePlan, attachBlueprint and solveDissection first. That order matters because the rooms are
 * read from the dissection, or from the blueprint when the dissection is null. The command tests
 * compare printed records with the same call made directly.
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
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Position and size are fractions of the plot. y grows southward, so y 0 is the north wall and y +
// h = 1 the south wall.
Dyn rect(double x, double y, double w, double h, const char* label, bool court = false, const char* code = "N") {
    return Dyn{{"code", code}, {"label", label}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"court", court}};
}

// A plan record whose dissection holds the given floors of rects.
Dyn planOf(std::vector<std::pair<std::string, Dyn>> floors, double length = 40, double breadth = 30,
           const char* facing = "N", int nFloors = 1, double groundBuilt = 720) {
    // Each floor is a pair of name and content, the shape solveDissection leaves. The list is
    // independent of nFloors, so a test can set a storey count without giving any rooms.
    Dyn rf = Dyn::array();
    for (auto& [name, rects] : floors)
        rf.push_back(Dyn::array({name, Dyn{{"rects", rects}, {"corridor", nullptr}}}));
    return Dyn{{"ground_built", groundBuilt}, {"facing", facing}, {"length", length},
               {"breadth", breadth},          {"n_floors", nFloors}, {"rooms_floors", rf}};
}

// One ground floor with the default single storey and 720 sq ft built, for tests where only the
// rooms, the size or the facing matter.
Dyn groundPlan(Dyn rects, double length = 40, double breadth = 30, const char* facing = "N") {
    return planOf({{"Ground Floor", std::move(rects)}}, length, breadth, facing);
}

// Walks the whole value and builds the path as it goes, so a failure names the exact entry. Only
// floats need the isfinite test, since integers cannot hold NaN or infinity.
void expectFinite(const Dyn& v, const std::string& path = "") {
    if (v.is_number_float()) {
        EXPECT_TRUE(std::isfinite(v.get<double>())) << path;
    }
    // A null counts as a failure as well, so this cannot be used on a record where null is a
    // normal value, such as rooms_floors of an irregular plan.
    if (v.is_null()) ADD_FAILURE() << "null at " << path;
    if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) expectFinite(v[i], path + "/" + std::to_string(i));
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it) expectFinite(it.value(), path + "/" + it.key());
}

// H is a window along x on the north or south wall, V one along y on the west or east wall. x and
// y give its starting end, and len runs from there.
Dyn win(const char* o, double x, double y, double len) { return Dyn{{"o", o}, {"x", x}, {"y", y}, {"len", len}}; }

}  // namespace

// ---------------------------------------------------------------- windows

struct WindowCase {
    const char* name;
    Dyn room;
    // Compared as an array, so the order counts: for each room north, south, west, east.
    Dyn windows;
};

// An ordinary room gets a window half as long as its wall side, centred: w 0.3 at x 0.3 gives len
// 0.15 from 0.375. Baths, stores, WCs, stairs and wash areas get 0.32 of it, so h 0.2 gives 0.064.
// A side counts as outside when it lies within 0.02 of the wall, and the window is then put on the
// wall itself, at exactly 0 or 1.
TEST(Openings, WindowsOnEachOutsideWall) {
    const WindowCase cases[] = {
        {"bath along the north edge", rect(0, 0, 1, 0.2, "Bathroom"),
         Dyn::array({win("H", 0.34, 0.0, 0.32), win("V", 0.0, 0.068, 0.064), win("V", 1.0, 0.068, 0.064)})},
        {"y 0.021 is off the north wall", rect(0.3, 0.021, 0.3, 0.3, "Bedroom"), Dyn::array()},
        {"y 0.02 is on it", rect(0.3, 0.02, 0.3, 0.3, "Bedroom"), Dyn::array({win("H", 0.375, 0.0, 0.15)})},
        {"south-east corner room", rect(0.6, 0.7, 0.4, 0.3, "Kitchen"),
         Dyn::array({win("H", 0.7, 1.0, 0.2), win("V", 1.0, 0.775, 0.15)})},
        {"x + w 0.979 is off the east wall", rect(0.5, 0.4, 0.479, 0.2, "Living"), Dyn::array()},
        {"whole floor: north, south, west, east", rect(0, 0, 1, 1, "Living room"),
         Dyn::array({win("H", 0.25, 0.0, 0.5), win("H", 0.25, 1.0, 0.5), win("V", 0.0, 0.25, 0.5),
                     win("V", 1.0, 0.25, 0.5)})},
        {"store takes the small share", rect(0, 0.4, 0.25, 0.2, "Store room"), Dyn::array({win("V", 0.0, 0.468, 0.064)})},
        {"WC in capitals", rect(0, 0.4, 0.25, 0.2, "WC"), Dyn::array({win("V", 0.0, 0.468, 0.064)})},
        {"staircase", rect(0, 0.4, 0.25, 0.2, "Staircase"), Dyn::array({win("V", 0.0, 0.468, 0.064)})},
        {"wash area", rect(0, 0.4, 0.25, 0.2, "Wash / utility"), Dyn::array({win("V", 0.0, 0.468, 0.064)})},
        {"courts get none", rect(0, 0, 1, 1, "Courtyard", true, "C"), Dyn::array()},
        {"zero-size room on the corner", rect(0, 0, 0, 0, "Bedroom"),
         Dyn::array({win("H", 0.0, 0.0, 0.0), win("V", 0.0, 0.0, 0.0)})},
    };
    for (const auto& c : cases) {
        // The room is the only one on its floor, so the windows listed can come from no other.
        Dyn plan = groundPlan(Dyn::array({c.room}));
        buildingOpenings(plan);
        EXPECT_EQ(plan["win_floors"]["Ground Floor"], c.windows) << c.name;
    }
}

// The ground floor room touches no wall while the floors below and above have three windows each.
// Empty cols and a zero vent therefore show that neither figure draws on those other floors.
TEST(Openings, EveryFloorGetsItsWindowsButOnlyTheGroundFloorFeedsTheElevation) {
    Dyn plan = planOf({{"Basement", Dyn::array({rect(0, 0, 1, 0.2, "Parking")})},
                       {"Ground Floor", Dyn::array({rect(0.3, 0.3, 0.3, 0.3, "Living")})},
                       {"Floor 1 (Upper)", Dyn::array({rect(0, 0, 1, 0.2, "Bedroom")})}},
                      40, 30, "N", 2, 720);
    buildingOpenings(plan);
    EXPECT_EQ(keysOf(plan["win_floors"]), (std::vector<std::string>{"Basement", "Ground Floor", "Floor 1 (Upper)"}));
    EXPECT_EQ(plan["win_floors"]["Basement"].size(), 3u);
    EXPECT_EQ(plan["win_floors"]["Ground Floor"], Dyn::array());
    EXPECT_EQ(plan["win_floors"]["Floor 1 (Upper)"].size(), 3u);
    EXPECT_EQ(plan["elevation"]["cols"], Dyn::array());
    EXPECT_EQ(plan["vent"], (Dyn{{"windows", 0}, {"area", 0}, {"pct", 0.0}, {"ok", false}}));
}

TEST(Openings, BlueprintCellsWhenThereIsNoDissection) {
    Dyn cells = Dyn::array({
        Dyn{{"code", "NW"}, {"bx", 0.0}, {"by", 0.0}, {"bw", 0.3}, {"bh", 0.3}, {"label", "Guest room"}, {"door", "R"}},
        Dyn{{"code", "C"}, {"bx", 0.0}, {"by", 0.3}, {"bw", 1.0}, {"bh", 0.4}, {"label", "Courtyard"}, {"door", nullptr}},
    });
    // rooms_floors is present but null, as it is for a plan that could not be dissected, and this
    // sends the reader to bp_floors.
    Dyn plan = Dyn{{"length", 40}, {"breadth", 30}, {"facing", "N"}, {"n_floors", 1}, {"ground_built", 720},
                   {"bp_floors", Dyn::array({Dyn::array({"Ground Floor", cells})})}, {"rooms_floors", nullptr}};
    Dyn rooms = _allFloorRects(plan);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0][0], "Ground Floor");
    // The cell's bx, by, bw and bh become x, y, w and h, door is dropped, and court is filled in
    // although the cell has no such key.
    EXPECT_EQ(rooms[0][1][0], (Dyn{{"x", 0.0}, {"y", 0.0}, {"w", 0.3}, {"h", 0.3}, {"code", "NW"}, {"court", false},
                                   {"label", "Guest room"}}));
    EXPECT_EQ(rooms[0][1][1]["court"], true);
    buildingOpenings(plan);
    // The court spans both walls but gets nothing; the guest room gets north and west.
    EXPECT_EQ(plan["win_floors"]["Ground Floor"], Dyn::array({win("H", 0.075, 0.0, 0.15), win("V", 0.0, 0.075, 0.15)}));
}

// Both sources are present here, and the room returned is the one from the dissection.
TEST(Openings, FloorRoomListPrefersTheDissection) {
    Dyn plan = groundPlan(Dyn::array({rect(0.1, 0.2, 0.3, 0.4, "Kitchen", false, "SE")}));
    plan["bp_floors"] = Dyn::array({Dyn::array({"Ground Floor", Dyn::array()})});
    Dyn rooms = _allFloorRects(plan);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0][1][0], (Dyn{{"x", 0.1}, {"y", 0.2}, {"w", 0.3}, {"h", 0.4}, {"code", "SE"}, {"court", false},
                                   {"label", "Kitchen"}}));
    // With neither source the result is an empty list, not null, so callers can loop over it
    // directly.
    EXPECT_EQ(_allFloorRects(Dyn{{"length", 10}}), Dyn::array());
    // A dissection list that is present but empty is still the room source.
    plan["rooms_floors"] = Dyn::array();
    plan["bp_floors"] = Dyn::array({Dyn::array({"Ground Floor", Dyn::array({Dyn{{"code", "N"}, {"bx", 0.0}}})})});
    EXPECT_EQ(_allFloorRects(plan), Dyn::array());
}

// ---------------------------------------------------------------- elevation

TEST(Openings, FrontFromTheFacing) {
    // N or S anywhere in the facing decides first, so ENE counts as north and WSW as south. Only a
    // plain E gives the east front. Whatever is left falls to west, including an empty facing and
    // the lower-case n.
    const std::pair<const char*, const char*> fronts[] = {
        {"N", "N"}, {"NE", "N"}, {"NNE", "N"}, {"ENE", "N"}, {"WNW", "N"}, {"NW", "N"}, {"S", "S"}, {"SE", "S"},
        {"ESE", "S"}, {"WSW", "S"}, {"SSW", "S"}, {"E", "E"}, {"W", "W"}, {"", "W"}, {"n", "W"},
    };
    const std::pair<const char*, const char*> names[] = {{"N", "North"}, {"S", "South"}, {"E", "East"}, {"W", "West"}};
    for (const auto& [facing, front] : fronts) {
        Dyn plan = groundPlan(Dyn::array(), 40, 30, facing);
        buildingOpenings(plan);
        EXPECT_EQ(plan["elevation"]["front"], front) << facing;
        // Finds the full name that belongs to the expected front; exactly one row matches.
        for (const auto& [f, name] : names)
            if (std::string(f) == front) {
                EXPECT_EQ(plan["elevation"]["front_name"], name) << facing;
            }
        // A north or south front runs along the length, 40 ft, and an east or west one along the
        // breadth, 30 ft.
        bool ns = std::string(front) == "N" || std::string(front) == "S";
        EXPECT_EQ(plan["elevation"]["w"], ns ? 40.0 : 30.0) << facing;
    }
}

// Only windows on the front wall enter cols, as start and width in feet: the bath's north window
// gives 0.34 x 40 = 13.6 and 0.32 x 40 = 12.8, and the south-facing bedroom is left out. The door
// centre is 0.25 x 40 = 10. After the plot is turned south the bedroom's window appears instead,
// at 0.375 x 40 = 15.
TEST(Openings, ElevationRecord) {
    Dyn plan = planOf({{"Ground Floor", Dyn::array({rect(0, 0, 1, 0.2, "Bathroom"), rect(0.25, 0.8, 0.5, 0.2, "Bed")})}},
                      40, 30, "N", 2, 720);
    plan["ent_pos"] = Dyn::array({0.25, 0.0, "T"});
    buildingOpenings(plan);
    const Dyn& e = plan["elevation"];
    EXPECT_EQ(keysOf(e), (std::vector<std::string>{"w", "h", "floor_ht", "floors", "front", "front_name", "cols", "door",
                                                   "win_ht", "parapet"}));
    EXPECT_EQ(writeJson(e),
              R"({"w":40.0,"h":21.0,"floor_ht":10.5,"floors":2,"front":"N","front_name":"North",)"
              R"("cols":[[13.6,12.8]],"door":[10.0,3.0],"win_ht":4.0,"parapet":3.0})");
    // The south face of the same ground floor when the plot faces south.
    plan["facing"] = "S";
    buildingOpenings(plan);
    EXPECT_EQ(plan["elevation"]["cols"], Dyn::parse("[[15.0,10.0]]"));
}

// The height is 10.5 ft for each storey in n_floors. The floor list is empty here, so it plays no
// part.
TEST(Openings, StoreysSetTheHeight) {
    const std::pair<int, double> cases[] = {{1, 10.5}, {2, 21.0}, {3, 31.5}, {4, 42.0}};
    for (const auto& [n, h] : cases) {
        Dyn plan = planOf({}, 40, 30, "N", n);
        buildingOpenings(plan);
        EXPECT_EQ(plan["elevation"]["h"], h);
        EXPECT_EQ(plan["elevation"]["floors"], n);
    }
}

TEST(Openings, EastAndWestFrontsUseTheBreadth) {
    Dyn plan = groundPlan(Dyn::array({rect(0.7, 0.1, 0.3, 0.5, "Living"), rect(0, 0.5, 0.3, 0.5, "Toilet")}), 40, 30, "E");
    // There is no ent_pos, so the door is placed from this compass name: on an east front NE lies
    // 0.16 of the way down from the north end.
    plan["ent"] = "NE";
    buildingOpenings(plan);
    // Living: V on the east wall at y 0.1 + 0.125 = 0.225, len 0.25 -> [6.8, 7.5] ft along 30.
    EXPECT_EQ(plan["elevation"]["cols"], Dyn::parse("[[6.8,7.5]]"));
    EXPECT_EQ(plan["elevation"]["door"], Dyn::parse("[4.8,3.0]"));  // 0.16 x 30
    plan["facing"] = "W";
    buildingOpenings(plan);
    // Toilet: y 0.5 + 0.68 x 0.5 / 2 = 0.67, len 0.16.
    EXPECT_EQ(plan["elevation"]["cols"], Dyn::parse("[[20.1,4.8]]"));
}

struct DoorCase {
    const char* name;
    const char* facing;
    // Tells a record without the ent_pos key from one where the key is present but null; both have
    // to fall back to ent.
    bool hasEntPos;
    Dyn entPos;
    // An empty text means that the key is left out of the record.
    const char* ent;
    // In feet along the front, from its west end or, on an east or west front, from its north end.
    double centre;
};

// ent_pos wins if it has enough entries. A north or south front uses its first number, 0.375 x 40
// = 15, an east or west front its second, 0.3 x 30 = 9. Otherwise ent picks a fixed share of the
// front: SE on a south front is the far end, 40 ft, and SW on a west front is 0.84 x 30 = 25.2. A
// name that is missing or not on that front gives the middle.
TEST(Openings, DoorCentre) {
    const DoorCase cases[] = {
        {"south front, ent SE, no ent_pos", "S", false, nullptr, "SE", 40.0},
        {"south front, unknown ent", "S", false, nullptr, "C", 20.0},
        {"south front, no ent at all", "S", false, nullptr, "", 20.0},
        {"ent_pos wins over ent", "S", true, Dyn::array({0.375, 1.0, "B"}), "SE", 15.0},
        {"ent_pos null falls back to ent", "N", true, nullptr, "NW", 0.0},
        {"ent_pos too short falls back", "N", true, Dyn::array({0.9}), "N", 20.0},
        {"east front uses the breadth share", "E", true, Dyn::array({1.0, 0.3, "R"}), "E", 9.0},
        {"west front, ent SW", "W", false, nullptr, "SW", 25.2},
        {"east front, ent N", "E", false, nullptr, "N", 0.0},
    };
    for (const auto& c : cases) {
        Dyn plan = groundPlan(Dyn::array(), 40, 30, c.facing);
        if (c.hasEntPos) plan["ent_pos"] = c.entPos;
        if (*c.ent) plan["ent"] = c.ent;
        buildingOpenings(plan);
        EXPECT_EQ(plan["elevation"]["door"], Dyn::array({c.centre, 3.0})) << c.name;
    }
}

// ---------------------------------------------------------------- ventilation

struct VentCase {
    const char* name;
    // groundBuilt is in square feet and is what the window area is divided by; length alone sets
    // the window area in these cases.
    double length, groundBuilt;
    long long windows, area;
    double pct;
    bool ok;
};

// The limit is inclusive, so exactly 10 % passes and 9.9 fails. A built area of zero is replaced
// by 1 to avoid dividing by zero, which gives 120 / 1 x 100 = 12000. An area of 62.5 is a tie and
// goes to the even 62.
TEST(Openings, VentilationTenPercentRule) {
    // One living room in the middle of the north wall, half the length wide: its window is a
    // quarter of the length, 4 ft high, so the window area in sq ft equals the length in ft.
    const VentCase cases[] = {
        {"120 of 1000", 120, 1000, 1, 120, 12.0, true},
        {"99 of 1000", 99, 1000, 1, 99, 9.9, false},
        {"exactly 10 %", 100, 1000, 1, 100, 10.0, true},
        {"no ground built divides by one", 120, 0, 1, 120, 12000.0, true},
        {"area is rounded half to even", 62.5, 10000, 1, 62, 0.6, false},
    };
    for (const auto& c : cases) {
        Dyn plan = planOf({{"Ground Floor", Dyn::array({rect(0.25, 0, 0.5, 0.3, "Living")})}}, c.length, 30, "N", 1,
                          c.groundBuilt);
        buildingOpenings(plan);
        const Dyn& v = plan["vent"];
        EXPECT_EQ(keysOf(v), (std::vector<std::string>{"windows", "area", "pct", "ok"})) << c.name;
        EXPECT_EQ(v["windows"], c.windows) << c.name;
        EXPECT_EQ(v["area"], c.area) << c.name;
        EXPECT_EQ(v["pct"], c.pct) << c.name;
        EXPECT_EQ(v["ok"], c.ok) << c.name;
    }
}

TEST(Openings, VentilationCountsWestAndEastWindowsAgainstTheBreadth) {
    // A bath down the west wall: V window len 0.32 x 30 ft x 4 ft = 38.4 sq ft.
    Dyn plan = planOf({{"Ground Floor", Dyn::array({rect(0, 0.3, 0.2, 1.0, "Bath")})}}, 40, 30, "N", 1, 300);
    // From y 0 the room spans the whole west side and so touches the north, west and south walls.
    // Its east side, at x 0.2, is inside the floor and gets no window.
    plan["rooms_floors"][0][1]["rects"][0]["y"] = 0.0;
    buildingOpenings(plan);
    EXPECT_EQ(plan["vent"]["windows"], 3);  // north, south, west
    // north + south: 0.064 x 40 x 4 = 10.24 each; west: 0.32 x 30 x 4 = 38.4; total 58.88
    EXPECT_EQ(plan["vent"]["area"], 59);
    // Taken from the unrounded area: 58.88 / 300 is 19.63 %, shown as 19.6, whereas the rounded 59
    // would give 19.7.
    EXPECT_EQ(plan["vent"]["pct"], 19.6);
}

// ---------------------------------------------------------------- the record

TEST(Openings, AddsThreeKeysInOrderAndReturnsTheSameRecord) {
    Dyn plan = groundPlan(Dyn::array({rect(0, 0, 1, 0.2, "Bathroom")}));
    Dyn& out = buildingOpenings(plan);
    // The record is changed in place and the same object is returned, so a caller who needs the
    // record as it was has to copy it first.
    EXPECT_EQ(&out, &plan);
    auto keys = keysOf(plan);
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"win_floors", "elevation", "vent"}));
    // Running it again replaces the values in place.
    buildingOpenings(plan);
    // Equal key lists show that a second run neither appends keys nor moves them. It is therefore
    // fine to call the function again after changing the rooms or the facing, as other tests here
    // do.
    EXPECT_EQ(keysOf(plan), keys);
}

// Both room sources are absent, not null. win_floors is then an empty object, and the door goes to
// the middle of the front, 40 / 2 = 20.
TEST(Openings, PlanWithoutRoomsGetsEmptyResults) {
    Dyn plan = Dyn{{"length", 40}, {"breadth", 30}, {"facing", "N"}, {"n_floors", 1}, {"ground_built", 720}};
    buildingOpenings(plan);
    EXPECT_EQ(writeJson(plan["win_floors"]), "{}");
    EXPECT_EQ(plan["elevation"]["cols"], Dyn::array());
    EXPECT_EQ(plan["elevation"]["door"], Dyn::parse("[20.0,3.0]"));
    // The text shows the number types too: windows and area are integers, pct is a float even when
    // it is zero.
    EXPECT_EQ(writeJson(plan["vent"]), R"({"windows":0,"area":0,"pct":0.0,"ok":false})");
}

TEST(Openings, OddRecordsNeverBreak) {
    // Covers an empty record, floors and rooms of the wrong type, text where numbers belong, a
    // tiny and a huge plot, and negative sizes. The checks below refer to entries by index, so a
    // new record has to go in without shifting them.
    std::vector<Dyn> plans = {
        Dyn::object(),
        Dyn{{"rooms_floors", Dyn::array({Dyn::array({"Ground Floor", Dyn{{"rects", Dyn::array({Dyn::object(), 5})}}}),
                                         Dyn::array({7, 8}), "junk", Dyn::array({"Floor 1 (Upper)", nullptr})})}},
        Dyn{{"bp_floors", Dyn::array({Dyn::array({"Ground Floor", Dyn::array({Dyn{{"label", 3}}})})})},
            {"facing", 12}, {"n_floors", "two"}, {"ent_pos", Dyn::array({"a", "b"})}},
        groundPlan(Dyn::array({rect(0, 0, 1, 1, "Living"), rect(0, 0, 0, 0, "")}), 5, 5),
        groundPlan(Dyn::array({rect(0, 0, 1, 1, "Living")}), 100000, 100000),
        groundPlan(Dyn::array({rect(0, 0, 1e300, 1e300, "Living")}), 1e300, 1e300),
        groundPlan(Dyn::array({rect(-5, -5, 20, 20, "Toilet")}), -40, 0),
    };
    // These two have to be set before the loop: 2.6 storeys are rounded to 3, and a null count
    // becomes 1.
    plans.back()["n_floors"] = 2.6;
    plans[0]["n_floors"] = nullptr;
    for (auto& p : plans) {
        buildingOpenings(p);
        // With sides of 1e300 a plain product of two lengths goes past the largest double and
        // becomes infinite; the results must be finite even then.
        expectFinite(p["win_floors"], "win_floors");
        expectFinite(p["elevation"], "elevation");
        expectFinite(p["vent"], "vent");
    }
    EXPECT_EQ(plans[0]["elevation"]["floors"], 1);
    EXPECT_EQ(plans[0]["elevation"]["front"], "W");  // no facing names N, S or E
    EXPECT_EQ(plans[0]["elevation"]["front_name"], "West");
    EXPECT_EQ(plans.back()["elevation"]["floors"], 3);
    EXPECT_EQ(plans[4]["vent"]["area"], 800000);  // 4 windows of half of 100,000 ft, 4 ft high
    Dyn notAMap = Dyn::array({1, 2});
    // Something that is not an object is handed back untouched, with no keys added.
    EXPECT_EQ(buildingOpenings(notAMap), Dyn::array({1, 2}));
}

// ---------------------------------------------------------------- the command

TEST(OpeningsCli, BuildingOpeningsPrintsTheExtendedRecord) {
    Dyn plan = groundPlan(Dyn::array({rect(0, 0, 1, 0.2, "Bathroom")}));
    // The command takes a list of arguments, so the plan is wrapped in an array of one.
    CliResult r = callOp("buildingOpenings", writeJson(Dyn::array({plan})));
    ASSERT_EQ(r.status, 0);
    Dyn expect = plan;
    buildingOpenings(expect);
    // Comparing the text and not the parsed value also covers key order, number formatting and the
    // closing newline.
    EXPECT_EQ(r.out, writeJson(expect) + "\n");
}

// Status 2 covers an argument that is not a record, a missing argument and one too many.
TEST(OpeningsCli, BadInputExitsWithTwo) {
    EXPECT_EQ(callOp("buildingOpenings", "[5]").status, 2);
    EXPECT_EQ(callOp("buildingOpenings", "[]").status, 2);
    EXPECT_EQ(callOp("buildingOpenings", "[{}, {}]").status, 2);
}

// ---------------------------------------------------------------- the pipeline

namespace {

// The steps have to run in this order, as each extends the record left by the one before. Leaving
// corners null gives a regular plot; bedrooms are fixed at 3.
Dyn pipelinePlan(double length, double breadth, const char* facing, int floors, const Dyn& corners = nullptr) {
    HousePlanArgs a;
    a.corners = corners;
    Dyn plan = housePlan(length, breadth, 3, facing, floors, a);
    attachBlueprint(plan);
    solveDissection(plan);
    return plan;
}

// The window area of the ground floor, recounted from the record.
double groundWindowArea(const Dyn& plan) {
    // Adds up length in feet times the 4 ft window height, taking the plot's length for H windows
    // and its breadth for V ones. It works from the finished window list, so it checks the vent
    // figures without sharing their code.
    double area = 0;
    for (const auto& w : plan["win_floors"]["Ground Floor"])
        area += w["len"].get<double>() * (w["o"] == "H" ? _d0(plan["length"]) : _d0(plan["breadth"])) * 4.0;
    return area;
}

}  // namespace

TEST(OpeningsPipeline, ThirtyByFiftyHome) {
    Dyn plan = pipelinePlan(30, 50, "N", 2);
    buildingOpenings(plan);
    ASSERT_TRUE(plan["rooms_floors"].is_array());
    std::vector<std::string> names;
    for (const auto& f : plan["floors"]) names.push_back(f[0]);
    // Each floor of the plan needs an entry, in the same order, even if that floor has no windows.
    EXPECT_EQ(keysOf(plan["win_floors"]), names);
    EXPECT_FALSE(plan["win_floors"]["Ground Floor"].empty());
    const Dyn& e = plan["elevation"];
    EXPECT_EQ(e["floor_ht"], 10.5);
    EXPECT_EQ(e["w"], 30.0);
    EXPECT_EQ(e["h"], 21.0);
    EXPECT_EQ(e["front"], "N");
    // On a north front the first number of ent_pos is multiplied by the length, 30 ft.
    EXPECT_EQ(e["door"][0], _r1(plan["ent_pos"][0].get<double>() * 30));
    const Dyn& v = plan["vent"];
    double area = groundWindowArea(plan);
    EXPECT_EQ(v["windows"], plan["win_floors"]["Ground Floor"].size());
    EXPECT_EQ(v["area"], pyInt(area));
    // Uses the unrounded area, as the record does; starting from v["area"] could shift the last
    // digit.
    EXPECT_EQ(v["pct"], pyRound(area / _d0(plan["ground_built"]) * 100, 1));
    EXPECT_EQ(v["ok"], v["pct"].get<double>() >= 10);
    // Every window sits on an outside wall, inside the footprint.
    for (auto it = plan["win_floors"].begin(); it != plan["win_floors"].end(); ++it)
        for (const auto& w : it.value()) {
            double a = w["o"] == "H" ? w["x"].get<double>() : w["y"].get<double>();
            EXPECT_GE(a, 0.0);
            // The small allowance covers rounding in the sum of start and length; the start itself
            // is checked against exactly 0.
            EXPECT_LE(a + w["len"].get<double>(), 1.0 + 1e-9);
        }
}

// A cut corner leaves the plan without a dissection, so these windows come from the blueprint
// cells. The front is on the East, hence the width is the breadth, 60 ft.
TEST(OpeningsPipeline, IrregularPlanUsesTheBlueprint) {
    Dyn plan = pipelinePlan(40, 60, "E", 1, Dyn{{"NE", "cut"}});
    ASSERT_TRUE(plan["rooms_floors"].is_null());
    buildingOpenings(plan);
    EXPECT_FALSE(plan["win_floors"]["Ground Floor"].empty());
    EXPECT_EQ(plan["elevation"]["front"], "E");
    EXPECT_EQ(plan["elevation"]["w"], 60.0);
    EXPECT_EQ(plan["vent"]["windows"], plan["win_floors"]["Ground Floor"].size());
}

// Runs the finite check at both ends of the size range. SW contains an S, so the front is south.
TEST(OpeningsPipeline, ExtremePlots) {
    for (double side : {5.0, 100000.0}) {
        Dyn plan = pipelinePlan(side, side, "SW", 4);
        buildingOpenings(plan);
        expectFinite(plan["win_floors"], "win_floors");
        expectFinite(plan["elevation"], "elevation");
        expectFinite(plan["vent"], "vent");
        EXPECT_EQ(plan["elevation"]["front"], "S");
    }
}

// Each printed record is parsed and wrapped as the single argument of the next command. The status
// is asserted first, because a failed step would leave nothing useful to parse. Equal results show
// that passing the record through text four times loses nothing the openings depend on.
TEST(OpeningsCli, PlanChainRunsThroughTheCommand) {
    CliResult p = callOp("housePlan", "[30,50,3,\"N\",2]");
    ASSERT_EQ(p.status, 0);
    CliResult b = callOp("attachBlueprint", writeJson(Dyn::array({Dyn::parse(p.out)})));
    ASSERT_EQ(b.status, 0);
    CliResult d = callOp("solveDissection", writeJson(Dyn::array({Dyn::parse(b.out)})));
    ASSERT_EQ(d.status, 0);
    CliResult o = callOp("buildingOpenings", writeJson(Dyn::array({Dyn::parse(d.out)})));
    ASSERT_EQ(o.status, 0);
    Dyn plan = Dyn::parse(o.out);
    Dyn direct = pipelinePlan(30, 50, "N", 2);
    buildingOpenings(direct);
    EXPECT_EQ(plan["win_floors"], direct["win_floors"]);
    EXPECT_EQ(plan["elevation"], direct["elevation"]);
    EXPECT_EQ(plan["vent"], direct["vent"]);
}
