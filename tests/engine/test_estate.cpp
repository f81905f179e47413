// Estate grounds: margins and the house, the grounds around it, the pool or
// fountain, porch and servant quarter by the main road, the Brahmasthan pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/numerics.h"
#include "engine/sites/estate.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Builds estate site plans and checks where the house, grounds and outbuildings land, and which
// notes and figures go with them. A test fills an Est, whose defaults are a 60 x 80 ft villa on a
// north road, and calls plan(), which passes the fields to estatePlan and returns a new site
// record. As plan() changes nothing in the Est, tests alter a field and call it again. The helpers
// search the first sheet's rects, the stats and the notes, and expectRect turns feet into the
// fractions the record holds.
struct Est {
    bool basement = false;
    int bedrooms = 3;
    bool brahma = false;
    std::string facing = "N";
    int floors = 2;
    // Left unset, the kind of house decides: a villa gets a pool if it fits, a bungalow none. True
    // asks for one but does not force it where the margins are too small.
    std::optional<bool> pool;
    double length = 60, breadth = 80;
    // Separate from facing: a test that moves the main road sets both.
    Dyn roads = Dyn::array({"N"});
    int tilt = 0;
    std::optional<int> toilets;
    std::string biz = "villa";
    Dyn plan() const {
        // Designated initializers must follow the order in which the argument type declares its
        // members, so a new field has to be put in at its proper place.
        return estatePlan({.basement = basement,
                           .bedrooms = bedrooms,
                           .brahma = brahma,
                           .facing = facing,
                           .floors = floors,
                           .pool = pool,
                           .length = length,
                           .breadth = breadth,
                           .roads = roads,
                           .tilt = tilt,
                           .toilets = toilets,
                           .biz = biz});
    }
};

// Matches the whole label, so "Lawn" does not find "Lawn / fountain". The rects are copied out,
// which lets a caller pass a temporary site straight from plan().
std::vector<Dyn> labelled(const Dyn& site, const std::string& label) {
    std::vector<Dyn> out;
    for (const auto& r : site["sheets"][0]["rects"])
        if (r["label"] == label) out.push_back(r);
    return out;
}

// A missing label gives a marker text instead of throwing, so a failed comparison shows plainly
// that the figure was absent.
std::string stat(const Dyn& site, const std::string& label) {
    for (const auto& s : site["stats"])
        if (s["label"] == label) return s["value"].get<std::string>();
    return "<none>";
}

// A "starts with" test, so callers can leave out the part of a note that varies.
bool hasNote(const Dyn& site, const std::string& start) {
    for (const auto& n : site["notes"])
        if (n.get<std::string>().rfind(start, 0) == 0) return true;
    return false;
}

// Takes feet and divides x and w by the length, y and h by the breadth, then rounds with _r4
// before comparing. For example 4.8 ft of 60 is 0.08 and 53.6 ft of 80 is 0.67.
void expectRect(const Dyn& r, double x, double y, double w, double h, double L, double B) {
    EXPECT_DOUBLE_EQ(r["x"].get<double>(), _r4(x / L));
    EXPECT_DOUBLE_EQ(r["y"].get<double>(), _r4(y / B));
    EXPECT_DOUBLE_EQ(r["w"].get<double>(), _r4(w / L));
    EXPECT_DOUBLE_EQ(r["h"].get<double>(), _r4(h / B));
}

}  // namespace

TEST(Estate, VillaOnSixtyByEightyGetsAFountainAndANorthWestPorch) {
    const Dyn site = Est{}.plan();
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["kind"], "villa");
    EXPECT_EQ(site["title"], "Villa");
    // Compares a list, not a set, so the order of the keys is checked too.
    EXPECT_EQ(keysOf(site), (std::vector<std::string>{"kind", "title", "length", "breadth", "area", "acres", "roads",
                                                      "main_road", "road_kind", "gates", "sheets", "plans", "stats",
                                                      "notes", "balance", "total_built", "fsi", "chakra"}));
    // Margins n 20, e 15, s 6.4, w 4.8: the house 40.2 × 53.6 ft at (4.8, 20).
    const Dyn& ol = site["sheets"][0]["outlines"][0];
    EXPECT_EQ(ol["label"], "Villa");
    EXPECT_EQ(ol["role"], "home");
    // The house is what the margins leave: 60 - 15 - 4.8 = 40.2 ft across and 80 - 20 - 6.4 = 53.6
    // ft deep, starting at the west and north margins.
    expectRect(ol, 4.8, 20, 40.2, 53.6, 60, 80);
    EXPECT_EQ(stat(site, "House footprint"), "40.2×53.6 ft");
    // e − 10 = 5 < 6: no pool.
    EXPECT_TRUE(labelled(site, "Swimming pool").empty());
    ASSERT_EQ(labelled(site, "Lawn / fountain").size(), 1u);
    // Fills the corner where the east and north margins meet: it starts at 60 - 15 = 45 and
    // measures 15 x 20 ft.
    expectRect(labelled(site, "Lawn / fountain")[0], 45, 0, 15, 20, 60, 80);
    EXPECT_EQ(site["notes"][1], "A fountain or small water feature in the North-East lawn.");
    // Porch 0.35 × 45 = 15.75 ft wide in the North-West.
    const auto porch = labelled(site, "Car porch / parking");
    ASSERT_EQ(porch.size(), 1u);
    EXPECT_EQ(porch[0]["kind"], "pave");
    expectRect(porch[0], 0, 0, 15.75, 20, 60, 80);
    EXPECT_EQ(porch[0]["code"], "NW");
    // Q = min(0.4 × 60, 22) = 22: the servant quarter in the South-East corner.
    const auto sq = labelled(site, "Servant quarter");
    ASSERT_EQ(sq.size(), 1u);
    EXPECT_EQ(sq[0]["kind"], "service");
    // Stands against the south edge, 80 - 22 = 58 ft down, and takes the width of the east margin.
    // The deck then fills the 58 - 20 = 38 ft between the lawn and the quarter.
    expectRect(sq[0], 45, 58, 15, 22, 60, 80);
    expectRect(labelled(site, "Deck / lawn")[0], 45, 20, 15, 38, 60, 80);
    const auto trees = labelled(site, "Tall trees");
    ASSERT_EQ(trees.size(), 2u);
    // The south strip takes the South-West corner, and the west strip stops at 73.6 ft where it
    // begins, so the two do not overlap.
    expectRect(trees[0], 0, 80 - 6.4, 45, 6.4, 60, 80);
    expectRect(trees[1], 0, 20, 4.8, 80 - 20 - 6.4, 60, 80);
    EXPECT_EQ(site["notes"][2],
              "Car porch and parking in the North-West, by the gate; the servant quarter in the South-East, apart from "
              "the house.");
    EXPECT_EQ(site["notes"][0],
              "The villa sits toward the South-West of its grounds — more open land on the North and East for light, "
              "the lawn and water.");
    EXPECT_EQ(site["notes"].size(), 5u);
}

TEST(Estate, HundredSquareBungalowPoolFifteenBySeventeenAt77x6) {
    Est e;
    e.length = e.breadth = 100;
    e.pool = true;
    e.biz = "bungalow";
    const Dyn site = e.plan();
    EXPECT_EQ(site["kind"], "bungalow");
    EXPECT_EQ(site["title"], "Bungalow");
    const auto pool = labelled(site, "Swimming pool");
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0]["kind"], "water");
    // The east margin is a quarter of 100, 25 ft, and the pool's width is 25 - 10 = 15. From x =
    // 77 it ends at 92, leaving 2 ft on the house side and 8 ft to the boundary.
    expectRect(pool[0], 77, 6, 15, 17, 100, 100);
    EXPECT_EQ(labelled(site, "Lawn").size(), 1u);
    EXPECT_TRUE(labelled(site, "Lawn / fountain").empty());
    EXPECT_EQ(labelled(site, "Garden / sit-out").size(), 1u);
    EXPECT_TRUE(hasNote(site, "Swimming pool in the North-East — water there brings health and prosperity"));
    EXPECT_TRUE(hasNote(site, "The bungalow sits toward the South-West"));
    // A bungalow without a word on the pool has none.
    e.pool.reset();
    EXPECT_TRUE(labelled(e.plan(), "Swimming pool").empty());
}

TEST(Estate, HouseUnderTwentyFeetIsNull) {
    Est e;
    e.length = 30;
    // The limit is 20 ft for both sides of the house and 20 itself passes. The steps build on each
    // other: length stays at 32 while breadth changes, so the last two cases test the depth alone.
    e.breadth = 40;  // e = 8, w = 4: hw = 18
    EXPECT_TRUE(e.plan().is_null());
    e.length = 32;  // hw = 20, hd = 40 − 10 − 4 = 26
    EXPECT_TRUE(e.plan().is_object());
    e.breadth = 33;  // hd = 33 − 8.2 − 4 = 20.8
    EXPECT_TRUE(e.plan().is_object());
    e.breadth = 31;  // hd = 31 − 8 − 4 = 19
    EXPECT_TRUE(e.plan().is_null());
}

struct PoolCase {
    const char* biz;
    std::optional<bool> pool;
    double length, breadth;
    bool expectPool;
};

class EstatePool : public ::testing::TestWithParam<PoolCase> {};

// The pool and the fountain exclude each other, so every case expects exactly one of them.
TEST_P(EstatePool, PoolOnlyWhenWantedAndItFits) {
    const PoolCase& c = GetParam();
    Est e;
    e.biz = c.biz;
    e.pool = c.pool;
    e.length = c.length;
    e.breadth = c.breadth;
    const Dyn site = e.plan();
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(labelled(site, "Swimming pool").size(), c.expectPool ? 1u : 0u);
    EXPECT_EQ(labelled(site, "Lawn / fountain").size(), c.expectPool ? 0u : 1u);
}

// The pool needs at least 6 ft across after 10 ft is taken from the east margin: 16 - 10 = 6
// passes, 15 - 10 = 5 does not. In the other direction a north margin of 14 passes and 13.8 fails.
INSTANTIATE_TEST_SUITE_P(Table, EstatePool,
                         ::testing::Values(PoolCase{"villa", std::nullopt, 100, 100, true},
                                           PoolCase{"villa", false, 100, 100, false},
                                           PoolCase{"bungalow", std::nullopt, 100, 100, false},
                                           PoolCase{"bungalow", true, 60, 80, false},   // East margin 15
                                           PoolCase{"villa", true, 64, 56, true},       // e 16, n 14: just fits
                                           PoolCase{"villa", true, 64, 55, false},      // n 13.8
                                           PoolCase{"shop", std::nullopt, 100, 100, true}));  // any other kind is a villa

TEST(Estate, SouthOrEastMainRoadSwapsPorchAndServantQuarter) {
    Est e;
    e.facing = "S";
    e.roads = Dyn::array({"S"});
    const Dyn site = e.plan();
    const auto sq = labelled(site, "Servant quarter");
    ASSERT_EQ(sq.size(), 1u);
    // The two places keep their sizes and only the uses change hands: the quarter takes the 15.75
    // x 20 ft North-West place and the porch the 15 x 22 ft South-East one.
    expectRect(sq[0], 0, 0, 15.75, 20, 60, 80);
    const auto porch = labelled(site, "Car porch / parking");
    ASSERT_EQ(porch.size(), 1u);
    EXPECT_EQ(porch[0]["kind"], "pave");
    expectRect(porch[0], 45, 58, 15, 22, 60, 80);
    EXPECT_EQ(site["notes"][2],
              "Car porch and parking in the South-East, by the gate; the servant quarter in the North-West, apart from "
              "the house.");
    EXPECT_EQ(site["plans"][0]["road"], "S");
}

TEST(Estate, StatsAndThePlanEntry) {
    Est e;
    e.floors = 1;
    Dyn site = e.plan();
    EXPECT_EQ(stat(site, "Floors"), "G");
    EXPECT_EQ(stat(site, "Plot area"), "4800 sq ft");
    // The house covers 40.2 x 53.6 = 2154.72 of 4800 sq ft, about 45 %, so 55 % stays open.
    EXPECT_EQ(stat(site, "Open grounds"), std::to_string(pyInt((1 - 40.2 * 53.6 / 4800) * 100)) + "%");
    const Dyn& entry = site["plans"][0];
    EXPECT_EQ(keysOf(entry), (std::vector<std::string>{"title", "role", "road", "plan"}));
    EXPECT_EQ(entry["title"], "Villa");
    EXPECT_EQ(entry["role"], "home");
    EXPECT_EQ(entry["plan"]["unit"], "villa");
    // The house plan's own utilities are empty, while the site sheet ends with a utility rect:
    // they are drawn for the plot and not for the house.
    EXPECT_TRUE(entry["plan"]["site_utils"].empty());
    EXPECT_TRUE(entry["plan"].contains("win_floors"));
    EXPECT_EQ(site["total_built"], entry["plan"]["total_built"]);
    EXPECT_EQ(stat(site, "Total built-up"), entry["plan"]["total_built"].dump() + " sq ft");
    EXPECT_DOUBLE_EQ(site["fsi"].get<double>(), pyRound(entry["plan"]["total_built"].get<double>() / 4800, 2));
    EXPECT_EQ(site["sheets"][0]["title"], "Site plan — whole plot");
    EXPECT_EQ(site["sheets"].size(), 1u);
    // House rooms first (role "home"), utilities last.
    EXPECT_EQ(site["sheets"][0]["rects"][0]["role"], "home");
    EXPECT_EQ(site["sheets"][0]["rects"].back()["kind"], "util");

    // The text counts the floors above the ground floor, so 3 floors read G+2 and a single one
    // reads just G.
    e.floors = 3;
    EXPECT_EQ(stat(e.plan(), "Floors"), "G+2");
    e.floors = 0;  // the house has one floor at least, and says so
    EXPECT_EQ(stat(e.plan(), "Floors"), "G");
}

TEST(Estate, BrahmaMovesHeavyRoomsOutOfThePlotCentre) {
    Est e;
    e.length = 50;
    e.breadth = 120;
    e.brahma = true;
    const Dyn site = e.plan();
    const Dyn& notes = site["notes"];
    // Must stop the test when the count is off, since the notes are then read by fixed index up to
    // 6.
    ASSERT_EQ(notes.size(), 7u);
    // The kept-clear note and the moved-rooms note come last, after the five.
    EXPECT_EQ(notes[4], "The compound wall is highest and thickest on the South and West, lowest on the North and East.");
    EXPECT_EQ(notes[5],
              "The plot's Brahmasthan (its central ninth, dashed on the site plan) is kept clear — no stairs, toilets, "
              "stores, kitchens, water or pillars there; only light, open use.");
    EXPECT_EQ(notes[6].get<std::string>().rfind("Moved out of the plot's Brahmasthan: ", 0), 0u);
    EXPECT_FALSE(site["plans"][0]["plan"]["brahma_moved"].empty());

    // Without the pass the same house keeps those rooms where they were.
    e.brahma = false;
    const Dyn plain = e.plan();
    EXPECT_FALSE(hasNote(plain, "Moved out"));
    EXPECT_FALSE(hasNote(plain, "The plot's Brahmasthan"));
}

TEST(Estate, CentreStillHeldReplacesTheKeptClearNote) {
    Est e;
    e.length = 40;
    e.breadth = 60;
    e.bedrooms = 1;
    e.tilt = 30;
    e.brahma = true;
    e.biz = "bungalow";
    const Dyn site = e.plan();
    const Dyn& notes = site["notes"];
    EXPECT_FALSE(hasNote(site, "The plot's Brahmasthan (its central ninth"));
    // Guards the subtraction below: the size is unsigned, and with fewer than two notes size() - 2
    // would wrap round to a huge index.
    ASSERT_GE(notes.size(), 2u);
    const std::string held = notes[notes.size() - 2].get<std::string>();
    EXPECT_EQ(held.rfind("Still in the plot's Brahmasthan: ", 0), 0u);
    // Searched for anywhere in the text, because the part between the opening and this advice
    // depends on what is still in the centre.
    EXPECT_NE(held.find(" — keep them light (no water, pits or pillars) and place a Brahma yantra or copper pyramid at "
                        "the plot's centre."),
              std::string::npos);
}
