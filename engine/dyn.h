#pragma once
// The value type of every engine record: insertion-ordered maps, integers and
// reals kept apart (an integer prints without a point, a real always with one).
#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace nak
