// Switching to the Details tab and to the 3D & services tab for the default
// home, to a painted window. Each round first re-plans with the Plot tab
// showing (not timed), so the page is freshly built and never laid out yet,
// as after an edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app_window.h"
#include "bench/started_window.h"
#include "app/shell.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

// The window on the default home, started; each round re-plans with the Plot
// tab showing (not timed) and then switches to `tab`.
struct TabsWindow : StartedWindow {
    void changeOnPlot(benchmark::State& st) {
        st.PauseTiming();
        window->shell()->setTab(nak::app::HomeShell::PlotTab);
        store.update([](nak::SavedInput&) {});
        window->repaint();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        st.ResumeTiming();
    }
    // The layout requests a turn of the loop handles before painting, then the paint.
    void paint() {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->repaint();
    }
};

// To the first painted screen of the page (second argument 0), or until the
// page is whole (1): a page that builds in steps (Details) builds the rest of
// its cards too.
void BM_SwitchToTab(benchmark::State& st) {
    TabsWindow w;
    const int tab = int(st.range(0));
    const bool whole = st.range(1) != 0;
    for (auto _ : st) {
        w.changeOnPlot(st);
        w.window->shell()->setTab(tab);
        w.paint();
        if (whole) {
            w.window->shell()->finishPage(tab);
            w.paint();
        }
    }
}
BENCHMARK(BM_SwitchToTab)
    ->Args({nak::app::HomeShell::DetailsTab, 0})
    ->Args({nak::app::HomeShell::ServicesTab, 0})
    ->Args({nak::app::HomeShell::DetailsTab, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
