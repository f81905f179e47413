// The store's cycle: first run, loading saved inputs, targets, bearing,
// reset, listeners and saving.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "store/input_fields.h"
#include "store/plan_store.h"
#include "settings/settings.h"

using nak::Dyn;
using nak::MemorySettings;
using nak::PlanStore;
using nak::SavedInput;

namespace {

// The store is left without init, so that a test can first put saved texts or a failing read into
// the settings.
struct StoreTest : ::testing::Test {
    MemorySettings settings;
    PlanStore store{&settings};

    // The text has to be in the settings before init, because init is what reads it.
    void initWith(const std::string& saved) {
        settings.values[nak::kInputKey] = saved;
        store.init();
    }
    // Looking up with at throws when nothing has been saved, where the index operator would
    // quietly add an empty entry.
    Dyn saved() { return Dyn::parse(settings.values.at(nak::kInputKey)); }
};

TEST_F(StoreTest, FirstRunGivesTheDefaultHome) {
    EXPECT_FALSE(store.loaded());
    EXPECT_FALSE(store.current());
    store.init();
    EXPECT_TRUE(store.loaded());
    ASSERT_TRUE(store.current());
    // The default plot is 40 by 60, which gives 2400.
    EXPECT_EQ(store.current()->plan["area"], 2400);
    EXPECT_EQ(store.in().length, 40.0);
    EXPECT_EQ(store.in().breadth, 60.0);
    EXPECT_EQ(store.in().facing, "E");
    EXPECT_EQ(store.in().floors, 2);
    EXPECT_EQ(store.in().bedrooms, 3);
    // An empty biz stands for a plain home.
    EXPECT_EQ(store.in().biz, "");
    EXPECT_TRUE(store.site().is_null());
    EXPECT_EQ(store.siteError(), "");
    // init does not save
    EXPECT_EQ(settings.writes, 0);
    EXPECT_FALSE(settings.values.count(nak::kInputKey));
}

TEST_F(StoreTest, UnreadableSettingsStillStart) {
    settings.failReads = true;
    store.init();
    EXPECT_TRUE(store.loaded());
    EXPECT_TRUE(store.current());
    // A store that has had no init already holds the defaults, so it serves as the reference. A
    // failed read must end the same as no saved inputs at all.
    EXPECT_EQ(store._toJson(), PlanStore()._toJson());
}

// Saved texts that are not a JSON object leave every default.
TEST_F(StoreTest, DamagedSavedTextsKeepTheDefaults) {
    const Dyn defaults = PlanStore()._toJson();
    // The list mixes texts that do not parse with valid JSON of other kinds, such as 42 and null.
    // The cut-off object shows that a readable start is not used: its length of 50 is lost and the
    // default stays.
    for (const std::string text : {"", "not json", "{\"length\": 50", "[1,2,3]", "\"text\"", "42", "null",
                                   "\xff\xfe{}", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]"}) {
        // Each text gets its own settings and store, so nothing carries over from the one before.
        MemorySettings s;
        s.values[nak::kInputKey] = text;
        PlanStore st(&s);
        st.init();
        EXPECT_EQ(st._toJson(), defaults) << text;
        EXPECT_TRUE(st.loaded()) << text;
        EXPECT_TRUE(st.current()) << text;
    }
}

// The saved inputs are read field by field: a value of the wrong kind
// leaves only its own field at the default, every other field is kept.
TEST_F(StoreTest, AWrongKindLosesOnlyItsOwnField) {
    struct Case {
        const char* text;
        double length;
        std::string facing;
        int floors, bedrooms;
        // Empty when the saved text has no toilets, and also when the value is refused.
        std::optional<int> toilets;
        int tilt;
    };
    // Numbers with a fraction are cut toward zero for floors and bedrooms: 3.9 gives 3 and -2.7
    // gives -2, while length keeps 50.9. A value too large for an int, such as 1e300, falls back
    // to 2 floors. Toilets are stricter: 2 is taken but 2.0 is refused. A tilt given as the text
    // "5" reads as 0.
    const std::vector<Case> cases = {
        {R"({"length":50,"facing":"N","floors":"x","bedrooms":5})", 50, "N", 2, 5, std::nullopt, 0},
        {R"({"length":50,"facing":7,"floors":3})", 50, "E", 3, 3, std::nullopt, 0},
        {R"({"length":50.9,"floors":3.9,"bedrooms":-2.7})", 50.9, "E", 3, -2, std::nullopt, 0},
        {R"({"breadth":[1],"length":55,"facing":"W"})", 55, "W", 2, 3, std::nullopt, 0},
        {R"({"floors":1e300,"bedrooms":4})", 40, "E", 2, 4, std::nullopt, 0},
        {R"({"length":"x","facing":"N"})", 40, "N", 2, 3, std::nullopt, 0},
        {R"({"length":45,"toilets":2.0,"tilt":5})", 45, "E", 2, 3, std::nullopt, 5},
        {R"({"length":45,"toilets":2,"tilt":"5","points":[[0,0],[1]],"bedrooms":4})", 45, "E", 2, 4, 2, 0},
    };
    for (const auto& c : cases) {
        MemorySettings s;
        s.values[nak::kInputKey] = c.text;
        PlanStore st(&s);
        st.init();
        EXPECT_EQ(st.in().length, c.length) << c.text;
        EXPECT_EQ(st.in().facing, c.facing) << c.text;
        EXPECT_EQ(st.in().floors, c.floors) << c.text;
        EXPECT_EQ(st.in().bedrooms, c.bedrooms) << c.text;
        EXPECT_EQ(st.in().toilets, c.toilets) << c.text;
        EXPECT_EQ(st.in().tilt, c.tilt) << c.text;
        EXPECT_TRUE(st.current()) << c.text;
    }
}

// Every one of the 45 fields, given a value of the wrong kind among 44
// good ones, falls back alone; readInputFields names it.
TEST_F(StoreTest, EachFieldFallsBackAlone) {
    PlanStore good;
    // These values differ from the defaults, so a good field that wrongly fell back would show.
    // The business is set along with combo because combo does not hold without one.
    good.update([](SavedInput& in) {
        in.length = 52.5;
        in.facing = "NE";
        in.floors = 3;
        in.biz = "clinic";
        in.combo = true;
        in.customName = "Mine";
        in.villaH = 44.0;
    });
    const Dyn whole = good._toJson();
    const Dyn defaults = PlanStore()._toJson();
    // Walking the saved form itself means a newly added field is tested without a change here.
    for (auto it = whole.begin(); it != whole.end(); ++it) {
        const std::string key = it.key();
        // a value no field accepts: an object for most, a number for the maps
        const bool isMap = key == "corners" || key == "targets";
        const bool anyValue = key == "basement" || key == "stilt" || key == "split" || key == "combo" ||
                              key == "homeOnTop" || key == "brahma";  // anything but true (false) reads as the default
        // These flags take a value of another kind without refusing it, so there is no refusal to
        // look for.
        if (anyValue) continue;
        Dyn bad = whole;
        bad[key] = isMap ? Dyn(7) : Dyn::object({{"x", 1}});
        const nak::InputFieldsRead r = nak::readInputFields(bad);
        // The list must hold this one key, which shows both that the bad value was noticed and
        // that no neighbour was refused with it.
        ASSERT_EQ(r.refused, std::vector<std::string>{key}) << key;
        PlanStore st;
        // The fields are loaded directly, with no settings and no init in between.
        st._fromJson(bad);
        const Dyn got = st._toJson();
        // The damaged key is compared with its default and the others with the good text.
        for (auto jt = whole.begin(); jt != whole.end(); ++jt)
            if (key == "biz" && jt.key() == "combo") EXPECT_EQ(got["combo"], false);  // combo needs a business
            else EXPECT_EQ(got[jt.key()], jt.key() == key ? defaults[key] : jt.value()) << key << " / " << jt.key();
    }
}

TEST_F(StoreTest, PremiseAndComboRules) {
    struct Case {
        const char* text;
        std::string biz;
        bool combo;
    };
    // A business has to match a known name exactly, so "Clinic" with a capital falls back to a
    // plain home. Combo has to be a real true, not 1, and it also depends on the business: clinic
    // and custom keep it, while villa and a plain home turn it off.
    const std::vector<Case> cases = {
        {R"({"biz":"spaceship"})", "", false},
        {R"({"biz":"Clinic"})", "", false},
        {R"({"biz":"clinic","combo":true})", "clinic", true},
        {R"({"biz":"","combo":true})", "", false},
        {R"({"combo":true})", "", false},
        {R"({"biz":"villa","combo":true})", "villa", false},
        {R"({"biz":"custom","combo":true})", "custom", true},
        {R"({"biz":"society"})", "society", false},
        {R"({"biz":"clinic","combo":1})", "clinic", false},
    };
    for (const auto& c : cases) {
        MemorySettings s;
        s.values[nak::kInputKey] = c.text;
        PlanStore st(&s);
        st.init();
        EXPECT_EQ(st.in().biz, c.biz) << c.text;
        EXPECT_EQ(st.in().combo, c.combo) << c.text;
    }
}

TEST_F(StoreTest, OlderRoadsKeyBecomesRelativeSides) {
    struct Case {
        const char* text;
        std::vector<std::string> sides;
    };
    // Roads were compass points and sides are relative to the facing. Facing N, the road on N is
    // the front and is left out, and W lies to the left, giving L. Facing S, the same two roads
    // become B and R. The result comes in the order R, B, L whatever the order of the roads. A
    // null sides value still lets roads be used, but a real list wins over it.
    const std::vector<Case> cases = {
        {R"({"facing":"N","tilt":0,"roads":["N","W"]})", {"L"}},
        {R"({"facing":"S","tilt":0,"roads":["N","W"]})", {"R", "B"}},
        {R"({"facing":"E","roads":["N","E","S","W"]})", {"R", "B", "L"}},
        {R"({"facing":"N","roads":["N","W"],"sides":null})", {"L"}},
        {R"({"facing":"N","roads":["N","W"],"sides":["B"]})", {"B"}},
        {R"({"facing":"N","roads":[]})", {}},
    };
    for (const auto& c : cases) {
        MemorySettings s;
        s.values[nak::kInputKey] = c.text;
        PlanStore st(&s);
        st.init();
        EXPECT_EQ(st.in().sides, c.sides) << c.text;
    }
}

TEST_F(StoreTest, SavedTextKeepsTheFieldOrderAndKinds) {
    store.init();
    store.update([](SavedInput& in) {
        in.length = 50;
        in.toilets = 2;
        // Writing the field directly does not work out a tilt as setBearing does, so the text
        // below has bearing 95.5 beside tilt 0.
        in.bearing = 95.5;
        in.points = Dyn::parse("[[0.0,0.0],[50.0,0.0],[50.0,60.0],[0.0,60.0]]");
        in.pool = false;
    });
    const std::string text = settings.values.at(nak::kInputKey);
    const Dyn o = Dyn::parse(text);
    // The count is settled first, because the loop below steps through kInputKeys alongside the
    // saved keys.
    ASSERT_EQ(o.size(), 45u);
    size_t i = 0;
    for (auto it = o.begin(); it != o.end(); ++it, ++i) EXPECT_EQ(it.key(), nak::kInputKeys[i]);
    // A length set as the whole number 50 is still written as 50.0, since the field holds a real
    // number.
    EXPECT_NE(text.find("\"length\":50.0,\"breadth\":60.0"), std::string::npos) << text;
    // Whole-number fields must be written without a fraction. For toilets this decides whether the
    // value survives, as 2.0 would be refused on the next read.
    EXPECT_NE(text.find("\"floors\":2,\"bedrooms\":3,\"toilets\":2,\"bearing\":95.5,\"tilt\":0"), std::string::npos);
    // The closing brace in the searched text also checks that villaH comes last.
    EXPECT_NE(text.find("\"villaW\":30.0,\"villaH\":50.0}"), std::string::npos);
    EXPECT_NE(text.find("\"pool\":false"), std::string::npos);
    // and it reads back to the same inputs
    MemorySettings s2;
    s2.values[nak::kInputKey] = text;
    PlanStore again(&s2);
    again.init();
    EXPECT_EQ(again._toJson(), store._toJson());
}

TEST_F(StoreTest, PointsAreReadAsRealPairs) {
    initWith(R"({"points":[[0,0],[40,0],[40,60]],"floors":3})");
    // Whole numbers in the saved points become reals on reading, so they are written back with a
    // fraction.
    EXPECT_EQ(nak::writeJson(store.in().points), "[[0.0,0.0],[40.0,0.0],[40.0,60.0]]");
    EXPECT_EQ(store.in().floors, 3);

    PlanStore other(&settings);
    settings.values[nak::kInputKey] = R"({"points":[[0,0],[40]],"floors":3,"homeFloors":4})";
    other.init();
    // One point with a single coordinate drops the whole list, not just that point.
    EXPECT_EQ(other.in().points, Dyn::array());
    EXPECT_EQ(other.in().floors, 3);      // read before the points
    EXPECT_EQ(other.in().homeFloors, 4);  // after them: still read
}

TEST_F(StoreTest, TargetsKeptAndCleared) {
    store.init();
    const Dyn want = Dyn::parse(R"({"Kitchen":120,"Bedroom":150.5})");
    store.setTargets(want);
    EXPECT_EQ(store.in().targets, want);
    // Setting targets saves at once, with no further update needed.
    EXPECT_EQ(saved()["targets"], want);

    // the bylaw and rate boxes keep them
    store.update([](SavedInput& in) { in.rate = 2500; }, true);
    // The true passed to update is what spares the targets; a plain update clears them.
    EXPECT_EQ(store.in().targets, want);
    store.update([](SavedInput& in) { in.maxFsi = 2.5; }, true);
    EXPECT_EQ(store.in().targets, want);

    // any other change clears them
    store.update([](SavedInput& in) { in.facing = "N"; });
    // Cleared targets are an empty object, not null.
    EXPECT_EQ(store.in().targets, Dyn::object());
    store.setTargets(want);
    store.update([](SavedInput& in) { in.length = 45; });
    EXPECT_EQ(store.in().targets, Dyn::object());
    // The cleared targets reach the settings too, so old ones do not return at the next start.
    EXPECT_EQ(saved()["targets"], Dyn::object());
}

TEST_F(StoreTest, SetBearing) {
    store.init();
    store.setTargets(Dyn::parse(R"({"Kitchen":120})"));
    // Counted after the targets were set, so the difference further down belongs to setBearing
    // alone.
    const int before = settings.writes;
    store.setBearing(100.0);
    EXPECT_EQ(store.in().facing, "E");
    // The nearest named direction to 100 is E at 90, and the tilt is the 10 degrees left over.
    EXPECT_EQ(store.in().tilt, 10);
    ASSERT_TRUE(store.in().bearing);
    EXPECT_EQ(*store.in().bearing, 100.0);
    EXPECT_EQ(store.in().targets, Dyn::object());
    // Facing, tilt, bearing and the cleared targets go out together in one write.
    EXPECT_EQ(settings.writes, before + 1);
    EXPECT_EQ(saved()["bearing"], 100.0);

    // null leaves facing and tilt
    store.setBearing(std::nullopt);
    // Taking the bearing away leaves the facing and tilt that were worked out from it earlier.
    EXPECT_FALSE(store.in().bearing);
    EXPECT_EQ(store.in().facing, "E");
    EXPECT_EQ(store.in().tilt, 10);

    // without save: the fields alone, no write
    const int writes = settings.writes;
    store.setBearing(200.0, false);
    // Directions go in steps of 22.5 degrees, so 200 is nearest to SSW at 202.5; S at 180 is
    // further off.
    EXPECT_EQ(store.in().facing, "SSW");
    EXPECT_EQ(settings.writes, writes);
}

TEST_F(StoreTest, NonFiniteBearingChangesNothing) {
    store.init();
    int calls = 0;
    store.addListener([&] { ++calls; });
    const Dyn before = store._toJson();
    // Each value is tried both with and without saving, since the refusal has to hold on both
    // paths.
    for (double b : {NAN, INFINITY, -INFINITY}) {
        store.setBearing(b);
        store.setBearing(b, false);
    }
    EXPECT_EQ(store._toJson(), before);
    EXPECT_EQ(calls, 0);
}

TEST_F(StoreTest, ListenersInRegistrationOrderAfterEachChange) {
    std::vector<std::string> log;
    // addListener returns a number that removeListener later takes to find the same listener.
    const int a = store.addListener([&] { log.push_back("a:" + std::to_string(store.in().floors)); });
    store.addListener([&] { log.push_back("b"); });
    store.init();
    store.update([](SavedInput& in) { in.floors = 3; });
    // Part 0 was already selected, yet the listeners are called: this is the second "a:3" in the
    // log.
    store.selectPart(0);
    store.removeListener(a);
    store.reset();
    // Three rounds reach both listeners, from init, update and selectPart. The reset comes after
    // the removal, so it adds a lone "b".
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b", "a:3", "b", "a:3", "b", "b"}));
}

// A listener removed by an earlier one in the same round (its owner was
// destroyed there) is not called; one added there waits for the next round.
TEST_F(StoreTest, AListenerRemovedDuringARoundIsNotCalled) {
    store.init();
    std::vector<std::string> log;
    // The first listener needs the number of the second, which is not known until that one is
    // registered. It is therefore captured by reference, with -1 meaning there is nothing to
    // remove.
    int b = -1;
    store.addListener([&] {
        log.push_back("a");
        if (b >= 0) store.removeListener(b);
        b = -1;
        store.addListener([&] { log.push_back("c"); });
    });
    b = store.addListener([&] { log.push_back("b"); });
    store.update([](SavedInput& in) { in.floors = 3; });
    // The update is the first round these listeners see, as init ran before they were added.
    // Neither the removed "b" nor the newly added "c" may appear in it.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(StoreTest, ResetRestoresEveryDefaultAndSaves) {
    initWith(R"({"length":70,"biz":"clinic","combo":true,"corners":{"NE":"cut"},"pool":true,"villas":9})");
    // Confirms that the saved text was really loaded; otherwise the reset would have nothing to
    // undo.
    EXPECT_EQ(store.in().length, 70.0);
    store.reset();
    EXPECT_EQ(store._toJson(), PlanStore()._toJson());
    // Reset writes the full set of defaults over the old text instead of removing the key.
    EXPECT_EQ(saved(), PlanStore()._toJson());
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(store.selectedPart(), 0);
    ASSERT_TRUE(store.current());
    EXPECT_EQ(store.current()->plan["area"], 2400);
}

TEST_F(StoreTest, NoPlanForAPlotWithoutSize) {
    store.init();
    // Zero, negative and not-a-number lengths all end with no plan.
    for (double len : {0.0, -5.0, std::nan("")}) {
        store.update([len](SavedInput& in) { in.length = len; });
        EXPECT_FALSE(store.current()) << len;
    }
    // Having no plan is not final: the next usable length builds one again.
    store.update([](SavedInput& in) { in.length = 40; });
    EXPECT_TRUE(store.current());
}

// A write that fails loses nothing: the store goes on, the previous saved
// value stays, and the next change saves again.
TEST_F(StoreTest, FailingWriteKeepsThePreviousSave) {
    store.init();
    store.update([](SavedInput& in) { in.length = 45; });
    const std::string before = settings.values.at(nak::kInputKey);
    settings.failWrites = true;
    store.update([](SavedInput& in) { in.length = 55; });
    // The change stays in memory and is planned as usual; what fails is the copy in the settings.
    EXPECT_EQ(store.in().length, 55.0);
    EXPECT_TRUE(store.current());
    EXPECT_EQ(settings.values.at(nak::kInputKey), before);
    settings.failWrites = false;
    store.update([](SavedInput& in) { in.floors = 3; });
    // Each save writes the whole set of inputs, so the length from the failed write goes out
    // together with the new floor count.
    EXPECT_EQ(saved()["length"], 55.0);
    EXPECT_EQ(saved()["floors"], 3);
}

TEST_F(StoreTest, NoSettingsMeansNoSaving) {
    // A null settings pointer is allowed, and updates then work in memory alone.
    PlanStore st(nullptr);
    st.init();
    st.update([](SavedInput& in) { in.floors = 3; });
    EXPECT_TRUE(st.current());
}

TEST_F(StoreTest, DerivedValues) {
    store.init();
    EXPECT_TRUE(store.custom().is_null());
    EXPECT_FALSE(store.isBusiness());
    EXPECT_FALSE(store.splitPlot());
    // With no sides set, the road at the front is the one there is, here E from the facing.
    EXPECT_EQ(store.roads(), std::vector<std::string>{"E"});

    store.update([](SavedInput& in) {
        in.biz = "custom";
        // The spaces and the tab around the name are there to be trimmed, while the space inside
        // it must stay.
        in.customName = "  My Studio \t";
        in.customRooms = "Studio, Store";
        in.sides = {"B", "R"};
        in.combo = true;
        in.homeOnTop = true;
    });
    EXPECT_EQ(store.custom()["name"], "My Studio");
    EXPECT_EQ(store.custom().begin().key(), "rooms");
    EXPECT_TRUE(store.isBusiness());
    // The front comes first and the others follow the order of sides. Facing E, B is W and R is S,
    // so this gives E, W, S. openRoads holds the same roads clockwise, as E, S, W.
    EXPECT_EQ(store.roads(), (std::vector<std::string>{"E", "W", "S"}));
    EXPECT_EQ(store.openRoads(), (std::vector<std::string>{"E", "S", "W"}));
    // The home counts as above when combo and homeOnTop are both set.
    EXPECT_EQ(store.input().homeAbove, 1);
    EXPECT_EQ(nak::writeJson(store.input().roads), R"(["E","W","S"])");
    EXPECT_FALSE(store.splitPlot());  // combo with the home on top

    struct Case {
        std::string biz;
        bool combo, homeOnTop, split, want;
    };
    // A clinic splits the plot when it is combined with a home that is not on top, or when split
    // is set. homeOnTop without combo causes no split. A plain home does not split even when asked
    // to, and neither does a villa with both flags set.
    for (const Case& c : std::vector<Case>{{"clinic", true, false, false, true},
                                           {"clinic", false, false, true, true},
                                           {"clinic", false, true, false, false},
                                           {"", false, false, true, false},
                                           {"villa", true, false, true, false}}) {
        // All four fields are set each time, so no case depends on the one before it.
        store.update([&c](SavedInput& in) {
            in.biz = c.biz;
            in.combo = c.combo;
            in.homeOnTop = c.homeOnTop;
            in.split = c.split;
        });
        EXPECT_EQ(store.splitPlot(), c.want) << c.biz << c.combo << c.homeOnTop << c.split;
    }
}

TEST_F(StoreTest, ReadFieldConvertsLikeTheSavedText) {
    SavedInput in;
    PlanStore::readField(in, "length", Dyn(50));
    EXPECT_EQ(in.length, 50.0);
    PlanStore::readField(in, "floors", Dyn(3.7));
    EXPECT_EQ(in.floors, 3);
    // Null puts the default back, so the 50 read above becomes 40 again.
    PlanStore::readField(in, "length", Dyn());
    EXPECT_EQ(in.length, 40.0);
    // A wrong kind and an unknown field name raise different exceptions, so a caller can tell them
    // apart.
    EXPECT_THROW(PlanStore::readField(in, "length", Dyn("x")), nak::InputKindError);
    EXPECT_THROW(PlanStore::readField(in, "size", Dyn(1)), std::out_of_range);
    // brahma is on unless the value is a real false, so even the text "no" turns it on. basement
    // is the reverse: it needs a real true, and 1 leaves it off.
    PlanStore::readField(in, "brahma", Dyn("no"));
    EXPECT_TRUE(in.brahma);
    PlanStore::readField(in, "brahma", Dyn(false));
    EXPECT_FALSE(in.brahma);
    PlanStore::readField(in, "basement", Dyn(1));
    EXPECT_FALSE(in.basement);
    EXPECT_THROW(PlanStore::readField(in, "pool", Dyn(1)), nak::InputKindError);
    // The contents are checked as well as the container: a number in corners, a text in targets or
    // a number among the sides refuses the value.
    EXPECT_THROW(PlanStore::readField(in, "corners", Dyn::parse(R"({"NE":1})")), nak::InputKindError);
    EXPECT_THROW(PlanStore::readField(in, "targets", Dyn::parse(R"({"Kitchen":"big"})")), nak::InputKindError);
    EXPECT_THROW(PlanStore::readField(in, "sides", Dyn::parse(R"(["R",2])")), nak::InputKindError);
}

}  // namespace
