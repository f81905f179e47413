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
#include "app/shell.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "store/plan_store.h"

namespace {

QApplication& tabsApplication() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

void BM_SwitchToTab(benchmark::State& st) {
    tabsApplication();
    QTemporaryDir dir;
    nak::QSettingsStore settings(dir.filePath("settings.ini"));
    nak::initI18n(&settings);
    nak::PlanStore store(nullptr);
    nak::app::NaksharaApp window(store, settings, nak::app::Link{});
    window.resize(1280, 800);
    window.show();
    bool ready = false;
    window.start([&] { ready = true; });
    while (!ready) QTest::qWait(5);
    const int tab = int(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        window.shell()->setTab(nak::app::HomeShell::PlotTab);
        store.update([](nak::SavedInput&) {});
        window.repaint();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        st.ResumeTiming();
        window.shell()->setTab(tab);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // as a turn of the loop does before painting
        window.repaint();
    }
}
// The same switch until the page is whole: a page that builds in steps
// (Details) builds the rest of its cards too.
void BM_SwitchToTabComplete(benchmark::State& st) {
    tabsApplication();
    QTemporaryDir dir;
    nak::QSettingsStore settings(dir.filePath("settings.ini"));
    nak::initI18n(&settings);
    nak::PlanStore store(nullptr);
    nak::app::NaksharaApp window(store, settings, nak::app::Link{});
    window.resize(1280, 800);
    window.show();
    bool ready = false;
    window.start([&] { ready = true; });
    while (!ready) QTest::qWait(5);
    const int tab = int(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        window.shell()->setTab(nak::app::HomeShell::PlotTab);
        store.update([](nak::SavedInput&) {});
        window.repaint();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        st.ResumeTiming();
        window.shell()->setTab(tab);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // as a turn of the loop does before painting
        window.repaint();
        window.shell()->finishPage(tab);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.repaint();
    }
}
BENCHMARK(BM_SwitchToTabComplete)->Arg(nak::app::HomeShell::DetailsTab)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SwitchToTab)->Arg(nak::app::HomeShell::DetailsTab)->Arg(nak::app::HomeShell::ServicesTab)
    ->Unit(benchmark::kMillisecond);

}  // namespace
