#pragma once
// A few recent results kept by key, the most recently used last; when full,
// the least recently used goes. For what a page asks again and again with
// the same few keys: heights per width, pictures per size and colour.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace nak::app {

template <class Key, class Value>
class RecentCache {
public:
    explicit RecentCache(size_t capacity) : capacity_(capacity) {}

    // The value for key, made by make() when it is not kept. The reference
    // holds until the next get or clear.
    template <class Make>
    const Value& get(const Key& key, Make&& make) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
        if (it != entries_.end()) {
            std::rotate(it, it + 1, entries_.end());
            return entries_.back().second;
        }
        if (entries_.size() >= capacity_ && !entries_.empty()) entries_.erase(entries_.begin());
        entries_.emplace_back(key, make());
        return entries_.back().second;
    }
    void clear() { entries_.clear(); }

private:
    size_t capacity_;
    std::vector<std::pair<Key, Value>> entries_;
};

}  // namespace nak::app
