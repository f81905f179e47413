/*
 * Turns a SheetJob into a drawing, a title block and a layout. The site branch and the plan branch
 * each fill the drawing and titles, then meet at a common layout step that refuses a drawing too
 * big for its paper. The inputs are read and planned again on each call.
 */
#include "cli/sheet_jobs.h"

#include <memory>

#include "cli/render_plan.h"
#include "cli/render_site.h"
#include "drawings/kit.h"
#include "link/tarvi_env.h"

namespace nak::cli {

QString programLine() { return "Vediza Nakshara " + QString::number(kTarviBuild); }

std::optional<PreparedSheet> prepareSheet(const SheetJob& job, std::string& err) {
    auto tr = translatorFor(job.lang, err);
    if (!tr) return std::nullopt;
    PreparedSheet out;
    out.tr = *tr;
    const QString name = QString::fromStdString(job.name);
    if (job.drawing == "site") {
        auto site = siteFromSavedInputs(job.input, err);
        if (!site) return std::nullopt;
        const Dyn& list = (*site)["sheets"];
        if (!list.is_array() || job.sheet < 0 || job.sheet >= int(list.size())) {
            err = "the site has no sheet " + std::to_string(job.sheet);
            return std::nullopt;
        }
        // The move empties *site, so list must not be used after this; the sheet is looked up
        // again through data.
        auto data = std::make_shared<const Dyn>(std::move(*site));
        out.drawing = sheets::siteSheet(data, size_t(job.sheet), *tr);
        const Dyn& sheet = (*data)["sheets"][size_t(job.sheet)];
        const std::string title = textOf(sheet, "title");
        const QString what = tr->text(title.empty() ? "Site plan" : title);
        auto bundle = planFromSavedInputs(job.input, err);
        // A failed plan does not stop a site sheet: the title record is then built with an empty
        // object. err may hold a reason even on success, so callers must test the returned value.
        const Dyn plan = bundle ? (*bundle)["plan"] : Dyn::object();
        out.title = sheets::planTitle(sheets::siteTitleRecord(*data, plan), name, what, *tr, QDate::currentDate(),
                                      programLine());
        out.docTitle = what;
    } else {
        auto bundle = planFromSavedInputs(job.input, err);
        if (!bundle) return std::nullopt;
        auto plan = std::make_shared<const Dyn>((*bundle)["plan"]);
        if (!draw::_floorOf(field(*plan, "floors"), job.floor)) {
            err = "the plan has no floor \"" + job.floor + "\"";
            return std::nullopt;
        }
        // A name other than "site" or "zonemap" ends up as a blueprint, the one drawing that uses
        // job.unit.
        const bool zones = job.drawing == "zonemap";
        out.drawing = zones ? sheets::zoneMapSheet(plan, job.floor, *tr)
                            : sheets::blueprintSheet(plan, job.floor, *tr, job.unit);
        const QString what = tr->text(job.floor) + " · " +
                             tr->text(zones ? "Vediza zone map" : "Architectural blueprint (dimensioned + furnished)");
        out.title = sheets::planTitle(*plan, name, what, *tr, QDate::currentDate(), programLine());
        out.docTitle = what;
    }
    out.layout = sheets::layoutSheet(out.drawing, job.options);
    if (!out.layout.fits) {
        // The search keeps the paper and the orientation of the failed layout, so the scale it
        // suggests holds for that same sheet.
        const auto best = sheets::largestFittingScale(out.drawing, job.options.paper, out.layout.landscape);
        err = "at 1:" + std::to_string(out.layout.scale) + " the drawing does not fit on " +
              sheets::paperName(job.options.paper).toStdString() +
              (best ? " (1:" + std::to_string(*best) + " fits)" : " (choose a smaller scale, fit or a larger paper)");
        return std::nullopt;
    }
    return out;
}

}  // namespace nak::cli
