// Undo and redo from the keyboard to a repainted window: Ctrl+Z (then
// Ctrl+Shift+Z) pressed in the window, the store's state put back and
// re-planned, every page rebuilt and the window painted again. The target is
// one frame (16.7 ms). Offscreen, with throw-away settings.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app_window.h"
#include "app/plan_undo.h"
#include "app/shell.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

// Argument: the tab in front (0 Plot, 1 Plan).
void BM_UndoRedoToRepaint(benchmark::State& st) {
    QTemporaryDir dir;
    nak::QSettingsStore settings(dir.filePath("settings.ini"));
    nak::initI18n(&settings);
    nak::PlanStore store(&settings);
    nak::TarviLink tarvi;
    nak::app::NaksharaApp window(store, settings, tarvi, nak::app::Link{});
    window.resize(1280, 800);
    window.show();
    bool ready = false;
    window.start([&] { ready = true; });
    while (!ready) QTest::qWait(5);
    window.shell()->setTab(int(st.range(0)));
    // Two steps to go back and forth over: a longer plot, then a north facing.
    store.update([](nak::SavedInput& s) { s.length = 50; });
    store.update([](nak::SavedInput& s) { s.facing = "N"; });
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    window.repaint();
    bool undo = true;
    for (auto _ : st) {
        QTest::keySequence(&window, QKeySequence(undo ? QKeySequence::Undo : QKeySequence::Redo));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.repaint();
        undo = !undo;
    }
    if (store.in().facing != "N" && store.in().facing != "E") st.SkipWithError("undo did not run");
    if (window.undo()->stack().count() != 2) st.SkipWithError("the history changed");
}
BENCHMARK(BM_UndoRedoToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
