// Editing rooms on the zoom page, driven with the mouse as a user does: the
// page opened by a double click on the Plan tab's blueprint, then a swap and
// a wall drag there, zoomed in and turned a quarter, each followed by the
// drawing on the page, and Undo after.
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "app/components/layout.h"
#include "app/components/nav.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/room_edit_layer.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

class ZoomEditTest : public testing_support::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
        settle();
        app::RoomEditLayer* onTab = card()->editLayer();
        ASSERT_TRUE(onTab->editable());
        // A double click on the blueprint opens the zoom page.
        const QPoint mid = onTab->pointOf(0.5, 0.5).toPoint();
        QTest::mouseDClick(onTab, Qt::LeftButton, {}, mid);
        settle();
        zoom = window->findChild<app::PlanZoomPage*>();
        ASSERT_NE(zoom, nullptr);
        ASSERT_NE(zoom->editLayer(), nullptr);
        ASSERT_TRUE(layer()->editable());
    }
    app::DrawingCard* card() const {
        return static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab))->drawingCard();
    }
    app::RoomEditLayer* layer() const { return zoom->editLayer(); }
    const Dyn& rects() const {
        for (const auto& e : store->current()->plan["rooms_floors"])
            if (e[0] == "Ground Floor") return e[1]["rects"];
        throw std::runtime_error("no ground floor");
    }
    const Dyn& rect(const std::string& label) const {
        for (const auto& r : rects())
            if (r["label"] == label) return r;
        throw std::runtime_error("no room " + label);
    }
    QPoint at(const std::string& label, double fx, double fy) const {
        const Dyn& r = rect(label);
        return layer()
            ->pointOf(r["x"].get<double>() + r["w"].get<double>() * fx, r["y"].get<double>() + r["h"].get<double>() * fy)
            .toPoint();
    }
    void press(QPoint p) { QTest::mousePress(layer(), Qt::LeftButton, {}, p); }
    void moveHeld(QPoint to) {
        QMouseEvent e(QEvent::MouseMove, QPointF(to), layer()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(layer(), &e);
    }
    void drag(QPoint from, QPoint to) {
        press(from);
        for (int k = 1; k <= 8; ++k) moveHeld(from + (to - from) * k / 8);
    }
    void release(QPoint p) {
        QTest::mouseRelease(layer(), Qt::LeftButton, {}, p);
        settle();
    }
    void shot(const char* name) const {
        const QString dir = qEnvironmentVariable("NAKSHARA_EDIT_SHOTS");
        if (!dir.isEmpty()) window->grab().save(dir + "/" + name + ".png");
    }
    // The page's view: zoomed by the zoom-in button `zoomIns` times, turned
    // by the turn button when asked.
    void frame(int zoomIns, bool turn) {
        if (turn) QTest::mouseClick(zoom->turnButton(), Qt::LeftButton);
        for (int i = 0; i < zoomIns; ++i) QTest::mouseClick(zoom->zoomInButton(), Qt::LeftButton);
        settle();
    }

    app::PlanZoomPage* zoom = nullptr;
};

TEST_F(ZoomEditTest, ASwapOnTheZoomPageIsOneUndoStepAndTheDrawingFollows) {
    const Dyn storeRect = rect("Store");
    const QPoint from = at("Dining", 0.5, 0.5), to = at("Store", 0.5, 0.5);
    drag(from, to);
    EXPECT_TRUE(layer()->dragging());
    EXPECT_EQ(layer()->tagText(), "SW  Avoid this zone  — best: W, E");
    EXPECT_TRUE(zoom->hintLabel()->text().contains("Dining")) << zoom->hintLabel()->text().toStdString();
    shot("zoom-swap-drag");
    release(to);
    shot("zoom-swap-dropped");
    ASSERT_EQ(store->roomEdits().size(), 1u);
    EXPECT_EQ(store->roomEdits()[0]["op"], "swap");
    EXPECT_EQ(rect("Dining")["y"], storeRect["y"]);
    EXPECT_EQ(rect("Dining")["code"], "SW");
    // The page stays open and shows the edited plan: the dining room now
    // stands where the store was, and a press there grabs it again.
    EXPECT_EQ(window->findChild<app::PlanZoomPage*>(), zoom);
    EXPECT_EQ(layer()->selected() >= 0 ? rects()[size_t(layer()->selected())]["label"] : Dyn(), "Dining");
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(store->roomEdits().empty());
    EXPECT_EQ(rect("Store"), storeRect);
    EXPECT_EQ(window->findChild<app::PlanZoomPage*>(), zoom);
}

TEST_F(ZoomEditTest, AWallDragSnapsToHalfFeetAtEveryZoomAndTurn) {
    // Dining (12 × 12.5 ft) over Stairs: its south wall at 39.5 ft. The
    // pointer goes 2.2 ft south of it on the plan, however the page shows it.
    struct Case {
        int zoomIns;
        bool turned;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << c.zoomIns << (c.turned ? " turned" : ""));
        frame(c.zoomIns, c.turned);
        const QPoint wall = at("Dining", 0.4, 1.0);
        // A point 2 px inside the room, whichever way the wall runs on screen.
        const QPoint inside = at("Dining", 0.4, 0.5);
        const QPoint start = wall + (inside - wall) * (2.0 / std::max(1.0, QLineF(wall, inside).length()));
        const Dyn& d = rect("Dining");
        const QPointF south = layer()->pointOf(d["x"].get<double>() + d["w"].get<double>() * 0.4,
                                               d["y"].get<double>() + d["h"].get<double>() + 2.2 / 60.0);
        const QPoint to = start + (south.toPoint() - wall);
        drag(start, to);
        ASSERT_TRUE(layer()->dragging());
        if (c.zoomIns == 2) shot("zoom-wall-drag");
        release(to);
        ASSERT_EQ(store->roomEdits().size(), 1u);
        EXPECT_EQ(store->roomEdits()[0]["side"], "B");
        EXPECT_DOUBLE_EQ(store->roomEdits()[0]["by"].get<double>(), 2.0);
        EXPECT_EQ(rect("Dining")["area"], 174);
        // Undo from the keyboard while the page is open.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(store->roomEdits().empty());
        EXPECT_EQ(rect("Dining")["area"], 150);
        QTest::mouseClick(zoom->fitButton(), Qt::LeftButton);
        if (c.turned) QTest::mouseClick(zoom->turnButton(), Qt::LeftButton);
        settle();
    }
}

TEST_F(ZoomEditTest, OnATurnedPageCtrlArrowsMoveTheWallThatLiesThatWayOnScreen) {
    frame(0, true);
    // Tab from the view reaches the rooms; a click chooses the dining room.
    zoom->view()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zoom->view(), Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), layer());
    QTest::mouseClick(layer(), Qt::LeftButton, {}, at("Dining", 0.5, 0.5));
    settle();
    // Turned a quarter clockwise, the plan's north lies to the right of the screen.
    struct Case {
        Qt::Key key;
        const char* side;
    };
    for (const Case c : {Case{Qt::Key_Right, "T"}, Case{Qt::Key_Left, "B"}}) {
        SCOPED_TRACE(c.side);
        QTest::keyClick(layer(), c.key, Qt::ControlModifier);
        settle();
        ASSERT_EQ(store->roomEdits().size(), 1u);
        EXPECT_EQ(store->roomEdits()[0]["side"], c.side);
        EXPECT_DOUBLE_EQ(store->roomEdits()[0]["by"].get<double>(), 0.5);
        EXPECT_EQ(rect("Dining")["area"], 156);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(store->roomEdits().empty());
    }
}

TEST_F(ZoomEditTest, ADragOnOpenSpacePansAndEditsNothing) {
    frame(2, false);
    const QTransform before = zoom->view()->matrix();
    // The courtyard is open space: dragging it moves the view.
    const QPoint from = at("Courtyard", 0.5, 0.5);
    QTest::mousePress(layer(), Qt::LeftButton, {}, from);
    for (int k = 1; k <= 4; ++k) {
        const QPoint p = from + QPoint(10 * k, 6 * k);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), layer()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(zoom->view(), &e);  // the view holds the grab of a press it took
    }
    QTest::mouseRelease(zoom->view(), Qt::LeftButton, {}, from + QPoint(40, 24));
    settle();
    EXPECT_NE(zoom->view()->matrix(), before);
    EXPECT_TRUE(store->roomEdits().empty());
}

}  // namespace
}  // namespace nak
