#pragma once
// Small readers and builders shared by the openings and the services: reading
// a plan record's optional keys without trusting their kinds, and building
// fresh result maps and lists without per-key lookups.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/dyn.h"
#include "engine/numerics.h"

namespace nak::openutil {

inline double fin(double v) { return std::isfinite(v) ? v : 0.0; }

// A whole count stored under key (a real is taken to the nearest whole), else def.
inline long long countAt(const Dyn& rec, const char* key, long long def) {
    if (!rec.is_object()) return def;
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_number()) return def;
    if (it->is_number_unsigned())
        return static_cast<long long>(std::min<unsigned long long>(it->get<unsigned long long>(), 9223372036854775807ULL));
    if (it->is_number_integer()) return it->get<long long>();
    double v = it->get<double>();
    return std::isfinite(v) ? pyInt(v) : def;
}

// The parts of a room rect that the openings and services read, in one pass
// over its keys. Blueprint rects name their box "bx", "by", "bw", "bh".
struct RectView {
    double x = 0, y = 0, w = 0, h = 0;
    std::string label, code, door;
    bool court = false;
};

inline RectView readRect(const Dyn& r, bool blueprint) {
    RectView v;
    if (!r.is_object()) return v;
    for (auto it = r.begin(); it != r.end(); ++it) {
        std::string_view k = it.key();
        const Dyn& val = it.value();
        if (blueprint && k.size() == 2 && k[0] == 'b') k.remove_prefix(1);
        else if (blueprint && k.size() == 1) continue;  // a blueprint rect's box is bx, by, bw, bh only
        if (k == "x") v.x = toNumber(val);
        else if (k == "y") v.y = toNumber(val);
        else if (k == "w") v.w = toNumber(val);
        else if (k == "h") v.h = toNumber(val);
        else if (k == "label") v.label = toText(val);
        else if (k == "code") v.code = toText(val);
        else if (k == "door") v.door = toText(val);
        else if (k == "court") v.court = val.is_boolean() ? val.get<bool>() : (val.is_number() && val.get<double>() != 0.0);
    }
    return v;
}

// An empty map or list with room for n entries.
inline Dyn newMap(size_t n) {
    Dyn d(Dyn::value_t::object);
    d.get_ref<Dyn::object_t&>().reserve(n);
    return d;
}
inline Dyn newList(size_t n) {
    Dyn d(Dyn::value_t::array);
    d.get_ref<Dyn::array_t&>().reserve(n);
    return d;
}

// Append a key that the fresh map does not hold yet.
inline void put(Dyn& map, const char* key, Dyn value) {
    map.get_ref<Dyn::object_t&>().Dyn::object_t::Container::emplace_back(key, std::move(value));
}

inline Dyn realPair(double a, double b) {
    Dyn::array_t v;
    v.reserve(2);
    v.emplace_back(a);
    v.emplace_back(b);
    return Dyn(std::move(v));
}

}  // namespace nak::openutil
