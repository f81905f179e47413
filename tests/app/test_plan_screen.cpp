// The Plan tab driven as a user does: floor chips, the zone/blueprint
// toggle, the sheet opening the zoom page, the zoom buttons, the room cards
// and the size editor, over a started window with throw-away settings.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/components/cards.h"
#include "app/components/layout.h"
#include "app/components/nav.h"
#include "app/pages/build_screen.h"
#include "app/pages/details_cards.h"
#include "app/pages/details_screen.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_export_dialog.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plan_summary.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/freeform_canvas.h"
#include "app/pages/plot_shape.h"
#include "app/pages/room_cards.h"
#include "app/pages/size_editor.h"
#include "app/components/inputs.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

// Clicks and types through the Plan tab of a started window and checks what its figures, drawing
// card, zoom page, room cards and size editor then show. The fixture opens the tab once, and its
// accessors look the page up again on each call, because a theme or language change replaces the
// pages and leaves older pointers stale. Inputs change either through the Plot tab's widgets or
// directly through store->update, and settle() lets the window catch up before rebuilt widgets are
// read. Texts are gathered from a widget's labels at any depth, hidden ones included. One test
// does without the window and shows a PlanScreen over a store that has no plan yet.
QStringList labelTexts(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
}

class PlanPageTest : public testing_support::WindowTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, since the rail clicked next belongs to the window it
        // opens.
        WindowTest::SetUp();
        QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
        settle();
    }
    // The cast is unchecked and holds as long as the page at PlanTab is a PlanScreen. The result
    // should not be kept across a theme or language change.
    app::PlanScreen* page() const { return static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab)); }
    app::DrawingCard* card() const { return page()->drawingCard(); }
    // Needs a current plan. The tests that run without one look at store->current() itself
    // instead.
    const Dyn& plan() const { return store->current()->plan; }
    // The chip of a floor by its label.
    QPushButton* chip(const QString& label) const {
        for (QPushButton* c : card()->chips())
            if (c->text() == label) return c;
        // Null when no chip carries the label. The text is compared as shown on the chip, so a
        // caller has to name a floor that the plan has at that moment.
        return nullptr;
    }
    // Null when the window has no zoom page among its children, which is how the tests tell that
    // it was closed.
    app::PlanZoomPage* zoomPage() const { return window->findChild<app::PlanZoomPage*>(); }
    void clickSheet() {
        app::PlanSheet* s = card()->sheet();
        // Aims at the middle of the drawn sheet, in the widget's own coordinates, so the click
        // lands on the drawing even where the widget is larger than the sheet.
        QTest::mouseClick(s, Qt::LeftButton, {}, s->sheetRect().center().toPoint());
        settle();
    }
};

// The figures follow from each other: 40 × 60 = 2,400 sq ft of plot; 60% of it on 2 floors is
// 2,880 built-up; 85% of that is 2,448 carpet; 2,880 / 2,400 gives an FSI of 1.2; and 2,880 ×
// ₹1,800 is ₹5,184,000, or 51.84 lakh.
TEST_F(PlanPageTest, SixFiguresOfTheDefaultHome) {
    const auto& cards = page()->summary()->cards();
    // Fatal, because the loop uses the index of a card to read the six expected entries.
    ASSERT_EQ(cards.size(), 6u);
    // The default home: 40 × 60 ft facing East, two floors, three bedrooms.
    const QStringList want[] = {
        {"PLOT AREA", "2,400 sq ft"},
        {"RECOMMENDED TYPE", QString::fromStdString(plan()["type"].get<std::string>())},
        {"TOTAL BUILT-UP", "2,880 sq ft"},
        {"CARPET AREA (≈85%)", "2,448 sq ft"},
        {"FSI (APPROX.)", "1.2"},
        {"ESTIMATED COST", "₹51.84 L", "₹1,800/sq ft"},
    };
    for (size_t i = 0; i < cards.size(); ++i) {
        const QStringList texts = labelTexts(cards[i]);
        // The wanted texts may stand anywhere among the card's labels, so neither their order nor
        // extra labels matter.
        for (const QString& w : want[i]) EXPECT_TRUE(texts.contains(w)) << i << " " << w.toStdString() << " in "
                                                                       << texts.join(" | ").toStdString();
    }
    EXPECT_EQ(page()->summary()->note()->text(),
              "Built-up assumes ~60% ground coverage over 2 floor(s); confirm the exact FSI/coverage with your local "
              "municipal bylaw.");
    EXPECT_EQ(page()->summary()->entrance()->text(), "🚪 Best entrance pada: Jayanta (E3, East side) — victory and success.");
}

TEST_F(PlanPageTest, FloorChipsChooseTheDrawingAndTheRoomCards) {
    // The strip has one chip more than the home has floors: two floors give three chips.
    ASSERT_EQ(card()->chips().size(), 3u);
    EXPECT_EQ(card()->chips()[0]->text(), "Ground Floor");
    EXPECT_TRUE(card()->chips()[0]->isChecked());
    EXPECT_EQ(card()->caption()->text(), "↑ North · 40×60 ft");
    EXPECT_EQ(card()->drawing().title, "Ground Floor · Architectural blueprint (dimensioned + furnished)");
    const size_t groundRooms = page()->roomCards()->cards().size();
    EXPECT_GT(groundRooms, 3u);
    EXPECT_EQ(page()->roomCards()->utilities().size(), 2u);  // sump and septic tank

    QTest::mouseClick(chip("Floor 1 (Upper)"), Qt::LeftButton);
    settle();
    EXPECT_EQ(page()->selectedFloor(), "Floor 1 (Upper)");
    EXPECT_TRUE(chip("Floor 1 (Upper)")->isChecked());
    EXPECT_FALSE(chip("Ground Floor")->isChecked());
    EXPECT_EQ(card()->drawing().title, "Floor 1 (Upper) · Architectural blueprint (dimensioned + furnished)");
    // The file stem takes the floor as floor-1, without the spaces and the bracketed part of its
    // label.
    EXPECT_EQ(card()->drawing().fileStem, "nakshara-40x60-E-floor-1-blueprint");
    EXPECT_TRUE(page()->roomCards()->utilities().empty());  // below ground only on the ground floor
    for (app::RoomCard* rc : page()->roomCards()->cards())
        EXPECT_TRUE(rc->closeUp()->drawing().title.startsWith("Floor 1 (Upper) · "));

    // A re-plan that removes the floor goes back to the ground floor.
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    QTest::mouseClick(plot->plotSection()->floors()->button(0), Qt::LeftButton);  // "G"
    // Read with no settle() in between: a click on a floors button must reach the store at once.
    ASSERT_EQ(store->in().floors, 1);
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    EXPECT_EQ(page()->selectedFloor(), "Ground Floor");
    EXPECT_TRUE(chip("Ground Floor")->isChecked());
}

// The chosen floor and the zone-map mode survive a theme or language change
// (the pages are built anew), as they survive tab switches; so does the
// free-form canvas's span on the Plot tab.
TEST_F(PlanPageTest, FloorModeAndCanvasSpanSurviveThemeAndLanguage) {
    QTest::mouseClick(chip("Floor 1 (Upper)"), Qt::LeftButton);
    QTest::mouseClick(card()->toggleButton(), Qt::LeftButton);
    settle();
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QLineEdit* span = plot->freeformSection()->span()->field();
    span->setFocus();
    // Typed keys replace a selection, so the old span does not end up in front of the new digits.
    span->selectAll();
    QTest::keyClicks(span, "120");
    ASSERT_DOUBLE_EQ(plot->freeformSection()->spanFeet(), 120);

    // Kept for comparing addresses and not to be dereferenced later, since the rebuild replaces
    // the page it points to.
    const app::PlanScreen* before = page();
    QTest::mouseClick(shell()->themeButton(), Qt::LeftButton);
    settle();
    // Without this proof that the page is a new one, the checks below would pass even if nothing
    // had been rebuilt or restored.
    ASSERT_NE(page(), before);
    EXPECT_EQ(page()->selectedFloor(), "Floor 1 (Upper)");
    EXPECT_TRUE(page()->zoneMode());
    EXPECT_TRUE(chip("Floor 1 (Upper)")->isChecked());
    EXPECT_EQ(card()->title(), "Vediza zone map");
    EXPECT_EQ(card()->drawing().title, "Floor 1 (Upper) · Vediza zone map");

    setLang("hi", settings.get());
    settle();
    EXPECT_EQ(page()->selectedFloor(), "Floor 1 (Upper)");
    EXPECT_TRUE(page()->zoneMode());
    // Looked up again, because the page fetched at the start of the test was replaced by the
    // rebuilds.
    plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    EXPECT_DOUBLE_EQ(plot->freeformSection()->spanFeet(), 120);
    // The span must agree in three places: the value the section reports, the text in its field
    // and the canvas that draws with it.
    EXPECT_EQ(plot->freeformSection()->span()->field()->text(), "120");
    EXPECT_DOUBLE_EQ(plot->freeformSection()->canvas()->span(), 120);
}

TEST_F(PlanPageTest, ToggleSwitchesBetweenBlueprintAndZoneMap) {
    // This pointer serves the whole test, so neither a mode switch nor a floor change may replace
    // the button.
    QToolButton* toggle = card()->toggleButton();
    EXPECT_EQ(card()->title(), "Architectural blueprint (dimensioned + furnished)");
    EXPECT_EQ(toggle->toolTip(), "Show Vediza zones");
    // The aspect is width over height, so a plot 40 wide and 60 deep gives about 0.67.
    EXPECT_DOUBLE_EQ(card()->sheet()->aspect(), 40.0 / 60.0);
    // A click on the blueprint chooses a room: the legend says a double click zooms.
    EXPECT_TRUE(card()->legendText().contains("🔍 Double-click the plan to zoom")) << card()->legendText().toStdString();
    EXPECT_TRUE(card()->legendText().endsWith("┅ dashed = below ground (sump / septic)"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    settle();
    EXPECT_TRUE(page()->zoneMode());
    EXPECT_EQ(card()->title(), "Vediza zone map");
    EXPECT_EQ(toggle->toolTip(), "Show blueprint");
    EXPECT_EQ(card()->drawing().title, "Ground Floor · Vediza zone map");
    EXPECT_EQ(card()->drawing().fileStem, "nakshara-40x60-E-ground-zones");
    EXPECT_TRUE(card()->legendText().startsWith("🟩 Good pada"));
    EXPECT_TRUE(card()->legendText().contains("— 16 zone lines from the centre"));
    // The mode survives a floor change and a re-plan.
    QTest::mouseClick(chip("Floor 1 (Upper)"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(page()->zoneMode());
    QTest::mouseClick(toggle, Qt::LeftButton);
    // There is no settle() after the click, so the mode and the card's title have to change within
    // the click itself.
    EXPECT_FALSE(page()->zoneMode());
    EXPECT_EQ(card()->title(), "Architectural blueprint (dimensioned + furnished)");
}

TEST_F(PlanPageTest, SheetOpensTheZoomPageWithItsButtons) {
    clickSheet();
    app::PlanZoomPage* z = zoomPage();
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->isVisible());
    // The zoom page covers the whole window, the rail included, and is not confined to the area of
    // the tab.
    EXPECT_EQ(z->geometry(), window->rect());
    EXPECT_EQ(z->title(), "Ground Floor · Architectural blueprint (dimensioned + furnished)");
    EXPECT_EQ(z->zoomOutButton()->toolTip(), "Zoom");
    EXPECT_EQ(z->fitButton()->toolTip(), "Fit");
    EXPECT_EQ(z->zoomInButton()->toolTip(), "Zoom");
    EXPECT_EQ(z->turnButton()->toolTip(), "Turn");
    app::ZoomView* v = z->view();
    EXPECT_FALSE(v->turned());  // a tall drawing on a landscape window
    EXPECT_TRUE(v->matrix().isIdentity());
    // Three zooms in: 1.5, 2.25, 3.375, about the centre of the view.
    const double steps[] = {1.5, 2.25, 3.375};
    for (double s : steps) {
        QTest::mouseClick(z->zoomInButton(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(v->scale(), s);
    }
    const QPointF c(v->width() / 2.0, v->height() / 2.0);
    // Zooming about the centre means that the centre point maps onto itself. A wrong translation
    // would still give the right scale, so the point is checked as well.
    EXPECT_NEAR(v->matrix().map(c).x(), c.x(), 1e-9);
    EXPECT_NEAR(v->matrix().map(c).y(), c.y(), 1e-9);
    // On to the limit of 10 and no further.
    for (int i = 0; i < 6; ++i) QTest::mouseClick(z->zoomInButton(), Qt::LeftButton);
    // From 3.375 the clicks lead to 5.0625, then 7.59375, and the third would give about 11.39 but
    // stops at 10. The other three must change nothing.
    EXPECT_DOUBLE_EQ(v->scale(), 10.0);
    // Dragging pans, never past the drawing's edges.
    const QTransform before = v->matrix();
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(v, QPoint(230, 180));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(230, 180));
    // The matrix moves by as much as the mouse, in view pixels and not multiplied by the scale:
    // from (200, 200) to (230, 180) is 30 right and 20 up.
    EXPECT_NEAR(v->matrix().dx() - before.dx(), 30, 1e-9);
    EXPECT_NEAR(v->matrix().dy() - before.dy(), -20, 1e-9);
    for (int i = 0; i < 10; ++i) v->panBy(QPointF(5000, 5000));
    // Ten pushes of 5000 are far more than the drawing has to give. The translation stops at 0,
    // where the view's top left corner shows the top left of the unzoomed view.
    EXPECT_EQ(v->matrix().dx(), 0);
    EXPECT_EQ(v->matrix().dy(), 0);
    // Out all the way: the scale stops at 1 and the matrix is the identity again.
    for (int i = 0; i < 8; ++i) QTest::mouseClick(z->zoomOutButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v->scale(), 1.0);
    // Identity says more than a scale of 1: the translation left by the panning must be gone too.
    EXPECT_TRUE(v->matrix().isIdentity());
    QTest::mouseClick(z->zoomInButton(), Qt::LeftButton);
    QTest::mouseClick(z->fitButton(), Qt::LeftButton);
    EXPECT_TRUE(v->matrix().isIdentity());
    // Turn flips the quarter turn and resets the matrix.
    QTest::mouseClick(z->zoomInButton(), Qt::LeftButton);
    QTest::mouseClick(z->turnButton(), Qt::LeftButton);
    EXPECT_TRUE(v->turned());
    EXPECT_TRUE(v->matrix().isIdentity());
    // Turned by a quarter, the 40 : 60 sheet is drawn 60 : 40, so width over height is 1.5. The
    // tolerance leaves room for rounding.
    EXPECT_NEAR(v->sheetRect().width() / v->sheetRect().height(), 60.0 / 40.0, 0.01);
    // Back closes the page.
    QTest::mouseClick(z->backButton(), Qt::LeftButton);
    settle();
    // findChild also finds hidden widgets, so a null here means that the page has left the window
    // and was not merely hidden.
    EXPECT_EQ(zoomPage(), nullptr);
}

TEST_F(PlanPageTest, WheelZoomsAboutThePointerWithinTheLimits) {
    clickSheet();
    app::ZoomView* v = zoomPage()->view();
    const QPointF at(120, 90);
    // Sends a wheel event straight to the view with the pointer at a fixed place. The delta is in
    // eighths of a degree, so 120 is one notch of an ordinary mouse wheel; positive values zoom
    // in.
    auto wheel = [&](int delta) {
        QWheelEvent e(at, v->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &e);
    };
    wheel(120);
    // One notch multiplies the scale by 1.25, a finer step than the 1.5 of the buttons.
    EXPECT_DOUBLE_EQ(v->scale(), 1.25);
    EXPECT_NEAR(v->matrix().map(at).x(), at.x(), 1e-9);  // the point under the pointer stays
    for (int i = 0; i < 20; ++i) wheel(240);
    // Twenty double notches would go far beyond the limit, so the wheel must stop at the same 10
    // as the buttons.
    EXPECT_DOUBLE_EQ(v->scale(), 10.0);
    for (int i = 0; i < 30; ++i) wheel(-240);
    EXPECT_TRUE(v->matrix().isIdentity());
    // A pinch on a touchpad zooms too.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at,
                              v->mapToGlobal(at), v->mapToGlobal(at), 0.5, QPointF());
    QApplication::sendEvent(v, &pinch);
    // The gesture's value is a relative change: 0.5 on a scale of 1 gives 1 × (1 + 0.5) = 1.5.
    EXPECT_DOUBLE_EQ(v->scale(), 1.5);
    // Escape closes the page.
    QTest::keyClick(v, Qt::Key_Escape);
    settle();
    EXPECT_EQ(zoomPage(), nullptr);
}

TEST_F(PlanPageTest, AWideDrawingOnAPortraitWindowStartsTurned) {
    // A plot 60 wide and 20 deep has an aspect of 3, while the window below is 700 × 900 and so
    // higher than wide. The two disagree, and the view opens turned.
    store->update([](SavedInput& s) {
        s.length = 60;
        s.breadth = 20;
        s.floors = 1;
    });
    window->resize(700, 900);
    settle();
    clickSheet();
    ASSERT_NE(zoomPage(), nullptr);
    EXPECT_TRUE(zoomPage()->view()->turned());
    // The zoom page is closed before the window changes shape and opened again after, because the
    // test is about the turn a page starts with. On 1280 × 800 the same drawing needs none.
    QTest::mouseClick(zoomPage()->backButton(), Qt::LeftButton);
    settle();
    window->resize(1280, 800);
    settle();
    clickSheet();
    EXPECT_FALSE(zoomPage()->view()->turned());
}

TEST_F(PlanPageTest, RoomCardsShowGuidanceAndOpenTheirCloseUp) {
    app::RoomCard* kitchen = nullptr;
    for (app::RoomCard* rc : page()->roomCards()->cards())
        if (rc->heading()->text() == "🍳 Kitchen") kitchen = rc;
    // Fatal, since the rest of the test reads through this pointer, which stays null if no heading
    // matches.
    ASSERT_NE(kitchen, nullptr);
    EXPECT_TRUE(kitchen->size()->text().startsWith("SE · "));
    EXPECT_EQ(kitchen->verdict()->text(), "✅ Ideal zone  — best: SE");
    EXPECT_TRUE(kitchen->remedy()->isHidden());
    EXPECT_FALSE(kitchen->fixturesButton()->isHidden());
    EXPECT_TRUE(kitchen->fixturesButton()->text().startsWith("🔧 Fixtures inside ("));
    // The list of fixtures starts folded away and is opened by its button.
    EXPECT_FALSE(kitchen->fixtures()->isVisible());
    QTest::mouseClick(kitchen->fixturesButton(), Qt::LeftButton);
    EXPECT_TRUE(kitchen->fixtures()->isVisible());

    // The small drawing on the card opens the same zoom page as the floor's sheet, with the room's
    // name in the title in place of the drawing's kind.
    QTest::mouseClick(kitchen->closeUp(), Qt::LeftButton);
    settle();
    ASSERT_NE(zoomPage(), nullptr);
    EXPECT_EQ(zoomPage()->title(), "Ground Floor · Kitchen");
}

TEST_F(PlanPageTest, SizeEditorKeepsTheTargetUntilThePlotChanges) {
    app::SizeEditor* ed = page()->sizeEditor();
    ASSERT_NE(ed, nullptr);
    EXPECT_FALSE(ed->resetButton()->isVisible());
    ASSERT_FALSE(ed->groups().empty());
    // The first zone group that is a room.
    size_t g = 0;
    while (g < ed->groups().size() && ed->groups()[g].labels.join("") == "Courtyard") ++g;
    // If the courtyard were the only group, the index would have run past the end, so this guards
    // the reads below.
    ASSERT_LT(g, ed->groups().size());
    // Code and area are copied, because the click below leads to a re-plan that rebuilds the page,
    // after which the editor's groups have to be fetched again.
    const std::string code = ed->groups()[g].code;
    const long long before = ed->groups()[g].area;
    QTest::mouseClick(ed->rows()[g].plus, Qt::LeftButton);
    settle();
    // The store holds only this group's target, and the group grew.
    const Dyn& t = store->in().targets;
    EXPECT_EQ(t.size(), 1u);
    ASSERT_TRUE(t.contains(code));
    {
        long long now = 0;
        for (const auto& g : page()->sizeEditor()->groups())
            if (g.code == code) now = g.area;
        // The group is found again by its code and not by its place. Should it be missing, now
        // stays 0 and the check fails.
        EXPECT_GT(now, before);
    }
    // The page was rebuilt from the re-plan, which kept the targets.
    ed = page()->sizeEditor();
    EXPECT_TRUE(ed->resetButton()->isVisible());
    EXPECT_EQ(store->in().targets[code], t[code]);
    EXPECT_TRUE(ed->total()->text().startsWith("Rooms total: "));

    // Reset clears every target.
    QTest::mouseClick(ed->resetButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(store->in().targets.empty());
    EXPECT_FALSE(page()->sizeEditor()->resetButton()->isVisible());

    // A plot change clears the targets too.
    QTest::mouseClick(page()->sizeEditor()->rows()[g].minus, Qt::LeftButton);
    settle();
    ASSERT_FALSE(store->in().targets.empty());
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QLineEdit* length = plot->plotSection()->lengthBox()->field();
    length->setFocus();
    length->selectAll();
    QTest::keyClicks(length, "45");
    // Checked right after typing, without settle(): the targets belong to the old plot and have to
    // go together with the change of its size.
    EXPECT_TRUE(store->in().targets.empty());
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page()->sizeEditor()->resetButton()->isVisible());
    EXPECT_EQ(card()->caption()->text(), "↑ North · 45×60 ft");
}

TEST_F(PlanPageTest, ACutCornerShowsTheBlueprintRoomsAndNoSizeEditor) {
    // The user cuts the North-East corner on the Plot tab, then comes back.
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    choose(plot->shapeSection()->corner(0), "cut");
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    ASSERT_TRUE(plan()["rooms_floors"].is_null());  // no dissection for this plot
    // The cards come from the blueprint cells, the centre cell left out.
    const Dyn& cells = plan()["bp_floors"][0][1];
    size_t rooms = 0;
    // Each comparison adds 1 or 0, so this counts the cells whose code is not C.
    for (const Dyn& c : cells) rooms += c["code"] != "C";
    const auto& cards = page()->roomCards()->cards();
    // Fatal, because the first card is read below. The counts must match exactly: one card for
    // each cell that is not the centre.
    ASSERT_EQ(cards.size(), rooms);
    ASSERT_GT(rooms, 5u);
    // The first cell: the North-West utility, its cell's size in whole feet of the 40 × 60 ft footprint.
    EXPECT_EQ(cards[0]->heading()->text(), "▫️ Utility");
    EXPECT_EQ(cards[0]->size()->text(), "NW · 7×11 ft");
    for (app::RoomCard* rc : cards) EXPECT_FALSE(rc->heading()->text().trimmed().isEmpty());
    // Without the dissection's rooms there is no size editor (and no "Rooms total: 0").
    EXPECT_TRUE(page()->sizeEditor() == nullptr || page()->sizeEditor()->isHidden());
    // Back to a regular corner: the editor is there again.
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    // The Plot page was not rebuilt in this test, so the pointer taken before the cut is still
    // good. An empty choice stands for the regular corner.
    choose(plot->shapeSection()->corner(0), "");
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    ASSERT_NE(page()->sizeEditor(), nullptr);
    EXPECT_FALSE(page()->sizeEditor()->isHidden());
    // A visible editor is not enough; a total of zero would mean that it came back without the
    // rooms.
    EXPECT_NE(page()->sizeEditor()->total()->text(), "Rooms total: 0 sq ft");
}

TEST_F(PlanPageTest, ExportButtonOffersTheDrawingsName) {
    QTest::mouseClick(card()->exportButton(), Qt::LeftButton);
    settle();
    // The dialog must open without blocking, or the click above would not return and it could not
    // be looked up here.
    auto* dlg = window->findChild<app::ExportDialog*>();
    ASSERT_NE(dlg, nullptr);
    // The folder depends on where the dialog starts, so just the end of the path is fixed.
    EXPECT_TRUE(dlg->pathEdit()->text().endsWith("/nakshara-40x60-E-ground-blueprint.png"));
    dlg->reject();
}

TEST_F(PlanPageTest, ASiteShowsItsSelectedBuildingWithoutTheSizeEditor) {
    store->update([](SavedInput& s) {
        s.biz = "apartment";
        s.length = 80;
        s.breadth = 100;
    });
    settle();
    ASSERT_FALSE(store->site().is_null()) << store->siteError();
    // On a site, the current plan is that of the selected building, which is what the drawing and
    // room cards below are made from.
    ASSERT_TRUE(store->current());
    EXPECT_TRUE(card()->isVisible());
    EXPECT_FALSE(card()->chips().empty());
    EXPECT_FALSE(page()->roomCards()->cards().empty());
    // Either form will do: no editor at all, or one that is hidden.
    EXPECT_TRUE(page()->sizeEditor() == nullptr || page()->sizeEditor()->isHidden());
    // The site card comes first.
    EXPECT_FALSE(page()->siteSlot()->isHidden());
    // Back to a home: the editor returns.
    store->update([](SavedInput& s) { s.biz = ""; });
    settle();
    ASSERT_NE(page()->sizeEditor(), nullptr);
    EXPECT_FALSE(page()->sizeEditor()->isHidden());
}

TEST(PlanScreenAlone, EmptyStateWithoutAPlan) {
    PlanStore store(nullptr);  // not initialised: no plan yet
    app::PlanScreen page(store);
    page.resize(800, 600);
    // The page has to be shown, since isVisible() is false for the children of a window that is
    // not.
    page.show();
    ASSERT_FALSE(store.current());
    EXPECT_TRUE(page.emptyState()->isVisible());
    EXPECT_EQ(page.emptyState()->text(), "Enter plot dimensions or draw a boundary first.");
    EXPECT_FALSE(page.summary()->isVisible());
    EXPECT_FALSE(page.drawingCard()->isVisible());
    // The room cards do not exist before the first plan, while the summary and the drawing card
    // exist but stay hidden. Code that asks for the cards has to allow for null.
    EXPECT_EQ(page.roomCards(), nullptr);
    // The first plan fills the page.
    store.init();
    // No events are processed after init(), so the page must follow the store's change directly.
    EXPECT_FALSE(page.emptyState()->isVisible());
    EXPECT_TRUE(page.drawingCard()->isVisible());
    ASSERT_NE(page.roomCards(), nullptr);
}


TEST_F(PlanPageTest, FloorChipsAreThereAfterTheFloorsChangeOnThePlotTab) {
    struct Case {
        const char* what;
        int floorsButton;  // G, G+1, G+2, G+3
        int homeAbove;     // -1: left alone
        size_t chips;
    };
    // The order matters: the strip first grows, then shrinks to its fewest chips, then grows to
    // its most, so chips left over or missing from the round before would show. Button 2 is G+2,
    // three floors, hence four chips.
    for (const Case& c : {Case{"G+2", 2, -1, 4}, Case{"G", 0, -1, 2}, Case{"G+3", 3, -1, 5}}) {
        QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
        settle();
        auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
        QTest::mouseClick(plot->plotSection()->floors()->button(c.floorsButton), Qt::LeftButton);
        QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
        settle();
        ASSERT_EQ(card()->chips().size(), c.chips) << c.what;
        // A chip can count as visible and still not be seen, so its height and its place inside
        // the parent are checked as well.
        for (QPushButton* chip : card()->chips()) {
            EXPECT_TRUE(chip->isVisible()) << c.what << " " << chip->text().toStdString();
            EXPECT_GT(chip->height(), 10) << c.what;
            EXPECT_TRUE(chip->parentWidget()->rect().intersects(chip->geometry())) << c.what;
        }
        // Two levels up from a chip is the part of the card that frames the row. If it were lower
        // than a chip, the row would be cut off although each chip passes the checks above.
        QWidget* strip = card()->chips().front()->parentWidget()->parentWidget();
        EXPECT_GE(strip->height(), card()->chips().front()->height()) << c.what << ": the row shows the chips";
    }
}


TEST_F(PlanPageTest, WithoutAPlanTheEmptyStatesSayWhy) {
    struct Case {
        const char* premise;
        const char* size;
        const char* text;
    };
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    // The first two cases are plots too small for their premise and name the size needed. The last
    // is a plain home without usable dimensions, which gets the general text.
    for (const Case& c : {Case{"apartment", "20", "⚠️ Plot too small for an apartment building — it needs about 50×50 ft or more."},
                          Case{"society", "100", "⚠️ A gated society needs a large plot — at least 150×150 ft."},
                          Case{"", "4", "Enter plot dimensions or draw a boundary first."}}) {
        QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
        settle();
        choose(plot->plotSection()->premise(), QString::fromUtf8(c.premise));
        for (app::NumBox* box : {plot->plotSection()->lengthBox(), plot->plotSection()->breadthBox()}) {
            box->field()->setFocus();
            box->field()->selectAll();
            QTest::keyClicks(box->field(), c.size);
        }
        // For the home, the length is then set to 0 directly in the store, which leaves it without
        // a plan, as the check below requires.
        if (std::string(c.size) == "4") store->update([](SavedInput& s) { s.length = 0; });
        ASSERT_FALSE(store->current()) << c.premise;
        for (int tab : {int(HomeShell::PlanTab), int(HomeShell::DetailsTab), int(HomeShell::ServicesTab)}) {
            QTest::mouseClick(shell()->rail()->button(tab), Qt::LeftButton);
            settle();
            shell()->finishPage(tab);
            // Each tab has its own page type, so the cast has to match the tab. The remaining
            // case, ServicesTab, is a BuildScreen.
            app::EmptyState* empty = tab == HomeShell::PlanTab ? page()->emptyState()
                                     : tab == HomeShell::DetailsTab
                                         ? static_cast<app::DetailsScreen*>(shell()->page(tab))->emptyState()
                                         : static_cast<app::BuildScreen*>(shell()->page(tab))->emptyState();
            ASSERT_NE(empty, nullptr) << tab;
            EXPECT_TRUE(empty->isVisible()) << c.premise << " tab " << tab;
            EXPECT_EQ(empty->text(), QString::fromUtf8(c.text)) << c.premise << " tab " << tab;
        }
    }
}


TEST_F(PlanPageTest, BigAreasReadInIndianGrouping) {
    store->update([](SavedInput& s) {
        s.length = 2000;
        s.breadth = 2500;
    });
    settle();
    // 2000 × 2500 is 5,000,000. Indian grouping takes the last three digits first and then pairs,
    // which gives 50,00,000. The first card is the plot area.
    const QStringList texts = labelTexts(page()->summary()->cards()[0]);
    EXPECT_TRUE(texts.contains("50,00,000 sq ft")) << texts.join(" | ").toStdString();
}


TEST_F(PlanPageTest, RequestsNotMetAndFailedBylawChecksShowAtTheTopAndOpenDetails) {
    // The default home fails one check: no setback entered.
    ASSERT_TRUE(page()->warningStrip()->isVisible());
    ASSERT_EQ(page()->warningLines().size(), 1u);
    EXPECT_EQ(page()->warningLines()[0]->accessibleName(), QString::fromUtf8("⚠️ Setback (all sides): 0.0 ft · Limit ≥ 3.0 ft"));
    // y() counts from the parent's top, so the comparison means something as long as both widgets
    // share a parent.
    EXPECT_LT(page()->warningStrip()->y(), page()->summary()->y()) << "above the figures";

    // More bedrooms than fit on one floor, and a setback: one note, no failed check.
    store->update([](SavedInput& s) {
        s.length = 25;
        s.breadth = 30;
        s.floors = 1;
        s.bedrooms = 8;
        s.setback = 3;
    });
    settle();
    ASSERT_TRUE(page()->warningStrip()->isVisible());
    // At least one line, not exactly one: the test fixes just the first, which must be the
    // bedrooms note. The setback of 3 ft meets the limit of 3.0, so its warning no longer comes
    // first.
    ASSERT_GE(page()->warningLines().size(), 1u);
    const QString first = page()->warningLines()[0]->accessibleName();
    EXPECT_TRUE(first.startsWith(QString::fromUtf8("⚠️ Only "))) << first.toStdString();
    EXPECT_TRUE(first.endsWith("of 8 bedrooms fit on 1 floor(s) — add a floor for more.")) << first.toStdString();

    // A line opens Details at its card.
    QLabel* line = page()->warningLines()[0];
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(12, line->height() / 2));
    settle();
    // Settled a second time so that work queued during the first pass, after the tab has changed,
    // is done before the scroll position is read.
    settle();
    EXPECT_EQ(shell()->currentTab(), int(HomeShell::DetailsTab));
    auto* details = static_cast<app::DetailsScreen*>(shell()->page(HomeShell::DetailsTab));
    QWidget* notes = details->notesCard();
    QScrollArea* area = nullptr;
    // Climbs from the page through its parents and stops at the first scroll area, so the test
    // does not depend on how deep the page is nested.
    for (QWidget* w = details->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    // The card's rectangle in the viewport's coordinates, where y is negative or beyond the height
    // when the card is scrolled out of sight.
    const QRect shown(notes->mapTo(area->viewport(), QPoint(0, 0)), notes->size());
    EXPECT_TRUE(area->viewport()->rect().intersects(shown)) << shown.y() << " in " << area->viewport()->height();
    // Without this, a card that happened to be in view at the top would pass too; the page must
    // really have scrolled.
    EXPECT_GT(area->verticalScrollBar()->value(), 0);

    // A plan that meets every request shows no strip.
    store->update([](SavedInput& s) { s.setback = 3; });
    settle();
    EXPECT_FALSE(page()->warningStrip()->isVisible());
}

}  // namespace
}  // namespace nak
