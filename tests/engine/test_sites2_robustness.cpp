// Randomised inputs for the apartment building, gated society and estate
// grounds across everything the forms can send and far past it: no crash, no
// exception, no NaN or infinity, null exactly where the plot is too small,
// and every drawn rect inside its sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/numerics.h"
#include "engine/sites/apartment.h"
#include "engine/sites/estate.h"
#include "engine/sites/society.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Sixteen compass points clockwise from north. facing() draws an index from 0 to 15, so the list
// and that range must change together.
const std::vector<std::string> kFacings = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                           "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

// Draws all random inputs from one engine, so a case depends on the seed and on every draw before
// it. Adding, removing or reordering draws in a test changes all the cases after that point.
class Gen {
public:
    explicit Gen(uint64_t seed) : rng_(seed) {}
    // The C++ standard fixes the engine's numbers but not how distributions use them, so the same
    // seed may give different cases with another standard library.
    double uni(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // Both ends are included, so pick(0, 5) can index a list of six.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return uni(0, 1) < p; }

    // A plot side of 5 … 5,000 ft, log-uniform, often to one decimal.
    double side() {
        // One side in twenty sits on a limit. 150 and 149.9 straddle the society's smallest plot;
        // 46 and 45.9 straddle the apartment's smallest length when there is no extra setback.
        if (chance(0.05)) return std::vector<double>{5, 5000, 150, 149.9, 46, 45.9}[static_cast<size_t>(pick(0, 5))];
        // Uniform in the logarithm, so 5 to 50 ft is as likely as 500 to 5,000 ft. A plain uniform
        // draw would hardly ever try the small plots where layouts stop fitting.
        const double v = std::exp(uni(std::log(5.0), std::log(5000.0)));
        return chance(0.5) ? pyRound(v, 1) : v;
    }
    // A count from 0 to far past its clamp.
    int count(int clamp) { return chance(0.1) ? pick(0, 100000) : pick(0, clamp * 3); }
    std::string facing() { return kFacings[static_cast<size_t>(pick(0, 15))]; }
    int tilt() { return pick(-44, 44); }
    // Shuffling and then cutting the list gives zero to four different sides in random order,
    // never the same side twice.
    Dyn roads() {
        std::vector<std::string> sides = {"N", "E", "S", "W"};
        std::shuffle(sides.begin(), sides.end(), rng_);
        sides.resize(static_cast<size_t>(pick(0, 4)));
        return Dyn(sides);
    }

private:
    // Drawing changes the engine's state, which is why none of the methods are const.
    std::mt19937_64 rng_;
};

// Rects and outlines lie inside their sheet, up to the rounding of sizes to a
// tenth of a foot and of fractions to four decimals.
void expectInsideSheets(const Dyn& site, const std::string& what) {
    for (const auto& sheet : site["sheets"]) {
        const double W = sheet["wft"].get<double>(), H = sheet["hft"].get<double>();
        // The allowance is in fractions of the sheet, so the tenth of a foot is divided by its
        // size: on a 50 ft sheet it is 0.0003 + 0.11 / 50 = 0.0025.
        const double ex = 3e-4 + 0.11 / W, ey = 3e-4 + 0.11 / H;
        for (const char* list : {"rects", "outlines"}) {
            for (const auto& r : sheet[list]) {
                const double x = r["x"].get<double>(), y = r["y"].get<double>();
                const double w = r["w"].get<double>(), h = r["h"].get<double>();
                const bool inside = x >= -ex && y >= -ey && w >= -ex && h >= -ey && x + w <= 1 + ex && y + h <= 1 + ey;
                EXPECT_TRUE(inside) << what << " sheet " << sheet["title"] << " " << list << " " << r.dump();
                // One report per site is enough; a layout that is off would otherwise fill the log
                // with every rect.
                if (!inside) return;
            }
        }
    }
}

void expectSound(const Dyn& site, const std::string& what) {
    // The result is empty when all numbers are finite and otherwise tells where the first bad one
    // is. It is checked first, because a NaN also fails the sheet comparison and would look like a
    // misplaced rect.
    const std::string bad = firstNonFinite(site);
    EXPECT_TRUE(bad.empty()) << what << " non-finite at " << bad;
    expectInsideSheets(site, what);
}

}  // namespace

TEST(SitePlannerRobustness, ApartmentBuildings) {
    // A fixed seed makes each run repeat the same cases, so the index in a failure message leads
    // back to one input.
    Gen g(0x5a17e5);
    for (int i = 0; i < 800; ++i) {
        // Values are drawn into locals before the call, in a fixed order, and can then be used
        // again in the expectations. Zero and far too large counts are intended.
        const int bhk = g.pick(0, 9), flats = g.count(8), floors = g.count(40), lifts = g.pick(0, 6);
        const double length = g.side(), breadth = g.side();
        const double setback = g.chance(0.7) ? 0.0 : g.uni(0, 60);
        const bool stilt = g.chance(0.5);
        const int tilt = g.tilt();
        const std::string facing = g.facing();
        const Dyn roads = g.roads();
        const std::string what = "apartment " + std::to_string(i) + " " + std::to_string(length) + "×" +
                                 std::to_string(breadth) + " setback " + std::to_string(setback);
        // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a block of its
        // own.
        Dyn site;
        ASSERT_NO_THROW(site = apartmentPlan({.bhk = bhk, .facing = facing, .flats = flats, .floors = floors,
                                              .lifts = lifts, .roads = roads, .length = length, .breadth = breadth,
                                              .setback = setback, .stilt = stilt, .tilt = tilt}))
            << what;
        // Works out the expected open margins independently of the planner: a share of the side,
        // but at least the fixed minimum and the requested setback.
        const double u = std::max({10.0, setback, _r1(0.18 * breadth)}), e = std::max({10.0, setback, _r1(0.18 * length)});
        const double s = std::max({6.0, setback, _r1(0.08 * breadth)}), w = std::max({6.0, setback, _r1(0.08 * length)});
        // At least 30 ft must remain each way. Without a setback, a 46 ft length leaves 46 − 10 −
        // 6 = 30 and fits, while 45.9 leaves 29.9 and does not.
        const bool fits = _r1(length - e - w) >= 30 && _r1(breadth - u - s) >= 30;
        // Checks both directions: a plot that fits must give a site, and one that does not must
        // give none.
        ASSERT_EQ(site.is_object(), fits) << what;
        if (!fits) continue;
        EXPECT_EQ(site["kind"], "apartment");
        const int n = std::clamp(flats, 1, 8), f = std::clamp(floors, 2, 40);
        // With a stilt one floor holds no flats: 4 flats on 5 floors give 4 × 4 = 16 instead of
        // 20.
        EXPECT_EQ(site["flats_total"].get<long long>(), static_cast<long long>(n) * (stilt ? f - 1 : f)) << what;
        EXPECT_EQ(site["sheets"][1]["outlines"].size(), static_cast<size_t>(n)) << what;
        expectSound(site, what);
    }
}

TEST(SitePlannerRobustness, GatedSocieties) {
    Gen g(0x50c1e7);
    for (int i = 0; i < 900; ++i) {
        const int bhk = g.pick(0, 9), flats = g.count(8), towerFloors = g.count(40);
        const int towers = g.count(24), villas = g.count(200);
        const double length = g.side(), breadth = g.side();
        // A villa size of zero is sent on purpose in about one case in ten, for each dimension
        // separately.
        const double villaH = g.chance(0.1) ? 0.0 : g.uni(0, 500), villaW = g.chance(0.1) ? 0.0 : g.uni(0, 500);
        const bool stilt = g.chance(0.5);
        const int tilt = g.tilt();
        const std::string facing = g.facing();
        const Dyn roads = g.roads();
        const std::string what = "society " + std::to_string(i) + " " + std::to_string(length) + "×" +
                                 std::to_string(breadth) + " villa " + std::to_string(villaW) + "×" +
                                 std::to_string(villaH);
        Dyn site;
        ASSERT_NO_THROW(site = societyPlan({.bhk = bhk, .facing = facing, .flats = flats, .roads = roads,
                                            .stilt = stilt, .tilt = tilt, .length = length, .breadth = breadth,
                                            .villaW = villaW, .villaH = villaH, .towerFloors = towerFloors,
                                            .towers = towers, .villas = villas}))
            << what;
        ASSERT_EQ(site.is_object(), length >= 150 && breadth >= 150) << what;
        if (!site.is_object()) continue;
        EXPECT_EQ(site["kind"], "society");
        // Only an upper bound, since the plot may have space for fewer villas than requested.
        EXPECT_LE(site["villas_total"].get<int>(), std::min(villas, 200)) << what;
        size_t towerRects = 0;
        // The comparison adds 1 for each rect labelled Tower and 0 for any other.
        for (const auto& r : site["sheets"][0]["rects"]) towerRects += r["label"] == "Tower";
        EXPECT_LE(towerRects, static_cast<size_t>(std::min(towers, 24))) << what;
        // The second sheet exists only when at least one tower was drawn, so code reading it must
        // check the count first.
        EXPECT_EQ(site["sheets"].size(), towerRects ? 2u : 1u) << what;
        expectSound(site, what);
    }
}

TEST(SitePlannerRobustness, EstateGrounds) {
    Gen g(0xe57a7e);
    // Only "bungalow" is reported back under its own name; the other three, including the empty
    // one, are expected to come out as "villa".
    const std::vector<std::string> kinds = {"bungalow", "villa", "home", ""};
    for (int i = 0; i < 500; ++i) {
        const bool basement = g.chance(0.3), brahma = g.chance(0.5);
        const int bedrooms = g.pick(0, 9), floors = g.count(4);
        // Left unset in about a third of the cases, so that "not stated" is tried as well as yes
        // and no.
        std::optional<bool> pool;
        if (g.chance(0.66)) pool = g.chance(0.5);
        std::optional<int> toilets;
        if (g.chance(0.3)) toilets = g.pick(0, 10);
        const double length = g.side(), breadth = g.side();
        const int tilt = g.tilt();
        const std::string facing = g.facing(), biz = kinds[static_cast<size_t>(g.pick(0, 3))];
        const Dyn roads = g.roads();
        const std::string what = "estate " + std::to_string(i) + " " + std::to_string(length) + "×" +
                                 std::to_string(breadth) + " " + biz;
        Dyn site;
        ASSERT_NO_THROW(site = estatePlan({.basement = basement, .bedrooms = bedrooms, .brahma = brahma,
                                           .facing = facing, .floors = floors, .pool = pool, .length = length,
                                           .breadth = breadth, .roads = roads, .tilt = tilt, .toilets = toilets,
                                           .biz = biz}))
            << what;
        // The margins are a quarter of the side on two sides and 8 % on the others, with minimums
        // of 8 and 4 ft. A 32 ft side leaves 32 − 8 − 4 = 20, which just fits.
        const double n = std::max(8.0, _r1(0.25 * breadth)), e = std::max(8.0, _r1(0.25 * length));
        const double s = std::max(4.0, _r1(0.08 * breadth)), w = std::max(4.0, _r1(0.08 * length));
        const bool fits = _r1(length - e - w) >= 20 && _r1(breadth - n - s) >= 20;
        ASSERT_EQ(site.is_object(), fits) << what;
        if (!fits) continue;
        EXPECT_EQ(site["kind"], biz == "bungalow" ? "bungalow" : "villa") << what;
        // The grounds must carry a complete house plan, even on the smallest plot that fits.
        EXPECT_TRUE(site["plans"][0]["plan"].is_object()) << what;
        expectSound(site, what);
    }
}
