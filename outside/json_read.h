#pragma once
// The one way text from outside the program becomes JSON: files, standard
// input, plot links, the shared profile, the family registry and manifest,
// the settings. Every reading has a size cap and a nesting depth limit (a
// value nested deeper than any real record is refused before anything walks
// it), and objects are built with a fast key look-up, so a text with many
// keys takes linear time; a record that is small by nature also caps its keys
// per object. For valid texts within the limits the value is exactly what
// nlohmann's own parser gives (keys in first-seen order, the last value of a
// repeated key kept, integers and reals kept apart).
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nak {

inline constexpr std::size_t kJsonMaxBytes = std::size_t(64) << 20;  // 64 MiB
inline constexpr int kJsonMaxDepth = 256;

struct JsonLimits {
    std::size_t maxBytes = kJsonMaxBytes;
    int maxDepth = kJsonMaxDepth;  // open lists and objects at once: [[1]] is 2 deep
    std::size_t maxKeys = 0;       // keys in any one object; 0 means no cap
};

// Records that are small by nature: the saved inputs, the profile, a link,
// one settings value, the registry.
inline constexpr JsonLimits kSmallRecordLimits{std::size_t(1) << 20, kJsonMaxDepth, 1000};

enum class JsonFault { none, syntax, tooLarge, tooDeep, tooManyKeys, unreadable };

template <class J>
struct JsonReadOf {
    J value;  // discarded unless ok()
    JsonFault fault = JsonFault::none;
    bool ok() const { return fault == JsonFault::none; }
};

using JsonRead = JsonReadOf<nlohmann::ordered_json>;

// Parses a whole text (white space around the value allowed).
JsonRead readJson(std::string_view text, const JsonLimits& limits = {});
// The same into nlohmann::json (sorted maps), for the translation catalogue.
JsonReadOf<nlohmann::json> readPlainJson(std::string_view text, const JsonLimits& limits = {});

// Reads a regular file (regularFileText's rules) and parses it.
JsonRead readJsonFile(const std::string& path, const JsonLimits& limits = {});
JsonReadOf<nlohmann::json> readPlainJsonFile(const std::string& path, const JsonLimits& limits = {});

// A short English phrase for a fault, to follow a name: "is not valid JSON",
// "is too large", "is nested too deep", "has too many keys", "cannot be read".
const char* jsonFaultText(JsonFault fault);

}  // namespace nak
