#pragma once
// Subcommands of `nakshara` beyond `call` and `ops`: each cli/cmd_*.cpp
// registers one with NAK_COMMAND. The command "window" (no arguments at all)
// opens the planner. A subcommand returns the process exit status; bad input
// is status 2 with a one-line message on stderr.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nak::cli {

// argv[0] is the program, then the subcommand's own arguments (its name left out).
using CommandFn = std::function<int(int argc, char** argv)>;
std::map<std::string, CommandFn>& commands();

struct CommandReg {
    CommandReg(const char* name, CommandFn fn) { commands()[name] = std::move(fn); }
};

}  // namespace nak::cli

#define NAK_COMMAND_CAT2(a, b) a##b
#define NAK_COMMAND_CAT(a, b) NAK_COMMAND_CAT2(a, b)
// NAK_COMMAND("render") { ...body using argc, argv... return status; };
#define NAK_COMMAND(NAME) \
    static ::nak::cli::CommandReg NAK_COMMAND_CAT(nak_cmd_, __LINE__)(NAME, [](int argc, char** argv) -> int
