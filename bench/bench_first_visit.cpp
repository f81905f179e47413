// The first visit of the Plan, Details and 3D & services tabs after the
// program starts: each round starts a new window on the default home with the
// Plot tab in front and lets its idle turns run (not timed), then switches to
// the tab and paints it.
// The process's own caches (fonts, glyphs) stay warm from round to round, as
// they are after the first tab a user opens.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app_window.h"
#include "bench/started_window.h"
#include "app/shell.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

// A started window whose idle turns after the first paint, which build and
// lay out the other tabs, have run as they do before a user's first click.
struct FirstVisitWindow : StartedWindow {
    FirstVisitWindow() {
        window->repaint();
        for (int i = 0; i < 400 && !window->shell()->pagesReady(); ++i) QTest::qWait(5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Argument: the tab (1 Plan, 2 Details, 3 3D & services), to its first
// painted screen.
void BM_FirstVisitOfTab(benchmark::State& st) {
    const int tab = int(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        auto w = std::make_unique<FirstVisitWindow>();
        if (w->window->shell()->currentTab() == tab) {
            st.SkipWithError("the tab is already in front at start");
            return;
        }
        st.ResumeTiming();
        w->window->shell()->setTab(tab);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        w->window->repaint();
        st.PauseTiming();
        if (w->window->shell()->currentTab() != tab) st.SkipWithError("the tab did not open");
        w.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_FirstVisitOfTab)
    ->Arg(nak::app::HomeShell::PlanTab)
    ->Arg(nak::app::HomeShell::DetailsTab)
    ->Arg(nak::app::HomeShell::ServicesTab)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
