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

struct BadArgs {
    std::string msg;
};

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
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw BadArgs{a + " needs a value"};
                return argv[++i];
            };
            if (a == "--input") input = value();
            else if (a == "--floor") floor = value();
            else if (a == "--lang") lang = value();
            else if (a == "--out") out = value();
            else if (a == "--units") {
                const std::string v = value();
                if (v != "ft" && v != "m") throw BadArgs{"--units must be ft or m, not \"" + v + "\""};
                units = *nak::parseUnits(v);
            }
            else if (a == "--sheet") {
                const std::string v = value();
                if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
                    throw BadArgs{"--sheet must be a sheet number (0 = the whole plot), not \"" + v + "\""};
                sheet = std::stoi(v);
            }
            else if (a == "--size") {
                const std::string s = value();
                size = parseSize(s);
                if (!size) throw BadArgs{"--size must be WxH in pixels, 16 to 12000 each, not \"" + s + "\""};
            } else if (a == "-h" || a == "--help") {
                std::cout << kUsage << "\n";
                return 0;
            } else if (a.rfind("--", 0) == 0) {
                throw BadArgs{"unknown option " + a};
            } else if (drawing.empty()) {
                drawing = a;
            } else {
                throw BadArgs{"unexpected argument \"" + a + "\""};
            }
        }
        if (drawing.empty()) throw BadArgs{"which drawing? one of " + nak::cli::drawingNames()};
        if (!nak::cli::isDrawing(drawing))
            throw BadArgs{"unknown drawing \"" + drawing + "\" (one of " + nak::cli::drawingNames() + ")"};
        if (out.empty()) throw BadArgs{"--out FILE is required"};
        if (formatOf(QString::fromStdString(out)) == ExportFormat::Unknown)
            throw BadArgs{"--out must end in .png, .svg, .pdf or .json"};
    } catch (const BadArgs& e) {
        std::cerr << "nakshara render: " << nak::oneLine(e.msg) << "\n";
        return 2;
    }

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
