#pragma once
// What `nakshara render site` draws: one sheet of the site planned from the
// saved inputs.
#include <optional>
#include <string>

#include "cli/render_plan.h"

namespace nak::cli {

// The sheet-th sheet (0 = the whole plot) of the site for the saved inputs
// in a file, or null with the reason in err (no site for these inputs, a
// sheet that does not exist, a site that does not fit).
// The site record planned from the saved inputs in a file, or null with the reason.
std::optional<Dyn> siteFromSavedInputs(const std::string& path, std::string& err);
std::optional<RenderJob> prepareSiteRender(const std::string& inputPath, int sheet, const std::string& lang,
                                           std::optional<QSize> size, std::string& err);

}  // namespace nak::cli
