// The window's shell: the 800-pixel rule, the language menu, a new plot, the
// theme toggle, the tab keys and the remembered geometry.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/components/nav.h"
#include "app/tarvi_apps_button.h"
#include "app/tarvi_apps_page.h"
#include "app/pages/build_screen.h"
#include "app/pages/details_screen.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/components/inputs.h"
#include "app/theme.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;
using testing_support::WindowTest;

// Finds an entry by its visible text or by the data it carries. The language entries show their
// own names, such as "हिन्दी"-style text, so a test asks for one by its code, as in
// menuAction(button, "hi"). The result is null when nothing matches, and callers that trigger it
// directly count on a match.
QAction* menuAction(QToolButton* button, const QString& text) {
    for (QAction* a : button->menu()->actions())
        if (a->text() == text || a->data().toString() == text) return a;
    return nullptr;
}

// Takes the window as the fixture leaves it. Later tests lean on the same 40 × 60 default, such as
// the caption that reads 50×60 after only the length was edited.
TEST_F(WindowTest, StartsOnThePlotTabWithTheDefaultHome) {
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlotTab);
    EXPECT_TRUE(store->loaded());
    ASSERT_TRUE(store->current());
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(store->in().breadth, 60);
    EXPECT_TRUE(window->isDark());
}

TEST_F(WindowTest, PlotLinkWithALengthOpensOnThePlan) {
    // The link carries a length, so the window skips the Plot tab. With no link the start is the
    // Plot tab, as the test above shows.
    open(QSize(1280, 800), {{"l", "30"}, {"b", "45"}});
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
    EXPECT_EQ(store->in().length, 30);
    EXPECT_EQ(store->in().breadth, 45);
}

TEST_F(WindowTest, OnlyAProgressIndicatorUntilTheStoreIsLoaded) {
    // The window was built on *store, so it has to go before the next line replaces the store and
    // destroys the old one.
    window.reset();
    store = std::make_unique<PlanStore>(settings.get());
    window = std::make_unique<app::NaksharaApp>(*store, *settings, *tarvi, app::Link{});
    window->show();
    // There is no shell before start() has done its work, so nothing here may call through shell()
    // yet.
    EXPECT_EQ(window->shell(), nullptr);
    EXPECT_FALSE(store->loaded());
    auto bars = window->findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_TRUE(bars[0]->isVisible());
    EXPECT_TRUE(window->findChildren<QToolButton*>().isEmpty());  // no title bar yet
    bool ready = false;
    window->start([&] { ready = true; });
    // qWait runs the event loop, which lets the callback arrive. The loop gives up after 200 turns
    // of 5 ms, about one second, and the ASSERT below then stops the test.
    for (int i = 0; i < 200 && !ready; ++i) QTest::qWait(5);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(store->loaded());
    // The pointer found before start() is used again here, so the window must hide its progress
    // bar and keep it, not delete it.
    EXPECT_FALSE(bars[0]->isVisible());
    EXPECT_TRUE(shell()->isVisible());
}

// How many widgets of the window are of type T.
template <class T>
int countOf(QWidget* w) {
    int n = 0;
    // The dynamic_cast goes by the C++ type. findChildren<T*> goes by the meta-object and would
    // count foreign widgets for a T that has no Q_OBJECT of its own. Each comparison adds 0 or 1.
    for (QWidget* c : w->findChildren<QWidget*>()) n += dynamic_cast<T*>(c) != nullptr;
    return n;
}

// At start only the tab in front is built; the other tabs follow in idle
// turns after the first paint, each once.
TEST_F(WindowTest, TheHiddenTabsAreBuiltAfterTheFirstPaint) {
    window.reset();
    store = std::make_unique<PlanStore>(settings.get());
    // The link has a length, so the Plan tab is the one in front and the only page that start()
    // should build.
    window = std::make_unique<app::NaksharaApp>(*store, *settings, *tarvi, app::Link{{"l", "30"}, {"b", "45"}});
    window->resize(1280, 800);
    window->show();
    bool ready = false;
    // The counts begin at -1, a number countOf cannot return, so a count that was never taken
    // cannot pass for "none built".
    int plans = -1, plots = -1, details = -1, services = -1;
    window->start([&] {
        ready = true;
        // Counted inside the callback, before the event loop gets another idle turn. Counted after
        // the wait below, hidden pages might already have been built.
        plans = countOf<app::PlanScreen>(window.get());
        plots = countOf<app::PlotScreen>(window.get());
        details = countOf<app::DetailsScreen>(window.get());
        services = countOf<app::BuildScreen>(window.get());
    });
    for (int i = 0; i < 200 && !ready; ++i) QTest::qWait(5);
    ASSERT_TRUE(ready);
    EXPECT_EQ(plans, 1);
    EXPECT_EQ(plots + details + services, 0);
    // The idle turns need the event loop too; this allows up to 400 × 5 ms, about two seconds, for
    // the three remaining pages.
    for (int i = 0; i < 400 && !shell()->pagesReady(); ++i) QTest::qWait(5);
    EXPECT_TRUE(shell()->pagesReady());
    // Exactly one of each: a page built both on demand and again in an idle turn would give 2.
    EXPECT_EQ(countOf<app::PlanScreen>(window.get()), 1);
    EXPECT_EQ(countOf<app::PlotScreen>(window.get()), 1);
    EXPECT_EQ(countOf<app::DetailsScreen>(window.get()), 1);
    EXPECT_EQ(countOf<app::BuildScreen>(window.get()), 1);
}

// A tab built after an edit shows the edited plan, and a language change
// builds the hidden tabs again, in the new language.
TEST_F(WindowTest, ATabBuiltLaterShowsTheCurrentPlan) {
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QLineEdit* length = plot->plotSection()->lengthBox()->field();
    // Selecting first makes the typed digits replace the "40" in the box instead of being added to
    // it.
    length->selectAll();
    QTest::keyClicks(length, "50");
    ASSERT_EQ(store->in().length, 50);
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    auto* plan = static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab));
    // The page must read the store when it is built: 50 is the edit made above, 60 the untouched
    // default breadth.
    EXPECT_EQ(plan->drawingCard()->caption()->text(), QString::fromUtf8("↑ North · 50×60 ft"));
    setLang("hi", settings.get());
    settle();
    // The page is asked for again because the language change builds a new one; `plot` and
    // `length` from above must not be used past this point.
    auto* again = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    EXPECT_EQ(again->plotSection()->premise()->itemText(0), QString::fromUtf8("🏡 घर"));
    EXPECT_EQ(again->plotSection()->lengthBox()->field()->text(), "50");
}

TEST_F(WindowTest, ALaterLinkIsAppliedAndShowsThePlan) {
    // The link reaches a window that is already running, unlike the one given to the constructor.
    // The facing comes in as "ne" and is stored in capitals as "NE".
    window->applyNewLink({{"l", "30"}, {"b", "45"}, {"facing", "ne"}});
    EXPECT_EQ(window->linkCounter(), 1);
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
    EXPECT_EQ(store->in().length, 30);
    EXPECT_EQ(store->in().facing, "NE");
}

TEST_F(WindowTest, NarrowBelow800WideFrom800) {
    struct Case {
        int width;
        bool wide;
        const char* title;
    };
    // 799 and 800 stand on either side of the limit, and 800 itself counts as wide. The cases
    // alternate between narrow and wide, so each step makes the shell change its layout and none
    // passes on what the previous case left behind.
    for (const Case c : {Case{799, false, "Vediza Nakshara"}, Case{800, true, "Vediza Nakshara · Plot"},
                         Case{700, false, "Vediza Nakshara"}, Case{1280, true, "Vediza Nakshara · Plot"}}) {
        SCOPED_TRACE(c.width);
        window->resize(c.width, 700);
        settle();
        // If the window had not taken the asked width, the checks below would judge the 800-pixel
        // rule at the wrong number.
        ASSERT_EQ(shell()->width(), c.width);
        EXPECT_EQ(shell()->isWide(), c.wide);
        EXPECT_EQ(shell()->rail()->isVisible(), c.wide);
        EXPECT_EQ(shell()->bottomBar()->isVisible(), !c.wide);
        // Only the wide layout adds the tab's name to the title.
        EXPECT_EQ(shell()->titleText(), QString::fromUtf8(c.title));
    }
}

// A narrow window never cuts a page: the window stops at its minimum width,
// and a page wider than the window (Tamil's tables on Details) scrolls
// sideways to its right edge.
TEST_F(WindowTest, NarrowWindowsScrollWhatDoesNotFit) {
    window->resize(200, 700);
    settle();
    EXPECT_EQ(window->width(), HomeShell::kMinWidth);
    // The real catalog is loaded so that the pages carry the Tamil texts, whose length decides how
    // wide they get.
    ASSERT_TRUE(loadCatalog(defaultCatalogPath()));
    setLang("ta", nullptr);
    settle();
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        shell()->setTab(tab);
        // The page has to be complete before it is measured, since its width comes from what it
        // holds.
        shell()->finishPage(tab);
        settle();
        QWidget* page = shell()->page(tab);
        // A QScrollArea puts its widget inside a viewport, so the scroll area is the page's
        // grandparent. The cast gives null if the page is ever nested differently, and the ASSERT
        // catches that.
        auto* scroll = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        ASSERT_TRUE(scroll);
        // The part of the page that does not fit, in pixels, is also how far the bar must reach. A
        // page of 420 in a viewport of 360 hides 60, so the maximum is 60 and the bar shows; a
        // page of 360 hides 0, so the bar stays away.
        const int hidden = page->width() - scroll->viewport()->width();
        EXPECT_GE(page->width(), page->minimumSizeHint().width());
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), std::max(0, hidden));
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), hidden > 0);
        if (tab == HomeShell::DetailsTab) {
            // Without this the loop could pass with pages that all fit, and the sideways scrolling
            // would go untested.
            EXPECT_GT(hidden, 0);
        }
    }
}

TEST_F(WindowTest, NavigationChoosesTheTabInEitherBar) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    EXPECT_EQ(shell()->currentTab(), HomeShell::DetailsTab);
    EXPECT_EQ(shell()->titleText(), QString::fromUtf8("Vediza Nakshara · Details"));
    window->resize(700, 900);
    settle();
    QTest::mouseClick(shell()->bottomBar()->button(HomeShell::ServicesTab), Qt::LeftButton);
    EXPECT_EQ(shell()->currentTab(), HomeShell::ServicesTab);
    // The rail is hidden at this width, yet its button must follow a choice made in the bottom
    // bar, so that it is right when the window is widened again.
    EXPECT_TRUE(shell()->rail()->button(HomeShell::ServicesTab)->isChecked());
    EXPECT_EQ(shell()->rail()->button(HomeShell::ServicesTab)->toolTip(), "3D & services");
}

TEST_F(WindowTest, ControlDigitsChooseTabs) {
    // Qt delivers shortcuts only in the active window, so it is made active before the keys are
    // sent.
    QApplication::setActiveWindow(window.get());
    // The order starts away from the Plot tab and never repeats a tab, so each key has to cause a
    // change. For i = 2 the key is Key_1 + 2, that is Ctrl+3, and tab 2 comes to the front.
    for (int i : {2, 3, 1, 0}) {
        QTest::keyClick(window.get(), Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
        EXPECT_EQ(shell()->currentTab(), i);
    }
}

TEST_F(WindowTest, TheAppsPageClosesWithEscapeAndTheTabKeysAndShowsWhereTheFocusIs) {
    QApplication::setActiveWindow(window.get());
    // Searched anew on each call, because the page comes and goes; a stored pointer would outlive
    // it. Only direct children of the window count.
    auto appsPage = [this] { return window->findChild<app::TarviAppsPage*>(QString(), Qt::FindDirectChildrenOnly); };
    auto open = [&] {
        QTest::mouseClick(shell()->appsSlot()->findChild<app::TarviAppsButton*>(), Qt::LeftButton);
        settle();
    };
    open();
    ASSERT_NE(appsPage(), nullptr);
    // The focus is on the page, on a control that shows it.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(appsPage()->isAncestorOf(focus));
    EXPECT_NE(focus, appsPage());
    EXPECT_TRUE(focus->isVisible());
    // The key goes to the focused control, not to the page, so Escape has to work from where the
    // user's focus really is.
    QTest::keyClick(focus, Qt::Key_Escape);
    settle();
    EXPECT_EQ(appsPage(), nullptr) << "Escape goes back";

    struct Case {
        int tab;
    };
    // The page is opened again for each key. The tabs go 0, 2, 0, 3, 1, so the tab changes every
    // time as well as the page closing.
    for (const Case& c : {Case{2}, Case{0}, Case{3}, Case{1}}) {
        open();
        ASSERT_NE(appsPage(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + c.tab), Qt::ControlModifier);
        settle();
        EXPECT_EQ(appsPage(), nullptr) << "Ctrl+" << c.tab + 1;
        EXPECT_EQ(shell()->currentTab(), c.tab);
    }
}

TEST_F(WindowTest, LanguageMenuListsTheSeventeenWithTheCurrentChecked) {
    QToolButton* lang = shell()->languageButton();
    EXPECT_EQ(lang->toolTip(), "Language");
    EXPECT_EQ(lang->text(), "EN");
    const auto actions = lang->menu()->actions();
    // The size is asserted first because the loop below indexes both lists up to 16.
    ASSERT_EQ(actions.size(), 17);
    for (int i = 0; i < 17; ++i) {
        // The menu keeps the order of kLangs, whose first entry is the English one in use here.
        // The name is passed with its length, so no closing zero byte is needed.
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(kLangs[i].name.data(), int(kLangs[i].name.size())));
        EXPECT_EQ(actions[i]->isChecked(), i == 0);
    }
}

TEST_F(WindowTest, ChangingLanguageOnDetailsKeepsTheTabAndRelabels) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    menuAction(shell()->languageButton(), "hi")->trigger();
    // The change builds pages again, so the event loop runs before any text is read.
    settle();
    EXPECT_EQ(appLang(), "hi");
    EXPECT_EQ(shell()->currentTab(), HomeShell::DetailsTab);
    EXPECT_TRUE(shell()->rail()->button(HomeShell::DetailsTab)->isChecked());
    EXPECT_EQ(shell()->rail()->button(HomeShell::DetailsTab)->text(), QString::fromUtf8("विवरण"));
    EXPECT_EQ(shell()->rail()->button(HomeShell::PlotTab)->text(), QString::fromUtf8("प्लॉट"));
    EXPECT_EQ(shell()->titleText(), QString::fromUtf8("वेदिज़ा नक्शा · विवरण"));
    EXPECT_EQ(shell()->languageButton()->text(), QString::fromUtf8("हिं"));
    EXPECT_TRUE(menuAction(shell()->languageButton(), "hi")->isChecked());
    // The Plot page is built again in Hindi.
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    EXPECT_EQ(plot->plotSection()->premise()->itemText(0), QString::fromUtf8("🏡 घर"));
    // The language is saved.
    EXPECT_EQ(settings->readText(kLangKey).value_or(""), "hi");
}

TEST_F(WindowTest, StartANewPlotResetsAndStaysOnTheTab) {
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QLineEdit* length = plot->plotSection()->lengthBox()->field();
    length->selectAll();
    QTest::keyClicks(length, "50");
    ASSERT_EQ(store->in().length, 50);
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    // The answer is arranged before the action is triggered, because the line after the trigger
    // already expects the reset, with no wait between.
    answerNextDialog([](QWidget* question) { clickButton(question, "Discard"); });
    menuAction(shell()->overflowButton(), "Start a new plot")->trigger();
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
    // `length` was fetched before the reset, so starting a new plot must refill the existing Plot
    // page and not replace it.
    EXPECT_EQ(length->text(), "40");
    // Ctrl+N does the same; with changes not saved it asks first.
    QTest::keyClicks(length, "5");
    ASSERT_EQ(store->in().length, 405);
    QApplication::setActiveWindow(window.get());
    answerNextDialog([](QWidget* question) { clickButton(question, "Discard"); });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
}

TEST_F(WindowTest, ThemeToggleFlipsAndIsNotSaved) {
    QToolButton* theme = shell()->themeButton();
    EXPECT_EQ(theme->toolTip(), "Toggle theme");
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    QTest::mouseClick(theme, Qt::LeftButton);
    settle();
    EXPECT_FALSE(window->isDark());
    // The palette belongs to the whole application, so it shows that the theme went beyond the
    // window's own flag.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), app::hudColors(false).window);
    EXPECT_EQ(shell()->currentTab(), HomeShell::DetailsTab);
    QTest::mouseClick(shell()->themeButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(window->isDark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), app::hudColors(true).window);
    // A third toggle leaves the window light on purpose: only from there can the reopened window
    // prove that the choice was not kept and dark is the start.
    QTest::mouseClick(shell()->themeButton(), Qt::LeftButton);
    settle();
    ASSERT_FALSE(window->isDark());
    open();
    EXPECT_TRUE(window->isDark());
}

TEST_F(WindowTest, AboutNamesTheProgramAndItsWork) {
    // Only the beginning is compared, so the text may go on after this sentence.
    EXPECT_TRUE(shell()->aboutText().startsWith(QString::fromUtf8(
        "Draws a Vediza-designed Nakshara for your plot — a home, shop, showroom, office, restaurant, clinic, factory "
        "or mall: every floor furnished and dimensioned, with the bylaw check, cost estimate, 3D view and service "
        "layouts.")));
    EXPECT_NE(menuAction(shell()->overflowButton(), "About"), nullptr);
    // The text is compared whole, so this expectation has to move together with the version, build
    // number or date.
    EXPECT_EQ(HomeShell::versionText(), QString::fromUtf8("Version 1.0.0 (425140) · Build date 23-10-2026"));
}

TEST_F(WindowTest, WindowSizeAndPositionAreRemembered) {
    // A size that fits the screen (the offscreen screen is 800 × 600).
    window->setGeometry(40, 50, 700, 500);
    settle();
    // The window is closed and destroyed before a second one is built on the same settings, which
    // are all that carries the size across.
    window->close();
    window.reset();
    store = std::make_unique<PlanStore>(settings.get());
    window = std::make_unique<app::NaksharaApp>(*store, *settings, *tarvi, app::Link{});
    // Neither start() nor show() has been called, so the constructor itself must have restored the
    // size.
    EXPECT_EQ(window->size(), QSize(700, 500));
}

TEST(FitInto, MovesAndShrinksARectangleOntoTheArea) {
    struct Case {
        QRect wanted, avail, fitted;
    };
    // The size is cut to the area first, then the place is moved as little as needed. For 800 ×
    // 600 at (500, 400) the furthest left edge is 1024 − 800 = 224 and the furthest top 768 − 600
    // = 168. Negative places go to the area's own corner, which in the last case is (1920, 30) and
    // not zero.
    const QRect screen(0, 0, 1024, 768);
    for (const Case& c : {Case{QRect(10, 20, 800, 600), screen, QRect(10, 20, 800, 600)},  // fits: left alone
                          Case{QRect(0, 0, 1280, 800), screen, QRect(0, 0, 1024, 768)},
                          Case{QRect(500, 400, 800, 600), screen, QRect(224, 168, 800, 600)},
                          Case{QRect(3000, 2000, 640, 480), screen, QRect(384, 288, 640, 480)},
                          Case{QRect(-900, -50, 640, 480), screen, QRect(0, 0, 640, 480)},
                          Case{QRect(0, 0, 640, 480), QRect(1920, 30, 1280, 990), QRect(1920, 30, 640, 480)}})
        EXPECT_EQ(app::fitInto(c.wanted, c.avail), c.fitted) << c.wanted.x() << "," << c.wanted.y();
}

TEST_F(WindowTest, TheFirstWindowFitsTheScreen) {
    window.reset();
    // A settings file of its own holds no remembered geometry, so the window has to choose its
    // first size.
    auto fresh = std::make_unique<QSettingsStore>(dir.filePath("fresh.ini"));
    PlanStore s(fresh.get());
    // Declared last, the window is destroyed first, before the store and the settings it was
    // given.
    app::NaksharaApp w(s, *fresh, *tarvi, app::Link{});
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // 1280 × 800 is an upper limit, not the expected size: on a smaller screen the window must
    // shrink further to lie inside the available area.
    EXPECT_LE(w.width(), 1280);
    EXPECT_LE(w.height(), 800);
    EXPECT_TRUE(avail.contains(w.geometry())) << w.width() << "×" << w.height();
}

TEST_F(WindowTest, ARememberedSizeOrPlaceOffTheScreenIsMovedOntoIt) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // Both the place and the size are out of range. With an available area of 800 × 600 at the
    // origin, right() is 799, so the window is put at (1199, 899) with a size of 1300 × 1000.
    window->setGeometry(avail.right() + 400, avail.bottom() + 300, avail.width() + 500, avail.height() + 400);
    settle();
    window->close();
    window.reset();
    store = std::make_unique<PlanStore>(settings.get());
    window = std::make_unique<app::NaksharaApp>(*store, *settings, *tarvi, app::Link{});
    // The whole frame must lie inside, so moving the window without shrinking it would not be
    // enough.
    EXPECT_TRUE(avail.contains(window->geometry()))
        << window->x() << "," << window->y() << " " << window->width() << "×" << window->height();
}

TEST_F(WindowTest, IconButtonsCarryTooltips) {
    for (QToolButton* b : {shell()->languageButton(), shell()->themeButton(), shell()->overflowButton()})
        EXPECT_FALSE(b->toolTip().isEmpty());
}

}  // namespace
}  // namespace nak
