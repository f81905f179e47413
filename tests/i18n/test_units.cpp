// Units: exact conversions, display rounding, the setting, and the texts of
// lengths, areas, rates, sizes, dimensions and land units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "i18n/i18n.h"
#include "i18n/units.h"
#include "settings/settings.h"

using nak::AreaUnit;
using nak::LengthUnit;
using nak::Units;

namespace {

// Catalogue, language and units are process-wide, so they are set before each test and reset after
// it. Units{} stands for feet and square feet. The small Hindi catalogue has just the unit words,
// which leaves the numbers as the main thing under test.
struct UnitsTest : ::testing::Test {
    void SetUp() override {
        // The raw string needs its own delimiter j: the key "sq yd (gaj)" contains a closing
        // bracket followed by a quote, which would end a plain R"( literal there.
        nak::loadCatalogText(R"j({"hi": {"m": "मी", "sq m": "वर्ग मी", "sq ft": "वर्ग फुट", "sq yd (gaj)": "वर्ग गज",
                                        "cents": "सेंट", "guntha": "गुंठा", "acres": "एकड़"}})j");
        nak::setLang("en");
        nak::setUnits(Units{});
    }
    void TearDown() override {
        nak::setUnits(Units{});
        nak::setLang("en");
        nak::loadCatalogText("");
    }
};

const Units kMetric{LengthUnit::Metres, AreaUnit::SqM};

}  // namespace

// EXPECT_EQ compares doubles without tolerance, so a conversion that is off in the last bit fails.
// A foot is 0.3048 m = 381 / 1250 m, hence 12 m = 12 × 1250 / 381 = 15000 / 381 ft.
TEST(UnitConversion, MetresToFeetIsExact) {
    // a whole number of metres becomes the double nearest its exact value in
    // feet (m × 1250 / 381), and a round number of feet its exact metres
    struct Row {
        double metres, feet;
    } rows[] = {
        {12.0, 15000.0 / 381.0}, {18.0, 22500.0 / 381.0}, {0.3048, 1.0},  {3.048, 10.0},
        {30.48, 100.0},          {1.524, 5.0},            {30480.0, 100000.0}, {0.0, 0.0},
    };
    // The general function with a unit argument must give the very same double as the direct one.
    for (const auto& r : rows) {
        EXPECT_EQ(nak::metresToFeet(r.metres), r.feet) << r.metres;
        EXPECT_EQ(nak::lengthFromUnit(r.metres, LengthUnit::Metres), r.feet) << r.metres;
    }
    // typed decimals: the double nearest the exact value of the decimal text
    for (const int cm : {3477, 1738, 1219, 4000, 1, 99999})
        EXPECT_EQ(nak::metresToFeet(cm / 100.0), double(cm * 1250.0L / 38100.0L)) << cm;
    // The same idea with the factor squared: a square foot is 145161 / 1562500 sq m. Writing 216.5
    // as 2165 / 10 moves the ten into the divisor, 1451610, and keeps both sides whole numbers up
    // to the division.
    EXPECT_EQ(nak::sqmToSqft(216.5), double(2165 * 1562500.0L / 1451610.0L));
    EXPECT_EQ(nak::feetToMetres(100.0), 30.48);
    EXPECT_EQ(nak::feetToMetres(10.0), 3.048);
    EXPECT_EQ(nak::feetToMetres(1.0), 0.3048);
    // feet and feet-and-inches are both feet
    EXPECT_EQ(nak::lengthFromUnit(12.0, LengthUnit::Feet), 12.0);
    // Feet-and-inches is a way of writing a length, so its numeric value is still in decimal feet.
    EXPECT_EQ(nak::lengthToUnit(12.0, LengthUnit::FeetInches), 12.0);
}

// Areas and rates convert in opposite directions. 1800 sq ft are 1800 / 9 = 200 sq yd, while 2000
// per sq ft are 2000 × 9 = 18000 per sq yd. Where the expected value is itself a rounded decimal,
// EXPECT_DOUBLE_EQ allows a difference in the last bits.
TEST(UnitConversion, AreasAndRates) {
    EXPECT_EQ(nak::sqftToSqm(1.0), 0.09290304);
    EXPECT_EQ(nak::sqftToSqm(10000.0), 929.0304);
    EXPECT_DOUBLE_EQ(nak::sqmToSqft(1.0), 10.76391041670972);
    EXPECT_EQ(nak::sqftToSqyd(1800.0), 200.0);
    EXPECT_EQ(nak::sqydToSqft(200.0), 1800.0);
    EXPECT_EQ(nak::areaToUnit(1800.0, AreaUnit::SqYd), 200.0);
    EXPECT_EQ(nak::areaFromUnit(200.0, AreaUnit::SqYd), 1800.0);
    EXPECT_EQ(nak::areaToUnit(1800.0, AreaUnit::SqFt), 1800.0);
    // a rate per square metre is the rate per square foot times 10.7639…;
    // per square yard it is nine times
    EXPECT_DOUBLE_EQ(nak::rateToUnit(2000.0, AreaUnit::SqM), 21527.82083341944);
    EXPECT_EQ(nak::rateToUnit(2000.0, AreaUnit::SqYd), 18000.0);
    EXPECT_EQ(nak::rateFromUnit(18000.0, AreaUnit::SqYd), 2000.0);
    EXPECT_DOUBLE_EQ(nak::rateFromUnit(21527.82083341944, AreaUnit::SqM), 2000.0);
    EXPECT_EQ(nak::rateToUnit(2000.0, AreaUnit::SqFt), 2000.0);
}

TEST(UnitConversion, RangesConvertWithTheirBoxes) {
    // the plot boxes' 5 … 100000 ft, the setback's 0 … 30 ft, the rate's
    // 0 … 20000 ₹/sq ft
    EXPECT_EQ(nak::lengthToUnit(5.0, LengthUnit::Metres), 1.524);
    EXPECT_EQ(nak::lengthToUnit(100000.0, LengthUnit::Metres), 30480.0);
    EXPECT_EQ(nak::lengthToUnit(30.0, LengthUnit::Metres), 9.144);
    // 20000 × 10.7639… is about 215278.2, and rates per square metre are rounded to a whole
    // number.
    EXPECT_EQ(nak::roundRate(nak::rateToUnit(20000.0, AreaUnit::SqM), AreaUnit::SqM), 215278.0);
    EXPECT_EQ(nak::rateToUnit(20000.0, AreaUnit::SqYd), 180000.0);
}

// Rounding is for display and goes away from zero on a tie, so 0.125 gives 0.13 and -0.125 gives
// -0.13. Trailing zeros are dropped after rounding: 12.196 becomes 12.20 and then "12.2". A small
// negative value such as -0.001 ends as "0" without a sign.
TEST(UnitRounding, ShownValuesOnly) {
    struct Row {
        double v;
        int decimals;
        const char* text;
    } rows[] = {
        {12.0, 2, "12"},        {12.5, 2, "12.5"},     {12.194, 2, "12.19"},  {12.196, 2, "12.2"},
        {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},  {-0.001, 2, "0"},      {148.64, 1, "148.6"},
        {148.65, 1, "148.7"},   {1234567.0, 1, "1234567"}, {39.99999, 2, "40"}, {0.0, 1, "0"},
    };
    for (const auto& r : rows) EXPECT_EQ(nak::decimalText(r.v, r.decimals), r.text) << r.v;
    // metres to 0.01, square metres and square yards to 0.1, feet untouched
    EXPECT_EQ(nak::roundLength(nak::feetToMetres(15000.0 / 381.0), LengthUnit::Metres), 12.0);
    EXPECT_EQ(nak::roundLength(12.3456, LengthUnit::Metres), 12.35);
    EXPECT_EQ(nak::roundLength(12.3456, LengthUnit::Feet), 12.3456);
    EXPECT_EQ(nak::roundArea(148.6446, AreaUnit::SqM), 148.6);
    EXPECT_EQ(nak::roundArea(177.777, AreaUnit::SqYd), 177.8);
    EXPECT_EQ(nak::roundArea(1599.99, AreaUnit::SqFt), 1599.99);
}

// The step is half a foot in both feet units and 0.1 m in metres, and the result is in feet again.
// 12.25 ft is 24.5 steps and goes up to 25, which is 12.5 ft; -0.3 ft is -0.6 steps and goes to
// -1, which is -0.5 ft.
TEST(UnitRounding, HandEditsSnapToTheUnitsStep) {
    struct Row {
        double ft;
        LengthUnit u;
        double snapped;
    } rows[] = {
        {12.2, LengthUnit::Feet, 12.0},         {12.25, LengthUnit::Feet, 12.5},
        {12.74, LengthUnit::FeetInches, 12.5},  {-0.3, LengthUnit::Feet, -0.5},
        // 12.2 ft is 3.71856 m: 3.7 m, in feet
        {12.2, LengthUnit::Metres, 3700.0 * 1250.0 / 381.0 / 1000.0},
        {15000.0 / 381.0, LengthUnit::Metres, 15000.0 / 381.0},
    };
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(nak::snapLength(r.ft, r.u), r.snapped) << r.ft;
    // Stricter than the loop: a length already on the step, here 12 m, must come back bit for bit,
    // so that snapping it again does not make it drift.
    EXPECT_EQ(nak::snapLength(15000.0 / 381.0, LengthUnit::Metres), 15000.0 / 381.0);
}

TEST(UnitSetting, CodesReadBack) {
    const Units all[] = {{LengthUnit::Feet, AreaUnit::SqFt},    {LengthUnit::FeetInches, AreaUnit::SqYd},
                         {LengthUnit::Metres, AreaUnit::SqM},   {LengthUnit::Metres, AreaUnit::SqYd},
                         {LengthUnit::Feet, AreaUnit::SqM},     {LengthUnit::FeetInches, AreaUnit::SqFt}};
    // Writing a code and reading it back must give the same pair, also for mixed pairs such as
    // metres with square yards.
    for (const Units& u : all) EXPECT_EQ(nak::parseUnits(nak::unitsCode(u)), u) << nak::unitsCode(u);
    EXPECT_EQ(nak::unitsCode(kMetric), "m sqm");
    EXPECT_EQ(nak::unitsCode(Units{}), "ft sqft");
    // A length code alone brings the area unit of its own system: "ft" gives square feet and "m"
    // square metres.
    EXPECT_EQ(nak::parseUnits("ft"), Units{});
    EXPECT_EQ(nak::parseUnits("m"), kMetric);
    // Reading is strict: lower case, known codes and exactly one space between them. Anything else
    // gives an empty optional, which callers can tell apart from a real choice of feet.
    for (const char* bad : {"", " ", "metres", "m  sqm", "yd sqft", "m sqin", "M SQM", "m sqm ", "ft,sqft"})
        EXPECT_FALSE(nak::parseUnits(bad).has_value()) << bad;
}

// As with the language, setUnits stores the choice if it is given settings, and loadUnits brings
// it back.
TEST_F(UnitsTest, RememberedBetweenRuns) {
    nak::MemorySettings s;
    int told = 0;
    const int id = nak::addUnitsListener([&] { ++told; });
    nak::setUnits(kMetric, &s);
    EXPECT_EQ(s.values[nak::kUnitsKey], "m sqm");
    EXPECT_EQ(told, 1);
    // Without settings the stored "m sqm" is left alone. The running units go back to feet, so the
    // check that follows can pass only if loadUnits really read the store.
    nak::setUnits(Units{});
    nak::loadUnits(&s);
    EXPECT_EQ(nak::appUnits(), kMetric);
    // The listener refers to the local counter and must not outlive this test.
    nak::removeUnitsListener(id);
    // the language's start-up reads the units too
    nak::setUnits(Units{});
    s.values[nak::kLangKey] = "hi";
    nak::initI18n(&s, "");
    EXPECT_EQ(nak::appUnits(), kMetric);
}

TEST_F(UnitsTest, UnreadableSettingKeepsTheUnits) {
    nak::MemorySettings s;
    s.values[nak::kUnitsKey] = "furlongs";
    // Starts from metric and not from the default, because a load that wrongly reset the units to
    // feet would otherwise look the same as one that kept them.
    nak::setUnits(kMetric);
    nak::loadUnits(&s);
    EXPECT_EQ(nak::appUnits(), kMetric);
    s.failReads = true;
    nak::loadUnits(&s);
    EXPECT_EQ(nak::appUnits(), kMetric);
    s.failReads = false;
    s.failWrites = true;
    nak::setUnits(Units{LengthUnit::Metres, AreaUnit::SqYd}, &s);  // the write fails: chosen for this run
    EXPECT_EQ(nak::appUnits().area, AreaUnit::SqYd);
    // The failed write leaves the earlier text in the store, so the choice lasts for this run and
    // is not remembered.
    EXPECT_EQ(s.values[nak::kUnitsKey], "furlongs");
}

// The length is rounded to whole inches first and split into feet and inches afterwards. 9.99 ft
// is 119.88 inches, rounds to 120 and gives 10′-0″; splitting first could show 9 feet and 12
// inches. The sign is put in front of the whole text, and is dropped when the length rounds to
// zero inches.
TEST_F(UnitsTest, FeetInches) {
    struct Row {
        double ft;
        const char* text;
    } rows[] = {
        {16.5, "16′-6″"}, {12.0, "12′-0″"}, {9.99, "10′-0″"}, {0.5, "0′-6″"},  {10.04, "10′-0″"},
        {121.0 / 12.0, "10′-1″"}, {-2.25, "-2′-3″"}, {-0.01, "0′-0″"}, {39.37007874015748, "39′-4″"},
    };
    for (const auto& r : rows) EXPECT_EQ(nak::feetInches(r.ft), r.text) << r.ft;
}

// With feet and inches chosen, showLength still writes decimal feet; the inch form is used for
// sizes and dimensions. Length and area units are set independently, as the middle row shows with
// square yards.
TEST_F(UnitsTest, TextsInEachUnit) {
    struct Row {
        Units units;
        const char *length, *area, *size, *dimension, *rate;
    } rows[] = {
        {{LengthUnit::Feet, AreaUnit::SqFt}, "39.37 ft", "1600 sq ft", "12×14.5 ft", "16.5 ft", "₹2,000/sq ft"},
        {{LengthUnit::FeetInches, AreaUnit::SqYd}, "39.37 ft", "177.8 sq yd", "12′-0″×14′-6″", "16′-6″", "₹18,000/sq yd"},
        {{LengthUnit::Metres, AreaUnit::SqM}, "12 m", "148.6 sq m", "3.66×4.42 m", "5.03 m", "₹21,528/sq m"},
    };
    for (const auto& r : rows) {
        nak::setUnits(r.units);
        EXPECT_EQ(nak::showLength(15000.0 / 381.0), r.length);
        EXPECT_EQ(nak::showArea(1600.0), r.area);
        EXPECT_EQ(nak::showSize(12.0, 14.5), r.size);
        EXPECT_EQ(nak::showDimension(16.5), r.dimension);
        EXPECT_EQ(nak::showRate(2000.0), r.rate);
    }
    // in feet the caller's own number text stands as it was
    nak::setUnits(Units{});
    // The optional texts let a caller keep its own number format, such as "12.0" or "1,600".
    EXPECT_EQ(nak::showSize(12.0, 14.0, "12.0", "14"), "12.0×14 ft");
    EXPECT_EQ(nak::showArea(1600.0, "1,600"), "1,600 sq ft");
    EXPECT_EQ(nak::lengthNumber(40.0, "40.0"), "40.0");
    nak::setUnits(kMetric);
    // Once the unit is not feet, the caller's texts no longer describe the number shown. They are
    // ignored and the value is converted: 14 ft is 4.2672 m, shown as 4.27.
    EXPECT_EQ(nak::showSize(12.0, 14.0, "12.0", "14"), "3.66×4.27 m");
    EXPECT_EQ(nak::lengthNumber(40.0, "40.0"), "12.19");
}

// Just the unit word goes through the catalogue; the number is formatted as in English. 10000 sq
// ft are 929.03 sq m, which one decimal makes 929.0 and the dropped zero 929. In a rate the word
// after the slash is translated.
TEST_F(UnitsTest, UnitWordsTranslated) {
    nak::setLang("hi");
    nak::setUnits(kMetric);
    EXPECT_EQ(nak::showLength(100.0), "30.48 मी");
    EXPECT_EQ(nak::showArea(10000.0), "929 वर्ग मी");
    EXPECT_EQ(nak::showRate(1000.0), "₹10,764/वर्ग मी");
    EXPECT_EQ(nak::showSize(10.0, 20.0), "3.05×6.1 मी");
    nak::setUnits(Units{});
    EXPECT_EQ(nak::showArea(1600.0), "1600 वर्ग फुट");
}

// From the third row, 43560 sq ft make 100 cents and 40 guntha, so a cent is 435.6 sq ft and a
// guntha 1089. 1800 / 435.6 gives 4.13 cents. Acres are left out at exactly one acre and appear in
// the row above it: 50000 / 43560 = 1.15.
TEST_F(UnitsTest, LandUnits) {
    struct Row {
        double sqft;
        const char* text;
    } rows[] = {
        {1800.0, "200 sq yd (gaj) · 4.13 cents · 1.65 guntha"},
        {2400.0, "266.7 sq yd (gaj) · 5.51 cents · 2.2 guntha"},
        {43560.0, "4840 sq yd (gaj) · 100 cents · 40 guntha"},
        {50000.0, "5555.6 sq yd (gaj) · 114.78 cents · 45.91 guntha · 1.15 acres"},
    };
    for (const auto& r : rows) EXPECT_EQ(nak::landAreas(r.sqft), r.text) << r.sqft;
    nak::setLang("hi");
    EXPECT_EQ(nak::landAreas(50000.0), "5555.6 वर्ग गज · 114.78 सेंट · 45.91 गुंठा · 1.15 एकड़");
}

// ---- notes, engine texts and labels in other units ----

namespace {

// The catalogue holds the setback note twice: once with feet written into the sentence, and once
// with {length_unit} and {area_unit} as placeholders. The tests show which of the two is used for
// which units.
struct NoteUnits : ::testing::Test {
    void SetUp() override {
        // The delimiter j is needed here as well, since the key "Length (m)" has a bracket right
        // before its closing quote.
        nak::loadCatalogText(R"j({"hi": {
            "m": "मी", "sq m": "वर्ग मी", "ft/floor": "फुट/मंज़िल", "m/floor": "मी/मंज़िल",
            "{setback} ft setback on all sides → buildable footprint {size} ft ({area} sq ft); FSI is computed on the full plot.":
              "सभी ओर {setback} फुट का सेटबैक → निर्माण योग्य क्षेत्र {size} फुट ({area} वर्ग फुट); FSI पूरे भूखंड पर गिना जाता है।",
            "{setback} {length_unit} setback on all sides → buildable footprint {size} {length_unit} ({area} {area_unit}); FSI is computed on the full plot.":
              "सभी ओर {setback} {length_unit} का सेटबैक → निर्माण योग्य क्षेत्र {size} {length_unit} ({area} {area_unit}); FSI पूरे भूखंड पर गिना जाता है।",
            "Length (m)": "लंबाई (मी)"}})j");
        nak::setLang("en");
        nak::setUnits(Units{});
    }
    void TearDown() override {
        nak::setUnits(Units{});
        nak::setLang("en");
        nak::loadCatalogText("");
    }
};

// The engine's own wording, always in feet. Its text must fit the template exactly, or tNote would
// hand it back unconverted.
const char* kSetbackNote =
    "5 ft setback on all sides → buildable footprint 30×50 ft (1500 sq ft); FSI is computed on the full plot.";

}  // namespace

// A size such as 30×50 is converted side by side: 30 ft are 9.144 m and 50 ft are 15.24 m, shown
// as 9.14×15.24. The area is converted from its own number, 1500 sq ft to 139.4 sq m, and not from
// the rounded sides.
TEST_F(NoteUnits, LengthsAndAreasOfANoteConvert) {
    struct Row {
        Units units;
        const char* lang;
        const char* note;
        const char* shown;
    } rows[] = {
        {kMetric, "en", kSetbackNote,
         "1.52 m setback on all sides → buildable footprint 9.14×15.24 m (139.4 sq m); FSI is computed on the full plot."},
        {kMetric, "hi", kSetbackNote,
         "सभी ओर 1.52 मी का सेटबैक → निर्माण योग्य क्षेत्र 9.14×15.24 मी (139.4 वर्ग मी); FSI पूरे भूखंड पर गिना जाता है।"},
        // square yards with feet: the lengths keep the engine's numbers
        {{LengthUnit::Feet, AreaUnit::SqYd}, "en", kSetbackNote,
         "5 ft setback on all sides → buildable footprint 30×50 ft (166.7 sq yd); FSI is computed on the full plot."},
        // feet and inches are for dimensions: a note stays the feet note
        {{LengthUnit::FeetInches, AreaUnit::SqFt}, "hi", kSetbackNote,
         "सभी ओर 5 फुट का सेटबैक → निर्माण योग्य क्षेत्र 30×50 फुट (1500 वर्ग फुट); FSI पूरे भूखंड पर गिना जाता है।"},
        {kMetric, "en",
         "Free-form plot, 2400 sq ft (bounding box 40.0×60.0 ft); rooms placed only in the directions your boundary actually covers.",
         "Free-form plot, 223 sq m (bounding box 12.19×18.29 m); rooms placed only in the directions your boundary actually covers."},
        {kMetric, "en",
         "A 10.0 ft open court between the two buildings — keep it light (plants, a water feature), with the through-path at its North / East end; never build heavy in it.",
         "A 3.05 m open court between the two buildings — keep it light (plants, a water feature), with the through-path at its North / East end; never build heavy in it."},
        {kMetric, "en",
         "At 14 ft wide, a separate passage would leave the business too narrow — it is merged into the business; choose 'Own passage from the road' to keep one.",
         "At 4.27 m wide, a separate passage would leave the business too narrow — it is merged into the business; choose 'Own passage from the road' to keep one."},
        // notes without lengths are as they were
        {kMetric, "en", "Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.",
         "Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more."},
    };
    for (const auto& r : rows) {
        nak::setUnits(r.units);
        nak::setLang(r.lang);
        EXPECT_EQ(nak::tNote(r.note), r.shown) << r.note;
    }
}

// With feet chosen, the sentence with the fixed feet words is used although the general one is in
// the catalogue too. Floor heights in labels follow the units as well: 10.5 ft are 3.2004 m, shown
// as 3.2.
TEST_F(NoteUnits, FeetNotesAreTheFeetTexts) {
    nak::setLang("hi");
    EXPECT_EQ(nak::tNote(kSetbackNote),
              "सभी ओर 5 फुट का सेटबैक → निर्माण योग्य क्षेत्र 30×50 फुट (1500 वर्ग फुट); FSI पूरे भूखंड पर गिना जाता है।");
    EXPECT_EQ(nak::tl("@10.5 ft/floor"), "@10.5 फुट/मंज़िल");
    nak::setUnits(kMetric);
    EXPECT_EQ(nak::tl("@10.5 ft/floor"), "@3.2 मी/मंज़िल");
}

// unitsInText finds lengths, areas and sizes inside free text and leaves the words around them
// alone. "14400 sq ft (0.33 acres)" changes just its first part. A height per floor is passed over
// here, and it is tl that converts it.
TEST_F(NoteUnits, EngineTextsConvert) {
    struct Row {
        const char* text;
        const char* metric;
    } rows[] = {
        {"14400 sq ft", "1337.8 sq m"},
        {"3 BHK · ~1200 sq ft", "3 BHK · ~111.5 sq m"},
        {"40×60 ft", "12.19×18.29 m"},
        {"12 ft", "3.66 m"},
        {"14400 sq ft (0.33 acres)", "1337.8 sq m (0.33 acres)"},
        {"G+7 (stilt)", "G+7 (stilt)"},
        {"@10 ft/floor", "@10 ft/floor"},
        {"", ""},
    };
    // Runs while the units are still the feet set by SetUp, where each text must come back
    // unchanged. The switch to metric therefore has to stay below this loop.
    for (const auto& r : rows) EXPECT_EQ(nak::unitsInText(r.text), r.text) << "feet: " << r.text;
    nak::setUnits(kMetric);
    for (const auto& r : rows) EXPECT_EQ(nak::unitsInText(r.text), r.metric) << r.text;
}

// "sq ft" has to be recognised as an area before "ft" is taken for a length. With metres and
// square feet chosen, "Area (sq ft)" stays as it is, while "Setback (ft)" becomes "Setback (m)".
TEST_F(NoteUnits, LabelsNameTheUnit) {
    struct Row {
        Units units;
        const char *feet, *shown;
    } rows[] = {
        {Units{}, "Length (ft)", "Length (ft)"},
        {kMetric, "Length (ft)", "Length (m)"},
        {kMetric, "Build rate ₹/sq ft", "Build rate ₹/sq m"},
        {{LengthUnit::Feet, AreaUnit::SqYd}, "Build rate ₹/sq ft", "Build rate ₹/sq yd"},
        {{LengthUnit::Feet, AreaUnit::SqYd}, "Length (ft)", "Length (ft)"},
        {{LengthUnit::Metres, AreaUnit::SqFt}, "Area (sq ft)", "Area (sq ft)"},
        {{LengthUnit::Metres, AreaUnit::SqFt}, "Setback (ft)", "Setback (m)"},
        {kMetric, "Max FSI", "Max FSI"},
    };
    for (const auto& r : rows) {
        nak::setUnits(r.units);
        EXPECT_EQ(nak::unitLabel(r.feet), r.shown) << r.feet;
    }
}
