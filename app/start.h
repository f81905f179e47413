#pragma once
// Start-up of the window: the toolkit, fonts, the catalogue and language,
// the start-up link, the store, the window and the shared profile.

namespace nak::app {

// argv[1], when present, is a plot link: a whole link or its query text.
// Without a display, prints one line and returns 2.
int runWindow(int argc, char** argv);

}  // namespace nak::app
