// The 3D model card of the 3D & services tab, driven as a user drives it:
// above the drawings, built only once the tab is shown, never blank, turned
// by dragging, zoomed by the wheel, panned with the right button or Shift,
// every move on the keyboard too, cut by floor with the slider or Page
// Up/Down, the zone colours switch and Reset view.
#include <QCheckBox>
#include <QToolButton>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <set>

#include "app/components/cards.h"
#include "app/components/nav.h"
#include "app/pages/build_screen.h"
#include "app/pages/model_card.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

// Works the 3D card in a real window with mouse and keys, then reads the result from the view: its
// camera state, floor cut, built model, frame count or painted picture. Edits go into the store
// and reach the view through a re-plan, which is why tests settle and then grab the window before
// asking what was built or drawn. The tab has to be shown first, as the view builds nothing while
// another tab is open. The helpers lead from the page to the card to the view, and turn the view
// into an image that can be compared.
class ModelCardTest : public testing_support::WindowTest {
protected:
    app::BuildScreen* page() const { return static_cast<app::BuildScreen*>(shell()->page(HomeShell::ServicesTab)); }
    app::ModelCard* card() const { return page()->modelCard(); }
    app::ModelView* view() const { return card()->view(); }
    void showTab(int tab) {
        QTest::mouseClick(shell()->rail()->button(tab), Qt::LeftButton);
        settle();
    }
    // What the user sees of the view now (painting it as the screen would).
    QImage picture() const { return view()->grab().toImage(); }
    // Looks at every third pixel both ways, about a ninth of the image, so the result is a lower
    // bound on the colours present. A 300 by 300 picture gives 10,000 samples. A blank or
    // single-colour view gives 1.
    static int distinctColours(const QImage& img) {
        std::set<QRgb> seen;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) seen.insert(img.pixel(x, y));
        return int(seen.size());
    }
};

TEST_F(ModelCardTest, TheModelCardStandsAboveTheDrawingsAndIsBuiltOnlyOnceTheTabIsShown) {
    // Started on the Plot tab: the 3D page exists but has built nothing.
    EXPECT_FALSE(view()->built());
    // An edit made while the tab is hidden must not build the model either; the work waits until
    // the tab is shown.
    store->update([](SavedInput& in) { in.floors = 3; });
    settle();
    EXPECT_FALSE(view()->built());
    showTab(HomeShell::ServicesTab);
    window->grab();
    EXPECT_TRUE(view()->built());
    ASSERT_FALSE(page()->cards().empty());
    const QWidget* first = page()->cards().front();
    // Both positions are mapped to the page, since y() alone is relative to each widget's own
    // parent and the two may have different ones.
    EXPECT_LT(card()->mapTo(page(), QPoint(0, 0)).y(), first->mapTo(page(), QPoint(0, 0)).y());
    EXPECT_EQ(card()->title(), "3D model");
    // An edit while another tab is shown waits for the tab again.
    showTab(HomeShell::PlotTab);
    store->update([](SavedInput& in) { in.floors = 2; });
    settle();
    // The model built a moment ago no longer counts: an edit behind a hidden tab drops it, and
    // showing the tab builds the new one.
    EXPECT_FALSE(view()->built());
    showTab(HomeShell::ServicesTab);
    window->grab();
    EXPECT_TRUE(view()->built());
    std::vector<std::string> names;
    for (const auto& l : view()->levels()) names.push_back(l.name);
    // The roof is a level of its own, so two floors give three levels, and three floors give the
    // four expected in the next test.
    EXPECT_EQ(names, (std::vector<std::string>{"Ground Floor", "Floor 1 (Upper)", "Terrace / Roof"}));
}

TEST_F(ModelCardTest, ARePlanThatLeavesTheModelAsItWasDrawsNoNewPicture) {
    showTab(HomeShell::ServicesTab);
    window->grab();
    // A real wait, because the smooth picture comes later on its own. If it arrived after the
    // count below was taken, it would look like a frame caused by the edit.
    QTest::qWait(400);  // the smooth picture after the quick one
    window->grab();
    const int drawn = view()->framesDrawn();
    ASSERT_GT(drawn, 0);
    // Changes nothing but still goes through the store's update. The grab paints the window again,
    // yet the frame count must stay: the finished picture is reused when the model is the same.
    store->update([](SavedInput&) {});
    settle();
    window->grab();
    EXPECT_EQ(view()->framesDrawn(), drawn);
    store->update([](SavedInput& in) { in.floors = 3; });
    settle();
    window->grab();
    // Exactly one more: the quick picture of the new model. The smooth one has not had time to
    // follow.
    EXPECT_EQ(view()->framesDrawn(), drawn + 1);
    EXPECT_EQ(view()->levels().size(), 4u);
}

TEST_F(ModelCardTest, TheViewShowsTheHouseOnASkyThatIsNeverBlackInEitherTheme) {
    showTab(HomeShell::ServicesTab);
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        window->setDark(dark);
        settle();
        const QImage img = picture();
        ASSERT_GT(img.width(), 300);
        const QColor sky = img.pixelColor(4, 4);
        // The sum of the three channels runs from 0 for black to 765 for white. Over 600 means an
        // average above 200 a channel in the light theme; 60 is just enough to tell a dark sky
        // from black.
        EXPECT_GT(sky.red() + sky.green() + sky.blue(), dark ? 60 : 600);
        // The house fills the middle: many colours there, none of them the sky's.
        EXPECT_GT(distinctColours(img), 40);
        EXPECT_NE(img.pixel(img.width() / 2, img.height() / 2), sky.rgb());
    }
}

TEST_F(ModelCardTest, DraggingTurnsTheWheelZoomsAndTheRightButtonOrShiftPans) {
    showTab(HomeShell::ServicesTab);
    window->grab();
    const QPoint c = view()->rect().center();
    // Plain auto copies the state, so it still holds the starting values after the camera moves. A
    // reference could change along with the view.
    const auto home = view()->viewState();
    const QImage before = picture();
    QTest::mousePress(view(), Qt::LeftButton, {}, c);
    QTest::mouseMove(view(), c + QPoint(100, 0));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, c + QPoint(100, 0));
    // 100 pixels at 0.4° turn the view by 40°, and yaw is kept from 0 up to 360. From the starting
    // 35 that is -5, stored as 355, hence the added 360.
    EXPECT_NEAR(view()->viewState().yaw, home.yaw - 40 + 360, 1e-9);  // 0.4° a pixel
    EXPECT_EQ(view()->viewState().pitch, home.pitch);
    EXPECT_NE(picture(), before);
    QTest::mousePress(view(), Qt::LeftButton, {}, c);
    QTest::mouseMove(view(), c + QPoint(0, 30));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, c + QPoint(0, 30));
    EXPECT_NEAR(view()->viewState().pitch, home.pitch + 9, 1e-9);  // 0.3° a pixel

    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user. It
    // brings the camera nearer, to 0.88 of its distance.
    QWheelEvent in(QPointF(c), QPointF(view()->mapToGlobal(c)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &in);
    EXPECT_NEAR(view()->viewState().distance, home.distance * 0.88, 1e-6);

    // Both ways of panning go through the same checks. Shift changes what the left button does:
    // the same drag without it would turn the view.
    for (auto [button, mods] : {std::pair{Qt::RightButton, Qt::KeyboardModifiers()},
                                std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        const auto s = view()->viewState();
        QTest::mousePress(view(), button, mods, c);
        QTest::mouseMove(view(), c + QPoint(60, 20));
        QTest::mouseRelease(view(), button, mods, c + QPoint(60, 20));
        const auto& t = view()->viewState();
        EXPECT_EQ(t.yaw, s.yaw);
        EXPECT_EQ(t.pitch, s.pitch);
        // Panning moves the point looked at and leaves the angles alone. The two axes are added up
        // as absolute values, so a move along either one counts and opposite moves cannot cancel.
        EXPECT_GT(std::abs(t.target.x - s.target.x) + std::abs(t.target.z - s.target.z), 0.1f);
    }
}

TEST_F(ModelCardTest, EveryMoveHasItsKey) {
    showTab(HomeShell::ServicesTab);
    window->grab();
    view()->setFocus();
    // Changes are relative to the state just before the key: degrees added to yaw and pitch, and a
    // factor on the distance, where 1 means no zoom.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        double dYaw, dPitch, zoom;
        bool pans;
    } cases[] = {
        {Qt::Key_Left, {}, 10, 0, 1, false},      {Qt::Key_Right, {}, -10, 0, 1, false},
        {Qt::Key_Up, {}, 0, 5, 1, false},         {Qt::Key_Down, {}, 0, -5, 1, false},
        {Qt::Key_Plus, {}, 0, 0, 0.85, false},    {Qt::Key_Minus, {}, 0, 0, 1 / 0.85, false},
        {Qt::Key_Left, Qt::ShiftModifier, 0, 0, 1, true}, {Qt::Key_Down, Qt::ShiftModifier, 0, 0, 1, true},
    };
    // The camera is not reset between cases, so each starts where the last one ended. Plus and
    // Minus are reciprocal, 0.85 and 1 / 0.85, and together restore the distance.
    for (const Case& k : cases) {
        SCOPED_TRACE(QKeySequence(int(k.key) | int(k.mods)).toString().toStdString());
        const auto s = view()->viewState();
        QTest::keyClick(view(), k.key, k.mods);
        const auto& t = view()->viewState();
        // Both sides are brought into 0 to 360 so that a wrap does not matter. A turn of -10 is
        // expected as 350; going from 5 to 355 gives 355 - 5 + 360 = 710, which is also 350.
        EXPECT_NEAR(std::fmod(t.yaw - s.yaw + 360, 360), std::fmod(k.dYaw + 360, 360), 1e-9);
        EXPECT_NEAR(t.pitch - s.pitch, k.dPitch, 1e-9);
        EXPECT_NEAR(t.distance / s.distance, k.zoom, 1e-9);
        // Compares two truths, so it also fails when a turning or zooming key shifts the target.
        // Here y is read instead of z, because Shift+Down may move the target upright.
        EXPECT_EQ(std::abs(t.target.x - s.target.x) + std::abs(t.target.y - s.target.y) > 0.01f, k.pans);
    }
    QTest::keyClick(view(), Qt::Key_Home);
    EXPECT_EQ(view()->viewState().yaw, 35);
    EXPECT_EQ(view()->viewState().pitch, 32);
}

TEST_F(ModelCardTest, TheFloorSliderAndPageKeysCutTheModelAboveAFloor) {
    showTab(HomeShell::ServicesTab);
    window->grab();
    QSlider* slider = card()->floorSlider();
    ASSERT_EQ(slider->maximum(), 2);  // ground floor, first floor, roof
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(card()->floorLabel()->text(), "Terrace / Roof");
    const QImage whole = picture();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    // The cut is the index of the highest level still shown, so 0 leaves the ground floor alone.
    EXPECT_EQ(view()->cut(), 0);
    EXPECT_EQ(card()->floorLabel()->text(), "Ground Floor");
    const QImage ground = picture();
    EXPECT_NE(ground, whole);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(card()->floorLabel()->text(), "Terrace / Roof");
    // The top of the slider is stored as INT_MAX, not as 2: nothing is cut, however many levels
    // the model has.
    EXPECT_EQ(view()->cut(), INT_MAX);
    // Page Down in the view: one floor fewer, and the slider follows.
    view()->setFocus();
    // From the uncut state a step down counts from the top level, 2, and so gives 1 rather than
    // INT_MAX - 1.
    QTest::keyClick(view(), Qt::Key_PageDown);
    EXPECT_EQ(view()->cut(), 1);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(card()->floorLabel()->text(), "Floor 1 (Upper)");
    QTest::keyClick(view(), Qt::Key_PageDown);
    QTest::keyClick(view(), Qt::Key_PageDown);  // stays on the lowest floor
    EXPECT_EQ(view()->cut(), 0);
    // Two steps up from 0 pass 1 and reach the top level, which turns back into INT_MAX while the
    // slider shows 2.
    QTest::keyClick(view(), Qt::Key_PageUp);
    QTest::keyClick(view(), Qt::Key_PageUp);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(view()->cut(), INT_MAX);
}

TEST_F(ModelCardTest, TheZoneSwitchAndResetViewDoWhatTheySay) {
    showTab(HomeShell::ServicesTab);
    window->grab();
    // A negative index means the model has no such material; 0 is a valid index. Switching the
    // zones off takes the material out of the model itself, so the picture changes too.
    EXPECT_GE(view()->model().materialIndex("Floor SE (Fire)"), 0);
    const QImage tinted = picture();
    // Clicks close to the left edge, on the box itself. A check box stretched across the card may
    // not react to a click at its centre, beyond the label.
    QTest::mouseClick(card()->zoneBox(), Qt::LeftButton, {}, QPoint(8, card()->zoneBox()->height() / 2));
    EXPECT_FALSE(card()->zoneBox()->isChecked());
    EXPECT_LT(view()->model().materialIndex("Floor SE (Fire)"), 0);
    EXPECT_NE(picture(), tinted);
    QTest::mouseClick(card()->zoneBox(), Qt::LeftButton, {}, QPoint(8, card()->zoneBox()->height() / 2));
    EXPECT_GE(view()->model().materialIndex("Floor SE (Fire)"), 0);

    const auto home = view()->viewState();
    view()->setFocus();
    // The three keys change yaw, distance and target in turn, so a reset that forgot one of them
    // would be caught below.
    QTest::keyClick(view(), Qt::Key_Left);
    QTest::keyClick(view(), Qt::Key_Plus);
    QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::mouseClick(card()->resetButton(), Qt::LeftButton);
    EXPECT_EQ(view()->viewState().yaw, home.yaw);
    EXPECT_EQ(view()->viewState().distance, home.distance);
    EXPECT_EQ(view()->viewState().target.x, home.target.x);
}

TEST_F(ModelCardTest, ASiteShowsEveryBuildingOnItsGroundAndAnEditKeepsTheCamera) {
    showTab(HomeShell::ServicesTab);
    window->grab();
    view()->setFocus();
    // Turns the camera off its starting angle first; otherwise a camera reset by the edit would go
    // unnoticed.
    QTest::keyClick(view(), Qt::Key_Left);
    const double yaw = view()->viewState().yaw;
    // Another bedroom on the same plot: the same camera on the new plan.
    store->update([](SavedInput& in) { in.bedrooms = 4; });
    settle();
    window->grab();
    EXPECT_EQ(view()->viewState().yaw, yaw);
    store->update([](SavedInput& in) {
        in.biz = "bungalow";
        in.length = 100;
        in.breadth = 100;
    });
    settle();
    window->grab();
    bool ground = false;
    // The ground is a node of the model, found by name, and stands for the site as a whole.
    for (const auto& n : view()->model().nodes) ground = ground || n.name == "Site ground";
    EXPECT_TRUE(ground);
    EXPECT_GT(distinctColours(picture()), 40);
}

}  // namespace
}  // namespace nak
