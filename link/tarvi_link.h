#pragma once
// Sharing this app's details with the sibling apps through the shared profile file.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nak {

class TarviLink;

using TarviDetails = std::map<std::string, std::string>;

// The profile keys, in the order they are written and shown.
const std::vector<std::string>& tarviProfileKeys();

// The profile text for `details` at `atMs` (ms since the epoch): the non-blank,
// trimmed values in key order, then "_at" and "_by".
std::string tarviProfileText(const TarviDetails& details, long long atMs);

// Writes the profile to `file`, creating its folder; the number of other
// family apps, or 0 when writing failed.
int shareTarviProfileTo(TarviLink& link, const std::string& file, const TarviDetails& details);
// The same, to the shared profile file the family reads.
int shareTarviProfile(TarviLink& link, const TarviDetails& details);

// This app's details for the profile (replaceable; empty by default).
TarviDetails tarviProfileOf(TarviLink& link);
void setTarviProfileOf(TarviLink& link, std::function<TarviDetails()> fn);

}  // namespace nak
