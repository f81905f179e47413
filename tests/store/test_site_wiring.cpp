// Each input of each site premise reaches its own place in the site record:
// one input is changed at a time to two values, and the part of the record
// that shows that input must show each value. Two inputs handed to a planner
// in each other's places fail here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "store/plan_store.h"

using nak::Dyn;
using nak::MemorySettings;
using nak::PlanStore;
using nak::SavedInput;

namespace {

using Change = std::function<void(SavedInput&, int)>;
// What the record shows of the input, as text, for the value given.
using Shown = std::function<std::string(const Dyn& site)>;

// One line of a premise's table. runTable hands a and then b to set, reads the finished site back
// through shown, and compares the text with wantA and then wantB. Values are plain ints, so a row
// whose input is a flag, a kind or a list of road sides maps 0 and 1 to it inside its own set.
struct Row {
    const char* input;
    Change set;
    int a, b;              // two values of the input
    Shown shown;           // what the record shows
    // Compared character for character, so these follow the helpers' formats: a length of 200 has
    // to be written "200.0", and a size "25.0×50.0".
    std::string wantA, wantB;
};

// Takes the first stat with the label. A missing one gives a readable text instead of a throw, so
// a failure says which label was absent, and a row can also expect the absence, as the access row
// does with "(no Passage)".
std::string stat(const Dyn& site, const std::string& label) {
    for (const Dyn& s : site["stats"])
        if (s["label"] == label) return s["value"].get<std::string>();
    return "(no " + label + ")";
}

// Goes through double so that a value stored as an integer and one stored as a real print alike: 8
// and 8.0 both become "8.0". A null or a text gives "(none)" and fails the comparison.
std::string number(const Dyn& v) { return v.is_number() ? nak::Dyn(v.get<double>()).dump() : "(none)"; }

// The first outline of a role, its size in feet across × deep.
std::string outlineSize(const Dyn& site, const std::string& role) {
    // Outlines are stored as fractions of the plot, so the width is scaled by the length and the
    // depth by the breadth. On a 300 by 320 plot, a depth of 0.5 reads back as 160.0.
    const double L = site["length"].get<double>(), B = site["breadth"].get<double>();
    for (const Dyn& o : site["sheets"][0]["outlines"])
        if (o["role"] == role) {
            char buf[64];
            // One decimal hides the rounding left by storing feet as a fraction and multiplying
            // back.
            std::snprintf(buf, sizeof buf, "%.1f×%.1f", o["w"].get<double>() * L, o["h"].get<double>() * B);
            return buf;
        }
    return "(no " + role + ")";
}

// The first rect of a label, its size in feet across × deep.
std::string rectSize(const Dyn& site, const std::string& label) {
    // The same scaling as for outlines: the width goes with the length and the depth with the
    // breadth. Mixing the two up would show on a plot that is not square.
    const double L = site["length"].get<double>(), B = site["breadth"].get<double>();
    for (const Dyn& r : site["sheets"][0]["rects"])
        if (r["label"] == label) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.1f×%.1f", r["w"].get<double>() * L, r["h"].get<double>() * B);
            return buf;
        }
    return "(no " + label + ")";
}

// The label must match exactly and only the first sheet is searched, so a room drawn on another
// sheet does not count.
bool hasRect(const Dyn& site, const std::string& label) {
    for (const Dyn& r : site["sheets"][0]["rects"])
        if (r["label"] == label) return true;
    return false;
}

// Returns a reference into the site record, so use it before the next store update. The first plan
// with the role wins.
const Dyn& planOf(const Dyn& site, const std::string& role) {
    for (const Dyn& p : site["plans"])
        if (p["role"] == role) return p["plan"];
    // Static because the function returns a reference: a local null would be gone by the time the
    // caller read it.
    static const Dyn none;
    return none;
}

std::string yes(bool b) { return b ? "yes" : "no"; }

// Runs every row against a store of its own, so nothing set by one row leaks into the next. Within
// a row both values go through the same store, so the second also checks that a re-plan replaces
// what the first one left in the record.
void runTable(const char* premise, const std::function<void(SavedInput&)>& base, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(premise) + " · " + r.input);
        MemorySettings settings;
        // The store is given a pointer to the settings, which are declared first and so outlive
        // it.
        PlanStore store(&settings);
        store.init();
        for (const auto& [value, want] : {std::pair{r.a, r.wantA}, std::pair{r.b, r.wantB}}) {
            // The base is applied again before each value, and the row's change comes after it. In
            // the other order the base would overwrite the row's value wherever both set the same
            // input, such as length.
            store.update([&](SavedInput& in) {
                base(in);
                r.set(in, value);
            });
            // An ASSERT, because shown would index into a site that is not there. It leaves
            // runTable at once, so the premise's remaining rows are not run.
            ASSERT_TRUE(store.site().is_object()) << value;
            // The store keeps a planner's fault as text rather than letting it out of update, so
            // it has to be asked for here.
            EXPECT_EQ(store.replanError(), "");
            EXPECT_EQ(r.shown(store.site()), want) << "value " << value;
        }
    }
}

TEST(SiteWiring, ApartmentBuilding) {
    // The rows try values that differ from the ones set here, so an input that never reached the
    // planner would show the base value and fail: floors are 8 here, and 5 and 9 in the table.
    auto base = [](SavedInput& in) {
        in.biz = "apartment";
        in.length = 300;
        in.breadth = 320;
        in.aptFloors = 8;
        in.flats = 4;
        in.bhk = 2;
        in.lifts = 0;
    };
    // Floors count the ground floor, so 5 reads "G+4". The flats text is cut to 5 bytes, not 5
    // characters: × takes two bytes in UTF-8, so "3 × " with its last space is exactly 5. A
    // setback of 80 comes off both sides: 300 - 160 = 140 across and 320 - 160 = 160 deep. No road
    // sides chosen still gives one road, "E".
    const std::vector<Row> rows = {
        {"length", [](SavedInput& in, int v) { in.length = v; }, 200, 260,
         [](const Dyn& s) { return number(s["length"]); }, "200.0", "260.0"},
        {"breadth", [](SavedInput& in, int v) { in.breadth = v; }, 210, 270,
         [](const Dyn& s) { return number(s["breadth"]); }, "210.0", "270.0"},
        {"floors", [](SavedInput& in, int v) { in.aptFloors = v; }, 5, 9,
         [](const Dyn& s) { return stat(s, "Floors"); }, "G+4", "G+8"},
        {"flats per floor", [](SavedInput& in, int v) { in.flats = v; }, 3, 6,
         [](const Dyn& s) { return stat(s, "Flats").substr(0, 5); }, "3 × ", "6 × "},
        {"flat size", [](SavedInput& in, int v) { in.bhk = v; }, 1, 3,
         [](const Dyn& s) { return stat(s, "Flat size").substr(0, 5); }, "1 BHK", "3 BHK"},
        {"lifts", [](SavedInput& in, int v) { in.lifts = v; }, 5, 7,
         [](const Dyn& s) { return stat(s, "Lifts"); }, "5", "7"},
        {"tilt", [](SavedInput& in, int v) { in.tilt = v; }, 11, -13,
         [](const Dyn& s) { return number(s["chakra"]["tilt"]); }, "11.0", "-13.0"},
        {"stilt", [](SavedInput& in, int v) { in.stilt = v != 0; }, 0, 1,
         [](const Dyn& s) { return yes(hasRect(s, "Stilt parking")); }, "no", "yes"},
        // A setback wider than the North and East margins pushes the tower in.
        {"setback", [](SavedInput& in, int v) { in.setback = v; }, 0, 80,
         [](const Dyn& s) { return outlineSize(s, "tower"); }, "222.0×236.8", "140.0×160.0"},
        {"road sides", [](SavedInput& in, int v) { in.sides = v ? std::vector<std::string>{"F", "B"} : std::vector<std::string>{}; },
         0, 1, [](const Dyn& s) { return s["roads"].dump(); }, "[\"E\"]", "[\"E\",\"W\"]"},
    };
    runTable("apartment", base, rows);
}

TEST(SiteWiring, GatedSociety) {
    // Villa width and depth are unequal on purpose of the check: handed over in each other's
    // places, 30 by 50 would read "50.0×30.0". The plot is square, so the length and breadth rows
    // each move one side off 400.
    auto base = [](SavedInput& in) {
        in.biz = "society";
        in.length = 400;
        in.breadth = 400;
        in.towers = 4;
        in.towerFloors = 12;
        in.villas = 12;
        in.villaW = 30;
        in.villaH = 50;
    };
    // The towers text carries two inputs at once, so each of the first two rows also checks that
    // the other stayed put: 4 towers of 6 floors read "4 × G+5". The total of flats is a product:
    // 4 towers × 12 floors × 2 flats = 96, and 192 with 4 flats per floor.
    const std::vector<Row> rows = {
        {"towers", [](SavedInput& in, int v) { in.towers = v; }, 2, 3,
         [](const Dyn& s) { return stat(s, "Towers"); }, "2 × G+11", "3 × G+11"},
        {"tower floors", [](SavedInput& in, int v) { in.towerFloors = v; }, 6, 9,
         [](const Dyn& s) { return stat(s, "Towers"); }, "4 × G+5", "4 × G+8"},
        {"villas", [](SavedInput& in, int v) { in.villas = v; }, 5, 8,
         [](const Dyn& s) { return stat(s, "Villas"); }, "5", "8"},
        {"villa width", [](SavedInput& in, int v) { in.villaW = v; }, 25, 40,
         [](const Dyn& s) { return outlineSize(s, "villa"); }, "25.0×50.0", "40.0×50.0"},
        {"villa depth", [](SavedInput& in, int v) { in.villaH = v; }, 45, 60,
         [](const Dyn& s) { return outlineSize(s, "villa"); }, "30.0×45.0", "30.0×60.0"},
        {"flats per floor", [](SavedInput& in, int v) { in.flats = v; }, 2, 4,
         [](const Dyn& s) { return number(s["flats_total"]); }, "96.0", "192.0"},
        {"tilt", [](SavedInput& in, int v) { in.tilt = v; }, 9, -7,
         [](const Dyn& s) { return number(s["chakra"]["tilt"]); }, "9.0", "-7.0"},
        {"length", [](SavedInput& in, int v) { in.length = v; }, 420, 450,
         [](const Dyn& s) { return number(s["length"]); }, "420.0", "450.0"},
        {"breadth", [](SavedInput& in, int v) { in.breadth = v; }, 430, 460,
         [](const Dyn& s) { return number(s["breadth"]); }, "430.0", "460.0"},
    };
    runTable("society", base, rows);
}

TEST(SiteWiring, EstateGrounds) {
    // Floors and bedrooms start at different numbers, 2 and 3, and length and breadth at 100 and
    // 150, so a pair handed over crosswise cannot pass unnoticed.
    auto base = [](SavedInput& in) {
        in.biz = "villa";
        in.length = 100;
        in.breadth = 150;
        in.floors = 2;
        in.bedrooms = 3;
    };
    // A single floor reads "G" with no plus part, and three read "G+2". The kind row replaces the
    // biz that the base has just set, which works only because a row's change runs last. Bedrooms,
    // toilets and basement are read from the home's plan, not from the site's stats.
    const std::vector<Row> rows = {
        {"floors", [](SavedInput& in, int v) { in.floors = v; }, 1, 3,
         [](const Dyn& s) { return stat(s, "Floors"); }, "G", "G+2"},
        {"bedrooms", [](SavedInput& in, int v) { in.bedrooms = v; }, 2, 4,
         [](const Dyn& s) { return number(planOf(s, "home")["bedrooms"]); }, "2.0", "4.0"},
        {"toilets", [](SavedInput& in, int v) { in.toilets = v; }, 1, 3,
         [](const Dyn& s) { return number(planOf(s, "home")["toilets"]); }, "1.0", "3.0"},
        {"basement", [](SavedInput& in, int v) { in.basement = v != 0; }, 0, 1,
         [](const Dyn& s) { return planOf(s, "home")["basement"].dump(); }, "false", "true"},
        {"pool", [](SavedInput& in, int v) { in.pool = v != 0; }, 0, 1,
         [](const Dyn& s) { return yes(hasRect(s, "Swimming pool")); }, "no", "yes"},
        {"kind", [](SavedInput& in, int v) { in.biz = v ? "bungalow" : "villa"; }, 0, 1,
         [](const Dyn& s) { return s["kind"].get<std::string>(); }, "villa", "bungalow"},
        {"tilt", [](SavedInput& in, int v) { in.tilt = v; }, 6, -9,
         [](const Dyn& s) { return number(s["chakra"]["tilt"]); }, "6.0", "-9.0"},
        {"length", [](SavedInput& in, int v) { in.length = v; }, 110, 120,
         [](const Dyn& s) { return number(s["length"]); }, "110.0", "120.0"},
        {"breadth", [](SavedInput& in, int v) { in.breadth = v; }, 130, 160,
         [](const Dyn& s) { return number(s["breadth"]); }, "130.0", "160.0"},
    };
    runTable("estate", base, rows);
}

TEST(SiteWiring, BusinessAndHome) {
    // Gap and passage are both widths in feet between the blocks, so they start at different
    // values, 8 and 5. Business and home floors both start at 2, and each row moves just one of
    // them.
    auto base = [](SavedInput& in) {
        in.biz = "retail";
        in.split = true;
        in.length = 60;
        in.breadth = 90;
        in.sides = {"F"};
        in.link = "gap";
        in.gap = 8;
        in.passage = 5;
        in.floors = 2;
        in.homeFloors = 2;
    };
    // Each block's inputs are read from its own plan: with business floors at 1, the "commercial"
    // plan must show 1, while a mix-up with the home's floors would leave it at 2. The share and
    // depth rows switch the open centre off in the same change, as it sets the block's width
    // itself: 26 ft with it, 24 without. Access through the shop removes the passage, so its stat
    // is expected to be missing.
    const std::vector<Row> rows = {
        // The gap between the blocks is the open court; the passage is its own strip.
        {"gap", [](SavedInput& in, int v) { in.gap = v; }, 7, 10,
         [](const Dyn& s) { return rectSize(s, "Open court"); }, "7.0×85.0", "10.0×85.0"},
        {"passage", [](SavedInput& in, int v) { in.passage = v; }, 4, 6,
         [](const Dyn& s) { return stat(s, "Passage"); }, "4 ft", "6 ft"},
        {"business floors", [](SavedInput& in, int v) { in.floors = v; }, 1, 3,
         [](const Dyn& s) { return number(planOf(s, "commercial")["n_floors"]); }, "1.0", "3.0"},
        {"home floors", [](SavedInput& in, int v) { in.homeFloors = v; }, 1, 3,
         [](const Dyn& s) { return number(planOf(s, "home")["n_floors"]); }, "1.0", "3.0"},
        {"bedrooms", [](SavedInput& in, int v) { in.bedrooms = v; }, 2, 4,
         [](const Dyn& s) { return number(planOf(s, "home")["bedrooms"]); }, "2.0", "4.0"},
        {"toilets", [](SavedInput& in, int v) { in.toilets = v; }, 1, 2,
         [](const Dyn& s) { return number(planOf(s, "home")["toilets"]); }, "1.0", "2.0"},
        {"basement", [](SavedInput& in, int v) { in.basement = v != 0; }, 0, 1,
         [](const Dyn& s) { return planOf(s, "commercial")["basement"].dump(); }, "false", "true"},
        {"home above", [](SavedInput& in, int v) { in.homeAbove = v; }, 0, 1,
         [](const Dyn& s) { return planOf(s, "commercial")["home_above"].dump(); }, "0", "1"},
        // Without the open centre the business takes the share or the depth asked.
        {"business share", [](SavedInput& in, int v) { in.brahma = false; in.comShare = v; }, 30, 60,
         [](const Dyn& s) { return stat(s, "Business : Home"); }, "30% : 70%", "60% : 40%"},
        {"business depth", [](SavedInput& in, int v) { in.brahma = false; in.comDepth = v; }, 20, 40,
         [](const Dyn& s) { return stat(s, "Business block"); }, "20×85 ft", "40×85 ft"},
        {"open centre", [](SavedInput& in, int v) { in.brahma = v != 0; }, 0, 1,
         [](const Dyn& s) { return stat(s, "Business block"); }, "24×85 ft", "26×85 ft"},
        {"access", [](SavedInput& in, int v) { in.access = v ? "shop" : "passage"; }, 0, 1,
         [](const Dyn& s) { return stat(s, "Passage"); }, "5 ft", "(no Passage)"},
        {"tilt", [](SavedInput& in, int v) { in.tilt = v; }, 5, -8,
         [](const Dyn& s) { return number(s["chakra"]["tilt"]); }, "5.0", "-8.0"},
        {"length", [](SavedInput& in, int v) { in.length = v; }, 64, 70,
         [](const Dyn& s) { return number(s["length"]); }, "64.0", "70.0"},
        {"breadth", [](SavedInput& in, int v) { in.breadth = v; }, 96, 100,
         [](const Dyn& s) { return number(s["breadth"]); }, "96.0", "100.0"},
    };
    runTable("business and home", base, rows);
}

// A planner's own fault (a size past what a number can hold) ends in the
// empty state as before, and leaves its trace with the inputs it met.
TEST(SiteWiring, AFaultLeavesATrace) {
    MemorySettings settings;
    PlanStore store(&settings);
    store.init();
    EXPECT_EQ(store.replanError(), "");
    // Towers without villas on this plot end in a site that has no plans. The store takes that as
    // a fault: update returns normally and the reason is kept in replanError.
    store.update([](SavedInput& in) {
        in.biz = "society";
        in.length = 300;
        in.breadth = 320;
        in.towers = 4;
        in.villas = 0;
    });
    EXPECT_FALSE(store.current());
    EXPECT_NE(store.replanError().find("a site without plans"), std::string::npos) << store.replanError();
    // The inputs are part of the message as compact JSON, with no space after the colon, so the
    // failing case can be set up again from the text alone.
    EXPECT_NE(store.replanError().find("\"biz\":\"society\""), std::string::npos);
    // The trace has to stay on one line, inputs included.
    EXPECT_EQ(store.replanError().find('\n'), std::string::npos);
    // Only the kind changes, and the plot keeps its 300 by 320. A good re-plan must both bring a
    // plan back and clear the old message.
    store.update([](SavedInput& in) { in.biz = "home"; });
    EXPECT_TRUE(store.current());
    EXPECT_EQ(store.replanError(), "");
}

}  // namespace
