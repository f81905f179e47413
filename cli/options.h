#pragma once
// The option walk the drawing and document subcommands share: --name VALUE
// options from a table, -h / --help, at most one bare word, and one-line
// messages for everything refused.
#include <functional>
#include <map>
#include <string>

#include "i18n/units.h"

namespace nak::cli {

struct BadArgs {
    std::string msg;
};

using OptionSetter = std::function<void(const std::string& value)>;

// Walks argv[1..argc): each option named in `valued` takes the next word (a
// missing one is "--x needs a value"); a bare word goes to `bare`, or is an
// "unexpected argument" when there is none or it already has one. Throws
// BadArgs. Returns false when help was asked for.
bool walkOptions(int argc, char** argv, const std::map<std::string, OptionSetter>& valued,
                 std::string* bare = nullptr);

// --units ft|m and --sheet N, read the same way by every command.
Units unitsOf(const std::string& v);
int sheetNumberOf(const std::string& v);

// Prints "nakshara NAME: message" on one line and gives status.
int fail(const char* name, const std::string& message, int status);

// Runs parse(); on BadArgs prints "nakshara NAME: message" on one line and
// gives 2; when help was asked for, prints usage and gives 0; otherwise -1.
int parseOrExit(const char* name, const char* usage, const std::function<bool()>& parse);

}  // namespace nak::cli
