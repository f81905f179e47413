#pragma once
// A walk through the window in chosen languages: every tab for a few kinds of
// plan, with the texts shown without a translation recorded per language,
// and pictures of the Plot, Plan and Details tabs of the default home.
#include <QDir>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nak {
class Settings;
}

namespace nak::app {

struct TourResult {
    // Language code → texts shown untranslated (sorted; empty when complete).
    std::map<std::string, std::vector<std::string>> missing;
    // Language code → texts of visible labels, buttons, lists and tips that
    // still read as English, whether or not they went through the catalogue.
    std::map<std::string, std::vector<std::string>> english;
    // Language code → texts of visible widgets that show feet or square feet
    // (in English or in the language's own words) on a walk in metres.
    std::map<std::string, std::vector<std::string>> feet;
    int pictures = 0;
};

// Needs a running QApplication. `dir` null: no pictures. The language chosen
// before stays chosen afterwards, and so do the units. `metric`: the walk
// shows metres and square metres.
TourResult languageTour(Settings& settings, const std::vector<std::string>& langs, const QDir* dir,
                        bool metric = false);

}  // namespace nak::app
