// Editing rooms on the Plan tab's blueprint, driven with the mouse and the
// keyboard as a user does: a click selects, a drag swaps two rooms, a wall
// drag moves the wall in half-foot steps, a refused drag and Escape change
// nothing, the context menu changes a room's use, and Undo takes an edit back.
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "app/components/layout.h"
#include "app/components/nav.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/room_edit_layer.h"
#include "app_window_fixture.h"
#include "i18n/units.h"

namespace nak {
namespace {

using app::HomeShell;

class RoomEditTest : public testing_support::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
        settle();
        ASSERT_TRUE(layer()->editable());
    }
    app::DrawingCard* card() const {
        return static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab))->drawingCard();
    }
    app::RoomEditLayer* layer() const { return card()->editLayer(); }
    QString status() const { return card()->editStatus()->text(); }
    const Dyn& rects() const {
        for (const auto& e : store->current()->plan["rooms_floors"])
            if (e[0] == "Ground Floor") return e[1]["rects"];
        throw std::runtime_error("no ground floor");
    }
    int indexOf(const std::string& label) const {
        for (size_t i = 0; i < rects().size(); ++i)
            if (rects()[i]["label"] == label) return int(i);
        return -1;
    }
    const Dyn& rect(const std::string& label) const { return rects()[size_t(indexOf(label))]; }
    QPoint centreOf(const std::string& label) const {
        const Dyn& r = rect(label);
        return layer()
            ->pointOf(r["x"].get<double>() + r["w"].get<double>() / 2, r["y"].get<double>() + r["h"].get<double>() / 2)
            .toPoint();
    }
    // A point just inside the south wall of a room, a third of the way along it.
    QPoint southWallOf(const std::string& label) const {
        const Dyn& r = rect(label);
        return layer()
                   ->pointOf(r["x"].get<double>() + r["w"].get<double>() / 3, r["y"].get<double>() + r["h"].get<double>())
                   .toPoint() -
               QPoint(0, 2);
    }
    // Pixels per foot down the drawing.
    double pxPerFootY() const { return (layer()->pointOf(0, 1).y() - layer()->pointOf(0, 0).y()) / 60.0; }

    void press(QPoint at) { QTest::mousePress(layer(), Qt::LeftButton, {}, at); }
    void moveHeld(QPoint to) {
        QMouseEvent e(QEvent::MouseMove, QPointF(to), layer()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(layer(), &e);
    }
    // Presses at `from`, moves there in steps with the button held, and stops.
    void dragTo(QPoint from, QPoint to) {
        press(from);
        for (int k = 1; k <= 8; ++k) moveHeld(from + (to - from) * k / 8);
    }
    // With NAKSHARA_EDIT_SHOTS set to a folder, the drawing card as it looks
    // now is kept there as NAME.png (scripts/edit_shots.sh).
    void shot(const char* name) const {
        const QString dir = qEnvironmentVariable("NAKSHARA_EDIT_SHOTS");
        if (!dir.isEmpty()) card()->grab().save(dir + "/" + name + ".png");
    }
    void release(QPoint at) {
        QTest::mouseRelease(layer(), Qt::LeftButton, {}, at);
        settle();
    }
};

TEST_F(RoomEditTest, AClickSelectsARoomAndSaysItsVerdict) {
    QTest::mouseClick(layer(), Qt::LeftButton, {}, centreOf("Kitchen"));
    settle();
    EXPECT_EQ(layer()->selected(), indexOf("Kitchen"));
    EXPECT_TRUE(status().contains("Kitchen")) << status().toStdString();
    EXPECT_TRUE(status().contains("SE · 12×14 ft")) << status().toStdString();
    EXPECT_TRUE(status().contains("✅ Ideal zone  — best: SE")) << status().toStdString();
    shot("selected");
    EXPECT_EQ(window->findChild<app::PlanZoomPage*>(), nullptr);
    EXPECT_TRUE(store->roomEdits().empty());
    // The courtyard is open space: a click there opens the zoom page as before.
    QTest::mouseClick(layer(), Qt::LeftButton, {}, centreOf("Courtyard"));
    settle();
    EXPECT_NE(window->findChild<app::PlanZoomPage*>(), nullptr);
}

TEST_F(RoomEditTest, DraggingARoomOntoAnotherSwapsThemAsOneUndoStep) {
    const Dyn storeRect = rect("Store");
    dragTo(centreOf("Dining"), centreOf("Store"));
    // Before the drop: the dining room's verdict in the south-west.
    EXPECT_TRUE(layer()->dragging());
    EXPECT_TRUE(status().contains("Dining")) << status().toStdString();
    EXPECT_TRUE(status().contains("SW")) << status().toStdString();
    EXPECT_EQ(layer()->tagText(), "SW  Avoid this zone  — best: W, E");
    EXPECT_TRUE(store->roomEdits().empty());
    shot("swap-drag");
    release(centreOf("Store"));
    shot("swap-dropped");
    ASSERT_EQ(store->roomEdits().size(), 1u);
    EXPECT_EQ(store->roomEdits()[0]["op"], "swap");
    EXPECT_EQ(rect("Dining")["y"], storeRect["y"]);
    EXPECT_EQ(rect("Dining")["code"], "SW");
    EXPECT_EQ(rect("Store")["code"], "W");
    EXPECT_EQ(layer()->selected(), indexOf("Dining"));  // the moved room stays selected
    // Undo takes the swap back.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(store->roomEdits().empty());
    EXPECT_EQ(rect("Store"), storeRect);
}

TEST_F(RoomEditTest, AWallDragMovesTheWallInHalfFootSteps) {
    // Dining (12 × 12.5 ft) over Stairs: its south wall at 39.5 ft.
    const QPoint at = southWallOf("Dining");
    struct Case {
        double feet;  // how far the pointer goes south
        double by;    // the wall's move, snapped to half feet
        long long area;
    };
    for (const Case c : {Case{2.2, 2.0, 174}, Case{3.3, 3.5, 192}, Case{-1.3, -1.5, 132}}) {
        SCOPED_TRACE(c.feet);
        const QPoint to = at + QPoint(0, int(std::lround(c.feet * pxPerFootY())));
        dragTo(at, to);
        EXPECT_TRUE(layer()->dragging());
        if (c.by == 2.0) shot("wall-drag");
        release(to);
        ASSERT_EQ(store->roomEdits().size(), 1u);
        EXPECT_EQ(store->roomEdits()[0]["side"], "B");
        EXPECT_DOUBLE_EQ(store->roomEdits()[0]["by"].get<double>(), c.by);
        EXPECT_EQ(rect("Dining")["area"], c.area);
        store->resetEdits();
        settle();
    }
}

TEST_F(RoomEditTest, InMetresAWallSnapsToTenthsOfAMetre) {
    setUnits(Units{LengthUnit::Metres, AreaUnit::SqM});
    settle();
    ASSERT_TRUE(layer()->editable());
    const QPoint at = southWallOf("Dining");
    // 39.5 ft (12.04 m) and 2.2 ft more: 12.71 m, snapped to 12.7 m.
    const QPoint to = at + QPoint(0, int(std::lround(2.2 * pxPerFootY())));
    dragTo(at, to);
    release(to);
    setUnits(Units{});
    settle();
    ASSERT_EQ(store->roomEdits().size(), 1u);
    EXPECT_NEAR((39.5 + store->roomEdits()[0]["by"].get<double>()) * 0.3048, 12.7, 0.0001);
}

TEST_F(RoomEditTest, AWallStopsWhereTheRoomBeyondWouldGetTooSmall) {
    // Stairs (12 × 9 ft) may give at most 6 ft: dragging 12 ft stops there.
    const QPoint at = southWallOf("Dining");
    const QPoint to = at + QPoint(0, int(std::lround(12 * pxPerFootY())));
    dragTo(at, to);
    release(to);
    ASSERT_EQ(store->roomEdits().size(), 1u);
    EXPECT_DOUBLE_EQ(store->roomEdits()[0]["by"].get<double>(), 6.0);
    EXPECT_GE(rect("Stairs")["h"].get<double>() * 60, 3.0);
}

TEST_F(RoomEditTest, ARefusedDragChangesNothingAndSaysWhy) {
    const Dyn before = store->current()->plan;
    dragTo(centreOf("Entrance / Living room"), centreOf("Kitchen"));
    EXPECT_EQ(status(), "The entrance stays at the main door");
    shot("refused-drag");
    EXPECT_EQ(layer()->cursor().shape(), Qt::ForbiddenCursor);
    release(centreOf("Kitchen"));
    EXPECT_TRUE(store->roomEdits().empty());
    EXPECT_EQ(store->current()->plan, before);
}

TEST_F(RoomEditTest, EscapeCancelsADrag) {
    const Dyn before = store->current()->plan;
    const QPoint at = southWallOf("Dining");
    const QPoint to = at + QPoint(0, int(std::lround(3 * pxPerFootY())));
    dragTo(at, to);
    ASSERT_TRUE(layer()->dragging());
    QTest::keyClick(layer(), Qt::Key_Escape);
    EXPECT_FALSE(layer()->dragging());
    release(to);
    EXPECT_TRUE(store->roomEdits().empty());
    EXPECT_EQ(store->current()->plan, before);
}

TEST_F(RoomEditTest, ADoorDragsAlongItsRoomAndOntoAnotherSide) {
    // The kitchen's door opens on its west side (L), at the middle.
    const Dyn& k = rect("Kitchen");
    ASSERT_EQ(k["door"], "L");
    const double x = k["x"].get<double>(), y = k["y"].get<double>(), w = k["w"].get<double>(), h = k["h"].get<double>();
    const QPoint door = layer()->pointOf(x, y + h / 2).toPoint();
    // Up along the west wall, to a quarter of its height (13.5 ft: 3.375 → 3.5 ft).
    const QPoint up = layer()->pointOf(x + 0.01, y + h / 4).toPoint();
    dragTo(door, up);
    release(up);
    ASSERT_EQ(store->roomEdits().size(), 1u);
    EXPECT_EQ(rect("Kitchen")["door"], "L");
    EXPECT_DOUBLE_EQ(rect("Kitchen")["door_at"].get<double>(), std::round(3.5 / 13.5 * 10000) / 10000);
    // Then onto its north side, near its west end: no nearer than 1.5 ft.
    const QPoint from = layer()->pointOf(x, y + h / 4).toPoint();
    const QPoint top = layer()->pointOf(x + w * 0.02, y - 0.005).toPoint();
    dragTo(from, top);
    release(top);
    ASSERT_EQ(store->roomEdits().size(), 2u);
    EXPECT_EQ(rect("Kitchen")["door"], "T");
    EXPECT_DOUBLE_EQ(rect("Kitchen")["door_at"].get<double>(), std::round(1.5 / 12.5 * 10000) / 10000);
}

TEST_F(RoomEditTest, TheContextMenuChangesARoomsUse) {
    QMenu* menu = layer()->menuFor(indexOf("Bedroom"));
    ASSERT_NE(menu, nullptr);
    QMenu* use = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Change use") use = a->menu();
    ASSERT_NE(use, nullptr);
    QAction* study = nullptr;
    for (QAction* a : use->actions())
        if (a->text() == "Study") study = a;
    ASSERT_NE(study, nullptr);
    study->trigger();
    settle();
    EXPECT_EQ(indexOf("Bedroom"), -1);
    EXPECT_EQ(rect("Study")["furn"][0]["g"], "desk");
    EXPECT_TRUE(card()->resetEditsButton()->isEnabled());
    QTest::mouseClick(card()->resetEditsButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(store->roomEdits().empty());
    EXPECT_NE(indexOf("Bedroom"), -1);
    EXPECT_FALSE(card()->resetEditsButton()->isEnabled());
    delete menu;
}

}  // namespace
}  // namespace nak

namespace nak {
namespace {

// The same edits from the keyboard: the drawing's rooms are a tab stop after
// the sheet, the arrows choose a room, Ctrl+arrows move its walls, Shift+F10
// opens its menu, and what is said is the accessible name.
class RoomKeysTest : public RoomEditTest {
protected:
    void SetUp() override {
        RoomEditTest::SetUp();
        card()->sheet()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card()->sheet(), Qt::Key_Tab);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), layer());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        settle();
    }
    QString name() const { return layer()->accessibleName(); }
    // Chooses a room with the arrow keys, as a user walks to it.
    void walkTo(const std::string& label) {
        key(Qt::Key_Down);  // the first room
        for (int i = 0; i < 40 && layer()->selected() != indexOf(label); ++i) {
            // Toward the room: the larger gap first.
            const Dyn& at = rects()[size_t(layer()->selected())];
            const Dyn& to = rect(label);
            const double dx = to["x"].get<double>() - at["x"].get<double>();
            const double dy = to["y"].get<double>() - at["y"].get<double>();
            key(std::fabs(dy) >= std::fabs(dx) ? (dy > 0 ? Qt::Key_Down : Qt::Key_Up)
                                                : (dx > 0 ? Qt::Key_Right : Qt::Key_Left));
        }
        ASSERT_EQ(layer()->selected(), indexOf(label));
    }
};

TEST_F(RoomKeysTest, TheArrowsChooseRoomsAndTheNameSaysEachVerdict) {
    EXPECT_TRUE(name().startsWith("Arrow keys choose a room")) << name().toStdString();
    walkTo("Dining");
    EXPECT_TRUE(name().contains("Dining")) << name().toStdString();
    EXPECT_TRUE(name().contains("W · 12×12 ft  ✅ Ideal zone  — best: W, E")) << name().toStdString();
    // Down from the dining room: the stairs under it.
    key(Qt::Key_Down);
    EXPECT_EQ(layer()->selected(), indexOf("Stairs"));
    EXPECT_TRUE(name().contains("Stairs")) << name().toStdString();
    EXPECT_EQ(status(), name());
    shot("keys-selected");
    EXPECT_TRUE(store->roomEdits().empty());
}

TEST_F(RoomKeysTest, CtrlArrowsMoveTheChosenRoomsWallsOneStep) {
    walkTo("Dining");
    struct Case {
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        const char* side;
        double by;
        long long area;  // Dining, 12 × 12.5 ft
    };
    for (const Case c : {Case{Qt::ControlModifier, Qt::Key_Down, "B", 0.5, 156},
                         Case{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Down, "T", -0.5, 144},
                         Case{Qt::ControlModifier, Qt::Key_Up, "T", 0.5, 156}}) {
        SCOPED_TRACE(c.side);
        key(c.key, c.mods);
        ASSERT_EQ(store->roomEdits().size(), 1u);
        EXPECT_EQ(store->roomEdits()[0]["side"], c.side);
        EXPECT_DOUBLE_EQ(store->roomEdits()[0]["by"].get<double>(), c.by);
        EXPECT_EQ(rect("Dining")["area"], c.area);
        EXPECT_EQ(layer()->selected(), indexOf("Dining"));  // still chosen for the next step
        EXPECT_TRUE(name().contains("Dining")) << name().toStdString();
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(store->roomEdits().empty());
        layer()->setFocus(Qt::TabFocusReason);
    }
    // The west wall is the plot's: it cannot move, and the name says why.
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(store->roomEdits().empty());
    EXPECT_EQ(name(), "This wall has no room on its other side");
}

TEST_F(RoomKeysTest, ShiftF10OpensTheRoomsMenuAndItsKeysChangeTheUse) {
    walkTo("Bedroom");
    key(Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* use = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Change use") use = a;
    ASSERT_NE(use, nullptr);
    // Down to "Change use", Right into it, down to "Study", Return.
    while (menu->activeAction() != use) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub, menu);
    QAction* study = nullptr;
    for (QAction* a : sub->actions())
        if (a->text() == "Study") study = a;
    ASSERT_NE(study, nullptr);
    for (int i = 0; i < 40 && sub->activeAction() != study; ++i) QTest::keyClick(sub, Qt::Key_Down);
    QTest::keyClick(sub, Qt::Key_Return);
    settle();
    ASSERT_EQ(store->roomEdits().size(), 1u);
    EXPECT_EQ(store->roomEdits()[0]["op"], "use");
    EXPECT_EQ(indexOf("Bedroom"), -1);
    EXPECT_EQ(layer()->selected(), indexOf("Study"));
}

}  // namespace
}  // namespace nak
