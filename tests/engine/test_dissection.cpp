// Room dissection of a plan: rooms of every floor, the ground-floor schedule,
// user targets, the shortfall note, and the command end to end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/compass.h"
#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Runs the room dissection on plans of many shapes and checks what it writes back. solveDissection
// edits the record it is given, so tests copy whatever they want as a baseline before calling it.
// Plans come from planned, which chains housePlan and attachBlueprint, or from groundOnly, a
// hand-made record of one floor; floorRooms and hasShortfallNote then read the result. Later tests
// call _groundSchedule, _cellsOf and _layRooms directly, and run the same chain as commands
// through callOp, comparing it with the in-process result.
Dyn planned(double L, double B, std::string_view facing = "N", int floors = 2, HousePlanArgs args = {}) {
    Dyn plan = housePlan(L, B, 3, facing, floors, args);
    attachBlueprint(plan);
    return plan;
}

// Searches the [name, rooms] pairs and returns a reference into the plan, so the plan must outlive
// it and its rooms must not be replaced meanwhile. An unknown floor gives a shared null record,
// which lets callers still bind a reference.
const Dyn& floorRooms(const Dyn& plan, const std::string& name) {
    for (const auto& f : plan["rooms_floors"])
        if (f[0] == name) return f[1];
    static const Dyn none;
    return none;
}

// Shared by the prefix search below and the full text expected in the shortfall test, so a change
// of wording has to keep both in step.
const std::string kShortfallStart = "Rooms are about ";

// rfind with position 0 can match only at the start, which makes this a "starts with" test. Every
// note visited has to be a text, or get throws.
bool hasShortfallNote(const Dyn& plan) {
    for (const auto& n : plan["notes"])
        if (n.get<std::string>().rfind(kShortfallStart, 0) == 0) return true;
    return false;
}

}  // namespace

TEST(SolveDissection, ThirtyByFiftyHasTwoBandsAndACorridorForEveryFacing) {
    for (std::string_view facing : zones16) {
        SCOPED_TRACE(std::string(facing));
        Dyn plan = planned(30, 50, facing);
        solveDissection(plan);
        const Dyn& ground = floorRooms(plan, "Ground Floor");
        ASSERT_TRUE(ground.is_object());
        // Positions are fractions of the plot: the corridor runs from 13 to 16.5 ft, so x is 13 /
        // 30 = 0.4333 and w is 3.5 / 30 = 0.1167.
        EXPECT_EQ(ground["corridor"]["x"], 0.4333);
        EXPECT_EQ(ground["corridor"]["w"], 0.1167);
        ASSERT_FALSE(ground["rects"].empty());
        for (const auto& r : ground["rects"]) {
            // x and w are rounded separately, so their sum can pass the true edge by a hair; the
            // limits 0.4334 and 1.0001 leave room for that.
            const double x = r["x"].get<double>(), w = r["w"].get<double>();
            // Band 0 ... 13 ft or 16.5 ... 30 ft across.
            EXPECT_TRUE((x >= 0 && x + w <= 0.4334) || (x >= 0.55 && x + w <= 1.0001)) << writeJson(r);
        }
    }
}

TEST(SolveDissection, EveryFloorGetsRectsAndTheGroundItsSchedule) {
    Dyn plan = planned(40, 60, "E", 3);
    // Copied before the solve, which overwrites the schedule; the later inequality shows that the
    // blueprint's rows were really replaced.
    const Dyn bpSchedule = plan["schedule"];
    solveDissection(plan);
    const Dyn& rf = plan["rooms_floors"];
    // Has to stop the test on failure, because the loop uses one index for both lists.
    ASSERT_EQ(rf.size(), plan["floors"].size());
    for (size_t i = 0; i < rf.size(); ++i) {
        EXPECT_EQ(rf[i][0], plan["floors"][i][0]);
        EXPECT_EQ(rf[i][1].size(), 2u);
        EXPECT_TRUE(rf[i][1].contains("rects"));
        EXPECT_TRUE(rf[i][1].contains("corridor"));
    }
    // The expected rows come from the same helper, fed with the solved rooms. This checks that the
    // ground floor and the plot size reach the plan, while the arithmetic is checked by the
    // GroundSchedule test.
    const auto [rows, circulation] =
        _groundSchedule(floorRooms(plan, "Ground Floor")["rects"], floorRooms(plan, "Ground Floor")["corridor"], 40, 60);
    EXPECT_EQ(plan["schedule"], rows);
    EXPECT_NE(plan["schedule"], bpSchedule);
    EXPECT_EQ(plan["circulation"], pyInt(circulation));
    EXPECT_TRUE(plan["circulation"].is_number_integer());
    // The keys that were there keep their places; the new one comes last.
    std::string last;
    // Leaves the last key visited in last, so the check depends on the record keeping its keys in
    // insertion order.
    for (const auto& [k, v] : plan.items()) last = k;
    EXPECT_EQ(last, "rooms_floors");
}

TEST(SolveDissection, IrregularAndFreeformPlansKeepTheBlueprint) {
    HousePlanArgs cut;
    cut.corners = Dyn{{"NE", "cut"}};
    Dyn irregular = planned(40, 60, "N", 2, cut);
    const Dyn before = irregular;
    solveDissection(irregular);
    EXPECT_TRUE(irregular["rooms_floors"].is_null());
    EXPECT_EQ(irregular["schedule"], before["schedule"]);
    EXPECT_EQ(irregular["circulation"], before["circulation"]);
    EXPECT_EQ(irregular["notes"], before["notes"]);

    // The same 40 x 60 size without a cut corner, so the flag alone has to turn the dissection
    // off.
    Dyn freeform = planned(40, 60);
    freeform["freeform"] = true;
    solveDissection(freeform);
    EXPECT_TRUE(freeform["rooms_floors"].is_null());
}

TEST(SolveDissection, TargetsOfZeroOrLessAreIgnored) {
    Dyn plain = planned(40, 60);
    Dyn zeroed = plain;
    solveDissection(plain);
    // Covers an integer zero, a negative number and a real zero; all must give the rooms of a
    // solve without targets.
    solveDissection(zeroed, Dyn{{"SW", 0}, {"N", -50}, {"C", 0.0}});
    EXPECT_EQ(zeroed["rooms_floors"], plain["rooms_floors"]);
    EXPECT_EQ(zeroed["schedule"], plain["schedule"]);
}

TEST(SolveDissection, UserTargetsResizeTheBands) {
    // On 40 x 60 the first band's depth follows the West column's share of
    // all targets: a large W target widens it.
    Dyn plain = planned(40, 60);
    Dyn wide = plain;
    solveDissection(plain);
    solveDissection(wide, Dyn{{"W", 900}});
    const double plainX = floorRooms(plain, "Ground Floor")["corridor"]["x"].get<double>();
    const double wideX = floorRooms(wide, "Ground Floor")["corridor"]["x"].get<double>();
    // x is a fraction of the 40 ft length, so the corridor has to move by more than 0.05 x 40 = 2
    // ft, well beyond rounding.
    EXPECT_GT(wideX, plainX + 0.05);
}

struct ShortfallCase {
    double L, B;
    long long pct;  // 0 for no note
};

// The 20 % limit applies to the rounded figure: 792 of 985 is 19.6 % below, which rounds to 20 and
// brings the note, while 18.8 % rounds to 19 and does not.
TEST(SolveDissection, ShortfallNoteFromTwentyPercent) {
    // Ground floors of three bedrooms on two floors: usual area 985 sq ft.
    const ShortfallCase cases[] = {
        {20, 47, 0},   // 800 built: 18.8 % below -> 19, no note
        {21, 44, 20},  // 792 built: 19.6 % below -> 20
        {24, 33, 30},  // 693 built: 29.6 % below -> 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + " x " + std::to_string(c.B));
        Dyn plan = planned(c.L, c.B);
        // The plan can already carry notes of its own, so the shortfall note is counted against
        // this number.
        const size_t notesBefore = plan["notes"].size();
        solveDissection(plan);
        if (c.pct == 0) {
            EXPECT_EQ(plan["notes"].size(), notesBefore);
            continue;
        }
        ASSERT_EQ(plan["notes"].size(), notesBefore + 1);
        EXPECT_EQ(plan["notes"].back(),
                  kShortfallStart + std::to_string(c.pct) +
                      "% below their usual sizes on this plot — add a floor or plan fewer rooms for comfortable sizes.");
        // Targets of the user, even ones that change nothing, silence it.
        Dyn withTargets = planned(c.L, c.B);
        // Starts from a fresh plan, since the first one already holds the note. A target of 0
        // resizes nothing, yet giving any targets at all is enough to drop the note.
        solveDissection(withTargets, Dyn{{"N", 0}});
        EXPECT_FALSE(hasShortfallNote(withTargets));
    }
}

// A bare plan record of one ground floor with the given programme.
Dyn groundOnly(double L, double B, const Dyn& programme) {
    // Dyn::array keeps the [name, programme] pair a list; plain braces around a text and a value
    // are how this file writes map entries. Notes start empty, so a test can compare the whole
    // list.
    return Dyn{{"length", L}, {"breadth", B}, {"front", "E"},
               {"floors", Dyn::array({Dyn::array({"Ground Floor", programme})})}, {"notes", Dyn::array()}};
}

struct CentreCase {
    Dyn labels;
    Dyn targets;
    double total;  // the C rects' target shares summed
};

TEST(SolveDissection, CentreTargetOfAnOpenCourtIsFortyFive) {
    const CentreCase cases[] = {
        {Dyn::array(), Dyn(), 45.0},
        {Dyn::array({"Open"}), Dyn(), 45.0},
        // Two parts: 100 ("Open" has no keyword) + 20.
        {Dyn::array({"Open", "Tulsi"}), Dyn(), 120.0},
        {Dyn::array({"Open"}), Dyn{{"C", 60}}, 60.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(writeJson(c.labels) + " " + writeJson(c.targets));
        Dyn plan = groundOnly(40.0, 60.0, Dyn{{"N", {"Drawing"}}, {"C", c.labels}});
        solveDissection(plan, c.targets);
        // A centre with two labels can give several rects of code C, each with its own share, so
        // the shares are summed: 100 + 20 must come back as 120.
        double total = 0;
        for (const auto& r : floorRooms(plan, "Ground Floor")["rects"])
            if (r["code"] == "C") total += r["tgt_raw"].get<double>();
        EXPECT_EQ(total, c.total);
    }
}

struct UsualCase {
    double L;
    long long area;
    const char* note;  // empty for none
};

// 79 sq ft against 100 is 21 % below and brings the note; 116 is above 100 and brings none.
// Measured against 220, 116 would be 47 % below, so the second case would fail if the first piece
// were read.
TEST(SolveDissection, ShortfallReadsTheUsualAreaOfTheLastLabelPiece) {
    // "Display / Reception" is usually 100 sq ft (its "Reception"), not the
    // 220 of a display floor.
    const UsualCase cases[] = {
        {10.0, 79,
         "Rooms are about 21% below their usual sizes on this plot — add a floor or plan fewer rooms for "
         "comfortable sizes."},
        {14.0, 116, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.L);
        Dyn plan = groundOnly(c.L, 30.0, Dyn{{"N", {"Display / Reception"}}});
        solveDissection(plan);
        ASSERT_EQ(plan["schedule"].size(), 1u);
        EXPECT_EQ(plan["schedule"][0]["area"], c.area);
        // Tests the first character, so note may be empty but not a null pointer. The whole list
        // is compared, which also rules out any other note.
        if (*c.note) EXPECT_EQ(plan["notes"], Dyn::array({c.note}));
        else EXPECT_TRUE(plan["notes"].empty());
    }
}

TEST(SolveDissection, WithoutAGroundFloorTheScheduleStays) {
    Dyn plan = planned(30, 50);
    // The remaining floors are gathered in a new list and assigned after the loop, because the
    // loop is still walking the plan's own list.
    Dyn floors = Dyn::array();
    for (const auto& f : plan["floors"])
        if (f[0] != "Ground Floor") floors.push_back(f);
    plan["floors"] = floors;
    const Dyn schedule = plan["schedule"];
    solveDissection(plan);
    EXPECT_EQ(plan["rooms_floors"].size(), floors.size());
    EXPECT_EQ(plan["schedule"], schedule);
    EXPECT_FALSE(hasShortfallNote(plan));
}

TEST(SolveDissection, MalformedRecordsDoNotThrow) {
    Dyn empty = Dyn::object();
    EXPECT_NO_THROW(solveDissection(empty));
    EXPECT_TRUE(empty["rooms_floors"].is_null());
    // One floor entry is a bare text, the other has a number for its programme, and the entrance
    // position starts with a text. Two entries go in and one result comes out.
    Dyn odd = Dyn{{"length", 30}, {"breadth", 50}, {"floors", Dyn::array({"x", Dyn::array({"Ground Floor", 5})})},
                  {"ent_pos", Dyn::array({"a", 1})}};
    EXPECT_NO_THROW(solveDissection(odd));
    EXPECT_EQ(odd["rooms_floors"].size(), 1u);
}

TEST(GroundSchedule, ShareOfTheBuiltAreaAndCirculation) {
    // The court's area is 42 though 10 x 4 is 40, so the expected sum shows that the area field is
    // used and not the product of the sides.
    const Dyn rects = Dyn::array({
        Dyn{{"code", "SE"}, {"label", "Kitchen"}, {"wft", 10}, {"hft", 11}, {"area", 110}, {"tgt_raw", 220.0}, {"court", false}},
        Dyn{{"code", "C"}, {"label", "Courtyard"}, {"wft", 10}, {"hft", 4}, {"area", 42}, {"tgt_raw", 45.0}, {"court", true}},
        Dyn{{"code", "NW"}, {"label", "Toilet"}, {"wft", 5}, {"hft", 9}, {"area", 45}, {"tgt_raw", 45.0}, {"court", false}},
        Dyn{{"code", "NW"}, {"label", "Utility"}, {"wft", 5}, {"hft", 9}, {"area", 45}, {"tgt_raw", 45.0}, {"court", false}},
    });
    const Dyn corridor = {{"x", 0.4}, {"y", 0.0}, {"w", 0.1}, {"h", 1.0}};
    const auto [rows, circulation] = _groundSchedule(rects, corridor, 30, 50);
    // Courts 42 + corridor 3 x 50 ft; targets share 200 sq ft as 220 : 45 : 45.
    EXPECT_EQ(circulation, 192.0);
    // The court gets no row and its target takes no share. The kitchen's target is 200 x 220 / 310
    // = 142, so its delta is 110 - 142 = -32; each 45 becomes 29, with delta 16. The percentage is
    // of the whole plot: 110 / 1500 gives 7.
    EXPECT_EQ(writeJson(rows),
              R"([{"room":"Kitchen","zone":"SE","w":10,"h":11,"area":110,"pct":7,"target":142,"delta":-32},)"
              R"({"room":"Toilet","zone":"NW","w":5,"h":9,"area":45,"pct":3,"target":29,"delta":16},)"
              R"({"room":"Utility","zone":"NW","w":5,"h":9,"area":45,"pct":3,"target":29,"delta":16}])");
    // Rows of equal area keep the order of the rects.
    const Dyn swapped = Dyn::array({rects[3], rects[2]});
    // With no court and a null corridor nothing counts as circulation, hence 0.
    const auto [rows2, circ2] = _groundSchedule(swapped, Dyn(), 30, 50);
    EXPECT_EQ(rows2[0]["room"], "Utility");
    EXPECT_EQ(circ2, 0.0);
}

TEST(CellsOf, ProgrammeOfAFloorEntry) {
    const Dyn entry = Dyn::array({"Ground Floor", Dyn{{"NE", {"Pooja"}}, {"C", {"Open"}}}});
    // Comparing the written text also fixes the order of the zones, which comparing values might
    // not. An entry without a programme must give an empty map.
    EXPECT_EQ(writeJson(_cellsOf(entry)), R"({"NE":["Pooja"],"C":["Open"]})");
    EXPECT_EQ(writeJson(_cellsOf(Dyn::array({"x"}))), "{}");
}

TEST(SolveDissectionCommand, ChainPrintsTheExtendedRecord) {
    const CliResult p1 = callOp("housePlan", R"([30,50,3,"E",2])");
    ASSERT_EQ(p1.status, 0);
    // Each command's output becomes the single argument of the next by wrapping it in brackets; a
    // newline at its end is only white space in JSON.
    const CliResult p2 = callOp("attachBlueprint", "[" + p1.out + "]");
    ASSERT_EQ(p2.status, 0);
    const CliResult p3 = callOp("solveDissection", "[" + p2.out + "]");
    ASSERT_EQ(p3.status, 0);
    EXPECT_EQ(std::count(p3.out.begin(), p3.out.end(), '\n'), 1);
    const Dyn plan = Dyn::parse(p3.out);
    EXPECT_EQ(writeJson(floorRooms(plan, "Ground Floor")["corridor"]), R"({"x":0.4333,"y":0.0,"w":0.1167,"h":1.0})");

    Dyn expected = planned(30, 50, "E");
    solveDissection(expected);
    // (The command keeps the plot's whole numbers as integers; compare values.)
    EXPECT_TRUE(plan == expected);

    const CliResult withTargets = callOp("solveDissection", "[" + p2.out + "]", R"({"targets":{"W":900}})");
    ASSERT_EQ(withTargets.status, 0);
    // Built anew, because expected has already been solved without targets. The inequality below
    // shows that the option had an effect, and null targets must print exactly what no option
    // prints.
    Dyn expected2 = planned(30, 50, "E");
    solveDissection(expected2, Dyn{{"W", 900}});
    EXPECT_TRUE(Dyn::parse(withTargets.out) == expected2);
    EXPECT_FALSE(Dyn::parse(withTargets.out) == expected);
    EXPECT_EQ(callOp("solveDissection", "[" + p2.out + "]", R"({"targets":null})").out, p3.out);
}

TEST(SolveDissectionCommand, BadInputExitsWithTwo) {
    // The first text is the argument list, the second the options. In order: no plan, a plan that
    // is not a map, targets as a list, a target that is not a number, an unknown option name, and
    // one argument too many.
    const char* cases[][2] = {
        {"[]", ""},
        {"[5]", ""},
        {R"([{"length":30}])", R"({"targets":[1]})"},
        {R"([{"length":30}])", R"({"targets":{"N":"big"}})"},
        {R"([{"length":30}])", R"({"target":{}})"},
        {R"([{"length":30},{}])", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(callOp("solveDissection", c[0], c[1]).status, 2) << c[0] << " " << c[1];
}

// A layout search lays out the rooms alone: the same rooms, corridors and
// zones as the full dissection with only what the search reads of each room,
// no schedule, no shortfall note; one room cache serves every plan of the
// search.
TEST(LayRooms, GivesTheFullDissectionsRoomsWithoutFurnitureOrSchedule) {
    struct Case {
        double L, B;
        const char* facing;
        int floors;
        const char* biz;
        int tilt;
    };
    const Case cases[] = {
        {30, 50, "N", 2, "", 0},        {60, 40, "SE", 3, "", 12},   {18, 70, "W", 1, "", 0},
        {45, 45, "NE", 2, "retail", 0}, {94, 47.6, "S", 2, "restaurant", -9}, {22, 14, "E", 1, "", 0},
    };
    // One cache is kept through plans of different size, facing and use, so a room wrongly reused
    // from an earlier plan would show up in the comparison.
    RoomCache shared;
    // Counts the full solves that add a shortfall note. At least one must, or the check that the
    // lean notes stay unchanged would prove little.
    int shortfalls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + "x" + std::to_string(c.B) + " " + c.facing + " " + c.biz);
        HousePlanArgs args;
        args.biz = c.biz;
        args.tilt = c.tilt;
        Dyn full = planned(c.L, c.B, c.facing, c.floors, args);
        Dyn lean = full;
        solveDissection(full);
        // The blueprint's schedule stays; the dissection's is not written.
        const Dyn before = lean;
        _layRooms(lean, shared);
        // Shows that the full solve does change the schedule here, which gives the unchanged lean
        // schedule on the next line its meaning.
        EXPECT_NE(full["schedule"], before["schedule"]);
        EXPECT_EQ(lean["schedule"], before["schedule"]);
        EXPECT_EQ(lean["notes"], before["notes"]);
        shortfalls += hasShortfallNote(full);
        // The full rooms with only the keys a search reads are the lean rooms.
        Dyn kept = full["rooms_floors"];
        size_t furnished = 0;
        const std::set<std::string> read = {"code", "label", "x", "y", "w", "h", "court", "pz", "zx", "zy"};
        for (auto& f : kept)
            for (auto& r : f[1]["rects"]) {
                // Counted before the keys are filtered, since furn is dropped by the filter; a
                // count above zero proves there was furniture to leave out.
                furnished += !r["furn"].empty();
                Dyn only = Dyn::object();
                // Copies the kept keys in their existing order, because the final comparison is of
                // written text, where order counts.
                for (auto it = r.begin(); it != r.end(); ++it)
                    if (read.count(it.key())) only[it.key()] = *it;
                r = std::move(only);
            }
        EXPECT_GT(furnished, 0u);
        EXPECT_EQ(writeJson(lean["rooms_floors"]), writeJson(kept));
    }
    EXPECT_GT(shortfalls, 0);
}
