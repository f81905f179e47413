// Parsing through nlohmann's event reader into values built here: the depth
// and key counts are checked as each list or object opens, and the keys of an
// object are looked up in a hash table once it holds more than a few.
#include "outside/json_read.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "outside/file_read.h"

namespace nak {

namespace {

// Takes nlohmann's parse events and builds the value from the inside out. Each open list or object
// has a Frame on stack_, and a finished value goes through place() into the top frame, or into
// root when nothing is open. A handler that returns false ends the parse, and fault then holds the
// reason.
template <class J>
class Builder {
public:
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit Builder(const JsonLimits& limits) : limits_(limits) {}

    JsonFault fault = JsonFault::none;
    J root;

    bool null() { return place(J()); }
    bool boolean(bool v) { return place(J(v)); }
    bool number_integer(typename J::number_integer_t v) { return place(J(v)); }
    bool number_unsigned(typename J::number_unsigned_t v) { return place(J(v)); }
    bool number_float(typename J::number_float_t v, const string_t&) { return place(J(v)); }
    bool string(string_t& v) { return place(J(std::move(v))); }
    // JSON text has no binary values; the event interface demands the handler all the same.
    bool binary(binary_t&) { return fail(JsonFault::syntax); }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    // The key waits in the object's frame until its value is finished, however deeply that value
    // nests.
    bool key(string_t& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_array() { return close(); }
    bool end_object() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return fail(JsonFault::syntax);
    }

private:
    struct Frame {
        bool object = false;
        J list;                                         // a list's elements
        std::vector<std::pair<string_t, J>> entries;    // an object's entries, first-seen order
        std::unordered_map<string_t, std::size_t> at;   // key → entry, once there are many
        string_t key;                                   // the key of the value being read
    };

    static constexpr std::size_t kScan = 16;  // below this many keys a scan is quicker

    // Keeps the first fault recorded; the false result is what stops the parser.
    bool fail(JsonFault f) {
        if (fault == JsonFault::none) fault = f;
        return false;
    }

    // The check comes before the push: with maxDepth 2, [[1]] opens at stack sizes 0 and 1, and a
    // third opening finds size 2 and fails.
    bool open(bool object) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth) return fail(JsonFault::tooDeep);
        Frame f;
        f.object = object;
        // A default J is null, so without this an empty list would come out as null instead of [].
        if (!object) f.list = J::array();
        stack_.push_back(std::move(f));
        return true;
    }

    bool close() {
        // The frame must leave the stack before place() runs, so that the finished value lands in
        // its parent and not in itself.
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        if (!f.object) return place(std::move(f.list));
        J obj = J::object();
        auto& m = obj.template get_ref<typename J::object_t&>();
        // The map of ordered_json is a vector whose emplace searches the earlier keys on every
        // call; emplace_back skips that search and keeps large objects linear. std::map has no
        // reserve and takes the other branch.
        if constexpr (requires { m.reserve(std::size_t(1)); }) {
            // an insertion-ordered map: keys are already unique
            m.reserve(f.entries.size());
            for (auto& [k, v] : f.entries) m.emplace_back(std::move(k), std::move(v));
        } else {
            for (auto& [k, v] : f.entries) m.emplace(std::move(k), std::move(v));
        }
        return place(std::move(obj));
    }

    bool place(J v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (!f.object) {
            f.list.push_back(std::move(v));
            return true;
        }
        // A repeated key keeps its first place and takes the last value.
        if (f.entries.size() < kScan) {
            for (auto& e : f.entries)
                if (e.first == f.key) {
                    e.second = std::move(v);
                    return true;
                }
        } else {
            // The table is built once, when a value arrives for an object that already holds 16
            // entries; later new keys are added one at a time.
            if (f.at.empty())
                for (std::size_t i = 0; i < f.entries.size(); ++i) f.at.emplace(f.entries[i].first, i);
            if (auto it = f.at.find(f.key); it != f.at.end()) {
                f.entries[it->second].second = std::move(v);
                return true;
            }
            // The key is copied here because the move into entries below empties it. The index is
            // the place the new entry is about to take.
            f.at.emplace(f.key, f.entries.size());
        }
        // Repeated keys have already returned, so only distinct keys count: with maxKeys 1000, the
        // 1001st distinct key fails.
        if (limits_.maxKeys && f.entries.size() >= limits_.maxKeys) return fail(JsonFault::tooManyKeys);
        f.entries.emplace_back(std::move(f.key), std::move(v));
        return true;
    }

    JsonLimits limits_;
    std::vector<Frame> stack_;
};

template <class J>
JsonReadOf<J> parse(std::string_view text, const JsonLimits& limits) {
    JsonReadOf<J> out;
    if (text.size() > limits.maxBytes) {
        out.fault = JsonFault::tooLarge;
        return out;
    }
    Builder<J> b(limits);
    bool ok = false;
    try {
        ok = J::sax_parse(text.data(), text.data() + text.size(), &b);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        // A limit noted by the builder takes precedence; a failure that left no fault is reported
        // as syntax.
        out.fault = b.fault == JsonFault::none ? JsonFault::syntax : b.fault;
        return out;
    }
    out.value = std::move(b.root);
    return out;
}

template <class J>
JsonReadOf<J> parseFile(const std::string& path, const JsonLimits& limits) {
    FileRead f = readRegularFile(path, limits.maxBytes);
    if (!f.ok()) {
        JsonReadOf<J> out;
        // Only the size fault keeps its own name; a missing, non-regular or unreadable file
        // becomes unreadable.
        out.fault = f.fault == FileFault::tooLarge ? JsonFault::tooLarge : JsonFault::unreadable;
        return out;
    }
    return parse<J>(f.bytes, limits);
}

}  // namespace

JsonRead readJson(std::string_view text, const JsonLimits& limits) {
    return parse<nlohmann::ordered_json>(text, limits);
}

JsonReadOf<nlohmann::json> readPlainJson(std::string_view text, const JsonLimits& limits) {
    return parse<nlohmann::json>(text, limits);
}

JsonRead readJsonFile(const std::string& path, const JsonLimits& limits) {
    return parseFile<nlohmann::ordered_json>(path, limits);
}

JsonReadOf<nlohmann::json> readPlainJsonFile(const std::string& path, const JsonLimits& limits) {
    return parseFile<nlohmann::json>(path, limits);
}

const char* jsonFaultText(JsonFault fault) {
    switch (fault) {
        case JsonFault::none: return "is valid JSON";
        case JsonFault::syntax: return "is not valid JSON";
        case JsonFault::tooLarge: return "is too large";
        case JsonFault::tooDeep: return "is nested too deep";
        case JsonFault::tooManyKeys: return "has too many keys";
        case JsonFault::unreadable: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace nak
