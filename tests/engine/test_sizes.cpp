// Usual room areas and the grouping of a zone's labels into room parts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/sizes.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// ---------------------------------------------------------------------------

struct TargetCase {
    // The label goes to targetFor unchanged and also names the row in failure messages.
    const char* label;
    // Expected area, compared exactly. The table holds only whole numbers, which a double stores
    // without rounding.
    double area;
};
// gtest finds this overload through the parameter's type and prints the label instead of the raw
// bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.label; }

class TargetForTest : public ::testing::TestWithParam<TargetCase> {};

// A label can hold several keywords, so these rows pin the order of the lookup table as well as
// its areas. Moving a keyword ahead of another can change the result for a label that holds both.
TEST_P(TargetForTest, FirstKeywordInTableOrderWins) {
    EXPECT_EQ(targetFor(GetParam().label), GetParam().area) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, TargetForTest,
    ::testing::Values(
        TargetCase{"Master bedroom", 190.0},
        TargetCase{"Children's bedroom", 145.0},   // "bedroom" comes before "children"
        TargetCase{"Kids room", 130.0},
        TargetCase{"Kitchenette", 110.0},          // "kitchen" shadows "kitchenette"
        TargetCase{"Family lounge", 130.0},        // "lounge" comes before "family"
        TargetCase{"Stairs / Lift", 55.0},
        TargetCase{"MD cabin", 160.0},
        TargetCase{"Directors' cabin", 170.0},
        TargetCase{"Owner cabin", 140.0},
        TargetCase{"Open", 100.0},                 // no keyword at all
        TargetCase{"Open / Tulsi", 20.0},
        TargetCase{"Open space", 150.0},           // "space" holds "spa"
        TargetCase{"", 100.0},
        TargetCase{"CASH COUNTER", 60.0},          // matched lower-cased
        TargetCase{"Heavy stock", 220.0},          // before the plain "stock"
        TargetCase{"Inventory stock", 160.0},
        TargetCase{"Dry store / Cold room", 110.0},  // "cold" precedes "dry store"
        TargetCase{"Spare parts store", 120.0},
        TargetCase{"Records / Store", 90.0},
        TargetCase{"Wash basins", 40.0},
        TargetCase{"Wards / Beds", 240.0},
        TargetCase{"Canteen kitchen", 150.0},
        TargetCase{"Doctor's cabin", 140.0},
        TargetCase{"Stilt parking", 190.0},
        TargetCase{"Guest room", 120.0},
        TargetCase{"Washroom", 45.0},              // "bath" is not in it; "washroom" is
        TargetCase{"Solar panels", 60.0}));

// The value must stay a floating-point number even when it is whole, because the JSON writer then
// prints "100.0" and not "100". The command-line tests below rely on the same form.
TEST(TargetFor, ResultIsAReal) {
    Dyn v = targetFor("Open");
    EXPECT_TRUE(v.is_number_float());
    EXPECT_EQ(writeJson(v), "100.0");
}

// ---------------------------------------------------------------------------

struct PartsCase {
    // Labels of one zone, in the order roomParts receives them.
    std::vector<const char*> in;
    // Expected groups. Both the order of the groups and the order of labels inside each one count.
    std::vector<std::vector<const char*>> parts;
};
void PrintTo(const PartsCase& c, std::ostream* os) {
    // The separator is written before every label but the first, so an empty list prints nothing.
    for (size_t i = 0; i < c.in.size(); ++i) *os << (i ? " + " : "") << c.in[i];
}

class RoomPartsTest : public ::testing::TestWithParam<PartsCase> {};

// The expected groups are rebuilt as nested arrays and compared in one go, so a wrong split, a
// wrong join and a wrong order all fail the same check.
TEST_P(RoomPartsTest, EntranceJoinsTheNextPublicRoom) {
    Dyn in = Dyn::array();
    for (const char* l : GetParam().in) in.push_back(l);
    // Starts as an explicit array. The row without labels adds nothing to it, and a default Dyn
    // would stay a non-list and not equal the empty list expected there.
    Dyn want = Dyn::array();
    for (const auto& p : GetParam().parts) {
        Dyn part = Dyn::array();
        for (const char* l : p) part.push_back(l);
        want.push_back(part);
    }
    EXPECT_EQ(roomParts(in), want) << writeJson(in);
}

// The join looks forward only and takes one room: "Living room" before "Entrance" stays apart, and
// in Entrance, Drawing, Dining the last label starts its own part. A second "Entrance" counts as a
// room that can be joined, and "STORE" in capitals is still one that cannot.
INSTANTIATE_TEST_SUITE_P(
    Labels, RoomPartsTest,
    ::testing::Values(
        PartsCase{{"Entrance", "Living room"}, {{"Entrance", "Living room"}}},
        PartsCase{{"Entrance", "Master bedroom", "Stairs"}, {{"Entrance"}, {"Master bedroom"}, {"Stairs"}}},
        PartsCase{{"Entrance"}, {{"Entrance"}}},
        PartsCase{{}, {}},
        PartsCase{{"Living room", "Entrance"}, {{"Living room"}, {"Entrance"}}},
        PartsCase{{"Entrance", "Wash basins"}, {{"Entrance"}, {"Wash basins"}}},     // "wash" is private
        PartsCase{{"Entrance", "Guest lounge"}, {{"Entrance", "Guest lounge"}}},     // only "guest room" is
        PartsCase{{"Entrance", "Drawing", "Dining"}, {{"Entrance", "Drawing"}, {"Dining"}}},
        PartsCase{{"Entrance", "Entrance"}, {{"Entrance", "Entrance"}}},
        PartsCase{{"Pooja", "Entrance", "Display / Reception"}, {{"Pooja"}, {"Entrance", "Display / Reception"}}},
        PartsCase{{"Entrance", "STORE"}, {{"Entrance"}, {"STORE"}}}));

// ---------------------------------------------------------------------------

struct ZonesCase {
    std::vector<const char*> in;
    double zone;   // _zoneTarget of the whole list
    double zones;  // _zonesTarget
};
void PrintTo(const ZonesCase& c, std::ostream* os) {
    for (size_t i = 0; i < c.in.size(); ++i) *os << (i ? " + " : "") << c.in[i];
}

class ZoneTargetTest : public ::testing::TestWithParam<ZonesCase> {};

// The first function takes the largest area among all labels. The second takes the largest within
// each part from roomParts and adds these up, so it depends on the grouping tested above. Entrance
// with Living room is one part and gives 200, not 45 + 200.
TEST_P(ZoneTargetTest, LargestPerPartSummedOverParts) {
    Dyn in = Dyn::array();
    for (const char* l : GetParam().in) in.push_back(l);
    EXPECT_EQ(_zoneTarget(in), GetParam().zone) << writeJson(in);
    EXPECT_EQ(_zonesTarget(in), GetParam().zones) << writeJson(in);
}

// The 40.0 for an empty list is a value of its own and not a lower limit, since "Pooja" alone
// gives 35.0.
INSTANTIATE_TEST_SUITE_P(
    Labels, ZoneTargetTest,
    ::testing::Values(
        ZonesCase{{}, 40.0, 40.0},
        ZonesCase{{"Entrance"}, 45.0, 45.0},
        ZonesCase{{"Entrance", "Living room"}, 200.0, 200.0},             // one part
        ZonesCase{{"Entrance", "Master bedroom", "Stairs"}, 190.0, 290.0},  // 45 + 190 + 55
        ZonesCase{{"Master bedroom", "Stairs"}, 190.0, 245.0},
        ZonesCase{{"Pooja"}, 35.0, 35.0},
        ZonesCase{{"Entrance", "Drawing", "Dining"}, 150.0, 280.0}));     // (Entrance+Drawing) 150 + 130

// A default Dyn is no list, and both functions treat it like the empty list.
TEST(ZoneTarget, NonListIsEmpty) {
    EXPECT_EQ(_zoneTarget(Dyn()), 40.0);
    EXPECT_EQ(_zonesTarget(Dyn()), 40.0);
}

// ---------------------------------------------------------------------------

TEST(SizesCli, TargetForPrintsReals) {
    // The JSON after the operation name is the list of arguments, so one label sits in one pair of
    // brackets. The single quotes keep it together as one shell word.
    CliResult a = runNakshara("call targetFor '[\"Master bedroom\"]'");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, "190.0\n");
    CliResult b = runNakshara("call targetFor '[\"Open / Tulsi\"]'");
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.out, "20.0\n");
}

TEST(SizesCli, RoomParts) {
    // The outer brackets are the argument list and the inner ones the zone's labels, hence the
    // doubled brackets for functions that take a list.
    CliResult r = runNakshara("call roomParts '[[\"Entrance\",\"Master bedroom\",\"Stairs\"]]'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[[\"Entrance\"],[\"Master bedroom\"],[\"Stairs\"]]\n");
}

TEST(SizesCli, ZoneTargets) {
    // The last row passes one argument that is an empty list, which is different from passing no
    // argument.
    const struct {
        const char* call;
        const char* out;
    } rows[] = {
        {"call _zonesTarget '[[\"Entrance\",\"Living room\"]]'", "200.0\n"},
        {"call _zonesTarget '[[\"Entrance\",\"Master bedroom\",\"Stairs\"]]'", "290.0\n"},
        {"call _zoneTarget '[[\"Entrance\",\"Master bedroom\",\"Stairs\"]]'", "190.0\n"},
        {"call _zoneTarget '[[]]'", "40.0\n"},
    };
    for (const auto& r : rows) {
        CliResult run = runNakshara(r.call);
        EXPECT_EQ(run.status, 0) << r.call;
        EXPECT_EQ(run.out, r.out) << r.call;
    }
}

// In turn: a number in place of the label, no argument at all, a number among the labels, and a
// bare string where a list is expected. The last shows the command being stricter than a plain
// call, which accepts a null value as an empty list.
TEST(SizesCli, BadInputExitsWithTwo) {
    EXPECT_EQ(runNakshara("call targetFor '[5]'").status, 2);
    EXPECT_EQ(runNakshara("call targetFor '[]'").status, 2);
    EXPECT_EQ(runNakshara("call roomParts '[[\"Entrance\", 3]]'").status, 2);
    EXPECT_EQ(runNakshara("call _zonesTarget '[\"Entrance\"]'").status, 2);
}

}  // namespace
