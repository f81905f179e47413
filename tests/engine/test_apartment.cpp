// The apartment building and the tower floor it shares with the society:
// margins and footprint, core and corridor, flats and their types, lifts,
// site items, stats and notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/numerics.h"
#include "engine/sites/apartment.h"
#include "engine/sites/tower.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// The defaults are the base case, a 60 × 60 ft plot with its road on the East, so a test sets just
// the fields it varies. Zero lifts leaves the count to the planner, as the lift table shows, while
// a positive count is taken as asked.
struct Apt {
    int bhk = 2;
    std::string facing = "E";
    int flats = 4, floors = 8, lifts = 0;
    Dyn roads = Dyn::array({"E"});
    double length = 60, breadth = 60, setback = 0;
    bool stilt = false;
    int tilt = 0;
    Dyn plan() const {
        return apartmentPlan({.bhk = bhk,
                              .facing = facing,
                              .flats = flats,
                              .floors = floors,
                              .lifts = lifts,
                              .roads = roads,
                              .length = length,
                              .breadth = breadth,
                              .setback = setback,
                              .stilt = stilt,
                              .tilt = tilt});
    }
};

// Returns the first match as a reference into rects, so the site must outlive it. A missing label
// gives null, which lets a test prove absence by comparing with Dyn().
const Dyn& rectLabelled(const Dyn& rects, const std::string& label) {
    for (const auto& r : rects)
        if (r["label"] == label) return r;
    static const Dyn none;
    return none;
}

std::string stat(const Dyn& site, const std::string& label) {
    for (const auto& s : site["stats"])
        if (s["label"] == label) return s["value"].get<std::string>();
    return "<none>";
}

// rfind with position 0 can match at the start and nowhere else, so this tests a prefix and the
// tests need not fix the rest of a note's wording.
bool hasNote(const Dyn& site, const std::string& start) {
    for (const auto& n : site["notes"])
        if (n.get<std::string>().rfind(start, 0) == 0) return true;
    return false;
}

// Core rects are positional arrays: label, kind, x, y, width, depth, in feet from the tower's
// North-West corner. The checks are EXPECTs, so one call reports each field that differs, and the
// trace names the rect.
void expectTuple(const Dyn& t, const char* label, const char* kind, double x, double y, double w, double h) {
    SCOPED_TRACE(label);
    EXPECT_EQ(t[0], label);
    EXPECT_EQ(t[1], kind);
    EXPECT_DOUBLE_EQ(t[2].get<double>(), x);
    EXPECT_DOUBLE_EQ(t[3].get<double>(), y);
    EXPECT_DOUBLE_EQ(t[4].get<double>(), w);
    EXPECT_DOUBLE_EQ(t[5].get<double>(), h);
}

}  // namespace

TEST(Apartment, SixtySquarePlotGivesA43FootFootprintWithA12FootWestCore) {
    const Dyn site = Apt{}.plan();
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["kind"], "apartment");
    EXPECT_EQ(site["title"], "Apartment building");
    EXPECT_EQ(keysOf(site), (std::vector<std::string>{"kind", "title", "length", "breadth", "area", "acres", "roads",
                                                      "main_road", "road_kind", "gates", "sheets", "plans", "stats",
                                                      "notes", "balance", "total_built", "fsi", "flats_total",
                                                      "chakra"}));
    // Margins North 10.8, East 10.8, South 6, West 6: the tower at (6, 10.8), 43.2 ft square.
    const Dyn& outline = site["sheets"][0]["outlines"][0];
    EXPECT_EQ(outline["label"], "Building");
    EXPECT_EQ(outline["role"], "tower");
    // Outlines on the site sheet are fractions of the plot: 6 / 60 = 0.1, 10.8 / 60 = 0.18 and
    // 43.2 / 60 = 0.72. The floor sheet below gives its size in feet.
    EXPECT_DOUBLE_EQ(outline["x"].get<double>(), 0.1);
    EXPECT_DOUBLE_EQ(outline["y"].get<double>(), 0.18);
    EXPECT_DOUBLE_EQ(outline["w"].get<double>(), 0.72);
    EXPECT_DOUBLE_EQ(outline["h"].get<double>(), 0.72);
    const Dyn& floor = site["sheets"][1];
    EXPECT_EQ(floor["title"], "Typical floor");
    EXPECT_DOUBLE_EQ(floor["wft"].get<double>(), 43.2);
    EXPECT_DOUBLE_EQ(floor["hft"].get<double>(), 43.2);
    EXPECT_TRUE(floor["markers"].empty());
    EXPECT_TRUE(floor["roads"].empty());
    // Core 12 ft at the West end: lifts, lobby, stairs across the full depth.
    EXPECT_EQ(floor["rects"][0]["label"], "Lifts");
    // The floor sheet has its own scale: 12 ft is divided by the 43.2 ft tower, about 0.278, and
    // not by the 60 ft plot.
    EXPECT_DOUBLE_EQ(floor["rects"][0]["w"].get<double>(), _r4(12 / 43.2));
    EXPECT_EQ(floor["rects"][2]["label"], "Stairs");
    EXPECT_EQ(floor["rects"][3]["label"], "Corridor");

    // The first argument is flats per floor, the third the lifts, and the last two the width and
    // depth in feet. Equal sides count as horizontal, which puts the core at the West end.
    const Dyn tower = _tower(4, 2, 2, 0, 43.2, 43.2);
    EXPECT_TRUE(tower["horiz"].get<bool>());
    // 0.18 × 43.2 is 7.8 ft, so the 12 ft minimum holds; the 70 ft tower further down passes it
    // with 12.6.
    EXPECT_DOUBLE_EQ(tower["core"].get<double>(), 12.0);
    EXPECT_EQ(keysOf(tower), (std::vector<std::string>{"horiz", "core", "core_rects", "flats", "types", "small", "fw",
                                                       "fh", "n"}));
}

TEST(Apartment, FootprintUnderThirtyFeetIsNull) {
    Apt a;
    a.length = a.breadth = 45;  // East 10 + West 6 leave 29 ft
    EXPECT_TRUE(a.plan().is_null());
    a.length = 46;  // 46 − 10 − 6 = 30: just fits across, 45 − 10 − 6 = 29 still fails in depth
    EXPECT_TRUE(a.plan().is_null());
    // Both sides now leave exactly 30 ft, which is accepted, so the limit is inclusive and width
    // and depth are tested separately.
    a.breadth = 46;
    EXPECT_TRUE(a.plan().is_object());
    Apt s;
    s.setback = 16;  // the user's setback widens every margin: 60 − 32 = 28
    EXPECT_TRUE(s.plan().is_null());
}

TEST(Apartment, FourFlatsOnTheSixtyPlotAreTwoTypesOfFifteenBySixteen) {
    const Dyn tower = _tower(4, 2, 2, 0, 43.2, 43.2);
    const Dyn& flats = tower["flats"];
    ASSERT_EQ(flats.size(), 4u);
    // Flats are numbered along the North row and then the South row. Doors face the corridor
    // between the rows, so the North row opens South, and a row shares one type.
    const std::vector<std::string> doors = {"S", "S", "N", "N"}, types = {"A", "A", "B", "B"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(flats[i]["no"], static_cast<int>(i + 1));
        // Two flats share what the core leaves, (43.2 − 12) / 2 = 15.6, and two rows share what
        // the corridor leaves, (43.2 − 6) / 2 = 18.6.
        EXPECT_DOUBLE_EQ(flats[i]["w"].get<double>(), 15.6);
        EXPECT_DOUBLE_EQ(flats[i]["h"].get<double>(), 18.6);
        EXPECT_EQ(flats[i]["door"], doors[i]);
        EXPECT_EQ(flats[i]["type"], types[i]);
    }
    // North row at y 0, South row at 43.2 − 18.6; flats 12 + j × 15.6 from the West.
    EXPECT_DOUBLE_EQ(flats[1]["x"].get<double>(), 12 + 15.6);
    EXPECT_DOUBLE_EQ(flats[0]["y"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(flats[2]["y"].get<double>(), 43.2 - (43.2 - 6 - 18.6));
    EXPECT_TRUE(tower["small"].get<bool>());
    ASSERT_EQ(tower["types"].size(), 2u);
    EXPECT_EQ(tower["types"][0]["flats"], Dyn::array({1, 2}));
    EXPECT_EQ(tower["types"][1]["flats"], Dyn::array({3, 4}));
    EXPECT_EQ(tower["types"][0]["plan"]["unit"], "flat");
    EXPECT_TRUE(tower["types"][0]["plan"].contains("win_floors"));  // complete: blueprint, dissection, openings
    expectTuple(tower["core_rects"][3], "Corridor", "corridor", 12, 18.6, 43.2 - 12, 6);

    // The lookup goes by flat number and returns the whole type record whose list holds it, 3
    // being in {3, 4}. A number that no type lists gives null.
    EXPECT_EQ(_planOf(tower, flats[2])["type"], "B");
    EXPECT_EQ(_planOf(tower, flats[2])["flats"], Dyn::array({3, 4}));
    EXPECT_TRUE(_planOf(tower, Dyn::object({{"no", 9}})).is_null());

    const Dyn plans = _flatTypePlans(tower);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(keysOf(plans[0]), (std::vector<std::string>{"title", "tag", "sub", "role", "road", "plan"}));
    EXPECT_EQ(plans[0]["title"], "Flat type");
    EXPECT_EQ(plans[1]["tag"], "B");
    EXPECT_EQ(plans[1]["sub"], "3, 4");
    EXPECT_EQ(plans[1]["role"], "flat");
    EXPECT_EQ(plans[1]["road"], "");

    const Dyn site = Apt{}.plan();
    EXPECT_TRUE(hasNote(site, "Some flats are under 16 ft wide"));
    const Dyn& outlines = site["sheets"][1]["outlines"];
    EXPECT_EQ(outlines[0]["tag"], "1 · A");
    EXPECT_EQ(outlines[3]["tag"], "4 · B");
    EXPECT_EQ(stat(site, "Flat size"), "2 BHK · ~246 sq ft");
}

TEST(Apartment, OneFlatPerFloorSpansTheShortSideWithoutACorridor) {
    const Dyn h = _tower(1, 2, 1, 0, 50, 40);
    // Three rects are the lift, lobby and stairs: with a single flat there is no second row to
    // serve, so no corridor is cut and the door opens straight onto the core.
    ASSERT_EQ(h["core_rects"].size(), 3u);
    EXPECT_EQ(h["core_rects"][0][0], "Lift");
    ASSERT_EQ(h["flats"].size(), 1u);
    EXPECT_EQ(h["flats"][0]["door"], "W");
    EXPECT_DOUBLE_EQ(h["flats"][0]["h"].get<double>(), 40.0);
    EXPECT_DOUBLE_EQ(h["flats"][0]["w"].get<double>(), 50 - 12);

    const Dyn v = _tower(1, 2, 1, 0, 40, 70);  // deeper than wide: core at the South end
    EXPECT_FALSE(v["horiz"].get<bool>());
    ASSERT_EQ(v["core_rects"].size(), 3u);
    EXPECT_EQ(v["flats"][0]["door"], "S");
    EXPECT_DOUBLE_EQ(v["flats"][0]["w"].get<double>(), 40.0);
    EXPECT_DOUBLE_EQ(v["core"].get<double>(), 12.6);  // 0.18 × 70
    EXPECT_DOUBLE_EQ(v["flats"][0]["h"].get<double>(), pyRound(70 - 12.6, 1));
}

TEST(Apartment, DeepFootprintPutsStairsWestLiftsEastAtTheSouthEnd) {
    const Dyn t = _tower(4, 2, 2, 0, 40, 60);
    const Dyn& c = t["core_rects"];
    expectTuple(c[0], "Stairs", "core", 0, 48, 0.35 * 40, 12);
    expectTuple(c[1], "Lift lobby", "core", 0.35 * 40, 48, 0.3 * 40, 12);
    expectTuple(c[2], "Lifts", "core", 0.35 * 40 + 0.3 * 40, 48, 40 - 0.35 * 40 - 0.3 * 40, 12);
    // The rows are (40 − 6) / 2 = 17 ft wide, so the corridor starts at 17 and ends at 23, where
    // the East row begins. It stops at 48, where the core starts.
    expectTuple(c[3], "Corridor", "corridor", 40 - 17 - 6, 0, 6, 48);
    const Dyn& f = t["flats"];
    // East row first with doors West, then the West row with doors East; 24 ft each along the depth.
    EXPECT_DOUBLE_EQ(f[0]["x"].get<double>(), 23.0);
    EXPECT_DOUBLE_EQ(f[1]["y"].get<double>(), 24.0);
    EXPECT_EQ(f[0]["door"], "W");
    EXPECT_DOUBLE_EQ(f[2]["x"].get<double>(), 0.0);
    EXPECT_EQ(f[2]["door"], "E");
    EXPECT_DOUBLE_EQ(f[2]["w"].get<double>(), 17.0);
    EXPECT_DOUBLE_EQ(f[2]["h"].get<double>(), 24.0);
}

TEST(Apartment, CoreRectsSplitLiftsLobbyStairs) {
    // The third argument is the y at which the core starts. With 40 ft to divide, lifts run from 5
    // to 17, the lobby to 33 and the stairs to 45.
    const Dyn h = _coreRects(true, 1, 5, 12, 40);
    expectTuple(h[0], "Lift", "core", 0, 5, 12, 0.3 * 40);
    expectTuple(h[1], "Lift lobby", "core", 0, 5 + 0.3 * 40, 12, 0.4 * 40);
    expectTuple(h[2], "Stairs", "core", 0, 5 + 0.3 * 40 + 0.4 * 40, 12, 40 - 0.3 * 40 - 0.4 * 40);
    EXPECT_EQ(_coreRects(true, 3, 0, 12, 40)[0][0], "Lifts");
    EXPECT_EQ(_coreRects(false, 0, 0, 12, 40)[2][0], "Lifts");
}

TEST(Apartment, OddFlatCountsPutTheLargerRowNorthAndLettersFollowRows) {
    const Dyn t = _tower(7, 3, 2, 0, 90, 50);
    ASSERT_EQ(t["flats"].size(), 7u);
    ASSERT_EQ(t["types"].size(), 2u);
    EXPECT_EQ(t["types"][0]["flats"], Dyn::array({1, 2, 3, 4}));
    EXPECT_EQ(t["types"][1]["flats"], Dyn::array({5, 6, 7}));
    // Out-of-range counts are clamped, not refused: 0 becomes one flat here and 20 becomes eight
    // on the next line.
    EXPECT_EQ(_tower(0, 2, 1, 0, 60, 40)["n"], 1);
    EXPECT_EQ(_tower(20, 2, 1, 0, 120, 60)["flats"].size(), 8u);
}

struct LiftCase {
    int floors, flats, lifts;
    const char* expected;
};

class ApartmentLifts : public ::testing::TestWithParam<LiftCase> {};

TEST_P(ApartmentLifts, AutomaticLiftsFollowHeightAndFlats) {
    const LiftCase& c = GetParam();
    Apt a;
    a.length = 120;
    a.breadth = 150;
    a.floors = c.floors;
    a.flats = c.flats;
    a.lifts = c.lifts;
    EXPECT_EQ(stat(a.plan(), "Lifts"), c.expected);
}

// Five floors with four flats still get one lift; a sixth floor or a fifth flat brings the second.
// Forty floors get four, the same as sixteen. The last row asks for 2 and gets it, where the
// automatic rule gives 3.
INSTANTIATE_TEST_SUITE_P(Table, ApartmentLifts,
                         ::testing::Values(LiftCase{12, 6, 0, "3"}, LiftCase{16, 6, 0, "4"}, LiftCase{5, 4, 0, "1"},
                                           LiftCase{6, 4, 0, "2"}, LiftCase{5, 5, 0, "2"}, LiftCase{40, 8, 0, "4"},
                                           LiftCase{12, 6, 2, "2"}));

TEST(Apartment, FloorsFlatsAndParkingFigures) {
    Apt a;
    a.floors = 1;  // counts as two floors
    a.stilt = true;
    Dyn site = a.plan();
    EXPECT_EQ(stat(site, "Floors"), "G+1 (stilt)");
    // The stilt takes the ground level, so of two floors one holds flats: 4 × 1. Without it the
    // ground floor counts too, as in 4 × 8 below.
    EXPECT_EQ(stat(site, "Flats"), "4 × 1 = 4");
    EXPECT_EQ(site["flats_total"], 4);
    EXPECT_TRUE(hasNote(site, "Stilt parking on the ground floor"));

    site = Apt{}.plan();
    EXPECT_EQ(stat(site, "Plot area"), "3600 sq ft");
    EXPECT_EQ(stat(site, "Floors"), "G+7");
    EXPECT_EQ(stat(site, "Flats"), "4 × 8 = 32");
    EXPECT_EQ(stat(site, "Total built-up"), "14930 sq ft");  // pyInt(43.2 × 43.2 × 8)
    EXPECT_EQ(site["total_built"], 14930);
    // 43.2 × 43.2 × 8 is 14929.92, shown as 14930; divided by the 3600 sq ft plot it gives 4.147,
    // shown as 4.15.
    EXPECT_EQ(stat(site, "FSI (approx.)"), "4.15");
    EXPECT_DOUBLE_EQ(site["fsi"].get<double>(), 4.15);
    // 32 flats at 4 persons make 128. For cars, a tenth more than the flats is 3.2 and goes up to
    // 4 whole spaces, 32 + 4 = 36.
    EXPECT_EQ(stat(site, "Residents (est.)"), "128");
    EXPECT_EQ(stat(site, "Car parking"), "36 ECS");
    // 128 residents at 135 litres use 17.28 kL; the sump holds one and a half times that and the
    // overhead tank half.
    EXPECT_EQ(stat(site, "Water / day"), "17 kL");  // 17.28
    EXPECT_EQ(stat(site, "UG sump"), "26 kL");      // 25.92
    EXPECT_EQ(stat(site, "Overhead tank"), "9 kL");  // 8.64
    EXPECT_TRUE(hasNote(site, "FSI about 4.1 — above most local bylaws"));
    EXPECT_EQ(site["notes"][0].get<std::string>().rfind("Stair and lift core at the West end", 0), 0u);

    // Thirty flats need three more parking spaces, not four.
    Apt b;
    b.flats = 3;
    b.floors = 10;
    EXPECT_EQ(stat(b.plan(), "Car parking"), "33 ECS");

    Apt low;  // 2 floors: FSI under 3.5, no FSI note
    low.floors = 2;
    EXPECT_FALSE(hasNote(low.plan(), "FSI about"));
}

TEST(Apartment, SiteItemsFillTheMargins) {
    const Dyn site = Apt{}.plan();
    const Dyn& rects = site["sheets"][0]["rects"];
    // G = 14.76, H = 14.76, J = 6.6 on the 60 × 60 plot.
    const Dyn& stp = rectLabelled(rects, "STP (underground)");
    EXPECT_EQ(stp["kind"], "util");
    EXPECT_DOUBLE_EQ(stp["w"].get<double>(), _r4((6.6 - 1) / 60));
    EXPECT_DOUBLE_EQ(stp["h"].get<double>(), _r4(8.8 / 60));
    EXPECT_DOUBLE_EQ(rectLabelled(rects, "Visitor parking")["x"].get<double>(), 0.11);
    EXPECT_DOUBLE_EQ(rectLabelled(rects, "Garden / kids play")["x"].get<double>(), _r4(14.76 / 60));
    const Dyn& dg = rectLabelled(rects, "DG / Transformer");
    EXPECT_EQ(dg["kind"], "service");
    EXPECT_EQ(dg["code"], "SE");
    EXPECT_DOUBLE_EQ(dg["y"].get<double>(), _r4((60 - 14.76) / 60));
    // Main road East: the cabin stands 8.5 ft in from the East wall, 3 ft past the gate.
    const Dyn& cabin = rectLabelled(rects, "Security cabin");
    EXPECT_DOUBLE_EQ(cabin["x"].get<double>(), _r4(51.5 / 60));
    const double gy = site["gates"][0]["pada"]["y"].get<double>();
    EXPECT_DOUBLE_EQ(cabin["y"].get<double>(), _r4((gy * 60 + 3) / 60));
    EXPECT_EQ(site["sheets"][0]["markers"][0]["label"], "Main gate");
    EXPECT_EQ(site["sheets"][0]["roads"], Dyn::array({"E"}));
    // Flats' rooms and then the core drawn on the site; utilities last.
    EXPECT_EQ(rects.back()["kind"], "util");
    EXPECT_EQ(rectLabelled(rects, "Stilt parking"), Dyn());
    // value() with a default lets rects without a role pass. More than four flat rects on a floor
    // of four flats means that rooms are drawn, not one block per flat.
    size_t flatRooms = 0;
    for (const auto& r : rects)
        if (r.value("role", "") == "flat") ++flatRooms;
    EXPECT_GT(flatRooms, 4u);
}

TEST(Apartment, StiltDrawsParkingAndOnlyTheCoreOnTheSite) {
    Apt a;
    a.stilt = true;
    const Dyn site = a.plan();
    const Dyn& rects = site["sheets"][0]["rects"];
    const Dyn& stilt = rectLabelled(rects, "Stilt parking");
    EXPECT_EQ(stilt["kind"], "pave");
    EXPECT_DOUBLE_EQ(stilt["x"].get<double>(), 0.1);
    for (const auto& r : rects) {
        // Parking takes the ground level, so neither flat rooms nor the corridor between them may
        // appear; the core still does, as the lifts checked below show.
        EXPECT_NE(r.value("role", ""), "flat");
        EXPECT_NE(r["kind"], "corridor");
    }
    // The core moved onto the plot: the lifts at the tower's corner (6, 10.8).
    const Dyn& lifts = rectLabelled(rects, "Lifts");
    EXPECT_DOUBLE_EQ(lifts["x"].get<double>(), 0.1);
    EXPECT_DOUBLE_EQ(lifts["y"].get<double>(), 0.18);
}

TEST(Apartment, CabinByANorthGateAndClampsOnWideMargins) {
    Apt a;
    a.facing = "N";
    a.roads = Dyn::array({"N"});
    a.length = 80;
    a.breadth = 70;
    const Dyn site = a.plan();
    const Dyn& cabin = rectLabelled(site["sheets"][0]["rects"], "Security cabin");
    const double gx = site["gates"][0]["pada"]["x"].get<double>();
    // Along a North wall the cabin stands 3 ft past the gate in x. The clamp at 72 keeps 8 ft free
    // before the East end of the 80 ft plot, and the one at 0 keeps the cabin from leaving on the
    // West.
    EXPECT_DOUBLE_EQ(cabin["x"].get<double>(), _r4(std::min(std::max(gx * 80 + 3, 0.0), 72.0) / 80));
    EXPECT_DOUBLE_EQ(cabin["y"].get<double>(), _r4(0.5 / 70));
    // A deep plot: the tower is vertical and its core stands at the South end.
    Apt d;
    d.length = 60;
    d.breadth = 120;
    EXPECT_EQ(d.plan()["notes"][0].get<std::string>().rfind("Stair and lift core at the South end", 0), 0u);
}
