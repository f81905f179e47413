#pragma once
// The picture takers and the language walk as commands of nakshara-shots:
// tools for looking the window over, never linked into the program itself.

namespace nak::app {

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
