// Family doors and the shared Brahmasthan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sites/family_doors.h"

using nak::Dyn;

namespace {

// A plan whose ground floor holds the given rects and, when given, a corridor.
Dyn planWith(const Dyn& rects, const Dyn& corridor = Dyn()) {
    Dyn layout = Dyn::object();
    layout["rects"] = rects;
    // A null corridor leaves the key out altogether, which is a different input from an empty
    // corridor object.
    if (!corridor.is_null()) layout["corridor"] = corridor;
    Dyn plan = Dyn::object();
    // A floor is a pair of name and layout, so the rects end up at rooms_floors[0][1]["rects"].
    plan["rooms_floors"] = Dyn::array({Dyn::array({"Ground Floor", layout})});
    return plan;
}

// The four numbers are fractions of the whole plot, while whatever sits inside the plan (rects,
// corridor, side doors) is in fractions of the part itself. With x 0.6 and w 0.4, the part's own 0
// is plot 0.6 and its own 1 is the plot's far edge.
Dyn part(double x, double y, double w, double h, const Dyn& plan) {
    Dyn p = Dyn::object();
    p["x"] = x;
    p["y"] = y;
    p["w"] = w;
    p["h"] = h;
    p["plan"] = plan;
    return p;
}

// The zone code is whatever the caller says and is not worked out from the position. That lets a
// test put a rect coded "N" in the middle of the plot and see what the code under test makes of
// the mismatch.
Dyn rect(const char* label, double x, double y, double w, double h, const char* pz, bool court = false) {
    Dyn r = Dyn::object();
    r["label"] = label;
    r["x"] = x;
    r["y"] = y;
    r["w"] = w;
    r["h"] = h;
    r["code"] = pz;
    r["pz"] = pz;
    r["court"] = court;
    return r;
}

Dyn connector(const char* type, double x, double y) {
    Dyn c = Dyn::object();
    c["type"] = type;
    c["door"] = Dyn::object({{"x", x}, {"y", y}});
    return c;
}

// Compared as a whole string, so a change in the note's wording has to be made here too.
const char* kFamilyNote =
    "Each block has two doors — its own on its road and the family door to the other; the family door is for the "
    "family only, lockable from the home side.";

// Business road N, 16 ft deep on a 40 ft deep plot: the blocks are stacked.
struct StackedFixture : ::testing::Test {
    // Two entries, so that a note put in before the last can be told from one added at either end.
    // GoogleTest builds a new fixture for each test, so changes to notes and conn do not carry
    // over.
    Dyn notes = Dyn::array({"first", "last"});
    // The door lies on the shared wall: y 0.4 is where the first part ends and the second begins.
    Dyn conn = connector("connected", 0.75, 0.4);
    Dyn parts(const Dyn& corridor) {
        return Dyn::array({part(0, 0, 1, 0.4, planWith(Dyn::array(), corridor)),
                           part(0, 0.4, 1, 0.6, planWith(Dyn::array()))});
    }
};

// The corridor ends at y 0.5 of its block while the shared wall is at y 1, so it has no say and
// the door keeps x 0.75. Plot y 0.4 turns into (0.4 - 0) / 0.4 = 1 in the business and (0.4 - 0.4)
// / 0.6 = 0 in the home.
TEST_F(StackedFixture, DoorStaysWithoutCorridorAtTheWall) {
    Dyn ps = parts(Dyn::object({{"x", 0.0}, {"y", 0.0}, {"w", 0.2}, {"h", 0.5}}));
    nak::familyDoors(ps, conn, notes, false);
    EXPECT_EQ(conn["door"].dump(), R"({"x":0.75,"y":0.4})");
    EXPECT_EQ(ps[0]["plan"]["side_doors"].dump(), R"([{"x":0.75,"y":1.0,"to":"Home"}])");
    EXPECT_EQ(ps[1]["plan"]["side_doors"].dump(), R"([{"x":0.75,"y":0.0,"to":"Business"}])");
    EXPECT_EQ(notes, Dyn::array({"first", kFamilyNote, "last"}));
}

// This corridor ends at 0.5 + 0.5 = 1, on the wall, so the door moves to its middle, 0.4 + 0.1 / 2
// = 0.45. Both blocks span the full width, so x is the same number in plot and block.
TEST_F(StackedFixture, DoorMovesToTheCorridorsMiddle) {
    Dyn ps = parts(Dyn::object({{"x", 0.4}, {"y", 0.5}, {"w", 0.1}, {"h", 0.5}}));
    nak::familyDoors(ps, conn, notes, false);
    EXPECT_EQ(conn["door"].dump(), R"({"x":0.45,"y":0.4})");
    EXPECT_EQ(ps[0]["plan"]["side_doors"][0]["x"].get<double>(), 0.45);
    EXPECT_EQ(ps[1]["plan"]["side_doors"][0]["y"].get<double>(), 0.0);
}

// With the last argument true, the passage note is added in place of the family note, and the
// label is set even though this plan has no corridor.
TEST_F(StackedFixture, ThroughTheShopTheCorridorIsTheCommonPassage) {
    Dyn ps = parts(Dyn());
    nak::familyDoors(ps, conn, notes, true);
    EXPECT_EQ(ps[0]["plan"]["corridor_label"], "Common passage");
    EXPECT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1].get<std::string>().rfind("The business's corridor is the common passage", 0), 0u);
}

TEST(FamilyDoors, CourtBetweenBlocksKeepsEachDoorOnItsOwnWall) {
    // Business on the East (x 0.6 … 1), a court 0.5 … 0.6, home on the West.
    Dyn ps = Dyn::array({part(0.6, 0, 0.4, 1, planWith(Dyn::array())), part(0, 0, 0.5, 1, planWith(Dyn::array()))});
    Dyn conn = connector("gap", 0.55, 0.3);
    Dyn notes = Dyn::array();
    nak::familyDoors(ps, conn, notes, false);
    EXPECT_EQ(conn["door"].dump(), R"({"x":0.55,"y":0.3})");
    EXPECT_EQ(ps[0]["plan"]["side_doors"].dump(), R"([{"x":0.0,"y":0.3,"to":"Home"}])");
    EXPECT_EQ(ps[1]["plan"]["side_doors"].dump(), R"([{"x":1.0,"y":0.3,"to":"Business"}])");
    EXPECT_EQ(notes, Dyn::array({kFamilyNote}));
}

// familyDoors writes into its arguments, hence the copies taken before the call. For a "passage"
// connector it must leave parts, connector and notes exactly as they were.
TEST(FamilyDoors, AHomeWithItsOwnPassageHasNone) {
    Dyn ps = Dyn::array({part(0, 0, 1, 0.4, planWith(Dyn::array())), part(0, 0.4, 1, 0.6, planWith(Dyn::array()))});
    const Dyn before = ps;
    Dyn conn = connector("passage", 0.1, 0.5);
    const Dyn connBefore = conn;
    Dyn notes = Dyn::array({"a"});
    nak::familyDoors(ps, conn, notes, false);
    EXPECT_EQ(ps, before);
    EXPECT_EQ(conn, connBefore);
    EXPECT_EQ(notes, Dyn::array({"a"}));
}

TEST(GroundCorridor, FirstGroundFloorOrNull) {
    EXPECT_TRUE(nak::_groundCorridor(Dyn::object()).is_null());
    EXPECT_TRUE(nak::_groundCorridor(planWith(Dyn::array())).is_null());
    const Dyn c = Dyn::object({{"x", 0.1}});
    EXPECT_EQ(nak::_groundCorridor(planWith(Dyn::array(), c)), c);
}

const Dyn kDims = Dyn::array({90, 90, 0});

// The staircase's centre is at 1/3 both ways and counts as inside; the store's centre has x 2/3
// and counts as outside, although its y of 0.5 is well within. The zone map goes from a rect's own
// code to the zone its centre really falls in, so "NW" becomes "C".
TEST(CoreZones, CentreIsTheHalfOpenMiddleNinth) {
    // A whole-plot part: rect fractions are plot fractions.
    const double third = 1.0 / 3;
    const Dyn at13 = rect("Staircase", third - 0.05, third - 0.05, 0.1, 0.1, "NW");
    const Dyn at23 = rect("Store", 2.0 / 3 - 0.05, 0.45, 0.1, 0.1, "E");
    const auto cz = nak::_coreZones(part(0, 0, 1, 1, planWith(Dyn::array({at13, at23}))), kDims);
    EXPECT_EQ(cz.centre, (std::set<std::string>{"NW"}));
    EXPECT_TRUE(cz.heavy);
    EXPECT_EQ(cz.zoneMap.dump(), R"({"NW":"C","E":"E"})");
}

// "Open store yard" contains a heavy word but is still light. The court shares the living room's
// centre, yet its "C" is missing from the set because courts are left out.
TEST(CoreZones, OpenRoomsAreNotHeavyAndCourtsAreSkipped) {
    const Dyn rects = Dyn::array({rect("Living", 0.4, 0.4, 0.2, 0.2, "N"), rect("Open court", 0.4, 0.4, 0.2, 0.2, "C", true),
                                  rect("Open store yard", 0.45, 0.45, 0.1, 0.1, "S")});
    const auto cz = nak::_coreZones(part(0, 0, 1, 1, planWith(rects)), kDims);
    EXPECT_EQ(cz.centre, (std::set<std::string>{"N", "S"}));
    EXPECT_FALSE(cz.heavy);
}

TEST(BrahmaPass, NothingHeavyNothingReplanned) {
    Dyn ps = Dyn::array({part(0, 0, 1, 1, planWith(Dyn::array({rect("Living", 0.4, 0.4, 0.2, 0.2, "N"),
                                                                rect("Open court", 0.45, 0.45, 0.1, 0.1, "C")})))});
    int calls = 0;
    const Dyn moved = nak::brahmaPass(
        ps, [&](size_t, const Dyn&, const Dyn&) { ++calls; return Dyn(); }, kDims);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(moved.empty());
}

// Each rebuild puts the staircase back in the centre under a new zone, so there is always
// something left to fix and only the limit of three ends the loop. The light set comes sorted,
// while the zone map keeps the order in which zones were added. Every rebuild reports the same two
// rooms, and the result names each once.
TEST(BrahmaPass, StopsAfterThreeRebuildsAndGrowsTheLightSet) {
    const std::vector<const char*> zones{"N", "E", "S", "W"};
    Dyn ps = Dyn::array({part(0, 0, 1, 1, planWith(Dyn::array({rect("Staircase", 0.4, 0.4, 0.2, 0.2, "N")})))});
    std::vector<std::string> seen;
    int calls = 0;
    const Dyn moved = nak::brahmaPass(
        ps,
        [&](size_t i, const Dyn& light, const Dyn& zm) {
            EXPECT_EQ(i, 0u);
            seen.push_back(light.dump() + zm.dump());
            ++calls;
            // calls has already been raised, so the three rebuilds use zones 1 to 3: E, S and W.
            Dyn plan = planWith(Dyn::array({rect("Staircase", 0.4, 0.4, 0.2, 0.2, zones[calls])}));
            plan["brahma_moved"] = Dyn::array({"Kitchen", "Store"});
            return part(0, 0, 1, 1, plan);
        },
        kDims);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{R"(["N"]{"N":"C"})", R"(["E","N"]{"N":"C","E":"C"})",
                                              R"(["E","N","S"]{"N":"C","E":"C","S":"C"})"}));
    EXPECT_EQ(moved, Dyn::array({"Kitchen", "Store"}));
}

// The rebuild hands back the same part. On the second look W is already in the light set, so
// asking again would change nothing and the pass ends after one call.
TEST(BrahmaPass, StopsWhenTheCentreZonesAreAlreadyLight) {
    Dyn ps = Dyn::array({part(0, 0, 1, 1, planWith(Dyn::array({rect("Toilet", 0.4, 0.4, 0.2, 0.2, "W")})))});
    int calls = 0;
    nak::brahmaPass(
        ps, [&](size_t, const Dyn&, const Dyn&) { ++calls; return ps[0]; }, kDims);
    EXPECT_EQ(calls, 1);
}

// Three notes go in before "z", in the order court, clear centre, moved rooms. With no court and
// nothing moved, only the clear-centre note is added.
TEST(BrahmaNotes, CourtClearAndMovedBeforeTheLast) {
    Dyn notes = Dyn::array({"a", "z"});
    nak::brahmaNotes(notes, Dyn::array({"Kitchen", "Staircase"}), true);
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[1].get<std::string>().rfind("The open court sits on the plot's Brahmasthan", 0), 0u);
    EXPECT_EQ(notes[2].get<std::string>().rfind("The plot's Brahmasthan (its central ninth", 0), 0u);
    EXPECT_EQ(notes[3], "Moved out of the plot's Brahmasthan: Kitchen, Staircase.");
    EXPECT_EQ(notes[4], "z");
    Dyn plain = Dyn::array({"z"});
    nak::brahmaNotes(plain, Dyn::array(), false);
    EXPECT_EQ(plain.size(), 2u);
}

}  // namespace
