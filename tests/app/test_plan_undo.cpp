// Undo and redo over the store: random runs of changes undone and redone
// exactly, a burst of typing as one step, steps named by what they changed.
#include <QTest>
#include <gtest/gtest.h>

#include <random>

#include "app/plan_undo.h"
#include "settings/settings.h"
#include "store/plan_store.h"

namespace nak {
namespace {

using app::PlanUndo;

// Runs a PlanUndo against a PlanStore and checks that undo and redo move the store between exact
// snapshots, that quick edits of one field merge into one step, and that steps carry readable
// names. The tests change the store through its own setters and leave the undo object to pick the
// changes up. SetUp calls init before it attaches the PlanUndo, so recording starts from the
// initialised default plot. Members are destroyed in reverse order, so the undo object goes before
// the store it refers to, and the store before its settings.
struct UndoTest : ::testing::Test {
    MemorySettings settings;
    PlanStore store{&settings};
    std::unique_ptr<PlanUndo> undo;
    void SetUp() override {
        store.init();
        undo = std::make_unique<PlanUndo>(store);
    }
};

// One random change through one of the setters.
void randomChange(PlanStore& s, std::mt19937& rng) {
    // Gives 0 to n-1, so n must be above zero. The cast keeps the remainder unsigned.
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    static const char* facings[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "ENE", "SSW"};
    static const char* bizes[] = {"", "retail", "office", "clinic", "bungalow"};
    switch (pick(9)) {
    case 0: s.update([v = 20 + pick(60)](SavedInput& i) { i.length = v; }); break;
    case 1: s.update([v = 20 + pick(60) + 0.5](SavedInput& i) { i.breadth = v; }); break;
    case 2: s.update([f = facings[pick(10)]](SavedInput& i) { i.facing = f; }); break;
    case 3: s.update([b = bizes[pick(5)]](SavedInput& i) { i.biz = b; }); break;
    case 4: s.update([v = 1 + pick(4)](SavedInput& i) { i.floors = v; }); break;
    case 5: s.setTargets(Dyn{{"Kitchen", 80 + pick(80)}}); break;
    case 6: s.setBearing(double(pick(360))); break;
    case 7: s.update([c = pick(3)](SavedInput& i) {
                i.corners["NE"] = c == 0 ? "cut" : c == 1 ? "extended" : "normal";
            }, true);
            break;
    // pick(9) gives 0 to 8, so this branch is the value 8. One time in four it resets, otherwise
    // it applies a link with a length of 25 to 64.
    default: if (pick(4) == 0) s.reset(); else s.applyLink({{"l", std::to_string(25 + pick(40))}, {"b", "50"}});
    }
}

TEST_F(UndoTest, UndoAllGivesTheFirstStateAndRedoAllTheLast) {
    undo->setBurstMs(-1);  // no merging: one step per change
    // The fixed seed makes each run try the same changes, so a failure can be repeated.
    std::mt19937 rng(20270102);
    const PlanSnapshot first = store.snapshot();
    const std::string firstSaved = settings.values.count(kInputKey) ? settings.values[kInputKey] : "";
    for (int i = 0; i < 250; ++i) randomChange(store, rng);
    const PlanSnapshot last = store.snapshot();
    const Dyn lastPlan = store.current() ? store.current()->plan : Dyn();
    // Without this check the undo and redo loops could pass by doing nothing on a nearly empty
    // stack.
    ASSERT_GT(undo->stack().count(), 150);
    while (undo->stack().canUndo()) undo->undo();
    EXPECT_EQ(store.snapshot(), first);
    // Also compares with a store that was just built, so the test does not lean on the snapshot
    // alone.
    EXPECT_EQ(store._toJson(), PlanStore()._toJson());
    ASSERT_TRUE(store.current());
    // 40 × 60 is the default plot, so the plan was made again along with the inputs.
    EXPECT_EQ(store.current()->plan["area"], 2400);
    while (undo->stack().canRedo()) undo->redo();
    EXPECT_EQ(store.snapshot(), last);
    // The last random state may have no plan. Both sides then become a null Dyn and still compare
    // equal.
    EXPECT_EQ(store.current() ? store.current()->plan : Dyn(), lastPlan);
    // the saved inputs follow every step
    EXPECT_EQ(Dyn::parse(settings.values.at(kInputKey)), store._toJson());
}

TEST_F(UndoTest, ABurstOfTypingInOneBoxIsOneStep) {
    for (double v : {5.0, 55.0, 55.5})  // "5", "55", "55.5" typed
        store.update([v](SavedInput& i) { i.length = v; });
    store.update([](SavedInput& i) { i.breadth = 7; });
    store.update([](SavedInput& i) { i.breadth = 70; });
    // Three length edits and two breadth edits make two steps, because a change of field ends the
    // merge.
    ASSERT_EQ(undo->stack().count(), 2);
    EXPECT_EQ(undo->undoText(), "Undo Breadth");
    undo->undo();
    // Back to the value before the burst, 60, and not to the half-typed 7.
    EXPECT_EQ(store.in().breadth, 60);
    EXPECT_EQ(store.in().length, 55.5);
    EXPECT_EQ(undo->undoText(), "Undo Length");
    undo->undo();
    EXPECT_EQ(store.in().length, 40);
    EXPECT_EQ(undo->undoText(), "Undo");
    EXPECT_EQ(undo->redoText(), "Redo Length");
}

TEST_F(UndoTest, EditsFartherApartThanABurstAreStepsOfTheirOwn) {
    undo->setBurstMs(30);
    store.update([](SavedInput& i) { i.length = 5; });
    // Twice the 30 ms burst, so the second edit falls outside it.
    QTest::qWait(60);
    store.update([](SavedInput& i) { i.length = 50; });
    EXPECT_EQ(undo->stack().count(), 2);
    undo->undo();
    EXPECT_EQ(store.in().length, 5);
}

TEST_F(UndoTest, TypingBackToTheStartLeavesNoStep) {
    // The length goes 40, 4, 40 inside one burst. The merged step would change nothing, so it must
    // not stay on the stack.
    store.update([](SavedInput& i) { i.length = 4; });
    store.update([](SavedInput& i) { i.length = 40; });
    EXPECT_FALSE(undo->stack().canUndo());
}

TEST_F(UndoTest, StepsAreNamedByWhatChanged) {
    struct Case {
        std::function<void(PlanStore&)> call;
        const char* undoText;
    };
    // The cases run in this order on one store and their changes add up. Reset comes last, when
    // there is something for it to clear.
    const std::vector<Case> cases = {
        {[](PlanStore& s) { s.update([](SavedInput& i) { i.biz = "retail"; }); }, "Undo Premise type"},
        {[](PlanStore& s) { s.update([](SavedInput& i) { i.stilt = true; }); }, "Undo Stilt parking"},
        {[](PlanStore& s) { s.setTargets(Dyn{{"Kitchen", 99}}); }, "Undo Room sizes"},
        {[](PlanStore& s) { s.update([](SavedInput& i) { i.floors = 3; }); }, "Undo Floors"},
        {[](PlanStore& s) { s.setBearing(100.0); }, "Undo Bearing"},
        {[](PlanStore& s) { s.applyLink({{"l", "30"}, {"b", "45"}}); }, "Undo Plot link"},
        {[](PlanStore& s) { s.reset(); }, "Undo New plan"},
    };
    for (const Case& c : cases) {
        c.call(store);
        EXPECT_EQ(undo->undoText(), c.undoText);
    }
}

TEST_F(UndoTest, ANewPlanUndoneBringsThePlotBack) {
    store.update([](SavedInput& i) { i.length = 33; });
    store.update([](SavedInput& i) { i.facing = "N"; });
    store.reset();
    // Makes sure the reset took effect, or the checks after the undo would prove nothing.
    ASSERT_EQ(store.in().length, 40);
    undo->undo();
    EXPECT_EQ(store.in().length, 33);
    EXPECT_EQ(store.in().facing, "N");
}

}  // namespace
}  // namespace nak
