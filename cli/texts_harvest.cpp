#include "cli/texts_harvest.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/compass.h"
#include "engine/furniture.h"
#include "engine/guide.h"
#include "engine/irregular.h"
#include "engine/padas.h"
#include "engine/pipeline.h"
#include "engine/plan.h"
#include "engine/programs.h"
#include "link/tarvi_link_text.h"

namespace nak::cli {

namespace {

using texts::Inventory;

// Keys whose values are codes, kinds, colours or geometry, never shown as text.
const std::set<std::string, std::less<>> kCodeKeys = {
    "g",    "t",     "o",   "fill",      "stroke", "s",    "door",  "ent",     "ent_pos", "front",
    "facing", "premise", "road_kind", "pz",   "edge", "code", "roads", "layout",  "corners", "bays",
    "icon", "kind", "role", "biz", "access", "tag", "value", "sub"};

// A shown value: a note that matches a template counts as the template; any
// other text as the lookups its label would make. Codes and numbers are left
// out here (the codes come in once, from the compass tables).
void addShown(Inventory& inv, const std::string& value, const std::string& kind) {
    if (value.empty() || value[0] == '#' || texts::readsTheSame(value)) return;
    const std::string tpl = texts::templateOf(value);
    if (!tpl.empty()) {
        inv.add(tpl, "template");
        return;
    }
    // A sentence is looked up whole; only a label is split into its parts.
    const bool sentence = value.size() > 48 || value.find(". ") != std::string::npos ||
                          value.find("; ") != std::string::npos || value.find(", ") != std::string::npos ||
                          value.find(" — ") != std::string::npos;
    if (sentence) {
        inv.add(value, kind);
        return;
    }
    for (const std::string& s : texts::labelLookups(value))
        if (!texts::readsTheSame(s)) inv.add(s, kind);
}

// Every text of a record, the kind named after the key that holds it.
void walk(Inventory& inv, const Dyn& v, const std::string& prefix, const std::string& key) {
    if (kCodeKeys.count(key)) return;
    // A site part's "type" is a kind word ("gap", "passage"); a plan's is its name.
    if (key == "type" && v.is_string() && std::all_of(v.get_ref<const std::string&>().begin(),
                                                       v.get_ref<const std::string&>().end(),
                                                       [](char c) { return c >= 'a' && c <= 'z'; }))
        return;
    // A plan's "unit" names its programme; a material's or a check's is shown.
    if (key == "unit" && v.is_string() &&
        (v == "flat" || v == "bungalow" || v == "villa" || v.get_ref<const std::string&>().empty()))
        return;
    if (v.is_string()) {
        addShown(inv, v.get<std::string>(), prefix + (key.empty() ? "" : "." + key));
    } else if (v.is_array()) {
        for (const Dyn& x : v) walk(inv, x, prefix, key);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) walk(inv, it.value(), prefix, it.key());
    }
}

// Room labels met in a record: schedule rooms, placed rects and zone programmes.
void collectLabels(const Dyn& v, const std::string& key, std::set<std::string>& out) {
    if (v.is_string()) {
        if (key == "label" || key == "room" || key == "rooms" || key.size() <= 3) out.insert(v.get<std::string>());
    } else if (v.is_array()) {
        for (const Dyn& x : v) collectLabels(x, key, out);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) collectLabels(it.value(), it.key(), out);
    }
}

std::vector<PlanInput> representativeInputs() {
    std::vector<PlanInput> out;
    PlanInput base;
    out.push_back(base);
    for (std::string_view f : zones16) {
        PlanInput p = base;
        p.facing = std::string(f);
        out.push_back(p);
    }
    for (int tilt : {-30, -12, 7, 20, 44}) {
        PlanInput p = base;
        p.tilt = tilt;
        out.push_back(p);
        p.facing = "N";
        out.push_back(p);
    }
    for (std::string_view c : {"NE", "SE", "SW", "NW"})
        for (std::string_view st : {"cut", "extended"}) {
            PlanInput p = base;
            p.corners = Dyn::object();
            p.corners[std::string(c)] = std::string(st);
            out.push_back(p);
        }
    for (int floors : {1, 2, 3, 4, 6}) {
        for (bool basement : {false, true})
            for (bool stilt : {false, true}) {
                PlanInput p = base;
                p.floors = floors;
                p.basement = basement;
                p.stilt = stilt;
                p.bedrooms = floors + 2;
                out.push_back(p);
            }
    }
    for (int bedrooms : {1, 2, 4, 5, 6, 8}) {
        PlanInput p = base;
        p.bedrooms = bedrooms;
        p.toilets = bedrooms + 1;
        out.push_back(p);
    }
    // Small, narrow and large plots: shortfalls, setbacks and house types.
    for (auto [l, b] : std::vector<std::pair<double, double>>{{18, 25}, {20, 30}, {30, 40}, {25, 100}, {50, 60},
                                                               {80, 100}, {120, 150}}) {
        PlanInput p = base;
        p.length = l;
        p.breadth = b;
        out.push_back(p);
        p.setback = 5;
        p.floors = 1;
        p.bedrooms = 6;
        out.push_back(p);
    }
    {
        PlanInput p = base;
        p.maxFsi = 0.5;
        p.maxCov = 30;
        p.minSetback = 10;
        p.floors = 8;
        out.push_back(p);
    }
    // Every premise type, alone and with the home above it.
    std::vector<std::string> biz(kBizKeys.begin(), kBizKeys.end());
    biz.push_back("custom");
    biz.push_back("bungalow");
    biz.push_back("villa");
    for (const std::string& b : biz) {
        for (int homeAbove : {0, 1, 2}) {
            PlanInput p = base;
            p.biz = b;
            p.floors = 3;
            p.homeAbove = homeAbove;
            if (b == "custom") p.custom = Dyn::object();
            out.push_back(p);
        }
        PlanInput p = base;
        p.biz = b;
        p.length = 80;
        p.breadth = 100;
        p.floors = 4;
        p.basement = true;
        p.stilt = true;
        out.push_back(p);
        p.floors = 1;
        p.basement = false;
        p.stilt = false;
        p.length = 20;
        p.breadth = 40;
        out.push_back(p);
    }
    // Roads on each combination of sides.
    for (int mask = 1; mask < 16; ++mask) {
        PlanInput p = base;
        p.roads = Dyn::array();
        for (int s = 0; s < 4; ++s)
            if (mask & (1 << s)) p.roads.push_back(std::string(sides4[static_cast<size_t>(s)]));
        out.push_back(p);
    }
    // Free-form plots: a quadrilateral, an L, triangles open toward each side.
    const std::vector<Dyn> shapes = {
        Dyn::parse("[[0,0],[50,0],[60,40],[0,50]]"),
        Dyn::parse("[[0,0],[60,0],[60,30],[30,30],[30,60],[0,60]]"),
        Dyn::parse("[[0,0],[60,0],[30,60]]"),
        Dyn::parse("[[30,0],[60,60],[0,60]]"),
        Dyn::parse("[[0,0],[60,30],[0,60]]"),
        Dyn::parse("[[60,0],[60,60],[0,30]]"),
        Dyn::parse("[[0,0],[60,0],[0,60]]"),
        Dyn::parse("[[0,0],[60,0],[60,60]]"),
        Dyn::parse("[[60,0],[60,60],[0,60]]"),
        Dyn::parse("[[0,0],[60,60],[0,60]]"),
        Dyn::parse("[[10,0],[50,0],[60,20],[60,50],[40,60],[0,60],[0,20]]"),
    };
    for (const Dyn& pts : shapes) {
        for (std::string_view f : {"E", "N", "SW"}) {
            PlanInput p = base;
            p.points = pts;
            p.facing = std::string(f);
            out.push_back(p);
        }
        PlanInput p = base;
        p.points = pts;
        p.biz = "office";
        p.homeAbove = 1;
        p.floors = 3;
        out.push_back(p);
    }
    return out;
}

}  // namespace

void harvestTables(Harvest& h) {
    Inventory& inv = h.inv;
    for (std::string_view z : zones16) inv.add(std::string(z), "code");
    inv.add("C", "code");
    walk(inv, zoneInfo(), "zone", "");
    walk(inv, directionInfo(), "direction", "");
    walk(inv, padaTable(), "pada", "");
    walk(inv, sideNames(), "side", "");
    walk(inv, roadNotes(), "road", "");
    for (std::string_view b : kBizKeys) {
        addShown(inv, bizName(b, Dyn()), "premise.name");
        addShown(inv, bizTip(b), "premise.tip");
    }
    addShown(inv, bizName("custom", Dyn()), "premise.name");
    addShown(inv, bizTip("custom"), "premise.tip");
    for (long long area : {500LL, 1000LL, 2000LL, 3000LL, 6000LL}) addShown(inv, _houseType(area), "house_type");
    for (std::string_view c : {"NE", "SE", "SW", "NW"})
        for (std::string_view st : {"cut", "extended"}) {
            auto [verdict, remedy] = cornerText(c, st);
            addShown(inv, verdict, "corner.verdict");
            addShown(inv, remedy, "corner.remedy");
        }
    walk(inv, siteUtilities(40, 60), "site_utility", "");
    for (std::string_view s : rtTexts()) inv.add(std::string(s), "link");
}

void Harvest::record(const Dyn& rec, const std::string& kind) {
    walk(inv, rec, kind, "");
    collectLabels(rec, "", labels);
}

void Harvest::guides() {
    const std::array<std::string_view, 9> zones = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "C"};
    for (const std::string& label : labels) {
        if (texts::readsTheSame(label)) continue;
        for (std::string_view z : zones) {
            walk(inv, roomGuide(label, z), "guide", "");
            walk(inv, furnitureFor(label, z, {0.0, 0.0, 0.3, 0.3}), "furniture", "");
        }
    }
}

void harvestPlans(Harvest& h) {
    for (const PlanInput& in : representativeInputs()) {
        auto hp = buildHouse(in);
        if (hp) h.record(housePlanToDyn(std::move(*hp)), "plan");
    }
    // The apartment flat's programme is only built by the site planners.
    for (std::string_view unit : {"flat", "bungalow", "villa"}) {
        HousePlanArgs a;
        a.unit = std::string(unit);
        h.record(housePlan(40, 60, 3, "E", 3, a), "plan");
    }
}

void harvestSources(Inventory& inv, const std::string& root) {
    namespace fs = std::filesystem;
    for (std::string_view sub : {"app", "drawings", "sheets", "link", "engine/sites", "i18n"}) {
        const fs::path dir = fs::path(root) / sub;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string kind = "source:" + std::string(sub);
            for (const texts::Literal& lit : texts::scanLiterals(ss.str())) {
                if (lit.fn == "tNote") inv.addNote(lit.text, kind);
                else if (lit.fn == "tl") inv.addLabel(lit.text, kind);
                else inv.add(lit.text, kind);
            }
        }
    }
}

}  // namespace nak::cli
