// nakshara sheet DRAWING [--input SAVED_JSON] [--floor NAME] [--sheet N] [--lang CODE]
//                        [--paper A4|A3|A2|Letter] [--orientation auto|portrait|landscape]
//                        [--scale 50|75|100|200|fit] [--units ft|m] [--name TEXT] --out FILE.pdf|.svg
// lays one drawing of a plan (blueprint, zonemap or site) on a sheet of paper
// at a true scale with its title block, scale bars and north arrow.
#include <iostream>
#include <optional>
#include <string>

#include <QFileInfo>

#include "cli/commands.h"
#include "cli/gui_app.h"
#include "cli/sheet_jobs.h"
#include "i18n/units.h"

namespace {

constexpr const char* kUsage =
    "usage: nakshara sheet blueprint|zonemap|site [--input SAVED_JSON] [--floor NAME] [--sheet N] [--lang CODE] "
    "[--paper A4|A3|A2|Letter] [--orientation auto|portrait|landscape] [--scale 50|75|100|200|fit] [--units ft|m] "
    "[--name TEXT] --out FILE.pdf|.svg";

struct BadArgs {
    std::string msg;
};

}  // namespace

NAK_COMMAND("sheet") {
    using namespace nak;
    cli::SheetJob job;
    Units units;
    std::string out;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw BadArgs{a + " needs a value"};
                return argv[++i];
            };
            if (a == "--input") job.input = value();
            else if (a == "--floor") job.floor = value();
            else if (a == "--lang") job.lang = value();
            else if (a == "--name") job.name = value();
            else if (a == "--out") out = value();
            else if (a == "--sheet") {
                const std::string v = value();
                if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
                    throw BadArgs{"--sheet must be a sheet number (0 = the whole plot), not \"" + v + "\""};
                job.sheet = std::stoi(v);
            } else if (a == "--paper") {
                const std::string v = value();
                auto p = sheets::paperFromName(v);
                if (!p) throw BadArgs{"--paper must be A4, A3, A2 or Letter, not \"" + v + "\""};
                job.options.paper = *p;
            } else if (a == "--orientation") {
                const std::string v = value();
                auto o = sheets::orientationFromName(v);
                if (!o) throw BadArgs{"--orientation must be auto, portrait or landscape, not \"" + v + "\""};
                job.options.orientation = *o;
            } else if (a == "--scale") {
                const std::string v = value();
                auto s = sheets::scaleFromText(v);
                if (!s) throw BadArgs{"--scale must be 50, 75, 100, 200 or fit, not \"" + v + "\""};
                job.options.scale = *s;
            } else if (a == "--units") {
                const std::string v = value();
                if (v != "ft" && v != "m") throw BadArgs{"--units must be ft or m, not \"" + v + "\""};
                units = *parseUnits(v);
                job.unit = units.metres() ? draw::LengthUnit::Metres : draw::LengthUnit::Feet;
            } else if (a == "-h" || a == "--help") {
                std::cout << kUsage << "\n";
                return 0;
            } else if (a.rfind("--", 0) == 0) {
                throw BadArgs{"unknown option " + a};
            } else if (job.drawing.empty()) {
                job.drawing = a;
            } else {
                throw BadArgs{"unexpected argument \"" + a + "\""};
            }
        }
        if (job.drawing.empty()) throw BadArgs{"which drawing? one of blueprint, zonemap, site"};
        if (job.drawing != "blueprint" && job.drawing != "zonemap" && job.drawing != "site")
            throw BadArgs{"unknown drawing \"" + job.drawing + "\" (one of blueprint, zonemap, site)"};
        if (out.empty()) throw BadArgs{"--out FILE is required"};
        const QString ext = QFileInfo(QString::fromStdString(out)).suffix().toLower();
        if (ext != "pdf" && ext != "svg") throw BadArgs{"--out must end in .pdf or .svg"};
    } catch (const BadArgs& e) {
        std::cerr << "nakshara sheet: " << e.msg << "\n";
        return 2;
    }
    cli::ensureGuiApp();
    // The sheet's texts (room sizes, the title block, the scale bars) in the units asked for.
    setUnits(units);
    std::string err;
    auto made = cli::prepareSheet(job, err);
    if (!made) {
        std::cerr << "nakshara sheet: " << err << "\n";
        return 2;
    }
    const QString problem = sheets::writeSheet(QString::fromStdString(out), made->layout, made->drawing, made->title,
                                               made->tr, made->docTitle);
    if (!problem.isEmpty()) {
        std::cerr << "nakshara sheet: " << problem.toStdString() << "\n";
        return 1;
    }
    return 0;
});
