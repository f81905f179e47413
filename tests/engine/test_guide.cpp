// The room guide: which keyword row wins, verdicts, the record and its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/guide.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// One label and zone with the expected outcome. Where room is nullptr, verdict is nullptr as well
// and neither is compared. The fixtures count is eight for the kitchen record, seven for the
// bathroom record and zero for the other rows.
struct Case {
    const char* label;
    const char* zone;
    const char* room;  // nullptr: no guide
    const char* verdict;
    size_t fixtures;
};

}  // namespace

TEST(RoomGuide, KeywordOrderAndVerdicts) {
    // A label with a spaced slash is judged by the part after it: "Guest / Kids" gets the
    // children's guide, while "Kids / Guest" gets none although "Kids Bedroom" has one. Within a
    // part the order of the keyword rows decides, so "Kids Bedroom" is a children's room but
    // "Guest Bedroom" falls to the master bedroom. The verdict follows the record's zone lists:
    // for the kitchen SE is ideal, NW is good, N is in the bad list and reads "avoid", and C is in
    // no list and reads "neutral".
    const Case cases[] = {
        {"Kitchen", "SE", "Kitchen", "ideal", 8},
        {"Kitchen", "C", "Kitchen", "neutral", 8},
        {"Kitchen", "se", "Kitchen", "neutral", 8},  // zone codes are upper-case
        {"Kitchen", "NW", "Kitchen", "good", 8},
        {"Kitchen", "N", "Kitchen", "avoid", 8},
        {"Pantry", "SE", "Kitchen", "ideal", 8},
        {"Toilet", "SW", "Bathroom / Toilet", "avoid", 7},
        {"Bathroom", "NW", "Bathroom / Toilet", "ideal", 7},
        {"Attached Bath", "S", "Bathroom / Toilet", "good", 7},
        {"", "N", nullptr, nullptr, 0},
        {"Guest / Kids", "W", "Children's Bedroom", "ideal", 0},
        {"Kids / Guest", "W", nullptr, nullptr, 0},
        {"Living / Dining", "W", "Dining Room", "ideal", 0},
        {"Store/Stair", "S", "Staircase", "ideal", 0},  // one piece, row 4 before row 14
        {"Staircase Store", "NE", "Staircase", "avoid", 0},
        {"MASTER BEDROOM", "SW", "Master Bedroom", "ideal", 0},
        {"Master Bedroom", "SSW", "Master Bedroom", "neutral", 0},  // sixteen-zone codes name no list
        {"Bedroom 2", "S", "Master Bedroom", "good", 0},
        {"Guest Bedroom", "SE", "Master Bedroom", "avoid", 0},
        {"Guest Room", "NW", "Children's Bedroom", "ideal", 0},
        {"Kids Bedroom", "SW", "Children's Bedroom", "avoid", 0},
        {"Children", "N", "Children's Bedroom", "good", 0},
        {"Home Office", "NE", "Study Room", "ideal", 0},
        {"Family Lounge", "NW", "Living / Drawing Room", "good", 0},
        {"Dining", "NE", "Dining Room", "avoid", 0},
        {"Pooja", "NE", "Pooja / Prayer Room", "ideal", 0},
        {"Mandir", "C", "Pooja / Prayer Room", "neutral", 0},
        {"Overhead Tank", "W", "Overhead Water Tank", "ideal", 0},
        {"Water Tank", "W", nullptr, nullptr, 0},
        {"Septic Tank", "NW", "Septic Tank", "ideal", 0},
        {"Underground Sump", "NE", "Underground water / Borewell", "ideal", 0},
        {"Borewell", "SW", "Underground water / Borewell", "avoid", 0},
        {"Godown", "NW", "Store / Heavy Storage", "good", 0},
        {"Cash Locker", "NW", "Cash Locker / Safe", "avoid", 0},
        {"Strong Room", "SW", "Cash Locker / Safe", "ideal", 0},
        {"Main Entrance", "W", "Main Entrance / Door", "good", 0},
        {"Garage", "NW", nullptr, nullptr, 0},
        {"Lift", "SW", nullptr, nullptr, 0},
        {"Court", "C", nullptr, nullptr, 0},
        {"Parking", "S", nullptr, nullptr, 0},
        {"STP", "NW", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " in " + c.zone);
        Dyn g = roomGuide(c.label, c.zone);
        // Without a guide the record is null but the verdict is an empty string, so the two calls
        // signal the same outcome differently. The continue keeps the null room and verdict
        // pointers of such a row away from the comparisons below.
        if (!c.room) {
            EXPECT_TRUE(g.is_null());
            EXPECT_EQ(roomVerdict(c.label, c.zone), "");
            continue;
        }
        // The key lookups below need an object, so a row that wrongly gets null ends the whole
        // test here and the rows after it do not run.
        ASSERT_TRUE(g.is_object());
        EXPECT_EQ(g["room"], c.room);
        EXPECT_EQ(g["verdict"], c.verdict);
        EXPECT_EQ(g["fixtures"].size(), c.fixtures);
        // The verdict is reachable by two calls, and this ties them together: a change to how one
        // reads the zone lists must show up in the other.
        EXPECT_EQ(roomVerdict(c.label, c.zone), c.verdict);
    }
}

TEST(RoomGuide, RecordKeysInOrderWithTheKitchenFixtures) {
    Dyn g = roomGuide("Kitchen", "SE");
    // Collected in iteration order, so comparing the vectors catches a missing, extra or moved
    // key, which lookups by name would not.
    std::vector<std::string> keys;
    for (auto it = g.begin(); it != g.end(); ++it) keys.push_back(it.key());
    // The parentheses around the vector keep the macro from splitting its braced list at the
    // commas.
    EXPECT_EQ(keys, (std::vector<std::string>{"room", "icon", "ideal", "good", "bad", "note", "remedy", "verdict",
                                              "fixtures"}));
    EXPECT_EQ(g["icon"], "🍳");
    // Comparing the written text checks the order of the zones as well as their presence, and that
    // the writer puts no spaces between them.
    EXPECT_EQ(writeJson(g["ideal"]), R"(["SE"])");
    EXPECT_EQ(writeJson(g["bad"]), R"(["NE","N","SW"])");
    EXPECT_EQ(g["note"],
              "Fire belongs in the south-east (Agneya); cook facing east. The stove and sink should not be adjacent.");
    // A fixture is itself a record, with item, where and tip written in that order.
    EXPECT_EQ(writeJson(g["fixtures"][0]),
              R"({"item":"Gas stove / Cooktop","where":"SE corner","tip":"Cook facing EAST; the cooking platform in the SE."})");
    EXPECT_EQ(g["fixtures"][1]["tip"],
              "Water in the NE/N — keep it apart from the fire (never beside or facing the stove).");
    // Index 7 is the last of the kitchen's eight fixtures, so this also fixes where the list ends.
    EXPECT_EQ(g["fixtures"][7]["item"], "Dining spot (if in kitchen)");
}

TEST(RoomGuide, ToiletFixturesInOrder) {
    // "Washroom" contains neither "toilet" nor "bath", yet has to reach the same bathroom record.
    Dyn g = roomGuide("Washroom", "W");
    const char* items[] = {"WC / Toilet seat", "Wash basin / Sink", "Shower / Bathing area",
                           "Geyser / Water heater", "Drain / Water outlet", "Mirror", "Exhaust / Window"};
    // Checked with ASSERT because the loop below indexes up to 6 and would otherwise read past a
    // shorter list.
    ASSERT_EQ(g["fixtures"].size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(g["fixtures"][i]["item"], items[i]);
    EXPECT_EQ(g["fixtures"][0]["tip"],
              "Sit facing NORTH or SOUTH — never facing east or west; seat against the W or S wall.");
    EXPECT_EQ(g["fixtures"][0]["where"], "W, S or NW wall");
}

// Takes one label for each of fifteen guides and compares its icon and three zone lists. These
// lists are what the verdicts rest on, so moving a zone between them changes the verdict for that
// room.
TEST(RoomGuide, EveryGuideHasItsIconAndZoneLists) {
    struct Row {
        const char* label;
        const char* icon;
        const char* ideal;
        const char* good;
        const char* bad;
    };
    const Row rows[] = {
        {"Main Entrance", "🚪", R"(["N","E","NE","NW"])", R"(["W"])", R"(["SW","S","SE"])"},
        {"Pooja", "🪔", R"(["NE"])", R"(["N","E"])", R"(["S","SW","SE"])"},
        {"Kitchen", "🍳", R"(["SE"])", R"(["NW"])", R"(["NE","N","SW"])"},
        {"Master Bedroom", "🛏️", R"(["SW"])", R"(["S","W"])", R"(["NE","SE"])"},
        {"Kids Room", "🧸", R"(["W","NW","E"])", R"(["N"])", R"(["SW"])"},
        {"Living Room", "🛋️", R"(["N","E","NE"])", R"(["NW"])", R"(["SW"])"},
        {"Dining", "🍽️", R"(["W","E"])", R"(["N","S"])", R"(["SW","NE"])"},
        {"Toilet", "🚻", R"(["NW","W"])", R"(["S","SE"])", R"(["NE","SW","N","E"])"},
        {"Study", "📚", R"(["NE","E","N"])", R"(["W"])", R"(["S","SW"])"},
        {"Staircase", "🪜", R"(["S","SW","W"])", R"(["SE"])", R"(["NE","N","E"])"},
        {"Store", "📦", R"(["SW","S","W"])", R"(["NW"])", R"(["NE","N","E"])"},
        {"Overhead Tank", "💧", R"(["W","SW"])", R"(["S"])", R"(["NE","N","E","SE"])"},
        {"Borewell", "🌊", R"(["NE","N","E"])", R"(["NW"])", R"(["SW","S","SE"])"},
        {"Septic", "🕳️", R"(["NW","W"])", R"(["N"])", R"(["NE","SW","SE","S"])"},
        {"Vault", "🔐", R"(["SW"])", R"(["S","W"])", R"(["NE","SE","NW"])"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // C stands in none of the lists below, so each record is fetched with a neutral verdict.
        // That shows the lists come back in full whatever zone is asked about.
        Dyn g = roomGuide(r.label, "C");
        ASSERT_TRUE(g.is_object());
        EXPECT_EQ(g["icon"], r.icon);
        EXPECT_EQ(writeJson(g["ideal"]), r.ideal);
        EXPECT_EQ(writeJson(g["good"]), r.good);
        EXPECT_EQ(writeJson(g["bad"]), r.bad);
        // Held as a std::string so that == compares the text; on the bare pointers it would
        // compare addresses.
        const std::string label = r.label;
        EXPECT_EQ(g["fixtures"].size(), label == "Kitchen" ? 8u : label == "Toilet" ? 7u : 0u);
    }
}

TEST(RoomGuide, NotesAndRemediesAreTheSystemsOwnTexts) {
    // N is an ideal zone for an entrance, and the remedy is still in the record: the text is
    // handed over whatever the verdict, and the caller decides whether to show it.
    Dyn e = roomGuide("Entrance", "N");
    EXPECT_EQ(e["remedy"],
              "For an entrance outside the auspicious north–east arc (as in the south-west, south or south-east), add "
              "a brass Vastu strip / threshold, keep the door well-lit, hang a Panchamukhi Hanuman or a convex mirror "
              "above, and keep the entrance spotless.");
    // The single word "Master" is enough to reach the master bedroom record. N is in none of its
    // lists, so here the remedy accompanies a neutral verdict.
    Dyn m = roomGuide("Master", "N");
    EXPECT_EQ(m["remedy"],
              "A master bedroom away from the south-west (as in the north-east or south-east) weakens the head of the "
              "family's authority and rest — use that corner as a pooja or study, keep it light, and shift the "
              "couple's room to the south-west.");
    Dyn u = roomGuide("Sump", "N");
    EXPECT_EQ(u["remedy"],
              "Move the borewell/sump to the NE/N/E; never sink underground water in the SW/S/SE — it drains "
              "stability. If fixed, seal it and add a copper correction plate.");
    // N is in this guide's good list, so note and remedy are both present for a favourable
    // placement too.
    Dyn s = roomGuide("Septic", "N");
    EXPECT_EQ(s["note"], "Place the septic tank in the north-west or the north portion of the west, kept low.");
    EXPECT_EQ(s["remedy"],
              "Keep it out of the north-east, south-west, south-east and south; if misplaced, a Vastu consultant's "
              "copper/lead correction plate helps.");
}

TEST(RoomGuide, CommandLine) {
    // Arguments travel as one JSON array in the order of the function's parameters, label first
    // and zone second.
    CliResult r = callOp("roomGuide", R"(["Kitchen","SE"])");
    EXPECT_EQ(r.status, 0);
    Dyn g = Dyn::parse(r.out);
    EXPECT_EQ(g["room"], "Kitchen");
    EXPECT_EQ(g["verdict"], "ideal");
    EXPECT_EQ(g["fixtures"].size(), 8u);
    // The output must be the library's own written record plus one newline, byte for byte, so key
    // order and spacing count here as well.
    EXPECT_EQ(r.out, writeJson(roomGuide("Kitchen", "SE")) + "\n");

    // Having no guide is a valid answer, not an error: the command prints null and still ends with
    // status 0.
    r = callOp("roomGuide", R"(["Kids / Guest","W"])");
    EXPECT_EQ(r.out, "null\n");
    EXPECT_EQ(r.status, 0);

    // Status 2 marks unusable arguments, here a missing zone and below a number where the zone
    // text belongs. An unknown room label, by contrast, ends with 0.
    EXPECT_EQ(callOp("roomGuide", R"(["Kitchen"])").status, 2);
    EXPECT_EQ(callOp("roomGuide", R"(["Kitchen",5])").status, 2);
}
