// The window driven from the keyboard alone: every key goes to the control
// that has the focus, as a user's would. Filling the Plot page, drawing a
// free-form plot, Design, the floor chips, the zoom page, a theme and a
// language change; after each step the focus is where the user is.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/components/accessible.h"
#include "app/components/inputs.h"
#include "app/components/nav.h"
#include "app/pages/freeform_canvas.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_export_dialog.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/plot_shape.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

class KeyboardTest : public testing_support::WindowTest {
protected:
    static QWidget* focused() { return QApplication::focusWidget(); }
    // A key pressed where the focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = focused();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, key, mods);
        settle();
    }
    static void type(const QString& text) {
        QWidget* f = focused();
        ASSERT_NE(f, nullptr);
        QTest::keyClicks(f, text);
        settle();
    }
    app::PlotScreen* plot() const { return static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab)); }
    app::PlanScreen* plan() const { return static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab)); }
    app::PlanZoomPage* zoomPage() const { return window->findChild<app::PlanZoomPage*>(); }
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        settle();
    }
};

TEST_F(KeyboardTest, FillThePlotPageThenDesign) {
    // The window opens with the focus on the Plot page's first control.
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(plot()->isAncestorOf(focused()));
    QLineEdit* length = plot()->plotSection()->lengthBox()->field();
    length->setFocus(Qt::TabFocusReason);
    press(Qt::Key_A, Qt::ControlModifier);
    type("45");
    EXPECT_EQ(store->in().length, 45);
    // The re-plan's headline figures are announced.
    EXPECT_EQ(app::lastAnnouncement(),
              "Plot area: 2,700 sq ft · Total built-up: 3,240 sq ft · Estimated cost: ₹58.32 L");
    // A number the box does not take: the reader hears its range, which the
    // field keeps as its description until the text is used again.
    press(Qt::Key_A, Qt::ControlModifier);
    type("3");
    const QString range = plot()->plotSection()->lengthBox()->rangeLine()->text();
    ASSERT_FALSE(range.isEmpty());
    EXPECT_EQ(app::lastAnnouncement(), "Length (ft): " + range);
    EXPECT_EQ(length->accessibleDescription(), range);
    type("9");
    EXPECT_EQ(store->in().length, 39);
    EXPECT_TRUE(length->accessibleDescription().isEmpty());
    press(Qt::Key_A, Qt::ControlModifier);
    type("45");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), plot()->plotSection()->breadthBox()->field());
    press(Qt::Key_A, Qt::ControlModifier);
    type("70");
    EXPECT_EQ(store->in().breadth, 70);

    // Enter presses a focused segment as Space does.
    QPushButton* threeFloors = plot()->plotSection()->floors()->button(2);
    threeFloors->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(store->in().floors, 3);
    app::Stepper* bedrooms = plot()->plotSection()->bedrooms();
    bedrooms->plus()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(store->in().bedrooms, 4);
    // The stepper's new value is announced.
    EXPECT_EQ(app::lastAnnouncement(), "Bedrooms: 4");

    // Design: the Plan tab opens and the focus goes into it, not nowhere.
    plot()->designButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(plan()->isAncestorOf(focused())) << focused()->metaObject()->className();
    // The window reads as its title (the plan changed: marked) and the tab it shows.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Name),
              "Untitled plan* — Vediza Nakshara · Plan");
}

TEST_F(KeyboardTest, DrawAFreeFormPlotWithTheArrowsAndAsTypedCorners) {
    app::FreeformSection* free = plot()->freeformSection();
    app::FreeformCanvas* canvas = free->canvas();
    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), canvas);
    // The cursor starts at the middle of the 50-step grid: 30 ft of the 60 ft span.
    press(Qt::Key_Return);
    EXPECT_EQ(store->in().points, Dyn::parse("[[30.0, 30.0]]"));
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);  // ten steps: 12 ft
    press(Qt::Key_Return);
    for (int i = 0; i < 10; ++i) press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(store->in().points, Dyn::parse("[[30.0, 30.0], [42.0, 30.0], [42.0, 42.0]]"));
    // Backspace takes the last corner away, as Undo does.
    press(Qt::Key_Backspace);
    EXPECT_EQ(store->in().points.size(), 2u);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    EXPECT_EQ(store->in().points[2], Dyn::parse("[40.8, 42.0]"));
    // A reader hears the corners and the cursor.
    const QStringList alt = app::textAlternative(canvas);
    ASSERT_EQ(alt.size(), 2);
    EXPECT_EQ(alt[0], "points: 30, 30; 42, 30; 40.8, 42 ft");
    EXPECT_EQ(alt[1], "Cursor: 40.8, 42 ft");
    // The cursor stops at the grid's edge.
    for (int i = 0; i < 60; ++i) press(Qt::Key_Up);
    EXPECT_EQ(canvas->cursor(), QPoint(34, 0));

    // The typed list shows the corners and takes a list typed over it.
    QLineEdit* typed = free->typed();
    EXPECT_EQ(typed->text(), "30, 30; 42, 30; 40.8, 42");
    typed->setFocus(Qt::TabFocusReason);
    press(Qt::Key_A, Qt::ControlModifier);
    type("0, 0; 40, 0; 40, 30; 0 30");
    press(Qt::Key_Return);
    EXPECT_EQ(store->in().points, Dyn::parse("[[0.0, 0.0], [40.0, 0.0], [40.0, 30.0], [0.0, 30.0]]"));
    EXPECT_TRUE(free->status()->text().startsWith("Area ≈ 1200 sq ft · 4 points"));
    // A list that does not read changes nothing and stays in the box.
    struct Bad {
        const char* text;
    } bad[] = {{"0, 0; 40"}, {"0, 0; 40, x"}, {"0, 0; -5, 3"}, {"1 2 3"}};
    for (const Bad& b : bad) {
        press(Qt::Key_A, Qt::ControlModifier);
        type(b.text);
        press(Qt::Key_Return);
        EXPECT_EQ(store->in().points.size(), 4u) << b.text;
        EXPECT_EQ(typed->text(), b.text);
    }
}

TEST_F(KeyboardTest, FloorChipsComeRightAfterTheDrawingsTitle) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    app::DrawingCard* card = plan()->drawingCard();
    const size_t before = card->chips().size();
    // A re-plan makes the chips again; the order is set again with them.
    store->update([](SavedInput& s) { s.floors = 3; });
    settle();
    ASSERT_EQ(card->chips().size(), before + 1);
    card->toggleButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), card->chips()[0]);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), card->chips()[1]);
    // Enter on a chip shows its floor.
    press(Qt::Key_Return);
    EXPECT_TRUE(card->chips()[1]->isChecked());
    EXPECT_EQ(plan()->selectedFloor(), "Floor 1 (Upper)");
    for (size_t i = 2; i < card->chips().size(); ++i) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), card->chips()[i]) << i;
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), card->exportButton());
}

TEST_F(KeyboardTest, ExportFromTheKeyboard) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    QPushButton* exportButton = plan()->drawingCard()->exportButton();
    exportButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    auto* dlg = window->findChild<app::ExportDialog*>();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    // The dialog has the focus; its file box names the drawing.
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(dlg->isAncestorOf(focused()));
    const QString file = QDir(dir.path()).filePath("plan.png");
    dlg->pathEdit()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_A, Qt::ControlModifier);
    type(file);
    // Return presses the dialog's own Save button.
    press(Qt::Key_Return);
    EXPECT_TRUE(QFileInfo::exists(file));
    settle();
    // Back in the window, the Export button is where its focus is.
    EXPECT_EQ(window->focusWidget(), exportButton);
}

TEST_F(KeyboardTest, TheZoomPageKeepsTheFocusAndGivesItBack) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    app::PlanSheet* sheet = plan()->drawingCard()->sheet();
    sheet->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_NE(zoomPage(), nullptr);
    app::PlanZoomPage* page = zoomPage();
    EXPECT_EQ(focused(), page->view());
    // The arrows pan a zoomed drawing.
    press(Qt::Key_Plus);
    const double dx = page->view()->matrix().dx();
    press(Qt::Key_Right);
    EXPECT_LT(page->view()->matrix().dx(), dx);
    // Tab and Shift+Tab go round the page and never leave it.
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(focused() && page->isAncestorOf(focused())) << i;
    }
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(focused() && page->isAncestorOf(focused())) << i;
    }
    // The zoom buttons say which way they go.
    EXPECT_EQ(page->zoomInButton()->accessibleName(), "Zoom in");
    EXPECT_EQ(page->zoomOutButton()->accessibleName(), "Zoom out");
    // Escape closes it; the sheet that opened it has the focus again.
    press(Qt::Key_Escape);
    EXPECT_EQ(zoomPage(), nullptr);
    EXPECT_EQ(focused(), sheet);
}

TEST_F(KeyboardTest, FocusSurvivesThemeAndLanguageChanges) {
    QToolButton* theme = shell()->themeButton();
    EXPECT_TRUE(theme->isCheckable());
    EXPECT_TRUE(theme->isChecked());  // on: the dark theme
    theme->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    // The title bar was built again: its new theme button has the focus, off now.
    ASSERT_NE(shell()->themeButton(), nullptr);
    EXPECT_EQ(focused(), shell()->themeButton());
    EXPECT_FALSE(shell()->themeButton()->isChecked());

    QLineEdit* breadth = plot()->plotSection()->breadthBox()->field();
    breadth->setFocus(Qt::TabFocusReason);
    window->setLanguage("hi");
    settle();
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused(), plot()->plotSection()->breadthBox()->field());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Name).endsWith(" — वेदिज़ा नक्शा · प्लॉट"));
}

}  // namespace
}  // namespace nak
