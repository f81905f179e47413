// Hand edits of rooms in the store: one step each, kept through re-plans
// where they still fit, dropped (and counted) where they do not, saved
// beside the inputs, and nothing written or changed without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/room_edits.h"
#include "settings/settings.h"
#include "store/plan_store.h"

using nak::Dyn;
using nak::MemorySettings;
using nak::PlanStep;
using nak::PlanStore;
using nak::SavedInput;

namespace {

// Each entry of rooms_floors is a pair of floor name and contents, and the first rect with the
// label is returned. The result refers into the given plan, so copy it if the store may re-plan
// while it is in use.
const Dyn& rectOf(const Dyn& plan, const std::string& floor, const std::string& label) {
    for (const auto& e : plan["rooms_floors"])
        if (e[0] == floor)
            for (const auto& r : e[1]["rects"])
                if (r["label"] == label) return r;
    // Static, so that the reference handed back for a missing room outlives the call.
    static const Dyn none;
    return none;
}

// Needs a store that has a plan, since the plan is read without a check.
const Dyn& groundRect(const PlanStore& s, const std::string& label) {
    return rectOf(s.current()->plan, "Ground Floor", label);
}

// The first two edits name no floor and take effect on the ground floor; the third has to name the
// upper one.
const Dyn kGrow = {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 4.5}};
const Dyn kSwap = {{"op", "swap"}, {"a", "Dining"}, {"b", "Store"}};
const Dyn kUpper = {{"op", "swap"}, {"floor", "Floor 1 (Upper)"}, {"a", "Study"}, {"b", "Store"}};

// The plot is set to 30 by 50 before the hook goes in, so the resize is not among the steps. The
// room sizes the tests expect depend on this plot.
struct EditsTest : ::testing::Test {
    MemorySettings settings;
    PlanStore store{&settings};
    std::vector<PlanStep> steps;

    void SetUp() override {
        store.init();
        store.update([](SavedInput& in) {
            in.length = 30;
            in.breadth = 50;
        });
        store.setStepHook([this](const PlanStep& s) { steps.push_back(s); });
    }
};

}  // namespace

TEST_F(EditsTest, AnEditIsOneStepAndTheWholePlanFollows) {
    // A copy, kept to compare with the plan that undo brings back.
    const Dyn before = store.current()->plan;
    ASSERT_EQ(store.editRooms(Dyn::array({kGrow})), std::nullopt);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].setter, "editRooms");
    EXPECT_EQ(steps[0].fields, std::vector<std::string>{"room_edits"});
    // Dining 13 × 10 → 13 × 14.5 ft: 188.5 sq ft, 188 rounded half to even.
    EXPECT_EQ(groundRect(store, "Dining")["area"], 188);
    EXPECT_EQ(store.roomEdits(), Dyn::array({kGrow}));
    // Without this flag the test would pass unnoticed if the Dining check vanished from the list.
    bool checked = false;
    for (const auto& c : store.current()->compliance["checks"])
        if (c["rule"] == "Min area · Dining") {
            checked = true;
            EXPECT_EQ(c["value"], 188);
        }
    EXPECT_TRUE(checked);
    // Undo and redo: the states before and after.
    store.restore(steps[0].before);
    EXPECT_EQ(store.current()->plan, before);
    EXPECT_TRUE(store.roomEdits().empty());
    store.restore(steps[0].after);
    EXPECT_EQ(groundRect(store, "Dining")["area"], 188);
    EXPECT_EQ(steps.size(), 1u);  // restoring is no step
}

TEST_F(EditsTest, AnEditGivesThePlanThatAReplanWithItGives) {
    ASSERT_EQ(store.editRooms(Dyn::array({kGrow})), std::nullopt);
    ASSERT_EQ(store.editRooms(Dyn::array({kSwap})), std::nullopt);
    const Dyn edited = nak::housePlanToDyn(*store.current());
    // Builds the plan again from the inputs and the stored edits. Both ways must give the same
    // text, or a plan would change after a restart though nobody touched it.
    store._replan();
    EXPECT_EQ(nak::housePlanToDyn(*store.current()).dump(), edited.dump());
}

TEST_F(EditsTest, ARefusedEditChangesNothingAndIsNoStep) {
    const Dyn before = nak::housePlanToDyn(*store.current());
    const int writes = settings.writes;
    // Moving the stairs' wall by 40 ft is far more than the plot can give.
    const Dyn bad = {{"op", "wall"}, {"room", "Stairs"}, {"side", "T"}, {"by", 40}};
    // Both edits of one call stand or fall together.
    EXPECT_EQ(store.editRooms(Dyn::array({kSwap, bad})), std::string(nak::edit_reason::kNarrow));
    EXPECT_TRUE(steps.empty());
    // The swap is accepted when given alone, so an empty list shows that it was taken back along
    // with the bad edit.
    EXPECT_TRUE(store.roomEdits().empty());
    EXPECT_EQ(nak::housePlanToDyn(*store.current()).dump(), before.dump());
    EXPECT_EQ(settings.writes, writes);
}

TEST_F(EditsTest, AnInputChangeReappliesTheEditsThatStillFitAndDropsTheRest) {
    ASSERT_EQ(store.editRooms(Dyn::array({kGrow, kSwap, kUpper})), std::nullopt);
    // A change that leaves the rooms as they were keeps every edit.
    store.update([](SavedInput& in) { in.rate = 2000; }, true);
    EXPECT_EQ(store.droppedEdits(), 0);
    EXPECT_EQ(store.roomEdits().size(), 3u);
    // A swap exchanges the labels while each code stays in its place, so the rect now called Store
    // carries the W that was Dining's.
    EXPECT_EQ(groundRect(store, "Store")["code"], "W");
    // On 46 ft the stairs are too short to give Dining 4.5 ft: that edit goes.
    store.update([](SavedInput& in) { in.breadth = 46; });
    // The count covers the latest re-plan alone, and the edits that are left keep their order.
    EXPECT_EQ(store.droppedEdits(), 1);
    EXPECT_EQ(store.roomEdits(), Dyn::array({kSwap, kUpper}));
    EXPECT_EQ(groundRect(store, "Store")["code"], "W");
    // It is said once: the next change drops nothing more.
    store.update([](SavedInput& in) { in.rate = 2100; }, true);
    EXPECT_EQ(store.droppedEdits(), 0);
    // One floor: no upper floor and no store on the ground floor.
    store.update([](SavedInput& in) { in.floors = 1; });
    EXPECT_EQ(store.droppedEdits(), 2);
    EXPECT_TRUE(store.roomEdits().empty());
    // Undo brings them back, with the plan they fit.
    store.restore(steps[steps.size() - 1].before);
    EXPECT_EQ(store.roomEdits(), Dyn::array({kSwap, kUpper}));
    // The expected code comes from a plan built from the same inputs without edits: after the
    // swap, Study stands where Store was.
    EXPECT_EQ(rectOf(store.current()->plan, "Floor 1 (Upper)", "Study")["code"],
              rectOf(nak::buildHouse(store.input())->plan, "Floor 1 (Upper)", "Store")["code"]);
}

TEST_F(EditsTest, RoomSizeTargetsAndEditsLiveTogether) {
    ASSERT_EQ(store.editRooms(Dyn::array({kSwap})), std::nullopt);
    // Setting targets re-plans the house, and the swap has to survive that. The target uses W, the
    // code that Store's rect has after the swap.
    store.setTargets(Dyn{{"W", 180}});
    EXPECT_EQ(store.roomEdits(), Dyn::array({kSwap}));
    EXPECT_EQ(groundRect(store, "Store")["code"], "W");
    EXPECT_EQ(store.in().targets, Dyn({{"W", 180}}));
}

TEST_F(EditsTest, ResetEditsAndNewPlanClearThem) {
    const Dyn plain = nak::housePlanToDyn(*store.current());
    ASSERT_EQ(store.editRooms(Dyn::array({kSwap})), std::nullopt);
    // Clearing the edits must lead back to exactly the plan from before them, and it counts as a
    // step of its own.
    store.resetEdits();
    EXPECT_TRUE(store.roomEdits().empty());
    EXPECT_EQ(nak::housePlanToDyn(*store.current()).dump(), plain.dump());
    EXPECT_EQ(steps.back().setter, "resetEdits");
    const size_t n = steps.size();
    store.resetEdits();  // nothing to clear: no step
    EXPECT_EQ(steps.size(), n);
    ASSERT_EQ(store.editRooms(Dyn::array({kSwap})), std::nullopt);
    // A full reset drops the edits along with the inputs.
    store.reset();
    EXPECT_TRUE(store.roomEdits().empty());
}

TEST_F(EditsTest, EditsAreSavedBesideTheInputsAndComeBackAtStart) {
    ASSERT_EQ(store.editRooms(Dyn::array({kGrow, kSwap})), std::nullopt);
    // The edits have a settings key of their own, apart from the inputs. It is checked first
    // because the index operator below would create a missing entry.
    ASSERT_TRUE(settings.values.count(nak::kEditsKey));
    EXPECT_EQ(Dyn::parse(settings.values[nak::kEditsKey]), Dyn::array({kGrow, kSwap}));
    // A second store on the same settings stands for the next start of the program.
    PlanStore again(&settings);
    again.init();
    EXPECT_EQ(again.roomEdits(), Dyn::array({kGrow, kSwap}));
    EXPECT_EQ(nak::housePlanToDyn(*again.current()).dump(), nak::housePlanToDyn(*store.current()).dump());
    // Cleared edits are saved cleared.
    store.resetEdits();
    // An empty list is written over the old one; if the old text stayed, the edits would come back
    // at the next start.
    EXPECT_EQ(settings.values[nak::kEditsKey], "[]");
}

TEST(RoomEditsStore, WithoutEditsNothingIsWrittenAndThePlanIsThePipelines) {
    MemorySettings settings;
    PlanStore store(&settings);
    store.init();
    store.update([](SavedInput& in) { in.bedrooms = 4; });
    EXPECT_FALSE(settings.values.count(nak::kEditsKey));
    // With no edits the store's plan must match, to the letter, what buildHouse gives for the same
    // inputs.
    EXPECT_EQ(nak::housePlanToDyn(*store.current()).dump(), nak::housePlanToDyn(*nak::buildHouse(store.input())).dump());
}

TEST(RoomEditsStore, BadSavedEditsNeverStopTheStart) {
    // The texts fail at different depths: not JSON, an object instead of a list, a list without
    // any edits in it, and a well-formed swap naming a room the plan does not have.
    for (const char* text : {"not json", "{\"op\":\"swap\"}", "[1, \"x\", null]",
                             "[{\"op\":\"swap\",\"a\":\"Garage\",\"b\":\"Dining\"}]"}) {
        SCOPED_TRACE(text);
        MemorySettings settings;
        settings.values[nak::kEditsKey] = text;
        PlanStore store(&settings);
        store.init();
        ASSERT_TRUE(store.current());
        // Whatever was wrong with the edits, the result is the plain plan for the inputs.
        EXPECT_EQ(nak::housePlanToDyn(*store.current()).dump(),
                  nak::housePlanToDyn(*nak::buildHouse(store.input())).dump());
    }
}

TEST(RoomEditsStore, NoPlanTakesNoEdits) {
    PlanStore store;
    store.init();
    store.update([](SavedInput& in) { in.length = 0; });
    ASSERT_FALSE(store.current());
    // Without a plan there are no rooms to look up, so the edit is refused with a reason of its
    // own and is not kept for later.
    EXPECT_EQ(store.editRooms(Dyn::array({kSwap})), std::string(nak::edit_reason::kNoRooms));
    EXPECT_TRUE(store.roomEdits().empty());
}

TEST(RoomEditsStore, OnASiteTheEditsBelongToTheBuildingShown) {
    PlanStore store;
    store.init();
    store.update([](SavedInput& in) {
        in.biz = "bungalow";
        in.length = 100;
        in.breadth = 100;
    });
    ASSERT_FALSE(store.site().is_null());
    // Copied, because the edit below replaces the plan it was found in.
    const Dyn guest = rectOf(store.current()->plan, "Ground Floor", "Guest room");
    ASSERT_TRUE(guest.is_object());
    ASSERT_EQ(store.editRooms(Dyn::array({{{"op", "swap"}, {"a", "Guest room"}, {"b", "Home office"}}})), std::nullopt);
    // The caller named no building; the store adds the part that was on show.
    EXPECT_EQ(store.roomEdits()[0]["part"], 0);
    const Dyn& office = rectOf(store.current()->plan, "Ground Floor", "Home office");
    // Home office takes over the place and the code that Guest room had.
    EXPECT_EQ(office["x"], guest["x"]);
    EXPECT_EQ(office["code"], guest["code"]);
    // The building's own figures follow; the site's zone balance stays the site's.
    EXPECT_EQ(store.current()->balance, store.site()["balance"]);
    // A re-plan of the site applies the edit again.
    store.update([](SavedInput& in) { in.rate = 2500; }, true);
    // Looked up again, as the earlier reference belonged to the plan before this update.
    EXPECT_EQ(rectOf(store.current()->plan, "Ground Floor", "Home office")["x"], guest["x"]);
}
