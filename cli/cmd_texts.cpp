// nakshara texts: the inventory of the program's English texts, and the
// catalogue assembled from the per-language translation sources.
//
//   nakshara texts [--src DIR] [--only tables,plans,sources] [--out FILE [--fresh]]
//   nakshara texts --assemble [--root DIR]
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/commands.h"
#include "cli/texts_harvest.h"
#include "engine/dyn.h"
#include "i18n/inventory.h"

namespace {

namespace fs = std::filesystem;
using nak::texts::Json;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text)) throw std::runtime_error("cannot write " + p.string());
}

// The source tree this program was built from: the CMake cache beside the
// executable names it. Empty when there is none.
std::string builtFrom() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::ifstream in(exe.parent_path() / "CMakeCache.txt");
    std::string line;
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return {};
}

constexpr const char* kTextsUsage =
    "usage:\n"
    "  nakshara texts [--src DIR] [--only tables,plans,sources] [--out FILE [--fresh]]\n"
    "      the inventory of English texts: one line of JSON, or one item a line into FILE\n"
    "      (texts already in FILE stay unless --fresh)\n"
    "  nakshara texts --assemble [--root DIR]\n"
    "      write DIR/assets/i18n.json from DIR/i18n/inventory.json and DIR/i18n/lang/*.json\n";

int usage(const std::string& msg) {
    std::cerr << "nakshara: texts: " << msg << "\n";
    return 2;
}

// Writes assets/i18n.json under root from i18n/inventory.json and i18n/lang/*.json.
int assembleCatalogue(const fs::path& root) {
    const auto items = nak::texts::fromJson(Json::parse(readFile(root / "i18n" / "inventory.json")));
    // Finished languages in i18n/lang, languages still being translated in i18n/lang/draft.
    std::map<std::string, Json> langs;
    for (const fs::path& dir : {root / "i18n" / "lang", root / "i18n" / "lang" / "draft"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".json") continue;
            Json tr = Json::parse(readFile(e.path()));
            if (!tr.is_object()) throw std::runtime_error(e.path().string() + " is not a JSON object");
            const std::string code = e.path().stem().string();
            if (langs.count(code)) throw std::runtime_error(code + " is both finished and a draft");
            langs[code] = std::move(tr);
        }
    }
    const Json cat = nak::texts::assemble(items, langs);
    fs::create_directories(root / "assets");
    writeFile(root / "assets" / "i18n.json", cat.dump(1, ' ', false, Json::error_handler_t::replace) + "\n");
    Json summary = Json::object();
    for (auto it = cat.begin(); it != cat.end(); ++it) summary[it.key()] = it.value().size();
    std::cout << nak::writeJson(Json{{"texts", items.size()}, {"languages", summary}}) << "\n";
    return 0;
}

}  // namespace

NAK_COMMAND("texts") {
    std::string src, only = "tables,plans,sources", out, root;
    bool assemble = false, fresh = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            into = argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::cout << kTextsUsage;
            return 0;
        }
        if (a == "--src") value(src);
        else if (a == "--only") value(only);
        else if (a == "--out") value(out);
        else if (a == "--root") value(root);
        else if (a == "--assemble") assemble = true;
        else if (a == "--fresh") fresh = true;
        else return usage("unknown argument \"" + a + "\"");
    }
    if (assemble) {
        if (root.empty()) root = builtFrom();
        if (root.empty()) return usage("--assemble needs --root DIR (the source tree)");
        return assembleCatalogue(root);
    }
    const bool tables = only.find("tables") != std::string::npos;
    const bool plans = only.find("plans") != std::string::npos;
    const bool sources = only.find("sources") != std::string::npos;
    if (!tables && !plans && !sources) return usage("--only takes tables, plans and sources");
    if (sources && src.empty()) src = builtFrom();
    if (sources && src.empty()) return usage("the source folder is unknown: give --src DIR");
    if (sources && !fs::is_directory(src)) return usage("no folder " + src);

    nak::texts::Inventory inv;
    // The inventory only grows: texts already in the file stay, with their kind.
    if (!out.empty() && !fresh && fs::exists(out))
        for (const auto& it : nak::texts::fromJson(Json::parse(readFile(out)))) inv.add(it.text, it.kind);
    nak::cli::Harvest h{inv, {}};
    if (tables) {
        for (const std::string& tpl : nak::texts::noteTemplates()) inv.add(tpl, "template");
        nak::cli::harvestTables(h);
    }
    if (plans) {
        nak::cli::harvestPlans(h);
        nak::cli::harvestSites(h);
        nak::cli::harvestStore(h);
        h.guides();
    }
    if (sources) nak::cli::harvestSources(inv, src);
    const auto items = inv.items();
    if (!out.empty()) {
        writeFile(out, nak::texts::toFileText(items));
        std::cout << nak::writeJson(Json{{"texts", items.size()}, {"file", out}}) << "\n";
    } else {
        std::cout << nak::writeJson(nak::texts::toJson(items)) << "\n";
    }
    return 0;
});
