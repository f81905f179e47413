// Room programmes: business tables, home floor templates, unit kinds and the
// custom business rooms.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/programs.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Line breaks and indentation inside the raw literals are JSON whitespace and vanish in the parse,
// so the case tables can lay out their expected values freely.
Dyn J(const char* text) { return Dyn::parse(text); }

// ---------------------------------------------------------------------------
// Business tables.

TEST(Premise, KeysAndCustom) {
    for (std::string_view k : kBizKeys) EXPECT_TRUE(isPremise(k)) << k;
    // "custom" is a premise without being one of kBizKeys: the loop in BizProgram needs a table
    // for each of those keys, while "custom" has none.
    EXPECT_TRUE(isPremise("custom"));
    EXPECT_FALSE(isPremise(""));
    EXPECT_FALSE(isPremise("home"));
    // Keys are matched case-sensitively, so the capitalised form of a key is refused.
    EXPECT_FALSE(isPremise("Retail"));
}

TEST(BizName, TableNamesInListingOrder) {
    const char* names[] = {"Retail shop",           "Shopping mall", "Showroom",
                           "Restaurant / Café",     "Grocery / Supermarket", "Office / IT",
                           "Factory / Manufacturing", "Clinic / Hospital", "Salon / Spa",
                           "Jewellery / Bank"};
    // Names are matched to keys by position. The loop bound comes from kBizKeys, so a key added or
    // moved there needs its name added or moved to the same place in this list.
    for (size_t i = 0; i < kBizKeys.size(); ++i) EXPECT_EQ(bizName(kBizKeys[i], Dyn()), names[i]);
}

struct CustomNameCase {
    // The second argument of bizName, which may be null, an object without a name or an object
    // with one.
    const char* custom;  // JSON
    const char* name;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the JSON in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CustomNameCase& c, std::ostream* os) { *os << c.custom; }

class CustomNameTest : public ::testing::TestWithParam<CustomNameCase> {};

TEST_P(CustomNameTest, TrimmedCutOrDefault) { EXPECT_EQ(bizName("custom", J(GetParam().custom)), GetParam().name); }

// Null, a missing name, a null name and a blank name give the same default. Otherwise white space
// goes from both ends while inner runs stay, as in "Sharma   Motors"; customRooms, by contrast,
// collapses them. The cut is at 40 characters: of the 52 letters, the 26 capitals and the first 14
// small ones (a to n) remain.
INSTANTIATE_TEST_SUITE_P(
    Names, CustomNameTest,
    ::testing::Values(CustomNameCase{"null", "Custom business"}, CustomNameCase{"{}", "Custom business"},
                      CustomNameCase{R"({"name":null})", "Custom business"},
                      CustomNameCase{R"({"name":"    "})", "Custom business"},
                      CustomNameCase{R"({"name":"  Sharma   Motors \n"})", "Sharma   Motors"},
                      CustomNameCase{R"({"name":"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"})",
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"},
                      // characters, not bytes: 41 two-byte letters keep 40
                      CustomNameCase{R"({"name":"ééééééééééééééééééééééééééééééééééééééééé"})",
                                     "éééééééééééééééééééééééééééééééééééééééé"}));

TEST(BizTip, TableAndCustom) {
    EXPECT_EQ(bizTip("retail"), "Keep the entrance & display in N/E, cash in the N; NE light draws customers.");
    EXPECT_EQ(bizTip("jewellery"), "Vault/locker in the SW opening north, cash & display in the N, entrance NE/N.");
    // The custom tip is general zone advice, since no fixed room table stands behind this key.
    EXPECT_EQ(bizTip("custom"),
              "Your own rooms, each in its Vediza zone: display and sales in the North / East, cash in the North, "
              "the owner in the South-West, heavy work and stores in the South / West, fire in the South-East, "
              "water, washing and toilets in the North-West / West.");
}

TEST(BizProgram, GroundAndUpperInZoneOrder) {
    const Dyn* retail = bizProgram("retail");
    // ASSERT rather than EXPECT, because the next statement dereferences the pointer and a null
    // must end the test here.
    ASSERT_NE(retail, nullptr);
    EXPECT_EQ(*retail,
              J(R"([{"NE":["Display / Reception"],"N":["Cash counter"],"E":["Display / Sales floor"],
                     "NW":["Toilet / Staff"],"W":["Stock / Godown"],"C":["Open"],"SW":["Owner cabin"],
                     "S":["Heavy stock"],"SE":["Pantry / Electrical"]},
                    {"NE":["Pooja / Water"],"N":["Display gallery"],"E":["Sales floor"],"NW":["Toilet / Staff"],
                     "W":["Stock / Godown"],"C":["Open"],"SW":["Owner cabin"],"S":["Heavy stock"],
                     "SE":["Pantry"]}])"));
    const Dyn* jewel = bizProgram("jewellery");
    ASSERT_NE(jewel, nullptr);
    // Index 0 is the ground floor and index 1 the upper one. The jewellery table names its SW room
    // differently on each, so mixing up the two floors would show here.
    EXPECT_EQ((*jewel)[0]["SW"], J(R"(["Vault / Locker"])"));
    EXPECT_EQ((*jewel)[1]["SW"], J(R"(["Strong room"])"));
    // Null means that no fixed table exists. For "custom" the floors are planned from the user's
    // own rooms by customProgram, so callers must check the pointer before use.
    EXPECT_EQ(bizProgram("custom"), nullptr);
    EXPECT_EQ(bizProgram(""), nullptr);
    for (std::string_view k : kBizKeys) {
        const Dyn* p = bizProgram(k);
        ASSERT_NE(p, nullptr) << k;
        for (const Dyn& floor : *p) {
            std::string keys;
            // Walks the keys in stored order, which is part of the contract because it shows in
            // the written JSON. Each key is followed by a space, hence the trailing space in the
            // expected text.
            for (auto it = floor.begin(); it != floor.end(); ++it) keys += it.key() + " ";
            EXPECT_EQ(keys, "NE N E NW W C SW S SE ") << k;
        }
    }
}

TEST(StiltGround, FreshCopyEachCall) {
    Dyn a = stiltGround();
    EXPECT_EQ(writeJson(a),
              R"({"SE":["Stilt parking"],"S":["Parking"],"E":["Parking"],"W":["Parking"],"SW":["Stairs / Lift"],)"
              R"("NE":["Open / Tulsi"],"C":["Open"]})");
    // The caller may edit its result freely: after this push the first object holds two SE labels,
    // yet the next call must still give the single original one.
    a["SE"].push_back("Changed");
    EXPECT_EQ(stiltGround()["SE"], J(R"(["Stilt parking"])"));
}

TEST(HouseType, Thresholds) {
    // The cases come in pairs around each threshold, and the lower bound belongs to the larger
    // type: 799 is still compact while 800 is a duplex. From 5000 up there is no further step.
    struct {
        long long area;
        const char* type;
    } cases[] = {{0, "Compact home (Ground / G+1)"},      {799, "Compact home (Ground / G+1)"},
                 {800, "Duplex / G+1 house"},             {1499, "Duplex / G+1 house"},
                 {1500, "Villa (G+1 with garden)"},       {2499, "Villa (G+1 with garden)"},
                 {2500, "Large villa / Bungalow (G+2)"},  {4999, "Large villa / Bungalow (G+2)"},
                 {5000, "Farmhouse / Mansion or multi-unit block"}};
    for (const auto& c : cases) EXPECT_EQ(_houseType(c.area), c.type) << c.area;
}

// ---------------------------------------------------------------------------
// Home programmes.

struct HomeCase {
    const char* name;
    int floors, bedrooms;
    // nullopt leaves the number to _homeProgram. On one storey that gives 1 toilet for one bedroom
    // and 2 for three; six bedrooms on three storeys give 5.
    std::optional<int> toilets;
    // With a stilt the ground floor starts from the parking template of stiltGround instead of the
    // living floor.
    bool stilt;
    const char* ground;  // JSON
    // A list with one programme for each storey above the ground, so floors - 1 entries, and "[]"
    // for a single storey.
    const char* uppers;  // JSON
    // What was really placed, which can be less than asked for: six bedrooms on one storey give 5,
    // and ten toilets give 3. It can also be more, since -3 toilets on two storeys still give 2.
    int bedroomsFit, toiletsFit;
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class HomeProgramTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeProgramTest, SlotsFilledInOrder) {
    const HomeCase& c = GetParam();
    HomeProgram hp = _homeProgram(c.floors, c.bedrooms, c.toilets, c.stilt);
    // Comparing the written text makes the order of the zones count as well as the order of labels
    // within a zone.
    EXPECT_EQ(writeJson(hp.ground), writeJson(J(c.ground)));
    EXPECT_EQ(writeJson(hp.uppers), writeJson(J(c.uppers)));
    EXPECT_EQ(hp.bedroomsFit, c.bedroomsFit);
    EXPECT_EQ(hp.toiletsFit, c.toiletsFit);
}

// With two storeys the master bedroom goes upstairs; on a single storey it takes the ground SW,
// ahead of the stairs. Bedrooms push other rooms out: three on one storey take W, so Dining joins
// the living room in E, and five also take N, so Drawing follows. Each floor has three toilet
// slots, NW, W and S, which is why ten toilets on one storey end as 3. On the three-storey stilt
// home the 4 toilets fill NW and W of both upper floors, leaving the parking floor without one.
INSTANTIATE_TEST_SUITE_P(
    Homes, HomeProgramTest,
    ::testing::Values(
        HomeCase{"TwoStoreysThreeBedrooms", 2, 3, 0, false,
                 R"({"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Bedroom"],
                     "SW":["Stairs","Store"],"W":["Dining"],"NW":["Utility","Toilet"],"C":["Open"]})",
                 R"([{"SW":["Master bedroom","Stairs"],"W":["Children's bedroom"],"NW":["Utility","Toilet"],
                      "NE":["Balcony"],"SE":["Kitchenette"],"N":["Family lounge"],"E":["Study"],"S":["Store"],
                      "C":["Open"]}])",
                 3, 2},
        HomeCase{"SingleStoreyFiveBedrooms", 1, 5, std::nullopt, false,
                 R"({"NE":["Pooja"],"E":["Living room","Drawing","Dining"],"N":["Bedroom"],"SE":["Kitchen"],
                     "S":["Bedroom","Toilet"],"SW":["Master bedroom","Stairs"],"W":["Children's bedroom","Toilet"],
                     "NW":["Guest room","Toilet"],"C":["Open"]})",
                 "[]", 5, 3},
        HomeCase{"SingleStoreySixBedroomsStillFive", 1, 6, std::nullopt, false,
                 R"({"NE":["Pooja"],"E":["Living room","Drawing","Dining"],"N":["Bedroom"],"SE":["Kitchen"],
                     "S":["Bedroom","Toilet"],"SW":["Master bedroom","Stairs"],"W":["Children's bedroom","Toilet"],
                     "NW":["Guest room","Toilet"],"C":["Open"]})",
                 "[]", 5, 3},
        HomeCase{"SingleStoreyOneBedroom", 1, 1, std::nullopt, false,
                 R"({"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Study"],
                     "SW":["Master bedroom","Stairs"],"W":["Dining"],"NW":["Utility","Toilet"],"C":["Open"]})",
                 "[]", 1, 1},
        HomeCase{"ZeroBedroomsCountAsOne", 1, 0, std::nullopt, false,
                 R"({"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Study"],
                     "SW":["Master bedroom","Stairs"],"W":["Dining"],"NW":["Utility","Toilet"],"C":["Open"]})",
                 "[]", 1, 1},
        HomeCase{"SingleStoreyThreeBedroomsMovesDining", 1, 3, std::nullopt, false,
                 R"({"NE":["Pooja"],"E":["Living room","Dining"],"N":["Drawing"],"SE":["Kitchen"],
                     "S":["Bedroom"],"SW":["Master bedroom","Stairs"],"W":["Children's bedroom","Toilet"],
                     "NW":["Utility","Toilet"],"C":["Open"]})",
                 "[]", 3, 2},
        HomeCase{"ToiletsCappedAtThreeSlotsPerFloor", 1, 1, 10, false,
                 R"({"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Study","Toilet"],
                     "SW":["Master bedroom","Stairs"],"W":["Dining","Toilet"],"NW":["Utility","Toilet"],
                     "C":["Open"]})",
                 "[]", 1, 3},
        HomeCase{"StiltThreeStoreys", 3, 2, 4, true,
                 R"({"SE":["Stilt parking"],"S":["Parking"],"E":["Parking"],"W":["Parking"],"SW":["Stairs / Lift"],
                     "NE":["Open / Tulsi"],"C":["Open"]})",
                 R"([{"SW":["Store","Stairs"],"W":["Study","Toilet"],"NW":["Utility","Toilet"],"NE":["Balcony"],
                      "SE":["Kitchenette"],"N":["Family lounge"],"E":["Study"],"S":["Store"],"C":["Open"]},
                     {"SW":["Master bedroom","Stairs"],"W":["Children's bedroom","Toilet"],
                      "NW":["Utility","Toilet"],"NE":["Balcony"],"SE":["Kitchenette"],"N":["Family lounge"],
                      "E":["Study"],"S":["Store"],"C":["Open"]}])",
                 2, 4},
        HomeCase{"ThreeStoreysSixBedrooms", 3, 6, std::nullopt, false,
                 R"({"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Bedroom"],
                     "SW":["Stairs","Store"],"W":["Dining","Toilet"],"NW":["Utility","Toilet"],"C":["Open"]})",
                 R"([{"SW":["Bedroom","Stairs"],"W":["Children's bedroom","Toilet"],"NW":["Utility","Toilet"],
                      "NE":["Balcony"],"SE":["Kitchenette"],"N":["Family lounge"],"E":["Study"],"S":["Store"],
                      "C":["Open"]},
                     {"SW":["Master bedroom","Stairs"],"W":["Children's bedroom"],"NW":["Utility","Toilet"],
                      "NE":["Balcony"],"SE":["Kitchenette"],"N":["Family lounge"],"E":["Study"],"S":["Bedroom"],
                      "C":["Open"]}])",
                 6, 5},
        // A single stilt storey: bedrooms replace the parking, NW and N are
        // created at the end; toilets go to the stilt ground.
        HomeCase{"StiltSingleStorey", 1, 5, std::nullopt, true,
                 R"({"SE":["Stilt parking"],"S":["Bedroom","Toilet"],"E":["Parking","Drawing"],
                     "W":["Children's bedroom","Toilet"],"SW":["Stairs / Lift"],"NE":["Open / Tulsi"],"C":["Open"],
                     "NW":["Guest room","Toilet"],"N":["Bedroom"]})",
                 "[]", 5, 3},
        HomeCase{"NegativeToiletsIgnored", 2, 1, -3, false,
                 R"({"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Study"],
                     "SW":["Stairs","Store"],"W":["Dining"],"NW":["Utility","Toilet"],"C":["Open"]})",
                 R"([{"SW":["Master bedroom","Stairs"],"W":["Study"],"NW":["Utility","Toilet"],"NE":["Balcony"],
                      "SE":["Kitchenette"],"N":["Family lounge"],"E":["Study"],"S":["Store"],"C":["Open"]}])",
                 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeProgram, FloorsBelowOneActAsOne) {
    // A direct call treats 0 floors as a single storey, so the master bedroom lands on the ground.
    // The command line is stricter and exits with 2 for the same arguments, as
    // BadInputExitsWithTwo checks.
    HomeProgram hp = _homeProgram(0, 1, std::nullopt, false);
    // No upper storeys is an empty array, not null, so callers can iterate it without a test.
    EXPECT_EQ(hp.uppers, Dyn::array());
    EXPECT_EQ(hp.ground["SW"], J(R"(["Master bedroom","Stairs"])"));
}

// ---------------------------------------------------------------------------
// Unit kinds.

struct UnitCase {
    const char* name;
    // Selects the edit. The empty text stands for a kind that has none and must leave both floors
    // as they were.
    const char* unit;
    const char* ground;  // before, JSON
    const char* uppers;
    const char* groundAfter;
    const char* uppersAfter;
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class UnitProgramTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitProgramTest, EditsInPlace) {
    const UnitCase& c = GetParam();
    // Local copies, because _unitProgram changes its arguments and hands nothing back; the edited
    // objects are what gets compared.
    Dyn g = J(c.ground), u = J(c.uppers);
    _unitProgram(c.unit, g, u);
    EXPECT_EQ(writeJson(g), writeJson(J(c.groundAfter)));
    EXPECT_EQ(writeJson(u), writeJson(J(c.uppersAfter)));
}

// A flat loses each label that is exactly "Stairs", while "Stairs / Lift" stays; a ground N
// emptied by this disappears, but an emptied upper SW becomes "Store". A bungalow turns every
// ground NW "Utility" into "Guest room", leaves the upper floors alone and creates N and NW where
// absent. A villa renames the SW stairs, puts the theatre in S of the first upper storey, or of
// the ground if there is none, and the gym in SE of the last upper one. Both replace a list that
// starts with Store or Kitchenette and has a second label; otherwise they are appended.
INSTANTIATE_TEST_SUITE_P(
    Units, UnitProgramTest,
    ::testing::Values(
        UnitCase{"FlatDropsStairs", "flat",
                 R"({"N":["Stairs"],"SW":["Stairs","Store"],"E":["Living room","Stairs"],"C":["Open"]})",
                 R"([{"SW":["Master bedroom","Stairs"],"W":["Study"]},{"SW":["Stairs"],"S":["Stairs / Lift"]}])",
                 R"({"SW":["Store"],"E":["Living room"],"C":["Open"]})",
                 R"([{"SW":["Master bedroom"],"W":["Study"]},{"SW":["Store"],"S":["Stairs / Lift"]}])"},
        UnitCase{"BungalowOfficeAndGuestRoom", "bungalow",
                 R"({"N":["Drawing"],"NW":["Utility","Toilet","Utility"]})", R"([{"NW":["Utility"]}])",
                 R"({"N":["Drawing","Home office"],"NW":["Guest room","Toilet","Guest room"]})",
                 R"([{"NW":["Utility"]}])"},
        UnitCase{"BungalowCreatesAbsentZones", "bungalow", R"({"E":["Parking"]})", "[]",
                 R"({"E":["Parking"],"N":["Home office"],"NW":[]})", "[]"},
        UnitCase{"VillaSingleStorey", "villa",
                 R"({"N":["Drawing"],"S":["Study"],"SW":["Master bedroom","Stairs"],"W":["Stairs"]})", "[]",
                 R"({"N":["Drawing","Home office"],"S":["Study","Home theatre"],
                     "SW":["Master bedroom","Stairs / Lift"],"W":["Stairs"]})",
                 "[]"},
        UnitCase{"VillaReplacesStoreAndKitchenettePairs", "villa",
                 R"({"N":["Drawing"],"SW":["Stairs","Store"]})",
                 R"([{"S":["Store","Toilet"],"SE":["Kitchenette"]},
                     {"S":["Store","Toilet"],"SE":["Kitchenette","Toilet"],"SW":["Master bedroom","Stairs"]}])",
                 R"({"N":["Drawing","Home office"],"SW":["Stairs / Lift","Store"]})",
                 R"([{"S":["Home theatre"],"SE":["Kitchenette"]},
                     {"S":["Store","Toilet"],"SE":["Gym"],"SW":["Master bedroom","Stairs / Lift"]}])"},
        UnitCase{"VillaAppendsOtherwise", "villa", R"({"N":["Drawing"]})",
                 R"([{"S":["Store"],"SE":["Toilet","Kitchenette"]}])", R"({"N":["Drawing","Home office"]})",
                 R"([{"S":["Store","Home theatre"],"SE":["Toilet","Kitchenette","Gym"]}])"},
        UnitCase{"OtherUnitsUntouched", "", R"({"SW":["Stairs"]})", R"([{"SW":["Stairs"]}])",
                 R"({"SW":["Stairs"]})", R"([{"SW":["Stairs"]}])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitProgram, VillaOnTwoStoreyHomeLosesTheUpperToiletBesideStore) {
    // Six toilets fill the three slots of both storeys, which is what puts one beside the upper
    // "Store" and sets up the replacement checked below.
    HomeProgram hp = _homeProgram(2, 2, 6, false);
    // Only the two floor objects are passed, so the counts in hp keep describing the home as it
    // was before the edit.
    _unitProgram("villa", hp.ground, hp.uppers);
    EXPECT_EQ(hp.ground["S"], J(R"(["Bedroom","Toilet"])"));
    // The list was "Store", "Toilet", and the pair is replaced as a whole, so the toilet goes with
    // the store.
    EXPECT_EQ(hp.uppers[0]["S"], J(R"(["Home theatre"])"));
    // Here "Kitchenette" stood alone, so the gym is appended. With one upper storey the first and
    // the last are the same floor, and it receives both additions.
    EXPECT_EQ(hp.uppers[0]["SE"], J(R"(["Kitchenette","Gym"])"));
    EXPECT_EQ(hp.uppers[0]["SW"], J(R"(["Master bedroom","Stairs / Lift"])"));
    EXPECT_EQ(hp.ground["N"], J(R"(["Drawing","Home office"])"));
}

// ---------------------------------------------------------------------------
// Custom business rooms.

struct RoomsCase {
    const char* name;
    // Either one text, which is split into rooms, or a list whose members are taken as whole
    // rooms.
    const char* rooms;  // JSON
    const char* labels;  // JSON
};
void PrintTo(const RoomsCase& c, std::ostream* os) { *os << c.name; }

class CustomRoomsTest : public ::testing::TestWithParam<RoomsCase> {};

TEST_P(CustomRoomsTest, Parses) {
    EXPECT_EQ(writeJson(customRooms(J(GetParam().rooms))), writeJson(J(GetParam().labels)));
}

// Text splits at commas, semicolons and line breaks, and empty pieces drop out; a list member such
// as "a, b" stays one room. White space, tabs and no-break spaces included, collapses to one
// space, and the first character is upper-cased, also beyond ASCII. Duplicates are found ignoring
// case and after the cut to 40 characters: the two long names differ only in XX and YY at
// positions 41 and 42, so one remains. The limit of 16 counts distinct rooms: r1 three times, then
// r2 to r17, makes 17 and loses just R17.
INSTANTIATE_TEST_SUITE_P(
    Rooms, CustomRoomsTest,
    ::testing::Values(
        RoomsCase{"MixedSeparators", R"("  cash   counter  ;Cash Counter,store\n\nwc")",
                  R"(["Cash counter","Store","Wc"])"},
        RoomsCase{"Null", "null", "[]"},
        RoomsCase{"EmptyText", R"("")", "[]"},
        RoomsCase{"OnlySeparators", R"(" , ;\r\n ")", "[]"},
        RoomsCase{"CarriageReturns", R"("x\r\ny")", R"(["X","Y"])"},
        RoomsCase{"ListMembersNotSplit", R"(["  Loading   bay ", "loading BAY", "a, b"])",
                  R"(["Loading bay","A, b"])"},
        RoomsCase{"OnlyFirstCharacterUpperCased", R"("wC, cash COUNTER")", R"(["WC","Cash COUNTER"])"},
        RoomsCase{"TabsAndNoBreakSpaces", "\"a\\tb\\u00a0\\u00a0c\"", R"(["A b c"])"},
        RoomsCase{"CutToFortyThenDeduplicated",
                  R"("abcdefghijklmnopqrstuvwxyzabcdefghijklmnXX, ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNYY")",
                  R"(["Abcdefghijklmnopqrstuvwxyzabcdefghijklmn"])"},
        RoomsCase{"NonAsciiCase", R"("étagère; ÉTAGÈRE; пол")", R"(["Étagère","Пол"])"},
        RoomsCase{"AtMostSixteen", R"("r1,r2,r3,r4,r5,r6,r7,r8,r9,r10,r11,r12,r13,r14,r15,r16,r17,r18")",
                  R"(["R1","R2","R3","R4","R5","R6","R7","R8","R9","R10","R11","R12","R13","R14","R15","R16"])"},
        RoomsCase{"DuplicatesDoNotCountTowardSixteen",
                  R"("r1,R1,r1,r2,r3,r4,r5,r6,r7,r8,r9,r10,r11,r12,r13,r14,r15,r16,r17")",
                  R"(["R1","R2","R3","R4","R5","R6","R7","R8","R9","R10","R11","R12","R13","R14","R15","R16"])"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FloorCase {
    const char* name;
    // Labels as customRooms would return them. _customFloor does not remove duplicates itself,
    // which lets the office cases repeat one label.
    const char* labels;  // JSON list
    const char* floor;   // JSON programme
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class CustomFloorTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(CustomFloorTest, FirstRuleThenFewestLabels) {
    // The text comparison also fixes the zone order: zones that received rooms come first, in
    // order of first use, then the rest in the order NE, N, E, SE, S, SW, W, NW, C.
    EXPECT_EQ(writeJson(_customFloor(J(GetParam().labels))), writeJson(J(GetParam().floor)));
}

// An office may go to W, SW, S or N. Eight fill these with two each, and the ninth goes to W, the
// earliest of the equally full zones. A pooja room has NE as its single choice, so three of them
// pile up there. Unused zones get "Open", except SW, which gets "Store". Keywords match anywhere
// inside a word, so the letters "pit" in "Hospital" are enough to send the ward to S.
INSTANTIATE_TEST_SUITE_P(
    Floors, CustomFloorTest,
    ::testing::Values(
        FloorCase{"SevenOffices", R"(["Office","Office","Office","Office","Office","Office","Office"])",
                  R"({"W":["Office","Office"],"SW":["Office","Office"],"S":["Office","Office"],"N":["Office"],
                      "NE":["Open"],"E":["Open"],"SE":["Open"],"NW":["Open"],"C":["Open"]})"},
        FloorCase{"NineOfficesOverflowToFewestEarliest",
                  R"(["Office","Office","Office","Office","Office","Office","Office","Office","Office"])",
                  R"({"W":["Office","Office","Office"],"SW":["Office","Office"],"S":["Office","Office"],
                      "N":["Office","Office"],"NE":["Open"],"E":["Open"],"SE":["Open"],"NW":["Open"],
                      "C":["Open"]})"},
        FloorCase{"PoojaOnlyNorthEast", R"(["Pooja","Temple","Mandir"])",
                  R"({"NE":["Pooja","Temple","Mandir"],"N":["Open"],"E":["Open"],"SE":["Open"],"S":["Open"],
                      "SW":["Store"],"W":["Open"],"NW":["Open"],"C":["Open"]})"},
        FloorCase{"Empty", "[]",
                  R"({"NE":["Open"],"N":["Open"],"E":["Open"],"SE":["Open"],"S":["Open"],"SW":["Store"],
                      "W":["Open"],"NW":["Open"],"C":["Open"]})"},
        // rule order: "display" before "cash", "manager" before "toilet",
        // "toilet" before "staff"; "safety" holds "safe"; no keyword → W
        FloorCase{"RuleOrder", R"(["Display / Cash","Manager toilet","Staff toilet","Safety gear","Lobby"])",
                  R"({"NE":["Display / Cash"],"SW":["Manager toilet","Safety gear"],"NW":["Staff toilet"],
                      "W":["Lobby"],"N":["Open"],"E":["Open"],"SE":["Open"],"S":["Open"],"C":["Open"]})"},
        FloorCase{"HospitalWardHoldsPit", R"(["Hospital ward"])",
                  R"({"S":["Hospital ward"],"NE":["Open"],"N":["Open"],"E":["Open"],"SE":["Open"],
                      "SW":["Store"],"W":["Open"],"NW":["Open"],"C":["Open"]})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgramCase {
    const char* name;
    const char* rooms;
    // Expected programme of the ground floor, which takes the complete room list.
    const char* ground;
    // Expected programme of the upper floor, planned anew without the ground-only rooms, so its
    // zones may come in another order.
    const char* upper;
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class CustomProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CustomProgramTest, GroundOnlyRoomsStayDown) {
    Dyn p = customProgram(J(GetParam().rooms));
    // Must hold before the indexing below: a custom programme has exactly a ground and an upper
    // floor, in that order.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(writeJson(p[0]), writeJson(J(GetParam().ground)));
    EXPECT_EQ(writeJson(p[1]), writeJson(J(GetParam().upper)));
}

// The floor planned when the user names no rooms. None of its rooms is tied to the ground, so the
// same text serves for both storeys.
constexpr const char* kDefaultFloor =
    R"({"NE":["Display / Sales floor"],"N":["Cash counter"],"SW":["Owner cabin","Store"],"NW":["Toilet"],
        "SE":["Pantry"],"E":["Open"],"S":["Open"],"W":["Open"],"C":["Open"]})";
// Both rooms are ground-only. ProgramsCli.CustomProgram reuses this text, so a change here affects
// that test too.
constexpr const char* kLoadingFloor =
    R"({"NW":["Loading bay","Parking"],"NE":["Open"],"N":["Open"],"E":["Open"],"SE":["Open"],"S":["Open"],
        "SW":["Store"],"W":["Open"],"C":["Open"]})";

// Input that yields no rooms, be it null or bare separators, falls back to the default list.
// Ground-only rooms are left out upstairs: of workshop, washing bay and cash counter, just the
// counter appears there. If that would leave nothing, as with "Loading bay" and "Parking", the
// upper floor is planned from the full list instead of standing empty.
INSTANTIATE_TEST_SUITE_P(
    Programs, CustomProgramTest,
    ::testing::Values(
        ProgramCase{"DefaultsWhenNull", "null", kDefaultFloor, kDefaultFloor},
        ProgramCase{"DefaultsWhenBlank", R"(" ;, ")", kDefaultFloor, kDefaultFloor},
        ProgramCase{"AllGroundOnlyPlansUpperFromFullList", R"(["Loading bay","Parking"])", kLoadingFloor,
                    kLoadingFloor},
        ProgramCase{"HospitalWardStaysOnGround", R"("Hospital ward, Cash counter")",
                    R"({"S":["Hospital ward"],"N":["Cash counter"],"NE":["Open"],"E":["Open"],"SE":["Open"],
                        "SW":["Store"],"W":["Open"],"NW":["Open"],"C":["Open"]})",
                    R"({"N":["Cash counter"],"NE":["Open"],"E":["Open"],"SE":["Open"],"S":["Open"],
                        "SW":["Store"],"W":["Open"],"NW":["Open"],"C":["Open"]})"},
        ProgramCase{"WorkshopAndWashingBay", R"("Service workshop, Washing bay, Cash counter")",
                    R"({"S":["Service workshop"],"NW":["Washing bay"],"N":["Cash counter"],"NE":["Open"],
                        "E":["Open"],"SE":["Open"],"SW":["Store"],"W":["Open"],"C":["Open"]})",
                    R"({"N":["Cash counter"],"NE":["Open"],"E":["Open"],"SE":["Open"],"S":["Open"],
                        "SW":["Store"],"W":["Open"],"NW":["Open"],"C":["Open"]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The command line.

TEST(ProgramsCli, CustomRoomsOfMixedText) {
    // The quoted part is a JSON array of arguments. The doubled backslashes leave \n escapes for
    // the JSON parser, so the room text gets real line breaks, as in the MixedSeparators case.
    CliResult r = runNakshara("call customRooms '[\"  cash   counter  ;Cash Counter,store\\n\\nwc\"]'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[\"Cash counter\",\"Store\",\"Wc\"]\n");
}

TEST(ProgramsCli, NamesTipsAndPremises) {
    EXPECT_EQ(runNakshara("call bizName '[\"custom\", {\"name\": \"   \"}]'").out, "\"Custom business\"\n");
    // The second argument of bizName may be left out and then acts like null.
    EXPECT_EQ(runNakshara("call bizName '[\"custom\"]'").out, "\"Custom business\"\n");
    EXPECT_EQ(runNakshara("call bizName '[\"restaurant\", null]'").out, "\"Restaurant / Café\"\n");
    EXPECT_EQ(runNakshara("call isPremise '[\"salon\"]'").out, "true\n");
    EXPECT_EQ(runNakshara("call isPremise '[\"home\"]'").out, "false\n");
    EXPECT_EQ(runNakshara("call bizTip '[\"mall\"]'").out,
              "\"Atrium/open space at the Brahmasthan (centre); anchor stores & escalators away from the NE; "
              "food court in the SE.\"\n");
}

TEST(ProgramsCli, CustomProgram) {
    // The outer brackets hold the arguments and the inner ones the single list of rooms; without
    // the inner pair the call would receive two arguments.
    CliResult r = runNakshara("call customProgram '[[\"Loading bay\",\"Parking\"]]'");
    EXPECT_EQ(r.status, 0);
    // Parsing and writing again strips the layout of the constant, giving the compact form the
    // program prints.
    std::string floor = writeJson(J(kLoadingFloor));
    EXPECT_EQ(r.out, "[" + floor + "," + floor + "]\n");
}

// The result is printed as one array: ground, uppers, bedrooms placed, toilets placed. A null
// third argument stands for the unset toilet count, so the rows repeat the SingleStoreyOneBedroom
// and SingleStoreyFiveBedrooms cases.
TEST(ProgramsCli, HomeProgramPrintsFloorsAndCounts) {
    const struct {
        const char* args;
        const char* out;
    } rows[] = {
        {"[1,1,null,false]",
         R"([{"NE":["Pooja"],"E":["Living room"],"N":["Drawing"],"SE":["Kitchen"],"S":["Study"],)"
         R"("SW":["Master bedroom","Stairs"],"W":["Dining"],"NW":["Utility","Toilet"],"C":["Open"]},[],1,1])"},
        {"[1,5,null,false]",
         R"([{"NE":["Pooja"],"E":["Living room","Drawing","Dining"],"N":["Bedroom"],"SE":["Kitchen"],)"
         R"("S":["Bedroom","Toilet"],"SW":["Master bedroom","Stairs"],"W":["Children's bedroom","Toilet"],)"
         R"("NW":["Guest room","Toilet"],"C":["Open"]},[],5,3])"},
    };
    for (const auto& r : rows) {
        CliResult run = runNakshara(std::string("call _homeProgram '") + r.args + "'");
        EXPECT_EQ(run.status, 0) << r.args;
        // The program ends its output with a line break, which the expected rows leave out.
        EXPECT_EQ(run.out, std::string(r.out) + "\n") << r.args;
    }
}

TEST(ProgramsCli, UnitProgramCustomFloorAndHouseType) {
    // The in-place edit is shown by printing both floors, ground first. Without upper storeys the
    // theatre goes to the ground S and no gym is added; the absent SW is not created either.
    EXPECT_EQ(runNakshara(R"(call _unitProgram '["villa",{"N":["Drawing"],"S":["Study"]},[]]')").out,
              "[{\"N\":[\"Drawing\",\"Home office\"],\"S\":[\"Study\",\"Home theatre\"]},[]]\n");
    EXPECT_EQ(runNakshara(R"(call _customFloor '[["Office","Office","Office","Office","Office","Office","Office"]]')").out,
              writeJson(J(R"({"W":["Office","Office"],"SW":["Office","Office"],"S":["Office","Office"],)"
                          R"("N":["Office"],"NE":["Open"],"E":["Open"],"SE":["Open"],"NW":["Open"],"C":["Open"]})")) +
                  "\n");
    EXPECT_EQ(runNakshara("call _houseType '[2500]'").out, "\"Large villa / Bungalow (G+2)\"\n");
}

TEST(ProgramsCli, BadInputExitsWithTwo) {
    // A number is neither text, a list nor null, so it is refused instead of being read as no
    // rooms.
    EXPECT_EQ(runNakshara("call customRooms '[5]'").status, 2);
    // A missing argument is an error here, unlike an explicit null, which gives an empty list.
    EXPECT_EQ(runNakshara("call customRooms '[]'").status, 2);
    // "home" is no premise, so it has no business name; isPremise answers false for the same key
    // without failing.
    EXPECT_EQ(runNakshara("call bizName '[\"home\"]'").status, 2);
    // The custom details must be an object or null; a bare text is not taken as the name.
    EXPECT_EQ(runNakshara("call bizName '[\"custom\", \"name\"]'").status, 2);
    EXPECT_EQ(runNakshara("call bizTip '[\"\"]'").status, 2);
    // Null is a wrong type for the key, which is an error and not the answer false.
    EXPECT_EQ(runNakshara("call isPremise '[null]'").status, 2);
    EXPECT_EQ(runNakshara("call _homeProgram '[0,1,null,false]'").status, 2);
    // The stilt flag is required: a null may stand for the toilet count, but no trailing argument
    // may be dropped.
    EXPECT_EQ(runNakshara("call _homeProgram '[2,1,null]'").status, 2);
    // The arguments are checked in depth: uppers is a list as required, but its member 5 is not a
    // floor object.
    EXPECT_EQ(runNakshara("call _unitProgram '[\"villa\",{},[5]]'").status, 2);
    // One null among valid labels fails the whole call; it is not skipped.
    EXPECT_EQ(runNakshara("call _customFloor '[[\"Office\", null]]'").status, 2);
}

}  // namespace
