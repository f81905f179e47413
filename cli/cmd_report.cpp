// nakshara report [--input SAVED_JSON] [--lang CODE] [--paper A4|A3] [--units ft|m]
//                 [--name TEXT] --out plan.pdf
// writes the whole plan as one PDF report: the cover, every floor's sheets,
// a site's sheets, the tables, the guidance and the schematics.
#include <string>

#include <QFileInfo>

#include "cli/commands.h"
#include "cli/gui_app.h"
#include "cli/options.h"
#include "cli/render_plan.h"
#include "cli/sheet_jobs.h"
#include "engine/pipeline.h"
#include "i18n/units.h"
#include "sheets/report.h"
#include "store/plan_store.h"

namespace {

constexpr const char* kUsage =
    "usage: nakshara report [--input SAVED_JSON] [--lang CODE] [--paper A4|A3] [--units ft|m] [--name TEXT] --out "
    "plan.pdf";

}  // namespace

NAK_COMMAND("report") {
    using namespace nak;
    std::string input, lang = "en", out;
    sheets::ReportOptions opts;
    Units units;
    using cli::BadArgs;
    const int parsed = cli::parseOrExit("report", kUsage, [&] {
        const bool go = cli::walkOptions(argc, argv,
                                         {{"--input", [&](const std::string& v) { input = v; }},
                                          {"--lang", [&](const std::string& v) { lang = v; }},
                                          {"--out", [&](const std::string& v) { out = v; }},
                                          {"--name", [&](const std::string& v) { opts.name = QString::fromStdString(v); }},
                                          {"--paper", [&](const std::string& v) {
                                               auto p = sheets::paperFromName(v);
                                               if (!p || (*p != sheets::Paper::A4 && *p != sheets::Paper::A3))
                                                   throw BadArgs{"--paper must be A4 or A3, not \"" + v + "\""};
                                               opts.paper = *p;
                                           }},
                                          {"--units", [&](const std::string& v) { units = cli::unitsOf(v); }}});
        if (!go) return false;
        if (out.empty()) throw BadArgs{"--out FILE.pdf is required"};
        if (QFileInfo(QString::fromStdString(out)).suffix().toLower() != "pdf") throw BadArgs{"--out must end in .pdf"};
        return true;
    });
    if (parsed >= 0) return parsed;
    cli::ensureGuiApp();
    std::string err;
    auto tr = cli::translatorFor(lang, err);
    if (!tr) return cli::fail("report", err, 2);
    // Every length, area and rate of the report in the units asked for.
    setUnits(units);
    opts.unit = units.metres() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet;
    // In English, too, the notes and labels go through the templates that
    // know their units ("@10.5 ft/floor" reads "@3.2 m/floor").
    if (!tr->tNote && !units.allFeet()) tr = draw::Translate::current();
    PlanStore store(nullptr);
    if (!cli::replanSavedInputs(input, store, err)) return cli::fail("report", err, 2);
    if (!store.current())
        return cli::fail("report", store.siteError().empty() ? "no plan can be made for these inputs" : store.siteError(), 2);
    opts.program = cli::programLine();
    const Dyn bundle = housePlanToDyn(*store.current());
    const QString problem = sheets::writePlanReport(QString::fromStdString(out), bundle, store.site(), opts, *tr);
    if (!problem.isEmpty()) return cli::fail("report", problem.toStdString(), 1);
    return 0;
});
