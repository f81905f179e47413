// nakshara dxf [--input SAVED_JSON] [--units mm|ft] [--lang CODE] --out plan.dxf
// writes the plan's floors side by side as an AutoCAD 2000 DXF drawing; in
// millimetres its room sizes and dimensions read metres, in feet feet.
#include <string>

#include <QFileInfo>

#include "cli/commands.h"
#include "cli/gui_app.h"
#include "cli/options.h"
#include "cli/render_plan.h"
#include "i18n/units.h"
#include "sheets/dxf.h"

namespace {

constexpr const char* kUsage = "usage: nakshara dxf [--input SAVED_JSON] [--units mm|ft] [--lang CODE] --out plan.dxf";

}  // namespace

NAK_COMMAND("dxf") {
    using namespace nak;
    std::string input, lang = "en", out;
    sheets::DxfOptions opts;
    using cli::BadArgs;
    const int parsed = cli::parseOrExit("dxf", kUsage, [&] {
        const bool go = cli::walkOptions(argc, argv,
                                         {{"--input", [&](const std::string& v) { input = v; }},
                                          {"--lang", [&](const std::string& v) { lang = v; }},
                                          {"--out", [&](const std::string& v) { out = v; }},
                                          {"--units", [&](const std::string& v) {
                                               if (v == "mm") opts.unit = sheets::DxfUnit::Millimetres;
                                               else if (v == "ft") opts.unit = sheets::DxfUnit::Feet;
                                               else throw BadArgs{"--units must be mm or ft, not \"" + v + "\""};
                                           }}});
        if (!go) return false;
        if (out.empty()) throw BadArgs{"--out FILE.dxf is required"};
        if (QFileInfo(QString::fromStdString(out)).suffix().toLower() != "dxf") throw BadArgs{"--out must end in .dxf"};
        return true;
    });
    if (parsed >= 0) return parsed;
    cli::ensureGuiApp();
    // A drawing in millimetres is a metric drawing: its room sizes and
    // dimensions read metres and square metres; one in feet reads feet.
    if (opts.unit == sheets::DxfUnit::Millimetres) setUnits(Units{LengthUnit::Metres, AreaUnit::SqM});
    std::string err;
    auto tr = cli::translatorFor(lang, err);
    if (!tr) return cli::fail("dxf", err, 2);
    auto bundle = cli::planFromSavedInputs(input, err);
    if (!bundle) return cli::fail("dxf", err, 2);
    const QString problem = sheets::writePlanDxf(QString::fromStdString(out), (*bundle)["plan"], opts, *tr);
    if (!problem.isEmpty()) return cli::fail("dxf", problem.toStdString(), 1);
    return 0;
});
