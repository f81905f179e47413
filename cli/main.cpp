// nakshara: with no arguments the planner (until the window exists, a usage
// text); `nakshara call NAME [ARGS_JSON] [NAMED_JSON]` runs one engine
// operation and prints its result as one line of compact JSON.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "cli/ops.h"
#include "engine/dyn.h"

namespace {

constexpr const char* kUsage =
    "Vediza Nakshara — Vediza plot and building planner\n"
    "\n"
    "usage:\n"
    "  nakshara call NAME [ARGS_JSON] [NAMED_JSON]   run one engine operation, print its result as JSON\n"
    "  nakshara ops                                  list the operations\n"
    "\n"
    "example:\n"
    "  nakshara call chakra '[40,40,0]'\n";

int usageError(const std::string& msg) {
    std::cerr << "nakshara: " << msg << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using nak::Dyn;
    if (argc < 2) {
        std::cout << kUsage;
        return 0;
    }
    const std::string cmd = argv[1];
    if (cmd == "-h" || cmd == "--help" || cmd == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (cmd == "ops") {
        for (const auto& [name, fn] : nak::cli::registry()) std::cout << name << "\n";
        return 0;
    }
    if (cmd != "call") return usageError("unknown command \"" + cmd + "\" (try: nakshara call NAME [ARGS] [NAMED])");
    if (argc < 3) return usageError("call needs an operation name");
    if (argc > 5) return usageError("call takes at most NAME, ARGS and NAMED");
    const std::string name = argv[2];
    auto it = nak::cli::registry().find(name);
    if (it == nak::cli::registry().end()) return usageError("unknown operation \"" + name + "\"");
    Dyn args = Dyn::array(), named = Dyn::object();
    try {
        if (argc > 3) args = Dyn::parse(argv[3]);
        if (argc > 4) named = Dyn::parse(argv[4]);
    } catch (const std::exception&) {
        return usageError(name + ": arguments are not valid JSON");
    }
    if (!args.is_array()) return usageError(name + ": ARGS must be a JSON list");
    if (!named.is_object()) return usageError(name + ": NAMED must be a JSON object");
    try {
        Dyn result = it->second(nak::cli::Call(name, args, named));
        std::cout << nak::writeJson(result) << "\n";
    } catch (const nak::cli::ArgError& e) {
        return usageError(e.what());
    } catch (const std::exception& e) {
        return usageError(name + ": " + e.what());
    } catch (...) {
        return usageError(name + ": failed");
    }
    return 0;
}
