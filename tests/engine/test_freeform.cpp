/*
 * Checks the area of a free-form outline and the house plan built from it, by direct calls and
 * through the command line. Most outlines sit in a 60 × 60 ft box, whose nine grid squares are 20
 * ft wide, so the cover of a zone can be worked out by hand. Values that should come from the
 * bounding box are compared with a housePlan of that box, while areas, missing zones, findings and
 * notes are checked against literal values. Zone order, key order and note order are part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/freeform.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Takes corners in feet with y growing southwards, so the North edge of a plot is the one with the
// smallest y.
Dyn pts(std::initializer_list<std::pair<double, double>> ps) {
    Dyn out = Dyn::array();
    for (auto [x, y] : ps) out.push_back(Dyn::array({x, y}));
    return out;
}

// A home in its plainest form: no basement, no stilt, no business, nothing above it, facing East
// and with the toilet count left open. Tests that need another value for one of these call
// housePlanPoly directly.
Dyn homePoly(const Dyn& points, int floors = 2, int bedrooms = 3) {
    return housePlanPoly(points, false, bedrooms, "", Dyn(), "E", floors, 0, false, std::nullopt);
}

std::vector<std::string> strings(const Dyn& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.get<std::string>());
    return out;
}


// Row by row from the North-West. The keys of zone_cover and the entries of cut_zones are both
// expected in this order.
const std::array<const char*, 9> kGrid = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};

}  // namespace

// ---- polyArea ----

struct AreaCase {
    const char* name;
    Dyn points;
    double area;
};

TEST(PolyArea, ShoelaceOverEveryEdge) {
    // The area must not depend on winding, so the square is given both ways. The L is 60 × 60 less
    // its 30 × 30 corner, 3600 - 900 = 2700. For the bow tie the cross products are 0, -3600, 3600
    // and 0: its two loops cancel to zero, although the figure covers ground.
    const AreaCase cases[] = {
        {"square clockwise (y down)", pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100.0},
        {"square anticlockwise", pts({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 100.0},
        {"right triangle", pts({{0, 0}, {4, 0}, {4, 3}}), 6.0},
        {"L shape", pts({{0, 0}, {30, 0}, {30, 30}, {60, 30}, {60, 60}, {0, 60}}), 2700.0},
        {"negative coordinates", pts({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}), 100.0},
        {"bow tie cancels", pts({{0, 0}, {60, 60}, {60, 0}, {0, 60}}), 0.0},
        {"collinear", pts({{0, 5}, {10, 5}, {20, 5}}), 0.0},
        {"two points", pts({{0, 0}, {10, 10}}), 0.0},
        {"no points", Dyn::array(), 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(polyArea(c.points), c.area) << c.name;
}

TEST(PolyArea, MalformedPointsRaise) {
    // Covers a bad coordinate inside an otherwise good list and a value that is no list. Both must
    // raise std::invalid_argument, unlike too few points, which give area 0.
    EXPECT_THROW(polyArea(Dyn::parse(R"([[0,0],["a",1],[2,2]])")), std::invalid_argument);
    EXPECT_THROW(polyArea(Dyn(5)), std::invalid_argument);
}

// ---- housePlanPoly ----

TEST(HousePlanPoly, FewerThanThreePointsGiveNoPlan) {
    // None, one and two points: an outline that encloses nothing yields a null plan, not an
    // exception.
    EXPECT_TRUE(homePoly(Dyn::array()).is_null());
    EXPECT_TRUE(homePoly(pts({{0, 0}})).is_null());
    EXPECT_TRUE(homePoly(pts({{0, 0}, {40, 60}})).is_null());
}

TEST(HousePlanPoly, RectangleBehavesAsARegularPlan) {
    // The rectangle starts at (10, 5) and not at the origin, so the test also shows that the
    // outline is moved and scaled to its bounding box: the corner at x = 50 becomes (50 - 10) / 40
    // = 1.0.
    Dyn p = homePoly(pts({{10, 5}, {50, 5}, {50, 65}, {10, 65}}));
    ASSERT_TRUE(p.is_object());
    EXPECT_EQ(p["area"], 2400);
    EXPECT_EQ(p["type"], "Villa (G+1 with garden)");
    // The numbers hang together: 1440 is 60 % of the 2400 sq ft, two floors make 2880, and 2880 /
    // 2400 gives the fsi of 1.2.
    EXPECT_EQ(p["ground_built"], 1440);
    EXPECT_EQ(p["total_built"], 2880);
    EXPECT_EQ(p["fsi"], 1.2);
    EXPECT_TRUE(p["fsi"].is_number_float());
    EXPECT_EQ(p["length"], 40.0);
    EXPECT_EQ(p["breadth"], 60.0);
    EXPECT_EQ(p["poly"], Dyn::parse("[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"));
    EXPECT_EQ(p["irregular"], true);
    EXPECT_EQ(p["freeform"], true);
    EXPECT_EQ(p["tilt"], 0);
    EXPECT_EQ(keysOf(p["zone_cover"]), std::vector<std::string>(kGrid.begin(), kGrid.end()));
    for (const auto& [z, v] : p["zone_cover"].items()) EXPECT_EQ(v, 100) << z;
    EXPECT_TRUE(p["cut_zones"].empty());
    EXPECT_TRUE(p["corner_findings"].empty());
    // The new keys follow housePlan's own, in this order.
    auto k = keysOf(p);
    // Stops the test before k.end() - 3 could step in front of the first key.
    ASSERT_GE(k.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(k.end() - 3, k.end()),
              (std::vector<std::string>{"freeform", "zone_cover", "cut_zones"}));
    EXPECT_EQ(k.front(), "area");
}

TEST(HousePlanPoly, NotesReplaceTheFirstPlanNote) {
    Dyn p = homePoly(pts({{0, 0}, {40, 0}, {40, 60}, {0, 60}}));
    // The plain plan of the same 40 × 60 box. A full rectangle has no missing zones, so no notes
    // are added, the two lists have equal length and they differ in the first note alone.
    Dyn base = housePlan(40.0, 60.0, 3, "E", 2);
    const Dyn& notes = p["notes"];
    ASSERT_EQ(notes.size(), base["notes"].size());
    EXPECT_EQ(notes[0],
              "Free-form plot, 2400 sq ft (bounding box 40.0×60.0 ft); rooms placed only in the directions your "
              "boundary actually covers.");
    for (size_t i = 1; i < notes.size(); ++i) EXPECT_EQ(notes[i], base["notes"][i]) << i;
}

TEST(HousePlanPoly, LShapeMissingTheNorthEastQuarter) {
    Dyn p = homePoly(pts({{0, 0}, {30, 0}, {30, 30}, {60, 30}, {60, 60}, {0, 60}}));
    EXPECT_EQ(p["area"], 2700);
    EXPECT_EQ(p["type"], "Large villa / Bungalow (G+2)");
    // The gap is x over 30 and y under 30. It takes half of N and half of E, a 10 × 10 piece of
    // C's 20 × 20 (leaving 75) and the whole of NE. At 50, N and E still count as present.
    EXPECT_EQ(p["zone_cover"],
              Dyn::parse(R"({"NW":100,"N":50,"NE":0,"W":100,"C":75,"E":50,"SW":100,"S":100,"SE":100})"));
    EXPECT_EQ(strings(p["cut_zones"]), std::vector<std::string>{"NE"});
    ASSERT_EQ(p["corner_findings"].size(), 1u);
    const Dyn& f = p["corner_findings"][0];
    EXPECT_EQ(keysOf(f), (std::vector<std::string>{"corner", "corner_name", "state", "verdict", "remedy", "good"}));
    EXPECT_EQ(f["corner"], "NE");
    EXPECT_EQ(f["corner_name"], "North-East");
    EXPECT_EQ(f["state"], "missing");
    EXPECT_EQ(f["verdict"], "North-East cut — the gravest corner defect; drains health, wealth and progeny.");
    EXPECT_EQ(f["good"], false);
    const Dyn& notes = p["notes"];
    // The summary of missing zones comes right after the opening note, while the advice for a
    // finding goes to the end of the list.
    EXPECT_EQ(notes[1], "Missing zones (open/short in your shape): North-East.");
    EXPECT_EQ(notes.back(),
              "North-East missing: Square the NE by extending the boundary; if you can't, keep the cut area as open "
              "garden or a water feature — never build heavy or a toilet there.");
}

// A 60 × 60 square with one 20 × 20 grid square cut out of its border.
struct NotchCase {
    const char* zone;
    Dyn points;
    const char* name;
    const char* verdict;
};

TEST(HousePlanPoly, EachMissingBorderSquareIsFoundWithItsText) {
    // In all eight cases 3600 - 400 = 3200 sq ft remain, and the outline still touches the four
    // sides of the 60 ft box, so the grid squares do not shift. There is no case for the centre,
    // as it has no border to cut.
    const NotchCase cases[] = {
        {"NW", pts({{20, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 20}, {20, 20}}), "North-West",
         "North-West cut — restlessness, weak cash-liquidity and thin social support."},
        {"N", pts({{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 0}, {60, 0}, {60, 60}, {0, 60}}), "North",
         "North side missing — thins wealth-inflow, opportunity and clarity."},
        {"NE", pts({{0, 0}, {40, 0}, {40, 20}, {60, 20}, {60, 60}, {0, 60}}), "North-East",
         "North-East cut — the gravest corner defect; drains health, wealth and progeny."},
        {"W", pts({{0, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 40}, {20, 40}, {20, 20}, {0, 20}}), "West",
         "West side missing — gains come late and profits leak."},
        {"E", pts({{0, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 40}, {60, 40}, {60, 60}, {0, 60}}), "East",
         "East side missing — weakens health, social growth and progeny."},
        {"SW", pts({{0, 0}, {60, 0}, {60, 60}, {20, 60}, {20, 40}, {0, 40}}), "South-West",
         "South-West cut — instability, weak finances and poor health of elders."},
        {"S", pts({{0, 0}, {60, 0}, {60, 60}, {40, 60}, {40, 40}, {20, 40}, {20, 60}, {0, 60}}), "South",
         "South side missing — instability and weak grounding."},
        {"SE", pts({{0, 0}, {60, 0}, {60, 40}, {40, 40}, {40, 60}, {0, 60}}), "South-East",
         "South-East cut — disturbs the fire zone; money-flow and health hiccups, disputes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Dyn p = homePoly(c.points);
        EXPECT_EQ(p["area"], 3200);
        EXPECT_EQ(p["length"], 60.0);
        for (const char* z : kGrid) EXPECT_EQ(p["zone_cover"][z], std::string(z) == c.zone ? 0 : 100) << z;
        EXPECT_EQ(strings(p["cut_zones"]), std::vector<std::string>{c.zone});
        // The lines below read element 0, so a wrong count must stop here. A failed ASSERT leaves
        // the whole test, and the cases after it do not run.
        ASSERT_EQ(p["corner_findings"].size(), 1u);
        EXPECT_EQ(p["corner_findings"][0]["corner"], c.zone);
        EXPECT_EQ(p["corner_findings"][0]["corner_name"], c.name);
        EXPECT_EQ(p["corner_findings"][0]["verdict"], c.verdict);
        EXPECT_EQ(p["notes"][1], std::string("Missing zones (open/short in your shape): ") + c.name + ".");
        // The advice is compared with the finding's own remedy, so this shows that note and
        // finding agree without repeating the remedy texts in the table.
        EXPECT_EQ(p["notes"].back(),
                  std::string(c.name) + " missing: " + p["corner_findings"][0]["remedy"].get<std::string>());
    }
}

TEST(HousePlanPoly, CornersAreFoundBeforeSides) {
    // The N and NE squares both missing: zones in grid order, findings corners first.
    Dyn p = homePoly(pts({{0, 0}, {20, 0}, {20, 20}, {60, 20}, {60, 60}, {0, 60}}));
    EXPECT_EQ(strings(p["cut_zones"]), (std::vector<std::string>{"N", "NE"}));
    ASSERT_EQ(p["corner_findings"].size(), 2u);
    EXPECT_EQ(p["corner_findings"][0]["corner"], "NE");
    EXPECT_EQ(p["corner_findings"][1]["corner"], "N");
    EXPECT_EQ(p["corner_findings"][1]["remedy"],
              "Try to complete the North; keep whatever North you have light and open.");
    EXPECT_EQ(p["notes"][1], "Missing zones (open/short in your shape): North, North-East.");
    const Dyn& n = p["notes"];
    EXPECT_EQ(n[n.size() - 2].get<std::string>().rfind("North-East missing: ", 0), 0u);
    EXPECT_EQ(n[n.size() - 1], "North missing: Try to complete the North; keep whatever North you have light and open.");
}

TEST(HousePlanPoly, ZoneCoveredJustUnderFortyPercentIsCut) {
    // A 60 × 60 square without its top strip left of x = 33.4: the N square keeps two of its six
    // sample columns (33 %), the NW square none.
    Dyn q = homePoly(pts({{33.4, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 20}, {33.4, 20}}));
    EXPECT_EQ(q["zone_cover"]["N"], 33);
    EXPECT_EQ(q["zone_cover"]["NW"], 0);
    EXPECT_EQ(strings(q["cut_zones"]), (std::vector<std::string>{"NW", "N"}));
    // Three columns of six (50 %) keep the N square.
    Dyn r = homePoly(pts({{30, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 20}, {30, 20}}));
    EXPECT_EQ(r["zone_cover"]["N"], 50);
    EXPECT_EQ(strings(r["cut_zones"]), (std::vector<std::string>{"NW"}));
}

struct CoverCase {
    const char* name;
    Dyn points;
    // Whole percentages, not shares from 0 to 1.
    std::array<long long, 9> cover;  // NW, N, NE, W, C, E, SW, S, SE
    std::vector<std::string> cut;
};

TEST(HousePlanPoly, CoverageCountsTheSixBySixSamplePoints) {
    const CoverCase cases[] = {
        // Below the diagonal x + y = 60: NE keeps 15 of 36 points (42 %,
        // half to even), just enough not to be cut; C and SW keep 16 (44 %).
        {"triangle", pts({{0, 0}, {60, 0}, {0, 60}}), {100, 100, 42, 100, 44, 0, 44, 0, 0}, {"E", "S", "SE"}},
        // The notch's edge x = 5 runs through a column of sample points
        // (x = 1, 3, 5, ... ft): a point on a left edge counts as inside, so
        // SW keeps 24 of 36 (67 %) and W 30 (83 %).
        {"notch on a sample column", pts({{0, 0}, {36, 0}, {36, 36}, {5, 36}, {5, 18}, {0, 18}}),
         {100, 100, 100, 83, 100, 100, 67, 100, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dyn p = homePoly(c.points);
        ASSERT_TRUE(p.is_object());
        for (size_t i = 0; i < kGrid.size(); ++i) EXPECT_EQ(p["zone_cover"][kGrid[i]], c.cover[i]) << kGrid[i];
        EXPECT_EQ(strings(p["cut_zones"]), c.cut);
    }
}

TEST(HousePlanPoly, CollinearPointsGiveZeroAreaAndAOneFootSide) {
    // The box has no height, so its breadth is raised to 1.0, which still allows a plan to be
    // made. With an area of 0 there is nothing to divide by, and fsi is the integer 0 where a
    // normal plan has a float.
    Dyn p = homePoly(pts({{0, 5}, {10, 5}, {20, 5}}));
    ASSERT_TRUE(p.is_object());
    EXPECT_EQ(p["area"], 0);
    EXPECT_TRUE(p["fsi"].is_number_integer());
    EXPECT_EQ(p["fsi"], 0);
    EXPECT_EQ(p["ground_built"], 0);
    EXPECT_EQ(p["length"], 20.0);
    EXPECT_EQ(p["breadth"], 1.0);
    EXPECT_EQ(p["type"], "Compact home (Ground / G+1)");
    // Eight and not nine: the centre is not reported as a missing zone even when the outline
    // encloses nothing.
    EXPECT_EQ(p["cut_zones"].size(), 8u);
    EXPECT_EQ(p["corner_findings"].size(), 8u);
    EXPECT_EQ(p["notes"][0],
              "Free-form plot, 0 sq ft (bounding box 20.0×1.0 ft); rooms placed only in the directions your boundary "
              "actually covers.");
    EXPECT_EQ(p["notes"][1],
              "Missing zones (open/short in your shape): North-West, North, North-East, West, East, South-West, "
              "South, South-East.");
}

TEST(HousePlanPoly, FractionalBoundingBoxIsWrittenInShortestForm) {
    Dyn p = homePoly(pts({{0, 0}, {33.3, 0}, {33.3, 41.7}, {0, 41.7}}));
    // Sides such as 33.3 have no exact binary form. They must come back and be printed with their
    // one decimal, without a tail of rounding digits.
    EXPECT_EQ(p["length"], 33.3);
    EXPECT_EQ(p["breadth"], 41.7);
    EXPECT_NE(p["notes"][0].get<std::string>().find("(bounding box 33.3×41.7 ft)"), std::string::npos);
}

TEST(HousePlanPoly, OrientationDoesNotChangeTheAreas) {
    Dyn cw = homePoly(pts({{0, 0}, {30, 0}, {30, 30}, {60, 30}, {60, 60}, {0, 60}}));
    // The same six corners in reverse order. This flips the sign of the shoelace sum, which must
    // not leak into any of the values compared.
    Dyn ccw = homePoly(pts({{0, 60}, {60, 60}, {60, 30}, {30, 30}, {30, 0}, {0, 0}}));
    for (const char* k : {"area", "ground_built", "total_built", "fsi", "zone_cover", "cut_zones"})
        EXPECT_EQ(cw[k], ccw[k]) << k;
}

TEST(HousePlanPoly, HomeTakesTheShapesTypePremiseKeepsItsOwn) {
    // The triangle's area (1800) and its bounding box (3600) fall in different type bands.
    const Dyn tri = pts({{0, 0}, {60, 0}, {0, 60}});
    Dyn home = homePoly(tri);
    EXPECT_EQ(home["area"], 1800);
    EXPECT_EQ(home["type"], "Villa (G+1 with garden)");
    Dyn shop = housePlanPoly(tri, false, 3, "retail", Dyn(), "E", 2, 0, false, std::nullopt);
    HousePlanArgs a;
    a.biz = "retail";
    Dyn base = housePlan(60.0, 60.0, 3, "E", 2, a);
    EXPECT_EQ(shop["premise"], "retail");
    EXPECT_EQ(shop["type"], base["type"]);
    EXPECT_EQ(shop["area"], 1800);
}

TEST(HousePlanPoly, ArgumentsReachThePlanOfTheBoundingBox) {
    struct Case {
        const char* name;
        bool basement, stilt;
        int bedrooms, floors, homeAbove;
        const char* biz;
        std::optional<int> toilets;
    };
    // The rows vary the flags, counts and optional toilets together, so that an argument passed in
    // the wrong place shows up as a difference from the housePlan built with named fields.
    const Case cases[] = {
        {"home with basement", true, false, 4, 3, 0, "", std::nullopt},
        {"stilt home, 2 toilets", false, true, 2, 2, 0, "", 2},
        {"shop with a home above", false, false, 3, 3, 1, "retail", std::nullopt},
        {"office on stilts", true, true, 1, 4, 0, "office", 5},
    };
    const Dyn shape = pts({{0, 0}, {30, 0}, {30, 30}, {60, 30}, {60, 60}, {0, 60}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dyn p = housePlanPoly(shape, c.basement, c.bedrooms, c.biz, Dyn(), "NE", c.floors, c.homeAbove, c.stilt,
                              c.toilets);
        HousePlanArgs a;
        a.basement = c.basement;
        a.stilt = c.stilt;
        a.biz = c.biz;
        a.homeAbove = c.homeAbove;
        a.toilets = c.toilets;
        Dyn base = housePlan(60.0, 60.0, c.bedrooms, "NE", c.floors, a);
        // These keys must equal those of the 60 × 60 box, even though the L covers 2700 sq ft.
        // Area values are left out of the list because they follow the outline.
        for (const char* k : {"floors", "facing", "n_floors", "basement", "stilt", "bedrooms", "bedrooms_fit",
                              "toilets", "premise", "premise_name", "home_above", "floor_use", "entrance_pada"})
            EXPECT_EQ(p[k], base[k]) << k;
        // The floor count is taken from the plain plan, but the built area per floor from the
        // outline, so the total must be their product and not the total of the box.
        EXPECT_EQ(p["total_built"], p["ground_built"].get<long long>() * base["n_floors"].get<long long>());
    }
}

TEST(HousePlanPoly, NonFiniteCoordinatesGiveNoPlan) {
    Dyn bad = Dyn::array({Dyn::array({0.0, 0.0}), Dyn::array({std::numeric_limits<double>::infinity(), 0.0}),
                          Dyn::array({10.0, 10.0})});
    EXPECT_TRUE(homePoly(bad).is_null());
    // Each coordinate here is finite, but the width 1e308 - (-1e308) exceeds the largest double
    // and becomes infinite. Checking the points one by one would not catch it.
    EXPECT_TRUE(homePoly(pts({{-1e308, 0}, {1e308, 0}, {0, 1e308}})).is_null());
}

// ---- the command ----

TEST(FreeformCli, PolyAreaAndHousePlanPoly) {
    // The JSON is the list of arguments, so the outline sits one bracket deeper than in a direct
    // call. The single quotes keep the shell from touching it.
    auto a = runNakshara("call polyArea '[[[0,0],[4,0],[4,3]]]'");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, "6.0\n");
    auto p = runNakshara(R"(call housePlanPoly '[[[0,0],[30,0],[30,30],[60,30],[60,60],[0,60]],false,3,"",null,"E",2,0,false,null]')");
    EXPECT_EQ(p.status, 0);
    Dyn rec = Dyn::parse(p.out);
    EXPECT_EQ(rec["freeform"], true);
    EXPECT_EQ(rec["cut_zones"], Dyn::parse(R"(["NE"])"));
    auto two = runNakshara(R"(call housePlanPoly '[[[0,0],[30,0]],false,3,"",null,"E",2,0,false,null]')");
    // An outline with too few points is an ordinary result, printed as null, and not an error like
    // the inputs of the next test.
    EXPECT_EQ(two.out, "null\n");
}

TEST(FreeformCli, BadInputExitsWithStatusTwo) {
    // Four ways to fail: a point with one coordinate, a number in place of the outline, nine
    // arguments where ten are required, and 3.5 bedrooms where a whole number is needed. The
    // nine-argument call shows that even the optional toilet count must be given, as null if it is
    // open.
    EXPECT_EQ(runNakshara("call polyArea '[[[0,0],[4]]]'").status, 2);
    EXPECT_EQ(runNakshara("call polyArea '[5]'").status, 2);
    EXPECT_EQ(runNakshara(R"(call housePlanPoly '[[[0,0],[30,0],[0,30]],false,3,"",null,"E",2,0,false]')").status, 2);
    EXPECT_EQ(runNakshara(R"(call housePlanPoly '[[[0,0],[30,0],[0,30]],false,3.5,"",null,"E",2,0,false,null]')").status, 2);
}
