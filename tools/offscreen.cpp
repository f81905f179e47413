/*
 * Sets up Qt and the window so that pictures can be taken without a screen. The application comes
 * first, since fonts and widgets need it; a window is then shown, started and given its plan, with
 * the event loop run in short bursts in between. Callers hold the application for as long as they
 * use windows.
 */
#include "tools/offscreen.h"

#include <QEventLoop>
#include <QTimer>

#include "app/app_window.h"
#include "app/theme.h"
#include "store/plan_store.h"

namespace nak::app {

std::unique_ptr<QApplication> offscreenApplication(char** argv) {
    // Qt picks its platform while QApplication is constructed, so the variable must be set before
    // that; a value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc, so it has to outlive this call. With 1, Qt sees only
    // argv[0] and none of the command's own arguments.
    static int qtArgc = 1;
    auto app = std::make_unique<QApplication>(qtArgc, argv);
    // Pictures at a larger system font size: NAKSHARA_FONT_SCALE=1.5.
    if (qEnvironmentVariableIsSet("NAKSHARA_FONT_SCALE"))
        setFontScale(qEnvironmentVariable("NAKSHARA_FONT_SCALE").toDouble());
    QApplication::setFont(uiFont(14));
    warmFonts();
    return app;
}

void settleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void startShown(NaksharaApp& w) {
    w.show();
    bool ready = false;
    w.start([&] { ready = true; });
    while (!ready) settleFor(5);
}

void showPlan(NaksharaApp& w, PlanStore& store, bool dark, QSize size, const std::function<void(SavedInput&)>& set) {
    w.setDark(dark);
    w.resize(size);
    startShown(w);
    // Reset follows the start, so inputs loaded by the window are dropped and `set` changes the
    // defaults alone.
    store.reset();
    store.update(set);
}

const std::vector<PremiseCase>& sitePremises() {
    // Names end up in picture file names, so they must stay distinct.
    static const std::vector<PremiseCase> all = {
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

}  // namespace nak::app
