// The family apps button and page, driven as a user does, against a local
// HTTPS service.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

#include "app/components/accessible.h"
#include "app/components/cards.h"
#include "app/components/keyboard.h"
#include "app/tarvi_apps_button.h"
#include "app/tarvi_apps_page.h"
#include "app/tarvi_link_card.h"
#include "store/plan_store.h"
#include "app/tarvi_update_dialog.h"
#include "link/tarvi_link.h"
#include "link/tarvi_link_text.h"
#include "tarvi_fixture.h"
#include "zip_writer.h"

using namespace nak;
using namespace nak::app;
using nak::testing_support::readFile;
using nak::testing_support::Route;
using nak::testing_support::TarviTest;

namespace {

// Connecting writes TARVI/profile.json under APPDATA, so the variable is pointed at the test's own
// folder for the length of each test and put back afterwards.
class AppsPage : public TarviTest {
protected:
    QByteArray savedAppdata;
    QByteArray archive;
    void SetUp() override {
        // The base goes first because path() and the server used here come from it.
        TarviTest::SetUp();
        savedAppdata = qgetenv("APPDATA");
        qputenv("APPDATA", path("roaming").toUtf8());
        // A real archive with one folder and one file. Its bytes are read back so that the
        // catalogue can state their true size.
        const QString z = path("src.zip");
        ASSERT_TRUE(testing_support::writeZip(z.toStdString(), {{"nakshara/", "", testing_support::ZipEntry::Dir},
                                                                {"nakshara/nakshara", "new"}}));
        archive = readFile(z);
    }
    void TearDown() override {
        // qgetenv returns a null array for a variable that was not set, which differs from one set
        // to nothing, so an absent APPDATA is removed again rather than left empty.
        if (savedAppdata.isNull()) qunsetenv("APPDATA");
        else qputenv("APPDATA", savedAppdata);
        TarviTest::TearDown();
    }
    // The build number decides the outcome: 425141 counts as newer than the running program and
    // 425140 does not. The archive's name and address stay the same in both cases. Call it before
    // the page opens, as the page fetches the catalogue then.
    void serve(long long build) {
        const QByteArray reg = R"({"apps":[{"id":"dishava","name":"Dishava","emoji":"🧭","about":"Compass, entrance padas and plot checks."},)"
                               R"({"id":"panchang","name":"Panchang","emoji":"📅","about":"Daily tithi, nakshatra and good times."},)"
                               R"({"id":"nakshara","name":"Vediza Nakshara","emoji":"🏡","windows":{"build":)" +
                               QByteArray::number(build) + R"(,"zip":")" + server.url("/dl/nakshara-425141.zip").toUtf8() +
                               R"(","size":)" + QByteArray::number(archive.size()) + "}}]}";
        server.route("/static/tarvi-apps.json", reg);
        server.route("/dl/nakshara-425141.zip", archive);
    }
    template <class W>
    W* find(QWidget* root, const QString& name) {
        // The page fills in as replies arrive, so the lookup is repeated for up to five seconds.
        // The result of the wait is dropped because a null pointer already tells the caller that
        // it ran out.
        W* w = nullptr;
        (void)QTest::qWaitFor([&] { return (w = root->findChild<W*>(name)) != nullptr; }, 5000);
        return w;
    }
};

TEST(AppsButton, TooltipFollowsTheUpdateCount) {
    EXPECT_EQ(TarviAppsButton::tipFor(0), "Tarvi apps");
    EXPECT_EQ(TarviAppsButton::tipFor(2), "Tarvi apps · Update available");
    TarviLink link;
    TarviAppsButton b(link);
    // The count is changed through the link alone; the button has to notice by itself, as nothing
    // here calls it.
    tarviCounters(link).setUpdateCount(1);
    EXPECT_EQ(b.toolTip(), "Tarvi apps · Update available");
    tarviCounters(link).setUpdateCount(0);
    EXPECT_EQ(b.toolTip(), "Tarvi apps");
}

TEST_F(AppsPage, ShowsUpdateTilesAndConnects) {
    serve(425141);
    // The name holds just spaces. It must be missing both from the chips and from the profile
    // written by Connect.
    link->setProfileOf([] { return TarviDetails{{"plot_l", "30"}, {"plot_b", "45"}, {"name", "   "}, {"facing", "NE"}}; });
    QMainWindow window;
    window.resize(480, 900);
    auto* button = new TarviAppsButton(*link, &window);
    window.setMenuWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    // The page is looked for under the window, since it opens there and not inside the button that
    // was clicked.
    auto* page = find<TarviAppsPage>(&window, "tarviAppsPage");
    ASSERT_TRUE(page);
    auto* update = find<QPushButton>(page, "tarviUpdate");
    ASSERT_TRUE(update);
    // Read after the update button has appeared, because the count is known only once the check
    // has finished.
    EXPECT_EQ(tarviCounters(*link).updateCount(), 1);
    EXPECT_EQ(button->toolTip(), "Tarvi apps · Update available");
    // Tiles: the sibling apps, never this one.
    EXPECT_TRUE(page->findChild<QWidget*>("tarviTile_dishava"));
    EXPECT_TRUE(page->findChild<QWidget*>("tarviTile_panchang"));
    // The served catalogue does list this app, so its absence shows that the page leaves it out.
    EXPECT_FALSE(page->findChild<QWidget*>("tarviTile_nakshara"));
    // The chips: blank values are not shown.
    QStringList chips;
    for (auto* l : page->findChildren<QLabel*>("tarviChip")) chips << l->text();
    EXPECT_EQ(chips, (QStringList{"Plot length (ft): 30", "Plot breadth (ft): 45", "Facing: NE"}));
    const QString shot = QString(NAKSHARA_SOURCE_DIR) + "/build/tarvi_apps_page.png";
    // Gives layout and painting a moment before the picture is taken. The picture is for a person
    // to look at; no expectation depends on it.
    QTest::qWait(100);
    page->grab().save(shot);
    // Connect shares the profile.
    auto* connectButton = page->findChild<QPushButton*>("tarviConnect");
    ASSERT_TRUE(connectButton && connectButton->isEnabled());
    QTest::mouseClick(connectButton, Qt::LeftButton);
    // Stops the test if no notice came, since back() on an empty list is undefined.
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().text, rt("Connected — your other Tarvi apps now have these details."));
    const QByteArray profile = readFile(path("roaming/TARVI/profile.json"));
    // Just the start is compared, because the value of _at is not known beforehand. The fields
    // keep the order of the details, and the blank name is gone.
    EXPECT_TRUE(profile.startsWith(R"({"plot_l":"30","plot_b":"45","facing":"NE","_at":")")) << profile.toStdString();
    // A tile opens the app's web page.
    auto* tile = page->findChild<QWidget*>("tarviTile_dishava");
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), server.base() + "/static/dishava/?do=home&from=nakshara");
    // Update: the dialog, then the installer and the end of the program.
    QTest::mouseClick(find<QPushButton>(page, "tarviUpdate"), Qt::LeftButton);
    // There is no wait here: the dialog has to be open by the time the click returns.
    EXPECT_TRUE(window.findChild<TarviUpdateDialog*>("tarviUpdateDialog"));
    (void)QTest::qWaitFor([&] { return quits == 1; }, 5000);
    // Exactly one start, so a single click cannot launch the installer twice.
    EXPECT_EQ(started.size(), 1u);
    // Back closes the page.
    QTest::mouseClick(page->findChild<QToolButton*>("tarviBack"), Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return !window.findChild<TarviAppsPage*>("tarviAppsPage"); }, 2000);
    EXPECT_FALSE(window.findChild<TarviAppsPage*>("tarviAppsPage"));
}

TEST_F(AppsPage, UpToDateAndNothingToShare) {
    serve(425140);
    QMainWindow window;
    window.resize(480, 700);
    window.show();
    // Opens the page without the apps button, so it must work when given just a link and a window.
    openTarviAppsPage(*link, &window);
    auto* page = find<TarviAppsPage>(&window, "tarviAppsPage");
    ASSERT_TRUE(page);
    (void)QTest::qWaitFor([&] { return page->findChild<QToolButton*>("tarviCheckAgain") != nullptr; }, 5000);
    // Collected after "Check again" has appeared; before that the labels would still be those of a
    // check in progress.
    QStringList texts;
    for (auto* l : page->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("✔ Up to date"));
    EXPECT_TRUE(texts.contains("All your Tarvi apps are up to date."));
    // The updates card's header carries its update icon.
    auto* updates = page->findChild<SectionCard*>("tarviUpdatesCard");
    ASSERT_TRUE(updates);
    EXPECT_EQ(updates->title(), "Updates");
    EXPECT_EQ(updates->icon(), "🔄");
    EXPECT_TRUE(texts.contains("Nothing to share yet — fill in your details in this app first."));
    // This test supplies no details to the link, so there is nothing to share and Connect stays
    // disabled.
    EXPECT_FALSE(page->findChild<QPushButton*>("tarviConnect")->isEnabled());
    // A plain lookup is enough, as the check is over by now and a late button can no longer
    // arrive.
    EXPECT_FALSE(page->findChild<QPushButton*>("tarviUpdate"));
}

TEST_F(AppsPage, LinkCardOpensTheCompassAppOnThisPlot) {
    SavedInput in;
    in.length = 40;
    in.breadth = 62.5;
    in.facing = "NE";
    in.corners = Dyn::parse(R"({"NE":"cut","SW":"extended"})");
    // The lambda refers to in rather than copying it, so in has to outlive the card; being
    // declared first, it does.
    TarviLinkCard card(*link, "dishava", "plot", [&] { return tarviPlotParams(in); });
    ASSERT_TRUE(card.available());
    card.resize(400, 80);
    card.show();
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(opened.size(), 1u);
    // Each corner becomes a parameter of its own, with the name in lower case: NE "cut" turns into
    // ne=cut. Whole lengths lose their decimals, 40, while 62.5 keeps its fraction.
    EXPECT_EQ(opened[0].toString(), server.base() + "/static/dishava/?do=plot&l=40&b=62.5&facing=NE&ne=cut&sw=extended&from=nakshara");
    // Makes the fixture's opener report failure, so the second click has to tell the user instead
    // of failing silently.
    openResult = false;
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().text, "Could not open it.");
    // A catalogue without the compass app: no card.
    tarviApplyRegistry(*link, R"({"apps":[{"id":"a"},{"id":"b"}]})");
    // No parameter function is needed, because a card without its app is hidden and cannot be
    // pressed.
    TarviLinkCard none(*link, "dishava", "plot", nullptr);
    EXPECT_FALSE(none.available());
    EXPECT_TRUE(none.isHidden());
}

}  // namespace

// ---- from the keyboard ----

TEST_F(AppsPage, KeyboardOpensWalksAndLeavesThePage) {
    serve(425140);
    installAccessibility();
    // By default a Qt button outside a dialog answers Space but not Return; these routes add the
    // Return that the test presses.
    installKeyboardRoutes();
    QMainWindow window;
    window.resize(480, 900);
    auto* button = new TarviAppsButton(*link, &window);
    window.setMenuWidget(button);
    window.show();
    // QApplication::focusWidget() belongs to the active window, and the steps below depend on it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button->setFocus(Qt::TabFocusReason);
    // Enter presses the focused apps button as Space does.
    QTest::keyClick(button, Qt::Key_Return);
    auto* page = find<TarviAppsPage>(&window, "tarviAppsPage");
    ASSERT_TRUE(page);
    // The page settles once the catalogue and the update check are in: Check
    // again shows. The widgets of a rebuild before that are hidden and on
    // their way out, so only shown ones count.
    QToolButton* again = nullptr;
    QWidget* tile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Carries out pending deleteLater() calls now, so that findChild cannot return a
            // discarded widget that has the same name as its successor.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            again = page->findChild<QToolButton*>("tarviCheckAgain");
            tile = page->findChild<QWidget*>("tarviTile_dishava");
            return again && tile && again->isVisible() && tile->isVisible();
        },
        5000));
    // The back and refresh buttons have words; a tile is a named button.
    auto* back = page->findChild<QToolButton*>("tarviBack");
    ASSERT_TRUE(back && again);
    EXPECT_EQ(back->accessibleName(), "Back");
    EXPECT_EQ(again->accessibleName(), "Check again");
    // The tile is found as a plain QWidget, which Qt would not announce as a button by itself, so
    // the role and the name must come from the app's accessibility support.
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(tile);
    EXPECT_EQ(t->role(), QAccessible::Button);
    EXPECT_EQ(t->text(QAccessible::Name), "Dishava");
    // Tab goes round the page's own controls and reaches the tile.
    bool reached = false;
    back->setFocus(Qt::TabFocusReason);
    // Each key goes to whatever has the focus at that moment. Checking after every press proves
    // that Tab never leaves the page for the window behind it, and reached remembers whether the
    // tile was met on the way.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << i;
        reached = reached || QApplication::focusWidget() == tile;
    }
    EXPECT_TRUE(reached);
    // Return on the tile opens the app, as a click does.
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    // The same address as from a mouse click, so both ways lead to one action.
    EXPECT_EQ(opened[0].toString(), server.base() + "/static/dishava/?do=home&from=nakshara");
    // Escape closes the page and gives the focus back to the apps button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    (void)QTest::qWaitFor([&] { return !window.findChild<TarviAppsPage*>("tarviAppsPage"); }, 2000);
    EXPECT_FALSE(window.findChild<TarviAppsPage*>("tarviAppsPage"));
    // Without this a keyboard user would have to find the way back from the start of the window.
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(AppsPage, TheLinkCardIsAButtonForTheKeyboard) {
    installAccessibility();
    SavedInput in;
    TarviLinkCard card(*link, "dishava", "plot", [&] { return tarviPlotParams(in); });
    ASSERT_TRUE(card.available());
    card.resize(400, 80);
    card.show();
    // StrongFocus takes the focus by Tab as well as by click.
    EXPECT_EQ(card.focusPolicy(), Qt::StrongFocus);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&card);
    EXPECT_EQ(i->role(), QAccessible::Button);
    EXPECT_EQ(i->text(QAccessible::Name), "Check this plot in the Dishava app");
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(&card, k);
    // Two keys, two openings: Return and Space each work, and neither fires twice.
    EXPECT_EQ(opened.size(), 2u);
}
