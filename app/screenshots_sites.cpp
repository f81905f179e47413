// Pictures of every premise type that makes a site: the Plot page with its
// form, and the Plan page with the site card and its drawings, dark and light.
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "app/app_window.h"
#include "app/shell.h"
#include "link/qsettings_store.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

void wait(int ms) {
    // A nested event loop keeps painting, timers and queued calls running during the wait, which a
    // plain sleep would block.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Case {
    const char* name;
    std::function<void(SavedInput&)> set;
};

const std::vector<Case>& cases() {
    // Built on the first call and kept. Each setter states only what differs from a freshly reset
    // store, and the name becomes part of the picture's file name.
    static const std::vector<Case> all = {
        {"mixed1", [](SavedInput& s) { s.biz = "retail"; s.split = true; s.length = 60; s.breadth = 90; }},
        {"mixed2",
         [](SavedInput& s) {
             s.biz = "retail"; s.split = true; s.length = 60; s.breadth = 90; s.facing = "N"; s.sides = {"R"};
         }},
        {"apartment", [](SavedInput& s) { s.biz = "apartment"; s.length = 120; s.breadth = 150; }},
        {"apartment_small", [](SavedInput& s) { s.biz = "apartment"; s.length = 40; s.breadth = 60; }},
        {"society",
         [](SavedInput& s) { s.biz = "society"; s.length = 400; s.breadth = 400; s.towers = 4; s.villas = 12; }},
        {"bungalow", [](SavedInput& s) { s.biz = "bungalow"; s.length = 80; s.breadth = 100; }},
        {"villa", [](SavedInput& s) { s.biz = "villa"; s.length = 120; s.breadth = 150; }},
        {"combo", [](SavedInput& s) { s.biz = "restaurant"; s.combo = true; s.length = 60; s.breadth = 90; }},
        {"custom",
         [](SavedInput& s) {
             s.biz = "custom"; s.split = true; s.length = 60; s.breadth = 90;
             s.customName = "Vehicle showroom";
             s.customRooms = "Display hall, Service workshop, Spare parts store, Cash counter, Toilet";
         }},
    };
    return all;
}

}  // namespace

int grabSiteScreens(const QDir& dir, QSettingsStore& settings) {
    int saved = 0;
    for (bool dark : {true, false}) {
        for (const Case& c : cases()) {
            // A new store and window for each picture pair, over the same settings. The window
            // refers to the store, so the store is declared first and destroyed last.
            PlanStore store(&settings);
            NaksharaApp w(store, settings, {});
            w.setDark(dark);
            w.resize(1280, 800);
            w.show();
            bool ready = false;
            w.start([&] { ready = true; });
            while (!ready) wait(5);
            // The settings are shared between passes, so the inputs go back to their defaults
            // before the case is applied.
            store.reset();
            store.update(c.set);
            wait(300);
            const QString stem = QStringLiteral("%1_%2").arg(c.name, dark ? "dark" : "light");
            // save returns a bool, so a picture that could not be written, for instance because
            // the folder does not exist, adds 0 to the count.
            saved += w.shell()->page(HomeShell::PlotTab)->grab().save(dir.filePath("siteplot_" + stem + ".png"));
            w.shell()->setTab(HomeShell::PlanTab);
            // Gives the newly chosen tab time to lay out and draw before it is grabbed.
            wait(300);
            saved += w.shell()->page(HomeShell::PlanTab)->grab().save(dir.filePath("siteplan_" + stem + ".png"));
            store.reset();
        }
    }
    return saved;
}

}  // namespace nak::app
