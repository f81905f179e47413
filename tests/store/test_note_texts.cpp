// Every note the planners write, over a fixed set of random plans and sites,
// reads in every language with no English left in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "i18n/i18n.h"
#include "settings/settings.h"
#include "store/plan_store.h"

namespace nak {
namespace {

// The inputs of one random plot and building.
SavedInput randomInput(std::mt19937& rng) {
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    static const char* kBiz[] = {"",          "",         "",        "bungalow", "villa",      "apartment",
                                 "society",   "retail",   "mall",    "showroom", "restaurant", "grocery",
                                 "office",    "factory",  "clinic",  "salon",    "jewellery",  ""};
    static const char* kFacing[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                    "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    static const double kSizes[] = {12, 18, 25, 30, 40, 45, 60, 80, 100, 150, 200, 320, 600};
    SavedInput in;
    in.biz = kBiz[pick(18)];
    in.length = kSizes[pick(13)];
    in.breadth = kSizes[pick(13)];
    in.facing = kFacing[pick(16)];
    in.floors = 1 + pick(4);
    in.bedrooms = 1 + pick(10);
    if (pick(3) == 0) in.toilets = 1 + pick(6);
    if (pick(3) == 0) in.tilt = pick(61) - 30;
    in.basement = pick(4) == 0;
    in.stilt = pick(4) == 0;
    static const char* kCorners[] = {"NE", "NW", "SE", "SW"};
    if (pick(3) == 0) in.corners[kCorners[pick(4)]] = pick(2) ? "cut" : "extended";
    if (pick(6) == 0) {
        in.points = Dyn::array();
        const int n = 3 + pick(4);
        for (int i = 0; i < n; ++i) {
            const double a = 6.2831853 * i / n;
            in.points.push_back(Dyn::array({30 + 25 * std::cos(a), 30 + 25 * std::sin(a)}));
        }
    }
    static const char* kSides[] = {"R", "B", "L"};
    for (int i = 0; i < 3; ++i)
        if (pick(3) == 0) in.sides.push_back(kSides[i]);
    in.combo = in.biz == "retail" && pick(2) == 0;
    in.split = pick(3) == 0;
    in.homeAbove = pick(3) == 0 ? 1 + pick(2) : 0;
    in.homeOnTop = pick(2) == 0;
    in.setback = pick(4) == 0 ? 3 : 0;
    return in;
}

// Every note of the plans and sites of these inputs.
std::set<std::string> notesOf(int plots) {
    std::set<std::string> notes;
    std::mt19937 rng(22);
    auto take = [&](const Dyn& list) {
        if (!list.is_array()) return;
        for (const Dyn& n : list)
            if (n.is_string()) notes.insert(n.get<std::string>());
    };
    // An apartment building on a deep plot and on a wide one, then the random ones.
    std::vector<SavedInput> inputs(2);
    inputs[0].biz = inputs[1].biz = "apartment";
    inputs[0].length = 60, inputs[0].breadth = 90;
    inputs[1].length = 140, inputs[1].breadth = 60;
    for (int i = 0; i < plots; ++i) inputs.push_back(randomInput(rng));
    for (const SavedInput& in : inputs) {
        MemorySettings settings;
        PlanStore store(&settings);
        store.init();
        store.update([&in](SavedInput& s) { s = in; });
        if (store.current()) take(store.current()->plan["notes"]);
        if (store.site().is_object()) {
            take(store.site()["notes"]);
            if (store.site()["plans"].is_array())
                for (const Dyn& p : store.site()["plans"])
                    if (p.is_object() && p.contains("plan")) take(p["plan"]["notes"]);
        }
    }
    return notes;
}

// A text that stands as written in every language: codes, numbers, units.
bool standsAsWritten(const std::string& s) {
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::islower(c); });
}

TEST(NoteTexts, EveryNoteOfRandomPlansAndSitesReadsInEveryLanguage) {
    ASSERT_TRUE(loadCatalog(std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json"));
    const std::set<std::string> notes = notesOf(300);
    ASSERT_GT(notes.size(), 100u);
    // Both ends of an apartment's core are among them.
    for (const char* end : {"West", "South"})
        EXPECT_TRUE(notes.count(std::string("Stair and lift core at the ") + end +
                                " end — the tall, heavy core anchors the building; never a lift or stairwell in the "
                                "North-East or the centre."))
            << end;
    for (const LangRow& lang : kLangs) {
        if (lang.code == "en") continue;
        setLang(lang.code);
        std::map<std::string, std::string> faults;  // the English left → a note that shows it
        for (const std::string& note : notes) {
            recordMisses(true);
            const std::string out = tNote(note);
            std::vector<std::string> misses = takeMisses();
            recordMisses(false);
            if (out == note) {
                faults.emplace(note, note);
                continue;
            }
            for (const std::string& m : misses)
                if (m != note && !standsAsWritten(m)) faults.emplace(m, note);
            // An English word of the note copied into the translation (a name
            // left in Latin letters inside a translated sentence).
            static const std::regex word("[A-Za-z]*[a-z][A-Za-z]{2,}");
            for (auto it = std::sregex_iterator(out.begin(), out.end(), word); it != std::sregex_iterator(); ++it)
                if (note.find(it->str()) != std::string::npos) faults.emplace(it->str(), note);
        }
        std::string list;
        int shown = 0;
        for (const auto& [text, note] : faults)
            if (shown++ < 8) list += "\n  \"" + text + "\" in \"" + note + "\"";
        EXPECT_TRUE(faults.empty()) << lang.code << ": " << faults.size() << " texts left in English:" << list;
    }
    setLang("en");
}

}  // namespace
}  // namespace nak
