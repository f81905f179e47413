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
    // A leading '#' marks a colour, and a text that reads the same needs no entry.
    if (value.empty() || value[0] == '#' || texts::readsTheSame(value)) return;
    // Templates are tried before anything else, so notes that differ only in their filled-in
    // values share one entry instead of adding one each.
    const std::string tpl = texts::templateOf(value);
    if (!tpl.empty()) {
        inv.add(tpl, "template");
        return;
    }
    // A sentence is looked up whole; only a label is split into its parts.
    const bool sentence = value.size() > 48 || value.find(". ") != std::string::npos ||
                          value.find("; ") != std::string::npos || value.find(", ") != std::string::npos ||
                          value.find(" — ") != std::string::npos;
    // A text such as "Kitchen, store" counts as a sentence because of its comma and is kept whole.
    // The limit of 48 is in bytes, so accented or non-Latin text reaches it sooner.
    if (sentence) {
        inv.add(value, kind);
        return;
    }
    // The parts are tested again, since a label that needs an entry may still contain a part that
    // does not.
    for (const std::string& s : texts::labelLookups(value))
        if (!texts::readsTheSame(s)) inv.add(s, kind);
}

// Every text of a record, the kind named after the key that holds it.
void walk(Inventory& inv, const Dyn& v, const std::string& prefix, const std::string& key) {
    // The check comes before the value is looked at, so a whole list or record under such a key is
    // skipped, not just a single text.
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
        // Items keep the key of their list, so the key checks apply to them too and a text in
        // "notes" gets the kind "plan.notes".
        for (const Dyn& x : v) walk(inv, x, prefix, key);
    } else if (v.is_object()) {
        // The prefix does not grow with depth: {"a": {"b": "text"}} in a plan gives the kind
        // "plan.b", not "plan.a.b".
        for (auto it = v.begin(); it != v.end(); ++it) walk(inv, it.value(), prefix, it.key());
    }
}

// Room labels met in a record: schedule rooms, placed rects and zone programmes.
void collectLabels(const Dyn& v, const std::string& key, std::set<std::string>& out) {
    if (v.is_string()) {
        // Keys of up to three characters let in lists kept under a zone code such as "NE" or
        // "SSW". Other short keys, and texts with no key, pass as well, so the set can hold more
        // than room names.
        if (key == "label" || key == "room" || key == "rooms" || key.size() <= 3) out.insert(v.get<std::string>());
    } else if (v.is_array()) {
        for (const Dyn& x : v) collectLabels(x, key, out);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) collectLabels(it.value(), it.key(), out);
    }
}

// One family of inputs: every row over the default input, each row crossed
// with every variant in turn (a variant overrides the row's fields).
struct Family {
    std::vector<Dyn> rows;
    std::vector<Dyn> variants = {Dyn::object()};
};

Dyn J(std::string_view json) { return Dyn::parse(json); }

// One row per value of one field.
template <class Values>
std::vector<Dyn> each(const char* field, const Values& values) {
    std::vector<Dyn> rows;
    for (const auto& v : values) rows.push_back(Dyn{{field, v}});
    return rows;
}

// One row of roads per non-empty set of sides (the sides as bits of a mask).
std::vector<Dyn> everyRoadSet() {
    std::vector<Dyn> rows;
    for (int mask = 1; mask < 16; ++mask) {
        Dyn roads = Dyn::array();
        for (int s = 0; s < 4; ++s)
            if (mask & (1 << s)) roads.push_back(std::string(sides4[static_cast<size_t>(s)]));
        rows.push_back(Dyn{{"roads", std::move(roads)}});
    }
    return rows;
}

// Every premise type, the custom one and the two single homes.
std::vector<Dyn> everyPremise() {
    std::vector<std::string> biz(kBizKeys.begin(), kBizKeys.end());
    biz.push_back("custom");
    biz.push_back("bungalow");
    biz.push_back("villa");
    return each("biz", biz);
}

// Inputs that between them reach every text a plan record can hold.
std::vector<Family> inputFamilies() {
    return {
        // The default input, then each facing.
        {{J("{}")}},
        {each("facing", zones16)},
        // Tilted, facing east and then north.
        {each("tilt", std::array{-30, -12, 7, 20, 44}), {J("{}"), J(R"({"facing": "N"})")}},
        // One corner cut or extended.
        {{J(R"({"corners": {"NE": "cut"}})"), J(R"({"corners": {"NE": "extended"}})"),
          J(R"({"corners": {"SE": "cut"}})"), J(R"({"corners": {"SE": "extended"}})"),
          J(R"({"corners": {"SW": "cut"}})"), J(R"({"corners": {"SW": "extended"}})"),
          J(R"({"corners": {"NW": "cut"}})"), J(R"({"corners": {"NW": "extended"}})")}},
        // Floors with and without a basement and a stilt, two bedrooms more than floors.
        {{J(R"({"floors": 1, "bedrooms": 3})"), J(R"({"floors": 2, "bedrooms": 4})"),
          J(R"({"floors": 3, "bedrooms": 5})"), J(R"({"floors": 4, "bedrooms": 6})"),
          J(R"({"floors": 6, "bedrooms": 8})")},
         {J(R"({"basement": false, "stilt": false})"), J(R"({"basement": false, "stilt": true})"),
          J(R"({"basement": true, "stilt": false})"), J(R"({"basement": true, "stilt": true})")}},
        // Bedrooms, each with a toilet more.
        {{J(R"({"bedrooms": 1, "toilets": 2})"), J(R"({"bedrooms": 2, "toilets": 3})"),
          J(R"({"bedrooms": 4, "toilets": 5})"), J(R"({"bedrooms": 5, "toilets": 6})"),
          J(R"({"bedrooms": 6, "toilets": 7})"), J(R"({"bedrooms": 8, "toilets": 9})")}},
        // Small, narrow and large plots: shortfalls, setbacks and house types.
        {{J(R"({"length": 18, "breadth": 25})"), J(R"({"length": 20, "breadth": 30})"),
          J(R"({"length": 30, "breadth": 40})"), J(R"({"length": 25, "breadth": 100})"),
          J(R"({"length": 50, "breadth": 60})"), J(R"({"length": 80, "breadth": 100})"),
          J(R"({"length": 120, "breadth": 150})")},
         {J("{}"), J(R"({"setback": 5, "floors": 1, "bedrooms": 6})")}},
        // Bylaws too strict for the floors asked.
        {{J(R"({"maxFsi": 0.5, "maxCov": 30, "minSetback": 10, "floors": 8})")}},
        // Every premise alone and with one or two home floors above it; on a
        // large plot with a basement and a stilt; on a small plot.
        {everyPremise(),
         {J(R"({"floors": 3, "homeAbove": 0})"), J(R"({"floors": 3, "homeAbove": 1})"),
          J(R"({"floors": 3, "homeAbove": 2})"),
          J(R"({"length": 80, "breadth": 100, "floors": 4, "basement": true, "stilt": true})"),
          J(R"({"length": 20, "breadth": 40, "floors": 1})")}},
        // Roads on each combination of sides.
        {everyRoadSet()},
        // Free-form plots: a quadrilateral, an L, triangles open toward each side.
        {each("points", std::array{J("[[0,0],[50,0],[60,40],[0,50]]"),
                                   J("[[0,0],[60,0],[60,30],[30,30],[30,60],[0,60]]"),
                                   J("[[0,0],[60,0],[30,60]]"), J("[[30,0],[60,60],[0,60]]"),
                                   J("[[0,0],[60,30],[0,60]]"), J("[[60,0],[60,60],[0,30]]"),
                                   J("[[0,0],[60,0],[0,60]]"), J("[[0,0],[60,0],[60,60]]"),
                                   J("[[60,0],[60,60],[0,60]]"), J("[[0,0],[60,60],[0,60]]"),
                                   J("[[10,0],[50,0],[60,20],[60,50],[40,60],[0,60],[0,20]]")}),
         {J(R"({"facing": "E"})"), J(R"({"facing": "N"})"), J(R"({"facing": "SW"})"),
          J(R"({"biz": "office", "homeAbove": 1, "floors": 3})")}},
    };
}

std::vector<PlanInput> representativeInputs() {
    std::vector<PlanInput> out;
    for (const Family& family : inputFamilies())
        for (const Dyn& row : family.rows)
            for (const Dyn& variant : family.variants) {
                Dyn in = row;
                in.update(variant);
                out.push_back(planInputFromDyn(in));
            }
    return out;
}

}  // namespace

void harvestTables(Harvest& h) {
    Inventory& inv = h.inv;
    // The codes are added directly, because addShown is made to leave them out.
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
    // Only the house types that these five areas fall into are collected, so a new size band needs
    // an area here.
    for (long long area : {500LL, 1000LL, 2000LL, 3000LL, 6000LL}) addShown(inv, _houseType(area), "house_type");
    for (std::string_view c : {"NE", "SE", "SW", "NW"})
        for (std::string_view st : {"cut", "extended"}) {
            auto [verdict, remedy] = cornerText(c, st);
            addShown(inv, verdict, "corner.verdict");
            addShown(inv, remedy, "corner.remedy");
        }
    // The utilities are made for one sample plot of 40 by 60; a text that appeared only at another
    // size would not be found here.
    walk(inv, siteUtilities(40, 60), "site_utility", "");
    // These go in whole, without the template and label steps of addShown.
    for (std::string_view s : rtTexts()) inv.add(std::string(s), "link");
}

// Labels build up over all records, so one guides() call afterwards covers every plan recorded so
// far.
void Harvest::record(const Dyn& rec, const std::string& kind) {
    walk(inv, rec, kind, "");
    collectLabels(rec, "", labels);
}

// Pairs each collected label with the eight main directions and the centre. With no records made
// yet the label set is empty and nothing is added.
void Harvest::guides() {
    const std::array<std::string_view, 9> zones = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "C"};
    for (const std::string& label : labels) {
        if (texts::readsTheSame(label)) continue;
        for (std::string_view z : zones) {
            walk(inv, roomGuide(label, z), "guide", "");
            // The rectangle is just a sample position; what is wanted is the wording.
            walk(inv, furnitureFor(label, z, {0.0, 0.0, 0.3, 0.3}), "furniture", "");
        }
    }
}

void harvestPlans(Harvest& h) {
    for (const PlanInput& in : representativeInputs()) {
        // Some inputs may give no plan; they are passed over, since the others still supply their
        // texts.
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
