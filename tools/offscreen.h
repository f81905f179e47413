#pragma once
// What the window's picture takers share: an offscreen application with the
// program's fonts, a short wait that lets the event loop run, a window
// started and ready, and the premises that make a site.
#include <QApplication>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

namespace nak {
class PlanStore;
struct SavedInput;
}

namespace nak::app {

class NaksharaApp;

// The application on the offscreen platform (unless one is named), with the
// window's font and the fonts warmed.
std::unique_ptr<QApplication> offscreenApplication(char** argv);

// Runs the event loop for ms milliseconds.
void settleFor(int ms);

// Shows the window, starts it and waits until its inputs are loaded.
void startShown(NaksharaApp& w);

// The window over `store`, dark or light at `size`, shown and started, with
// the plan made afresh from the default inputs changed by `set`.
void showPlan(NaksharaApp& w, PlanStore& store, bool dark, QSize size, const std::function<void(SavedInput&)>& set);

struct PremiseCase {
    const char* name;
    std::function<void(SavedInput&)> set;
};
// Every premise type that makes a site, one case each (a custom business with
// typed names among them).
const std::vector<PremiseCase>& sitePremises();

}  // namespace nak::app
