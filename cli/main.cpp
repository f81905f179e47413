// nakshara: with no arguments the planner's window; `nakshara call NAME
// [ARGS_JSON] [NAMED_JSON]` runs one engine operation and prints its result as
// one line of compact JSON; other subcommands register in cli/cmd_*.cpp.
#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/commands.h"
#include "cli/ops.h"
#include "engine/dyn.h"
#include "outside/json_read.h"
#include "outside/one_line.h"

namespace {

constexpr const char* kUsage =
    "Vediza Nakshara — Vediza plot and building planner\n"
    "\n"
    "usage:\n"
    "  nakshara call NAME [ARGS_JSON] [NAMED_JSON]   run one engine operation, print its result as JSON\n"
    "  nakshara ops                                  list the operations\n"
    "  nakshara model [--input FILE] --out FILE.glb  write the 3D model (.glb, .gltf, .obj; .png: a view)\n"
    "  nakshara [LINK]                               open the window, on a plot link when one is given\n"
    "\n"
    "example:\n"
    "  nakshara call chakra '[40,40,0]'\n";

// A plot link given on the command line: a whole link ("scheme://…?l=40&b=60")
// or its query text ("l=40&b=60", "?l=40").
bool looksLikePlanFile(const std::string& a) {
    const std::string ext = ".nakshara";
    // The size test keeps the subtraction from wrapping round on short words, and a bare
    // ".nakshara" with no name before it does not count.
    return a.size() > ext.size() && a.compare(a.size() - ext.size(), ext.size(), ext) == 0;
}

// A loose test: one '=' anywhere is enough. main therefore asks it only about words that are not
// registered commands.
bool looksLikeLink(const std::string& a) {
    return looksLikePlanFile(a) || a.find("://") != std::string::npos || a.rfind("?", 0) == 0 || a.find('=') != std::string::npos;
}

// Each phrase completes "NAME: arguments ..." in argJson; faults without a case of their own read
// as invalid JSON.
const char* argFault(nak::JsonFault f) {
    switch (f) {
        case nak::JsonFault::tooDeep: return "are nested too deep";
        case nak::JsonFault::tooLarge: return "are too large";
        case nak::JsonFault::tooManyKeys: return "have too many keys";
        default: return "are not valid JSON";
    }
}

int usageError(const std::string& msg) {
    std::cerr << "nakshara: " << nak::oneLine(msg) << "\n";  // a user's text never breaks the line
    return 2;
}

}  // namespace

namespace nak::cli {
// The map is a local static, built on the first call, because the NAK_COMMAND objects register
// from other source files during static initialisation, whose order across files is not fixed. A
// namespace-level map might not exist yet when they run.
std::map<std::string, CommandFn>& commands() {
    static std::map<std::string, CommandFn> m;
    return m;
}
}  // namespace nak::cli

int main(int argc, char** argv) {
    using nak::Dyn;
    auto& cmds = nak::cli::commands();
    if (argc < 2) {
        if (auto w = cmds.find("window"); w != cmds.end()) return w->second(argc, argv);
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
    if (cmd != "call") {
        // A registered command wins over a link. The window gets argv unshifted here, so the link
        // stays at argv[1].
        if (auto w = cmds.find("window"); w != cmds.end() && !cmds.count(cmd) && looksLikeLink(cmd))
            return w->second(argc, argv);
        if (auto c = cmds.find(cmd); c != cmds.end()) {
            try {
                // Shifted by one, so the command's name takes the place of argv[0] and its options
                // start at 1: "nakshara render site --out a.png" arrives with argc 4 and "site" at
                // argv[1].
                return c->second(argc - 1, argv + 1);
            } catch (const std::exception& e) {
                // Commands may throw std::invalid_argument for bad options; it ends here as one
                // line on stderr and status 2.
                return usageError(cmd + ": " + e.what());
            } catch (...) {
                return usageError(cmd + ": failed");
            }
        }
        return usageError("unknown command \"" + cmd + "\" (try: nakshara call NAME [ARGS] [NAMED])");
    }
    if (argc < 3) return usageError("call needs an operation name");
    // Five words at most: the program, "call", NAME, ARGS and NAMED.
    if (argc > 5) return usageError("call takes at most NAME, ARGS and NAMED");
    const std::string name = argv[2];
    auto it = nak::cli::registry().find(name);
    if (it == nak::cli::registry().end()) return usageError("unknown operation \"" + name + "\"");
    Dyn args = Dyn::array(), named = Dyn::object();
    // An argument given as "-" is read from standard input: a whole plan
    // record can pass the system's limit for one command-line word.
    bool stdinUsed = false;
    auto argText = [&](const char* a) -> std::string {
        if (std::string(a) != "-") return a;
        // The first "-" reads the stream to its end, which would leave nothing for a second.
        if (stdinUsed) throw nak::cli::ArgError(name + ": at most one argument may be read from standard input");
        stdinUsed = true;
        // Never more than the cap: an endless input is refused, not stored.
        std::string text;
        char buf[65536];
        // The last, short block makes read() fail yet still leaves its bytes in gcount. With 70000
        // bytes the first pass takes 65536, the second fails with 4464 to append, and the third
        // gets 0 and ends the loop.
        while (std::cin.read(buf, sizeof buf) || std::cin.gcount() > 0) {
            text.append(buf, static_cast<size_t>(std::cin.gcount()));
            // Checked after every block, so the text passes the cap by less than one buffer before
            // it is refused.
            if (text.size() > nak::kJsonMaxBytes) throw nak::cli::ArgError(name + ": standard input is too large");
        }
        return text;
    };
    auto argJson = [&](const char* a) {
        nak::JsonRead r = nak::readJson(argText(a));
        if (!r.ok()) throw nak::cli::ArgError(name + ": arguments " + argFault(r.fault));
        return std::move(r.value);
    };
    try {
        if (argc > 3) args = argJson(argv[3]);
        if (argc > 4) named = argJson(argv[4]);
    } catch (const nak::cli::ArgError& e) {
        return usageError(e.what());
    } catch (const std::exception&) {
        return usageError(name + ": arguments are not valid JSON");
    }
    // Tested after parsing, since valid JSON can still have the wrong shape: '40' parses but is
    // not a list.
    if (!args.is_array()) return usageError(name + ": ARGS must be a JSON list");
    if (!named.is_object()) return usageError(name + ": NAMED must be a JSON object");
    try {
        Dyn result = it->second(nak::cli::Call(name, args, named));
        // The result is turned to text inside the try, so a failure there also becomes a one-line
        // error with status 2.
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
