// nakshara sheet DRAWING [--input SAVED_JSON] [--floor NAME] [--sheet N] [--lang CODE]
//                        [--paper A4|A3|A2|Letter] [--orientation auto|portrait|landscape]
//                        [--scale 50|75|100|200|fit] [--units ft|m] [--name TEXT] --out FILE.pdf|.svg
// lays one drawing of a plan (blueprint, zonemap or site) on a sheet of paper
// at a true scale with its title block, scale bars and north arrow.
#include <optional>
#include <string>

#include <QFileInfo>

#include "cli/commands.h"
#include "cli/gui_app.h"
#include "cli/options.h"
#include "cli/sheet_jobs.h"
#include "i18n/units.h"

namespace {

constexpr const char* kUsage =
    "usage: nakshara sheet blueprint|zonemap|site [--input SAVED_JSON] [--floor NAME] [--sheet N] [--lang CODE] "
    "[--paper A4|A3|A2|Letter] [--orientation auto|portrait|landscape] [--scale 50|75|100|200|fit] [--units ft|m] "
    "[--name TEXT] --out FILE.pdf|.svg";

}  // namespace

NAK_COMMAND("sheet") {
    using namespace nak;
    cli::SheetJob job;
    Units units;
    std::string out;
    using cli::BadArgs;
    const int parsed = cli::parseOrExit("sheet", kUsage, [&] {
        const bool go = cli::walkOptions(
            argc, argv,
            {{"--input", [&](const std::string& v) { job.input = v; }},
             {"--floor", [&](const std::string& v) { job.floor = v; }},
             {"--lang", [&](const std::string& v) { job.lang = v; }},
             {"--name", [&](const std::string& v) { job.name = v; }},
             {"--out", [&](const std::string& v) { out = v; }},
             {"--sheet", [&](const std::string& v) { job.sheet = cli::sheetNumberOf(v); }},
             {"--paper", [&](const std::string& v) {
                  auto p = sheets::paperFromName(v);
                  if (!p) throw BadArgs{"--paper must be A4, A3, A2 or Letter, not \"" + v + "\""};
                  job.options.paper = *p;
              }},
             {"--orientation", [&](const std::string& v) {
                  auto o = sheets::orientationFromName(v);
                  if (!o) throw BadArgs{"--orientation must be auto, portrait or landscape, not \"" + v + "\""};
                  job.options.orientation = *o;
              }},
             {"--scale", [&](const std::string& v) {
                  auto s = sheets::scaleFromText(v);
                  if (!s) throw BadArgs{"--scale must be 50, 75, 100, 200 or fit, not \"" + v + "\""};
                  job.options.scale = *s;
              }},
             {"--units", [&](const std::string& v) {
                  units = cli::unitsOf(v);
                  job.unit = units.metres() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet;
              }}},
            &job.drawing);
        if (!go) return false;
        if (job.drawing.empty()) throw BadArgs{"which drawing? one of blueprint, zonemap, site"};
        if (job.drawing != "blueprint" && job.drawing != "zonemap" && job.drawing != "site")
            throw BadArgs{"unknown drawing \"" + job.drawing + "\" (one of blueprint, zonemap, site)"};
        if (out.empty()) throw BadArgs{"--out FILE is required"};
        const QString ext = QFileInfo(QString::fromStdString(out)).suffix().toLower();
        if (ext != "pdf" && ext != "svg") throw BadArgs{"--out must end in .pdf or .svg"};
        return true;
    });
    if (parsed >= 0) return parsed;
    cli::ensureGuiApp();
    // The sheet's texts (room sizes, the title block, the scale bars) in the units asked for.
    setUnits(units);
    std::string err;
    auto made = cli::prepareSheet(job, err);
    if (!made) return cli::fail("sheet", err, 2);
    const QString problem = sheets::writeSheet(QString::fromStdString(out), made->layout, made->drawing, made->title,
                                               made->tr, made->docTitle);
    if (!problem.isEmpty()) return cli::fail("sheet", problem.toStdString(), 1);
    return 0;
});
