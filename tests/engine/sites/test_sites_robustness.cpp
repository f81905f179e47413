// Randomised inputs for the business and home split and its site record: no
// crash, no exception, no NaN or infinity, every sheet rect on its sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/sites/business_home.h"
#include "support.h"

using nak::Dyn;
using nak::testing_support::firstNonFinite;

namespace {

const char* const kBiz[] = {"retail", "mall", "showroom", "restaurant", "grocery", "office", "factory",
                            "clinic", "salon",  "jewellery", "custom",    "home",       ""};
const char* const kAccess[] = {"auto", "passage", "shop", "road", ""};
const char* const kSides[] = {"N", "E", "S", "W"};
const char* const kFacings[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "NNE", "WSW"};

struct Gen {
    std::mt19937 rng;
    explicit Gen(unsigned seed) : rng(seed) {}
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    bool chance(double p) { return uniform(0, 1) < p; }
    // 5 ft to 2,000 ft, evenly on a log scale, sometimes a whole number.
    double side() {
        const double v = std::exp(uniform(std::log(5.0), std::log(2000.0)));
        return chance(0.5) ? std::round(v) : v;
    }
    // 0, or up to half again past the plot.
    double length(double span) { return chance(0.4) ? 0.0 : uniform(0, 1.5 * span); }
    Dyn sides(double p) {
        Dyn out = Dyn::array();
        for (const char* s : kSides)
            if (chance(p)) out.push_back(s);
        return out;
    }
};

// Every rect, outline and marker of every sheet on its sheet, up to rounding:
// block sizes are rounded to a tenth of a foot (so a block may reach 0.05 ft
// past the plot) and fractions to four places.
std::string offSheet(const Dyn& site) {
    for (const Dyn& sheet : site["sheets"]) {
        const double ex = 3e-4 + 0.05 / sheet["wft"].get<double>(), ey = 3e-4 + 0.05 / sheet["hft"].get<double>();
        for (const char* list : {"rects", "outlines"}) {
            for (const Dyn& r : sheet[list]) {
                const double x = r["x"].get<double>(), y = r["y"].get<double>();
                const double w = r["w"].get<double>(), h = r["h"].get<double>();
                if (x < -ex || y < -ey || w < 0 || h < 0 || x + w > 1 + ex || y + h > 1 + ey)
                    return std::string(list) + ": " + r.dump();
            }
        }
        for (const Dyn& m : sheet["markers"]) {
            const double x = m["x"].get<double>(), y = m["y"].get<double>();
            if (x < -ex || y < -ey || x > 1 + ex || y > 1 + ey) return "marker: " + m.dump();
        }
    }
    return {};
}

TEST(SitesRobustness, BusinessHomeAndMixedSiteOverRandomInputs) {
    Gen g(20261215);
    int made = 0;
    const int runs = 2000;
    for (int i = 0; i < runs; ++i) {
        nak::MixedArgs a;
        a.length = g.side();
        a.breadth = g.chance(0.3) ? a.length : g.side();
        const double span = std::max(a.length, a.breadth);
        a.biz = kBiz[g.integer(0, std::size(kBiz) - 1)];
        if (a.biz == "custom" && g.chance(0.7))
            a.custom = Dyn::object({{"name", "Studio " + std::to_string(i)},
                                    {"rooms", Dyn::array({"Reception", "Work hall", "Store", "Toilet"})}});
        a.access = kAccess[g.integer(0, std::size(kAccess) - 1)];
        a.basement = g.chance(0.2);
        a.bedrooms = g.integer(0, 6);
        a.comDepth = g.length(span);
        a.gap = g.length(span);
        a.passage = g.length(span);
        // The automatic share search is the slow path; keep it to a fair sample.
        a.brahma = g.chance(0.2);
        a.share = g.chance(0.15) ? 0 : g.integer(0, 100);
        a.floors = g.integer(0, 6);
        a.homeAbove = g.integer(0, 3);
        a.homeFloors = g.integer(0, 6);
        a.link = g.chance(0.5) ? "gap" : "connected";
        a.tilt = g.integer(-44, 44);
        if (g.chance(0.7)) a.toilets = g.integer(0, 5);
        const Dyn roads = g.sides(0.45);
        const Dyn walls = g.chance(0.6) ? Dyn::array() : g.sides(0.4);
        const std::string what = "run " + std::to_string(i) + ": " + std::to_string(a.length) + " x " +
                                 std::to_string(a.breadth) + " " + a.biz + " roads " + roads.dump() + " walls " +
                                 walls.dump();
        std::pair<Dyn, Dyn> res;
        ASSERT_NO_THROW(res = nak::businessHome(roads, walls, a)) << what;
        ASSERT_TRUE(res.second.is_array()) << what;
        if (res.first.is_null()) continue;
        ++made;
        ASSERT_EQ(firstNonFinite(res.first), "") << what;
        Dyn site;
        const Dyn siteRoads = g.chance(0.5) ? res.second : Dyn();
        ASSERT_NO_THROW(site = nak::mixedSite(res.first, siteRoads, kFacings[g.integer(0, 9)], a.tilt)) << what;
        ASSERT_EQ(site["kind"], "mixed") << what;
        ASSERT_EQ(firstNonFinite(site), "") << what;
        ASSERT_EQ(offSheet(site), "") << what;
    }
    // Most random plots hold some layout.
    EXPECT_GT(made, runs / 4);
}

// The searches plan their candidate blocks on the ground floor only, reuse a
// block another layout already asked for, and plan the chosen record's blocks
// in full; the result must be the one that planning every candidate afresh
// and in full gives.
TEST(SitesRobustness, ProbedSearchGivesTheFullSearchsRecord) {
    Gen g(777);
    int compared = 0;
    for (int i = 0; i < 60; ++i) {
        nak::MixedArgs a;
        a.length = std::round(g.uniform(20, 200));
        a.breadth = std::round(g.uniform(20, 200));
        a.biz = kBiz[g.integer(0, 10)];
        a.access = kAccess[g.integer(0, 2)];
        a.bedrooms = g.integer(1, 5);
        a.brahma = g.chance(0.8);
        a.share = g.chance(0.5) ? 0 : g.integer(30, 90);
        a.comDepth = g.chance(0.85) ? 0 : g.uniform(10, 60);
        a.gap = g.chance(0.5) ? 0 : g.uniform(3, 30);
        a.floors = g.integer(1, 4);
        a.homeFloors = g.integer(1, 4);
        a.link = g.chance(0.5) ? "gap" : "connected";
        a.tilt = g.integer(-44, 44);
        const Dyn roads = g.sides(0.6);
        const Dyn walls = g.chance(0.8) ? Dyn::array() : g.sides(0.4);
        const auto fast = nak::businessHome(roads, walls, a);
        const auto full = nak::_businessHomeFull(roads, walls, a);
        ASSERT_EQ(nak::writeJson(fast.first), nak::writeJson(full.first)) << "run " << i << " roads " << roads.dump();
        ASSERT_EQ(fast.second, full.second);
        compared += !fast.first.is_null();
    }
    EXPECT_GT(compared, 30);
}

}  // namespace
