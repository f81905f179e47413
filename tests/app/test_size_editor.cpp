// The size editor's buttons over real plans: "+" makes the resized zone's
// rooms bigger and "−" smaller, and nothing else is pinned by the click.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/pages/size_editor.h"
#include "app/plan_view.h"
#include "settings/settings.h"
#include "store/plan_store.h"

namespace nak {
namespace {

using app::ZoneGroup;

// One plot to sweep; what is used just to name the case in failure messages.
struct PlanCase {
    const char* what;
    double length, breadth;
    int floors, bedrooms;
    const char* facing;
    const char* biz;
};

const PlanCase kPlans[] = {
    {"default home", 40, 60, 2, 3, "E", ""},
    {"small home", 30, 45, 1, 2, "N", ""},
    {"wide home", 60, 40, 3, 4, "S", ""},
    {"deep home", 25, 70, 2, 3, "W", ""},
    {"retail shop", 40, 60, 2, 3, "NE", "retail"},
};

// An unknown code gives -1, which is below any real area, so a group that disappears after "+"
// fails the comparison instead of passing unnoticed.
long long areaOf(const app::SizeEditor& ed, const std::string& code) {
    for (const ZoneGroup& g : ed.groups())
        if (g.code == code) return g.area;
    return -1;
}

TEST(SizeEditor, PlusNeverShrinksTheResizedGroupAndMinusNeverGrowsIt) {
    for (const PlanCase& c : kPlans) {
        // Declared before the store, which holds its address, so it is destroyed after it.
        MemorySettings settings;
        PlanStore store(&settings);
        store.init({});
        store.update([&c](SavedInput& s) {
            s.length = c.length;
            s.breadth = c.breadth;
            s.floors = c.floors;
            s.bedrooms = c.bedrooms;
            s.facing = c.facing;
            s.biz = c.biz;
        });
        ASSERT_TRUE(store.current()) << c.what;
        app::SizeEditor ed(store);
        ed.show(store.current()->plan);
        // A copy, because each later show() replaces the editor's own groups while the loop still
        // needs the codes. The index i also picks the row, so groups and rows must stay in the
        // same order.
        const std::vector<ZoneGroup> groups = ed.groups();
        ASSERT_FALSE(groups.empty()) << c.what;
        for (size_t i = 0; i < groups.size(); ++i) {
            for (int sign : {+1, -1}) {
                // Clears the target left by the previous click, so that each button starts from
                // the same plan.
                store.setTargets(Dyn::object());
                ed.show(store.current()->plan);
                const long long before = areaOf(ed, groups[i].code);
                QPushButton* b = sign > 0 ? ed.rows()[i].plus : ed.rows()[i].minus;
                // A disabled button offers no step in that direction, so there is nothing to
                // compare.
                if (!b->isEnabled()) continue;
                QTest::mouseClick(b, Qt::LeftButton);
                ASSERT_TRUE(store.current()) << c.what;
                // The editor measures the plan it was last given, so the new one is handed over
                // before the area is read.
                ed.show(store.current()->plan);
                const long long after = areaOf(ed, groups[i].code);
                const std::string at = std::string(c.what) + " " + groups[i].code + (sign > 0 ? " +" : " −") + " " +
                                       std::to_string(before) + " → " + std::to_string(after);
                if (sign > 0) {
                    EXPECT_GE(after, before) << at;
                } else {
                    EXPECT_LE(after, before) << at;
                }
                // Only the resized group's target is set (none when its rooms
                // cannot follow the button on this plot).
                EXPECT_LE(store.in().targets.size(), 1u) << at;
                // No target means that the click was turned down, and then the area must be
                // exactly what it was.
                if (store.in().targets.empty()) {
                    EXPECT_EQ(after, before) << at;
                }
            }
        }
    }
}

TEST(SizeEditor, PlusOnTheDefaultHomesDiningGrowsIt) {
    MemorySettings settings;
    PlanStore store(&settings);
    store.init({});
    app::SizeEditor ed(store);
    ed.show(store.current()->plan);
    // The size serves as "not found": no valid index equals it, so the assertion after the loop
    // catches a missing dining group.
    size_t dining = ed.groups().size();
    for (size_t i = 0; i < ed.groups().size(); ++i)
        if (ed.groups()[i].labels.join(" ").contains("Dining")) dining = i;
    ASSERT_LT(dining, ed.groups().size());
    const ZoneGroup before = ed.groups()[dining];
    std::vector<std::string> order;
    for (const ZoneGroup& g : ed.groups()) order.push_back(g.code);
    QTest::mouseClick(ed.rows()[dining].plus, Qt::LeftButton);
    ed.show(store.current()->plan);
    // Strictly greater, unlike the sweep above, which also accepts an unchanged area: on this plan
    // the step has to work.
    EXPECT_GT(areaOf(ed, before.code), before.area);
    std::vector<std::string> now;
    for (const ZoneGroup& g : ed.groups()) now.push_back(g.code);
    EXPECT_EQ(now, order) << "the rows keep their order";
}

}  // namespace
}  // namespace nak
