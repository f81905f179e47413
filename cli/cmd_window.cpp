// `nakshara` with no arguments, or with a plot link, opens the window;
// `nakshara screenshot DIR` grabs the pages to PNG files (offscreen);
// `nakshara languages DIR [CODES]` walks the window in each language.
#include <stdexcept>

#include "app/start.h"
#include "cli/commands.h"

NAK_COMMAND("window") { return nak::app::runWindow(argc, argv); });

NAK_COMMAND("screenshot") {
    if (argc != 2) throw std::invalid_argument("usage: nakshara screenshot DIR");
    return nak::app::saveScreenshots(argc, argv, argv[1]);
});

NAK_COMMAND("languages") {
    if (argc < 2 || argc > 3) throw std::invalid_argument("usage: nakshara languages DIR [all|CODE,CODE…]");
    return nak::app::saveLanguageTour(argc, argv, argv[1], argc == 3 ? argv[2] : nullptr);
});
