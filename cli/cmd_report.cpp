// nakshara report [--input SAVED_JSON] [--lang CODE] [--paper A4|A3] [--units ft|m]
//                 [--name TEXT] --out plan.pdf
// writes the whole plan as one PDF report: the cover, every floor's sheets,
// a site's sheets, the tables, the guidance and the schematics.
#include <iostream>
#include <string>

#include <QFileInfo>

#include "cli/commands.h"
#include "cli/gui_app.h"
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

struct BadArgs {
    std::string msg;
};

}  // namespace

NAK_COMMAND("report") {
    using namespace nak;
    std::string input, lang = "en", out;
    sheets::ReportOptions opts;
    Units units;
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
            else if (a == "--name") opts.name = QString::fromStdString(value());
            else if (a == "--paper") {
                const std::string v = value();
                auto p = sheets::paperFromName(v);
                if (!p || (*p != sheets::Paper::A4 && *p != sheets::Paper::A3))
                    throw BadArgs{"--paper must be A4 or A3, not \"" + v + "\""};
                opts.paper = *p;
            } else if (a == "--units") {
                const std::string v = value();
                if (v != "ft" && v != "m") throw BadArgs{"--units must be ft or m, not \"" + v + "\""};
                units = *parseUnits(v);
            } else if (a == "-h" || a == "--help") {
                std::cout << kUsage << "\n";
                return 0;
            } else {
                throw BadArgs{a.rfind("--", 0) == 0 ? "unknown option " + a : "unexpected argument \"" + a + "\""};
            }
        }
        if (out.empty()) throw BadArgs{"--out FILE.pdf is required"};
        if (QFileInfo(QString::fromStdString(out)).suffix().toLower() != "pdf") throw BadArgs{"--out must end in .pdf"};
    } catch (const BadArgs& e) {
        std::cerr << "nakshara report: " << e.msg << "\n";
        return 2;
    }
    cli::ensureGuiApp();
    std::string err;
    auto tr = cli::translatorFor(lang, err);
    if (!tr) {
        std::cerr << "nakshara report: " << err << "\n";
        return 2;
    }
    // Every length, area and rate of the report in the units asked for.
    setUnits(units);
    opts.unit = units.metres() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet;
    // In English, too, the notes and labels go through the templates that
    // know their units ("@10.5 ft/floor" reads "@3.2 m/floor").
    if (!tr->tNote && !units.allFeet()) tr = draw::Translate::current();
    PlanStore store(nullptr);
    if (!cli::replanSavedInputs(input, store, err)) {
        std::cerr << "nakshara report: " << err << "\n";
        return 2;
    }
    if (!store.current()) {
        std::cerr << "nakshara report: "
                  << (store.siteError().empty() ? "no plan can be made for these inputs" : store.siteError()) << "\n";
        return 2;
    }
    opts.program = cli::programLine();
    const Dyn bundle = housePlanToDyn(*store.current());
    const QString problem = sheets::writePlanReport(QString::fromStdString(out), bundle, store.site(), opts, *tr);
    if (!problem.isEmpty()) {
        std::cerr << "nakshara report: " << problem.toStdString() << "\n";
        return 1;
    }
    return 0;
});
