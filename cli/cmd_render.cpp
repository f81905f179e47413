// nakshara render DRAWING [--input SAVED_JSON] [--floor NAME] [--sheet N]
//                         [--lang CODE] [--units ft|m] [--size WxH] --out FILE.png|.svg|.pdf|.json
// draws one drawing of a plan without a display. The plan comes from the
// saved inputs (as the planner saves them; defaults when absent). The
// drawing "site" is a sheet of the site those inputs make (0, the whole
// plot, unless --sheet says otherwise). --units m writes the sizes in metres
// and square metres; the plan itself is the same.
#include <iostream>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/gui_app.h"
#include "cli/options.h"
#include "cli/render_plan.h"
#include "cli/render_site.h"
#include "drawings/canvas.h"
#include "drawings/export.h"
#include "i18n/units.h"
#include "outside/one_line.h"

namespace {

using nak::Dyn;

constexpr const char* kUsage =
    "usage: nakshara render DRAWING [--input SAVED_JSON] [--floor NAME] [--sheet N] [--lang CODE] [--units ft|m] [--size WxH] "
    "--out "
    "FILE.png|.svg|.pdf|.json";

std::optional<QSize> parseSize(const std::string& s) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto num = [](const std::string& t) -> int {
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(t);
    };
    const int w = num(s.substr(0, x)), h = num(s.substr(x + 1));
    if (w < 16 || h < 16 || w > nak::draw::kMaxCanvasSide || h > nak::draw::kMaxCanvasSide) return std::nullopt;
    return QSize(w, h);
}

}  // namespace

NAK_COMMAND("render") {
    using namespace nak::draw;
    std::string drawing, input, floor = "Ground Floor", lang = "en", out;
    std::optional<QSize> size;
    int sheet = 0;
    nak::Units units;
    using nak::cli::BadArgs;
    const int parsed = nak::cli::parseOrExit("render", kUsage, [&] {
        const bool go = nak::cli::walkOptions(
            argc, argv,
            {{"--input", [&](const std::string& v) { input = v; }},
             {"--floor", [&](const std::string& v) { floor = v; }},
             {"--lang", [&](const std::string& v) { lang = v; }},
             {"--out", [&](const std::string& v) { out = v; }},
             {"--units", [&](const std::string& v) { units = nak::cli::unitsOf(v); }},
             {"--sheet", [&](const std::string& v) { sheet = nak::cli::sheetNumberOf(v); }},
             {"--size", [&](const std::string& v) {
                  size = parseSize(v);
                  if (!size) throw BadArgs{"--size must be WxH in pixels, 16 to 12000 each, not \"" + v + "\""};
              }}},
            &drawing);
        if (!go) return false;
        if (drawing.empty()) throw BadArgs{"which drawing? one of " + nak::cli::drawingNames()};
        if (!nak::cli::isDrawing(drawing))
            throw BadArgs{"unknown drawing \"" + drawing + "\" (one of " + nak::cli::drawingNames() + ")"};
        if (out.empty()) throw BadArgs{"--out FILE is required"};
        if (formatOf(QString::fromStdString(out)) == ExportFormat::Unknown)
            throw BadArgs{"--out must end in .png, .svg, .pdf or .json"};
        return true;
    });
    if (parsed >= 0) return parsed;

    nak::cli::ensureGuiApp();
    nak::setUnits(units);
    std::string err;
    auto job = drawing == "site" ? nak::cli::prepareSiteRender(input, sheet, lang, size, err)
                                 : nak::cli::prepareRender(drawing, input, floor, lang, size, err);
    if (!job) {
        std::cerr << "nakshara render: " << nak::oneLine(err) << "\n";
        return 2;
    }
    const QString problem = exportDrawing(job->paint, job->size, QString::fromStdString(out), job->title);
    if (!problem.isEmpty()) {
        std::cerr << "nakshara render: " << nak::oneLine(problem.toStdString()) << "\n";
        return 1;
    }
    return 0;
});
