// The plan record: areas, FSI, floors and their use, entrance, corners,
// notes, type texts, key order, robustness, and the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Each entry of "floors" is a pair of name and programme. The names come back in the plan's order,
// from the lowest level up, so the tests can compare the whole list.
std::vector<std::string> floorNames(const Dyn& plan) {
    std::vector<std::string> n;
    for (const auto& f : plan["floors"]) n.push_back(f[0]);
    return n;
}

// The result points into the plan, so the plan must outlive it; do not pass a temporary. A missing
// floor throws with its name, which fails the test with a clear message instead of reading an
// empty programme.
const Dyn& floorProg(const Dyn& plan, const std::string& name) {
    for (const auto& f : plan["floors"])
        if (f[0] == name) return f[1];
    throw std::runtime_error("no floor " + name);
}

// Matches a whole note, for texts whose numbers matter; noteStartsWith serves where only the kind
// of note counts.
bool hasNote(const Dyn& plan, const std::string& text) {
    for (const auto& n : plan["notes"])
        if (n == text) return true;
    return false;
}

bool noteStartsWith(const Dyn& plan, const std::string& head) {
    // Searching backwards from position 0 can match only at the start, so a head that appears
    // later in a note does not count.
    for (const auto& n : plan["notes"])
        if (n.get<std::string>().rfind(head, 0) == 0) return true;
    return false;
}

// Starts from default arguments and lets the lambda change only what a test is about, so each call
// shows just its deviation from a plain home.
HousePlanArgs with(std::function<void(HousePlanArgs&)> f) {
    HousePlanArgs a;
    f(a);
    return a;
}

// The exact order of the record's keys, compared as a list by the direct, random and command-line
// tests. Adding, dropping or moving a key in the record means changing this list too.
const std::vector<std::string> kRecordKeys = {
    "area",         "type",        "coverage",        "ground_built", "total_built", "fsi",        "floors",
    "facing",       "facing_name", "ent",             "layout",       "length",      "breadth",    "plot_len",
    "plot_bre",     "setback",     "footprint",       "entrance_pada", "zone16",     "corners",    "tilt",
    "poly",         "corner_findings", "irregular",   "n_floors",     "basement",    "stilt",      "bedrooms",
    "notes",        "bedrooms_fit", "toilets",        "site_utils",   "roads",       "road_kind",  "gates",
    "unit",         "floor_label", "premise",         "premise_name", "home_above",  "floor_use",  "brahma_moved",
    "front",        "ent_pos",     "chakra"};

}  // namespace

TEST(HousePlan, FortyBySixtyNorthTwoFloors) {
    // The basic case, which other tests vary. The built area is 60% of the footprint, 0.6 x 2400 =
    // 1440; two floors make 2880, and 2880/2400 is an FSI of 1.2. The terrace is listed as a floor
    // but not counted in n_floors or in the built area. The lower-case "n" comes back as "N".
    Dyn p = housePlan(40, 60, 3, "n", 2);
    EXPECT_EQ(keysOf(p), kRecordKeys);
    EXPECT_EQ(p["facing"], "N");
    EXPECT_EQ(p["facing_name"], "North");
    EXPECT_EQ(p["area"], 2400);
    EXPECT_EQ(p["footprint"], 2400);
    EXPECT_EQ(p["ground_built"], 1440);
    EXPECT_EQ(p["total_built"], 2880);
    EXPECT_TRUE(p["fsi"].is_number_float());
    EXPECT_EQ(p["fsi"], 1.2);
    EXPECT_EQ(p["coverage"], 60);
    EXPECT_EQ(p["type"], "Villa (G+1 with garden)");
    EXPECT_EQ(floorNames(p), (std::vector<std::string>{"Ground Floor", "Floor 1 (Upper)", "Terrace / Roof"}));
    EXPECT_EQ(p["n_floors"], 2);
    EXPECT_EQ(p["setback"], 0.0);
    // Equality alone would accept an integer 0, but the record is written out as text, where 0 and
    // 0.0 differ; hence the separate check of the kind.
    EXPECT_TRUE(p["setback"].is_number_float());
    // The grid is listed from the north row down, each row from west to east.
    EXPECT_EQ(p["layout"], Dyn::array({Dyn::array({"NW", "N", "NE"}), Dyn::array({"W", "C", "E"}),
                                       Dyn::array({"SW", "S", "SE"})}));
    // The entrance leads the ground floor's list of its zone.
    EXPECT_EQ(p["front"], "N");
    EXPECT_EQ(p["ent"], "N");
    EXPECT_EQ(floorProg(p, "Ground Floor")["N"][0], "Entrance");
    EXPECT_EQ(p["entrance_pada"]["code"], "N3");
    EXPECT_EQ(keysOf(p["entrance_pada"]), (std::vector<std::string>{"side", "name", "quality", "effect", "code"}));
    // The wall letter for the top edge, which is North.
    EXPECT_EQ(p["ent_pos"][2], "T");
    EXPECT_EQ(p["notes"][0], "Plot faces North; the main entrance is placed in the North — best on the Mukhya pada.");
    EXPECT_EQ(p["premise_name"], "Home");
    EXPECT_EQ(p["premise"], "");
    EXPECT_EQ(p["floor_use"], Dyn({{"Ground Floor", "home"}, {"Floor 1 (Upper)", "home"}}));
    EXPECT_EQ(p["bedrooms_fit"], 3);
    EXPECT_EQ(p["toilets"], 2);
    EXPECT_EQ(p["site_utils"].size(), 2u);
    EXPECT_EQ(p["irregular"], false);
    EXPECT_EQ(p["poly"].size(), 4u);
    EXPECT_TRUE(p["chakra"].contains("zones"));
}

TEST(HousePlan, SetbackShrinksTheFootprintNotTheFsiBase) {
    // The setback comes off both ends of each side: 40 - 10 = 30 and 60 - 10 = 50, a footprint of
    // 1500. Two floors at 60% of that are 1800 sq ft, and 1800 over the full 2400 gives 0.75.
    // Dividing by the footprint would give 1.2 again and hide the loss, so area and plot_len have
    // to keep the full plot.
    Dyn p = housePlan(40, 60, 3, "n", 2, with([](auto& a) { a.setback = 5; }));
    EXPECT_EQ(p["footprint"], 1500);
    EXPECT_EQ(p["length"], 30.0);
    EXPECT_TRUE(p["length"].is_number_float());
    EXPECT_EQ(p["breadth"], 50.0);
    EXPECT_EQ(p["plot_len"], 40.0);
    EXPECT_EQ(p["area"], 2400);
    EXPECT_EQ(p["type"], "Villa (G+1 with garden)");
    EXPECT_EQ(p["fsi"], 0.75);
    EXPECT_EQ(p["setback"], 5.0);
    EXPECT_EQ(p["notes"].back(),
              "5 ft setback on all sides → buildable footprint 30×50 ft (1500 sq ft); FSI is computed on the full "
              "plot.");
}

TEST(HousePlan, SetbackClamping) {
    // The setback is held between 0 and half the shorter side less 2 ft, and then each side is
    // kept at 5 ft or more. For 20 x 30 with 100 asked: 20/2 - 2 = 8, the sides become 4 and 14,
    // and the 4 is raised to 5.
    const struct {
        double len, bre, setback;
        double sb, L, B;
    } rows[] = {
        {20, 30, 100, 8, 5, 14},      // cut to min/2 - 2, no side below 5 ft
        {40, 60, -3, 0, 40, 60},      // negative: none
        {6, 6, 2, 0, 6, 6},           // min/2 - 2 = 1 ... a 2 ft setback is cut to 1
        {8, 30, 10, 2, 5, 26},        // 8/2 - 2 = 2
        {41, 61, 2.25, 2.25, 36.5, 56.5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.len) + "x" + std::to_string(r.bre) + " setback " + std::to_string(r.setback));
        Dyn p = housePlan(r.len, r.bre, 2, "N", 1, with([&](auto& a) { a.setback = r.setback; }));
        // The 6 x 6 row is checked against the numbers written here: 6/2 - 2 = 1 ft of setback,
        // and 6 - 2 = 4 raised to 5.
        if (r.len == 6) {
            EXPECT_EQ(p["setback"], 1.0);
            EXPECT_EQ(p["length"], 5.0);
            continue;
        }
        EXPECT_EQ(p["setback"], r.sb);
        EXPECT_EQ(p["length"].get<double>(), r.L);
        EXPECT_EQ(p["breadth"].get<double>(), r.B);
        // The footprint follows from the sides after clamping, rounded to a whole number: 36.5 x
        // 56.5 = 2062.25 becomes 2062.
        EXPECT_EQ(p["footprint"], pyInt(r.L * r.B));
    }
    Dyn tiny = housePlan(20, 30, 2, "N", 1, with([](auto& a) { a.setback = 100; }));
    EXPECT_EQ(tiny["notes"].back(),
              "8 ft setback on all sides → buildable footprint 5×14 ft (70 sq ft); FSI is computed on the full plot.");
}

TEST(HousePlan, CornersChangeAreaAndAddFindings) {
    // A cut takes away a triangle with legs of 0.18 x 40 = 7.2 ft, that is 0.5 x 7.2 x 7.2 = 25.92
    // sq ft, so 2400 drops to 2374. An extension adds the same and gives 2426. A corner given as
    // "normal" is no defect and is dropped from the record's corner map.
    Dyn cut = housePlan(40, 60, 3, "n", 2, with([](auto& a) { a.corners = {{"NE", "cut"}, {"SW", "normal"}}; }));
    EXPECT_EQ(cut["area"], 2374);
    EXPECT_EQ(cut["irregular"], true);
    EXPECT_EQ(cut["corners"], Dyn({{"NE", "cut"}}));
    ASSERT_EQ(cut["corner_findings"].size(), 1u);
    const Dyn& f = cut["corner_findings"][0];
    EXPECT_EQ(keysOf(f), (std::vector<std::string>{"corner", "corner_name", "state", "verdict", "remedy", "good"}));
    EXPECT_EQ(f["corner_name"], "North-East");
    EXPECT_EQ(f["good"], false);
    EXPECT_TRUE(noteStartsWith(cut, "North-East cut: Square the NE by extending"));
    // One corner replaced by two points turns the four-point outline into five.
    EXPECT_EQ(cut["poly"].size(), 5u);

    Dyn ext = housePlan(40, 60, 3, "n", 2, with([](auto& a) { a.corners = {{"NE", "extended"}}; }));
    EXPECT_EQ(ext["area"], 2426);
    EXPECT_EQ(ext["corner_findings"][0]["good"], true);

    // Findings come in the order NE, SE, SW, NW whatever the argument order;
    // the corner map keeps the argument's order.
    Dyn many = housePlan(40, 60, 3, "n", 2, with([](auto& a) {
                             a.corners = {{"NW", "cut"}, {"SE", "extended"}, {"NE", "normal"}};
                         }));
    EXPECT_EQ(keysOf(many["corners"]), (std::vector<std::string>{"NW", "SE"}));
    ASSERT_EQ(many["corner_findings"].size(), 2u);
    EXPECT_EQ(many["corner_findings"][0]["corner"], "SE");
    EXPECT_EQ(many["corner_findings"][1]["corner"], "NW");
    EXPECT_EQ(many["corner_findings"][1]["good"], false);
    // One cut and one extension cancel out, so the area is back at 2400 although the plot still
    // counts as irregular.
    EXPECT_EQ(many["area"], pyInt(2400 + 0.5 * 7.2 * 7.2 - 0.5 * 7.2 * 7.2));
    EXPECT_TRUE(noteStartsWith(many, "South-East extended: "));
    EXPECT_TRUE(noteStartsWith(many, "North-West cut: "));

    // With only normal corners the plot is regular and the findings are an empty list.
    Dyn none = housePlan(40, 60, 3, "n", 2, with([](auto& a) { a.corners = {{"NE", "normal"}}; }));
    EXPECT_EQ(none["irregular"], false);
    EXPECT_TRUE(none["corner_findings"].empty());
}

TEST(HousePlan, FloorsAreClamped) {
    const struct {
        int floors, n;
        size_t names;
    } rows[] = {{0, 1, 2}, {-3, 1, 2}, {1, 1, 2}, {4, 4, 5}, {9, 4, 5}};
    for (const auto& r : rows) {
        Dyn p = housePlan(40, 60, 3, "N", r.floors);
        EXPECT_EQ(p["n_floors"], r.n) << r.floors;
        EXPECT_EQ(p["floors"].size(), r.names) << r.floors;
        EXPECT_EQ(p["total_built"], 1440LL * r.n);
    }
    EXPECT_EQ(floorNames(housePlan(40, 60, 3, "N", 9)).at(3), "Floor 3 (Upper)");
}

TEST(HousePlan, FacingAndTilt) {
    // A tilt of 60 is cut to 44. NNE is one of the in-between directions, which bring the off-axis
    // note; NE further down is a diagonal and does not.
    Dyn off = housePlan(40, 60, 3, "nne", 1, with([](auto& a) { a.tilt = 60; }));
    EXPECT_EQ(off["facing"], "NNE");
    EXPECT_EQ(off["facing_name"], "North-of-North-East");
    EXPECT_EQ(off["tilt"], 44);
    EXPECT_TRUE(noteStartsWith(off, "An off-axis (North-of-North-East) frontage — the door is set toward the "
                                    "auspicious pada of the "));
    EXPECT_TRUE(noteStartsWith(off, "Plot turned ~44° off true North — the 16 zones"));

    Dyn neg = housePlan(40, 60, 3, "N", 1, with([](auto& a) { a.tilt = -90; }));
    EXPECT_EQ(neg["tilt"], -44);
    // The note gives only the size of the turn, so -44 also reads as ~44°.
    EXPECT_TRUE(noteStartsWith(neg, "Plot turned ~44° off true North"));

    // A facing that is no compass direction falls back to N without a note. That includes the full
    // word "north" and "c", which names the centre zone and so cannot be a frontage.
    for (const char* f : {"", "xyz", "north", "c"}) {
        Dyn p = housePlan(40, 60, 3, f, 1);
        EXPECT_EQ(p["facing"], "N") << f;
        EXPECT_FALSE(noteStartsWith(p, "An off-axis")) << f;
        EXPECT_FALSE(noteStartsWith(p, "Plot turned")) << f;
    }
    Dyn ne = housePlan(40, 60, 3, "ne", 1);
    EXPECT_EQ(ne["facing_name"], "North-East (Ishanya)");
    EXPECT_FALSE(noteStartsWith(ne, "An off-axis"));
}

TEST(HousePlan, DoorForcesTheEntranceWall) {
    Dyn p = housePlan(40, 60, 3, "N", 1, with([](auto& a) { a.door = "S"; }));
    EXPECT_EQ(p["front"], "S");
    EXPECT_EQ(p["ent_pos"][2], "B");
    // The door argument fixes only the wall. Where the door sits along it is chosen afterwards, so
    // its zone may be the middle of the south side or either of its ends, and "Entrance" must lead
    // the list of whichever zone it is.
    EXPECT_TRUE(p["ent"] == "S" || p["ent"] == "SW" || p["ent"] == "SE");
    EXPECT_EQ(floorProg(p, "Ground Floor")[p["ent"].get<std::string>()][0], "Entrance");
    // An unknown wall is ignored and the facing decides again.
    Dyn bad = housePlan(40, 60, 3, "E", 1, with([](auto& a) { a.door = "X"; }));
    EXPECT_EQ(bad["front"], "E");
}

TEST(HousePlan, BearingAndZoneOfTheDoor) {
    // The turn of the plot is the first argument here, followed by the x and y offsets, while
    // bearingOf takes it last. As there, y grows southward, so (0, -1) points North, and a sum
    // below 0 wraps: 0 - 10 gives 350.
    EXPECT_DOUBLE_EQ(_bearingFt(0, 0, -1), 0.0);
    EXPECT_DOUBLE_EQ(_bearingFt(10, 0, -1), 10.0);
    EXPECT_DOUBLE_EQ(_bearingFt(0, 1, 0), 90.0);
    EXPECT_DOUBLE_EQ(_bearingFt(20, 1, 0), 110.0);
    EXPECT_DOUBLE_EQ(_bearingFt(-10, 0, -1), 350.0);
    EXPECT_DOUBLE_EQ(_bearingFt(0, -1, 0), 270.0);
    const struct {
        double b;
        const char* z;
    } rows[] = {{0, "N"},    {348.75, "N"}, {326.25, "N"}, {326.2, "NW"}, {11.25, "NE"}, {56.2, "NE"},
                {56.25, "E"}, {135, "SE"},  {180, "S"},    {225, "SW"},   {270, "W"},    {359.9, "N"}};
    // Each zone is 45° wide and owns its lower edge. N runs from 326.25 through 0 up to just below
    // 11.25, so it is not centred on 0; 56.2 is still NE and 56.25 already E.
    for (const auto& r : rows) EXPECT_EQ(_z8At(r.b), r.z) << r.b;
}

TEST(HousePlan, TypeTexts) {
    const struct {
        double len, bre;
        const char* type;
    } rows[] = {{20, 39.9, "Compact home (Ground / G+1)"}, {20, 40, "Duplex / G+1 house"},
                {30, 50, "Villa (G+1 with garden)"},       {50, 50, "Large villa / Bungalow (G+2)"},
                {50, 99.98, "Large villa / Bungalow (G+2)"}, {50, 100, "Farmhouse / Mansion or multi-unit block"}};
    // With no unit or premise the text goes by plot area alone, each band including its lower
    // limit: 20 x 39.9 = 798 is a compact home and 800 a duplex, 4999 a large villa and 5000 a
    // farmhouse. The G+1 in a text belongs to the band, as all these plans have one floor.
    for (const auto& r : rows) EXPECT_EQ(housePlan(r.len, r.bre, 2, "N", 1)["type"], r.type) << r.len << "x" << r.bre;

    // A flat is named by its bedrooms, at least one even when 0 are asked for, and its floor count
    // does not show. Villas, bungalows and businesses are named by their floors instead, where one
    // floor is "G" and three are "G+2".
    EXPECT_EQ(housePlan(30, 40, 0, "N", 1, with([](auto& a) { a.unit = "flat"; }))["type"], "Flat (1 BHK)");
    EXPECT_EQ(housePlan(30, 40, 3, "N", 3, with([](auto& a) { a.unit = "flat"; }))["type"], "Flat (3 BHK)");
    EXPECT_EQ(housePlan(30, 40, 3, "N", 2, with([](auto& a) { a.unit = "bungalow"; }))["type"], "Bungalow (G+1)");
    EXPECT_EQ(housePlan(30, 40, 3, "N", 1, with([](auto& a) { a.unit = "villa"; }))["type"], "Villa (G)");
    Dyn shop = housePlan(30, 40, 3, "N", 3, with([](auto& a) { a.biz = "retail"; }));
    EXPECT_EQ(shop["type"], "Retail shop (G+2)");
    EXPECT_EQ(shop["premise"], "retail");
    EXPECT_EQ(shop["premise_name"], "Retail shop");
    // The owner's name for a custom premise is trimmed before use, and the rooms may be given as
    // one comma-separated text.
    Dyn own = housePlan(30, 40, 3, "N", 1, with([](auto& a) {
                            a.biz = "custom";
                            a.custom = {{"name", "  Tea stall  "}, {"rooms", "Cash counter, Store"}};
                        }));
    EXPECT_EQ(own["type"], "Tea stall (G)");
    EXPECT_EQ(own["premise"], "custom");
    // An unknown premise key makes a home.
    Dyn odd = housePlan(30, 40, 3, "N", 1, with([](auto& a) { a.biz = "spaceport"; }));
    EXPECT_EQ(odd["premise"], "");
    EXPECT_EQ(odd["premise_name"], "Home");
}

TEST(HousePlan, FlatHasNoTerraceNoUtilitiesNoSump) {
    // A flat is one storey inside a larger building, so what belongs to the whole building or its
    // ground has to be absent: terrace, sump, septic tank and the note on stairs. The floor keeps
    // the name "Ground Floor" as its key and only its label says "Flat".
    Dyn p = housePlan(30, 40, 2, "E", 1, with([](auto& a) { a.unit = "flat"; }));
    EXPECT_EQ(floorNames(p), (std::vector<std::string>{"Ground Floor"}));
    EXPECT_TRUE(p["site_utils"].is_array());
    EXPECT_TRUE(p["site_utils"].empty());
    EXPECT_EQ(p["floor_label"], Dyn({{"Ground Floor", "Flat"}}));
    EXPECT_FALSE(noteStartsWith(p, "Underground water tank"));
    EXPECT_FALSE(noteStartsWith(p, "Stairs in the South-West"));
    EXPECT_TRUE(noteStartsWith(p, "The flat's door opens off the corridor;"));
    EXPECT_EQ(p["unit"], "flat");
    Dyn home = housePlan(30, 40, 2, "E", 1);
    EXPECT_TRUE(home["floor_label"].is_object());
    // For a home the label map is an empty object and not null, so readers can look up a floor
    // without testing first.
    EXPECT_TRUE(home["floor_label"].empty());
}

TEST(HousePlan, NotesInOrder) {
    Dyn p = housePlan(40, 60, 3, "N", 2);
    // The full list is compared, since other tests and readers pick notes by position, such as the
    // second one or the last. A new note placed in the middle shifts them.
    const std::vector<std::string> want = {
        "Plot faces North; the main entrance is placed in the North — best on the Mukhya pada.",
        "North-East kept light & open; South-West kept heavy — the master bedroom anchors it.",
        "Kitchen fire in the South-East; water, pooja and the entrance-light in the North-East.",
        "Toilets in the NW/W; the Brahmasthan (centre) left open.",
        "Stairs in the South-West on every floor, rising clockwise, up to the terrace stair-room.",
        "Underground water tank (sump) in the North-East and septic tank in the North-West — both below ground "
        "(dashed on the plan).",
    };
    EXPECT_EQ(p["notes"], Dyn(want));
    // A road note goes second.
    Dyn r = housePlan(40, 60, 3, "N", 2, with([](auto& a) { a.roads = Dyn::array({"N", "E"}); }));
    // One note more, and what used to be second is now third, which shows the road note was
    // inserted and replaced nothing.
    ASSERT_EQ(r["notes"].size(), want.size() + 1);
    EXPECT_EQ(r["notes"][0], want[0]);
    EXPECT_NE(r["notes"][1], want[1]);
    EXPECT_EQ(r["notes"][2], want[1]);
    EXPECT_EQ(r["road_kind"], "corner");
    EXPECT_EQ(r["roads"], Dyn::array({"N", "E"}));
}

TEST(HousePlan, BedroomAndToiletShortfallNotes) {
    Dyn p = housePlan(40, 60, 8, "N", 1, with([](auto& a) { a.toilets = 5; }));
    // The record reports what was placed, not what was asked: 5 of 8 bedrooms and 3 of 5 toilets.
    // The requested figures survive only in the notes.
    EXPECT_EQ(p["bedrooms_fit"], 5);
    EXPECT_EQ(p["toilets"], 3);
    EXPECT_TRUE(hasNote(p, "Only 5 of 8 bedrooms fit on 1 floor(s) — add a floor for more."));
    EXPECT_TRUE(hasNote(p, "Only 3 of 5 toilets fit on 1 floor(s) — add a floor for more."));
    // A toilet count of 0 must not bring up a shortfall note.
    Dyn ok = housePlan(40, 60, 3, "N", 2, with([](auto& a) { a.toilets = 0; }));
    EXPECT_FALSE(noteStartsWith(ok, "Only "));
}

TEST(HousePlan, PremiseNotesAndFloors) {
    Dyn p = housePlan(40, 60, 3, "N", 3, with([](auto& a) {
                          a.biz = "retail";
                          a.stilt = true;
                      }));
    // A stilt turns the ground floor into parking and pushes the business up by one: Floor 1 gets
    // the rooms of a first business floor, with the cash counter, and Floor 2 those of the next.
    // The terrace stays on top.
    EXPECT_EQ(floorNames(p),
              (std::vector<std::string>{"Ground Floor", "Floor 1 (Upper)", "Floor 2 (Upper)", "Terrace / Roof"}));
    const Dyn& g = floorProg(p, "Ground Floor");
    EXPECT_EQ(g["SE"][0], "Stilt parking");
    EXPECT_EQ(floorProg(p, "Floor 1 (Upper)")["N"][0], "Cash counter");
    EXPECT_EQ(floorProg(p, "Floor 2 (Upper)")["N"][0], "Display gallery");
    // The three bedrooms asked for are dropped, because a building without a home above has
    // nowhere to put them.
    EXPECT_EQ(p["bedrooms_fit"], 0);
    EXPECT_EQ(p["home_above"], 0);
    // These two stand where a home has its notes on the light North-East and the kitchen fire. The
    // room guide in zone16 changes in the same way: its first row is billing for a shop and the
    // pooja room for a home.
    EXPECT_EQ(p["notes"][1], "Keep the entrance & display in N/E, cash in the N; NE light draws customers.");
    EXPECT_EQ(p["notes"][2],
              "Cash and billing in the North (Kubera); the owner / manager sits in the South-West facing North or "
              "East.");
    EXPECT_FALSE(noteStartsWith(p, "North-East kept light"));
    EXPECT_FALSE(noteStartsWith(p, "Business on the lower"));
    EXPECT_EQ(p["zone16"][0]["room"], "Cash / billing");
    EXPECT_EQ(keysOf(p["zone16"][0]), (std::vector<std::string>{"room", "code", "zone", "governs"}));
    EXPECT_EQ(p["zone16"].size(), 12u);
    EXPECT_EQ(housePlan(40, 60, 3, "N", 1)["zone16"][0]["room"], "Pooja room");
}

TEST(HousePlan, HomeAboveABusiness) {
    // One floor: no room for a home above, so the whole building is business.
    Dyn one = housePlan(40, 60, 3, "N", 1, with([](auto& a) {
                            a.biz = "office";
                            a.homeAbove = 1;
                        }));
    // At least one floor must stay with the business, so on a single floor the home above is
    // reduced to 0 and its note disappears as well.
    EXPECT_EQ(one["home_above"], 0);
    EXPECT_FALSE(noteStartsWith(one, "Business on the lower"));
    EXPECT_EQ(one["floor_use"], Dyn({{"Ground Floor", "commercial"}}));

    Dyn p = housePlan(40, 60, 3, "N", 3, with([](auto& a) {
                          a.biz = "retail";
                          a.homeAbove = 1;
                      }));
    EXPECT_EQ(p["home_above"], 1);
    // The homes are counted from the top: of three floors, the upper one is the home and the lower
    // two stay commercial. The terrace has no entry in this map.
    EXPECT_EQ(p["floor_use"], Dyn({{"Ground Floor", "commercial"},
                                   {"Floor 1 (Upper)", "commercial"},
                                   {"Floor 2 (Upper)", "home"}}));
    // Business floors get their own stairs in the SW; the home floor is a home.
    EXPECT_EQ(floorProg(p, "Ground Floor")["SW"], Dyn::array({"Owner cabin", "Stairs"}));
    EXPECT_EQ(floorProg(p, "Floor 1 (Upper)")["SW"], Dyn::array({"Owner cabin", "Stairs"}));
    EXPECT_EQ(floorProg(p, "Floor 2 (Upper)")["SW"][0], "Master bedroom");
    // Bedrooms count only on the home floor, and all three fit there.
    EXPECT_EQ(p["bedrooms_fit"], 3);
    EXPECT_EQ(p["notes"][5],
              "Business on the lower 2 floor(s) and the home on the top 1 — the home gets its own staircase from the "
              "street, in the South-West.");

    // A stilt ground already has its stair: nothing is added there.
    Dyn stilt = housePlan(40, 60, 3, "N", 3, with([](auto& a) {
                              a.biz = "retail";
                              a.homeAbove = 1;
                              a.stilt = true;
                          }));
    EXPECT_EQ(floorProg(stilt, "Ground Floor")["SW"], Dyn::array({"Stairs / Lift"}));
}

TEST(HousePlan, BasementFloorUse) {
    Dyn p = housePlan(40, 60, 3, "N", 2, with([](auto& a) {
                          a.biz = "grocery";
                          a.basement = true;
                      }));
    // The basement comes before the ground floor and is not part of the two floors asked for. It
    // takes the use of the building's lower part: commercial under a shop, home under a house.
    EXPECT_EQ(floorNames(p), (std::vector<std::string>{"Basement", "Ground Floor", "Floor 1 (Upper)", "Terrace / Roof"}));
    EXPECT_EQ(p["floor_use"], Dyn({{"Basement", "commercial"},
                                   {"Ground Floor", "commercial"},
                                   {"Floor 1 (Upper)", "commercial"}}));
    EXPECT_EQ(floorProg(p, "Basement")["NE"], Dyn::array({"Water sump / borewell"}));
    EXPECT_EQ(p["basement"], true);
    Dyn home = housePlan(40, 60, 3, "N", 2, with([](auto& a) { a.basement = true; }));
    EXPECT_EQ(home["floor_use"]["Basement"], "home");
    // Compares the order of the zones as well as their names, since the record keeps the order in
    // which they were filled.
    EXPECT_EQ(keysOf(floorProg(home, "Terrace / Roof")),
              (std::vector<std::string>{"W", "SW", "S", "NE", "N", "E", "NW", "C"}));
}

TEST(HousePlan, LightZonesMoveHeavyRooms) {
    Dyn p = housePlan(40, 60, 3, "N", 2, with([](auto& a) { a.lightZones = Dyn::array({"SW"}); }));
    // Keeping the South-West light drives the stairs and the store out of it. A label moved on
    // several floors is listed once, and the emptied zone reads "Open".
    EXPECT_EQ(p["brahma_moved"], Dyn::array({"Stairs", "Store"}));
    EXPECT_EQ(floorProg(p, "Ground Floor")["SW"], Dyn::array({"Open"}));
    EXPECT_TRUE(housePlan(40, 60, 3, "N", 2)["brahma_moved"].empty());
}

TEST(HousePlan, NeverBreaksOnOddInputs) {
    // From the smallest side to a very large one, in every pairing, so that extreme proportions
    // such as 5 x 100000 are covered. The record is checked before and after attachBlueprint,
    // which adds to it in place, so a NaN can be traced to the step that made it.
    const double sides[] = {5, 7.3, 40, 999.9, 100000};
    for (double len : sides)
        for (double bre : sides) {
            Dyn p = housePlan(len, bre, 3, "SW", 2, with([](auto& a) { a.setback = 3; }));
            ASSERT_TRUE(p.is_object()) << len << "x" << bre;
            EXPECT_EQ(firstNonFinite(p), "") << len << "x" << bre;
            attachBlueprint(p);
            EXPECT_EQ(firstNonFinite(p), "") << len << "x" << bre;
            EXPECT_GE(p["bp_cells"].size(), 9u);
        }
    // A zero plot: integer FSI 0, no crash.
    Dyn zero = housePlan(0, 0, 1, "N", 1);
    ASSERT_TRUE(zero.is_object());
    EXPECT_TRUE(zero["fsi"].is_number_integer());
    EXPECT_EQ(zero["fsi"], 0);
    attachBlueprint(zero);
    EXPECT_EQ(firstNonFinite(zero), "");
    // Sides whose product overflows make no plan rather than an exception.
    EXPECT_TRUE(housePlan(1e200, 1e200, 1, "N", 1).is_null());
    EXPECT_TRUE(housePlan(std::nan(""), 40, 1, "N", 1).is_null());
    Dyn none;
    // A null plan passes through unchanged, so the result of a failed housePlan can be handed on
    // without a test in between.
    EXPECT_TRUE(attachBlueprint(none).is_null());
}

TEST(HousePlan, RandomInputsGiveFiniteRecords) {
    // The fixed seed repeats the same raw draws. They are consumed in the order of the statements
    // below, so adding or moving one changes every case after it.
    std::mt19937 rng(20240611);
    // The list must not be empty, because the upper index is size() - 1.
    auto pick = [&](auto const& v) { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)]; };
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const std::vector<std::string> facings = {"", "n", "NNE", "ne", "ENE", "e", "ESE", "SE", "sse", "S",
                                              "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW", "x", "North"};
    const std::vector<std::string> bizes = {"",         "home",   "retail", "mall",   "showroom", "restaurant",
                                            "grocery",  "office", "factory", "clinic", "salon",    "jewellery",
                                            "custom",   "bogus"};
    const std::vector<std::string> units = {"", "flat", "bungalow", "villa", "odd"};
    const std::vector<std::string> doors = {"", "N", "E", "S", "W", "X", "n"};
    const std::vector<std::string> states = {"normal", "cut", "extended", "odd"};
    const std::vector<std::string> sides = {"N", "E", "S", "W", "Q"};
    const std::vector<std::string> z8 = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "C"};
    for (int k = 0; k < 300; ++k) {
        // Drawn evenly on a logarithmic scale, so sides between 5 and 50 ft come up as often as
        // those between 5,000 and 50,000. A plain draw would give hardly any small plots, where
        // rooms get tight.
        const double len = std::exp(uni(std::log(5.0), std::log(100000.0)));
        const double bre = std::exp(uni(std::log(5.0), std::log(100000.0)));
        HousePlanArgs a;
        a.basement = rng() % 2;
        a.stilt = rng() % 3 == 0;
        a.biz = pick(bizes);
        // Only about half of the custom premises get details, so a custom business without name or
        // rooms is tried too.
        if (a.biz == "custom" && rng() % 2) a.custom = {{"name", "Shop"}, {"rooms", "Loading bay, Cash, Toilet"}};
        a.corners = Dyn::object();
        for (const char* c : {"NE", "SE", "SW", "NW"})
            if (rng() % 2) a.corners[c] = pick(states);
        a.door = pick(doors);
        a.homeAbove = static_cast<int>(rng() % 5) - 1;
        if (rng() % 4 == 0) {
            a.lightZones = Dyn::array({pick(z8), pick(z8)});
            // A zone map is drawn only together with light zones, and it may send several plan
            // zones to the same site zone, the centre included.
            if (rng() % 2) {
                a.zoneMap = Dyn::object();
                for (const auto& z : z8) a.zoneMap[z] = pick(z8);
            }
        }
        if (rng() % 2) {
            a.roads = Dyn::array();
            for (const auto& s : sides)
                if (rng() % 2) a.roads.push_back(s);
        }
        a.setback = rng() % 3 == 0 ? uni(-5, 60) : 0;
        // The cast must come before the subtraction: rng() is unsigned, and 0 - 100 would wrap to
        // a huge number. The range of -100 to 100 passes the ±44 limit on both sides; the counts
        // of floors, bedrooms and toilets likewise start at -1.
        a.tilt = static_cast<int>(rng() % 201) - 100;
        if (rng() % 2) a.toilets = static_cast<int>(rng() % 12) - 1;
        a.unit = pick(units);
        const int bedrooms = static_cast<int>(rng() % 12) - 1;
        const int floors = static_cast<int>(rng() % 12) - 1;
        const std::string facing = pick(facings);
        SCOPED_TRACE("case " + std::to_string(k) + ": " + std::to_string(len) + "x" + std::to_string(bre) + " " +
                     facing + " biz " + a.biz + " unit " + a.unit);
        Dyn p = housePlan(len, bre, bedrooms, facing, floors, a);
        // Odd names and out-of-range counts must still give a plan; null is left for sides whose
        // area is not finite. The rest of the checks need an object, hence the assert.
        ASSERT_TRUE(p.is_object());
        EXPECT_EQ(keysOf(p), kRecordKeys);
        EXPECT_EQ(firstNonFinite(p), "");
        EXPECT_GE(p["tilt"].get<int>(), -44);
        EXPECT_LE(p["tilt"].get<int>(), 44);
        attachBlueprint(p);
        EXPECT_EQ(firstNonFinite(p), "");
        EXPECT_EQ(p["bp_floors"].size(), p["floors"].size());
        EXPECT_FALSE(p["bp_cells"].empty());
    }
}

// --- the command line -------------------------------------------------------

TEST(PlanCli, HousePlanExample) {
    // The arguments travel as one JSON list in the order of the function's parameters, and the
    // record comes back as JSON text. Parsing it keeps the key order, so the same key list applies
    // as for a direct call.
    CliResult o = callOp("housePlan", R"([40,60,3,"n",2])");
    ASSERT_EQ(o.status, 0);
    Dyn p = Dyn::parse(o.out);
    EXPECT_EQ(keysOf(p), kRecordKeys);
    EXPECT_EQ(p["facing"], "N");
    EXPECT_EQ(p["area"], 2400);
    EXPECT_EQ(p["footprint"], 2400);
    EXPECT_EQ(p["ground_built"], 1440);
    EXPECT_EQ(p["total_built"], 2880);
    EXPECT_EQ(p["fsi"], 1.2);
    EXPECT_EQ(p["type"], "Villa (G+1 with garden)");
    EXPECT_EQ(floorNames(p), (std::vector<std::string>{"Ground Floor", "Floor 1 (Upper)", "Terrace / Roof"}));
    // Integer sides come back as integers, as passed.
    EXPECT_NE(o.out.find(R"("length":40,"breadth":60,"plot_len":40,"plot_bre":60,"setback":0.0,)"), std::string::npos);
}

TEST(PlanCli, SetbackAndTilt) {
    // Named arguments go in a second JSON object and become fields of HousePlanArgs.
    CliResult o = callOp("housePlan", R"([40,60,3,"n",2])", R"({"setback":5})");
    ASSERT_EQ(o.status, 0);
    Dyn p = Dyn::parse(o.out);
    EXPECT_EQ(p["notes"].back(),
              "5 ft setback on all sides → buildable footprint 30×50 ft (1500 sq ft); FSI is computed on the full "
              "plot.");
    EXPECT_EQ(p["fsi"], 0.75);
    EXPECT_NE(o.out.find(R"("fsi":0.75,)"), std::string::npos);

    // Any finite tilt is rounded half to even, then clamped.
    EXPECT_EQ(Dyn::parse(callOp("housePlan", R"([40,60,3,"n",2])", R"({"tilt":-3.5})").out)["tilt"], -4);
    // 1e30 does not fit an int, so the limit of 44 has to be applied before the value is narrowed.
    EXPECT_EQ(Dyn::parse(callOp("housePlan", R"([40,60,3,"n",2])", R"({"tilt":1e30})").out)["tilt"], 44);
}

TEST(PlanCli, AttachBlueprintOfThePlan) {
    CliResult plan = callOp("housePlan", R"([40,60,3,"n",2])");
    ASSERT_EQ(plan.status, 0);
    std::string record = plan.out;
    while (!record.empty() && record.back() == '\n') record.pop_back();
    // The output of one command becomes the only argument of the next, so it is wrapped in
    // brackets to form the argument list.
    CliResult o = callOp("attachBlueprint", "[" + record + "]");
    ASSERT_EQ(o.status, 0);
    Dyn p = Dyn::parse(o.out);
    ASSERT_EQ(p["bp_cells"].size(), 9u);
    for (const auto& c : p["bp_cells"])
        for (const char* w : {"wl", "wr", "wt", "wb"}) EXPECT_EQ(c[w], true);
    ASSERT_EQ(p["bp_floors"].size(), p["floors"].size());
    const Dyn& s = p["schedule"];
    ASSERT_FALSE(s.empty());
    // The schedule runs from the largest area to the smallest; equal areas may stand next to each
    // other.
    for (size_t k = 1; k < s.size(); ++k) EXPECT_GE(s[k - 1]["area"].get<long long>(), s[k]["area"].get<long long>());
}

TEST(PlanCli, GridHelpers) {
    CliResult g = callOp("solveGrid", "[{},0]");
    ASSERT_EQ(g.status, 0);
    Dyn r = Dyn::parse(g.out);
    ASSERT_TRUE(r.is_array());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2]["C"], 28);
    // Results are written as JSON followed by a newline, so a text keeps its quotes and a truth
    // value is the bare word true.
    EXPECT_EQ(callOp("zoneOf", "[0.5,0.5]").out, "\"C\"\n");
    EXPECT_EQ(callOp("pointInPoly", "[[[0,0],[1,0],[1,1],[0,1]],0.5,0.5]").out, "true\n");
}

TEST(PlanCli, BadInputExitsWithStatusTwo) {
    // In turn: the floor count missing, text where a number belongs, a tilt that is text, a
    // positional argument passed by name, corners given as a list, a plan that is a list, and a
    // point with a single coordinate. Each is refused with status 2 and none is replaced by a
    // default.
    EXPECT_EQ(callOp("housePlan", R"([40,60,3,"n"])").status, 2);
    EXPECT_EQ(callOp("housePlan", R"(["40",60,3,"n",2])").status, 2);
    EXPECT_EQ(callOp("housePlan", R"([40,60,3,"n",2])", R"({"tilt":"up"})").status, 2);
    EXPECT_EQ(callOp("housePlan", R"([40,60,3,"n",2])", R"({"floors":2})").status, 2);
    EXPECT_EQ(callOp("housePlan", R"([40,60,3,"n",2])", R"({"corners":[1]})").status, 2);
    EXPECT_EQ(callOp("attachBlueprint", "[[1,2]]").status, 2);
    EXPECT_EQ(callOp("pointInPoly", "[[[0,0],[1]],0,0]").status, 2);
}

// A lean plan (for a layout search) leaves out only what such a search never
// reads: every other key holds what the full plan holds, in the same order.
TEST(HousePlanLean, KeepsEverythingButChakraNotesGuideRoadsUtilitiesAndOutline) {
    struct Case {
        double L, B;
        const char* facing;
        int floors;
        const char* biz;
        int tilt;
        bool roads;
    };
    // The cases mix homes and businesses, one to three floors, turned and straight plots, with and
    // without roads, because a lean plan must agree with the full one in each of these branches.
    const Case cases[] = {{40, 60, "N", 2, "", 0, false},      {94, 47.6, "S", 2, "restaurant", -9, true},
                          {31, 119, "E", 3, "factory", 15, true}, {25, 25, "NE", 1, "", 7, false}};
    // The keys whose values may differ. They are still present in the lean record at the same
    // position, so only their contents are left out of the comparison.
    const std::set<std::string> left = {"chakra", "notes",      "zone16", "roads", "gates",
                                        "road_kind", "site_utils", "layout", "poly"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.facing) + " " + c.biz);
        HousePlanArgs args;
        args.biz = c.biz;
        args.tilt = c.tilt;
        if (c.roads) args.roads = Dyn::array({c.facing, "W"});
        args.lightZones = Dyn::array({"NW"});
        const Dyn full = housePlan(c.L, c.B, 3, c.facing, c.floors, args);
        // The same arguments are used again with only this flag changed, so any difference further
        // down comes from it.
        args.lean = true;
        const Dyn lean = housePlan(c.L, c.B, 3, c.facing, c.floors, args);
        ASSERT_EQ(full.size(), lean.size());
        // Both records are walked in step. The assert on the keys has to come first, as values
        // under different keys would say nothing. A key that lean plans should also skip must be
        // added to the set above.
        for (auto f = full.begin(), l = lean.begin(); f != full.end(); ++f, ++l) {
            ASSERT_EQ(f.key(), l.key());
            if (!left.count(f.key())) {
                EXPECT_EQ(*f, *l) << f.key();
            }
        }
        // The full plan must really hold these values; otherwise finding them empty in the lean
        // one would prove nothing. There the chakra, zone16, layout and poly are null and
        // road_kind is an empty text, so a reader of lean plans must not index into them.
        EXPECT_FALSE(full["notes"].empty());
        EXPECT_TRUE(lean["notes"].empty());
        EXPECT_FALSE(full["chakra"].is_null());
        EXPECT_TRUE(lean["chakra"].is_null());
        EXPECT_FALSE(full["zone16"].is_null());
        EXPECT_TRUE(lean["zone16"].is_null());
        EXPECT_FALSE(full["site_utils"].empty());
        EXPECT_TRUE(lean["site_utils"].empty());
        EXPECT_TRUE(lean["gates"].empty());
        EXPECT_TRUE(lean["layout"].is_null());
        EXPECT_TRUE(lean["poly"].is_null());
        EXPECT_EQ(lean["road_kind"], "");
    }
}
