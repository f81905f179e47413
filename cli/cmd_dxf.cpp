// nakshara dxf [--input SAVED_JSON] [--units mm|ft] [--lang CODE] --out plan.dxf
// writes the plan's floors side by side as an AutoCAD 2000 DXF drawing; in
// millimetres its room sizes and dimensions read metres, in feet feet.
#include <iostream>
#include <string>

#include <QFileInfo>

#include "cli/commands.h"
#include "cli/gui_app.h"
#include "cli/render_plan.h"
#include "i18n/units.h"
#include "sheets/dxf.h"

namespace {

constexpr const char* kUsage = "usage: nakshara dxf [--input SAVED_JSON] [--units mm|ft] [--lang CODE] --out plan.dxf";

struct BadArgs {
    std::string msg;
};

}  // namespace

NAK_COMMAND("dxf") {
    using namespace nak;
    std::string input, lang = "en", out;
    sheets::DxfOptions opts;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw BadArgs{a + " needs a value"};
                return argv[++i];
            };
            if (a == "--input") input = value();
            else if (a == "--lang") lang = value();
            else if (a == "--out") out = value();
            else if (a == "--units") {
                const std::string v = value();
                if (v == "mm") opts.unit = sheets::DxfUnit::Millimetres;
                else if (v == "ft") opts.unit = sheets::DxfUnit::Feet;
                else throw BadArgs{"--units must be mm or ft, not \"" + v + "\""};
            } else if (a == "-h" || a == "--help") {
                std::cout << kUsage << "\n";
                return 0;
            } else {
                throw BadArgs{a.rfind("--", 0) == 0 ? "unknown option " + a : "unexpected argument \"" + a + "\""};
            }
        }
        if (out.empty()) throw BadArgs{"--out FILE.dxf is required"};
        if (QFileInfo(QString::fromStdString(out)).suffix().toLower() != "dxf") throw BadArgs{"--out must end in .dxf"};
    } catch (const BadArgs& e) {
        std::cerr << "nakshara dxf: " << e.msg << "\n";
        return 2;
    }
    cli::ensureGuiApp();
    // A drawing in millimetres is a metric drawing: its room sizes and
    // dimensions read metres and square metres; one in feet reads feet.
    if (opts.unit == sheets::DxfUnit::Millimetres) setUnits(Units{LengthUnit::Metres, AreaUnit::SqM});
    std::string err;
    auto tr = cli::translatorFor(lang, err);
    if (!tr) {
        std::cerr << "nakshara dxf: " << err << "\n";
        return 2;
    }
    auto bundle = cli::planFromSavedInputs(input, err);
    if (!bundle) {
        std::cerr << "nakshara dxf: " << err << "\n";
        return 2;
    }
    const QString problem = sheets::writePlanDxf(QString::fromStdString(out), (*bundle)["plan"], opts, *tr);
    if (!problem.isEmpty()) {
        std::cerr << "nakshara dxf: " << problem.toStdString() << "\n";
        return 1;
    }
    return 0;
});
