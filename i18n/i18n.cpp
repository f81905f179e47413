// The translation catalogue and the current language.
#include "i18n/i18n.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "i18n/catalog.h"
#include "i18n/inventory.h"
#include "i18n/units.h"
#include "outside/file_read.h"
#include "outside/json_read.h"
#include "settings/settings.h"

namespace nak {

const std::array<LangRow, 17> kLangs = {{
    {"en", "English", "EN"},
    {"hi", "हिंदी", "हिं"},
    {"mr", "मराठी", "मरा"},
    {"bn", "বাংলা", "বাং"},
    {"te", "తెలుగు", "తెలు"},
    {"ta", "தமிழ்", "தமி"},
    {"gu", "ગુજરાતી", "ગુજ"},
    {"kn", "ಕನ್ನಡ", "ಕನ್"},
    {"ml", "മലയാളം", "മല"},
    {"pa", "ਪੰਜਾਬੀ", "ਪੰ"},
    {"or", "ଓଡ଼ିଆ", "ଓଡ଼ି"},
    {"as", "অসমীয়া", "অস"},
    {"ne", "नेपाली", "ने"},
    {"sa", "संस्कृतम्", "सं"},
    {"mai", "मैथिली", "मै"},
    {"kok", "कोंकणी", "कों"},
    {"doi", "डोगरी", "डो"},
}};

// The match is exact and case-sensitive: "hi" is accepted, "HI" and "hi-IN" are not.
bool isLangCode(std::string_view code) {
    for (const auto& l : kLangs)
        if (l.code == code) return true;
    return false;
}

namespace i18n_detail {

State& state() {
    static State s;
    return s;
}

// Whole texts are tested cheaply first, then by content: one without a Latin letter, such as
// "₹500", or one that is only codes, such as "NE", is dropped, while "Kitchen" is kept. The set
// folds repeats.
void noteMiss(std::string_view s) {
    auto& st = state();
    if (!st.recording || st.quiet > 0 || st.lang == "en" || s.empty()) return;
    const bool latin =
        std::any_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    if (latin && !texts::readsTheSame(s)) st.misses.emplace(s);
}

}  // namespace i18n_detail

using i18n_detail::noteMiss;
using i18n_detail::state;

namespace {

// The catalogue holds every text in seventeen languages: a few MB, flat.
constexpr JsonLimits kCatalogLimits{std::size_t(32) << 20, 8, 0};

// A value that is not a string is kept as its JSON text, so the number 12 becomes "12" and does
// not fail the load.
std::string asText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

bool loadCatalogText(std::string_view text) {
    auto& st = state();
    // The current pointer leads into this map, so both are dropped together, before anything can
    // fail. Each early return below therefore leaves an empty catalogue, not the previous one.
    st.catalog.clear();
    st.current = nullptr;
    const auto r = readPlainJson(text, kCatalogLimits);
    if (!r.ok() || !r.value.is_object()) return false;
    const nlohmann::json& doc = r.value;
    // Built aside, so an entry that is not an object abandons the load without leaving behind the
    // languages read before it.
    i18n_detail::Catalog cat;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_object()) return false;
        auto& lang = cat[it.key()];
        for (auto jt = it.value().begin(); jt != it.value().end(); ++jt) lang[jt.key()] = asText(jt.value());
    }
    st.catalog = std::move(cat);
    // Must follow the move, since the pointer has to lead into the map that stays. A load keeps
    // the chosen language and tells no listener.
    st.pickCurrent();
    return true;
}

bool loadCatalog(const std::string& path) {
    // Only a regular file, never more than the cap (a FIFO or /dev/zero
    // named as the catalogue is refused at once).
    const FileRead f = readRegularFile(path, kCatalogLimits.maxBytes);
    if (!f.ok()) {
        // Called for its clearing, so that a file that cannot be read does not leave earlier
        // translations in use.
        loadCatalogText("");
        return false;
    }
    return loadCatalogText(f.bytes);
}

std::string defaultCatalogPath() {
    namespace fs = std::filesystem;
    // The first regular file wins. If the link to the running program cannot be read, only the
    // path relative to the working directory is tried.
    std::vector<fs::path> tries;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        tries.push_back(exe.parent_path() / "assets" / "i18n.json");
        tries.push_back(exe.parent_path().parent_path() / "assets" / "i18n.json");
        // installed: PREFIX/bin/nakshara and PREFIX/share/nakshara/assets
        tries.push_back(exe.parent_path().parent_path() / "share" / "nakshara" / "assets" / "i18n.json");
    }
    tries.push_back(fs::path("assets") / "i18n.json");
    for (const auto& p : tries)
        if (fs::is_regular_file(p, ec)) return p.string();
    return "";
}

void initI18n(Settings* settings, const std::string& catalogPath) {
    // Comes before the saved language is read, because pickCurrent looks that language up in the
    // catalogue.
    loadCatalog(catalogPath);
    if (!settings) return;
    loadUnits(settings);
    try {
        const auto code = settings->readText(kLangKey);
        // A missing or unknown code changes nothing here and tells no listener, whereas setLang
        // would fall back to English.
        if (code && isLangCode(*code)) {
            state().lang = *code;
            state().pickCurrent();
            state().notify();
        }
    } catch (...) {
        // an unreadable setting leaves the language as it is
    }
}

const std::string& appLang() { return state().lang; }

void setLang(std::string_view code, Settings* settings) {
    auto& st = state();
    st.lang = isLangCode(code) ? std::string(code) : std::string("en");
    st.pickCurrent();
    // Listeners run after the pointer is renewed, so their lookups already give the new language,
    // and before the save, so a failed write cannot hold them back.
    st.notify();
    if (settings) {
        try {
            settings->writeText(kLangKey, st.lang);
        } catch (...) {
            // the language stays chosen for this run
        }
    }
}

int addLangListener(std::function<void()> fn) {
    auto& st = state();
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    const int id = st.nextListener++;
    st.listeners.emplace_back(id, std::move(fn));
    return id;
}

void removeLangListener(int id) {
    std::erase_if(state().listeners, [id](const auto& l) { return l.first == id; });
}

void recordMisses(bool on) {
    // Switching either way empties the record, so takeMisses has to be called before recording is
    // turned off.
    state().recording = on;
    state().misses.clear();
}

std::vector<std::string> takeMisses() {
    auto& st = state();
    std::vector<std::string> out(st.misses.begin(), st.misses.end());
    st.misses.clear();
    return out;
}

std::string t(std::string_view s) {
    const auto& st = state();
    if (s.empty() || st.lang == "en") return std::string(s);
    // A language without an entry and a text without a translation end alike: the English is noted
    // and returned.
    if (st.current) {
        auto it = st.current->find(s);
        if (it != st.current->end()) return it->second;
    }
    if (st.recording) noteMiss(s);
    return std::string(s);
}

}  // namespace nak
