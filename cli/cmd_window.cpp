// `nakshara` with no arguments, or with a plot link, opens the window.
#include "app/start.h"
#include "cli/commands.h"

NAK_COMMAND("window") { return nak::app::runWindow(argc, argv); });
