/*
 * Tests edits to the rooms of a plan made by dissectHouse: swapping two rooms, moving a wall,
 * changing a use and moving a door. Many tests start from one shared 30 × 50 ft plan, apply an
 * edit through applyRoomEdits and compare the returned plan with the untouched one. That call
 * gives back a plan and a list of reasons, one per edit, where null means the edit was applied and
 * a text says why it was refused. Some tests then pass the edited plan to finishHouse, to check
 * that balance, compliance and windows are worked out from the new rooms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/furniture.h"
#include "engine/pipeline.h"
#include "engine/room_edits.h"

using namespace nak;
namespace why = nak::edit_reason;

namespace {

// A 30 × 50 ft home facing East: on the ground floor the west band holds
// Drawing, Utility | Toilet, Dining, Stairs, Store; the corridor; the east
// band Pooja, Entrance / Living room, Kitchen, Bedroom.
const Dyn& plan3050() {
    // Built on the first call and kept until the program ends, so the references that ground() and
    // room() return into it stay valid across statements. It is const because every test compares
    // against it.
    static const Dyn plan = *dissectHouse(planInputFromDyn(Dyn::parse(R"({"length":30,"breadth":50})")));
    return plan;
}

// Returns a reference into the plan passed in, so that plan must outlive the result. Callers keep
// an edited plan in a named local for this reason. Each entry is a pair of floor name and floor.
const Dyn& ground(const Dyn& plan) {
    for (const auto& e : plan["rooms_floors"])
        if (e[0] == "Ground Floor") return e[1];
    throw std::runtime_error("no ground floor");
}

// Searches the ground floor only and returns the first rect with this label, so a label used twice
// gives the earlier one. Throwing makes a missing room fail the test with its name instead of
// comparing empty values.
const Dyn& room(const Dyn& plan, const std::string& label) {
    for (const auto& r : ground(plan)["rects"])
        if (r["label"] == label) return r;
    throw std::runtime_error("no room " + label);
}

// Applies one edit and expects it to be accepted. The check is EXPECT because gtest's ASSERT
// macros need a function returning void; after a refusal the test therefore runs on with the
// returned plan.
Dyn edited(const Dyn& plan, const Dyn& edit) {
    auto r = applyRoomEdits(plan, Dyn::array({edit}));
    EXPECT_TRUE(r.reasons[0].is_null()) << edit.dump() << " refused: " << r.reasons[0].dump();
    return r.plan;
}

// Lists the pieces' "g" values in their stored order. Two rooms compare equal when they hold the
// same pieces in the same order, whatever the positions, sizes or head directions.
std::vector<std::string> kinds(const Dyn& furn) {
    std::vector<std::string> out;
    for (const auto& p : furn) out.push_back(p["g"].get<std::string>());
    return out;
}

// The floor's area in square feet from its rects and corridor.
double floorArea(const Dyn& floor, double L, double B) {
    // Widths and heights are fractions of the footprint, so each is multiplied by its side in
    // feet: a height of 0.24 on a 50 ft side is 12 ft.
    double a = 0;
    for (const auto& r : floor["rects"]) a += r["w"].get<double>() * L * r["h"].get<double>() * B;
    const Dyn& c = floor["corridor"];
    return a + c["w"].get<double>() * L * c["h"].get<double>() * B;
}

}  // namespace

// ---- swaps ----

struct SwapCase {
    // Labels of the two rooms, as they stand before the swap.
    const char *a, *b;
    const char *zoneOfA, *zoneOfB;  // the rectangles' zones, which stay
};

TEST(RoomEdits, SwapKeepsBothRectanglesAndExchangesTheirRooms) {
    const std::vector<SwapCase> cases = {
        {"Dining", "Store", "W", "SW"},
        {"Bedroom", "Toilet", "S", "NW"},
        {"Pooja", "Kitchen", "NE", "SE"},
        {"Drawing", "Bedroom", "N", "S"},
    };
    // A and B are read from the shared plan and nowA and nowB from the edited one, so each
    // rectangle is compared with itself before and after.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " <-> " + c.b);
        const Dyn& A = room(plan3050(), c.a);
        const Dyn& B = room(plan3050(), c.b);
        const Dyn out = edited(plan3050(), {{"op", "swap"}, {"floor", "Ground Floor"}, {"a", c.a}, {"b", c.b}});
        const Dyn& nowA = room(out, c.b);  // room b now stands in a's rectangle
        const Dyn& nowB = room(out, c.a);
        // These values belong to the rectangle. They must be exactly equal, since a swap does no
        // arithmetic on them; the door stays on its side too.
        for (const char* k : {"x", "y", "w", "h", "wft", "hft", "area", "door"}) {
            EXPECT_EQ(nowA[k], A[k]) << k;
            EXPECT_EQ(nowB[k], B[k]) << k;
        }
        // The zone depends on where the rectangle lies, not on the room in it: after Dining and
        // Store change places, Store reads W and Dining reads SW.
        EXPECT_EQ(nowA["code"], c.zoneOfA);
        EXPECT_EQ(nowB["code"], c.zoneOfB);
        // The target area and "pz" travel with the room, so rectangle A now carries the values B
        // had.
        EXPECT_EQ(nowA["tgt_raw"], B["tgt_raw"]);
        EXPECT_EQ(nowA["pz"], B["pz"]);
        EXPECT_EQ(kinds(nowA["furn"]), kinds(B["furn"]));
        EXPECT_EQ(kinds(nowB["furn"]), kinds(A["furn"]));
        // The pieces are laid out in the new rectangle, not carried over.
        EXPECT_EQ(nowA["furn"], furnitureFor(c.b, c.zoneOfA,
                                             {A["x"].get<double>(), A["y"].get<double>(), A["w"].get<double>(),
                                              A["h"].get<double>()}));
    }
}

// Shows that furniture is laid out afresh for the new zone: the same bed has its head S in the
// Bedroom's old place and W in the north-west.
TEST(RoomEdits, ABedMovedIntoTheNorthWestTurnsItsHeadWest) {
    EXPECT_EQ(room(plan3050(), "Bedroom")["furn"][0]["head"], "S");
    // The edit names no floor and the result is read from the ground floor, so this also fixes
    // where such an edit lands.
    const Dyn out = edited(plan3050(), {{"op", "swap"}, {"a", "Bedroom"}, {"b", "Toilet"}});
    EXPECT_EQ(room(out, "Bedroom")["code"], "NW");
    EXPECT_EQ(room(out, "Bedroom")["furn"][0]["g"], "bed");
    EXPECT_EQ(room(out, "Bedroom")["furn"][0]["head"], "W");
}

// ---- walls ----

struct WallCase {
    // The wall is named from this room's point of view: its label and the side L, R, T or B.
    const char* room;
    const char* side;
    // Feet, positive when the named room grows. Dining "B" by 2 pushes its south wall outward,
    // while Stairs "B" by −2.5 pulls that wall in and Store gains the depth.
    double by;
    std::set<std::string> moved;  // the rooms whose rects change
};

TEST(RoomEdits, AWallMoveKeepsTheFloorAreaAndMovesExactlyItsTwoSides) {
    const std::vector<WallCase> cases = {
        // The wall under Drawing runs on over Utility and Toilet.
        {"Toilet", "T", 4.5, {"Drawing", "Utility", "Toilet"}},
        {"Dining", "B", 2, {"Dining", "Stairs"}},
        {"Stairs", "B", -2.5, {"Stairs", "Store"}},
        {"Kitchen", "T", -2, {"Kitchen", "Entrance / Living room"}},
        {"Utility", "R", 1, {"Utility", "Toilet"}},
    };
    // Must match the sides of plan3050(), because floorArea() turns fractions into feet with them.
    const double L = 30, B = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.side);
        const Dyn out = edited(plan3050(), {{"op", "wall"}, {"room", c.room}, {"side", c.side}, {"by", c.by}});
        // Rects and corridor together fill the 30 × 50 = 1,500 sq ft footprint, so a gap or
        // overlap left by the move would show here. Half a square foot is allowed for rounding.
        EXPECT_NEAR(floorArea(ground(out), L, B), L * B, 0.5);
        const Dyn& before = ground(plan3050())["rects"];
        const Dyn& after = ground(out)["rects"];
        // ASSERT, because the loop below uses one index for both lists and would run past the
        // shorter one.
        ASSERT_EQ(before.size(), after.size());
        // Rooms are matched by index, so a wall move must also keep the order of the rects.
        // Comparing the whole set catches a neighbour that failed to move as well as a room that
        // moved without cause.
        std::set<std::string> moved;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i]["x"] != after[i]["x"] || before[i]["y"] != after[i]["y"] ||
                before[i]["w"] != after[i]["w"] || before[i]["h"] != after[i]["h"])
                moved.insert(after[i]["label"].get<std::string>());
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(ground(out)["corridor"], ground(plan3050())["corridor"]);
    }
}

TEST(RoomEdits, AMovedWallGivesFeetSizesAreaAndScheduleRows) {
    // Dining 13 × 10 ft grows 2 ft south; Stairs (7.92 ft deep) give them up.
    const Dyn out = edited(plan3050(), {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 2}});
    const Dyn& dining = room(out, "Dining");
    // 10 + 2 = 12 ft deep at an unchanged 13 ft width, which makes 13 × 12 = 156 sq ft.
    EXPECT_EQ(dining["hft"], 12);
    EXPECT_EQ(dining["wft"], 13);
    EXPECT_EQ(dining["area"], 156);
    // The same depth as a fraction of the 50 ft side: 12 / 50 = 0.24.
    EXPECT_EQ(dining["h"], 0.24);
    // Stairs must start where Dining now ends. Their top edge was at 32 ft and moves to 34 ft, and
    // 34 / 50 = 0.68.
    EXPECT_EQ(room(out, "Stairs")["y"], 0.68);
    // Without this flag a schedule that lost its Dining row would pass, because the expectations
    // inside the loop would not run.
    bool found = false;
    for (const auto& row : out["schedule"])
        if (row["room"] == "Dining") {
            found = true;
            EXPECT_EQ(row["area"], 156);
            EXPECT_EQ(row["h"], 12);
        }
    EXPECT_TRUE(found);
    // The schedule stays largest first.
    for (size_t i = 1; i < out["schedule"].size(); ++i)
        EXPECT_GE(out["schedule"][i - 1]["area"].get<long long>(), out["schedule"][i]["area"].get<long long>());
}

TEST(RoomEdits, ZoneCodesFollowTheCentre) {
    // The toilet grows north until its centre lies north-north-west of the
    // footprint's centre: its zone becomes N. Utility, beside it, stays NW.
    EXPECT_EQ(room(plan3050(), "Toilet")["code"], "NW");
    const Dyn out = edited(plan3050(), {{"op", "wall"}, {"room", "Toilet"}, {"side", "T"}, {"by", 4.5}});
    EXPECT_EQ(room(out, "Toilet")["code"], "N");
    EXPECT_EQ(room(out, "Utility")["code"], "NW");
    EXPECT_EQ(room(out, "Drawing")["code"], "N");
    // ... and the zone balance counts a toilet in the north as misplaced.
    HousePlan hp = finishHouse(out, PlanInput{});
    // The balance divides the compass more finely than the room codes: the toilet's code is N, but
    // its effect is looked up under NNW.
    for (const auto& z : hp.balance["zones"])
        if (z["code"] == "NNW") {
            EXPECT_EQ(z["status"], "disturbed");
        }
}

TEST(RoomEdits, CourtsCountInTheCirculation) {
    // 40 × 60: the Utility room's north wall borders a 12 × 12.5 ft open court.
    const Dyn plan = *dissectHouse(PlanInput{});
    EXPECT_EQ(plan["circulation"], 714);
    const Dyn out = edited(plan, {{"op", "wall"}, {"room", "Utility"}, {"side", "T"}, {"by", 2}});
    // The court is 12 ft wide and gives up 2 ft of depth to Utility: 12 × 2 = 24 sq ft, and 714 −
    // 24 = 690.
    EXPECT_EQ(out["circulation"], 690);
}

// ---- use and door ----

TEST(RoomEdits, ANewUseBringsItsFurnitureAndGuide) {
    // The room is looked up as "Study" afterwards, since the new use replaces its label. Zone and
    // area stay as they were because the rectangle does not change.
    const Dyn out = edited(plan3050(), {{"op", "use"}, {"room", "Bedroom"}, {"label", "Study"}});
    const Dyn& study = room(out, "Study");
    EXPECT_EQ(kinds(study["furn"]), (std::vector<std::string>{"desk", "chair"}));
    EXPECT_EQ(study["code"], "S");
    EXPECT_EQ(study["area"], room(plan3050(), "Bedroom")["area"]);
    // Study 95 against Bedroom 145 of usual area.
    EXPECT_DOUBLE_EQ(study["tgt_raw"].get<double>(), 145.0 * 95 / 145);
}

TEST(RoomEdits, ADoorMovesAlongItsWallOrToAnotherSide) {
    // "at" is a position along the wall as a fraction of its length, so 0.25 is a quarter of the
    // way.
    const Dyn out = edited(plan3050(), {{"op", "door"}, {"room", "Kitchen"}, {"side", "T"}, {"at", 0.25}});
    EXPECT_EQ(room(out, "Kitchen")["door"], "T");
    EXPECT_EQ(room(out, "Kitchen")["door_at"], 0.25);
    // The key is absent from this room until an edit sets it, so readers of a plan must cope
    // without it.
    EXPECT_FALSE(room(plan3050(), "Kitchen").contains("door_at"));
}

// ---- refusals ----

struct Refusal {
    const char* what;
    // Held as a plain value so that a case can also give something that is not a map at all, as
    // the last one does.
    Dyn edit;
    const char* reason;
};

TEST(RoomEdits, EachRefusedEditGivesItsReasonAndChangesNothing) {
    // A room can be given by label, by index, or by label and occurrence: ["Dining", 2] asks for a
    // second Dining where there is one. Wall sides are L, R, T and B, so the compass letter "S" is
    // a bad edit, and so is a distance sent as text. A label of spaces counts as empty.
    const std::vector<Refusal> cases = {
        {"itself", {{"op", "swap"}, {"a", "Dining"}, {"b", "Dining"}}, why::kSame},
        {"unknown room", {{"op", "swap"}, {"a", "Dining"}, {"b", "Garage"}}, why::kNoRoom},
        {"second of one", {{"op", "swap"}, {"a", Dyn::array({"Dining", 2})}, {"b", "Store"}}, why::kNoRoom},
        {"index out", {{"op", "use"}, {"room", 99}, {"label", "Study"}}, why::kNoRoom},
        {"entrance", {{"op", "swap"}, {"a", "Entrance / Living room"}, {"b", "Kitchen"}}, why::kEntrance},
        {"entrance use", {{"op", "use"}, {"room", "Entrance / Living room"}, {"label", "Study"}}, why::kEntrance},
        {"outside wall", {{"op", "wall"}, {"room", "Dining"}, {"side", "L"}, {"by", 1}}, why::kNoOtherSide},
        {"corridor wall", {{"op", "wall"}, {"room", "Dining"}, {"side", "R"}, {"by", 1}}, why::kNoOtherSide},
        {"still", {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 0}}, why::kStill},
        // Stairs are 7.92 ft deep: 5.5 ft more leaves 2.42.
        {"past a wall", {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 5.5}}, why::kNarrow},
        {"through a room", {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 40}}, why::kNarrow},
        // Living 13.5 × 14.5 ft less 8 ft is 13.5 × 6.5 = 88 sq ft, below 100.
        {"below minimum", {{"op", "wall"}, {"room", "Kitchen"}, {"side", "T"}, {"by", 8}}, why::kMinArea},
        // Kitchen 13.5 × 8.5 ft less 5 ft is 47 sq ft, below 50.
        {"kitchen minimum", {{"op", "wall"}, {"room", "Kitchen"}, {"side", "B"}, {"by", -5}}, why::kMinArea},
        {"no side", {{"op", "wall"}, {"room", "Dining"}, {"side", "S"}, {"by", 1}}, why::kBadEdit},
        {"no number", {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", "2"}}, why::kBadEdit},
        {"empty use", {{"op", "use"}, {"room", "Bedroom"}, {"label", "  "}}, why::kNoName},
        {"door off", {{"op", "door"}, {"room", "Kitchen"}, {"side", "T"}, {"at", 0.05}}, why::kDoorOff},
        {"door beyond", {{"op", "door"}, {"room", "Kitchen"}, {"side", "L"}, {"at", 1.5}}, why::kDoorOff},
        {"unknown floor", {{"op", "swap"}, {"floor", "Floor 9 (Upper)"}, {"a", "Dining"}, {"b", "Store"}}, why::kNoFloor},
        {"unknown op", {{"op", "paint"}, {"room", "Dining"}}, why::kBadEdit},
        {"not a map", Dyn::array({"swap"}), why::kBadEdit},
    };
    // Compared as text, so a refused edit may not alter any value anywhere in the plan, not only
    // in the room it names.
    const std::string before = plan3050().dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = applyRoomEdits(plan3050(), Dyn::array({c.edit}));
        EXPECT_EQ(r.reasons, Dyn::array({c.reason}));
        EXPECT_EQ(r.plan.dump(), before);
    }
}

TEST(RoomEdits, ACourtHasNoDoorAndAPlanWithoutRoomRectsTakesNoEdits) {
    const Dyn plan = *dissectHouse(PlanInput{});
    auto r = applyRoomEdits(plan, Dyn::array({{{"op", "door"}, {"room", "Courtyard"}, {"side", "L"}}}));
    // The Courtyard is found as a room, so the refusal is about courts having no door and not
    // about an unknown name.
    EXPECT_EQ(r.reasons[0], why::kCourtDoor);
    // A cut corner keeps the blueprint grid: there are no room rects.
    const Dyn cut = *dissectHouse(planInputFromDyn(Dyn::parse(R"({"corners":{"NE":"cut"}})")));
    // The refusal below is only meaningful if this plan really has no room rects, so the test
    // stops here otherwise.
    ASSERT_TRUE(cut["rooms_floors"].is_null());
    auto rc = applyRoomEdits(cut, Dyn::array({{{"op", "swap"}, {"a", 0}, {"b", 1}}}));
    EXPECT_EQ(rc.reasons[0], why::kNoRooms);
    EXPECT_EQ(rc.plan, cut);
}

// ---- sequences ----

TEST(RoomEdits, EditsInSequenceEqualTheSameEditsOneByOne) {
    // Each edit depends on the ones before it. After the swap, Store stands in Dining's old
    // rectangle, so its south wall borders Stairs and can move 1.5 ft. After the change of use the
    // door edit must say "Guest room". The last edit addresses an upper floor by index.
    const Dyn edits = Dyn::array({
        {{"op", "swap"}, {"a", "Dining"}, {"b", "Store"}},
        {{"op", "wall"}, {"room", "Store"}, {"side", "B"}, {"by", 1.5}},
        {{"op", "wall"}, {"room", "Store"}, {"side", "B"}, {"by", 99}},  // refused: goes on from the plan before it
        {{"op", "use"}, {"room", "Store"}, {"label", "Guest room"}},
        {{"op", "door"}, {"room", "Guest room"}, {"side", "B"}, {"at", 0.5}},
        {{"op", "swap"}, {"floor", "Floor 1 (Upper)"}, {"a", 0}, {"b", 1}},
    });
    auto all = applyRoomEdits(plan3050(), edits);
    // Carries the result of each single edit into the next call, which is what one call with the
    // whole list must do internally.
    Dyn plan = plan3050();
    Dyn reasons = Dyn::array();
    for (const auto& e : edits) {
        auto one = applyRoomEdits(plan, Dyn::array({e}));
        plan = one.plan;
        reasons.push_back(one.reasons[0]);
    }
    EXPECT_EQ(all.plan.dump(), plan.dump());
    EXPECT_EQ(all.reasons, reasons);
    EXPECT_EQ(all.reasons[2], why::kNarrow);
    // The edits after the refused one must still be applied, so a refusal does not end the
    // sequence.
    for (size_t i : {0, 1, 3, 4, 5}) EXPECT_TRUE(all.reasons[i].is_null()) << i;
}

// ---- the later stages ----

TEST(RoomEdits, WithoutEditsTheTwoHalvesAreTheWholePipeline) {
    // Covers the default plot, a tilted one, a cut corner, which has no room rects to edit, and an
    // office on three floors.
    for (const char* in : {R"({})", R"({"length":30,"breadth":50,"tilt":12})", R"({"corners":{"SW":"cut"}})",
                           R"({"biz":"office","floors":3})"}) {
        SCOPED_TRACE(in);
        const PlanInput p = planInputFromDyn(Dyn::parse(in));
        auto whole = buildHouse(p);
        auto half = dissectHouse(p);
        // Both results are dereferenced below, so the test must stop if either is empty.
        ASSERT_TRUE(whole && half);
        auto none = applyRoomEdits(*half, Dyn::array());
        EXPECT_EQ(housePlanToDyn(finishHouse(none.plan, p)).dump(), housePlanToDyn(*whole).dump());
    }
}

TEST(RoomEdits, TheAnalysesFollowTheEditedRooms) {
    // A toilet swapped into the north-east, the pooja into the north-west.
    const Dyn out = edited(plan3050(), {{"op", "swap"}, {"a", "Pooja"}, {"b", "Toilet"}});
    const HousePlan hp = finishHouse(out, PlanInput{});
    bool ne = false;
    // The north-east room's area may be counted under NE or its finer neighbour NNE, so an issue
    // in either one is accepted.
    for (const auto& z : hp.balance["zones"])
        if (z["code"] == "NE" || z["code"] == "NNE")
            for (const auto& issue : z["issues"])
                if (issue == "Toilet") ne = true;
    EXPECT_TRUE(ne);
    // The bylaw check reads the edited schedule: the Dining row at 156 sq ft.
    const Dyn grown = edited(plan3050(), {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 2}});
    const HousePlan g = finishHouse(grown, PlanInput{});
    bool checked = false;
    for (const auto& c : g.compliance["checks"])
        if (c["rule"] == "Min area · Dining") {
            checked = true;
            EXPECT_EQ(c["value"], 156);
        }
    EXPECT_TRUE(checked);
    // The window wall of the grown room follows: the openings run again.
    EXPECT_NE(g.plan["win_floors"], finishHouse(plan3050(), PlanInput{}).plan["win_floors"]);
}

TEST(RoomEdits, WallLimitsStopAtThreeFeetAndTheMinimumArea) {
    // Dining's south wall: Stairs (7.92 ft deep) may give 4.92 ft; Dining (13 × 10,
    // habitable, 100 sq ft at least) may give 10 − 100/13 ft.
    const Dyn lim = wallLimits(plan3050(), "Ground Floor", "Dining", "B");
    ASSERT_TRUE(lim.is_object());
    // Outward, Stairs must keep three feet: 7.92 − 3 = 4.92.
    EXPECT_NEAR(lim["max"].get<double>(), 4.92, 0.01);
    // Inward, 100 / 13 = 7.69 ft of the 10 ft must remain, so the limit is about −2.31. It is
    // negative because Dining shrinks.
    EXPECT_NEAR(lim["min"].get<double>(), -(10 - 100.0 / 13), 0.01);
    // Null stands for a wall that cannot move. Dining's west wall is an outside wall, and the next
    // line asks for a room that does not exist.
    EXPECT_TRUE(wallLimits(plan3050(), "Ground Floor", "Dining", "L").is_null());
    EXPECT_TRUE(wallLimits(plan3050(), "Ground Floor", "Garage", "B").is_null());
}
