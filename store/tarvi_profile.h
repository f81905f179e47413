#pragma once
// Reading the family's shared profile and applying a sibling's profile to
// the store. The file is watched (on every return to the foreground) from
// link/profile_watch.h.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "store/plan_store.h"

namespace nak {

class Settings;

using TextMap = std::map<std::string, std::string>;

// The settings key of the "_at" stamp of the last profile applied.
inline constexpr const char* kProfileSeenKey = "tarvi.profile_seen.nakshara";

// A profile text as a map of texts (keys and values that are not texts in
// their JSON text form); empty for an empty, damaged or non-object text.
TextMap parseTarviProfile(std::string_view text);
// The profile file's content (tarviProfilePath); empty on any failure.
TextMap loadTarviProfile();

// Calls back once for a profile written by a sibling whose "_at" is newer
// than the stamp under "tarvi.profile_seen.nakshara", then stores that
// stamp. Returns whether the callback ran.
bool syncTarviProfile(const TextMap& profile, Settings* settings, const std::function<void(const TextMap&)>& callback);
bool syncTarviProfile(Settings* settings, const std::function<void(const TextMap&)>& callback);

// The plot link a profile brings: "l" and "b" when both sizes are there,
// "bearing", else "facing".
PlanStore::LinkMap profileLink(const TextMap& profile);
// Applies a sibling's profile to the store (with save), when it brings anything.
void applyTarviProfile(PlanStore& store, const TextMap& profile);

// What this program shares of its plot: "plot_l", "plot_b", "facing" and,
// when set, "bearing".
TextMap profileValues(const PlanStore& store);

}  // namespace nak
