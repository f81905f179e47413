// Hand edits of rooms in plan files: saved under their own key, read back
// into the plan, damaged ones refused, and files without them still open.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings.h"
#include "store/plan_file.h"
#include "store/plan_store.h"

using nak::Dyn;
using nak::PlanStore;
using nak::SavedInput;

namespace {

// The swap names its two rooms by label and gives no floor.
const Dyn kSwap = {{"op", "swap"}, {"a", "Dining"}, {"b", "Store"}};
const Dyn kGrow = {{"op", "wall"}, {"room", "Dining"}, {"side", "B"}, {"by", 2}};

}  // namespace

TEST(PlanFileEdits, APlanWithEditsRoundTrips) {
    PlanStore store;
    store.init();
    // editRooms returns no value when it accepts the list, and a reason when it refuses. Stopping
    // here matters because a refused list would leave nothing to save and compare.
    ASSERT_EQ(store.editRooms(Dyn::array({kGrow, kSwap})), std::nullopt);
    // Taken before saving, so the reopened plan is compared with what the first store held.
    const Dyn edited = nak::housePlanToDyn(*store.current());
    nak::PlanDocument doc;
    doc.state = store.snapshot();
    doc.name = "edited";
    const std::string text = nak::planFileText(doc, Dyn("test"), "2027-01-02T16:00:00Z");
    EXPECT_EQ(Dyn::parse(text)[nak::kEditsPart], Dyn::array({kGrow, kSwap}));
    const nak::PlanRead back = nak::readPlanText(text);
    ASSERT_TRUE(back.ok()) << back.detail;
    PlanStore other;
    other.init();
    other.restore(back.doc.state);
    // The list has to come back in the order it was given, the wall before the swap.
    EXPECT_EQ(other.roomEdits(), Dyn::array({kGrow, kSwap}));
    // This shows that the edits took effect on the second store's plan, beyond the list being
    // carried over. Comparing text also covers key order and the way numbers are written.
    EXPECT_EQ(nak::housePlanToDyn(*other.current()).dump(), edited.dump());
}

TEST(PlanFileEdits, APlanWithoutEditsHasNoKeyAndOldFilesOpen) {
    PlanStore store;
    store.init();
    nak::PlanDocument doc;
    doc.state = store.snapshot();
    const std::string text = nak::planFileText(doc, Dyn("test"), "2027-01-02T16:00:00Z");
    // Without edits the key is left out altogether, not written as an empty list.
    EXPECT_FALSE(Dyn::parse(text).contains(nak::kEditsPart));
    const nak::PlanRead back = nak::readPlanText(text);
    ASSERT_TRUE(back.ok());
    EXPECT_FALSE(back.doc.state.extras.contains(nak::kEditsPart));
}

TEST(PlanFileEdits, DamagedEditsAreRefusedAsDamage) {
    // All three values are valid JSON, so the shape is what gets refused: an object where a list
    // belongs, a list of numbers, and a bare string.
    for (const char* edits : {"{\"op\":\"swap\"}", "[1,2]", "\"swap\""}) {
        SCOPED_TRACE(edits);
        const std::string text = std::string("{\"format\":\"nakshara-plan\",\"version\":1,\"input\":{},\"room_edits\":") +
                                 edits + "}";
        const nak::PlanRead r = nak::readPlanText(text);
        EXPECT_EQ(r.fault, nak::PlanFault::damaged);
    }
}
