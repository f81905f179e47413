#pragma once
// The value type of every engine record: insertion-ordered maps, integers and
// reals kept apart (an integer prints without a point, a real always with one).
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace nak {

using Dyn = nlohmann::ordered_json;

// The one writer for all output: compact, keys in insertion order, integers
// as plain digits, reals in their shortest round-trip form (40.0, 0.1, 1e+21).
// Invalid UTF-8 in texts is replaced rather than thrown on.
inline std::string writeJson(const Dyn& v) {
    return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Makes room for `extra` more keys in a map. A growing entry list would copy
// every value (an entry with a const key has no non-throwing move), so the
// entries are rebuilt once here with their values moved. Anything but a map
// is left alone.
void reserveKeys(Dyn& map, size_t extra);

// Value of a numeric field as a real; raises on anything else.
double _d0(const Dyn& v);

// ---- reading records without raising ----
// One policy for every reader of a record's parts: a key that is missing, a
// value that is not a map, or a value of another kind gives the default —
// 0 (or the number given) for a number, "" for a text, false for a flag, an
// empty list or map. A number that is not finite counts as missing.

// The value under key, or null when m is not a map or has no such key.
inline const Dyn& field(const Dyn& m, std::string_view key) {
    static const Dyn kNull;
    if (!m.is_object()) return kNull;
    auto it = m.find(key);
    return it == m.end() ? kNull : *it;
}
inline double toNumber(const Dyn& v, double dflt = 0.0) {
    if (!v.is_number()) return dflt;
    const double d = v.get<double>();
    return std::isfinite(d) ? d : dflt;
}
inline std::string toText(const Dyn& v) { return v.is_string() ? v.get<std::string>() : std::string(); }
inline bool toFlag(const Dyn& v) { return v.is_boolean() && v.get<bool>(); }
inline const Dyn& toList(const Dyn& v) {
    static const Dyn kEmpty = Dyn::array();
    return v.is_array() ? v : kEmpty;
}
inline const Dyn& toMap(const Dyn& v) {
    static const Dyn kEmpty = Dyn::object();
    return v.is_object() ? v : kEmpty;
}
inline double numberOf(const Dyn& m, std::string_view key, double dflt = 0.0) { return toNumber(field(m, key), dflt); }
inline std::string textOf(const Dyn& m, std::string_view key) { return toText(field(m, key)); }
inline bool flagOf(const Dyn& m, std::string_view key) { return toFlag(field(m, key)); }
inline const Dyn& listOf(const Dyn& m, std::string_view key) { return toList(field(m, key)); }
inline const Dyn& mapOf(const Dyn& m, std::string_view key) { return toMap(field(m, key)); }
// The i-th item of a list as a number, or the default.
inline double numberAt(const Dyn& list, size_t i, double dflt = 0.0) {
    return list.is_array() && i < list.size() ? toNumber(list[i], dflt) : dflt;
}

}  // namespace nak
