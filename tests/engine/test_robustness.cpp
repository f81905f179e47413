// Randomised inputs across the whole range the plot screen allows: the
// pipeline must never crash or throw, never write a NaN or an infinity, and
// return null only for a rectangle without a positive length and breadth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/compass.h"
#include "engine/freeform.h"
#include "engine/numerics.h"
#include "engine/pipeline.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// The input as the JSON that `nakshara call buildHouse` reads (NaN written as null).
Dyn toJson(const PlanInput& in) {
    // Only length and breadth go through this helper: they are the two fields that Gen::input can
    // set to NaN. The others are drawn from finite ranges and are stored as they are.
    auto num = [](double d) { return std::isfinite(d) ? Dyn(d) : Dyn(); };
    Dyn j = Dyn::object();
    j["length"] = num(in.length);
    j["breadth"] = num(in.breadth);
    j["setback"] = in.setback;
    j["maxFsi"] = in.maxFsi;
    j["maxCov"] = in.maxCov;
    j["minSetback"] = in.minSetback;
    j["rate"] = in.rate;
    j["facing"] = in.facing;
    j["floors"] = in.floors;
    j["bedrooms"] = in.bedrooms;
    j["tilt"] = in.tilt;
    // An unset count becomes null, which keeps it apart from an explicit 0.
    j["toilets"] = in.toilets ? Dyn(*in.toilets) : Dyn();
    j["basement"] = in.basement;
    j["stilt"] = in.stilt;
    j["corners"] = in.corners;
    j["points"] = in.points;
    j["targets"] = in.targets;
    j["biz"] = in.biz;
    j["homeAbove"] = in.homeAbove;
    j["custom"] = in.custom;
    j["roads"] = in.roads;
    return j;
}

// Draws random plans from one engine, so a fixed seed replays the same sequence with the same
// standard library. The draws depend on their order: adding, removing or moving one changes the
// inputs that follow it.
class Gen {
public:
    explicit Gen(uint64_t seed) : rng_(seed) {}

    // The upper end is excluded here, while pick below includes both ends.
    double uni(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return uni(0, 1) < p; }
    // The list must not be empty, since pick(0, -1) breaks the distribution's rule that lo <= hi.
    // The result refers into the list, so a caller that passes a temporary must copy the element
    // in the same expression.
    template <class T>
    const T& of(const std::vector<T>& v) { return v[static_cast<size_t>(pick(0, static_cast<int>(v.size()) - 1))]; }

    // A plot side as the length box accepts it: 5 … 100,000 ft, log-uniform.
    double side() {
        // One side in twenty comes from the ends of the range, which the continuous draw below
        // would hardly ever hit exactly.
        if (chance(0.05)) return of(std::vector<double>{5, 5.1, 99999.9, 100000});
        // Drawing the logarithm makes 5 to 50 ft as likely as 500 to 5,000 ft. A plain uniform
        // draw would put about 99% of the sides above 1,000 ft.
        double v = std::exp(uni(std::log(5.0), std::log(100000.0)));
        return chance(0.5) ? pyRound(v, 1) : v;
    }

    // Builds a corner list, often a degenerate one. Each branch gives at least three points, so a
    // plan that uses the result counts as free-form in the test.
    Dyn points() {
        const double span = of(std::vector<double>{10, 20, 60, 150, 500});
        auto snap = [&](double v) { return pyRound(v, 1); };
        Dyn pts = Dyn::array();
        // Values 4, 5 and 6 fall through to the default, so canvas taps take three draws in seven
        // and each special shape one in seven.
        switch (pick(0, 6)) {
            case 0: {  // a line, horizontal, vertical or slanted
                const int n = pick(3, 6), kind = pick(0, 2);
                for (int i = 0; i < n; ++i) {
                    // The positions are not sorted, so the outline can double back on itself or
                    // repeat a corner, and its area is zero.
                    double t = snap(uni(0, span));
                    if (kind == 0) pts.push_back(Dyn::array({t, 7.0}));
                    else if (kind == 1) pts.push_back(Dyn::array({7.0, t}));
                    else pts.push_back(Dyn::array({t, t}));
                }
                break;
            }
            case 1: {  // one point repeated
                const double x = snap(uni(0, span)), y = snap(uni(0, span));
                for (int i = 0, n = pick(3, 5); i < n; ++i) pts.push_back(Dyn::array({x, y}));
                break;
            }
            case 2:  // a bow tie
                // The two diagonals cross in the middle and the signed areas of the two halves
                // cancel, so the shoelace area is 0 although the corners span a full square.
                pts = Dyn::array({Dyn::array({0.0, 0.0}), Dyn::array({span, span}), Dyn::array({span, 0.0}),
                                  Dyn::array({0.0, span})});
                break;
            case 3: {  // a star, edges crossing
                // The count must be odd (5, 7, 9 or 11): stepping two corners at a time then
                // visits each one once, for example 0, 2, 4, 1, 3 for n = 5. With an even count it
                // would visit half of them twice.
                const int n = 2 * pick(2, 5) + 1;
                for (int i = 0; i < n; ++i) {
                    const double a = 2 * kPi * ((i * 2) % n) / n;
                    pts.push_back(Dyn::array({snap(span / 2 + span / 2 * std::sin(a)),
                                              snap(span / 2 - span / 2 * std::cos(a))}));
                }
                break;
            }
            default: {  // canvas taps: 3 … 12 corners on the 1/50 grid
                const int n = pick(3, 12);
                // Corners may coincide and edges may cross. The smallest grid step, 10 / 50 = 0.2
                // ft, still survives rounding to one decimal.
                for (int i = 0; i < n; ++i)
                    pts.push_back(Dyn::array({snap(pick(0, 50) * span / 50), snap(pick(0, 50) * span / 50)}));
                break;
            }
        }
        return pts;
    }

    PlanInput input() {
        // Repeated entries act as weights: of 21 entries the empty key has three and "custom" has
        // two.
        static const std::vector<std::string> bizKeys = {
            "", "", "", "home", "bungalow", "villa", "apartment", "society", "retail", "mall", "showroom",
            "restaurant", "grocery", "office", "factory", "clinic", "salon", "jewellery", "custom", "custom", "x"};
        static const std::vector<std::string> states = {"", "normal", "cut", "extended"};
        static const std::vector<std::string> rooms = {"Bakery counter", "Oven", "Store", "Toilet", "Office",
                                                       "Pooja", "Kitchen", "Waiting", "Stairs", "", "Heavy stock",
                                                       "Cash", "Open court", "Lift"};
        PlanInput in;
        const int sizeKind = pick(0, 19);
        in.length = side();
        in.breadth = side();
        // One run in twenty spoils the length and another one in twenty the breadth. Zero,
        // negatives and NaN all fail a "> 0" test, so these inputs should give null unless
        // free-form points are set.
        if (sizeKind == 0) in.length = of(std::vector<double>{0, -1, -40, std::numeric_limits<double>::quiet_NaN()});
        if (sizeKind == 1) in.breadth = of(std::vector<double>{0, -0.5, std::numeric_limits<double>::quiet_NaN()});

        if (chance(0.6)) {
            // Here facing and tilt come from one bearing and belong together; the other branch
            // draws them separately. The listed bearings are exact values that a continuous draw
            // would almost surely miss, and 360 lies outside what uni can return.
            Dyn f = facingFromBearing(chance(0.1) ? of(std::vector<double>{0, 11.25, 22.5, 45, 359.99, 360})
                                                  : uni(0, 360));
            in.facing = f["facing"].get<std::string>();
            in.tilt = static_cast<int>(f["tilt"].get<long long>());
        } else {
            in.facing = chance(0.1) ? of(std::vector<std::string>{"", "ne", "nnw", "north", "Q"})
                                    : std::string(zones16[static_cast<size_t>(pick(0, 15))]);
            in.tilt = chance(0.5) ? 0 : pick(-44, 44);
        }
        in.biz = of(bizKeys);
        if (in.biz == "custom") {
            if (chance(0.2)) {
                in.custom = Dyn();
            } else {
                Dyn c = Dyn::object();
                c["name"] = chance(0.8) ? "Bakery" : "";
                // The room list comes either as comma-separated text or as an array. Both may hold
                // zero rooms, giving "" or [].
                if (chance(0.5)) {
                    std::string text;
                    for (int i = 0, n = pick(0, 20); i < n; ++i) text += (i ? ", " : "") + of(rooms);
                    c["rooms"] = text;
                } else {
                    Dyn list = Dyn::array();
                    for (int i = 0, n = pick(0, 20); i < n; ++i) list.push_back(of(rooms));
                    c["rooms"] = list;
                }
                in.custom = c;
            }
        }
        in.corners = Dyn::object();
        for (const char* k : {"NE", "SE", "SW", "NW"}) {
            const std::string& s = of(states);
            // An empty state leaves the key out altogether, so absent corners are tried as well as
            // "normal" ones.
            if (!s.empty()) in.corners[k] = s;
        }
        // The fallback has only two points, below the three that make a plan free-form, so length
        // and breadth still decide whether a plan is expected.
        if (chance(0.35)) in.points = points();
        else if (chance(0.1)) in.points = Dyn::parse("[[0,0],[10,5]]");
        in.floors = pick(0, 9);
        in.bedrooms = pick(0, 12);
        if (chance(0.6)) in.toilets = pick(0, 10);
        in.basement = chance(0.3);
        in.stilt = chance(0.3);
        in.homeAbove = chance(0.5) ? 0 : pick(1, 4);
        in.setback = chance(0.5) ? 0 : uni(0, 30);
        in.roads = Dyn::array();
        for (int i = 0, n = pick(0, 5); i < n; ++i) in.roads.push_back(std::string(sides4[static_cast<size_t>(pick(0, 3))]));
        if (chance(0.2)) {
            in.targets = Dyn::object();
            // Each zone is left out half the time, and one in five of those present gets a target
            // that is not positive.
            for (const char* z : {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"})
                if (chance(0.5)) in.targets[z] = chance(0.8) ? uni(0, 800) : uni(-50, 0);
        }
        in.maxFsi = uni(0.5, 5);
        in.maxCov = uni(20, 90);
        in.minSetback = uni(0, 30);
        in.rate = uni(0, 20000);
        return in;
    }

private:
    std::mt19937_64 rng_;
};

struct Failure {
    std::string what;
    Dyn input;
};

}  // namespace

// Failures are collected by kind during the run and reported at the end, so a fault that hits
// hundreds of inputs gives one message with its shortest example.
TEST(Robustness, BuildHouseOverRandomInputs) {
    Gen g(0x6e616b7368617261ULL);
    constexpr int kRuns = 4000;
    std::map<std::string, Failure> smallest;  // failure kind -> smallest input that shows it
    int plans = 0, nulls = 0, freeforms = 0;
    auto record = [&](const std::string& kind, const PlanInput& in) {
        Dyn j = toJson(in);
        auto it = smallest.find(kind);
        // The length of the JSON text stands for simplicity. The strict comparison keeps the first
        // input found among equals.
        if (it == smallest.end() || writeJson(j).size() < writeJson(it->second.input).size())
            smallest[kind] = {kind, j};
    };
    for (int i = 0; i < kRuns; ++i) {
        const PlanInput in = g.input();
        const bool freeform = in.points.size() >= 3;
        // Free-form points win over bad sides, so a plan is expected from them even with a zero or
        // NaN length.
        const bool expectPlan = freeform || (in.length > 0 && in.breadth > 0);
        std::optional<HousePlan> hp;
        try {
            hp = buildHouse(in);
        } catch (const std::exception& e) {
            record(std::string("exception: ") + e.what(), in);
            // Without a result the checks below would file a second, misleading failure for the
            // same input.
            continue;
        } catch (...) {
            record("unknown exception", in);
            continue;
        }
        if (hp.has_value() != expectPlan) {
            record(expectPlan ? "null for a plottable input" : "a plan for an unplottable input", in);
            continue;
        }
        if (!hp) {
            ++nulls;
            continue;
        }
        ++plans;
        if (freeform) {
            ++freeforms;
            if (hp->plan["freeform"] != true) record("free-form points did not take the free-form path", in);
        }
        // This moves the plan out of hp, so the free-form check on hp->plan has to come first.
        Dyn all = housePlanToDyn(std::move(*hp));
        for (const char* k : {"plan", "compliance", "massing", "cost", "balance"})
            if (!all[k].is_object()) record(std::string("record \"") + k + "\" is not a map", in);
        std::string bad = firstNonFinite(all, "");
        if (!bad.empty()) {
            // Name the field, not the index, so that one fault reports once.
            std::string kind;
            // Each digit becomes one '#', so indexes 3 and 7 fall under the same kind.
            for (char c : bad) kind += (c >= '0' && c <= '9') ? '#' : c;
            record("non-finite number at " + kind, in);
        }
    }
    for (const auto& [kind, f] : smallest) ADD_FAILURE() << kind << "\n  smallest input: " << writeJson(f.input);
    // These floors show that the generator still reaches each path. Its odds give roughly 1,400
    // free-form plans and 260 nulls in 4,000 runs, well clear of the limits.
    EXPECT_GT(plans, kRuns / 2);
    EXPECT_GT(nulls, 0);
    EXPECT_GT(freeforms, kRuns / 5);
}
