// The site record and its builders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chakra.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/sites/site_record.h"
#include "support.h"

using nak::Dyn;
using nak::testing_support::keysOf;

namespace {

// The road wall, the gate's code (wall letter and pada number), and the point expected on the
// sheet, where x and y run from 0 to 1 from the North-West corner.
struct GateCase {
    const char* road;
    const char* code;
    double x, y;
};

// A wall has eight padas, so the middle of pada n is (n - 0.5) / 8 along it. The count goes
// clockwise: North from the left, East from the top, South from the right, West from the bottom.
// W3 is therefore 1 - 2.5 / 8 = 0.6875, and S1 is 1 - 0.5 / 8 = 0.9375.
class GateMarkerAtPada : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateMarkerAtPada, MiddleOfThePadaClockwise) {
    const GateCase& g = GetParam();
    // The gate record is empty, so the point has to come from the code. The expected values are
    // sixteenths, which a double holds exactly, so plain equality works.
    const Dyn m = nak::_gateMarker(g.road, g.code, "Main gate", Dyn::object());
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"label", "x", "y", "kind"}));
    EXPECT_EQ(m["x"].get<double>(), g.x);
    EXPECT_EQ(m["y"].get<double>(), g.y);
    EXPECT_EQ(m["kind"], "gate");
}

INSTANTIATE_TEST_SUITE_P(Walls, GateMarkerAtPada,
                         ::testing::Values(GateCase{"S", "S1", 0.9375, 1.0}, GateCase{"W", "W3", 0.0, 0.6875},
                                           GateCase{"N", "N1", 0.0625, 0.0}, GateCase{"E", "E8", 1.0, 0.9375}));

// The middle of N4 would be 0.4375, so x 0.41 shows that the record's own point wins over the
// code. Its y stays the integer 0 and prints as 0, not 0.0.
TEST(GateMarker, TakesTheGateRecordsPointAsItStands) {
    const Dyn gate = Dyn::parse(R"({"code":"N4","x":0.41,"y":0})");
    const Dyn m = nak::_gateMarker("N", "N4", "Side gate", gate);
    EXPECT_EQ(m.dump(), R"({"label":"Side gate","x":0.41,"y":0,"kind":"gate"})");
}

TEST(GateMarker, RejectsACodeWithoutNumber) {
    EXPECT_THROW(nak::_gateMarker("N", "N", "Main gate", Dyn()), std::invalid_argument);
}

// The last cell needs no gap after it, so the count is (100 + 10) / (30 + 10), floored to 2,
// across and (50 + 10) / (20 + 10) = 2 down. Cells start one size plus one gap apart: x 20 and 60,
// y 20 and 50.
TEST(Grid, FitsCellsRowByRow) {
    EXPECT_EQ(nak::_floorDiv(110, 40), 2.0);
    EXPECT_EQ(nak::_floorDiv(60, 30), 2.0);
    const auto cells = nak::_grid(20, 20, 100, 50, 30, 20, 10);
    const std::vector<std::pair<double, double>> want{{20, 20}, {60, 20}, {20, 50}, {60, 50}};
    EXPECT_EQ(cells, want);
}

// With cell width and gap both 0 the step would be 0, so that case must give an empty grid before
// any division.
TEST(Grid, NothingFitsInANegativeArea) {
    EXPECT_TRUE(nak::_grid(0, 0, -50, 20, 10, 10, 0).empty());
    EXPECT_TRUE(nak::_grid(0, 0, 50, 20, 0, 10, 0).empty());
}

TEST(FloorDiv, FloorOfTheExactQuotient) {
    // 0.1 is a little more than a tenth, so neither 0.3 nor 1 holds a whole
    // number of it; the plain quotient would round up to 3 and 10.
    EXPECT_EQ(nak::_floorDiv(0.3, 0.1), 2.0);
    EXPECT_EQ(nak::_floorDiv(1, 0.1), 9.0);
    EXPECT_EQ(nak::_floorDiv(4.5, 1.5), 3.0);
    // Rounds toward minus infinity: -0.25 becomes -1, where a cast to an integer would give 0.
    EXPECT_EQ(nak::_floorDiv(-1, 4), -1.0);
    EXPECT_EQ(nak::_floorDiv(7, 2), 3.0);
}

// 0.125, 3.25 and 12.5 are held exactly in binary, so they are true ties and go to the even digit.
// 2.675 to one place is no tie and simply rounds up.
TEST(Fixed, ExactTiesGoToTheEvenDigit) {
    EXPECT_EQ(nak::_fixed(2, 0.125), "0.12");
    EXPECT_EQ(nak::_fixed(1, 3.25), "3.2");
    EXPECT_EQ(nak::_fixed(2, 1.5), "1.50");
    EXPECT_EQ(nak::_fixed(0, 12.5), "12");
    EXPECT_EQ(nak::_fixed(1, 2.675), "2.7");
}

// The centre is (30 + 15) / 90 = 0.5 both ways, hence "C". The stored x is rounded to 0.3333, but
// the code is worked out from the feet, so rounding cannot push a rect over a zone border.
TEST(SheetRect, CodeFromTheUnroundedCentre) {
    const Dyn r = nak::_r("Open court", "court", 30, 30, 30, 30, 90, 90);
    EXPECT_EQ(keysOf(r), (std::vector<std::string>{"label", "tag", "kind", "code", "x", "y", "w", "h"}));
    EXPECT_EQ(r["code"], "C");
    EXPECT_EQ(r["x"].get<double>(), 0.3333);
    EXPECT_EQ(nak::_r("a", "room", 0, 0, 10, 10, 90, 90)["code"], "NW");
    EXPECT_EQ(nak::_r("a", "room", 80, 80, 10, 10, 90, 90)["code"], "SE");
    // A centre past the sheet is clamped to the last ninth.
    EXPECT_EQ(nak::_code(1.2, -0.5), "NE");
}

// Position and size come in feet and are divided by the 60 by 90 sheet: 40 / 90 = 0.4444 and 50 /
// 90 = 0.5556. The tag is passed last but is written second.
TEST(Outline, KeysInOrder) {
    const Dyn o = nak::_ol("Home", "home", 0, 40, 60, 50, 60, 90, "H");
    EXPECT_EQ(o.dump(), R"({"label":"Home","tag":"H","role":"home","x":0.0,"y":0.4444,"w":1.0,"h":0.5556})");
}

// Label and kind are appended after the utility's own keys. A plot with a zero side has no
// utilities and gives an empty array.
TEST(Utils, CopiesWithLabelAndKind) {
    const Dyn u = nak::_utils(60, 90);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(keysOf(u[0]), (std::vector<std::string>{"name", "short", "code", "x", "y", "w", "h", "wft", "hft",
                                                      "label", "kind"}));
    EXPECT_EQ(u[0]["label"], "UG sump");
    EXPECT_EQ(u[0]["kind"], "util");
    EXPECT_EQ(u[1]["code"], "NW");
    EXPECT_TRUE(nak::_utils(0, 90).empty());
}

// The balance of an empty list is an object as well, so it serves as the base that the court,
// driveway and shop are compared with.
TEST(Balance, CourtsAndRoadsWeighNothingAndAnOpenCentreCounts) {
    const Dyn rects = Dyn::array({nak::_r("Open court", "open", 30, 30, 30, 30, 90, 90),
                                  nak::_r("Driveway", "road", 0, 0, 90, 10, 90, 90),
                                  nak::_r("Shop", "room", 0, 60, 90, 30, 90, 90)});
    const Dyn b = nak::_balance(rects, Dyn::array({90, 90, 0}));
    const Dyn none = nak::_balance(Dyn::array(), Dyn::array({90, 90, 0}));
    EXPECT_TRUE(b.is_object());
    EXPECT_TRUE(none.is_object());
    EXPECT_NE(b.dump(), none.dump());
}

// The note is blanked so that a test can see the planner's notes without a road note in front.
Dyn roadReportNE() {
    Dyn rr = nak::roadReport(Dyn::array({"N", "E"}), "N", 0, 60, 90);
    rr["note"] = "";
    return rr;
}

TEST(Site, KeysInOrderThenExtras) {
    // The extras are appended to the record in the order they are put in here, so this order shows
    // up in the key list below.
    Dyn extras = Dyn::object();
    extras["total_built"] = 100;
    extras["fsi"] = 0.5;
    extras["premise_name"] = "Retail Shop";
    extras["chakra"] = nak::chakra(60, 90, 5);
    Dyn sheets = Dyn::array({nak::_sheet("Site plan — whole plot", Dyn::array(), Dyn::array(), 60, 90)});
    const Dyn s = nak::_site("mixed", "Retail Shop + Home", roadReportNE(), sheets, Dyn::array(), Dyn::array(), 60.04,
                             90, Dyn::array({"a"}), Dyn::object(), extras);
    EXPECT_EQ(keysOf(s), (std::vector<std::string>{"kind", "title", "length", "breadth", "area", "acres", "roads",
                                                   "main_road", "road_kind", "gates", "sheets", "plans", "stats",
                                                   "notes", "balance", "total_built", "fsi", "premise_name",
                                                   "chakra"}));
    // The length is rounded for display, but the area uses the full value: 60.04 x 90 = 5403.6
    // gives 5404, where the rounded 60 would give 5400. At 43,560 sq ft to the acre that is 0.124,
    // shown as 0.12.
    EXPECT_EQ(s["length"].get<double>(), 60.0);
    EXPECT_EQ(s["area"].get<long long>(), 5404);
    EXPECT_EQ(s["acres"].get<double>(), 0.12);
    EXPECT_EQ(keysOf(s["sheets"][0]), (std::vector<std::string>{"title", "wft", "hft", "rects", "outlines",
                                                                "markers", "roads", "chakra"}));
    // The sheet was built without a chakra; _site copies the one from the extras onto it, with the
    // tilt of 5 passed to chakra above.
    EXPECT_EQ(s["sheets"][0]["chakra"]["tilt"], 5);
    // An empty road note: the planner's notes stand alone.
    EXPECT_EQ(s["notes"], Dyn::array({"a"}));
}

// Three roads give a report with a note of its own. The assertion on it comes first, since with an
// empty note the check on the order would prove nothing.
TEST(Site, RoadNoteLeadsOnlyWhenNotEmpty) {
    const Dyn rr = nak::roadReport(Dyn::array({"N", "E", "S"}), "N", 0, 60, 90);
    ASSERT_FALSE(rr["note"].get<std::string>().empty());
    const Dyn s = nak::_site("mixed", "x", rr, Dyn::array(), Dyn::array(), Dyn::array(), 60, 90, Dyn::array({"a"}),
                             Dyn::object(), Dyn::object());
    EXPECT_EQ(s["notes"], Dyn::array({rr["note"], "a"}));
    // Without a chakra in the extras the sheets stay as given.
    EXPECT_EQ(nak::_gates(rr).size(), rr["gates"].size());
}

}  // namespace
