// The gated society: the nine-zone grid and its roads, towers to the heavy
// zones, villas after them, the amenity strips, figures and shortfall notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/numerics.h"
#include "engine/sites/site_record.h"
#include "engine/sites/society.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Inputs for one society plan, with defaults the tests change one field at a time: a 300 × 300 ft
// plot with the road on the East, four ten-floor towers and ten villas. plan() only forwards the
// fields and keeps nothing, so one Soc can be changed and planned again. The helpers below then
// read the returned record.
struct Soc {
    int bhk = 2;
    std::string facing = "E";
    int flats = 4;
    Dyn roads = Dyn::array({"E"});
    bool stilt = false;
    int tilt = 0;
    double length = 300, breadth = 300, villaH = 40, villaW = 30;
    int towerFloors = 10, towers = 4, villas = 10;
    Dyn plan() const {
        // Designated initializers have to follow the member order of the parameter type, which is
        // why villaW stands before villaH here although Soc declares them the other way round.
        // Naming each field keeps the two from being swapped.
        return societyPlan({.bhk = bhk,
                            .facing = facing,
                            .flats = flats,
                            .roads = roads,
                            .stilt = stilt,
                            .tilt = tilt,
                            .length = length,
                            .breadth = breadth,
                            .villaW = villaW,
                            .villaH = villaH,
                            .towerFloors = towerFloors,
                            .towers = towers,
                            .villas = villas});
    }
};

std::string stat(const Dyn& site, const std::string& label) {
    for (const auto& s : site["stats"])
        if (s["label"] == label) return s["value"].get<std::string>();
    return "<none>";
}

// Looks at the first sheet only, the whole campus, so rects of a tower's floor sheet are not
// counted. The matches keep their drawing order, and tests that index the result depend on it.
std::vector<Dyn> labelled(const Dyn& site, const std::string& label) {
    std::vector<Dyn> out;
    for (const auto& r : site["sheets"][0]["rects"])
        if (r["label"] == label) out.push_back(r);
    return out;
}

// Collapses only neighbouring repeats: N, N, E gives N, E, but N, E, N stays as three. A
// comparison with the result therefore also checks that a zone is filled in one go and not
// returned to.
std::vector<std::string> codesOf(const std::vector<Dyn>& rects) {
    std::vector<std::string> out;
    for (const auto& r : rects)
        if (out.empty() || out.back() != r["code"].get<std::string>()) out.push_back(r["code"].get<std::string>());
    return out;
}

// The whole note must be equal, numbers and punctuation included; a part of it does not match.
bool hasNote(const Dyn& site, const std::string& text) {
    for (const auto& n : site["notes"])
        if (n == text) return true;
    return false;
}

}  // namespace

// A tower of four 2 BHK flats is 99.7 × 49.8 ft (see the size table below), longer than the 76 ft
// side of a zone on this plot, so none of the four is placed.
TEST(Society, TowersOfTwoBhkFitNowhereOnA300FootPlot) {
    const Dyn site = Soc{}.plan();
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["kind"], "society");
    EXPECT_EQ(site["title"], "Gated society");
    // Comparing vectors fixes the order of the keys as well as their presence, so adding or moving
    // a field of the record has to be repeated here.
    EXPECT_EQ(keysOf(site), (std::vector<std::string>{"kind", "title", "length", "breadth", "area", "acres", "roads",
                                                      "main_road", "road_kind", "gates", "sheets", "plans", "stats",
                                                      "notes", "balance", "total_built", "fsi", "flats_total",
                                                      "villas_total", "chakra"}));
    EXPECT_TRUE(labelled(site, "Tower").empty());
    EXPECT_TRUE(hasNote(site, "Only 0 of 4 towers fit on the heavy side — a bigger plot or fewer, taller towers."));
    // With nothing placed the figure reads as a dash, while flats_total below stays a plain number
    // 0.
    EXPECT_EQ(stat(site, "Towers"), "—");
    EXPECT_EQ(stat(site, "Flats"), "—");
    EXPECT_EQ(site["flats_total"], 0);
    ASSERT_EQ(site["sheets"].size(), 1u);  // no tower floor without a tower
    EXPECT_EQ(site["sheets"][0]["title"], "Nakshara — whole campus");
    ASSERT_EQ(site["plans"].size(), 1u);
    EXPECT_EQ(site["plans"][0]["title"], "Villa");
}

TEST(Society, VillasTakeTheLightZonesThenTheHeavyOnesTheTowersLeft) {
    Soc s;
    s.villas = 200;
    const Dyn site = s.plan();
    // With no tower placed, SW, NW and SE are free and take villas after the four light zones. NE
    // and C are missing from the list because they take none, even when villas are left over.
    EXPECT_EQ(codesOf(labelled(site, "Villa")),
              (std::vector<std::string>{"N", "E", "S", "W", "SW", "NW", "SE"}));
    const size_t placed = labelled(site, "Villa").size();
    EXPECT_LT(placed, 200u);
    // The total reports the villas placed, not the 200 asked for; the shortfall appears in the
    // note alone.
    EXPECT_EQ(site["villas_total"], static_cast<int>(placed));
    EXPECT_TRUE(hasNote(site, "Only " + std::to_string(placed) + " of 200 villas fit — a bigger plot or smaller villa plots."));
    EXPECT_EQ(labelled(site, "Villa")[0]["tag"], "1");
    EXPECT_EQ(site["sheets"][0]["outlines"][0]["role"], "villa");
}

TEST(Society, PlotUnder150FeetIsNull) {
    Soc s;
    s.length = 140;
    EXPECT_TRUE(s.plan().is_null());
    // The length is put back first, so that the breadth alone is what fails next. The limit itself
    // is allowed: 149.9 gives null, 150 gives a plan.
    s.length = 300;
    s.breadth = 149.9;
    EXPECT_TRUE(s.plan().is_null());
    s.breadth = 150;
    EXPECT_TRUE(s.plan().is_object());
}

TEST(Society, RingRoadAndTwoInternalRoadsEachWay) {
    const Dyn site = Soc{}.plan();
    const auto roads = labelled(site, "Internal road");
    // The first four are the ring and the last four the internal roads, with vertical and
    // horizontal ones taking turns. Across 300 ft the plot adds up as 20 ring + 76 + 16 road + 76
    // + 16 road + 76 + 20 ring.
    ASSERT_EQ(roads.size(), 8u);
    for (const auto& r : roads) EXPECT_EQ(r["kind"], "road");
    // Zones of 76 ft: internal roads at 96 and 188 ft.
    EXPECT_DOUBLE_EQ(roads[4]["x"].get<double>(), _r4(96.0 / 300));
    EXPECT_DOUBLE_EQ(roads[5]["y"].get<double>(), _r4(96.0 / 300));
    EXPECT_DOUBLE_EQ(roads[6]["x"].get<double>(), _r4(188.0 / 300));
    EXPECT_DOUBLE_EQ(roads[4]["w"].get<double>(), _r4(16.0 / 300));
    EXPECT_DOUBLE_EQ(roads[1]["y"].get<double>(), _r4(280.0 / 300));
}

// One row of the size table: flat type and flats per floor, then the expected long and short side
// of the tower in feet.
struct TowerSizeCase {
    int bhk, flats;
    double lt, mt;
};

class SocietyTowerSize : public ::testing::TestWithParam<TowerSizeCase> {};

TEST_P(SocietyTowerSize, TowerIsAboutTwoToOne) {
    const TowerSizeCase& c = GetParam();
    Soc s;
    s.bhk = c.bhk;
    s.flats = c.flats;
    // Zones are (900 − 72) / 3 = 276 ft here, wide enough for the longest tower in the table,
    // 223.5 ft.
    s.length = s.breadth = 900;
    s.towers = 1;
    s.villas = 0;
    const Dyn site = s.plan();
    ASSERT_EQ(site["sheets"].size(), 2u);
    const Dyn& floor = site["sheets"][1];
    EXPECT_EQ(floor["title"], "Tower — typical floor");
    EXPECT_DOUBLE_EQ(floor["wft"].get<double>(), c.lt);
    EXPECT_DOUBLE_EQ(floor["hft"].get<double>(), c.mt);
    EXPECT_EQ(floor["outlines"][0]["tag"], "1 · A");  // drawn as the apartment's typical floor
    EXPECT_EQ(floor["rects"][0]["kind"], "core");
    const auto towers = labelled(site, "Tower");
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]["tag"], "A");
    EXPECT_EQ(towers[0]["code"], "SW");
    EXPECT_DOUBLE_EQ(towers[0]["w"].get<double>(), _r4(c.lt / 900));
}

// For one flat of 1 BHK the area is 550 / 0.78 + 350 ≈ 1055 sq ft, so the long side is √2110 ≈
// 45.9 and the short one 1055 / 45.9 ≈ 23.0. The zero row expects the same size, so low inputs are
// raised to one.
INSTANTIATE_TEST_SUITE_P(Table, SocietyTowerSize,
                         ::testing::Values(TowerSizeCase{2, 4, 99.7, 49.8}, TowerSizeCase{1, 1, 45.9, 23.0},
                                           TowerSizeCase{0, 0, 45.9, 23.0}, TowerSizeCase{9, 20, 223.5, 111.7}));

struct SpacingCase {
    int floors;
    double spacing;
};

class SocietySpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SocietySpacing, TowersStandAThirdOfTheirHeightApart) {
    Soc s;
    s.bhk = 1;
    s.flats = 1;  // 45.9 × 23.0 ft towers
    // Zones of 376 ft hold two towers in one row even at the widest spacing: 2 × 45.9 + 140 =
    // 231.8 ft.
    s.length = s.breadth = 1200;
    s.towerFloors = GetParam().floors;
    s.towers = 2;
    s.villas = 0;
    const auto towers = labelled(s.plan(), "Tower");
    // Positions come back as fractions rounded to four decimals, up to 0.06 ft off on 1200 ft. The
    // difference of two can be 0.12 ft off, hence the tolerance of 0.13 below.
    ASSERT_EQ(towers.size(), 2u);
    // Side by side in the South-West zone's first row.
    EXPECT_NEAR((towers[1]["x"].get<double>() - towers[0]["x"].get<double>()) * 1200, 45.9 + GetParam().spacing, 0.13);
    EXPECT_EQ(towers[0]["y"], towers[1]["y"]);
    EXPECT_EQ(towers[1]["tag"], "B");
}

// The spacing grows by 3.5 ft a floor: 35 ft for 10 floors, 140 ft for 40. Five floors would give
// 17.5 ft and get the minimum of 20, and 90 floors get no more than 40 do.
INSTANTIATE_TEST_SUITE_P(Table, SocietySpacing,
                         ::testing::Values(SpacingCase{2, 20}, SpacingCase{5, 20}, SpacingCase{1, 20},
                                           SpacingCase{10, 35}, SpacingCase{40, 140}, SpacingCase{90, 140}));

TEST(Society, CountsAreClampedAt24TowersAnd200Villas) {
    Soc s;
    s.bhk = 1;
    s.flats = 1;
    s.length = s.breadth = 1500;
    s.towerFloors = 5;
    s.towers = 30;
    s.villas = 500;
    const Dyn site = s.plan();
    const auto towers = labelled(site, "Tower");
    EXPECT_EQ(towers.size(), 24u);
    // X is the 24th letter, so the tags run from A without a gap.
    EXPECT_EQ(towers.back()["tag"], "X");
    EXPECT_EQ(labelled(site, "Villa").size(), 200u);
    EXPECT_EQ(site["villas_total"], 200);
    EXPECT_EQ(site["notes"].size(), 5u);  // no shortfall
    EXPECT_EQ(stat(site, "Towers"), "24 × G+4");
    // One flat on each of 5 floors in 24 towers; without stilts the ground floor counts too.
    EXPECT_EQ(stat(site, "Flats"), "120");
    EXPECT_EQ(stat(site, "Villas"), "200");
    // All 24 towers stand in the South-West; the villas start in the North.
    EXPECT_EQ(codesOf(towers), std::vector<std::string>{"SW"});
    EXPECT_EQ(labelled(site, "Villa")[0]["code"], "N");
    EXPECT_EQ(site["plans"].back()["road"], "N");
}

TEST(Society, VillasStandOnTheZonesGridCellsInOrder) {
    Soc s;
    s.length = s.breadth = 1500;
    s.towers = 0;
    s.villas = 200;
    const auto villas = labelled(s.plan(), "Villa");
    ASSERT_EQ(villas.size(), 200u);
    // Zones of 476 ft; the North zone's building rect starts G + 6 = 34 ft low.
    auto cells = _grid(512, 54, 476, 442, 30, 40, 4);
    // East lies one zone and one road further on, 512 + 476 + 16 = 1004, and gives its full depth
    // to villas.
    const auto east = _grid(1004, 512, 476, 476, 30, 40, 4);
    cells.insert(cells.end(), east.begin(), east.end());
    // cells is indexed by villa number, so the two grids together must offer at least 200 cells.
    for (size_t i = 0; i < villas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(villas[i]["x"].get<double>(), _r4(cells[i].first / 1500));
        EXPECT_DOUBLE_EQ(villas[i]["y"].get<double>(), _r4(cells[i].second / 1500));
    }
}

TEST(Society, StripsKeepPartOfATakenZonesAmenities) {
    Soc s;
    // Behind the strip North has 76 − (19 + 6) = 51 ft of depth, enough for one row of two villas
    // 30 ft wide and 40 ft deep.
    s.villas = 2;  // two villas take the North zone only
    const Dyn site = s.plan();
    // North taken: only the society office, in a strip of depth G = 19 across the top.
    const auto office = labelled(site, "Society office");
    ASSERT_EQ(office.size(), 1u);
    EXPECT_DOUBLE_EQ(office[0]["y"].get<double>(), _r4(20.0 / 300));
    EXPECT_DOUBLE_EQ(office[0]["h"].get<double>(), _r4(19.0 / 300));
    EXPECT_DOUBLE_EQ(office[0]["w"].get<double>(), _r4(76.0 / 300));
    EXPECT_TRUE(labelled(site, "Shops / convenience").empty());
    // East free: its full set.
    EXPECT_EQ(labelled(site, "Kids play area").size(), 1u);
    // NE and C always keep theirs.
    EXPECT_EQ(labelled(site, "Temple").size(), 1u);
    EXPECT_EQ(labelled(site, "Central park").size(), 1u);

    Soc e;
    e.villas = 10;  // North and East taken
    const Dyn site2 = e.plan();
    EXPECT_TRUE(labelled(site2, "Kids play area").empty());
    EXPECT_TRUE(labelled(site2, "Jogging track / lawn").empty());
    EXPECT_TRUE(labelled(site2, "Senior citizens' garden").empty());
    EXPECT_EQ(labelled(site2, "Swimming pool").size(), 1u);

    Soc all;
    all.villas = 200;  // SE and NW taken too: their strips
    const Dyn site3 = all.plan();
    const auto dg = labelled(site3, "DG / Transformer");
    ASSERT_EQ(dg.size(), 1u);
    EXPECT_DOUBLE_EQ(dg[0]["y"].get<double>(), _r4((204.0 + 76 - 19) / 300));  // SE strip at the zone's bottom
    EXPECT_DOUBLE_EQ(dg[0]["w"].get<double>(), _r4(76.0 / 300));
    EXPECT_TRUE(labelled(site3, "Sports court").empty());
    const auto hall = labelled(site3, "Community hall");
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_DOUBLE_EQ(hall[0]["w"].get<double>(), _r4(38.0 / 300));  // half of the strip, beside the parking
    EXPECT_TRUE(labelled(site3, "Clubhouse / Gym").empty());
}

TEST(Society, FullAmenitySetsSplitByWeight) {
    Soc s;
    s.villas = 0;
    s.towers = 0;
    const Dyn site = s.plan();
    // North-East: temple 1, pool 2, garden 2 across a 76 ft square zone.
    const auto temple = labelled(site, "Temple");
    ASSERT_EQ(temple.size(), 1u);
    EXPECT_DOUBLE_EQ(temple[0]["x"].get<double>(), _r4(204.0 / 300));
    // The weights add up to 5, so the temple gets one fifth of 76 ft, 15.2 ft.
    EXPECT_DOUBLE_EQ(temple[0]["w"].get<double>(), _r4(76.0 / 5 / 300));
    EXPECT_EQ(labelled(site, "Swimming pool")[0]["kind"], "water");
    EXPECT_EQ(labelled(site, "Visitor parking")[0]["kind"], "pave");
    EXPECT_EQ(labelled(site, "Lawn")[0]["code"], "N");
    EXPECT_TRUE(site["plans"].empty());
    EXPECT_EQ(stat(site, "Villas"), "—");
    EXPECT_EQ(stat(site, "Residents (est.)"), "0");
    EXPECT_EQ(stat(site, "Total built-up"), "0 sq ft");
    EXPECT_EQ(stat(site, "Car parking"), "0 ECS");
    // STP inside the North-West zone, cabin by the East gate.
    const auto stp = labelled(site, "STP (underground)");
    ASSERT_EQ(stp.size(), 1u);
    EXPECT_DOUBLE_EQ(stp[0]["x"].get<double>(), _r4(22.0 / 300));
    EXPECT_DOUBLE_EQ(stp[0]["w"].get<double>(), _r4(22.8 / 300));
    const auto cabin = labelled(site, "Security cabin");
    ASSERT_EQ(cabin.size(), 1u);
    EXPECT_DOUBLE_EQ(cabin[0]["x"].get<double>(), _r4(289.0 / 300));
    EXPECT_DOUBLE_EQ(cabin[0]["w"].get<double>(), _r4(10.0 / 300));
}

TEST(Society, StiltTowersCountFlatsOnUpperFloorsAndBuiltUpOnAll) {
    Soc s;
    s.bhk = 1;
    s.flats = 2;
    s.length = s.breadth = 900;
    s.towerFloors = 10;
    s.towers = 3;
    s.villas = 4;
    s.stilt = true;
    const Dyn site = s.plan();
    // The stilt floor holds no flats but is built, so the flats use 9 floors and the built-up area
    // below uses 10.
    EXPECT_EQ(stat(site, "Flats"), "54");  // 2 × 3 towers × 9
    EXPECT_EQ(site["flats_total"], 54);
    // a = 2 × 550 / 0.78 + 350: Lt = _r1(√2a), Mt = _r1(a / Lt).
    const double a = 2 * 550 / 0.78 + 350;
    const double lt = _r1(std::sqrt(2 * a)), mt = _r1(a / lt);
    // Towers give 3 × 59.3 × 29.7 × 10 = 52836.3 and villas, two floors on 60% of their plots,
    // 5760. The sum of 58596.3 is cut to 58596.
    const long long built = pyInt(3 * lt * mt * 10 + 4 * 30 * 40 * 0.6 * 2);
    EXPECT_EQ(site["total_built"], built);
    EXPECT_EQ(stat(site, "Total built-up"), std::to_string(built) + " sq ft");
    // Four people a flat and five a villa: 216 + 20 = 236.
    EXPECT_EQ(stat(site, "Residents (est.)"), std::to_string(4 * 54 + 5 * 4));
    EXPECT_EQ(stat(site, "Car parking"), std::to_string(54 + 8 + 6) + " ECS");
    EXPECT_EQ(stat(site, "Towers"), "3 × G+9");
    EXPECT_EQ(stat(site, "Plot area"), "810000 sq ft (18.60 acres)");
    // Flat types first, the villa last, facing North from its North zone.
    const Dyn& plans = site["plans"];
    EXPECT_EQ(plans[0]["title"], "Flat type");
    const Dyn& villa = plans.back();
    EXPECT_EQ(keysOf(villa), (std::vector<std::string>{"title", "sub", "role", "road", "plan"}));
    EXPECT_EQ(villa["sub"], "30×40 ft");
    EXPECT_EQ(villa["role"], "home");
    EXPECT_EQ(villa["road"], "N");
    EXPECT_EQ(villa["plan"]["unit"], "villa");
    EXPECT_TRUE(villa["plan"].contains("win_floors"));
}

TEST(Society, OpenAndGreenCountsOpenAndWaterRects) {
    Soc s;
    s.villas = 0;
    s.towers = 0;
    const Dyn site = s.plan();
    // Widths and heights are fractions of the plot, so their products add up to the open share
    // directly. The percentage is cut, not rounded.
    double open = 0;
    for (const auto& r : site["sheets"][0]["rects"])
        if (r["kind"] == "open" || r["kind"] == "water") open += r["w"].get<double>() * r["h"].get<double>();
    EXPECT_EQ(stat(site, "Open & green"), std::to_string(pyInt(open * 100)) + "%");
    EXPECT_EQ(site["balance"]["zones"].size() > 0, true);
}
