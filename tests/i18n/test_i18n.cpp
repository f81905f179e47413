// The catalogue, the language, note templates, room labels and formats.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "settings/settings.h"

namespace fs = std::filesystem;

namespace {

// The program's own catalogue, whose translations grow with the program,
// and a small fixed one for the exact texts of the tests.
const std::string kCatalog = std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json";
const std::string kSample = std::string(NAKSHARA_SOURCE_DIR) + "/tests/i18n/sample_catalog.json";

// The catalogue and the language are process-wide, so each test here starts by loading the fixed
// sample and choosing English. TearDown puts back the language alone, because the next SetUp loads
// the catalogue again. The fatal assert keeps a test body from running when the sample cannot be
// read, which would otherwise show up as many misleading text mismatches.
struct Lang : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(nak::loadCatalog(kSample));
        nak::setLang("en");
    }
    void TearDown() override { nak::setLang("en"); }
};

// Reads the JSON directly instead of going through loadCatalog, so the file itself is tested and
// not the fallback to English. A file that does not parse makes nlohmann throw, which gtest
// reports as a failure.
TEST(ShippedCatalogue, HoldsEveryLanguageAndTheTemplates) {
    std::ifstream f(kCatalog);
    const auto doc = nlohmann::json::parse(f);
    // Asks just for a section per language code. The section's contents are checked further down,
    // for Hindi and Tamil.
    for (const auto& l : nak::kLangs) EXPECT_TRUE(doc.contains(std::string(l.code))) << l.code;
    // Hindi and Tamil carry every note template with its placeholders
    for (const char* code : {"hi", "ta"}) {
        for (const auto& tpl : nak::noteTemplates()) {
            const std::string en(tpl.english);
            // Has to be fatal and come before the lookup that follows: doc is const, and
            // nlohmann's const operator[] has no defined result for an absent key.
            ASSERT_TRUE(doc[code].contains(en)) << code << ": " << en;
            const std::string tr = doc[code][en];
            // Names are stored without braces, so "fit" is searched for as "{fit}". A translation
            // that drops or misspells a placeholder would lose the engine's number when a note is
            // filled in.
            for (auto name : tpl.names)
                EXPECT_NE(tr.find("{" + std::string(name) + "}"), std::string::npos) << code << ": " << en;
        }
        for (const char* tab : {"Plot", "Plan", "Details", "3D & services"}) EXPECT_TRUE(doc[code].contains(tab));
    }
}

TEST_F(Lang, EmptyTextInEveryLanguage) {
    for (const auto& l : nak::kLangs) {
        nak::setLang(l.code);
        EXPECT_EQ(nak::t(""), "");
        EXPECT_EQ(nak::tl(""), "");
        EXPECT_EQ(nak::tNote(""), "");
    }
}

// t is keyed by the English text itself, so a text without an entry comes back as it was passed
// in.
TEST_F(Lang, PlainTexts) {
    EXPECT_EQ(nak::t("Plot"), "Plot");
    nak::setLang("hi");
    EXPECT_EQ(nak::t("Plot"), "भूखंड");
    EXPECT_EQ(nak::t("North-East (Ishanya)"), "उत्तर-पूर्व (ईशान)");
    EXPECT_EQ(nak::t("No such text"), "No such text");
    nak::setLang("ta");
    EXPECT_EQ(nak::t("Details"), "விவரங்கள்");
    nak::setLang("doi");  // a language without entries falls back to English
    EXPECT_EQ(nak::t("Plot"), "Plot");
}

// Values are placed by name, not by position: the English note gives 3, 4, 2, while the Hindi
// sentence shows them as 2, 4, 3. A fill by order would put the floors where the bedrooms belong.
TEST_F(Lang, BedroomNoteInHindiKeepsTheNumbers) {
    nak::setLang("hi");
    const std::string out = nak::tNote("Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.");
    EXPECT_EQ(out, "2 मंज़िल(ों) पर 4 में से केवल 3 शयनकक्ष समाते हैं — अधिक के लिए एक मंज़िल जोड़ें।");
}

// With the program's catalogue: the Hindi template with the numbers as written.
TEST(ShippedCatalogue, BedroomNoteInHindi) {
    ASSERT_TRUE(nak::loadCatalog(kCatalog));
    nak::setLang("hi");
    // The template's English text is itself a catalogue key, so t returns the Hindi sentence with
    // its placeholders still unfilled. The expected note is built from it, and a reworded
    // translation does not break the test.
    const std::string tpl = nak::t("Only {fit} of {want} bedrooms fit on {floors} floor(s) — add a floor for more.");
    ASSERT_NE(tpl.find("{fit}"), std::string::npos);
    std::string want = tpl;
    // The counts 5, 6 and 8 are the lengths of "{fit}", "{want}" and "{floors}" with their braces.
    // They must change together with the names.
    want.replace(want.find("{fit}"), 5, "3");
    want.replace(want.find("{want}"), 6, "4");
    want.replace(want.find("{floors}"), 8, "2");
    EXPECT_EQ(nak::tNote("Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more."), want);
    nak::setLang("en");
}

// tNote finds the template that fits the note, translates the captured pieces one by one and sets
// them into the translated sentence. In the first row "East" becomes पूर्व and "Jayanta" becomes
// जयंत before they are filled in.
TEST_F(Lang, NotesTranslatedPieceByPiece) {
    struct Case {
        const char* lang;
        const char* note;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"hi", "Plot faces East; the main entrance is placed in the East — best on the Jayanta pada.",
         "भूखंड का मुख पूर्व की ओर है; मुख्य प्रवेश द्वार पूर्व में रखा गया है — जयंत पद पर सर्वोत्तम।"},
        // A pada the catalogue lacks stays as the engine wrote it.
        {"hi", "Plot faces East; the main entrance is placed in the East — best on the Mukhya pada.",
         "भूखंड का मुख पूर्व की ओर है; मुख्य प्रवेश द्वार पूर्व में रखा गया है — Mukhya पद पर सर्वोत्तम।"},
        {"ta", "Plot faces East; the main entrance is placed in the North-East.",
         "மனை கிழக்கு நோக்கியுள்ளது; பிரதான நுழைவாயில் வடகிழக்கு பகுதியில் அமைக்கப்பட்டுள்ளது."},
        // zones: each through t; rooms: each through tl
        {"hi", "Missing zones (open/short in your shape): North, South-West.",
         "अनुपस्थित क्षेत्र (आपके आकार में खुले/छोटे): उत्तर, दक्षिण-पश्चिम।"},
        {"hi", "Moved out of the plot's Brahmasthan: Kitchen, Master bedroom (G+1).",
         "भूखंड के ब्रह्मस्थान से हटाए गए: रसोई, मास्टर शयनकक्ष (G+1)।"},
        // roads split at " + "
        {"ta", "The business fronts the North + East roads — its main door on the East road, a second shop front on each other road at its best pada.",
         "வணிகம் வடக்கு + கிழக்கு சாலைகளை நோக்கியுள்ளது — அதன் பிரதான கதவு கிழக்கு சாலையில், மற்ற ஒவ்வொரு சாலையிலும் அதன் சிறந்த பதத்தில் இரண்டாவது கடை முகப்பு."},
        // copied placeholders stay as written
        {"hi", "5 ft setback on all sides → buildable footprint 30×50 ft (1500 sq ft); FSI is computed on the full plot.",
         "सभी ओर 5 फुट का सेटबैक → निर्माण योग्य क्षेत्र 30×50 फुट (1500 वर्ग फुट); FSI पूरे भूखंड पर गिना जाता है।"},
        // a note translated whole is taken as it is
        {"hi", "Toilets in the NW/W; the Brahmasthan (centre) left open.",
         "शौचालय उत्तर-पश्चिम/पश्चिम में; ब्रह्मस्थान (केंद्र) खुला छोड़ा गया।"},
        // no template, no entry: unchanged
        {"hi", "A note nobody wrote a template for.", "A note nobody wrote a template for."},
        // a digits placeholder does not take words
        {"hi", "Only three of 4 bedrooms fit on 2 floor(s) — add a floor for more.",
         "Only three of 4 bedrooms fit on 2 floor(s) — add a floor for more."},
        {"en", "Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.",
         "Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more."},
    };
    for (const auto& c : cases) {
        // Each row chooses its own language, so rows can be added or reordered without regard to
        // their neighbours.
        nak::setLang(c.lang);
        EXPECT_EQ(nak::tNote(c.note), c.want) << c.note;
    }
}

// Every template matches a note made from it, the first in list order wins,
// and the captures are those its pattern takes (greedy, shortest, digits).
TEST(NoteTemplates, MatchLikeTheirPatterns) {
    const auto& tpls = nak::noteTemplates();
    // The numbers in the expected texts below are positions in this list, counted from 1. A
    // template added at the end changes just this count, but one inserted earlier also shifts the
    // numbers of the rows behind it.
    ASSERT_EQ(tpls.size(), 33u);
    // A catalogue that writes each template as its number and its placeholders.
    nlohmann::json cat = nlohmann::json::object();
    // With this catalogue a translated note reads as the matched template's number followed by its
    // captures, such as "11|3|4|2". It holds no entries for directions or rooms, so captured words
    // stay in English and can be compared directly.
    cat["xx"] = nlohmann::json::object();
    for (size_t i = 0; i < tpls.size(); ++i) {
        std::string tr = std::to_string(i + 1);
        for (auto n : tpls[i].names) tr += "|{" + std::string(n) + "}";
        cat["xx"][std::string(tpls[i].english)] = tr;
    }
    // "xx" is no language of the table: load it under "hi" instead
    cat["hi"] = cat["xx"];
    // Replaces the process-wide catalogue, and this test has no fixture to undo that. The sample
    // is therefore loaded again at the end.
    ASSERT_TRUE(nak::loadCatalogText(cat.dump()));
    nak::setLang("hi");

    struct Case {
        std::string note;
        std::string want;
    };
    // Order matters in the first two rows: a note ending in "best on the … pada" is taken by
    // template 1, while "near the corner" fails there and falls to template 2, whose last capture
    // takes the whole tail. In the "NE cut:" row the first capture is the shortest, so it stops at
    // the first " cut: " and leaves the second one in the remaining text.
    const std::vector<Case> cases = {
        {"Plot faces East; the main entrance is placed in the East — best on the Jayanta pada.", "1|East|East|Jayanta"},
        {"Plot faces East; the main entrance is placed in the East — near the corner.",
         "2|East|East — near the corner"},
        {"Plot skewed ~12° off true North — rooms are still aligned to TRUE North (dashed outline = your tilted boundary). Set the grid with a magnetic compass, not the walls.",
         "6|12"},
        {"Only 3 of 4 toilets fit on 2 floor(s) — add a floor for more.", "11|3|4|2"},
        {"One road, on the East: the business takes the road frontage; the home sits behind it on the same plot.",
         "18|East"},
        {"A 4 ft passage along the North side leads from the road to the home — keep it open to the sky, light and clean; the home's door opens at its end on the Mukhya (N4) pada.",
         "20|4|North|Mukhya|N4"},
        {"North + East roads — the business on the North road, the home on the East road.", "24|North|East|North|East"},
        {"Still in the plot's Brahmasthan: Stairs, Store — a 60% business share would keep it clear.",
         "29|Stairs, Store|60"},
        {"Still in the plot's Brahmasthan: Stairs — keep them light (no water, pits or pillars) and place a Brahma yantra or copper pyramid at the plot's centre.",
         "30|Stairs"},
        {"NE cut: keep it light: cut: more", "31|NE|keep it light: cut: more"},
        {"Auto split: Business : Home 60% : 40% — the split that keeps the plot's Brahmasthan clearest with the best balance.",
         "28|60|40"},
        {"FSI about 2.8 — above most local bylaws (often 1.5–3.5); fewer floors or a smaller block bring it down.",
         "17|2.8"},
    };
    for (const auto& c : cases) EXPECT_EQ(nak::tNote(c.note), c.want) << c.note;
    nak::setLang("en");
    nak::loadCatalog(kSample);
}

// tl takes a label apart: pieces around " · " are translated one by one, and an ending such as
// (G+1) or (3 BHK) is kept as written. "(ground)" and "(G+)" are not such endings, so those labels
// are looked up whole, are not found, and stay English although "Kitchen" alone has a translation.
TEST_F(Lang, RoomLabels) {
    struct Case {
        const char* lang;
        const char* label;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"hi", "Master bedroom (G+1)", "मास्टर शयनकक्ष (G+1)"},
        {"hi", "Master bedroom (G)", "मास्टर शयनकक्ष (G)"},
        {"ta", "Kitchen (3 BHK)", "சமையலறை (3 BHK)"},
        {"ta", "Kitchen · Dining", "சமையலறை · உணவறை"},
        {"hi", "Kitchen · Master bedroom (G+2)", "रसोई · मास्टर शयनकक्ष (G+2)"},
        {"hi", "Entrance / Living room", "प्रवेश / बैठक"},
        {"hi", "@10.5 ft/floor", "@10.5 फुट/मंज़िल"},
        {"hi", "Kitchen (ground)", "Kitchen (ground)"},
        {"hi", "Kitchen (G+)", "Kitchen (G+)"},
        {"hi", "Unknown room", "Unknown room"},
        {"en", "Master bedroom (G+1)", "Master bedroom (G+1)"},
    };
    for (const auto& c : cases) {
        nak::setLang(c.lang);
        EXPECT_EQ(nak::tl(c.label), c.want) << c.label;
    }
}

TEST(Catalogue, DamagedOrMissingLeavesEnglish) {
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    const fs::path dir = fs::temp_directory_path() / ("nak_cat_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // In order: an empty file, a cut-off object, a wrong top-level type, a language that is a
    // string, a sound Hindi section beside a broken Tamil one, and a byte that is not valid UTF-8.
    // The fifth text must be refused as a whole, so its Hindi "Plot" may not appear either.
    const std::vector<std::string> damaged = {"", "{", "[]", R"({"hi":"text"})", R"({"hi":{"Plot":"भूखंड"},"ta":[1]})",
                                              "\xff"};
    for (const auto& text : damaged) {
        // A working catalogue is loaded before each damaged one. Without it the check for "Plot"
        // below could not tell a cleared catalogue from one that had never been filled.
        ASSERT_TRUE(nak::loadCatalog(kSample));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before loadCatalog opens the file.
        std::ofstream(dir / "cat.json", std::ios::binary) << text;
        EXPECT_FALSE(nak::loadCatalog((dir / "cat.json").string())) << text;
        nak::setLang("hi");
        EXPECT_EQ(nak::t("Plot"), "Plot") << text;
        nak::setLang("en");
    }
    EXPECT_FALSE(nak::loadCatalog((dir / "missing.json").string()));
    fs::remove_all(dir);
    // numbers in a catalogue become their text
    ASSERT_TRUE(nak::loadCatalogText(R"({"hi":{"Floors":2}})"));
    nak::setLang("hi");
    EXPECT_EQ(nak::t("Floors"), "2");
    nak::setLang("en");
}

// The settings pointer decides whether a choice is stored: with it setLang writes "app_lang",
// without it just the running language changes. Settings that fail to read or write must not stop
// the program from having a language.
TEST(Language, SavedAndRestored) {
    nak::MemorySettings settings;
    int calls = 0;
    const int id = nak::addLangListener([&calls] { ++calls; });
    nak::setLang("ta", &settings);
    EXPECT_EQ(nak::appLang(), "ta");
    EXPECT_EQ(settings.values.at("app_lang"), "ta");
    // An unknown code is replaced before it is saved, so the store receives "en" and not "xx".
    nak::setLang("xx", &settings);
    EXPECT_EQ(nak::appLang(), "en");
    EXPECT_EQ(settings.values.at("app_lang"), "en");
    // One call for the change to Tamil and one for the fall back to English.
    EXPECT_EQ(calls, 2);
    // The listener holds a reference to the local calls. It has to be removed before the test
    // ends, or a later setLang would write to a variable that is gone.
    nak::removeLangListener(id);

    settings.values["app_lang"] = "mai";
    nak::initI18n(&settings, kCatalog);
    EXPECT_EQ(nak::appLang(), "mai");
    settings.values["app_lang"] = "klingon";
    // Called without settings, so the saved "klingon" stays in place for initI18n to read and turn
    // down.
    nak::setLang("en");
    nak::initI18n(&settings, kCatalog);
    EXPECT_EQ(nak::appLang(), "en");
    settings.failReads = true;
    nak::initI18n(&settings, kCatalog);
    EXPECT_EQ(nak::appLang(), "en");
    settings.failReads = false;
    settings.failWrites = true;
    nak::setLang("hi", &settings);  // the write fails, the language is chosen all the same
    EXPECT_EQ(nak::appLang(), "hi");
    nak::setLang("en");
}

// Pins positions as well as contents, because kLangs is read by index here. Codes are compared
// with case, so "EN" is not a language code.
TEST(Language, Table) {
    ASSERT_EQ(nak::kLangs.size(), 17u);
    EXPECT_EQ(nak::kLangs[0].code, "en");
    EXPECT_EQ(nak::kLangs[1].name, "हिंदी");
    EXPECT_EQ(nak::kLangs[5].shortLabel, "தமி");
    EXPECT_EQ(nak::kLangs[16].code, "doi");
    EXPECT_TRUE(nak::isLangCode("kok"));
    EXPECT_FALSE(nak::isLangCode("EN"));
}

// The unit follows from the size before rounding, which is why 99999 gives "₹100.0 K" and not
// "₹1.00 L", and 9999999 gives "₹100.00 L". Thousands show one decimal, lakhs and crores two:
// 123456789 / 10000000 = 12.3456789, shown as 12.35. The minus sign stands before the rupee sign.
TEST(Formats, MoneyShort) {
    struct Case {
        long long n;
        const char* want;
    };
    // The last row is the range's edge: the magnitude of LLONG_MIN does not fit in a long long, so
    // negating it in that type would overflow.
    for (const Case& c : std::vector<Case>{{999, "₹999"},
                                           {1000, "₹1.0 K"},
                                           {99999, "₹100.0 K"},
                                           {100000, "₹1.00 L"},
                                           {10000000, "₹1.00 Cr"},
                                           {-2500, "-₹2.5 K"},
                                           {0, "₹0"},
                                           {-999, "-₹999"},
                                           {1050, "₹1.1 K"},   // an exact tie rounds away from zero
                                           {1049, "₹1.0 K"},
                                           {-1050, "-₹1.1 K"},
                                           {9999999, "₹100.00 L"},
                                           {125000, "₹1.25 L"},
                                           {123456789, "₹12.35 Cr"},
                                           {LLONG_MIN, "-₹922337203685.48 Cr"}})
        EXPECT_EQ(nak::moneyShort(c.n), c.want) << c.n;
}

// Indian grouping: the last three digits form one group and the digits before them go in pairs, so
// 1234567 becomes 12,34,567. money and _inr differ just by the rupee sign.
TEST(Formats, MoneyAndGrouping) {
    struct Case {
        long long n;
        const char* money;
        const char* inr;
    };
    for (const Case& c : std::vector<Case>{{1234567, "₹12,34,567", "12,34,567"},
                                           {0, "₹0", "0"},
                                           {999, "₹999", "999"},
                                           {1000, "₹1,000", "1,000"},
                                           {100000, "₹1,00,000", "1,00,000"},
                                           {-1234567, "-₹12,34,567", "-12,34,567"},
                                           {123456789012LL, "₹1,23,45,67,89,012", "1,23,45,67,89,012"}}) {
        EXPECT_EQ(nak::money(c.n), c.money);
        EXPECT_EQ(nak::_inr(c.n), c.inr);
    }
    EXPECT_EQ(nak::_num(2400), "2,400");
    EXPECT_EQ(nak::_num(1234567.5), "12,34,567.5");
    EXPECT_EQ(nak::_num(0.125), "0.125");
    EXPECT_EQ(nak::_num(-1500), "-1,500");
    // A value that rounds to nothing loses its sign too, so "-0" is never shown for it.
    EXPECT_EQ(nak::_num(-0.0001), "0");
}

}  // namespace

// ---- the record of texts shown without a translation ----

struct Misses : Lang {
    // Recording is switched on last, so that nothing looked up while the fixture is being set up
    // can enter the record.
    void SetUp() override {
        Lang::SetUp();
        nak::setLang("hi");
        nak::recordMisses(true);
    }
    // The recording switch is shared state like the language. It is turned off here so that later
    // tests do not go on filling the record.
    void TearDown() override {
        nak::recordMisses(false);
        Lang::TearDown();
    }
};

// "Plot" has an entry and leaves no trace, and "Zoom" is asked for twice but listed once. The
// result is in text order, not in the order of the calls.
TEST_F(Misses, RecordsWhatTheCatalogueLacksOnceSorted) {
    EXPECT_EQ(nak::t("Plot"), "भूखंड");
    nak::t("Zoom");
    nak::t("Cancel");
    nak::t("Zoom");
    EXPECT_EQ(nak::takeMisses(), (std::vector<std::string>{"Cancel", "Zoom"}));
    EXPECT_TRUE(nak::takeMisses().empty());  // taking clears the record
}

TEST_F(Misses, CodesNumbersUnitsAndTranslatedTextAreNotMisses) {
    // The returned texts are ignored on purpose; what counts is that none of these calls adds to
    // the record.
    for (const char* s : {"NE", "E3", "12", "ft", "40×60 ft", "भूखंड", "—", ""}) nak::t(s);
    EXPECT_TRUE(nak::takeMisses().empty());
}

TEST_F(Misses, LabelsAndNotesRecordOnlyThePartsThatMiss) {
    // The whole label is looked up first; only its untranslated part misses.
    EXPECT_EQ(nak::tl("Kitchen · Store"), "रसोई · Store");
    EXPECT_EQ(nak::tl("Kitchen (G+1)"), "रसोई (G+1)");
    // A note read through its template: the template is there, one room is not.
    nak::tNote("Moved out of the plot's Brahmasthan: Kitchen, Pantry.");
    // A note no template matches misses whole.
    nak::tNote("An odd note.");
    // "Kitchen" has an entry, so neither it nor its (G+1) ending is listed. The three texts come
    // from three paths: a whole note, a room inside a matched note, and one part of a label.
    EXPECT_EQ(nak::takeMisses(), (std::vector<std::string>{"An odd note.", "Pantry", "Store"}));
}

// Two separate reasons for an empty record: "Zoom" is asked for while the language is English, and
// "Cancel" while recording is off. Recording is turned on again before the check, so the emptiness
// is not merely that of a stopped record.
TEST_F(Misses, EnglishAndAStoppedRecordMissNothing) {
    nak::setLang("en");
    nak::t("Zoom");
    nak::setLang("hi");
    nak::recordMisses(false);
    nak::t("Cancel");
    nak::recordMisses(true);
    EXPECT_TRUE(nak::takeMisses().empty());
}
