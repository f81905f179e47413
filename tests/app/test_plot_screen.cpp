// The Plot page driven as a user does: typing into the boxes, clicking the
// buttons, chips and switches, tapping the free-form canvas.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include "app/components/inputs.h"
#include "app/pages/freeform_canvas.h"
#include "app/pages/plot_roads.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/plot_shape.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

// Sends key, mouse and wheel events to the widgets of the Plot page and checks what reaches the
// store, the plan made from it and the texts shown back. An edit goes from the widget to
// store->in(), the store plans again into store->current(), and the widgets then show the new
// state, so most tests check both ends. Tests start from the default plot, 40 × 60 facing E. Boxes
// take their value at each key, so a typed number passes through its prefixes and the last one in
// range stays in the store.
class PlotPageTest : public testing_support::WindowTest {
protected:
    // The cast is not checked at run time, so the page at PlotTab must be a PlotScreen.
    app::PlotScreen* page() const { return static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab)); }
    app::PlotSection* plot() const { return page()->plotSection(); }
    // Replaces a box's text by typing, key by key.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        // Selecting all and pressing Backspace empties the box in one edit before the first new
        // key. With an empty text no more keys follow, which is how a test clears a box.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    std::string facing() const { return store->in().facing; }
    // The scroll area the page sits in.
    QScrollArea* scrollArea() const {
        // Climbs from the page through its parents and gives null when none of them is a scroll
        // area, so callers must check.
        for (QWidget* w = page()->parentWidget(); w; w = w->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(w)) return a;
        return nullptr;
    }
    // One notch of the wheel down over the middle of a control.
    static void wheelDown(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        // Qt counts 120 units of angle as one notch, and a negative value turns the wheel down.
        // The pixel delta stays empty, as with a plain mouse.
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // Delivered at once, so the effect can be checked on the next line. Qt passes a wheel
        // event that a widget ignores on to its parent, which is how it can reach the scroll area.
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(PlotPageTest, TheWheelOverAControlWithoutFocusScrollsThePageAndChangesNothing) {
    QScrollArea* area = scrollArea();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    // With nothing to scroll, the bar could not move and the checks below would fail for the wrong
    // reason.
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window";
    // Puts the focus in a box that is not among the cases, so none of the controls under test has
    // it.
    plot()->lengthBox()->field()->setFocus();
    const SavedInput before = store->in();
    struct Case {
        const char* what;
        QWidget* control;
    };
    app::ShapeSection* shape = page()->shapeSection();
    for (const Case& c : {Case{"premise", plot()->premise()}, Case{"facing", plot()->facing()},
                          Case{"NE corner", shape->corner(0)}, Case{"tilt", shape->tilt()}}) {
        // Read again for each case, since the page has already moved for the one before.
        const int scrolled = bar->value();
        wheelDown(c.control);
        EXPECT_GT(bar->value(), scrolled) << c.what << ": the page scrolls";
        // Turning the wheel must not give the control the focus either, or the next notch would
        // change its value.
        EXPECT_FALSE(c.control->hasFocus()) << c.what;
    }
    EXPECT_EQ(store->in().biz, before.biz);
    EXPECT_EQ(store->in().facing, before.facing);
    EXPECT_EQ(store->in().corners, before.corners);
    EXPECT_EQ(store->in().tilt, before.tilt);
}

TEST_F(PlotPageTest, TheWheelTurnsAControlThatHasTheFocus) {
    app::ShapeSection* shape = page()->shapeSection();
    shape->tilt()->setFocus();
    wheelDown(shape->tilt());
    // Checks that the value moved, not by how much or which way.
    EXPECT_NE(store->in().tilt, 0);
    plot()->facing()->setFocus();
    wheelDown(plot()->facing());
    EXPECT_NE(facing(), "E");
}

TEST_F(PlotPageTest, ATextTheBoxDoesNotUseShowsItsRangeAndLeavingPutsTheValueBack) {
    struct Case {
        const char* what;
        app::NumBox* box;
        const char* typed;
        double kept;  // the value the plan goes on using
        const char* range;
    };
    app::BylawSection* bylaw = page()->bylawSection();
    // The kept value is the last prefix in range, or the old value if there is none. "31" leaves
    // 3, "25000" leaves 2500 and "1000000" leaves 100000. For "95" both "9" and "95" are outside
    // 20 to 90, so 65 stays, and "4o" leaves 40 because 4 is below 5.
    const std::vector<Case> cases = {
        {"length below 5", plot()->lengthBox(), "3", 40, "5 – 1,00,000 ft"},
        {"length not a number", plot()->lengthBox(), "4o", 40, "5 – 1,00,000 ft"},
        {"breadth too long", plot()->breadthBox(), "1000000", 100000, "5 – 1,00,000 ft"},
        {"setback", page()->shapeSection()->setback(), "31", 3, "0 – 30 ft"},
        {"max FSI", bylaw->box(0), "9", 1.75, "0.5 – 5"},
        {"max coverage", bylaw->box(1), "95", 65, "20 – 90%"},
        {"build rate", bylaw->box(3), "25000", 2500, "0 – 20,000"},
    };
    for (const Case& c : cases) {
        QLineEdit* f = c.box->field();
        typeInto(f, c.typed);
        // The box must keep the refused text while the user is in it, so that it can be corrected.
        EXPECT_EQ(f->text(), c.typed) << c.what;
        EXPECT_TRUE(f->property("rejected").toBool()) << c.what << ": the error outline";
        EXPECT_TRUE(c.box->rangeLine()->isVisible()) << c.what;
        EXPECT_EQ(c.box->rangeLine()->text(), QString::fromUtf8(c.range)) << c.what;
        // Leaving the box shows the value the plan uses.
        plot()->stilt()->setFocus();
        // Read after the focus has moved to the stilt switch, which is what makes the box put its
        // value back.
        const QString kept = f->text();
        EXPECT_FALSE(f->property("rejected").toBool()) << c.what;
        EXPECT_FALSE(c.box->rangeLine()->isVisible()) << c.what;
        // Compared as numbers, so the way the box writes the value does not matter.
        EXPECT_EQ(kept.toDouble(), c.kept) << c.what << ": " << kept.toStdString();
    }
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(store->in().breadth, 100000);
}

TEST_F(PlotPageTest, TheBearingHelpNeverTellsABearingThePlanDoesNotUse) {
    app::BearingBox* box = plot()->bearing();
    // 100 lies within half a step of E at 90, since the 16 points are 22.5° apart.
    typeInto(box->field(), "100");
    EXPECT_TRUE(box->help()->text().startsWith(QStringLiteral("→ E"))) << box->help()->text().toStdString();
    typeInto(box->field(), "400");
    ASSERT_TRUE(store->in().bearing);
    // "4" and "40" were accepted on the way to "400", so the plan uses 40 while the box shows 400.
    EXPECT_EQ(*store->in().bearing, 40.0);
    // An arrow here would name a direction for a number the plan does not use, so the range takes
    // its place.
    EXPECT_FALSE(box->help()->text().contains(QStringLiteral("→"))) << box->help()->text().toStdString();
    EXPECT_EQ(box->help()->text(), QStringLiteral("0 – 360°"));
    EXPECT_TRUE(box->field()->property("rejected").toBool());
    plot()->stilt()->setFocus();
    EXPECT_EQ(box->field()->text(), "40");
    // Once the box shows 40 again the help can name its direction: 40 is nearest to NE at 45.
    EXPECT_TRUE(box->help()->text().startsWith(QStringLiteral("→ NE"))) << box->help()->text().toStdString();
    EXPECT_FALSE(box->field()->property("rejected").toBool());
}

TEST_F(PlotPageTest, TypingALengthRePlans) {
    typeInto(plot()->lengthBox()->field(), "50");
    EXPECT_EQ(store->in().length, 50);
    ASSERT_TRUE(store->current());
    // 50 × 60. The "5" typed first is also in range, so the plan is made for that length on the
    // way.
    EXPECT_EQ(store->current()->plan["area"], 3000);
}

TEST_F(PlotPageTest, LengthBelowTheMinimumStaysInTheBoxUntilItIsInRange) {
    QLineEdit* f = plot()->lengthBox()->field();
    typeInto(f, "4");
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(f->text(), "4");
    // These keys are added to the "4" already in the box, which makes 45, the first text in range.
    QTest::keyClicks(f, "5");
    EXPECT_EQ(store->in().length, 45);
    EXPECT_EQ(f->text(), "45");
    // Text that does not parse changes nothing either.
    QTest::keyClicks(f, "x");
    // "45x" is not a number, so the last good length stays and the text is left for the user to
    // mend.
    EXPECT_EQ(store->in().length, 45);
    EXPECT_EQ(f->text(), "45x");
}

TEST_F(PlotPageTest, BoxesKeepTheUsersTextAndShowChangesFromElsewhere) {
    QLineEdit* f = plot()->lengthBox()->field();
    typeInto(f, "45.0");
    EXPECT_EQ(store->in().length, 45);
    EXPECT_EQ(f->text(), "45.0");  // parses to the stored value: left alone
    // A change in another box refreshes the page, and that must not rewrite "45.0" as "45".
    typeInto(plot()->breadthBox()->field(), "70");
    EXPECT_EQ(f->text(), "45.0");
    // The stored length no longer matches what the text parses to, so this time the box is
    // rewritten.
    store->applyLink({{"l", "33.5"}});
    EXPECT_EQ(f->text(), "33.5");
}

TEST_F(PlotPageTest, BearingAbove360IsIgnoredAnd360GivesNorth) {
    QLineEdit* b = plot()->bearing()->field();
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(plot()->bearing()->help()->text(), "Sets the facing (16 points) and tilt for you");
    typeInto(b, "400");
    // "4" and "40" were taken on the way; "400" changes nothing.
    ASSERT_TRUE(store->in().bearing);
    EXPECT_EQ(*store->in().bearing, 40.0);
    EXPECT_EQ(b->text(), "400");
    typeInto(b, "360");
    ASSERT_TRUE(store->in().bearing);
    // 360 is in range and is stored as typed, not turned into 0, though it names the same
    // direction.
    EXPECT_EQ(*store->in().bearing, 360.0);
    EXPECT_EQ(facing(), "N");
    EXPECT_EQ(plot()->facing()->currentData().toString(), "N");
    EXPECT_EQ(plot()->bearing()->help()->text(), QString::fromUtf8("→ N · North"));
    // Emptying the box clears the bearing and keeps the facing.
    typeInto(b, "");
    // An empty box means no bearing, which is not the same as a bearing of 0.
    EXPECT_FALSE(store->in().bearing);
    EXPECT_EQ(facing(), "N");
}

TEST_F(PlotPageTest, BearingHelpShowsTheTilt) {
    typeInto(plot()->bearing()->field(), "100");
    EXPECT_EQ(facing(), "E");
    // The nearest point is E at 90, and the 10° left over becomes the tilt.
    EXPECT_EQ(store->in().tilt, 10);
    EXPECT_EQ(plot()->bearing()->help()->text(), QString::fromUtf8("→ E · East · tilt 10°"));
    // The slider and its label sit in another section, so this shows that the change travels
    // through the store.
    EXPECT_EQ(page()->shapeSection()->tilt()->value(), 10);
    EXPECT_EQ(page()->shapeSection()->tiltLabel()->text(), QString::fromUtf8("Tilt off N (°): 10°"));
}

TEST_F(PlotPageTest, PickingAFacingAfterABearingEmptiesTheBoxAndKeepsTheTilt) {
    QLineEdit* b = plot()->bearing()->field();
    typeInto(b, "100");
    ASSERT_EQ(store->in().tilt, 10);
    QComboBox* face = plot()->facing();
    // The list takes keys when it has the focus, so this must come before the key press.
    face->setFocus();
    QTest::keyClick(face, Qt::Key_Home);  // the first entry, N · North
    EXPECT_EQ(facing(), "N");
    // A bearing of 100 would contradict a facing of N, so picking the facing clears it. The tilt
    // it gave remains, as checked below.
    EXPECT_FALSE(store->in().bearing);
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(store->in().tilt, 10);
}

TEST_F(PlotPageTest, FacingListHasMainPointsPlainThenInBetweenPointsInItalics) {
    QComboBox* face = plot()->facing();
    ASSERT_EQ(face->count(), 16);
    const char* order[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "NNE", "ENE", "ESE", "SSE", "SSW", "WSW", "WNW", "NNW"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(face->itemData(i).toString(), order[i]);
        // The eight main points take places 0 to 7, and the eight in-between points follow in
        // italics.
        EXPECT_EQ(face->itemData(i, Qt::FontRole).value<QFont>().italic(), i >= 8) << i;
    }
    EXPECT_EQ(face->itemText(0), QString::fromUtf8("N · North"));
    EXPECT_EQ(face->currentData().toString(), "E");
}

TEST_F(PlotPageTest, ToiletsPlusFromAutomaticSetsOneMoreThanThePlanPlaced) {
    app::Stepper* t = plot()->toilets();
    // No value in the store means automatic: the plan chooses the number and the stepper shows it.
    ASSERT_FALSE(store->in().toilets);
    const int placed = store->current()->plan["toilets"].get<int>();
    EXPECT_EQ(t->valueLabel()->text(), QString::number(placed));
    // isVisibleTo asks whether the widget would show along with the page, so the result does not
    // depend on the page being on screen.
    EXPECT_TRUE(plot()->toiletsAutoWord()->isVisibleTo(page()));
    EXPECT_FALSE(plot()->toiletsAutoButton()->isVisibleTo(page()));
    QTest::mouseClick(t->plus(), Qt::LeftButton);
    ASSERT_TRUE(store->in().toilets);
    // Counting starts from the number on show. Starting from nothing would make the first click
    // jump to a number unrelated to it.
    EXPECT_EQ(*store->in().toilets, placed + 1);
    EXPECT_TRUE(plot()->toiletsAutoButton()->isVisibleTo(page()));
    // Takes the value out of the store again, so the plan goes back to choosing.
    QTest::mouseClick(plot()->toiletsAutoButton(), Qt::LeftButton);
    EXPECT_FALSE(store->in().toilets);
}

TEST_F(PlotPageTest, ToiletsPlusFromAutomaticWithThreePlaced) {
    // Four bedrooms on two floors of a 40 × 60 plot.
    QTest::mouseClick(plot()->bedrooms()->plus(), Qt::LeftButton);
    ASSERT_EQ(store->in().bedrooms, 4);
    // Read after the bedroom click, because the extra bedroom made a new plan that may place
    // another number.
    const int placed = store->current()->plan["toilets"].get<int>();
    QTest::mouseClick(plot()->toilets()->plus(), Qt::LeftButton);
    // value_or turns a missing value into -1, so the check fails plainly when the click had no
    // effect.
    EXPECT_EQ(store->in().toilets.value_or(-1), placed + 1);
}

TEST_F(PlotPageTest, BedroomButtonsStopAtTheirRange) {
    app::Stepper* b = plot()->bedrooms();
    // Set through the store, so the buttons have to follow changes that did not come from them.
    // The ends of the range are 1 and 12.
    store->update([](SavedInput& s) { s.bedrooms = 1; });
    EXPECT_FALSE(b->minus()->isEnabled());
    EXPECT_TRUE(b->plus()->isEnabled());
    store->update([](SavedInput& s) { s.bedrooms = 12; });
    EXPECT_TRUE(b->minus()->isEnabled());
    EXPECT_FALSE(b->plus()->isEnabled());
    QTest::mouseClick(b->minus(), Qt::LeftButton);
    EXPECT_EQ(store->in().bedrooms, 11);
}

TEST_F(PlotPageTest, CommercialAndHomeFromAHomeChoosesRetail) {
    ASSERT_EQ(store->in().biz, "");
    // "combo" is a choice in the list but not a business: it is stored as a flag beside biz. A
    // home has an empty biz, so retail is filled in.
    choose(plot()->premise(), "combo");
    EXPECT_TRUE(store->in().combo);
    EXPECT_EQ(store->in().biz, "retail");
    // The list must show "combo" although the stored biz is "retail".
    EXPECT_EQ(plot()->premise()->currentData().toString(), "combo");
    EXPECT_TRUE(plot()->tip()->isVisibleTo(page()));
    EXPECT_TRUE(plot()->tip()->text().startsWith(QString::fromUtf8("🪔 ")));
    // From a business, the business stays.
    choose(plot()->premise(), "clinic");
    EXPECT_FALSE(store->in().combo);
    choose(plot()->premise(), "combo");
    // A business already chosen is kept, and retail fills in for an empty one.
    EXPECT_EQ(store->in().biz, "clinic");
    // The empty value is the plain home. It clears both the flag and the business, and the tip
    // goes away.
    choose(plot()->premise(), "");
    EXPECT_FALSE(store->in().combo);
    EXPECT_EQ(store->in().biz, "");
    EXPECT_FALSE(plot()->tip()->isVisibleTo(page()));
}

TEST_F(PlotPageTest, PremiseListInItsOrderWithEmoji) {
    QComboBox* p = plot()->premise();
    // Stored values in list order, beginning with the empty one for a home. The texts checked
    // below are looked up by place, so a new entry shifts those numbers.
    const char* values[] = {"",        "bungalow", "villa",      "apartment", "society", "combo",
                            "retail",  "mall",     "showroom",   "restaurant", "grocery", "office",
                            "factory", "clinic",   "salon",      "jewellery", "custom"};
    ASSERT_EQ(p->count(), 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(p->itemData(i).toString(), values[i]);
    EXPECT_EQ(p->itemText(5), QString::fromUtf8("🏢🏡 Commercial + Home"));
    EXPECT_EQ(p->itemText(9), QString::fromUtf8("🏪 Restaurant / Café"));
    EXPECT_EQ(p->itemText(16), QString::fromUtf8("✏️ Custom business"));
}

TEST_F(PlotPageTest, OptionsShowForTheirPremiseTypes) {
    // The default home offers the basement but not these two; a villa offers all three.
    EXPECT_FALSE(plot()->brahma()->isVisibleTo(page()));
    EXPECT_FALSE(plot()->pool()->isVisibleTo(page()));
    EXPECT_TRUE(plot()->basement()->isVisibleTo(page()));
    choose(plot()->premise(), "villa");
    EXPECT_TRUE(plot()->brahma()->isVisibleTo(page()));
    EXPECT_TRUE(plot()->pool()->isVisibleTo(page()));
    // An empty QVariant picks the entry that carries no data.
    choose(plot()->pool(), QVariant());
    choose(plot()->premise(), "apartment");
    // An apartment hides the basement and the floor choice but keeps the stilt switch.
    EXPECT_FALSE(plot()->basement()->isVisibleTo(page()));
    EXPECT_FALSE(plot()->floors()->isVisibleTo(page()));
    EXPECT_TRUE(plot()->stilt()->isVisibleTo(page()));
}

TEST_F(PlotPageTest, SwitchesAndFloorsWriteTheStore) {
    QTest::mouseClick(plot()->basement(), Qt::LeftButton);
    EXPECT_TRUE(store->in().basement);
    plot()->stilt()->setFocus();
    // Turned on from the keyboard, which needs the focus set first; the basement switch above was
    // clicked.
    QTest::keyClick(plot()->stilt(), Qt::Key_Space);
    EXPECT_TRUE(store->in().stilt);
    QTest::mouseClick(plot()->floors()->button(3), Qt::LeftButton);
    // Button numbers start at 0 for the ground floor alone, so button 3 means four floors, shown
    // as G+3.
    EXPECT_EQ(store->in().floors, 4);
    EXPECT_EQ(plot()->floors()->button(3)->text(), "G+3");
}

TEST_F(PlotPageTest, RoadChipsNameTheirDirections) {
    store->update([](SavedInput& s) { s.facing = "NNE"; });
    app::RoadsBox* roads = plot()->roads();
    EXPECT_EQ(roads->chip(0)->text(), QString::fromUtf8("Front · NNE → North"));
    // The right side is a quarter turn clockwise from the facing: NNE at 22.5° gives ESE at
    // 112.5°. The name after the arrow is the main point.
    EXPECT_EQ(roads->chip(1)->text(), QString::fromUtf8("Right side · ESE → East"));
    // The front chip is checked and cannot be switched off.
    EXPECT_TRUE(roads->chip(0)->isChecked());
    EXPECT_FALSE(roads->chip(0)->isEnabled());
    QTest::mouseClick(roads->chip(2), Qt::LeftButton);
    QTest::mouseClick(roads->chip(1), Qt::LeftButton);
    // The back chip was clicked before the right one, and the list keeps the order of the clicks.
    EXPECT_EQ(store->in().sides, (std::vector<std::string>{"B", "R"}));
    QTest::mouseClick(roads->chip(2), Qt::LeftButton);
    EXPECT_EQ(store->in().sides, (std::vector<std::string>{"R"}));
}

TEST_F(PlotPageTest, CornerChoicesAndTiltSlider) {
    app::ShapeSection* shape = page()->shapeSection();
    choose(shape->corner(0), "cut");
    choose(shape->corner(3), "extended");
    EXPECT_EQ(store->in().corners, Dyn({{"NE", "cut"}, {"SW", "extended"}}));
    // The empty choice takes the corner's key out of the record and does not store an empty text,
    // so only SW is left.
    choose(shape->corner(0), "");
    EXPECT_EQ(store->in().corners, Dyn({{"SW", "extended"}}));
    typeInto(plot()->bearing()->field(), "100");
    shape->tilt()->setFocus();
    QTest::keyClick(shape->tilt(), Qt::Key_Right);
    // One key press adds 1 to the tilt of 10 that the bearing gave. The bearing no longer fits
    // that tilt, so it is cleared and its box emptied.
    EXPECT_EQ(store->in().tilt, 11);
    EXPECT_FALSE(store->in().bearing);
    EXPECT_EQ(plot()->bearing()->field()->text(), "");
}

TEST_F(PlotPageTest, BylawBoxesKeepTheTargets) {
    store->setTargets(Dyn({{"Kitchen", 120}}));
    app::BylawSection* bylaw = page()->bylawSection();
    typeInto(bylaw->box(3)->field(), "2000");
    EXPECT_EQ(store->in().rate, 2000);
    // The build rate does not alter the rooms' sizes, so the room targets survive.
    EXPECT_EQ(store->in().targets, Dyn({{"Kitchen", 120}}));
    typeInto(bylaw->box(0)->field(), "9");  // above 5: ignored
    // "9" has no shorter prefix that could have been accepted, so the old limit stays.
    EXPECT_EQ(store->in().maxFsi, 1.75);
    typeInto(plot()->lengthBox()->field(), "41");
    // A new plot length does drop them, since they were set for another plot.
    EXPECT_TRUE(store->in().targets.empty());
}

TEST_F(PlotPageTest, ThreeCanvasTapsMakeAFreeFormPlotAndUndoReturnsToTheRectangle) {
    app::FreeformSection* ff = page()->freeformSection();
    app::FreeformCanvas* canvas = ff->canvas();
    // The taps below are placed as fractions of this width, so the canvas must have been laid out
    // first.
    ASSERT_GE(canvas->area().width(), 300);
    EXPECT_FALSE(ff->undo()->isEnabled());
    // The width scales both coordinates, so the third tap, 0.9 of it down, needs an area about as
    // tall as it is wide.
    const double w = canvas->area().width();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(int(w * 0.1), int(w * 0.1)));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(int(w * 0.8), int(w * 0.1)));
    // Two points do not enclose an area, so the hint stays until the third.
    EXPECT_EQ(ff->status()->text(), "Tap 3+ points, then Design the Nakshara.");
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(int(w * 0.5), int(w * 0.9)));
    ASSERT_EQ(store->in().points.size(), 3u);
    EXPECT_TRUE(ff->status()->text().startsWith(QString::fromUtf8("Area ≈ ")));
    EXPECT_TRUE(ff->status()->text().endsWith(QString::fromUtf8(" sq ft · 3 points")));
    ASSERT_TRUE(store->current());
    EXPECT_EQ(store->current()->plan.value("freeform", false), true);
    QTest::mouseClick(ff->undo(), Qt::LeftButton);
    // Undo takes back the last tap, not the whole shape. With two points left the plan is that of
    // the rectangle again, without the freeform key.
    EXPECT_EQ(store->in().points.size(), 2u);
    EXPECT_EQ(ff->status()->text(), "Tap 3+ points, then Design the Nakshara.");
    ASSERT_TRUE(store->current());
    EXPECT_FALSE(store->current()->plan.contains("freeform"));
    QTest::mouseClick(ff->clear(), Qt::LeftButton);
    EXPECT_TRUE(store->in().points.empty());
    // With no points left there is nothing to clear, so the button goes off.
    EXPECT_FALSE(ff->clear()->isEnabled());
}

TEST_F(PlotPageTest, CanvasTapsSnapToTheGridInFeet) {
    app::FreeformCanvas* canvas = page()->freeformSection()->canvas();
    // The feet expected below depend on the width in pixels, so another canvas size should fail
    // here first.
    ASSERT_EQ(canvas->area().width(), 320);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(33, 47));
    EXPECT_EQ(store->in().points, Dyn::parse("[[6.0, 8.4]]"));
    // A wider span scales new taps, not the corners already there.
    typeInto(page()->freeformSection()->span()->field(), "120");
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(33, 47));
    // The same pixel at the wider span gives twice the feet, 12.0 for 6.0 and 16.8 for 8.4. The
    // first point is stored in feet and does not move.
    EXPECT_EQ(store->in().points, Dyn::parse("[[6.0, 8.4], [12.0, 16.8]]"));
}

TEST_F(PlotPageTest, DesignButtonShowsThePlanAndNeedsAPlan) {
    QPushButton* design = page()->designButton();
    EXPECT_EQ(design->text(), "Design the Nakshara");
    ASSERT_TRUE(design->isEnabled());
    QTest::mouseClick(design, Qt::LeftButton);
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
    choose(plot()->premise(), "apartment");
    // Compared with whether a plan exists, because an apartment on this plot may or may not give
    // one. The button must agree in both cases.
    EXPECT_EQ(design->isEnabled(), bool(store->current()));
}

TEST_F(PlotPageTest, TabKeyWalksThePlotControlsInPageOrder) {
    plot()->premise()->setFocus();
    std::vector<QWidget*> seen;
    for (int i = 0; i < 6; ++i) {
        // Noted before each Tab, so the first entry is the starting control and six rounds cover
        // six controls.
        seen.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(seen[0], plot()->premise());
    EXPECT_EQ(seen[1], plot()->lengthBox()->field());
    EXPECT_EQ(seen[2], plot()->breadthBox()->field());
    EXPECT_EQ(seen[3], plot()->facing());
    EXPECT_EQ(seen[4], plot()->bearing()->field());
    // Chip 0 is the front road, which is disabled, and Tab passes over disabled widgets. The first
    // road chip reached is therefore number 1.
    EXPECT_EQ(seen[5], plot()->roads()->chip(1));
}

}  // namespace
}  // namespace nak
