// The translation catalogue against the inventory of English texts, and the
// inventory tool itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "i18n/inventory.h"
#include "support.h"

namespace fs = std::filesystem;
using nak::texts::Json;

namespace {

// NAKSHARA_SOURCE_DIR must be defined by the build as a string literal. The tests read the
// repository's own inventory, language files and asset below this folder, whatever directory they
// are started from.
const fs::path kRoot = NAKSHARA_SOURCE_DIR;

// Reads in binary so that the UTF-8 texts arrive byte for byte. A file that cannot be opened gives
// an empty string here, and the trouble shows only when the caller parses it as JSON.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates the parent folders first, so tests can write nested paths straight away. The stream is a
// temporary that closes at the end of the statement, so the file is complete before a command
// started afterwards reads it.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<nak::texts::TextItem> inventory() {
    return nak::texts::fromJson(Json::parse(readFile(kRoot / "i18n" / "inventory.json")));
}

// code -> translations, from the finished (i18n/lang) or the draft folder.
std::map<std::string, Json> langFiles(const fs::path& dir) {
    std::map<std::string, Json> out;
    // A folder that does not exist counts as having no languages, so a repository without drafts
    // needs no special case in the callers.
    if (!fs::is_directory(dir)) return out;
    // The iterator does not go into subfolders. That keeps lang/draft out of the finished
    // languages when lang itself is read.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") out[e.path().stem().string()] = Json::parse(readFile(e.path()));
    return out;
}

// A fresh temporary folder for one test.
fs::path tempDir(const std::string& name) {
    // The process id keeps test processes that run side by side out of each other's folders; the
    // name separates the tests within one process.
    const fs::path d = fs::temp_directory_path() / ("nakshara_texts_" + name + "_" + std::to_string(::getpid()));
    // A failed ASSERT leaves a test before its own clean-up, so a folder of the same name may
    // still be there when a process id comes round again.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

}  // namespace

// ---- the repository's catalogue ----

// Every language with a lang file carries every text of the inventory, keeps
// the placeholders of the templates and leaves nothing in English that is not
// marked as reading the same. Languages without a file are reported skipped.
TEST(Catalogue, EveryFinishedLanguageCoversTheInventory) {
    const auto items = inventory();
    // With an empty inventory every language would pass without a single text being checked.
    ASSERT_FALSE(items.empty());
    const auto finished = langFiles(kRoot / "i18n" / "lang");
    const auto drafts = langFiles(kRoot / "i18n" / "lang" / "draft");
    for (std::string_view code : nak::texts::kCatalogueLangs) {
        // English is the source language: its texts are the keys, so there is nothing to cover.
        if (code == "en") continue;
        const std::string c(code);
        auto it = finished.find(c);
        if (it == finished.end()) {
            // A draft only changes the message printed; its gaps are not reported as failures.
            auto d = drafts.find(c);
            // Not gtest's skip marker: ctest would take the whole test as skipped.
            std::cout << "skipped, not translated yet: " << c
                      << (d != drafts.end() ? " (draft of " + std::to_string(d->second.size()) + " texts)" : "")
                      << "\n";
            continue;
        }
        // A file with anything but an object at the top ends the test here, since coverageFaults
        // looks texts up by key.
        ASSERT_TRUE(it->second.is_object()) << c;
        // Each fault is added as a failure of its own and the loop goes on, so one run lists all
        // that is missing in every language with a finished file.
        for (const std::string& fault : nak::texts::coverageFaults(items, c, it->second)) ADD_FAILURE() << fault;
    }
}

TEST(Catalogue, AssetIsAssembledFromTheLangFiles) {
    std::map<std::string, Json> langs = langFiles(kRoot / "i18n" / "lang");
    // Drafts are laid over the finished files, so a language found in both folders is taken from
    // its draft. The asset has to be assembled with the same precedence or the comparison below
    // fails.
    for (auto& [code, tr] : langFiles(kRoot / "i18n" / "lang" / "draft")) langs[code] = tr;
    const Json want = nak::texts::assemble(inventory(), langs);
    const Json have = Json::parse(readFile(kRoot / "assets" / "i18n.json"));
    EXPECT_TRUE(have == want) << "assets/i18n.json is out of date: run scripts/texts.sh";
}

TEST(Catalogue, InventoryIsSortedAndListsEveryTemplateOnce) {
    const auto items = inventory();
    // The strict comparison catches a repeated text as well as a wrong order. Strings compare by
    // bytes, so capitals come before small letters. Starting at 1 also keeps the loop from running
    // on an empty list.
    for (size_t i = 1; i < items.size(); ++i) EXPECT_LT(items[i - 1].text, items[i].text) << items[i].text;
    for (const std::string& tpl : nak::texts::noteTemplates())
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const auto& it) { return it.text == tpl; })) << tpl;
}

// The inventory's templates are the ones tNote matches, in the same order.
TEST(Catalogue, TemplatesAreThoseOfTNote) {
    // Both lists are compared position by position because order decides the result: when a note
    // fits several templates, the first one wins. A template added or moved in one list needs the
    // same change in the other.
    const auto& mine = nak::texts::noteTemplates();
    const auto& live = nak::noteTemplates();
    // The loop indexes both lists with one counter, so different lengths must stop the test here.
    ASSERT_EQ(mine.size(), live.size());
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i], live[i].english) << i + 1;
        // Copied into a vector of strings so that it can be compared with what placeholdersOf
        // returns, the names in their order.
        std::vector<std::string> names(live[i].names.begin(), live[i].names.end());
        EXPECT_EQ(nak::texts::placeholdersOf(mine[i]), names) << i + 1;
    }
}

// ---- the pieces of the tool ----

TEST(Inventory, NotesCountAsTheirTemplates) {
    struct Case {
        const char* note;
        const char* tpl;
    };
    // An empty tpl means that no template fits the note. In the second case both "Plot faces"
    // templates could match, and the longer one, listed first, has to be found; the third has no
    // pada and falls to the shorter.
    const std::vector<Case> cases = {
        {"Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.",
         "Only {fit} of {want} bedrooms fit on {floors} floor(s) — add a floor for more."},
        // the first template in list order wins: 1 before 2
        {"Plot faces East; the main entrance is placed in the East — best on the Jayanta pada.",
         "Plot faces {facing}; the main entrance is placed in the {entrance} — best on the {pada} pada."},
        {"Plot faces East; the main entrance is placed in the North-East.",
         "Plot faces {facing}; the main entrance is placed in the {entrance}."},
        {"North-East cut: Square the NE by extending the boundary.", "{corner} cut: {remedy}"},
        {"5 ft setback on all sides → buildable footprint 30×50 ft (1500 sq ft); FSI is computed on the full plot.",
         "{setback} ft setback on all sides → buildable footprint {size} ft ({area} sq ft); FSI is computed on the full plot."},
        // digits only where the template asks for digits
        {"Only three of 4 bedrooms fit on 2 floor(s) — add a floor for more.", ""},
        {"Toilets in the NW/W; the Brahmasthan (centre) left open.", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(nak::texts::templateOf(c.note), c.tpl) << c.note;

    // The first note is stored as its template and with the kind "template", whatever kind was
    // passed in. The second fits no template and is kept word for word. The items come back
    // sorted, so "Only" stands before "Toilets".
    nak::texts::Inventory inv;
    inv.addNote(cases[0].note, "plan.notes");
    inv.addNote(cases[6].note, "plan.notes");
    const auto items = inv.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, cases[0].tpl);
    EXPECT_EQ(items[0].kind, "template");
    EXPECT_EQ(items[1].text, cases[6].note);
}

TEST(Inventory, LabelsBecomeTheTextsTlLooksUp) {
    using V = std::vector<std::string>;
    // A floor mark or flat size in brackets at the end is dropped before the lookup. The brackets
    // of "Compact home (Ground / G+1)" below belong to the name, and there the slash does not
    // split it either.
    EXPECT_EQ(nak::texts::labelLookups("Master bedroom (G+1)"), V{"Master bedroom"});
    EXPECT_EQ(nak::texts::labelLookups("Flat (3 BHK)"), V{"Flat"});
    EXPECT_EQ(nak::texts::labelLookups("Min area · Bedroom"), (V{"Min area", "Bedroom"}));
    // A label with a slash gives the whole first and then its parts, since either may be
    // translated. Passing false, as on the next line, leaves out the whole and returns the parts
    // alone.
    EXPECT_EQ(nak::texts::labelLookups("Stairs / Lift"), (V{"Stairs / Lift", "Stairs", "Lift"}));
    EXPECT_EQ(nak::texts::labelLookups("Stairs / Lift", false), (V{"Stairs", "Lift"}));
    // The number changes from plan to plan, so only the unit after it is a text to look up.
    EXPECT_EQ(nak::texts::labelLookups("@10.5 ft/floor"), V{"ft/floor"});
    EXPECT_EQ(nak::texts::labelLookups("Compact home (Ground / G+1)"), V{"Compact home (Ground / G+1)"});
    EXPECT_EQ(nak::texts::labelLookups("Kitchen"), V{"Kitchen"});
    EXPECT_TRUE(nak::texts::labelLookups("").empty());
}

TEST(Inventory, CodesNumbersAndUnitsReadTheSame) {
    for (const char* s : {"N", "NNE", "C", "E3", "NE, N, E", "12", "3×5", "ft", "FSI", "🏡"})
        EXPECT_TRUE(nak::texts::readsTheSame(s)) << s;
    // Capitals alone do not make a code: "AC" needs a translation, and so does "face E", where a
    // word stands beside the code. The empty string and texts with letters beyond plain English
    // are refused as well.
    for (const char* s : {"North", "AC", "Floor 1 (Upper)", "face E", "", "उत्तर", "Café"})
        EXPECT_FALSE(nak::texts::readsTheSame(s)) << s;
    nak::texts::Inventory inv;
    inv.add("NE", "code");
    const auto items = inv.items();
    ASSERT_EQ(items.size(), 1u);
    // A code is marked as the same in every catalogue language except English, hence the one less.
    EXPECT_EQ(items[0].same.size(), nak::texts::kCatalogueLangs.size() - 1);
}

TEST(Inventory, SourceLiteralsOfTheTranslationCalls) {
    const std::string src = R"cpp(
        // t("in a comment") is no text
        auto a = t("Plot");  auto b = nak::tl( "Guest room (G+1)" );
        auto c = tNote("Only 2 of 3 toilets fit on 1 floor(s) — add a floor for more.");
        auto d = t("Say \"hi\"" " and more", 2);
        auto e = format("not a call"); auto f = it("no"); auto g = t(variable); auto h = t("a" + x);
        const char* s = "t(\"inside a string\")";
        auto i = t(u8"Zone \u00e9");
        auto j = T("Undo"); auto k = tr.text("Family door"); auto l = tr->label("Lawn / fountain");
        auto m = tr.note("A note."); auto n = text("not a member call"); auto o = label("nor this");
    )cpp";
    // Accepted are calls whose first argument is made of literals only, with adjacent literals
    // joined. t(variable) and t("a" + x) are passed over, as are it("no"), which merely ends in t,
    // and calls inside comments or strings. text, label and note count only as member calls.
    const auto lits = nak::texts::scanLiterals(src);
    std::vector<std::string> got;
    // fn is the plain function a call stands for: T and text are reported as t, label as tl and
    // note as tNote. The list keeps the order of the source.
    for (const auto& l : lits) got.push_back(l.fn + ":" + l.text);
    EXPECT_EQ(got, (std::vector<std::string>{"t:Plot", "tl:Guest room (G+1)",
                                             "tNote:Only 2 of 3 toilets fit on 1 floor(s) — add a floor for more.",
                                             "t:Say \"hi\" and more", "t:Zone é", "t:Undo", "t:Family door",
                                             "tl:Lawn / fountain", "tNote:A note."}));
}

TEST(Inventory, CoverageFaultsNameTheTextAndLanguage) {
    // Each item has its text, its kind and the languages in which it may read the same as in
    // English. NE is marked for Hindi, so its absence from tr below is no fault.
    const std::vector<nak::texts::TextItem> items = {
        {"Kitchen", "plan", {}},
        {"Only {fit} of {want} villas fit — a bigger plot or smaller villa plots.", "template", {}},
        {"NE", "code", {"hi"}},
        {"Lift", "plan", {}},
        {"Store", "plan", {}},
    };
    const Json tr = {{"Kitchen", "रसोई"},
                     {"Only {fit} of {want} villas fit — a bigger plot or smaller villa plots.", "{want} में से केवल विला"},
                     {"Lift", "Lift"},
                     {"Store", ""}};
    // One item for each outcome: Kitchen is fine, the template has kept {want} but lost {fit},
    // Lift is unchanged, and Store is empty, which counts as missing. The faults follow the order
    // of the items.
    const auto faults = nak::texts::coverageFaults(items, "hi", tr);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "hi: placeholder {fit} lost: Only {fit} of {want} villas fit — a bigger plot or smaller villa plots.",
                          "hi: still English: Lift", "hi: missing: Store"}));
    // a text marked the same may be absent or English in that language only
    EXPECT_EQ(nak::texts::coverageFaults({items[2]}, "mr", Json::object()),
              std::vector<std::string>{"mr: missing: NE"});
}

// ---- the command ----

TEST(TextsCommand, ScansTheSourceFoldersForTranslatedLiterals) {
    const fs::path d = tempDir("scan");
    writeFile(d / "app" / "pages" / "plot_page.cpp",
              "auto a = t(\"Plot size\");\n"
              "auto b = tl(\"Pooja / Water (G+2)\");\n"
              "auto c = tNote(\"Missing zones (open/short in your shape): North, East.\");\n");
    writeFile(d / "drawings" / "site.h", "inline auto x = t(\"Main gate\");\n");
    writeFile(d / "engine" / "sites" / "tower.cpp", "auto y = t(\"Towers\");\n");
    // The last two files must leave no trace: cli is not among the scanned folders, and notes.txt
    // lies in a scanned one but is not a source file.
    writeFile(d / "cli" / "main.cpp", "auto z = t(\"Not scanned\");\n");
    writeFile(d / "app" / "notes.txt", "t(\"Not a source file\")\n");
    const auto r = nak::testing_support::runNakshara("texts --only sources --src " +
                                                     nak::testing_support::shellQuote(d.string()));
    // Stops here on failure, since the output is parsed as JSON next.
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> texts;
    for (const auto& it : Json::parse(r.out)) texts.push_back(it["text"]);
    // The scan gives inventory texts, not raw literals: the note has become its template, and
    // "Pooja / Water (G+2)" has lost its floor mark and added both parts. The result is sorted,
    // not in file order.
    EXPECT_EQ(texts, (std::vector<std::string>{"Main gate", "Missing zones (open/short in your shape): {zones}.",
                                               "Plot size", "Pooja", "Pooja / Water", "Towers", "Water"}));
    fs::remove_all(d);
}

TEST(TextsCommand, AssemblesTheCatalogueInInventoryOrder) {
    const fs::path d = tempDir("assemble");
    // The language files below list Store before Kitchen, so the order of the output shows whether
    // the inventory was followed.
    writeFile(d / "i18n" / "inventory.json",
              R"([{"text":"Kitchen","kind":"plan"},{"text":"NE","kind":"code","same":["hi","mr"]},{"text":"Store","kind":"plan"}])");
    writeFile(d / "i18n" / "lang" / "mr.json", R"({"Store":"भांडार","Kitchen":"स्वयंपाकघर"})");
    // "Extra tab" is not in the inventory. It is kept all the same and goes after the texts that
    // are.
    writeFile(d / "i18n" / "lang" / "hi.json", R"({"Store":"भंडार","Extra tab":"अतिरिक्त","Kitchen":"रसोई"})");
    // The draft's empty Store must be left out of the catalogue, not written as an empty
    // translation.
    writeFile(d / "i18n" / "lang" / "draft" / "ta.json", R"({"Kitchen":"சமையலறை","Store":""})");
    const auto r = nak::testing_support::runNakshara("texts --assemble --root " +
                                                     nak::testing_support::shellQuote(d.string()));
    ASSERT_EQ(r.status, 0);
    const Json cat = Json::parse(readFile(d / "assets" / "i18n.json"));
    std::vector<std::string> langs;
    for (auto it = cat.begin(); it != cat.end(); ++it) langs.push_back(it.key());
    // Every catalogue language gets an entry in the fixed order, including those without a file,
    // such as bn, which is empty.
    EXPECT_EQ(langs, std::vector<std::string>(nak::texts::kCatalogueLangs.begin(), nak::texts::kCatalogueLangs.end()));
    // The dumped text is compared because it shows the order of the keys too. NE appears in no
    // language here, as no file translates it.
    EXPECT_EQ(cat["hi"].dump(), R"({"Kitchen":"रसोई","Store":"भंडार","Extra tab":"अतिरिक्त"})");
    EXPECT_EQ(cat["mr"].dump(), R"({"Kitchen":"स्वयंपाकघर","Store":"भांडार"})");
    EXPECT_EQ(cat["ta"].dump(), R"({"Kitchen":"சமையலறை"})");
    EXPECT_TRUE(cat["bn"].empty());
    fs::remove_all(d);
}

TEST(TextsCommand, BadArgumentsExitTwo) {
    using nak::testing_support::runNakshara;
    EXPECT_EQ(runNakshara("texts --bogus").status, 2);
    EXPECT_EQ(runNakshara("texts --src").status, 2);
    EXPECT_EQ(runNakshara("texts --only nothing").status, 2);
    EXPECT_EQ(runNakshara("texts --only sources --src /nonexistent/folder").status, 2);
    // A fresh folder has no inventory, so assembling must fail on that first.
    const fs::path d = tempDir("bad");
    EXPECT_EQ(runNakshara("texts --assemble --root " + nak::testing_support::shellQuote(d.string())).status, 2);
    writeFile(d / "i18n" / "inventory.json", "[]");
    // This is valid JSON but an array, while a language file has to be an object from text to
    // translation.
    writeFile(d / "i18n" / "lang" / "hi.json", "[1, 2]");
    EXPECT_EQ(runNakshara("texts --assemble --root " + nak::testing_support::shellQuote(d.string())).status, 2);
    fs::remove_all(d);
}

// ---- end to end: what the engine writes reads translated ----

// The notes, room labels and names of real plans come out translated in every
// finished language: tNote and tl find what they need in the catalogue.
TEST(Catalogue, PlansReadTranslatedInEveryFinishedLanguage) {
    // The inputs vary what changes the wording: facing and tilt, cut corners, a business with a
    // home above, a plot too small for its bedrooms, an L-shaped outline and stilts. An empty
    // object plans the defaults.
    const std::vector<std::string> inputs = {
        R"({})",
        R"({"facing":"NNE","tilt":12,"corners":{"NE":"cut","SW":"extended"}})",
        R"({"biz":"office","homeAbove":1,"floors":3,"basement":true})",
        R"({"length":20,"breadth":30,"bedrooms":5,"setback":3})",
        R"({"points":[[0,0],[60,0],[60,30],[30,30],[30,60],[0,60]],"facing":"N"})",
        R"({"biz":"custom","custom":{},"stilt":true,"floors":4})",
    };
    std::vector<std::string> notes, labels;
    for (const std::string& in : inputs) {
        // The operation takes its arguments as a JSON array, so the single input is wrapped in
        // brackets.
        const auto r = nak::testing_support::callOp("buildHouse", "[" + in + "]");
        ASSERT_EQ(r.status, 0) << in;
        const Json rec = Json::parse(r.out);
        const Json& plan = rec["plan"];
        for (const Json& n : plan["notes"]) notes.push_back(n);
        for (const Json& row : plan["schedule"]) labels.push_back(row["room"]);
        // A floor is an array with its name in the first place, unlike the schedule rows, which
        // are objects.
        for (const Json& f : plan["floors"]) labels.push_back(f[0]);
        for (const Json& c : rec["compliance"]["checks"]) labels.push_back(c["rule"]);
        labels.push_back(plan["type"]);
        labels.push_back(plan["premise_name"]);
    }
    // The notes of the sites the store plans: a business with the home behind
    // it, an apartment building and a gated society.
    for (const char* change : {R"({"biz":"retail","split":true,"length":60,"breadth":90})",
                                      R"({"biz":"apartment","length":120,"breadth":150})",
                                      R"({"biz":"society","length":400,"breadth":400,"towers":4,"villas":12})"}) {
        // Three arguments: null, an empty object and a list of actions with one "update" in it.
        // The closing brackets are added after the change; std::string is needed at the front so
        // that + joins strings.
        const auto r = nak::testing_support::callOp("storeRun", std::string(R"([null,{},[["update",)") + change + "]]]");
        ASSERT_EQ(r.status, 0) << change;
        const Json site = Json::parse(r.out)["site"];
        ASSERT_TRUE(site.is_object()) << change;
        for (const Json& n : site["notes"]) notes.push_back(n);
    }
    // Without notes the loops below would pass without checking anything.
    ASSERT_FALSE(notes.empty());
    ASSERT_TRUE(nak::loadCatalog((kRoot / "assets" / "i18n.json").string()));
    // Drafts are left out, since they may have gaps. The language is set for the whole process, so
    // each round must set it before the first lookup.
    for (const auto& [code, tr] : langFiles(kRoot / "i18n" / "lang")) {
        nak::setLang(code);
        nak::recordMisses(true);
        // Getting the English note back unchanged means that it was not translated.
        for (const std::string& n : notes) EXPECT_NE(nak::tNote(n), n) << code << ": " << n;
        for (const std::string& l : labels) {
            // Codes, numbers and units are allowed to stay as they are, so they are not compared.
            if (!nak::texts::readsTheSame(l)) {
                EXPECT_NE(nak::tl(l), l) << code << ": " << l;
            }
        }
        // Not a word left in English inside them, pada names and codes aside.
        for (const std::string& m : nak::takeMisses()) ADD_FAILURE() << code << ": untranslated: " << m;
        nak::recordMisses(false);
    }
    // The language outlasts the test, and later tests in the same process would otherwise read
    // translated texts.
    nak::setLang("en");
}

// Words a reader took for another meaning: the text must not read so.
TEST(Catalogue, WordsReadInTheirMeaningHere) {
    ASSERT_TRUE(nak::loadCatalog((kRoot / "assets" / "i18n.json").string()));
    struct Differs {
        const char *lang, *text, *from;  // text's translation must differ from from's
    };
    for (const Differs& c : {Differs{"te", "Drawing", "Guest room"}, Differs{"ta", "Drawing", "Guest room"},
                             Differs{"kn", "Drawing", "Guest room"}, Differs{"ta", "Drawing", "Living room"}}) {
        nak::setLang(c.lang);
        // Two English texts that share one translation look the same to the reader, so here the
        // translations are compared with each other and not with a fixed word.
        EXPECT_NE(nak::t(c.text), nak::t(c.from)) << c.lang << ": \"" << c.text << "\" reads as \"" << c.from << "\"";
    }
    struct Not {
        const char *lang, *text, *reading;  // the translation is not this (a wrong sense)
    };
    // Here the whole translation is compared, so a longer text that merely contains the reading
    // would pass.
    for (const Not& c : {Not{"mai", "Utility", "उपयोगिता"}, Not{"kok", "Utility", "उपयोगिता"},
                         Not{"doi", "Utility", "उपयोगता"}, Not{"mai", "Dining", "भोजन"}, Not{"kok", "Dining", "जेवण"},
                         Not{"doi", "Dining", "खाना"}, Not{"bn", "Neutral", "নিরপেক্ষ"}, Not{"ml", "Neutral", "നിഷ്പക്ഷം"},
                         Not{"pa", "Neutral", "ਨਿਰਪੱਖ"}, Not{"or", "Neutral", "ନିରପେକ୍ଷ"}, Not{"as", "Neutral", "নিৰপেক্ষ"},
                         Not{"doi", "Neutral", "निरपक्ख"}}) {
        nak::setLang(c.lang);
        EXPECT_NE(nak::t(c.text), c.reading) << c.lang << ": " << c.text;
    }
    struct Avoid {
        const char *lang, *inEnglish, *word;  // no text holding inEnglish reads word
    };
    for (const Avoid& c : {Avoid{"ta", "setback", "பின்னடைவ"}, Avoid{"ta", "AC / plant", "செடி"},
                           Avoid{"ml", "cut", "മുറിവ"}, Avoid{"hi", "low buildings", "नीचे भवन"},
                           Avoid{"hi", "", "(ों)"}, Avoid{"hi", "", "(ें)"}, Avoid{"mr", "drains, ancestral", "निचरा"},
                           Avoid{"ta", "drains, ancestral", "வடிகால்"}, Avoid{"gu", "drains, ancestral", "ગટર"},
                           Avoid{"mai", "drains, ancestral", "नाली"}, Avoid{"kok", "drains, ancestral", "गटार"},
                           Avoid{"doi", "drains, ancestral", "नाली"}, Avoid{"pa", "drains, ancestral", "ਨਿਕਾਸ"},
                           // Nepali joins its postpositions to the direction in the slot.
                           Avoid{"ne", "{", "} मा"}, Avoid{"ne", "{", "} तर्फ"},
                           // Telugu: a direction in the slot is never left before a noun it should bend for.
                           Avoid{"te", "{", "} భాగంలో"}, Avoid{"te", "{", "} రోడ్డు"},
                           Avoid{"sa", "plot faces {", "} अभिमुखः"},
                           // Konkani and Dogri: a direction in the slot stands before "direction" (दिशा),
                           // which takes the case, never bare before a postposition or a road.
                           Avoid{"kok", "{", "} हांगा"}, Avoid{"kok", "{", "} हांच्या"}, Avoid{"kok", "{", "} रस्त्या"},
                           Avoid{"kok", "{", "} वटेन"}, Avoid{"kok", "{corner}", "} कापिल्लो"},
                           Avoid{"doi", "{", "} सड़क पर"}, Avoid{"doi", "{", "} सड़का पर"}, Avoid{"doi", "{", "} आह्ली ऐ"},
                           Avoid{"doi", "{", "} दे शुभ"}, Avoid{"doi", "{corner}", "} कट्टे"}}) {
        const auto files = langFiles(kRoot / "i18n" / "lang");
        auto it = files.find(c.lang);
        // A language named in the table must have a finished file; a draft is not enough. The
        // files are read directly, so the catalogue loaded above plays no part in this loop.
        ASSERT_NE(it, files.end()) << c.lang;
        for (const auto& [en, tr] : it->second.items()) {
            std::string low = en;
            // The cast target matters: bytes of UTF-8 characters can be negative as plain char,
            // and std::tolower is undefined for such values.
            std::transform(low.begin(), low.end(), low.begin(), [](unsigned char ch) { return std::tolower(ch); });
            // A text without the English part is passed over, while an entry with an empty part
            // skips none.
            if (*c.inEnglish && low.find(c.inEnglish) == std::string::npos) continue;
            // The word is searched for anywhere in the translation, so an entry without its ending
            // also finds inflected forms. Entries that begin with "}" match only directly after a
            // placeholder, where the direction is filled in.
            EXPECT_EQ(tr.get<std::string>().find(c.word), std::string::npos)
                << c.lang << ": \"" << en << "\" reads " << c.word;
        }
    }
    nak::setLang("en");
}
