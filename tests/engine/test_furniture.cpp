// Furniture pieces: which rule furnishes a room and where the pieces land.
#include <gtest/gtest.h>

#include <string>

#include "engine/furniture.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// The kinds of the pieces, joined with spaces.
std::string kinds(const Dyn& pieces) {
    // The separator is written before a piece once there is text, so the result has no stray space
    // and an empty list gives an empty string, which the unmatched labels below rely on.
    std::string s;
    for (const Dyn& p : pieces) s += (s.empty() ? "" : " ") + p["g"].get<std::string>();
    return s;
}

// A room from 0, 0 with width and height 1: scaling changes nothing, so the expected numbers are
// the pieces' own fractions of the room.
constexpr std::array<double, 4> kUnit = {0.0, 0.0, 1.0, 1.0};

}  // namespace

TEST(Furniture, KitchenPiecesScaleIntoTheRoom) {
    // The stove takes the fractions 0.6, 0.66, 0.3 and 0.24 of the room. In this one that is x =
    // 0.1 + 0.6 * 0.3 = 0.28, y = 0.2 + 0.66 * 0.25 = 0.365, w = 0.09 and h = 0.06. Comparing the
    // JSON text also pins the key order and the note.
    Dyn f = furnitureFor("Kitchen", "SE", {0.1, 0.2, 0.3, 0.25});
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(kinds(f), "counter stove sink fridge");
    EXPECT_EQ(writeJson(f[1]), R"({"g":"stove","x":0.28,"y":0.365,"w":0.09,"h":0.06,"note":"SE · face E"})");
    EXPECT_EQ(writeJson(f[0]), R"({"g":"counter","x":0.286,"y":0.225,"w":0.03,"h":0.205})");
    EXPECT_EQ(writeJson(f[3]), R"({"g":"fridge","x":0.124,"y":0.365,"w":0.066,"h":0.065})");
}

TEST(Furniture, BedHeadFollowsTheZone) {
    struct Case {
        const char* zone;
        const char* bed;
        const char* wardrobe;
    };
    // S, SW and SE put the head to the South with the bed's long side running down; the other
    // codes tried here turn the bed and put the head to the West. The zone is matched whole and in
    // capitals, so "s" and "SSW" take the second arrangement.
    const Case cases[] = {
        {"S", R"({"g":"bed","x":0.1,"y":0.34,"w":0.52,"h":0.58,"head":"S"})",
         R"({"g":"wardrobe","x":0.06,"y":0.06,"w":0.16,"h":0.5})"},
        {"SW", R"({"g":"bed","x":0.1,"y":0.34,"w":0.52,"h":0.58,"head":"S"})",
         R"({"g":"wardrobe","x":0.06,"y":0.06,"w":0.16,"h":0.5})"},
        {"SE", R"({"g":"bed","x":0.1,"y":0.34,"w":0.52,"h":0.58,"head":"S"})",
         R"({"g":"wardrobe","x":0.06,"y":0.06,"w":0.16,"h":0.5})"},
        {"NW", R"({"g":"bed","x":0.34,"y":0.1,"w":0.58,"h":0.52,"head":"W"})",
         R"({"g":"wardrobe","x":0.06,"y":0.62,"w":0.5,"h":0.16})"},
        // sixteen-zone codes are not among the three southern codes
        {"SSW", R"({"g":"bed","x":0.34,"y":0.1,"w":0.58,"h":0.52,"head":"W"})",
         R"({"g":"wardrobe","x":0.06,"y":0.62,"w":0.5,"h":0.16})"},
        {"s", R"({"g":"bed","x":0.34,"y":0.1,"w":0.58,"h":0.52,"head":"W"})",
         R"({"g":"wardrobe","x":0.06,"y":0.62,"w":0.5,"h":0.16})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Dyn f = furnitureFor("Master Bedroom", c.zone, kUnit);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(writeJson(f[0]), c.bed);
        EXPECT_EQ(writeJson(f[1]), c.wardrobe);
    }
}

TEST(Furniture, RuleOrderDecidesTheSet) {
    struct Case {
        const char* label;
        const char* kinds;
    };
    // The first rule that matches wins, so its place in the order matters as much as its text.
    // "Dry Store" gives three boxes and plain "Store" one, and "Living / Dining" gets sofas
    // although "Dining" alone gets a table. Unlike zones, labels match in either case, as
    // "KITCHEN" shows, and no match gives an empty list.
    const Case cases[] = {
        // premise rows come first and match substrings
        {"Cash Counter", "counter chair"},
        {"Cold Storage", "fridge fridge fridge"},  // row 2 before the stock row
        {"Display Area", "counter counter counter"},
        {"Dry Store", "boxes boxes boxes"},
        {"Store", "boxes"},
        {"Reception", "desk sofa"},
        {"Workstations", "desk desk desk desk"},
        {"Meeting Room", "dtable"},
        {"Manager Cabin", "desk chair"},
        {"Assembly Line", "boxes boxes counter"},
        {"Bakery", "stove"},
        {"Food Court", "dtable dtable dtable dtable"},
        {"Escalator", "stairs"},
        {"Atrium", "water"},
        {"Styling Area", "counter chair chair chair"},
        {"Open Space", "bed bed"},  // "spa"
        {"Server Room", "boxes"},
        {"Pantry", "counter stove sink"},
        {"Wash Basin Area", "basin basin"},
        {"Delivery Bay", "car"},
        // home rows
        {"Home Office", "desk chair"},
        {"Guest Room", "bed wardrobe"},
        {"Kids Bedroom", "bed wardrobe"},
        {"Living / Dining", "sofa sofaL tv"},  // the whole label, not its last piece
        {"Dining", "dtable"},
        {"Tulsi", "temple"},
        {"Attached Bath", "wc basin shower"},
        {"Staircase", "stairs"},
        {"Lift", "stairs"},
        {"Stilt Parking", "car"},
        {"Water Tank", "water"},
        {"Solar Panels", "solar"},
        {"KITCHEN", "counter stove sink fridge"},
        // nothing matches
        {"Garage", ""},
        {"Court", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(kinds(furnitureFor(c.label, "N", kUnit)), c.kinds);
    }
}

TEST(Furniture, PremisePiecesAtTheirFractions) {
    // The beds face West in SW too, where a home bedroom would turn its bed to the South: this
    // rule does not follow the zone as the bedroom rule does.
    Dyn spa = furnitureFor("Open Space", "SW", kUnit);
    EXPECT_EQ(writeJson(spa), R"([{"g":"bed","x":0.08,"y":0.2,"w":0.36,"h":0.6,"head":"W"},)"
                              R"({"g":"bed","x":0.56,"y":0.2,"w":0.36,"h":0.6,"head":"W"}])");
    Dyn pantry = furnitureFor("Pantry", "SE", kUnit);
    EXPECT_EQ(writeJson(pantry[0]), R"({"g":"counter","x":0.62,"y":0.1,"w":0.1,"h":0.8})");
    EXPECT_EQ(writeJson(pantry[1]), R"({"g":"stove","x":0.6,"y":0.66,"w":0.3,"h":0.24})");  // no note
    // An origin away from zero and unequal sides catch a mix-up of axes. The counter is at x = 1 +
    // 0.1 * 2 = 1.2 and y = 2 + 0.06 * 4 = 2.24, and is 0.8 * 2 = 1.6 wide and 0.08 * 4 = 0.32
    // high.
    Dyn styling = furnitureFor("Styling", "N", {1.0, 2.0, 2.0, 4.0});
    EXPECT_EQ(writeJson(styling[0]), R"({"g":"counter","x":1.2,"y":2.24,"w":1.6,"h":0.32})");
    EXPECT_EQ(writeJson(styling[3]), R"({"g":"chair","x":2.44,"y":2.96,"w":0.32,"h":0.64})");
    Dyn boxes = furnitureFor("Stock Room", "SW", kUnit);
    EXPECT_EQ(writeJson(boxes[2]), R"({"g":"boxes","x":0.15,"y":0.58,"w":0.3,"h":0.3})");
    Dyn wc = furnitureFor("Toilet", "NW", kUnit);
    EXPECT_EQ(writeJson(wc[0]), R"({"g":"wc","x":0.58,"y":0.6,"w":0.28,"h":0.32,"note":"sit N–S"})");
}

TEST(Furniture, RoundsToFourDecimalsAfterScaling) {
    // A third is not exact in binary, so x = 1/3 + 0.26 / 3 comes out as a clean 0.42 after
    // rounding. A room without height keeps its piece, with h written as 0.0.
    Dyn f = furnitureFor("Dining", "W", {1.0 / 3, 0.0, 1.0 / 3, 0.0});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(writeJson(f[0]), R"({"g":"dtable","x":0.42,"y":0.0,"w":0.16,"h":0.0})");
    // In a room of no size the desk shrinks to the room's corner; it is not dropped.
    Dyn z = furnitureFor("Study", "N", {0.5, 0.5, 0.0, 0.0});
    EXPECT_EQ(writeJson(z[0]), R"({"g":"desk","x":0.5,"y":0.5,"w":0.0,"h":0.0})");
}

TEST(Furniture, CommandLine) {
    CliResult r = callOp("furnitureFor", R"(["Kitchen","SE",[0.1,0.2,0.3,0.25]])");
    EXPECT_EQ(r.status, 0);
    Dyn f = Dyn::parse(r.out);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(writeJson(f[1]), R"({"g":"stove","x":0.28,"y":0.365,"w":0.09,"h":0.06,"note":"SE · face E"})");

    // A rectangle of three numbers, a text among the numbers, a missing rectangle and an object in
    // its place: all must end with status 2, not with an empty furniture list.
    const char* bad[] = {
        R"(["Kitchen","SE",[0.1,0.2,0.3]])",
        R"(["Kitchen","SE",[0.1,0.2,0.3,"x"]])",
        R"(["Kitchen","SE"])",
        R"(["Kitchen","SE",{"x":1}])",
    };
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        EXPECT_EQ(callOp("furnitureFor", b).status, 2);
    }
}
