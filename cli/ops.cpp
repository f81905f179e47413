/*
 * Checked access to the JSON arguments of one operation, plus the table of operations. Positional
 * readers go through any(), which checks the bounds, and named readers go through named(), which
 * gives null for an absent key. A value of the wrong kind ends in an ArgError, normally raised by
 * fail() with the operation name in front.
 */
#include "cli/ops.h"

#include <cmath>

namespace nak::cli {

// The map keeps its keys sorted, which is the order `nakshara ops` prints. Registering a name
// twice replaces the earlier function.
std::map<std::string, OpFn>& registry() {
    static std::map<std::string, OpFn> r;
    return r;
}

void Call::fail(const std::string& what) const { throw ArgError(name_ + ": " + what); }

// Both bounds are inclusive: arity(1, 3) with four arguments reports "expects 1 to 3 positional
// argument(s), got 4".
void Call::arity(size_t min, size_t max) const {
    if (args_.size() < min || args_.size() > max) {
        std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        fail("expects " + want + " positional argument(s), got " + std::to_string(args_.size()));
    }
}

// Refuses a misspelt name, which would otherwise look the same as an absent one to the optional
// readers.
void Call::allowNamed(std::initializer_list<const char*> names) const {
    for (auto it = named_.begin(); it != named_.end(); ++it) {
        bool ok = false;
        for (const char* n : names)
            if (it.key() == n) ok = true;
        if (!ok) fail("unknown named argument \"" + it.key() + "\"");
    }
}

// Indexes count from 0 but messages from 1, so any(0) on an empty list reports argument 1. The
// reference points into the caller's list and lives as long as that does.
const Dyn& Call::any(size_t i) const {
    if (i >= args_.size()) fail("missing argument " + std::to_string(i + 1));
    return args_[i];
}

double Call::checkNum(const Dyn& v, const std::string& what) {
    if (!v.is_number()) throw ArgError(what + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw ArgError(what + " must be finite");
    return d;
}

long long Call::checkInt(const Dyn& v, const std::string& what) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole real such as 40.0 becomes 40, while 40.5 is refused. The limit lies below 2^53,
        // where a double still holds every integer exactly, and keeps the cast in range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
    }
    throw ArgError(what + " must be an integer");
}

double Call::num(size_t i) const {
    // The static check knows no operation name, so its error is caught and raised again through
    // fail(). As fail() never returns, no return is needed after the catch.
    try { return checkNum(any(i), "argument " + std::to_string(i + 1)); } catch (const ArgError& e) { fail(e.what()); }
}

long long Call::integer(size_t i) const {
    try { return checkInt(any(i), "argument " + std::to_string(i + 1)); } catch (const ArgError& e) { fail(e.what()); }
}

std::string Call::text(size_t i) const {
    const Dyn& v = any(i);
    if (!v.is_string()) fail("argument " + std::to_string(i + 1) + " must be a text");
    return v.get<std::string>();
}

bool Call::flag(size_t i) const {
    const Dyn& v = any(i);
    if (!v.is_boolean()) fail("argument " + std::to_string(i + 1) + " must be true or false");
    return v.get<bool>();
}

const Dyn& Call::record(size_t i) const {
    const Dyn& v = any(i);
    if (!v.is_object()) fail("argument " + std::to_string(i + 1) + " must be a JSON object");
    return v;
}

const Dyn& Call::list(size_t i) const {
    const Dyn& v = any(i);
    if (!v.is_array()) fail("argument " + std::to_string(i + 1) + " must be a JSON list");
    return v;
}

// Null is allowed but must still be given: leaving the argument out fails in any().
const Dyn& Call::listOrNull(size_t i) const {
    const Dyn& v = any(i);
    if (!v.is_array() && !v.is_null()) fail("argument " + std::to_string(i + 1) + " must be a JSON list or null");
    return v;
}

const Dyn& Call::objectOrNull(size_t i) const {
    const Dyn& v = any(i);
    if (!v.is_object() && !v.is_null()) fail("argument " + std::to_string(i + 1) + " must be a JSON object or null");
    return v;
}

const Dyn& Call::named(const char* key) const {
    // One shared null gives the returned reference something lasting to point at. Absent and
    // explicit null look alike here; hasNamed() tells them apart.
    static const Dyn none;
    auto it = named_.find(key);
    return it == named_.end() ? none : *it;
}

std::optional<double> Call::namedNum(const char* key) const {
    const Dyn& v = named(key);
    if (v.is_null()) return std::nullopt;
    try { return checkNum(v, std::string("\"") + key + "\""); } catch (const ArgError& e) { fail(e.what()); }
}

std::optional<long long> Call::namedInt(const char* key) const {
    const Dyn& v = named(key);
    if (v.is_null()) return std::nullopt;
    try { return checkInt(v, std::string("\"") + key + "\""); } catch (const ArgError& e) { fail(e.what()); }
}

std::optional<std::string> Call::namedText(const char* key) const {
    const Dyn& v = named(key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) fail(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

// A given false comes back as a filled optional, so test for presence separately from the value.
std::optional<bool> Call::namedFlag(const char* key) const {
    const Dyn& v = named(key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
    return v.get<bool>();
}

}  // namespace nak::cli
