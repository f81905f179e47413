// The one place that decides where the family's shared profile lives.
#include "store/profile_path.h"

#include <cstdlib>

namespace nak {

// Builds the path from environment variables alone, the first usable one winning, without checking
// that the file or its folder exists. A variable set to an empty text counts as unset, so off
// Windows an empty APPDATA falls through to XDG_CONFIG_HOME and then HOME.
std::optional<std::string> tarviProfilePath() {
    const char* appdata = std::getenv("APPDATA");
    if (appdata && *appdata) {
#ifdef _WIN32
        return std::string(appdata) + "\\TARVI\\profile.json";
#else
        return std::string(appdata) + "/TARVI/profile.json";
#endif
    }
#ifdef _WIN32
    return std::nullopt;
#else
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/TARVI/profile.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/TARVI/profile.json";
    return std::nullopt;
#endif
}

}  // namespace nak
