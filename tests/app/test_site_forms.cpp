// The business-and-home, building and custom-business forms on the Plot page,
// driven as a user does; each control writes its own field.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/components/inputs.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/site_forms.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

// Tests each descendant with dynamic_cast, so it also finds a class without Q_OBJECT, which
// findChildren<T*> would match through its base class's meta-object. The root itself is not
// considered; with several matches the first one wins, and with none the result is nullptr.
template <class T>
T* findWidget(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
}

// The helpers look the forms up afresh on each call instead of keeping pointers, so they work at
// whatever moment a test asks. They check nothing: a form that is not found comes back as nullptr.
class SiteFormsTest : public testing_support::WindowTest {
protected:
    // The cast is unchecked, so the shell must have a PlotScreen at PlotTab.
    app::PlotScreen* page() const { return static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab)); }
    app::BusinessHomeForm* business() const { return findWidget<app::BusinessHomeForm>(page()); }
    app::BuildingForm* building() const { return findWidget<app::BuildingForm>(page()); }
    void premise(const char* value) { choose(page()->plotSection()->premise(), QString(value)); }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Clears the box first, then sends one key at a time, so the form sees each prefix as its own
    // edit: "120" arrives as 1, 12 and 120. Code that reacts to the text has to cope with these
    // half-typed values and with the empty box.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Asks whether the widget is hidden by itself or by a parent below the window. The window's
    // own state does not matter, so a form in a hidden section counts as not shown even if nobody
    // hid the form.
    static bool shown(QWidget* w) { return w->isVisibleTo(w->window()); }
};

TEST_F(SiteFormsTest, WithComboAndSplitOffOnlyTheTopFloorsTheSwitchAndTheTextShow) {
    premise("retail");
    ASSERT_TRUE(shown(business()));
    EXPECT_FALSE(shown(building()));
    EXPECT_EQ(business()->title(), "Business + home on one plot");
    EXPECT_FALSE(shown(business()->bizType()));
    EXPECT_TRUE(shown(business()->homeAbove()));
    EXPECT_TRUE(shown(business()->split()));
    EXPECT_FALSE(shown(business()->splitPart()));

    // Here the button's index and the stored number agree, 2 and 2. The floor buttons further on
    // are offset by one.
    click(business()->homeAbove()->button(2));
    EXPECT_EQ(store->in().homeAbove, 2);
    click(business()->split());
    EXPECT_TRUE(store->in().split);
    EXPECT_TRUE(shown(business()->splitPart()));
}

TEST_F(SiteFormsTest, EverySplitControlWritesItsField) {
    premise("retail");
    // splitPart() is hidden until the split is on, so this click comes before its controls are
    // driven.
    click(business()->split());
    // One pointer serves the whole test, so the form has to update in place: if it were rebuilt on
    // a store change, f would dangle.
    app::BusinessHomeForm* f = business();

    // The list keeps the order of ticking, not the order of the chips: right then front gives R,
    // F. A second click on a chip takes its side out and leaves the others where they were.
    click(f->sideChip(1));
    EXPECT_EQ(store->in().comSides, (std::vector<std::string>{"R"}));
    click(f->sideChip(0));
    EXPECT_EQ(store->in().comSides, (std::vector<std::string>{"R", "F"}));
    click(f->sideChip(1));
    EXPECT_EQ(store->in().comSides, (std::vector<std::string>{"F"}));

    // The item is chosen by its value, 60; the text is made from it, with the remainder 100 − 60 =
    // 40 as the second part.
    choose(f->share(), 60);
    EXPECT_EQ(store->in().comShare, 60);
    EXPECT_EQ(f->share()->currentText(), "60% : 40%");
    // The automatic item names the share it would give, and that stays 40 although 60 is now
    // chosen.
    EXPECT_EQ(f->share()->itemText(0), "auto (40%)");

    typeInto(f->depth()->field(), "30");
    EXPECT_EQ(store->in().comDepth, 30);
    // Key by key: 5 and 50 are taken, 501 is over the maximum and stays in the box.
    typeInto(f->depth()->field(), "501");
    EXPECT_EQ(store->in().comDepth, 50);
    EXPECT_EQ(f->depth()->field()->text(), "501");

    EXPECT_FALSE(shown(f->gap()));
    click(f->link()->button(1));
    EXPECT_EQ(store->in().link, "gap");
    // The gap box appears only with the "gap" link, so the test stops here rather than type into a
    // hidden box.
    ASSERT_TRUE(shown(f->gap()));
    typeInto(f->gap()->field(), "10");
    EXPECT_EQ(store->in().gap, 10);
    click(f->link()->button(0));
    EXPECT_EQ(store->in().link, "connected");

    // The hint belongs to the automatic access: it is there at the start, goes when "shop" is
    // chosen and is back once "auto" is chosen again.
    EXPECT_TRUE(shown(f->accessHint()));
    click(f->access()->button(2));
    EXPECT_EQ(store->in().access, "shop");
    EXPECT_FALSE(shown(f->passage()));
    EXPECT_FALSE(shown(f->accessHint()));
    click(f->access()->button(1));
    EXPECT_EQ(store->in().access, "passage");
    // The width box needs the "passage" choice; under "shop", just before, it was hidden.
    ASSERT_TRUE(shown(f->passage()));
    typeInto(f->passage()->field(), "6");
    EXPECT_EQ(store->in().passage, 6);
    click(f->access()->button(0));
    EXPECT_EQ(store->in().access, "auto");
    EXPECT_TRUE(shown(f->accessHint()));

    click(f->homeFloors()->button(2));
    // The stored number counts the ground floor, so the button at index 2 writes 3 and is labelled
    // G+2.
    EXPECT_EQ(store->in().homeFloors, 3);
    EXPECT_EQ(f->homeFloors()->button(2)->text(), "G+2");
}

TEST_F(SiteFormsTest, ASideTickedTwiceInAnOlderFileIsShownAndRemovedAtOnce) {
    premise("retail");
    click(business()->split());
    // Written straight into the store, because clicking the chips cannot produce a double entry: a
    // second click removes the side.
    store->update([](SavedInput& s) { s.comSides = {"B", "B", "L"}; });
    EXPECT_TRUE(business()->sideChip(2)->isChecked());
    click(business()->sideChip(2));
    // Removal takes out all equal entries. Dropping just one B would leave B, L and a chip that is
    // still ticked after the user cleared it.
    EXPECT_EQ(store->in().comSides, (std::vector<std::string>{"L"}));
}

TEST_F(SiteFormsTest, SideChipsNameTheWallTheyLieOn) {
    premise("retail");
    click(business()->split());
    // Facing East: the front is on the East wall, the right side on the South.
    EXPECT_EQ(business()->sideChip(0)->text(), "Front · East");
    // Right is meant as seen looking out from the front: with the face to the East, the right hand
    // points South.
    EXPECT_EQ(business()->sideChip(1)->text(), "Right side · South");
}

TEST_F(SiteFormsTest, CommercialPlusHomeChoosesTheBusinessAndWhereTheHomeGoes) {
    premise("combo");
    app::BusinessHomeForm* f = business();
    // The same form serves both premise types. For "combo" it changes its title, offers the choice
    // of business and hides the split switch, the reverse of what "retail" shows.
    EXPECT_EQ(f->title(), "Commercial + Home");
    ASSERT_TRUE(shown(f->bizType()));
    EXPECT_FALSE(shown(f->split()));
    EXPECT_FALSE(shown(f->custom()));
    choose(f->bizType(), QString("clinic"));
    EXPECT_EQ(store->in().biz, "clinic");
    choose(f->bizType(), QString("custom"));
    EXPECT_EQ(store->in().biz, "custom");
    // Picking the custom business changes biz but must leave combo set, or the plot would lose its
    // home.
    EXPECT_TRUE(store->in().combo);
    EXPECT_TRUE(shown(f->custom()));
    click(f->homeOnTop()->button(1));
    EXPECT_TRUE(store->in().homeOnTop);
    // Clicking back to the first button shows that the choice can be undone, not just set once.
    click(f->homeOnTop()->button(0));
    EXPECT_FALSE(store->in().homeOnTop);
}

TEST_F(SiteFormsTest, TheCustomBusinessNamesItsRoomsAndTheStoreParsesThem) {
    premise("custom");
    // The search starts at the slot because a second CustomBusinessForm sits in the business form;
    // a search of the whole page could return that one.
    auto* form = findWidget<app::CustomBusinessForm>(page()->plotSection()->customSlot());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(shown(form));
    auto* name = dynamic_cast<QLineEdit*>(form->nameBox()->field());
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "Bike works");
    EXPECT_EQ(store->in().customName, "Bike works");
    auto* rooms = dynamic_cast<QPlainTextEdit*>(form->roomsBox()->field());
    ASSERT_NE(rooms, nullptr);
    rooms->setFocus();
    QTest::keyClicks(rooms, "Display hall, Workshop ,, Cash counter");
    // The store keeps the text exactly as typed, stray spaces and double comma included, so the
    // box never changes under the user's cursor.
    EXPECT_EQ(store->in().customRooms, "Display hall, Workshop ,, Cash counter");
    // The list is made from that text on request: it is cut at the commas into four pieces, each
    // is trimmed, so "Workshop " loses its space, and the blank one between the two commas is
    // dropped, which leaves three rooms.
    const Dyn custom = store->custom();
    ASSERT_TRUE(custom.is_object());
    EXPECT_EQ(custom["name"], "Bike works");
    EXPECT_EQ(custom["rooms"], Dyn::array({"Display hall", "Workshop", "Cash counter"}));
}

// Both custom-business forms (under the premise type, and in Commercial +
// Home) show what the store holds when they are shown, so a letter typed
// adds to the saved name rather than replacing it.
TEST_F(SiteFormsTest, EachCustomFormShowsTheStoredNameAndRooms) {
    premise("custom");
    auto* plain = findWidget<app::CustomBusinessForm>(page()->plotSection()->customSlot());
    ASSERT_NE(plain, nullptr);
    auto* name = dynamic_cast<QLineEdit*>(plain->nameBox()->field());
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, "Bike works");
    auto* rooms = dynamic_cast<QPlainTextEdit*>(plain->roomsBox()->field());
    rooms->setFocus();
    QTest::keyClicks(rooms, "Display hall, Workshop");

    // From here the other instance of the form is in use. It has received no keys, so what it
    // shows can only have come from the store.
    premise("combo");
    app::BusinessHomeForm* f = business();
    choose(f->bizType(), QString("custom"));
    ASSERT_TRUE(shown(f->custom()));
    auto* comboName = dynamic_cast<QLineEdit*>(f->custom()->nameBox()->field());
    auto* comboRooms = dynamic_cast<QPlainTextEdit*>(f->custom()->roomsBox()->field());
    EXPECT_EQ(comboName->text(), "Bike works");
    EXPECT_EQ(comboRooms->toPlainText(), "Display hall, Workshop");
    comboName->setFocus();
    // Puts the cursor at the end with nothing selected, so the letters are added; over a selection
    // they would replace the name.
    comboName->end(false);
    QTest::keyClicks(comboName, " X");
    EXPECT_EQ(store->in().customName, "Bike works X");
    // Editing the name must not write back an empty or outdated rooms text along with it.
    EXPECT_EQ(store->in().customRooms, "Display hall, Workshop");

    premise("custom");
    // This box was last typed into before the change was made in the other form, so it has to
    // reload when it is shown again.
    EXPECT_EQ(name->text(), "Bike works X");
    // A name changed elsewhere (a plot link, undo) shows too.
    store->update([](SavedInput& s) { s.customName = "Tyre shop"; }, true);
    // This time the form is already on screen, so it must follow the store without being shown
    // anew.
    EXPECT_EQ(name->text(), "Tyre shop");
    EXPECT_EQ(store->in().customRooms, "Display hall, Workshop");
}

TEST_F(SiteFormsTest, TheApartmentFormWritesFloorsLiftsFlatsAndSize) {
    premise("apartment");
    app::BuildingForm* f = building();
    ASSERT_TRUE(shown(f));
    EXPECT_FALSE(shown(business()));
    EXPECT_EQ(f->title(), "Apartment building");
    EXPECT_EQ(f->icon(), "🏢");
    EXPECT_FALSE(shown(f->towers()));
    EXPECT_FALSE(shown(f->villas()));
    // The label counts floors above the ground: G+7 stands for 8, so one step up stores 9 and
    // reads G+8.
    EXPECT_EQ(f->aptFloors()->valueLabel()->text(), "G+7");
    // "auto" is the step just below 1, so the first plus gives one lift.
    EXPECT_EQ(f->lifts()->valueLabel()->text(), "auto");
    click(f->aptFloors()->plus());
    EXPECT_EQ(store->in().aptFloors, 9);
    EXPECT_EQ(f->aptFloors()->valueLabel()->text(), "G+8");
    click(f->lifts()->plus());
    EXPECT_EQ(store->in().lifts, 1);
    EXPECT_EQ(f->lifts()->valueLabel()->text(), "1");
    click(f->flats()->minus());
    EXPECT_EQ(store->in().flats, 3);
    click(f->bhk()->button(2));
    EXPECT_EQ(store->in().bhk, 3);
}

TEST_F(SiteFormsTest, TheSocietyFormWritesTowersAndVillas) {
    premise("society");
    app::BuildingForm* f = building();
    EXPECT_EQ(f->title(), "Gated society");
    EXPECT_EQ(f->icon(), "🏘️");  // a village, not the apartment's building
    ASSERT_TRUE(shown(f->towers()));
    EXPECT_FALSE(shown(f->aptFloors()));
    click(f->towers()->plus());
    EXPECT_EQ(store->in().towers, 5);
    click(f->towerFloors()->minus());
    // The same offset holds for towers: 11 floors read as G+10.
    EXPECT_EQ(store->in().towerFloors, 11);
    EXPECT_EQ(f->towerFloors()->valueLabel()->text(), "G+10");
    click(f->villas()->plus());
    EXPECT_EQ(store->in().villas, 1);
    typeInto(f->villaW()->field(), "40");
    EXPECT_EQ(store->in().villaW, 40);
    typeInto(f->villaH()->field(), "60");
    EXPECT_EQ(store->in().villaH, 60);
    // Both 1 and 19 are under the minimum, so neither is taken and the store keeps the 60 from
    // before.
    typeInto(f->villaH()->field(), "19");
    EXPECT_EQ(store->in().villaH, 60);
}

TEST_F(SiteFormsTest, AnApartmentOnASmallPlotShowsTheRedMessage) {
    premise("apartment");
    QLabel* err = page()->siteErrorLabel();
    // The plot the fixture starts with is too small, so choosing the premise type is enough to
    // raise the message and block the design button.
    ASSERT_TRUE(shown(err));
    EXPECT_EQ(err->text(), "⚠️ Plot too small for an apartment building — it needs about 50×50 ft or more.");
    EXPECT_FALSE(page()->designButton()->isEnabled());
    // Both sides are changed before the next check, since the plot passes through other sizes
    // while the digits are typed.
    typeInto(page()->plotSection()->lengthBox()->field(), "120");
    typeInto(page()->plotSection()->breadthBox()->field(), "150");
    EXPECT_FALSE(shown(err));
    EXPECT_TRUE(page()->designButton()->isEnabled());
}

TEST_F(SiteFormsTest, ControlsClearTheRoomTargets) {
    premise("retail");
    // The target is put in the store directly, so only the click that follows can be what clears
    // it.
    store->setTargets(Dyn{{"Shop", 300}});
    click(business()->homeAbove()->button(1));
    EXPECT_TRUE(store->in().targets.empty());
}

}  // namespace
}  // namespace nak
