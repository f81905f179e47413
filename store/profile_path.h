#pragma once
// Where the family's shared profile file lives: "TARVI/profile.json" under
// the folder named by APPDATA when that is set (on any system); otherwise,
// off Windows, under $XDG_CONFIG_HOME (default ~/.config). The one place
// that decides, for the reader here and the writer of the apps page.
#include <optional>
#include <string>

namespace nak {

// The profile file, or none (Windows without APPDATA, or no home folder).
std::optional<std::string> tarviProfilePath();

// The same, under the name the family's code knows it by.
inline std::optional<std::string> _windowsFile() { return tarviProfilePath(); }

}  // namespace nak
