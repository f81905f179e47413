#pragma once
// The family link's own texts (the apps page, the update messages and the
// built-in catalogue's descriptions), translated from a table of its own in
// twelve languages; every other text goes to the general translation.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nak {

// The table's languages, in the order of its columns.
inline constexpr std::array<std::string_view, 12> kRtLangs = {"hi", "mr", "bn", "te", "ta", "gu",
                                                              "kn", "ml", "pa", "or", "as", "ne"};

// The current language code.
std::string tarviLang();
// `text` in the current language.
std::string rt(const std::string& text);
// `text` in language `lang` (the general translation when the table has no row or column for it).
std::string rtIn(const std::string& text, std::string_view lang);
// True when the table has a row for `text`.
bool rtHasRow(std::string_view text);
// The English texts of the table's rows, in table order; the languages
// without a column read them through the general catalogue.
std::vector<std::string_view> rtTexts();

// The dialog text while an update downloads: "Downloading…", then two blanks
// and the whole percentage once the progress is known (progress < 0: unknown).
std::string tarviDownloadingText(double progress);

}  // namespace nak
