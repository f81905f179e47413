// Every page of the window, walked in metres and square metres in each
// language, shows no feet or square feet, in English or in the language's
// own words, and nothing new is left untranslated.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "tools/language_tour.h"
#include "i18n/i18n.h"
#include "i18n/units.h"
#include "link/qsettings_store.h"

namespace {

std::string listed(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& s : texts) out += "\n  " + s;
    return out;
}

class MetricWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(MetricWalk, NoFeetOnAnyPage) {
    QTemporaryDir tmp;
    nak::QSettingsStore settings(tmp.filePath("settings.ini"));
    nak::initI18n(&settings, std::string(NAKSHARA_SOURCE_DIR) + "/assets/i18n.json");
    const std::string lang = GetParam();
    const nak::app::TourResult r = nak::app::languageTour(settings, {lang}, nullptr, true);
    EXPECT_TRUE(r.feet.at(lang).empty()) << lang << ": shows feet in metres:" << listed(r.feet.at(lang));
    EXPECT_TRUE(r.missing.at(lang).empty()) << lang << ": shown without a translation:" << listed(r.missing.at(lang));
    EXPECT_TRUE(r.english.at(lang).empty()) << lang << ": still reads as English:" << listed(r.english.at(lang));
    EXPECT_EQ(nak::appUnits(), nak::Units{});  // the units chosen before the walk stay
}

INSTANTIATE_TEST_SUITE_P(Languages, MetricWalk,
                         ::testing::Values("en", "hi", "mr", "bn", "te", "ta", "gu", "kn", "ml", "pa", "or", "as",
                                           "ne", "sa", "mai", "kok", "doi"),
                         [](const auto& info) { return info.param; });

}  // namespace
