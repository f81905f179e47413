// Mixed plan layouts: the shared helpers, two roads, one road behind and beside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sites/mixed_plan.h"
#include "support.h"

using nak::Dyn;
using nak::MixedArgs;
using nak::testing_support::firstNonFinite;
using nak::testing_support::keysOf;

namespace {

// Length runs along x (East to West) and breadth along y (North to South), both in feet: with a
// North road, 30 by 60 means 30 ft of frontage and 60 ft of depth. Tests change single fields
// after this call.
MixedArgs args(double length, double breadth, const char* link = "connected") {
    MixedArgs a;
    a.biz = "retail";
    a.access = "auto";
    a.bedrooms = 3;
    a.length = length;
    a.breadth = breadth;
    a.floors = 2;
    a.homeFloors = 2;
    a.link = link;
    return a;
}

Dyn roads(std::initializer_list<const char*> r) {
    Dyn out = Dyn::array();
    for (const char* s : r) out.push_back(s);
    return out;
}

double num(const Dyn& v) { return v.get<double>(); }

// rfind starting at 0 can match only at the very start, so this is a prefix test, and the rest of
// a note may vary with the plot.
bool hasNote(const Dyn& rec, const std::string& prefix) {
    for (const Dyn& n : rec["notes"])
        if (n.get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}

// Compared as a vector, so the order of the keys counts as well as their names.
const std::vector<std::string> kTwoRoadKeys{"mixed", "length", "breadth", "area", "roads", "com_road", "home_road",
                                            "biz", "premise_name", "parts", "connector", "site_utils", "notes",
                                            "padas", "total_built", "fsi", "balance"};

// Above 1 the number is a percentage, up to 1 a fraction: 67 gives 0.67, but 1 is the whole and
// not one percent. The result is held between 0.1 and 0.9, so 5 (0.05) rises to 0.1 and 100 drops
// to 0.9. Zero and negative input give the default of 0.4.
TEST(Share, PercentOrFractionWithinTheLimits) {
    const std::pair<double, double> cases[] = {{67, 0.67}, {0.95, 0.9}, {0, 0.4}, {5, 0.1}, {-3, 0.4}, {100, 0.9},
                                               {0.5, 0.5}, {1, 0.9}};
    for (const auto& [in, want] : cases) EXPECT_DOUBLE_EQ(nak::_share(in), want) << in;
}

// Depth is measured from the road side and length from the edge side; want is x, y, width, height
// from the North-West corner.
struct PlacerCase {
    const char* road;
    const char* edge;
    nak::FtRect want;
};

TEST(Placer, DepthFromTheRoadAndLengthFromTheEdge) {
    // Plot 60 × 90; a rect 5 ft in from the road, 10 deep, 7 ft along from the edge, 20 long.
    const PlacerCase cases[] = {
        {"N", "W", {7, 5, 20, 10}},  {"N", "E", {33, 5, 20, 10}}, {"S", "W", {7, 75, 20, 10}},
        {"S", "E", {33, 75, 20, 10}}, {"E", "N", {45, 7, 10, 20}}, {"E", "S", {45, 63, 10, 20}},
        {"W", "N", {5, 7, 10, 20}},  {"W", "S", {5, 63, 10, 20}},
    };
    // For road S and edge E, x is 60 - 7 - 20 = 33 and y is 90 - 5 - 10 = 75. On an East or West
    // road depth runs along x, so width and height swap: E with N gives x 60 - 5 - 10 = 45 and a
    // rect 10 wide and 20 high.
    for (const auto& c : cases) EXPECT_EQ(nak::_placer(c.road, c.edge, 60, 90)(5, 7, 10, 20), c.want) << c.road << c.edge;
}

// x and w are divided by the 30 ft width, y and h by the 90 ft depth: 10 / 30 and 30 / 90 both
// give 0.3333.
TEST(FracRect, FractionsRoundedToFourPlaces) {
    EXPECT_EQ(nak::_fracRect({10, 30, 20, 60}, 30, 90).dump(), R"({"x":0.3333,"y":0.3333,"w":0.6667,"h":0.6667})");
}

// A whole width is printed without decimals, a fractional one with its decimal.
TEST(CourtNote, NamesTheWidth) {
    EXPECT_EQ(nak::_courtNote(12),
              "A 12 ft open court between the two buildings — keep it light (plants, a water feature), with the "
              "through-path at its North / East end; never build heavy in it.");
    EXPECT_EQ(nak::_courtNote(4.5).substr(0, 7), "A 4.5 f");
}

// "Q" and "X" are not compass sides, so no road is left; "home" is not a business premise. Either
// way the answer is a null record and not an exception, so callers have to test for null.
TEST(MixedPlan, NoPremiseOrNoRoadGivesNull) {
    MixedArgs a = args(40, 60);
    EXPECT_TRUE(nak::mixedPlan(roads({"Q", "X"}), a, "N", "", "").is_null());
    a.biz = "home";
    EXPECT_TRUE(nak::mixedPlan(roads({"N", "E"}), a, "N", "", "").is_null());
}

// The third argument picks the business road. Here it is E, where the North and East pair would by
// itself give N (see the next test), so the note is put together from the two road names.
TEST(MixedPlan, GivenBusinessRoadOffThePairsNaturalOneComposesTheNote) {
    const Dyn m = nak::mixedPlan(roads({"N", "E"}), args(60, 90), "E", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(keysOf(m), kTwoRoadKeys);
    EXPECT_EQ(m["com_road"], "E");
    EXPECT_EQ(m["home_road"], "N");
    EXPECT_EQ(m["notes"][0], "North + East roads — the business on the East road, the home on the North road.");
    EXPECT_EQ(m["parts"][0]["role"], "commercial");
    EXPECT_EQ(m["parts"][1]["plan"]["site_utils"], Dyn::array());
    EXPECT_EQ(firstNonFinite(m), "");
}

// An empty business road leaves the choice to the planner. The roads are passed as E, N, yet the
// note still reads "North + East": the order of the input does not matter.
TEST(MixedPlan, NaturalBusinessRoadGivesTheRoadPairNote) {
    const Dyn m = nak::mixedPlan(roads({"E", "N"}), args(60, 90), "", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(m["com_road"], "N");
    EXPECT_EQ(m["notes"][0].get<std::string>().rfind("North + East roads — the best two-road plot", 0), 0u);
}

TEST(MixedPlan, FortyFeetDeepConnected) {
    const Dyn m = nak::mixedPlan(roads({"N", "S"}), args(30, 40), "N", "", "");
    ASSERT_TRUE(m.is_object());
    // The business gets 0.4 of the 40 ft depth, 16 ft, and the home the other 24 ft, so the home
    // and the shared wall both start at y 0.4.
    EXPECT_EQ(num(m["parts"][0]["hft"]), 16.0);
    EXPECT_EQ(num(m["parts"][1]["hft"]), 24.0);
    EXPECT_EQ(num(m["parts"][1]["y"]), 0.4);
    const Dyn& c = m["connector"];
    EXPECT_EQ(keysOf(c), (std::vector<std::string>{"type", "gap", "door", "wall", "horizontal", "court"}));
    EXPECT_EQ(c["type"], "connected");
    EXPECT_EQ(c["wall"].dump(), R"({"x0":0.0,"y0":0.4,"x1":1.0,"y1":0.4})");
    EXPECT_TRUE(c["court"].is_null());
    // The door starts at x 0.75 on the wall; the business's corridor may pull it along.
    EXPECT_EQ(num(c["door"]["y"]), 0.4);
    // The business spans the full width, so its side door has the same x as the connector's door,
    // wherever the corridor has drawn it. In y the same wall is 1 for the business and 0 for the
    // home.
    const Dyn& sd = m["parts"][0]["plan"]["side_doors"][0];
    EXPECT_EQ(num(sd["x"]), num(c["door"]["x"]));
    EXPECT_EQ(num(sd["y"]), 1.0);
    EXPECT_EQ(num(m["parts"][1]["plan"]["side_doors"][0]["y"]), 0.0);
    EXPECT_TRUE(hasNote(m, "Connecting door in the East half of the shared wall"));
}

// The 20 ft asked for comes out as 12 ft. The other 28 ft are split evenly, 14 ft each, which
// centres the court: it starts at 14 / 40 = 0.35, is 12 / 40 = 0.3 deep, and its door stands
// halfway at 0.5. In this layout "wall" spans the court from one block's face to the other's.
TEST(MixedPlan, CourtCentredOnThePlotWithBrahmasthan) {
    MixedArgs a = args(30, 40, "gap");
    a.gap = 20;
    a.brahma = true;
    const Dyn m = nak::mixedPlan(roads({"N", "S"}), a, "N", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(num(m["parts"][0]["hft"]), 14.0);
    EXPECT_EQ(num(m["parts"][1]["hft"]), 14.0);
    const Dyn& c = m["connector"];
    EXPECT_EQ(c["type"], "gap");
    EXPECT_EQ(num(c["gap"]), 12.0);
    EXPECT_EQ(c["court"].dump(), R"({"x":0.0,"y":0.35,"w":1.0,"h":0.3})");
    EXPECT_EQ(c["wall"].dump(), R"({"x0":0.0,"y0":0.35,"x1":1.0,"y1":0.65})");
    EXPECT_EQ(num(c["door"]["y"]), 0.5);
    // Each block's side door stays on its own wall.
    EXPECT_EQ(num(m["parts"][0]["plan"]["side_doors"][0]["y"]), 1.0);
    EXPECT_EQ(num(m["parts"][1]["plan"]["side_doors"][0]["y"]), 0.0);
    EXPECT_TRUE(hasNote(m, "A 12 ft open court between the two buildings"));
    EXPECT_TRUE(hasNote(m, "The open court sits on the plot's Brahmasthan"));
    EXPECT_TRUE(m["balance"]["courtyard"].get<bool>());
    // The note on the sump and septic tank stays last, because the family door and Brahmasthan
    // notes are inserted before the final entry.
    EXPECT_EQ(m["notes"].back(), "One underground sump in the North-East and one septic tank in the North-West of "
                                 "the whole plot serve both buildings.");
}

// When two blocks and a court do not fit the depth, the whole record is null; no layout with a
// smaller set of blocks comes back.
TEST(MixedPlan, TooShallowForTwoBlocks) {
    MixedArgs a = args(30, 30, "gap");
    a.gap = 10;
    EXPECT_TRUE(nak::mixedPlan(roads({"N", "S"}), a, "N", "", "").is_null());
}

// Six floors are cut to four, which is still more than the home's three, so the business counts as
// the taller block. With the terrace the list has five entries, and since the ground floor is
// entry 0, entry 3 is "Floor 3".
TEST(MixedPlan, FloorsAreClampedBeforeTheHeightsNote) {
    MixedArgs a = args(60, 90);
    a.floors = 6;
    a.homeFloors = 3;
    const Dyn m = nak::mixedPlan(roads({"N", "S"}), a, "N", "", "");
    ASSERT_TRUE(m.is_object());
    // Four floors and the terrace.
    EXPECT_EQ(m["parts"][0]["plan"]["floors"].size(), 5u);
    EXPECT_EQ(m["parts"][0]["plan"]["floors"][3][0], "Floor 3 (Upper)");
    EXPECT_TRUE(hasNote(m, "The business block is taller but sits to the North / East"));
    // Business on the South, home taller: the home sits to the North.
    a.floors = 1;
    const Dyn s = nak::mixedPlan(roads({"N", "S"}), a, "S", "", "");
    EXPECT_TRUE(hasNote(s, "The home is taller but sits to the North / East"));
}

// The first argument tells whether the business is the block to the North / East, followed by the
// floors of business and home. A warning appears only when the North / East block is strictly
// taller; equal heights (2 and 2) count as stepping down.
TEST(HeightsNote, ThreeCases) {
    EXPECT_EQ(nak::_heightsNote(true, 2, 1).substr(0, 30), "The business block is taller b");
    EXPECT_EQ(nak::_heightsNote(true, 1, 3).substr(0, 30), "Heights step down toward the N");
    EXPECT_EQ(nak::_heightsNote(false, 2, 2).substr(0, 30), "Heights step down toward the N");
    EXPECT_EQ(nak::_heightsNote(false, 1, 2).substr(0, 30), "The home is taller but sits to");
}

// The two-road keys with "access" added between "notes" and "padas".
const std::vector<std::string> kOneRoadKeys{"mixed", "length", "breadth", "area", "roads", "com_road", "home_road",
                                            "biz", "premise_name", "parts", "connector", "site_utils", "notes",
                                            "access", "padas", "total_built", "fsi", "balance"};

// "auto" settles on a passage here. It takes 4 of the 30 ft beside the business, leaving 26, while
// the home behind keeps the full 30. The depth splits at 0.4 of 60 ft: 24 and 36.
TEST(OneRoad, ThirtyFeetWideGetsItsOwnPassage) {
    const Dyn m = nak::mixedPlan(roads({"N"}), args(30, 60), "N", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(keysOf(m), kOneRoadKeys);
    EXPECT_EQ(m["access"], "passage");
    const Dyn& c = m["connector"];
    EXPECT_EQ(keysOf(c), (std::vector<std::string>{"type", "gap", "passage", "edge", "door", "horizontal", "court",
                                                   "lane"}));
    EXPECT_EQ(c["type"], "passage");
    EXPECT_EQ(num(c["passage"]), 4.0);
    const Dyn& biz = m["parts"][0];
    const Dyn& home = m["parts"][1];
    EXPECT_EQ(num(biz["wft"]), 26.0);
    EXPECT_EQ(num(biz["hft"]), 24.0);
    EXPECT_EQ(num(home["wft"]), 30.0);
    EXPECT_EQ(num(home["hft"]), 36.0);
    EXPECT_EQ(num(home["y"]), 0.4);
    // The lane runs along the edge side for the business's depth.
    const Dyn& lane = c["lane"];
    EXPECT_EQ(num(lane["h"]), 0.4);
    // 4 / 30 is 0.1333. On the East edge the lane starts at 26 / 30 = 0.8667, on the West edge at
    // 0; the planner may choose either edge.
    EXPECT_EQ(num(lane["w"]), 0.1333);
    EXPECT_EQ(num(lane["x"]), c["edge"] == "E" ? 0.8667 : 0.0);
    ASSERT_EQ(m["padas"].size(), 2u);
    EXPECT_EQ(m["padas"][1]["role"], "home");
    EXPECT_FALSE(m["padas"][1]["pada"].contains("v"));
    // No family door for a home with its own passage.
    EXPECT_FALSE(biz["plan"].contains("side_doors"));
    EXPECT_TRUE(hasNote(m, "A 4 ft passage along the "));
}

// A 4 ft passage like the one above would leave only 12 ft for the business, so "auto" falls to
// the shop. There is then no lane, an empty edge, and a single pada entry in place of two.
TEST(OneRoad, SixteenFeetWideIsEnteredThroughTheShop) {
    const Dyn m = nak::mixedPlan(roads({"N"}), args(16, 60), "N", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(m["access"], "shop");
    EXPECT_TRUE(m["connector"]["lane"].is_null());
    EXPECT_EQ(m["connector"]["edge"], "");
    EXPECT_EQ(m["padas"].size(), 1u);
    EXPECT_TRUE(hasNote(m, "At 16 ft wide, a separate passage would leave the business too narrow"));
    EXPECT_TRUE(hasNote(m, "The home is entered through the shop"));
    EXPECT_EQ(m["parts"][0]["plan"]["corridor_label"], "Common passage");
}

// The 20 ft asked for is cut to 10.5 ft, which is 0.35 of the 30 ft frontage, slightly more than a
// third.
TEST(OneRoad, PassageLimitedToAThirdOfTheFrontage) {
    MixedArgs a = args(30, 60);
    a.access = "passage";
    a.passage = 20;
    const Dyn m = nak::mixedPlan(roads({"N"}), a, "N", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(num(m["connector"]["passage"]), 10.5);
}

// At 25 ft the plot is too shallow to put the home behind, so the blocks stand side by side and
// share the frontage, 0.4 of 80 ft for the business. The access is "road" because the home reaches
// the road itself.
TEST(OneRoad, ShallowWidePlotGoesBeside) {
    const Dyn m = nak::mixedPlan(roads({"N"}), args(80, 25), "N", "", "");
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(m["access"], "road");
    EXPECT_EQ(num(m["parts"][0]["wft"]), 32.0);
    EXPECT_EQ(num(m["parts"][1]["wft"]), 48.0);
    EXPECT_FALSE(m["connector"]["horizontal"].get<bool>());
    EXPECT_TRUE(hasNote(m, "One road, on the North: the business takes the road frontage; the home sits beside it"));
}

// The same 30 by 60 plot gets a passage layout when the planner may choose. Asking for "beside" by
// name rules that out, so the result is null and not another layout.
TEST(OneRoad, BesideNeedsThirtySixFeetOfFrontage) {
    EXPECT_TRUE(nak::mixedPlan(roads({"N"}), args(30, 60), "N", "", "beside").is_null());
}

// The business is 32 of 80 ft wide, so at the East end it starts at 48 / 80 = 0.6 and at the West
// end at 0.
TEST(OneRoad, BesideWithASideRoadTakesThatCorner) {
    for (const char* side : {"E", "W"}) {
        const Dyn m = nak::mixedPlan(roads({"N"}), args(80, 60), "N", side, "beside");
        ASSERT_TRUE(m.is_object());
        EXPECT_EQ(num(m["parts"][0]["x"]), std::string(side) == "E" ? 0.6 : 0.0) << side;
        EXPECT_TRUE(hasNote(m, std::string("The road runs along the long side: the business takes the ") +
                                   (std::string(side) == "E" ? "East" : "West") + " end"));
    }
}

}  // namespace
