// The Plan tab's speed in the window (offscreen, throw-away settings):
// switching to it, and one edit re-planned and repainted while it shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app_window.h"
#include "bench/started_window.h"
#include "app/components/nav.h"
#include "app/pages/plan_screen.h"
#include "app/pages/size_editor.h"
#include "app/shell.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

using nak::app::HomeShell;

QApplication& planApplication() {
    static int argc = 1;
    static char name[] = "nakshara_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
    static QApplication app(argc, argv);
    static bool fonts = [] {
        QApplication::setFont(nak::app::uiFont(14));
        nak::app::warmFonts();
        return true;
    }();
    (void)fonts;
    return app;
}

struct PlanWindow : StartedWindow {
    PlanWindow() { window->repaint(); }
    HomeShell* shell() const { return window->shell(); }
    nak::app::PlanScreen* plan() const {
        return static_cast<nak::app::PlanScreen*>(shell()->page(HomeShell::PlanTab));
    }
    void click(int tab) { QTest::mouseClick(shell()->rail()->button(tab), Qt::LeftButton); }
};

// From the Plot tab to the Plan tab, painted. Argument 0: nothing changed
// since the Plan tab was last shown; 1: the plot was edited meanwhile (the
// page rebuilds as it is shown). The way back is not timed.
void BM_PlanTabSwitch(benchmark::State& st) {
    planApplication();
    PlanWindow w;
    bool fifty = true;
    for (auto _ : st) {
        st.PauseTiming();
        w.click(HomeShell::PlotTab);
        w.window->repaint();
        if (st.range(0)) {
            const double len = fifty ? 50 : 40;
            w.store.update([len](nak::SavedInput& s) { s.length = len; });
            fifty = !fifty;
        }
        st.ResumeTiming();
        w.click(HomeShell::PlanTab);
        w.window->repaint();
    }
}
BENCHMARK(BM_PlanTabSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: from the Plan tab back to the Plot tab, painted.
void BM_PlotTabSwitchBack(benchmark::State& st) {
    planApplication();
    PlanWindow w;
    for (auto _ : st) {
        st.PauseTiming();
        w.click(HomeShell::PlanTab);
        w.window->repaint();
        st.ResumeTiming();
        w.click(HomeShell::PlotTab);
        w.window->repaint();
    }
}
BENCHMARK(BM_PlotTabSwitchBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// One click on a size editor's plus or minus (setTargets: re-plan with the
// targets kept, the page rebuilt) and the window repainted.
void BM_PlanTabResizeToRepaint(benchmark::State& st) {
    planApplication();
    PlanWindow w;
    w.click(HomeShell::PlanTab);
    w.window->repaint();
    bool grow = true;
    for (auto _ : st) {
        nak::app::SizeEditor* ed = w.plan()->sizeEditor();
        QTest::mouseClick(grow ? ed->rows().back().plus : ed->rows().back().minus, Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.window->repaint();
        grow = !grow;
    }
    if (w.store.in().targets.empty()) st.SkipWithError("the resize was not taken");
}
BENCHMARK(BM_PlanTabResizeToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// A plot edit from the store (length 40 ↔ 50) while the Plan tab shows,
// re-planned, rebuilt and repainted.
void BM_PlanTabEditToRepaint(benchmark::State& st) {
    planApplication();
    PlanWindow w;
    w.click(HomeShell::PlanTab);
    w.window->repaint();
    bool fifty = true;
    for (auto _ : st) {
        const double len = fifty ? 50 : 40;
        w.store.update([len](nak::SavedInput& s) { s.length = len; });
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.window->repaint();
        fifty = !fifty;
    }
}
BENCHMARK(BM_PlanTabEditToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
