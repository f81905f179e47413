#pragma once
// The operations that `nakshara call` can run. Each cli/ops_*.cpp registers
// its engine operations with NAK_OP; arguments are read through Call, which
// raises ArgError (exit status 2) on anything malformed.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/dyn.h"

namespace nak::cli {

struct ArgError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Call {
public:
    Call(std::string name, const Dyn& args, const Dyn& named) : name_(std::move(name)), args_(args), named_(named) {}

    // Positional arity and the named arguments that are allowed.
    void arity(size_t min, size_t max) const;
    void allowNamed(std::initializer_list<const char*> names) const;

    bool has(size_t i) const { return i < args_.size(); }
    const Dyn& any(size_t i) const;          // any JSON value
    double num(size_t i) const;              // a finite number
    long long integer(size_t i) const;       // an integer (or a whole real)
    std::string text(size_t i) const;        // a string
    bool flag(size_t i) const;               // a bool
    const Dyn& record(size_t i) const;       // a JSON object
    const Dyn& list(size_t i) const;         // a JSON array
    const Dyn& listOrNull(size_t i) const;   // array or null
    const Dyn& objectOrNull(size_t i) const; // object or null

    bool hasNamed(const char* key) const { return named_.contains(key); }
    const Dyn& named(const char* key) const;  // null when absent
    std::optional<double> namedNum(const char* key) const;
    std::optional<long long> namedInt(const char* key) const;
    std::optional<std::string> namedText(const char* key) const;
    std::optional<bool> namedFlag(const char* key) const;

    [[noreturn]] void fail(const std::string& what) const;
    static double checkNum(const Dyn& v, const std::string& what);
    static long long checkInt(const Dyn& v, const std::string& what);

private:
    std::string name_;
    const Dyn& args_;
    const Dyn& named_;
};

using OpFn = std::function<Dyn(const Call&)>;
std::map<std::string, OpFn>& registry();

struct Reg {
    Reg(const char* name, OpFn fn) { registry()[name] = std::move(fn); }
};

}  // namespace nak::cli

#define NAK_CAT2(a, b) a##b
#define NAK_CAT(a, b) NAK_CAT2(a, b)
// NAK_OP("name") { ...body using `c` (const Call&)... return Dyn; };
#define NAK_OP(NAME) static ::nak::cli::Reg NAK_CAT(nak_op_, __LINE__)(NAME, [](const ::nak::cli::Call& c) -> ::nak::Dyn
