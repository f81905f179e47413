// nakshara-shots: pictures of the window for looking it over, and the walk
// through it in every language; a tool beside the program, not part of it.
//   nakshara-shots screenshot DIR
//   nakshara-shots languages DIR [all|CODE,CODE…] [--units ft|m]
#include <iostream>
#include <string>

#include "tools/shots.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  nakshara-shots screenshot DIR                                  grab the window's pages to PNG files\n"
    "  nakshara-shots languages DIR [all|CODE,CODE…] [--units ft|m]   walk the window in each language\n";

int usageError(const std::string& msg) {
    std::cerr << "nakshara-shots: " << msg << "\n" << kUsage;
    return 2;
}

// `languages DIR [CODES] [--units ft|m]`, argv[0] being "languages".
int languages(int argc, char** argv) {
    bool metric = false;
    if (argc >= 3 && std::string(argv[argc - 2]) == "--units") {
        const std::string units = argv[argc - 1];
        if (units != "m" && units != "ft") return usageError("languages: --units must be ft or m");
        metric = units == "m";
        argc -= 2;
    }
    if (argc < 2 || argc > 3) return usageError("languages needs DIR and at most one list of codes");
    return nak::app::saveLanguageTour(argc, argv, argv[1], argc == 3 ? argv[2] : nullptr, metric);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc >= 2 ? argv[1] : "";
    if (cmd == "screenshot") {
        if (argc != 3) return usageError("screenshot needs DIR");
        return nak::app::saveScreenshots(argc - 1, argv + 1, argv[2]);
    }
    if (cmd == "languages") return languages(argc - 1, argv + 1);
    if (cmd == "-h" || cmd == "--help" || cmd == "help") {
        std::cout << kUsage;
        return 0;
    }
    return usageError(cmd.empty() ? "a command is needed" : "unknown command \"" + cmd + "\"");
}
