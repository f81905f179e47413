/*
 * Plans a site from saved inputs in a temporary PlanStore and wraps one of its sheets as a paint
 * job. The site record is copied out before the store is destroyed. prepareSiteRender() then
 * resolves the language, the site and the sheet index in that order, and the first failure returns
 * null with its reason in err.
 */
#include "cli/render_site.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawings/canvas.h"
#include "drawings/site.h"
#include "store/plan_store.h"

namespace nak::cli {

std::optional<Dyn> siteFromSavedInputs(const std::string& path, std::string& err) {
    PlanStore store(nullptr);
    if (!replanSavedInputs(path, store, err)) return std::nullopt;
    if (!store.site().is_object()) {
        err = store.siteError().empty()
                  ? "these inputs make no site (a site is planned for a business with a home, an apartment, a "
                    "society, a bungalow or a villa)"
                  : store.siteError();
        return std::nullopt;
    }
    return store.site();
}

std::optional<RenderJob> prepareSiteRender(const std::string& inputPath, int sheet, const std::string& lang,
                                           std::optional<QSize> size, std::string& err) {
    auto tr = translatorFor(lang, err);
    if (!tr) return std::nullopt;
    auto site = siteFromSavedInputs(inputPath, err);
    if (!site) return std::nullopt;
    const Dyn& sheets = (*site)["sheets"];
    // With three sheets, 0 to 2 pass and 3 is refused.
    if (!sheets.is_array() || sheet < 0 || sheet >= int(sheets.size())) {
        err = "the site has no sheet " + std::to_string(sheet) + " (sheets 0 to " +
              std::to_string(sheets.is_array() ? int(sheets.size()) - 1 : -1) + ")";
        return std::nullopt;
    }
    // The sheet and gates go into a shared record because the site is a local that ends with this
    // call.
    auto data = std::make_shared<Dyn>(Dyn{{"sheet", sheets[size_t(sheet)]}, {"gates", (*site)["gates"]}});
    RenderJob job;
    job.size = size.value_or(draw::canvasFor(640, draw::SitePainter::aspect((*data)["sheet"]), 16));
    const Dyn& title = (*data)["sheet"]["title"];
    job.title = tr->text(title.is_string() ? title.get<std::string>() : "Site plan");
    const draw::Translate t = *tr;
    // Capturing data by value keeps that record alive for as long as the paint function exists.
    job.paint = [data, t](QPainter& c, const QRectF& area) {
        draw::SitePainter((*data)["sheet"], (*data)["gates"], t).paint(c, area);
    };
    return job;
}

}  // namespace nak::cli
