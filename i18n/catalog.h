#pragma once
// The state behind the translation functions: the catalogue and the current
// language, on the UI thread only.
#include <functional>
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

}  // namespace nak::i18n_detail
