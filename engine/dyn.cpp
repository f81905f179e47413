/*
 * Rebuilds a map in larger storage when extra keys would not fit; earlier references to its values
 * then go stale.
 */
#include "engine/dyn.h"

namespace nak {

void reserveKeys(Dyn& map, size_t extra) {
    if (!map.is_object()) return;
    auto& old = map.get_ref<Dyn::object_t&>();
    if (old.capacity() >= old.size() + extra) return;
    Dyn::object_t fresh;
    fresh.reserve(old.size() + extra);
    for (auto& kv : old) fresh.emplace_back(kv.first, std::move(kv.second));
    old.swap(fresh);
}

}  // namespace nak
