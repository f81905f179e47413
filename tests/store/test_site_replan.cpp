// Site re-planning: which planner runs, the building shown, the two
// messages and their clearing.
#include <gtest/gtest.h>

#include <string>

#include "engine/bylaw.h"
#include "store/plan_store.h"
#include "settings/settings.h"

using nak::Dyn;
using nak::MemorySettings;
using nak::PlanStore;
using nak::SavedInput;

namespace {

// The tests compare these texts whole with EXPECT_EQ, so a change of wording, or of the "—" and
// "×" characters, has to be made here and in the planner together.
const std::string kAptError = "Plot too small for an apartment building — it needs about 50×50 ft or more.";
const std::string kSocietyError = "A gated society needs a large plot — at least 150×150 ft.";

// The store is built with a pointer to `settings`, so `settings` must stay declared first: members
// are built in order and destroyed in reverse, and the store never outlives what it writes to.
struct SiteTest : ::testing::Test {
    MemorySettings settings;
    PlanStore store{&settings};
    void SetUp() override { store.init(); }
    // Goes through store.update, as an edit does. By the time it returns, the site, the message
    // and the saved input already reflect the change, so the tests read them straight away.
    void set(std::function<void(SavedInput&)> f) { store.update(f); }
};

TEST_F(SiteTest, ApartmentOnASmallPlotLeavesAMessageUntilAReplanFits) {
    set([](SavedInput& in) { in.biz = "apartment"; });
    // The default plot is 40 × 60 ft, which is under the size the message names.
    EXPECT_TRUE(store.site().is_null());
    EXPECT_FALSE(store.current());
    EXPECT_EQ(store.siteError(), kAptError);
    // the premise is saved all the same
    EXPECT_EQ(Dyn::parse(settings.values.at(nak::kInputKey))["biz"], "apartment");

    set([](SavedInput& in) {
        in.length = 80;
        in.breadth = 100;
    });
    EXPECT_EQ(store.siteError(), "");
    ASSERT_FALSE(store.site().is_null());
    EXPECT_EQ(store.site()["kind"], "apartment");
    ASSERT_TRUE(store.current());

    set([](SavedInput& in) { in.length = 40; });
    // Only the length shrinks. The breadth is still 100 from the step before, so one short side is
    // enough to bring the message back.
    EXPECT_EQ(store.siteError(), kAptError);
    set([](SavedInput& in) { in.biz = ""; });
    EXPECT_EQ(store.siteError(), "");
    ASSERT_TRUE(store.current());
    // Leaving the apartment keeps the plot as last edited: 40 × 100 = 4000.
    EXPECT_EQ(store.current()->plan["area"], 4000);
}

TEST_F(SiteTest, SocietyTooSmallAndFreeFormSociety) {
    set([](SavedInput& in) { in.biz = "society"; });
    EXPECT_EQ(store.siteError(), kSocietyError);
    EXPECT_FALSE(store.current());

    // a free-form boundary never gets a site, and there is no message
    set([](SavedInput& in) { in.points = Dyn::parse("[[0.0,0.0],[300.0,0.0],[300.0,300.0],[0.0,300.0]]"); });
    EXPECT_TRUE(store.site().is_null());
    // The premise is still "society" here, so the message from the small plot has to be cleared by
    // the change of boundary itself.
    EXPECT_EQ(store.siteError(), "");
    EXPECT_FALSE(store.current());
}

TEST_F(SiteTest, SocietyWithNothingThatFitsHasNoSiteAndNoMessage) {
    set([](SavedInput& in) {
        in.biz = "society";
        // 150 × 150 is exactly the smallest plot the message allows, so size is not the obstacle.
        // With no towers and no villas nothing is left to place, and a null site comes with an
        // empty message.
        in.length = 150;
        in.breadth = 150;
        in.towers = 0;
        in.villas = 0;
    });
    EXPECT_TRUE(store.site().is_null());
    EXPECT_FALSE(store.current());
    EXPECT_EQ(store.siteError(), "");
}

TEST_F(SiteTest, SelectPartIsClampedToTheLastPlan) {
    set([](SavedInput& in) {
        in.biz = "society";
        in.length = 400;
        in.breadth = 400;
        in.villas = 6;
    });
    ASSERT_FALSE(store.site().is_null());
    const Dyn plans = store.site()["plans"];  // a copy: each re-plan builds a new site
    // An ASSERT, because plans[2] is read below. Three plans make 2 the last valid index, so 7 is
    // clamped to 2.
    ASSERT_EQ(plans.size(), 3u);
    // Taken after the set above, so only a write made by selectPart could change the count.
    const int writes = settings.writes;
    int calls = 0;
    store.addListener([&calls] { ++calls; });
    store.selectPart(7);
    EXPECT_EQ(store.selectedPart(), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(settings.writes, writes);  // selecting does not save
    ASSERT_TRUE(store.current());
    EXPECT_EQ(store.current()->plan, plans[2]["plan"]);
    // the shown building gets its own analyses and the site's balance
    EXPECT_EQ(store.current()->balance, store.site()["balance"]);
    EXPECT_EQ(store.current()->compliance, nak::complianceCheck(plans[2]["plan"], 65, 1.75, 3));
    EXPECT_EQ(store.current()->cost, nak::boqEstimate(plans[2]["plan"], 1800));

    store.selectPart(-3);
    EXPECT_EQ(store.selectedPart(), 0);
    EXPECT_EQ(store.current()->plan, plans[0]["plan"]);

    // the home path always shows part 0
    store.selectPart(2);
    set([](SavedInput& in) { in.biz = ""; });
    // Part 2 was selected just before, so 0 here shows that the index was reset and not merely
    // left alone.
    EXPECT_EQ(store.selectedPart(), 0);
}

TEST_F(SiteTest, EstateAndMixedSites) {
    struct Case {
        const char* name;
        std::function<void(SavedInput&)> set;
        const char* kind;  // nullptr: a single building
    };
    const std::vector<Case> cases = {
        {"villa", [](SavedInput& in) { in.biz = "villa"; in.length = 80; in.breadth = 100; }, "villa"},
        {"bungalow", [](SavedInput& in) { in.biz = "bungalow"; in.length = 80; in.breadth = 100; }, "bungalow"},
        {"split clinic", [](SavedInput& in) { in.biz = "clinic"; in.split = true; in.length = 60; in.breadth = 80; },
         "mixed"},
        {"combo clinic, home beside",
         [](SavedInput& in) { in.biz = "clinic"; in.combo = true; in.length = 60; in.breadth = 80; }, "mixed"},
        {"combo clinic, home on top",
         [](SavedInput& in) { in.biz = "clinic"; in.combo = true; in.homeOnTop = true; in.length = 60; in.breadth = 80; },
         nullptr},
        {"clinic alone", [](SavedInput& in) { in.biz = "clinic"; in.length = 60; in.breadth = 80; }, nullptr},
    };
    for (const auto& c : cases) {
        // Each case sets only the fields it needs. Without the reset, `split` or `combo` from an
        // earlier case would still be on, and "clinic alone" would no longer be alone.
        store.reset();
        set(c.set);
        ASSERT_TRUE(store.current()) << c.name;
        EXPECT_EQ(store.siteError(), "") << c.name;
        if (c.kind) {
            ASSERT_FALSE(store.site().is_null()) << c.name;
            EXPECT_EQ(store.site()["kind"], c.kind) << c.name;
        } else {
            EXPECT_TRUE(store.site().is_null()) << c.name;
        }
    }
}

TEST_F(SiteTest, MixedSiteTooSmallFallsBackToOneBuilding) {
    set([](SavedInput& in) {
        in.biz = "clinic";
        in.split = true;
        in.length = 12;
        in.breadth = 15;
    });
    // Unlike the apartment and the society, a split plot that is too small gives up its site
    // without a message.
    EXPECT_TRUE(store.site().is_null());
    EXPECT_EQ(store.siteError(), "");
}

}  // namespace
