#pragma once
// The family's downloadable content files: a manifest on the service names
// each file with its version; newer files are fetched into the local
// content folder once per link.
#include <functional>
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak {

class TarviLink;

struct TarviContentFile {
    std::string name, path;
    long long bytes = -1;  // -1 when the manifest gives no usable length
    long long v = 0;
};

// The manifest's entries to fetch, in manifest order: an object entry with
// v above this build, above the stored version, and min_build not above this build.
std::vector<TarviContentFile> tarviContentToFetch(const Dyn& manifest, const Dyn& versions);
// True for a file name that stays inside the content folder.
bool tarviSafeContentName(const std::string& name);

std::string tarviContentManifestUrl(TarviLink& link);
// The local content folder ("tarvi_content" in the application-support folder).
std::string tarviContentDir(TarviLink& link);

// Fetches the newer content files once per link; `done(stored)`. Later
// calls share the first call's result.
void refreshTarviContent(TarviLink& link, std::function<void(int)> done);


}  // namespace nak
