#pragma once
// The family registry: the cached copy loaded once per link, fetching and
// applying the service's document, and the catalogue's uses (opening an app's
// web page, its description).
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "link/tarvi_apps.h"

namespace nak {

class TarviLink;

// Loads the cached registry once per link, then calls `done`; later calls
// call `done` at once. The first load also starts a registry and a content refresh.
void ensureTarviRegistry(TarviLink& link, std::function<void()> done);
// Fetches and applies the registry; `done(applied)`. Without force a finished
// result is reused and a fetch in flight is shared.
void refreshTarviRegistry(TarviLink& link, bool force, std::function<void(bool)> done);
// Applies a registry document; true when it replaced the catalogue.
bool tarviApplyRegistry(TarviLink& link, const std::string& text);
// The registry document's address for the current minute.
std::string tarviRegistryUrl(TarviLink& link);

std::set<std::string> installedTarviApps(TarviLink& link);
std::vector<std::string> tarviDeviceAbis();

// The address `openTarviApp` opens: webUrl with "do", the params, then "from".
std::string tarviOpenUrl(TarviLink& link, const TarviApp& app, const std::string& action = "home",
                         const std::vector<std::pair<std::string, std::string>>& params = {});
bool openTarviApp(TarviLink& link, const TarviApp& app, const std::string& action = "home",
                  const std::vector<std::pair<std::string, std::string>>& params = {});
std::string tarviAbout(const TarviApp& app);

}  // namespace nak

namespace nak {
struct SavedInput;
// The plot parameters sent to the sibling compass app: "l", "b", "facing",
// then each corner of the corner map in lower case with its state.
std::vector<std::pair<std::string, std::string>> tarviPlotParams(const SavedInput& in);
}  // namespace nak
