#pragma once
// The state behind the translation functions: the catalogue and the current
// language, on the UI thread only.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nak::i18n_detail {

// Lookups by string_view without building a string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Texts = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
using Catalog = std::unordered_map<std::string, Texts>;

struct State {
    Catalog catalog;
    std::string lang = "en";
    const Texts* current = nullptr;  // the catalogue's entry for lang, if any
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListener = 1;
    // Texts looked up without a translation, while recording is on; lookups
    // made inside tl and tNote before they split a text are quiet.
    bool recording = false;
    int quiet = 0;
    std::set<std::string, std::less<>> misses;

    void pickCurrent() {
        auto it = catalog.find(lang);
        current = it == catalog.end() ? nullptr : &it->second;
    }
    void notify() {
        const auto now = listeners;
        for (const auto& l : now)
            if (l.second) l.second();
    }
};

State& state();

// Records `s` as shown without a translation (when recording and not quiet).
void noteMiss(std::string_view s);

// Keeps lookups quiet while it lives: a whole text that tl or tNote go on to
// split is not a miss of its own.
struct Quiet {
    Quiet() { ++state().quiet; }
    ~Quiet() { --state().quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

}  // namespace nak::i18n_detail
