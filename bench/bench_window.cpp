// One edit on the Plot page, end to end: a key typed into the length box, the
// store's re-plan inside its setter, every listener's rebuild, and the
// window's repaint (offscreen, with throw-away settings).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app_window.h"
#include "app/components/inputs.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/site_forms.h"
#include "app/shell.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<nak::QSettingsStore> settings;
    std::unique_ptr<nak::PlanStore> store;
    nak::TarviLink tarvi;
    std::unique_ptr<nak::app::NaksharaApp> window;
    QLineEdit* length = nullptr;

    explicit Window(bool save = true) {
        settings = std::make_unique<nak::QSettingsStore>(dir.filePath("settings.ini"));
        nak::initI18n(settings.get());
        store = std::make_unique<nak::PlanStore>(save ? settings.get() : nullptr);
        window = std::make_unique<nak::app::NaksharaApp>(*store, *settings, tarvi, nak::app::Link{});
        window->resize(1280, 800);
        window->show();
        bool ready = false;
        window->start([&] { ready = true; });
        while (!ready) QTest::qWait(5);
        auto* plot = static_cast<nak::app::PlotScreen*>(window->shell()->page(nak::app::HomeShell::PlotTab));
        length = plot->plotSection()->lengthBox()->field();
        length->setFocus();
        window->repaint();
    }
};

QApplication& application() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

// Typing the first digit of the length (40 ↔ 50) and repainting the window.
void BM_WindowEditToRepaint(benchmark::State& st) {
    application();
    Window w(st.range(0) != 0);
    bool five = true;
    for (auto _ : st) {
        // "40" → "0" (out of range, ignored) → "50", and back.
        QTest::keyClick(w.length, Qt::Key_Home);
        QTest::keyClick(w.length, Qt::Key_Delete);
        QTest::keyClick(w.length, five ? Qt::Key_5 : Qt::Key_4);
        w.window->repaint();
        five = !five;
    }
    if (w.store->in().length != 40 && w.store->in().length != 50) st.SkipWithError("the edit was not taken");
}
// Argument 1: the inputs are saved as in the program (the settings' own thread
// writes the file); 0: nothing is saved (the engine, the pages and the paint alone).
BENCHMARK(BM_WindowEditToRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same edit without the repaint: re-plan and the pages' rebuild alone.
void BM_WindowEditToStore(benchmark::State& st) {
    application();
    Window w;
    bool five = true;
    for (auto _ : st) {
        // "40" → "0" (out of range, ignored) → "50", and back.
        QTest::keyClick(w.length, Qt::Key_Home);
        QTest::keyClick(w.length, Qt::Key_Delete);
        QTest::keyClick(w.length, five ? Qt::Key_5 : Qt::Key_4);
        five = !five;
    }
    if (w.store->in().length != 40 && w.store->in().length != 50) st.SkipWithError("the edit was not taken");
}
BENCHMARK(BM_WindowEditToStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// A site on the Plan tab, its card and drawings on screen: one click on a
// form control re-plans the site, rebuilds the card and repaints the window.
// Argument 0: the biggest society (1,200 × 1,200 ft, 24 towers, 200 villas),
// the villas stepper going 200 → 199 and back; 1: a retail shop with its home
// behind it on 60 × 90 ft, split automatically, the home floors going G+1 ↔ G+2;
// 2: the society again with the Plot tab in front (the card waits until shown).
void BM_SiteEditToRepaint(benchmark::State& st) {
    application();
    Window w(false);
    const bool society = st.range(0) != 1;
    const bool planTab = st.range(0) != 2;
    w.store->update([society](nak::SavedInput& s) {
        if (society) {
            s.biz = "society";
            s.length = s.breadth = 1200;
            s.towers = 24;
            s.villas = 200;
        } else {
            s.biz = "retail";
            s.split = true;
            s.length = 60;
            s.breadth = 90;
            s.homeFloors = 2;
        }
    });
    if (!w.store->site().is_object()) {
        st.SkipWithError("no site");
        return;
    }
    if (planTab) w.window->shell()->setTab(nak::app::HomeShell::PlanTab);
    QApplication::processEvents();
    w.window->repaint();
    auto* plot = static_cast<nak::app::PlotScreen*>(w.window->shell()->page(nak::app::HomeShell::PlotTab));
    nak::app::Stepper* villas = nullptr;
    nak::app::Segmented* homeFloors = nullptr;
    for (QWidget* c : plot->findChildren<QWidget*>()) {
        if (auto* f = dynamic_cast<nak::app::BuildingForm*>(c)) villas = f->villas();
        if (auto* f = dynamic_cast<nak::app::BusinessHomeForm*>(c)) homeFloors = f->homeFloors();
    }
    bool down = true;
    for (auto _ : st) {
        if (society) (down ? villas->minus() : villas->plus())->click();
        else homeFloors->button(down ? 2 : 1)->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.window->repaint();
        down = !down;
    }
    if (!w.store->site().is_object()) st.SkipWithError("the site was lost");
}
BENCHMARK(BM_SiteEditToRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
