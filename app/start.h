#pragma once
// Start-up of the window: the toolkit, fonts, the catalogue and language,
// the start-up link, the store, the window and the shared profile.

namespace nak::app {

// argv[1], when present, is a plot link: a whole link or its query text.
// Without a display, prints one line and returns 2.
int runWindow(int argc, char** argv);

// Grabs the window's pages to PNG files in `dir` (dark and light, two sizes,
// English, Hindi and Tamil), offscreen and with throw-away settings.
int saveScreenshots(int argc, char** argv, const char* dir);

// Walks the window in the languages `codes` ("all", or codes joined by
// commas), offscreen: pictures of the Plot, Plan and Details tabs in `dir`
// and the texts shown untranslated in dir/missing.json.
// metric: the walk shows metres and square metres, and missing.json lists
// the texts that still show feet.
int saveLanguageTour(int argc, char** argv, const char* dir, const char* codes, bool metric = false);

}  // namespace nak::app
