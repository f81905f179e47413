// Plot links: every key with good and bad values, in the order they apply.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/plan_store.h"
#include "settings/settings.h"

using nak::Dyn;
using nak::MemorySettings;
using nak::PlanStore;
using nak::SavedInput;

namespace {

// Drives a plot link through a fresh store and looks at the inputs that come out. One row holds
// the link and two callbacks: Applies runs `before` on the default inputs, applies the link, then
// hands the result to `check`. Rows share no state, since each run builds its own settings and
// store, so they can be added or moved freely. The plain tests after the table cover what a row
// can't express: a link given to init, a link applied without saving, and the turning of compass
// roads into plot sides.
struct LinkCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits and underscores only.
    const char* name;
    PlanStore::LinkMap link;
    // May be null, in which case the row starts from the untouched defaults.
    std::function<void(SavedInput&)> before;  // the store's inputs before the link
    // Must be set: Applies calls it without a test, and an empty std::function throws
    // std::bad_function_call.
    std::function<void(const SavedInput&)> check;
};

// Each case starts from the default inputs (changed by `before`), applies
// the link with save and checks the inputs.
class LinkTable : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTable, Applies) {
    const LinkCase& c = GetParam();
    MemorySettings settings;
    PlanStore store(&settings);
    store.init();
    // The true keeps the targets that `before` has set. A plain update clears them, and a row
    // could then no longer show that the link itself does so.
    if (c.before) store.update(c.before, true);
    store.applyLink(c.link);
    // The comparison after this reads the saved text with at(), which throws when nothing was
    // saved. Since init does not save, a row with a null `before` passes only if the link itself
    // wrote.
    c.check(store.in());
    // every link ends with a save of what it did
    EXPECT_EQ(Dyn::parse(settings.values.at(nak::kInputKey)), store._toJson());
}

const SavedInput kDefaults;

// Builds the rows in the field order of LinkCase: name, link, `before`, `check`. A nullptr in
// third place is an empty `before`.
std::vector<LinkCase> cases() {
    using S = std::vector<std::string>;
    return {
        {"SizeAndBearing", {{"l", "40"}, {"b", "60"}, {"bearing", "100"}},
         [](SavedInput& in) {
             // The link's 40 and 60 are also the default size, so this outline must go because a
             // size was given, not because the size changed.
             in.points = Dyn::parse("[[0.0,0.0],[30.0,0.0],[30.0,30.0]]");
             in.targets = Dyn::parse(R"({"Kitchen":100})");
         },
         [](const SavedInput& in) {
             EXPECT_EQ(in.length, 40.0);
             EXPECT_EQ(in.breadth, 60.0);
             EXPECT_EQ(in.facing, "E");
             // 100 degrees lies nearest to E at 90, and the remaining 10 becomes the tilt. The
             // full bearing is kept beside them.
             EXPECT_EQ(in.tilt, 10);
             EXPECT_EQ(in.bearing, 100.0);
             EXPECT_EQ(in.points, Dyn::array());
             EXPECT_EQ(in.targets, Dyn::object());
         }},
        {"LengthKeysAsFallback", {{"l", "abc"}, {"length", "55.5"}, {"breadth", " 70 "}},
         nullptr,
         [](const SavedInput& in) {
             // The short key comes first, but "abc" is no number, so the long key `length`
             // supplies the value.
             EXPECT_EQ(in.length, 55.5);
             // Spaces around the number are accepted: " 70 " reads as 70.
             EXPECT_EQ(in.breadth, 70.0);
         }},
        {"NonPositiveSizeKeepsSizeButClearsShape", {{"l", "0"}, {"b", "-3"}},
         [](SavedInput& in) { in.points = Dyn::parse("[[0.0,0.0],[30.0,0.0],[30.0,30.0]]"); },
         [](const SavedInput& in) {
             // 0 and -3 are numbers but no usable sizes, so both dimensions stay at their
             // defaults. The outline is cleared all the same, unlike in the next row, where the
             // texts are not finite numbers.
             EXPECT_EQ(in.length, 40.0);
             EXPECT_EQ(in.breadth, 60.0);
             EXPECT_EQ(in.points, Dyn::array());
         }},
        {"SizeThatIsNoNumberKeepsTheShape", {{"l", "forty"}, {"b", "inf"}},
         [](SavedInput& in) { in.points = Dyn::parse("[[0.0,0.0],[30.0,0.0],[30.0,30.0]]"); },
         [](const SavedInput& in) {
             EXPECT_EQ(in.length, 40.0);
             // Neither "forty" nor "inf" counts as a given size, so the three points survive.
             EXPECT_EQ(in.points.size(), 3u);
         }},
        {"TypeHome", {{"type", "HOME"}},
         [](SavedInput& in) {
             // Both fields start away from their defaults, otherwise the checks would pass even if
             // the link did nothing.
             in.biz = "clinic";
             in.combo = true;
         },
         [](const SavedInput& in) {
             EXPECT_EQ(in.biz, "");
             EXPECT_FALSE(in.combo);
         }},
        {"TypeNotAPremiseLeavesBiz", {{"type", "shop"}},
         [](SavedInput& in) { in.biz = "salon"; },
         [](const SavedInput& in) { EXPECT_EQ(in.biz, "salon"); }},
        {"BizBeforeType", {{"biz", "Office"}, {"type", "villa"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.biz, "office"); }},
        {"ComboClinicAbove", {{"type", "combo"}, {"com_type", "clinic"}, {"arrange", "above"}}, nullptr,
         [](const SavedInput& in) {
             // Here `type` carries the value combo, which the next rows give through `biz`. The
             // business then comes from com_type, and "above" puts the home on top.
             EXPECT_EQ(in.biz, "clinic");
             EXPECT_TRUE(in.combo);
             EXPECT_TRUE(in.homeOnTop);
         }},
        {"ComboKeepsTheCurrentBusiness", {{"biz", "combo"}, {"com_type", "garage"}, {"arrange", "behind"}},
         [](SavedInput& in) {
             in.biz = "salon";
             // Starts as true so that the check can see "behind" switch it off.
             in.homeOnTop = true;
         },
         [](const SavedInput& in) {
             // "garage" is not accepted as a business, so the one already chosen stays instead of
             // falling back to retail.
             EXPECT_EQ(in.biz, "salon");
             EXPECT_TRUE(in.combo);
             EXPECT_FALSE(in.homeOnTop);
         }},
        {"ComboWithoutABusinessIsRetail", {{"biz", "combo"}}, nullptr,
         [](const SavedInput& in) {
             // With no com_type and no earlier business there is nothing to combine with the home,
             // so retail is filled in.
             EXPECT_EQ(in.biz, "retail");
             EXPECT_TRUE(in.combo);
         }},
        {"SitePremises", {{"biz", "Society"}},
         [](SavedInput& in) {
             in.biz = "clinic";
             in.combo = true;
         },
         [](const SavedInput& in) {
             EXPECT_EQ(in.biz, "society");
             // A society cannot be combined with a home, so choosing it also drops a combo that
             // was on before the link.
             EXPECT_FALSE(in.combo);
         }},
        {"ComSidesAndAccess", {{"com_sides", "f, r;b  x l"}, {"access", "passage"}}, nullptr,
         [](const SavedInput& in) {
             // Comma, semicolon and runs of spaces all separate. From "f, r;b  x l" come f, r, b,
             // x and l; x is no side and is dropped, the rest are put in capitals.
             EXPECT_EQ(in.comSides, (S{"F", "R", "B", "L"}));
             EXPECT_EQ(in.access, "passage");
         }},
        {"BadAccessIgnored", {{"access", "door"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.access, "auto"); }},
        {"ComShareClamped", {{"com_share", "120"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.comShare, 90); }},
        {"ComShareNotAnInteger", {{"com_share", "40.5"}},
         [](SavedInput& in) { in.comShare = 50; },
         [](const SavedInput& in) { EXPECT_EQ(in.comShare, 50); }},
        {"BrahmaOffOnlyForZero", {{"brahma", "0"}}, nullptr,
         [](const SavedInput& in) { EXPECT_FALSE(in.brahma); }},
        {"BrahmaOnForAnythingElse", {{"brahma", "false"}},
         [](SavedInput& in) { in.brahma = false; },
         [](const SavedInput& in) { EXPECT_TRUE(in.brahma); }},
        {"CustomTexts", {{"custom_name", "Atelier"}, {"custom_rooms", "Studio; Store"}}, nullptr,
         [](const SavedInput& in) {
             EXPECT_EQ(in.customName, "Atelier");
             EXPECT_EQ(in.customRooms, "Studio; Store");
         }},
        {"FacingAnyCase", {{"facing", "nne"}}, nullptr, [](const SavedInput& in) { EXPECT_EQ(in.facing, "NNE"); }},
        {"FacingUnknownIgnored", {{"facing", "up"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.facing, "E"); }},
        {"FloorsClamped", {{"floors", "9"}, {"bedrooms", "0"}, {"toilets", "30"}}, nullptr,
         [](const SavedInput& in) {
             // Whole numbers outside the range move to its nearest end instead of being ignored: 9
             // floors become 4, 0 bedrooms become 1 and 30 toilets become 12.
             EXPECT_EQ(in.floors, 4);
             EXPECT_EQ(in.bedrooms, 1);
             EXPECT_EQ(in.toilets, 12);
         }},
        {"ToiletsNotAnIntegerLeavesThem", {{"toilets", "two"}}, nullptr,
         [](const SavedInput& in) { EXPECT_FALSE(in.toilets); }},
        {"AbsentClampedKeysClampTheCurrentValue", {{"l", "50"}},
         [](SavedInput& in) {
             // The link names only `l`, yet these three must come out in range: 7 floors become 4,
             // a tilt of 60 becomes 44 and 0 flats become 1. Applying a link thus also changes
             // fields it doesn't mention.
             in.floors = 7;
             in.tilt = 60;
             in.flats = 0;
         },
         [](const SavedInput& in) {
             EXPECT_EQ(in.floors, 4);
             EXPECT_EQ(in.tilt, 44);
             EXPECT_EQ(in.flats, 1);
         }},
        {"BasementAndStilt", {{"basement", "true"}, {"stilt", "yes"}},
         [](SavedInput& in) { in.stilt = true; },
         [](const SavedInput& in) {
             EXPECT_TRUE(in.basement);
             // "yes" does not count as on, and it turns off a stilt that was on. A bad value here
             // is therefore not ignored, as it is for `access` or `facing`.
             EXPECT_FALSE(in.stilt);
         }},
        {"TiltClamped", {{"tilt", "-60"}}, nullptr, [](const SavedInput& in) { EXPECT_EQ(in.tilt, -44); }},
        {"Setback", {{"setback", "5.5"}}, nullptr, [](const SavedInput& in) { EXPECT_EQ(in.setback, 5.5); }},
        {"SetbackNotANumberKept", {{"setback", "wide"}},
         [](SavedInput& in) { in.setback = 2; },
         [](const SavedInput& in) { EXPECT_EQ(in.setback, 2.0); }},
        {"BearingNotFiniteIgnored", {{"bearing", "NaN"}, {"floors", "3"}},
         [](SavedInput& in) {
             in.facing = "N";
             in.bearing = 5.0;
         },
         [](const SavedInput& in) {
             EXPECT_EQ(in.facing, "N");
             EXPECT_EQ(in.bearing, 5.0);
             // The bad bearing is skipped on its own; the other keys of the same link still apply.
             EXPECT_EQ(in.floors, 3);
         }},
        {"BearingHugeIgnored", {{"bearing", "1e999"}}, nullptr,
         [](const SavedInput& in) { EXPECT_FALSE(in.bearing); }},
        {"Sides", {{"sides", "b,R;q"}}, nullptr, [](const SavedInput& in) { EXPECT_EQ(in.sides, (S{"B", "R"})); }},
        {"RoadsFacingNorth", {{"roads", "n,w"}, {"facing", "N"}, {"tilt", "0"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.sides, S{"L"}); }},
        {"RoadsFacingSouth", {{"roads", "N W"}, {"facing", "S"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.sides, (S{"R", "B"})); }},
        {"RoadsUseTheLinksBearing", {{"roads", "N;W"}, {"bearing", "0"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.sides, S{"L"}); }},
        {"SidesWinOverRoads", {{"sides", "B"}, {"roads", "N,W"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.sides, S{"B"}); }},
        {"OtherBuildingsClamped",
         {{"home_above", "5"}, {"split", "1"}, {"apt_floors", "1"}, {"flats", "12"}, {"bhk", "9"}, {"towers", "30"},
          {"villas", "-4"}},
         nullptr,
         [](const SavedInput& in) {
             // The limits seen here are 3 for home_above, 2 as the least apt_floors, 8 for flats,
             // 5 for bhk, 24 for towers and 0 as the least villas.
             EXPECT_EQ(in.homeAbove, 3);
             EXPECT_TRUE(in.split);
             EXPECT_EQ(in.aptFloors, 2);
             EXPECT_EQ(in.flats, 8);
             EXPECT_EQ(in.bhk, 5);
             EXPECT_EQ(in.towers, 24);
             EXPECT_EQ(in.villas, 0);
         }},
        {"Corners", {{"ne", "cut"}, {"sw", "normal"}, {"nw", "extended"}},
         [](SavedInput& in) { in.corners = Dyn::parse(R"({"SW":"extended","SE":"cut"})"); },
         [](const SavedInput& in) { EXPECT_EQ(nak::writeJson(in.corners), R"({"SE":"cut","NE":"cut","NW":"extended"})"); }},
        {"CornerValuesAreExact", {{"se", "CUT"}},
         [](SavedInput& in) { in.corners = Dyn::parse(R"({"SE":"cut"})"); },
         [](const SavedInput& in) { EXPECT_EQ(in.corners, Dyn::object()); }},
        {"FromIsNotAKeyOfItsOwn", {{"from", "compass"}}, nullptr,
         [](const SavedInput& in) { EXPECT_EQ(in.length, kDefaults.length); }},
    };
}

// ValuesIn copies the rows, so the temporary vector need not outlive this statement. The lambda
// names the tests after their rows instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Links, LinkTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanLink, InitAppliesTheLinkWithoutSaving) {
    MemorySettings settings;
    // Put straight into the map, past the store, so it doesn't count in `writes`.
    settings.values[nak::kInputKey] = R"({"length":30,"floors":3})";
    PlanStore store(&settings);
    store.init({{"b", "45"}});
    EXPECT_EQ(store.in().length, 30.0);
    EXPECT_EQ(store.in().breadth, 45.0);
    EXPECT_EQ(store.in().floors, 3);
    EXPECT_EQ(settings.writes, 0);
    ASSERT_TRUE(store.current());
    // 30 from the saved text times 45 from the link: the link is laid over the loaded inputs
    // before the plan is made.
    EXPECT_EQ(store.current()->plan["area"], 1350);
}

TEST(PlanLink, ApplyWithoutSaveLeavesThePlan) {
    MemorySettings settings;
    PlanStore store(&settings);
    store.init();
    // With false the inputs change at once, but `current` still holds the plan of the old 40 by 60
    // plot. A caller that needs a matching plan can't rely on this call alone.
    store.applyLink({{"l", "50"}}, false);
    EXPECT_EQ(store.in().length, 50.0);
    EXPECT_EQ(store.current()->plan["area"], 2400);  // not re-planned yet
    EXPECT_EQ(settings.writes, 0);
}

// _sidesOf depends on the store's facing and tilt, so each row sets these first. No settings and
// no init are needed for that.
TEST(PlanLink, SidesOfCompassSides) {
    PlanStore store;
    struct Case {
        std::string facing;
        int tilt;
        std::vector<std::string> compass, want;
    };
    // The side faced is the front and is left out; 90 degrees clockwise from it is R, the opposite
    // is B and the remaining one L. Facing S, W is therefore R and N is B. The result comes in the
    // order R, B, L, not in that of the input: {N, W} gives {R, B}. For NE, one of the four roads
    // still counts as the front.
    for (const Case& c : std::vector<Case>{{"N", 0, {"N", "W"}, {"L"}},
                                           {"S", 0, {"N", "W"}, {"R", "B"}},
                                           {"E", 0, {"E"}, {}},
                                           {"E", 0, {"S", "W", "N"}, {"R", "B", "L"}},
                                           {"NE", 0, {"N", "E", "S", "W"}, {"R", "B", "L"}}}) {
        store.update([&c](SavedInput& in) {
            in.facing = c.facing;
            in.tilt = c.tilt;
        });
        EXPECT_EQ(store._sidesOf(c.compass), c.want) << c.facing;
    }
}

}  // namespace
