#pragma once
// The persistent key-value settings the program keeps between runs: one text
// per key. The window adapts the platform's settings to it; tests and the
// command use MemorySettings. Header only: anything that persists a setting
// (the saved inputs, the language, the profile stamp) takes a Settings*.
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace nak {

// Raised by a Settings implementation that cannot read its store at all.
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    virtual ~Settings() = default;
    // The text under key, or nullopt when nothing is stored there. May raise
    // SettingsError when the store cannot be read.
    virtual std::optional<std::string> readText(const std::string& key) = 0;
    // Stores text under key. The write is whole or not at all: a write that
    // fails leaves the value that was there before. A store may finish the
    // write later (the program's own does, on a thread of its own); then
    // true means started, and the new text is read back at once.
    virtual bool writeText(const std::string& key, const std::string& text) = 0;
};

// Integers are kept as their decimal text.
inline std::optional<long long> readInteger(Settings& s, const std::string& key) {
    std::optional<std::string> v;
    try {
        v = s.readText(key);
    } catch (...) {
        return std::nullopt;
    }
    if (!v || v->empty()) return std::nullopt;
    long long n = 0;
    const char* b = v->data();
    const char* e = b + v->size();
    auto [p, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || p != e) return std::nullopt;
    return n;
}

inline bool writeInteger(Settings& s, const std::string& key, long long n) {
    try {
        return s.writeText(key, std::to_string(n));
    } catch (...) {
        return false;
    }
}

// Settings held in memory, for tests and the command. failReads makes every
// read raise; failWrites makes every write fail (leaving the old value).
class MemorySettings : public Settings {
public:
    std::map<std::string, std::string> values;
    bool failReads = false;
    bool failWrites = false;
    int writes = 0;  // successful writes

    std::optional<std::string> readText(const std::string& key) override {
        if (failReads) throw SettingsError("settings cannot be read");
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool writeText(const std::string& key, const std::string& text) override {
        if (failWrites) return false;
        values[key] = text;
        ++writes;
        return true;
    }
};

}  // namespace nak
