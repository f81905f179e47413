// `nakshara` with no arguments, or with a plot link, opens the window;
// `nakshara screenshot DIR` grabs the pages to PNG files (offscreen);
// `nakshara languages DIR [CODES] [--units m]` walks the window in each
// language (in metres and square metres with --units m).
#include <stdexcept>
#include <string>

#include "app/start.h"
#include "cli/commands.h"

NAK_COMMAND("window") { return nak::app::runWindow(argc, argv); });

NAK_COMMAND("screenshot") {
    if (argc != 2) throw std::invalid_argument("usage: nakshara screenshot DIR");
    return nak::app::saveScreenshots(argc, argv, argv[1]);
});

NAK_COMMAND("languages") {
    bool metric = false;
    if (argc >= 3 && std::string(argv[argc - 2]) == "--units") {
        if (std::string(argv[argc - 1]) != "m" && std::string(argv[argc - 1]) != "ft")
            throw std::invalid_argument("nakshara languages: --units must be ft or m");
        metric = std::string(argv[argc - 1]) == "m";
        argc -= 2;
    }
    if (argc < 2 || argc > 3)
        throw std::invalid_argument("usage: nakshara languages DIR [all|CODE,CODE…] [--units ft|m]");
    return nak::app::saveLanguageTour(argc, argv, argv[1], argc == 3 ? argv[2] : nullptr, metric);
});
