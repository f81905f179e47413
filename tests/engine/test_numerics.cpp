/*
 * Checks the number and compass helpers: rounding to decimals, conversion to integers, short
 * number texts, and turning bearings into facings, tilts and zones. Rounding is first held to
 * fixed results, then its shortcut is compared with the exact routine on a large generated sample.
 * The compass tests go from names and bearings to the lookup tables and the sector rule. Nearly
 * everything is compared for exact equality, because a result that is off in its last digit would
 * change the written records. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <limits>
#include <stdexcept>

#include "engine/compass.h"
#include "engine/numerics.h"

using namespace nak;

struct RoundCase {
    double x;
    int nd;
    double want;
};

TEST(PyRound, HalfToEvenOnTheExactDouble) {
    // Only a value that lies exactly halfway as a double is a tie: 0.125 goes down to 0.12 and
    // 0.375 up to 0.38, both to the even digit. 2.675 and 0.15 merely look like ties and follow
    // their stored value.
    const RoundCase cases[] = {
        {2.5, 0, 2.0},    {3.5, 0, 4.0},    {-2.5, 0, -2.0},  {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {2.675, 2, 2.67},  // stored just below 2.675
        {0.15, 1, 0.1},    // stored just below 0.15
        {0.05, 1, 0.1},    // stored just above 0.05
        {1.0 / 3, 4, 0.3333}, {12.34567, 4, 12.3457}, {-1.25, 1, -1.2}, {1e-30, 2, 0.0},
        {123456789.123456789, 3, 123456789.123},
    };
    for (const auto& c : cases) EXPECT_EQ(pyRound(c.x, c.nd), c.want) << c.x << " at " << c.nd;
}

TEST(PyRound, PassesSpecialValuesAndLargeIntegersThrough) {
    EXPECT_TRUE(std::isnan(pyRound(std::nan(""), 2)));
    EXPECT_EQ(pyRound(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(pyRound(1e20, 2), 1e20);
    // This is 2^52 + 1. From 2^52 on a double has no fraction bits, so rounding must hand it back
    // untouched; scaling it by 10^4 first could lose the last unit.
    EXPECT_EQ(pyRound(4503599627370497.0, 4), 4503599627370497.0);
    EXPECT_EQ(pyRound(1234.0, 4), 1234.0);
    const double negZero = pyRound(-0.05, 0);
    EXPECT_EQ(negZero, 0.0);
    // Since -0.0 equals 0.0, the comparison above cannot see the sign; it has to be asked for
    // separately.
    EXPECT_TRUE(std::signbit(negZero));
}

TEST(PyRound, ManyDigitsUseExactArithmetic) {
    // 25 digits exceed the 128-bit fast path; the value comes back unchanged.
    EXPECT_EQ(pyRound(0.1, 25), 0.1);
    EXPECT_EQ(pyRound(2.675, 30), 2.675);
    EXPECT_EQ(pyRound(5e-324, 2), 0.0);
}

TEST(PyRound, ShortcutAgreesWithExactArithmetic) {
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> digits(0, 6), scale(-8, 15), ticks(0, 1 << 20);
    for (int i = 0; i < 300000; ++i) {
        double v;
        switch (i % 4) {
            case 0: v = unit(rng) * std::pow(10.0, scale(rng)); break;           // anything
            // Multiples of 1/1024 are exact doubles, so real ties occur here: 128 ticks give
            // 0.125, a tie at two digits.
            case 1: v = ticks(rng) / 1024.0; break;                               // exact binary ties
            case 2: v = (ticks(rng) + 0.5) / std::pow(10.0, digits(rng)); break;  // decimal near-ties
            default: v = std::nextafter(ticks(rng) / 8.0, (i & 8) ? 1e9 : -1e9); break;  // around ties
        }
        // Odd i are cases 1 and 3, so those run on negative values while 0 and 2 stay positive.
        if (i & 1) v = -v;
        const int nd = digits(rng);
        const double a = pyRound(v, nd), b = pyRoundExact(v, nd);
        // Stops at the first mismatch instead of reporting thousands; 17 digits identify the
        // double exactly.
        ASSERT_EQ(a, b) << std::setprecision(17) << v << " at " << nd;
        ASSERT_EQ(std::signbit(a), std::signbit(b)) << v;
    }
}

TEST(PyInt, RoundsAndRefusesNonFinite) {
    EXPECT_EQ(pyInt(2.5), 2);
    EXPECT_EQ(pyInt(3.5), 4);
    // 2374.08, the area of a 40 x 60 plot with one corner cut, which the plan tests expect as
    // 2374.
    EXPECT_EQ(pyInt(-25.92 + 2400), 2374);
    EXPECT_THROW(pyInt(std::nan("")), std::domain_error);
    EXPECT_THROW(pyInt(std::numeric_limits<double>::infinity()), std::domain_error);
}

TEST(GFmt, ShortNumberTexts) {
    // Whole numbers are written with all their digits, as 1e22 shows; others keep six significant
    // digits and turn to an exponent when the integer part is longer, so 1234567.5 becomes
    // 1.23457e+6. The tie 1234.125 goes to 1234.13, where pyRound would choose the even 1234.12.
    const std::pair<double, const char*> cases[] = {
        {12.0, "12"},           {-3.0, "-3"},          {-0.0, "0"},          {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},     {33.333333, "33.3333"}, {2.0000001, "2"},     {0.00001234, "0.00001234"},
        {1234567.5, "1.23457e+6"}, {100.0000001, "100"}, {1234.125, "1234.13"},  // exact tie goes away from zero
        {-1234.125, "-1234.13"}, {0.5, "0.5"},          {30.0, "30"},         {1e22, "10000000000000000000000"},
        {1.5e10 + 0.5, "1.5e+10"},  // trailing zeros leave the mantissa, never the exponent
    };
    for (const auto& [x, want] : cases) EXPECT_EQ(gFmt(x), want) << x;
    EXPECT_THROW(gFmt(std::numeric_limits<double>::infinity()), std::domain_error);
}

TEST(Compass, To8) {
    // The in-between names fold into one of the eight zones, such as NNW into N and ESE into SE.
    // An unknown text only comes back in upper case, so the result is not certain to be a zone.
    const std::pair<const char*, const char*> cases[] = {
        {"ne", "NE"}, {"nnw", "N"}, {"wsw", "W"}, {"C", "C"}, {"", ""}, {"ESE", "SE"}, {"xyz", "XYZ"}, {"S", "S"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(to8(in), want) << in;
}

struct BearingCase {
    double bearing;
    double rounded;
    const char* facing;
    long long tilt;
};

TEST(Compass, FacingFromBearing) {
    // The facing is taken from the unrounded bearing: 11.25 and 11.2499 both show 11.2 but give
    // NNE and N. The tilt is the rounded distance to the nearest of N, E, S and W, held within
    // ±44: 44.5 gives 44, while 45 is counted back from East as -45 and becomes -44. 359.96 shows
    // as 360.0 because rounding comes after wrapping.
    const BearingCase cases[] = {
        {0, 0.0, "N", 0},        {11.25, 11.2, "NNE", 11}, {11.2499, 11.2, "N", 11}, {33.75, 33.8, "NE", 34},
        {44.5, 44.5, "NE", 44},  {45, 45.0, "NE", -44},    {45.5, 45.5, "NE", -44},  {-10, 350.0, "N", -10},
        {360, 0.0, "N", 0},      {720.5, 0.5, "N", 0},     {359.96, 360.0, "N", 0},  {134.5, 134.5, "SE", 44},
        {135.5, 135.5, "SE", -44}, {22.5, 22.5, "NNE", 22}, {67.5, 67.5, "ENE", -22}, {225, 225.0, "SW", -44},
    };
    for (const auto& c : cases) {
        Dyn r = facingFromBearing(c.bearing);
        // Comparing the dumps also pins the key order.
        EXPECT_EQ(r.dump(), Dyn({{"bearing", c.rounded}, {"facing", c.facing}, {"tilt", c.tilt}}).dump()) << c.bearing;
    }
    EXPECT_EQ(writeJson(facingFromBearing(11.25)), R"({"bearing":11.2,"facing":"NNE","tilt":11})");
    EXPECT_THROW(facingFromBearing(std::nan("")), std::domain_error);
}

TEST(Compass, TablesKeepTheirOrderAndTexts) {
    const Dyn& zi = zoneInfo();
    ASSERT_EQ(zi.size(), 16u);
    EXPECT_EQ(zi.begin().key(), "N");
    EXPECT_EQ(zi["NE"]["name"], "North-East (Ishanya)");
    EXPECT_EQ(zi["SW"]["ideal"], "Master bedroom, safe (opens N) — heavy & closed");
    EXPECT_EQ(writeJson(zi["NNW"]),
              R"({"name":"North-of-North-West","parent":"N","element":"Air","governs":"Attraction & relationships","ideal":"Couple's bedroom, attraction — keep clean","avoid":"Clutter, waste"})");
    const Dyn& di = directionInfo();
    EXPECT_EQ(di["NW"]["angle"], 315);
    EXPECT_EQ(di["SE"]["sanskrit"], "Agneya");
    EXPECT_EQ(padaTable()["W"][4][0], "Varuna");
    EXPECT_EQ(qualityRank("Excellent"), 3);
    EXPECT_EQ(qualityRank("Avoid"), 0);
    EXPECT_EQ(writeJson(edgeLetters()), R"({"N":"T","E":"R","S":"B","W":"L"})");
}

// ---- the compass rule: a bearing to its zone ----

TEST(CompassRule, BearingsFallInTheirSixteenthsAndEighths) {
    struct Case {
        double bearing;
        int sixteenth;
        const char* eighth;
    };
    // Sixteenths are 22.5° wide, centred on their direction, and own their lower edge: 11.24 is
    // still 0 and 11.25 is 1. The eighths join them in pairs, 15 with 0 as N and 1 with 2 as NE,
    // so NE runs from 11.25 to 56.25. NaN yields 0 and "N" here, whereas facingFromBearing throws.
    for (const Case c : {Case{0, 0, "N"}, Case{11.24, 0, "N"}, Case{11.25, 1, "NE"}, Case{33.75, 2, "NE"},
                         Case{56.25, 3, "E"}, Case{90, 4, "E"}, Case{135, 6, "SE"}, Case{180, 8, "S"},
                         Case{247.5, 11, "W"}, Case{348.74, 15, "N"}, Case{348.75, 0, "N"}, Case{359.9, 0, "N"},
                         Case{-10, 0, "N"}, Case{-12, 15, "N"}, Case{720 + 90, 4, "E"}, Case{1e300, 0, "N"},
                         Case{std::nan(""), 0, "N"}}) {
        EXPECT_EQ(nak::sixteenthOf(c.bearing), c.sixteenth) << c.bearing;
        EXPECT_EQ(nak::zone8Of(c.bearing), c.eighth) << c.bearing;
    }
}

TEST(CompassRule, BearingFromThePlotCentre) {
    // Offsets are in plan coordinates with y growing southward, so a negative y is North. The
    // third argument is the plot's turn, added before wrapping: 270 + 100 = 370 becomes 10 in the
    // last line.
    EXPECT_DOUBLE_EQ(nak::bearingOf(0, -10, 0), 0);     // due North
    EXPECT_DOUBLE_EQ(nak::bearingOf(10, 0, 0), 90);     // East
    EXPECT_DOUBLE_EQ(nak::bearingOf(0, 10, 0), 180);    // South
    EXPECT_DOUBLE_EQ(nak::bearingOf(-10, 0, 0), 270);   // West
    EXPECT_DOUBLE_EQ(nak::bearingOf(10, -10, 0), 45);
    EXPECT_DOUBLE_EQ(nak::bearingOf(0, -10, -20), 340); // a plot turned 20° anticlockwise
    EXPECT_DOUBLE_EQ(nak::bearingOf(-10, 0, 100), 10);
}
