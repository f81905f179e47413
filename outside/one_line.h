#pragma once
// A message stays on one line whatever it quotes: a user's text or a path
// with a newline, a tab or another control character is shown escaped.
#include <string>
#include <string_view>

namespace nak {

// `s` with every control character written as an escape: "\n", "\r", "\t",
// "\xNN" for the other C0 controls and DEL, "\u0085", "\u2028", "\u2029" for
// the Unicode line breaks. Everything else, UTF-8 included, is kept.
std::string oneLine(std::string_view s);

}  // namespace nak
