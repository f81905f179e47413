/*
 * Exercises the whole run from plan input to the bundle of plan, compliance, massing, cost,
 * services and balance records. JSON becomes a PlanInput, goes down the rectangular or the
 * free-form path, and comes back as an ordered record. Expected values are either fixed numbers
 * for sample homes or the result of calling a single stage directly and comparing it with the
 * bundle. Later tests cover the reader's defaults and error messages, the writer's key order, and
 * the same build run through the command. The default-home tests share one prebuilt record, so
 * none of them may change it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/bylaw.h"
#include "engine/freeform.h"
#include "engine/pipeline.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Walks the record in its stored order and returns the key's position, or -1 when it is absent.
// The stage-order test depends on that order being kept.
long indexOfKey(const Dyn& rec, const std::string& key) {
    long i = 0;
    for (const auto& [k, v] : rec.items()) {
        if (k == key) return i;
        ++i;
    }
    return -1;
}

// Goes through the real reader, so fields left out of the JSON take the reader's defaults in the
// tests that use this.
PlanInput input(const char* json) { return planInputFromDyn(Dyn::parse(json)); }

// Returns a pointer into the given record, or null when no check has that rule, so the record must
// outlive the pointer.
const Dyn* findCheck(const Dyn& compliance, const std::string& rule) {
    for (const auto& c : compliance["checks"])
        if (c["rule"] == rule) return &c;
    return nullptr;
}

}  // namespace

// ---- the default home, end to end ----

class DefaultHome : public ::testing::Test {
protected:
    // Runs once for the suite, because the tests only read the result and need not rebuild the
    // house each time. If no plan comes back, the assertion leaves this function early and rec
    // stays null, which the delete in the teardown accepts.
    static void SetUpTestSuite() {
        auto hp = buildHouse(input(R"({"length":40,"breadth":60,"facing":"E","floors":2,"bedrooms":3})"));
        ASSERT_TRUE(hp.has_value());
        rec = new Dyn(housePlanToDyn(*hp));
    }
    static void TearDownTestSuite() {
        delete rec;
        rec = nullptr;
    }
    static Dyn* rec;
};
Dyn* DefaultHome::rec = nullptr;

TEST_F(DefaultHome, BundlesTheSixRecordsInOrder) {
    EXPECT_EQ(keysOf(*rec), (std::vector<std::string>{"plan", "compliance", "massing", "cost", "services", "balance"}));
    for (const auto& [k, v] : rec->items()) EXPECT_TRUE(v.is_object()) << k;
}

TEST_F(DefaultHome, PlanRanEveryStageInOrder) {
    const Dyn& plan = (*rec)["plan"];
    EXPECT_EQ(plan["area"], 2400);
    EXPECT_EQ(plan["facing"], "E");
    EXPECT_EQ(plan["n_floors"], 2);
    EXPECT_FALSE(plan.contains("freeform"));
    EXPECT_TRUE(plan["rooms_floors"].is_array());
    const char* order[] = {"chakra", "zone_target", "bp_cells", "bp_floors", "rooms_floors", "win_floors",
                           "elevation", "vent"};
    // The last key needs no presence check of its own: a missing \"vent\" has index -1, which
    // cannot be greater than the index of \"elevation\", so the order check fails.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_GE(indexOfKey(plan, order[i]), 0) << order[i];
        EXPECT_LT(indexOfKey(plan, order[i]), indexOfKey(plan, order[i + 1])) << order[i] << " < " << order[i + 1];
    }
}

TEST_F(DefaultHome, BalanceHasSeventeenZonesAndFiveElements) {
    const Dyn& b = (*rec)["balance"];
    ASSERT_EQ(b["zones"].size(), 17u);
    EXPECT_EQ(b["zones"][16]["code"], "C");
    ASSERT_EQ(b["elements"].size(), 5u);
    EXPECT_EQ(b["elements"][0]["element"], "Water");
    EXPECT_EQ(b["elements"][4]["element"], "Space");
    EXPECT_EQ(b["chakra"], true);
}

TEST_F(DefaultHome, ComplianceChecksTheLimitsAndFixedRules) {
    const Dyn& c = (*rec)["compliance"];
    const Dyn& checks = c["checks"];
    ASSERT_GE(checks.size(), 5u);
    EXPECT_EQ(checks[0]["rule"], "FSI (built-up ÷ plot)");
    // Each floor covers 1440 of the 2400 sq ft plot, which is the 60 % coverage below; two floors
    // make 2880, and 2880 / 2400 = 1.2.
    EXPECT_EQ(checks[0]["value"], 1.2);
    EXPECT_EQ(checks[0]["ok"], true);
    EXPECT_EQ(checks[1]["rule"], "Ground coverage");
    EXPECT_EQ(checks[1]["value"], 60);
    EXPECT_EQ(checks[2]["rule"], "Setback (all sides)");
    // The default setback of 0 fails against the minimum of 3, and the note tells an entry that
    // was never made from one that is too small.
    EXPECT_EQ(checks[2]["ok"], false);
    EXPECT_EQ(checks[2]["note"], "no setback entered");
    EXPECT_EQ(checks[3]["rule"], "Building height");
    EXPECT_EQ(checks[3]["value"], 21.0);
    EXPECT_EQ(checks.back()["rule"], "Open / Brahmasthan space");
    bool roomMin = false;
    // Starting rfind at position 0 lets it match only there, which makes this a prefix test. One
    // matching rule is enough, since the number of room checks depends on the plan.
    for (const auto& ch : checks) roomMin |= ch["rule"].get<std::string>().rfind("Min area · ", 0) == 0;
    EXPECT_TRUE(roomMin);
    EXPECT_EQ(c["total"], checks.size());
    EXPECT_EQ(c["limits"], Dyn::parse(R"({"max_fsi":1.75,"max_cov":65.0,"min_setback":3.0,"max_ht":45.0})"));
}

TEST_F(DefaultHome, CostIsFor2880SquareFeetAt1800) {
    const Dyn& cost = (*rec)["cost"];
    EXPECT_EQ(cost["built"], 2880);
    EXPECT_EQ(cost["rate"], 1800);
    // 2880 sq ft × 1800 = 5,184,000. The first split amount below is 22 % of that total, and the
    // first material quantity is 0.4 per square foot, 2880 × 0.4 = 1152.
    EXPECT_EQ(cost["total"], 5184000);
    EXPECT_EQ(cost["split"][0]["amount"], 1140480);
    EXPECT_EQ(cost["materials"][0]["qty"], 1152);
    EXPECT_EQ(cost["per_floor"], 1440);
    EXPECT_EQ(cost["floors"], 2);
}

TEST_F(DefaultHome, MassingAndServicesFollowTheFootprint) {
    EXPECT_EQ((*rec)["massing"]["floors"], 2);
    EXPECT_EQ((*rec)["massing"]["faces"].size(), 7u);
    EXPECT_EQ((*rec)["services"]["bays"], "3×5");
}

// ---- null cases and the path switch ----

TEST(BuildHouse, NoPlanForAMissingSide) {
    // NaN compares false with everything, so a plain \"side <= 0\" test would let it through;
    // infinity passes such a test too. PlanInput is filled in directly because JSON has no way to
    // write either value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> sizes[] = {{0, 60}, {40, 0}, {-40, 60}, {40, -1}, {nan, 60}, {40, nan},
                                               {inf, 60}, {40, -inf}};
    for (auto [l, b] : sizes) {
        PlanInput in;
        in.length = l;
        in.breadth = b;
        EXPECT_FALSE(buildHouse(in).has_value()) << l << " × " << b;
    }
}

TEST(BuildHouse, FreeFormPathIgnoresTheRectangle) {
    // Three or more points take the free-form path even when length is 0.
    PlanInput in = input(R"({"length":0,"breadth":-5,"setback":10,"tilt":23,"corners":{"NE":"cut"},
                             "roads":["N","E"],"points":[[0,0],[60,0],[0,60]]})");
    auto hp = buildHouse(in);
    ASSERT_TRUE(hp.has_value());
    const Dyn& plan = hp->plan;
    EXPECT_EQ(plan["freeform"], true);
    // The input asks for a tilt of 23, a setback of 10 and a cut corner, yet the plan must report
    // none of them.
    EXPECT_EQ(plan["tilt"], 0);
    EXPECT_EQ(plan["setback"], 0.0);
    EXPECT_TRUE(plan["corners"].empty());
    EXPECT_TRUE(plan["rooms_floors"].is_null());
    // The points form a right triangle, so the area is 60 × 60 / 2, with nothing taken from length
    // or breadth.
    EXPECT_EQ(plan["area"], 1800);
    // Every key of the free-form plan reaches the bundle unchanged.
    Dyn poly = housePlanPoly(in.points, false, 3, "", in.custom, "E", 2, 0, false, std::nullopt);
    // The literal arguments in the direct call are PlanInput's defaults, because the JSON sets
    // none of those fields. A new default has to be changed there as well, or this comparison
    // breaks.
    for (const auto& [k, v] : poly.items()) EXPECT_EQ(plan[k], v) << k;
}

TEST(BuildHouse, FreeFormNeedsThreePoints) {
    // Two points do not make an outline, so they are passed over and the rectangle decides: the
    // default length of 40 gives a plan, while a length of 0 gives none.
    PlanInput two = input(R"({"points":[[0,0],[60,0]]})");
    auto hp = buildHouse(two);
    ASSERT_TRUE(hp.has_value());
    EXPECT_FALSE(hp->plan.contains("freeform"));
    EXPECT_EQ(hp->plan["plot_len"], 40.0);
    PlanInput zero = input(R"({"length":0,"points":[[0,0],[60,0]]})");
    EXPECT_FALSE(buildHouse(zero).has_value());
}

// The rectangular path hands every input to housePlan: the bundle's plan holds
// housePlan's record unchanged (later stages only add keys).
struct RectCase {
    const char* name;
    const char* json;
    // The options expected to reach housePlan, written by hand so that they do not depend on the
    // reader under test.
    HousePlanArgs args;
    // These repeat what the JSON says or, where it is silent, the default: 40 by 60, 3 bedrooms,
    // facing E, 2 floors.
    double length, breadth;
    int bedrooms;
    const char* facing;
    int floors;
};

TEST(BuildHouse, RectangularPathPassesEveryInputToThePlan) {
    // Starts from default options and lets each case set just the ones that differ, so a table row
    // shows only what its JSON should change.
    auto args = [](auto fill) {
        HousePlanArgs a;
        fill(a);
        return a;
    };
    const RectCase cases[] = {
        {"four floors, basement, tilt, two cuts",
         R"({"length":50,"breadth":70,"floors":4,"basement":true,"tilt":23,"facing":"nne",
             "corners":{"NE":"cut","SW":"cut","SE":"normal"},"roads":["N","E"],"setback":4,"toilets":3})",
         args([](HousePlanArgs& a) {
             // Basement, tilt, corners, roads, setback and toilets all differ from their defaults
             // here, so an input dropped on the way to the plan can show up as a difference.
             a.basement = true;
             a.tilt = 23;
             a.corners = Dyn::parse(R"({"NE":"cut","SW":"cut","SE":"normal"})");
             a.roads = Dyn::parse(R"(["N","E"])");
             a.setback = 4;
             a.toilets = 3;
         }),
         50, 70, 3, "nne", 4},
        {"retail with a home above, stilt",
         R"({"length":30,"breadth":80,"biz":"retail","homeAbove":1,"floors":3,"stilt":true,"bedrooms":2})",
         args([](HousePlanArgs& a) {
             a.biz = "retail";
             a.homeAbove = 1;
             a.stilt = true;
         }),
         30, 80, 2, "E", 3},
        {"bungalow is a unit, not a premise", R"({"biz":"bungalow","floors":1})",
         args([](HousePlanArgs& a) { a.unit = "bungalow"; }), 40, 60, 3, "E", 1},
        {"villa", R"({"biz":"villa","facing":"SW"})", args([](HousePlanArgs& a) { a.unit = "villa"; }), 40, 60, 3,
         "SW", 2},
        {"home key makes a home", R"({"biz":"home"})", args([](HousePlanArgs&) {}), 40, 60, 3, "E", 2},
        {"custom business",
         R"({"biz":"custom","custom":{"name":"Bakery","rooms":"Oven, Counter, Store"},"floors":1})",
         args([](HousePlanArgs& a) {
             a.biz = "custom";
             a.custom = Dyn::parse(R"({"name":"Bakery","rooms":"Oven, Counter, Store"})");
         }),
         40, 60, 3, "E", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hp = buildHouse(input(c.json));
        ASSERT_TRUE(hp.has_value());
        // Copied because the table is const and the empty containers still have to be filled in.
        HousePlanArgs a = c.args;
        // PlanInput's empty defaults for the maps and lists.
        if (a.custom.is_null()) a.custom = Dyn::object();
        if (a.corners.is_null()) a.corners = Dyn::object();
        if (a.roads.is_null()) a.roads = Dyn::array();
        Dyn base = housePlan(c.length, c.breadth, c.bedrooms, c.facing, c.floors, a);
        // "notes" may gain the dissection's shortfall note at the end.
        for (const auto& [k, v] : base.items()) {
            if (k == "notes") {
                // Must be fatal, since the loop below indexes the bundle's notes by the length of
                // the direct plan's notes. Only that leading part has to match.
                ASSERT_GE(hp->plan[k].size(), v.size());
                for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(hp->plan[k][i], v[i]);
            } else {
                EXPECT_EQ(hp->plan[k], v) << k;
            }
        }
    }
}

TEST(BuildHouse, BungalowIsAHomeNamedAfterItsUnit) {
    auto hp = buildHouse(input(R"({"biz":"bungalow"})"));
    ASSERT_TRUE(hp.has_value());
    EXPECT_EQ(hp->plan["unit"], "bungalow");
    EXPECT_EQ(hp->plan["premise"], "");
    // G+1 is the ground floor plus one, from the default of two floors.
    EXPECT_EQ(hp->plan["type"], "Bungalow (G+1)");
}

TEST(BuildHouse, AnalysesGetTheirLimitsAndRate) {
    auto hp = buildHouse(input(R"({"maxFsi":1.0,"maxCov":50,"minSetback":5,"rate":2500,"setback":6})"));
    ASSERT_TRUE(hp.has_value());
    EXPECT_EQ(hp->compliance["limits"],
              Dyn::parse(R"({"max_fsi":1.0,"max_cov":50.0,"min_setback":5.0,"max_ht":45.0})"));
    // Coverage comes before FSI in this call. Both are plain numbers, so swapping them would still
    // compile and would check each against the wrong limit.
    EXPECT_EQ(hp->compliance, complianceCheck(hp->plan, 50, 1.0, 5));
    EXPECT_EQ((*findCheck(hp->compliance, "Setback (all sides)"))["ok"], true);
    // The limits are chosen so that one check passes and another fails: a setback of 6 meets the
    // minimum of 5, but coverage exceeds 50.
    EXPECT_EQ((*findCheck(hp->compliance, "Ground coverage"))["ok"], false);
    // Repeating the stage on the bundled plan shows that the rate got through and that the cost
    // belongs to this very plan.
    EXPECT_EQ(hp->cost, boqEstimate(hp->plan, 2500));
    EXPECT_EQ(hp->cost["rate"], 2500);
    EXPECT_EQ(hp->balance, zoneBalance(hp->plan));
}

TEST(BuildHouse, TargetsReachTheDissection) {
    auto plain = buildHouse(input("{}"));
    auto sized = buildHouse(input(R"({"targets":{"SW":400,"NE":60}})"));
    ASSERT_TRUE(plain && sized);
    // Shows only that the targets have an effect on the rooms; it does not check that any room
    // reaches its target size.
    EXPECT_NE(plain->plan["rooms_floors"], sized->plan["rooms_floors"]);
}

// ---- reading and writing ----

TEST(PlanInputFromDyn, MissingFieldsTakeTheStoreDefaults) {
    PlanInput p = input("{}");
    EXPECT_EQ(p.length, 40.0);
    EXPECT_EQ(p.breadth, 60.0);
    EXPECT_EQ(p.setback, 0.0);
    EXPECT_EQ(p.maxFsi, 1.75);
    EXPECT_EQ(p.maxCov, 65.0);
    EXPECT_EQ(p.minSetback, 3.0);
    EXPECT_EQ(p.rate, 1800.0);
    EXPECT_EQ(p.facing, "E");
    EXPECT_EQ(p.floors, 2);
    EXPECT_EQ(p.bedrooms, 3);
    EXPECT_EQ(p.tilt, 0);
    // No value is a state of its own, distinct from a count of 0.
    EXPECT_FALSE(p.toilets.has_value());
    EXPECT_FALSE(p.basement);
    EXPECT_FALSE(p.stilt);
    EXPECT_TRUE(p.corners.empty());
    EXPECT_TRUE(p.points.empty());
    EXPECT_TRUE(p.targets.empty());
    EXPECT_EQ(p.biz, "");
    EXPECT_EQ(p.homeAbove, 0);
    EXPECT_TRUE(p.roads.empty());
}

TEST(PlanInputFromDyn, ReadsEveryField) {
    // Values are picked to differ from the defaults, so an unread field is noticed. They also
    // cover number forms: a whole number is accepted for a decimal field such as maxFsi, and 4.0
    // is accepted for the integer bedrooms.
    PlanInput p = input(R"({"length":45.5,"breadth":70,"setback":3,"maxFsi":2,"maxCov":55.5,"minSetback":4,
        "rate":2100,"facing":"nne","floors":3,"bedrooms":4.0,"tilt":-12,"toilets":2,"basement":true,"stilt":true,
        "corners":{"NE":"cut"},"points":[[0,0],[10,0],[0,10]],"targets":{"SW":180.5},"biz":"custom","homeAbove":1,
        "custom":{"name":"Bakery","rooms":["Oven","Counter"]},"roads":["E","S"]})");
    EXPECT_EQ(p.length, 45.5);
    EXPECT_EQ(p.breadth, 70.0);
    EXPECT_EQ(p.setback, 3.0);
    EXPECT_EQ(p.maxFsi, 2.0);
    EXPECT_EQ(p.maxCov, 55.5);
    EXPECT_EQ(p.minSetback, 4.0);
    EXPECT_EQ(p.rate, 2100.0);
    EXPECT_EQ(p.facing, "nne");
    EXPECT_EQ(p.floors, 3);
    EXPECT_EQ(p.bedrooms, 4);
    EXPECT_EQ(p.tilt, -12);
    EXPECT_EQ(p.toilets, 2);
    EXPECT_TRUE(p.basement);
    EXPECT_TRUE(p.stilt);
    EXPECT_EQ(p.corners, Dyn::parse(R"({"NE":"cut"})"));
    EXPECT_EQ(p.points.size(), 3u);
    EXPECT_EQ(p.targets["SW"], 180.5);
    EXPECT_EQ(p.biz, "custom");
    EXPECT_EQ(p.homeAbove, 1);
    EXPECT_EQ(p.custom["name"], "Bakery");
    EXPECT_EQ(p.roads, Dyn::parse(R"(["E","S"])"));
    // Null is allowed for these two: it leaves toilets without a value and custom stays null. For
    // a plain number such as rate, null is an error.
    EXPECT_FALSE(input(R"({"toilets":null})").toilets.has_value());
    EXPECT_TRUE(input(R"({"custom":null})").custom.is_null());
}

TEST(PlanInputFromDyn, WrongKindsAreClearErrors) {
    // Each row pairs an input with a piece of its expected message. A misspelt key is refused
    // instead of quietly taking the default, 3000000000 is over the 32-bit limit of 2147483647,
    // and 1 does not count as true. The points rows cover entries that are not pairs, a point with
    // three numbers, and a text coordinate.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "JSON object"},
        {R"({"lenght":40})", "unknown plan field \"lenght\""},
        {R"({"length":"40"})", "\"length\" must be a number"},
        {R"({"rate":null})", "\"rate\" must be a number"},
        {R"({"facing":5})", "\"facing\" must be a text"},
        {R"({"floors":2.5})", "\"floors\" must be an integer"},
        {R"({"bedrooms":3000000000})", "\"bedrooms\" must be an integer"},
        {R"({"toilets":"auto"})", "\"toilets\" must be an integer"},
        {R"({"basement":1})", "\"basement\" must be true or false"},
        {R"({"corners":["NE"]})", "\"corners\" must be"},
        {R"({"corners":{"NE":1}})", "\"corners\" must be"},
        {R"({"points":[1,2,3]})", "\"points\" must be"},
        {R"({"points":[[0,0],[1,2,3],[4,4]]})", "\"points\" must be"},
        {R"({"points":[[0,0],["a",2],[4,4]]})", "\"points\" must be"},
        {R"({"targets":{"SW":"big"}})", "\"targets\" must be"},
        {R"({"custom":"Bakery"})", "\"custom\" must be"},
        {R"({"custom":{"rooms":[1,2]}})", "\"custom\" must be"},
        {R"({"roads":"N"})", "\"roads\" must be"},
        {R"({"roads":[1]})", "\"roads\" must be"},
    };
    for (auto [json, msg] : cases) {
        // A try block is used because the message matters as well as the type. If nothing is
        // thrown, ADD_FAILURE records it and the loop goes on to the next row; an exception of
        // another type is not caught here and fails the test.
        try {
            planInputFromDyn(Dyn::parse(json));
            ADD_FAILURE() << "no error for " << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(msg), std::string::npos) << json << ": " << e.what();
        }
    }
}

TEST(HousePlanToDyn, KeepsTheBundleOrderAndANullServicesRecord) {
    // The fields are filled by position, and the distinct numbers reveal two swapped records. The
    // empty services record must still be written as null, so its key does not vanish from the
    // output.
    HousePlan hp{Dyn::object(), Dyn(1), Dyn(2), Dyn(3), Dyn(), Dyn(5)};
    Dyn d = housePlanToDyn(hp);
    EXPECT_EQ(writeJson(d), R"({"plan":{},"compliance":1,"massing":2,"cost":3,"services":null,"balance":5})");
    EXPECT_EQ(hp.compliance, 1);  // the const overload leaves its argument alone
}

// ---- the command ----

TEST(PipelineCli, BuildsTheDefaultHome) {
    // The outer array is the argument list, holding one plan object, and the single quotes keep
    // the shell from splitting the JSON.
    auto r = runNakshara(R"(call buildHouse '[{"length":40,"breadth":60,"facing":"E","floors":2,"bedrooms":3}]')");
    ASSERT_EQ(r.status, 0);
    Dyn d = Dyn::parse(r.out);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"plan", "compliance", "massing", "cost", "services", "balance"}));
    EXPECT_EQ(d["balance"]["zones"].size(), 17u);
    EXPECT_EQ(d["cost"]["built"], 2880);
    EXPECT_EQ(d["cost"]["rate"], 1800);
    // The command prints exactly what the engine builds.
    auto hp = buildHouse(input(R"({"length":40,"breadth":60,"facing":"E","floors":2,"bedrooms":3})"));
    // Compares the text itself, so key order, number formatting and the single closing newline all
    // count.
    EXPECT_EQ(r.out, writeJson(housePlanToDyn(*hp)) + "\n");
}

TEST(PipelineCli, NullAndFreeForm) {
    // A plot without a usable side is a valid question with no plan as its answer, so the command
    // prints null.
    EXPECT_EQ(runNakshara(R"(call buildHouse '[{"length":0}]')").out, "null\n");
    auto r = runNakshara(R"(call buildHouse '[{"points":[[0,0],[40,0],[20,50]]}]')");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Dyn::parse(r.out)["plan"]["freeform"], true);
}

TEST(PipelineCli, BadInputExitsWithStatusTwo) {
    // Four kinds of bad call share one status: a field of the wrong kind, no argument at all, an
    // array where the plan object belongs, and 1e999, which is too large for a double.
    EXPECT_EQ(runNakshara(R"(call buildHouse '[{"floors":"two"}]')").status, 2);
    EXPECT_EQ(runNakshara(R"(call buildHouse '[]')").status, 2);
    EXPECT_EQ(runNakshara(R"(call buildHouse '[[40,60]]')").status, 2);
    EXPECT_EQ(runNakshara(R"(call buildHouse '[{"length":1e999}]')").status, 2);
}
