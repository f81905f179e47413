/*
 * Turns command-line words into setter calls and refusals into exit codes: the walk and the value
 * readers throw BadArgs, parseOrExit catches it around the caller's parse, and its -1 tells the
 * command to go on.
 */
#include "cli/options.h"

#include <iostream>

#include "outside/one_line.h"

namespace nak::cli {

bool walkOptions(int argc, char** argv, const std::map<std::string, OptionSetter>& valued, std::string* bare) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") return false;
        if (auto it = valued.find(a); it != valued.end()) {
            if (i + 1 >= argc) throw BadArgs{a + " needs a value"};
            // The next word is taken as it stands, even one that looks like an option: "--sheet
            // --help" hands "--help" to the setter and shows no help.
            it->second(argv[++i]);
        } else if (a.rfind("--", 0) == 0) {
            throw BadArgs{"unknown option " + a};
        } else if (bare && bare->empty()) {
            *bare = a;
        } else {
            throw BadArgs{"unexpected argument \"" + a + "\""};
        }
    }
    return true;
}

Units unitsOf(const std::string& v) {
    if (v != "ft" && v != "m") throw BadArgs{"--units must be ft or m, not \"" + v + "\""};
    return *parseUnits(v);
}

int sheetNumberOf(const std::string& v) {
    // Four digits at most keep stoi from overflowing; "0012" gives 12, while "-1" is refused for
    // its dash.
    if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
        throw BadArgs{"--sheet must be a sheet number (0 = the whole plot), not \"" + v + "\""};
    return std::stoi(v);
}

int fail(const char* name, const std::string& message, int status) {
    std::cerr << "nakshara " << name << ": " << oneLine(message) << "\n";
    return status;
}

int parseOrExit(const char* name, const char* usage, const std::function<bool()>& parse) {
    try {
        if (!parse()) {
            std::cout << usage << "\n";
            return 0;
        }
    } catch (const BadArgs& e) {
        return fail(name, e.msg, 2);
    }
    return -1;
}

}  // namespace nak::cli
