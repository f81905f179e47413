// `nakshara` with no arguments, or with a plot link, opens the window;
// `nakshara screenshot DIR` grabs the pages to PNG files (offscreen).
#include <stdexcept>

#include "app/start.h"
#include "cli/commands.h"

NAK_COMMAND("window") { return nak::app::runWindow(argc, argv); });

NAK_COMMAND("screenshot") {
    if (argc != 2) throw std::invalid_argument("usage: nakshara screenshot DIR");
    return nak::app::saveScreenshots(argc, argv, argv[1]);
});
