// Every page of the window, walked in each language for a home, a shop with
// a home above and the premises that make a site, shows no text left in
// English: nothing looked up without a translation, and no visible label,
// button, list or tip that still reads as English.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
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

bool listedIn(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The walk itself finds what a language lacks: with the Hindi for the Details
// tab and for "Bedrooms" taken out of the catalogue, both are shown
// untranslated and read as English.
TEST(LanguageTourFinds, TextsALanguageLacks) {
    QTemporaryDir tmp;
    std::ifstream in(std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json");
    nlohmann::json cat = nlohmann::json::parse(in);
    ASSERT_TRUE(cat["hi"].contains("Details") && cat["hi"].contains("Bedrooms"));
    cat["hi"].erase("Details");
    cat["hi"].erase("Bedrooms");
    const std::string path = tmp.filePath("i18n.json").toStdString();
    std::ofstream(path) << cat.dump();
    nak::QSettingsStore settings(tmp.filePath("settings.ini"));
    nak::initI18n(&settings, path);
    const nak::app::TourResult r = nak::app::languageTour(settings, {"hi"}, nullptr);
    for (const char* t : {"Details", "Bedrooms"}) {
        EXPECT_TRUE(listedIn(r.missing.at("hi"), t)) << t << " not found missing:" << listed(r.missing.at("hi"));
        EXPECT_TRUE(listedIn(r.english.at("hi"), t)) << t << " not found in English:" << listed(r.english.at("hi"));
    }
    // Nothing else is missing.
    EXPECT_EQ(r.missing.at("hi").size(), 2u) << listed(r.missing.at("hi"));
    nak::initI18n(&settings, std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTour,
                         ::testing::Values("hi", "mr", "bn", "te", "ta", "gu", "kn", "ml", "pa", "or", "as", "ne",
                                           "sa", "mai", "kok", "doi"),
                         [](const auto& info) { return info.param; });

}  // namespace
