// A bungalow's house edited on the Plan tab with the mouse: the Details tab's
// zone balance of the whole plot follows the swapped rooms.
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "app/components/nav.h"
#include "app/pages/details_balance.h"
#include "app/pages/details_screen.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/room_edit_layer.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

class SiteEditWindowTest : public testing_support::WindowTest {
protected:
    // Fetched on each call rather than kept, so that the tests do not hold on to a layer of an
    // earlier page.
    app::RoomEditLayer* layer() const {
        return static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab))->drawingCard()->editLayer();
    }
    // Looks for the room on the ground floor only, where each entry of rooms_floors is a pair of
    // floor name and floor data. The middle is worked out in plan units, so x = 10 with w = 12
    // gives 16, and the layer then turns it into a point for the mouse.
    QPoint centreOf(const std::string& label) const {
        for (const auto& e : store->current()->plan["rooms_floors"])
            if (e[0] == "Ground Floor")
                for (const auto& r : e[1]["rects"])
                    if (r["label"] == label)
                        return layer()
                            ->pointOf(r["x"].get<double>() + r["w"].get<double>() / 2,
                                      r["y"].get<double>() + r["h"].get<double>() / 2)
                            .toPoint();
        // A function that returns a value cannot use gtest's fatal checks, so the failure is
        // recorded and (0, 0) is returned.
        ADD_FAILURE() << "no room " << label;
        return {};
    }
    // The Details tab's zone-by-zone line of the zone that holds the pooja room.
    QString poojaZone() {
        // This leaves the Details tab in front, so a test must go back to the Plan tab before it
        // uses the mouse on the drawing.
        QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
        settle();
        auto* page = static_cast<app::DetailsScreen*>(shell()->page(HomeShell::DetailsTab));
        app::BalanceCard* card = page->balanceCard();
        // A failed search returns a message instead of a zone; it contains none of the expected
        // rooms and shows up in the test's output.
        if (!card) return "no balance card";
        // The button toggles, so it is pressed only while the details are closed; a second call
        // would otherwise close them.
        if (!card->zoneDetails()->isVisibleTo(card)) QTest::mouseClick(card->zoneToggle(), Qt::LeftButton);
        settle();
        for (QLabel* l : card->zoneDetails()->findChildren<QLabel*>())
            if (l->text().contains("in it:") && l->text().contains("Pooja")) return l->text();
        return "no zone with the pooja room";
    }
};

TEST_F(SiteEditWindowTest, ASwapOnTheDrawingMovesTheRoomsInTheSitesBalance) {
    store->update([](SavedInput& in) {
        in.biz = "bungalow";
        in.length = 100;
        in.breadth = 100;
    });
    settle();
    ASSERT_FALSE(store->site().is_null());
    const QString before = poojaZone();
    // The starting point must be one-sided, with the home office beside the pooja room and the
    // guest room elsewhere. Otherwise the swap would change nothing in this zone.
    EXPECT_TRUE(before.contains("Home office")) << before.toStdString();
    EXPECT_FALSE(before.contains("Guest room")) << before.toStdString();
    // On the Plan tab: the guest room dragged onto the home office.
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    ASSERT_TRUE(layer()->editable());
    const QPoint from = centreOf("Guest room"), to = centreOf("Home office");
    QTest::mousePress(layer(), Qt::LeftButton, {}, from);
    // The drag goes in eight small moves, like a hand's, and k = 8 ends exactly on the target.
    // Between x = 100 and x = 180 the stops are 110, 120 and so on to 180.
    for (int k = 1; k <= 8; ++k) {
        const QPoint p = from + (to - from) * k / 8;
        // The event is built by hand to state that the left button is held. A move has no button
        // of its own, hence NoButton first and LeftButton among those down.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), layer()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(layer(), &e);
    }
    QTest::mouseRelease(layer(), Qt::LeftButton, {}, to);
    settle();
    // The swap moves two rooms but counts as one edit, so a single undo takes it back.
    ASSERT_EQ(store->roomEdits().size(), 1u);
    const QString after = poojaZone();
    EXPECT_TRUE(after.contains("Guest room")) << after.toStdString();
    EXPECT_FALSE(after.contains("Home office")) << after.toStdString();
    // Undo brings the planner's balance back.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(poojaZone(), before);
}

}  // namespace
}  // namespace nak
