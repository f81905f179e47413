// Every page of the window, walked in each language for a home, a shop with
// a home above and the premises that make a site, shows no text left in
// English: nothing looked up without a translation, and no visible label,
// button, list or tip that still reads as English.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "tools/language_tour.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"

namespace {

std::string listed(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& s : texts) out += "\n  " + s;
    return out;
}

class LanguageTour : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageTour, EveryPageReadsInTheLanguage) {
    QTemporaryDir tmp;
    nak::QSettingsStore settings(tmp.filePath("settings.ini"));
    nak::initI18n(&settings, std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json");
    const std::string lang = GetParam();
    const nak::app::TourResult r = nak::app::languageTour(settings, {lang}, nullptr);
    EXPECT_TRUE(r.missing.at(lang).empty()) << lang << ": shown without a translation:" << listed(r.missing.at(lang));
    EXPECT_TRUE(r.english.at(lang).empty()) << lang << ": still reads as English:" << listed(r.english.at(lang));
    EXPECT_EQ(nak::appLang(), "en");  // the language chosen before the walk stays
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTour,
                         ::testing::Values("hi", "mr", "bn", "te", "ta", "gu", "kn", "ml", "pa", "or", "as", "ne",
                                           "sa", "mai", "kok", "doi"),
                         [](const auto& info) { return info.param; });

}  // namespace
