// The store's side of undo: one step per setter call with what it changed,
// none for init, restore or a change that changes nothing, and restore
// bringing a state back whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "store/plan_store.h"

using nak::Dyn;
using nak::MemorySettings;
using nak::PlanSnapshot;
using nak::PlanStep;
using nak::PlanStore;
using nak::SavedInput;

namespace {

// The settings are declared before the store that is given their address, so they are built first
// and destroyed last.
struct StepsTest : ::testing::Test {
    MemorySettings settings;
    PlanStore store{&settings};
    std::vector<PlanStep> steps;

    void SetUp() override {
        store.init();
        // The hook goes in after init, so the list starts with the test's own first change.
        store.setStepHook([this](const PlanStep& s) { steps.push_back(s); });
    }
};

using Fields = std::vector<std::string>;

// The cases run in turn on one store, each starting from the state the last one left. That is why
// reset names six fields: length 30, breadth 45, retail, 3 floors, bearing 100 and tilt 10 all
// differ from the defaults by then. Facing is missing because a bearing of 100 is still E, and
// targets because setBearing had cleared nothing new.
TEST_F(StepsTest, EachSetterCallIsOneStepNamingWhatChanged) {
    struct Case {
        const char* what;
        std::function<void(PlanStore&)> call;
        const char* setter;
        Fields fields;
    };
    const std::vector<Case> cases = {
        {"length", [](PlanStore& s) { s.update([](SavedInput& i) { i.length = 50; }); }, "update", {"length"}},
        {"biz", [](PlanStore& s) { s.update([](SavedInput& i) { i.biz = "retail"; }); }, "update", {"biz"}},
        {"targets", [](PlanStore& s) { s.setTargets(Dyn{{"Kitchen", 120}}); }, "setTargets", {"targets"}},
        // An edit clears the targets just set: both are named, in saved order.
        {"floors after targets", [](PlanStore& s) { s.update([](SavedInput& i) { i.floors = 3; }); }, "update",
         {"floors", "targets"}},
        // setBearing runs update inside: still one step.
        {"bearing", [](PlanStore& s) { s.setBearing(100.0); }, "setBearing", {"bearing", "tilt"}},
        {"link", [](PlanStore& s) { s.applyLink({{"l", "30"}, {"b", "45"}}); }, "applyLink", {"length", "breadth"}},
        {"reset", [](PlanStore& s) { s.reset(); }, "reset",
         {"length", "breadth", "biz", "floors", "bearing", "tilt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps.clear();
        // Taken anew for each case, since a step's before and after must match the states right
        // around its own call.
        const PlanSnapshot before = store.snapshot();
        c.call(store);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].setter, c.setter);
        EXPECT_EQ(steps[0].fields, c.fields);
        EXPECT_EQ(steps[0].before, before);
        EXPECT_EQ(steps[0].after, store.snapshot());
    }
}

TEST_F(StepsTest, NoStepWhenNothingChanges) {
    store.update([](SavedInput& i) { i.length = 40; });  // already 40
    store.reset();                                       // already the defaults
    // Part 0 is already the selected one, so the state stays equal.
    store.selectPart(0);
    store.setBearing(std::nan(""));                       // refused
    store.applyLink({{"l", "abc"}});                      // nothing usable
    EXPECT_TRUE(steps.empty());
}

TEST_F(StepsTest, RestoreAndInitAreNoSteps) {
    const PlanSnapshot start = store.snapshot();
    store.update([](SavedInput& i) { i.breadth = 75; });
    ASSERT_EQ(steps.size(), 1u);
    // Breadth goes from 75 back to its earlier value here, a real change that still reports no
    // step.
    store.restore(start);
    store.init();
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(StepsTest, RestoreBringsTheStateBackAndReplansAndSaves) {
    store.update([](SavedInput& i) {
        i.biz = "apartment";
        i.length = 120;
        i.breadth = 150;
    });
    // A part other than the first is chosen so that restore has a selection to bring back, which
    // reset would otherwise hide.
    store.selectPart(1);
    const PlanSnapshot site = store.snapshot();
    ASSERT_EQ(site.selectedPart, 1);
    // Held as a copy, because the reset below replaces the store's plan.
    const Dyn plan = store.current()->plan;
    store.reset();
    ASSERT_TRUE(store.site().is_null());
    int notified = 0;
    // Registered after the reset, so the count covers the restore alone.
    store.addListener([&] { ++notified; });
    store.restore(site);
    EXPECT_EQ(store.snapshot(), site);
    EXPECT_FALSE(store.site().is_null());
    EXPECT_EQ(store.current()->plan, plan);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Dyn::parse(settings.values.at(nak::kInputKey))["biz"], "apartment");
}

TEST_F(StepsTest, ALinkAtStartIsNoStep) {
    PlanStore fresh(&settings);
    // Unlike in the fixture, the hook is in place before init, so a step made from the link would
    // be caught.
    fresh.setStepHook([this](const PlanStep& s) { steps.push_back(s); });
    fresh.init({{"l", "35"}});
    EXPECT_EQ(fresh.in().length, 35);
    EXPECT_TRUE(steps.empty());
}

}  // namespace
