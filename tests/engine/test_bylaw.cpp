// Bylaw check and cost estimate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bylaw.h"
#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/pipeline.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// A finished-looking plan record with just the keys the two analyses read.
Dyn plan(double fsi = 1.2, long long n = 2, double setback = 0) {
    // The defaults agree with each other: 1440 sq ft on each of 2 floors makes 2880, which at FSI
    // 1.2 means a 2400 sq ft plot, of which 1440 is 60%. Passing another fsi or n changes that key
    // alone, so a test can move one check and leave the rest as they were.
    Dyn p = Dyn::object();
    p["coverage"] = 60;
    p["ground_built"] = 1440;
    p["total_built"] = 2880;
    p["fsi"] = fsi;
    p["setback"] = setback;
    p["n_floors"] = n;
    p["carpet"] = 2448;
    p["schedule"] = Dyn::array();
    p["circulation"] = 120;
    return p;
}

// The limits shared by most tests here: 65% coverage, FSI 1.75 and a 3 ft setback. The default
// plan has no setback, so it fails that one check unless a test passes 3.
Dyn compliance(const Dyn& p) { return complianceCheck(p, 65, 1.75, 3); }

// Returns a reference into rec. Keep the record in a local variable if the result is used beyond
// one statement; a temporary is fine only within the same expression. A missing rule throws, so
// the test fails with the rule's name.
const Dyn& checkNamed(const Dyn& rec, const std::string& rule) {
    for (const auto& c : rec["checks"])
        if (c["rule"] == rule) return c;
    throw std::runtime_error("no check " + rule);
}

// Keeps the order of the checks, which several tests compare.
std::vector<std::string> rules(const Dyn& rec) {
    std::vector<std::string> r;
    for (const auto& c : rec["checks"]) r.push_back(c["rule"].get<std::string>());
    return r;
}

// Only room and area differ between rows; the fixed values just fill the row out.
Dyn scheduleRow(const std::string& room, long long area) {
    Dyn r = Dyn::object();
    r["room"] = room;
    r["zone"] = "SW";
    r["w"] = 10;
    r["h"] = 10;
    r["area"] = area;
    r["pct"] = 5;
    r["target"] = area;
    r["delta"] = 0;
    return r;
}

}  // namespace

// ---- complianceCheck ----

TEST(ComplianceCheck, WholeRecordOfATypicalPlan) {
    // Setback 0 makes one check fail and the Store row adds none, so the record has 4 site checks,
    // 1 room and the open centre: 5 of 6 passed.
    Dyn p = plan(1.2, 2, 0);
    p["schedule"].push_back(scheduleRow("Master Bedroom", 168));
    p["schedule"].push_back(scheduleRow("Store", 40));
    // Comparing the text pins key order and number types as well: coverage stays the integer 60
    // while its limit is written 65.0.
    EXPECT_EQ(writeJson(compliance(p)),
              R"J({"checks":[)J"
              R"J({"rule":"FSI (built-up ÷ plot)","value":1.2,"limit":1.75,"ok":true,"unit":"","note":""},)J"
              R"J({"rule":"Ground coverage","value":60,"limit":65.0,"ok":true,"unit":"%","note":""},)J"
              R"J({"rule":"Setback (all sides)","value":0.0,"limit":3.0,"ok":false,"unit":"ft","note":"no setback entered"},)J"
              R"J({"rule":"Building height","value":21.0,"limit":45.0,"ok":true,"unit":"ft","note":"@10.5 ft/floor"},)J"
              R"J({"rule":"Min area · Master Bedroom","value":168,"limit":100,"ok":true,"unit":"sq ft","note":"Habitable"},)J"
              R"J({"rule":"Open / Brahmasthan space","value":120,"limit":1,"ok":true,"unit":"sq ft","note":""}],)J"
              R"J("ok":false,"passed":5,"total":6,)J"
              R"J("limits":{"max_fsi":1.75,"max_cov":65.0,"min_setback":3.0,"max_ht":45.0}})J");
}

TEST(ComplianceCheck, FsiToleranceAndNote) {
    // The verdict and the note use different comparisons. An excess of 0.0000005 still passes and
    // 0.0000011 does not, so the tolerance lies near one millionth; the note appears as soon as
    // the value is above the limit, even when the check passes.
    struct Case {
        double fsi;
        bool ok;
        const char* note;
    };
    const Case cases[] = {
        {1.75, true, ""},
        {1.7500005, true, "reduce floors / footprint"},  // inside the tolerance, yet above the limit
        {1.7500011, false, "reduce floors / footprint"},
        {1.76, false, "reduce floors / footprint"},
        {0.0, true, ""},
    };
    for (const auto& c : cases) {
        const Dyn rec = compliance(plan(c.fsi));
        const Dyn& ch = checkNamed(rec, "FSI (built-up ÷ plot)");
        EXPECT_EQ(ch["ok"], c.ok) << c.fsi;
        EXPECT_EQ(ch["note"], c.note) << c.fsi;
    }
    // An integer 0 (plot of no area) is carried as it is.
    Dyn p = plan();
    p["fsi"] = 0;
    EXPECT_EQ(writeJson(checkNamed(compliance(p), "FSI (built-up ÷ plot)")["value"]), "0");
}

TEST(ComplianceCheck, CoverageIsInclusive) {
    const std::pair<double, bool> cases[] = {{60, true}, {65, true}, {65.5, false}, {100, false}};
    // First the limit moves against a fixed 60%, then the coverage moves against a fixed 65%.
    // Equality passes in both directions.
    for (const auto& [maxCov, ok] : {std::pair<double, bool>{65, true}, {60, true}, {59.9, false}}) {
        EXPECT_EQ(checkNamed(complianceCheck(plan(), maxCov, 1.75, 3), "Ground coverage")["ok"], ok) << maxCov;
    }
    for (const auto& [cov, ok] : cases) {
        Dyn p = plan();
        p["coverage"] = cov;
        EXPECT_EQ(checkNamed(compliance(p), "Ground coverage")["ok"], ok) << cov;
    }
}

TEST(ComplianceCheck, SetbackRoundsForShowButJudgesUnrounded) {
    // The shown value is rounded to one decimal, but the verdict uses the entered one. 2.9999995
    // is short by less than a millionth and passes, while 2.99999 also shows 3.0 and fails.
    // Comparing the rounded value would pass both.
    struct Case {
        double setback;
        const char* value;
        bool ok;
        const char* note;
    };
    const Case cases[] = {
        {0, "0.0", false, "no setback entered"},
        {2.9999995, "3.0", true, ""},
        {2.99999, "3.0", false, ""},  // shows 3.0 but fails
        {3, "3.0", true, ""},
        {2.25, "2.2", false, ""},  // half to even
        {0.04, "0.0", false, ""},  // not zero: no note
        {5, "5.0", true, ""},
    };
    for (const auto& c : cases) {
        const Dyn rec = compliance(plan(1.2, 2, c.setback));
        const Dyn& ch = checkNamed(rec, "Setback (all sides)");
        EXPECT_EQ(writeJson(ch["value"]), c.value) << c.setback;
        EXPECT_EQ(ch["ok"], c.ok) << c.setback;
        EXPECT_EQ(ch["note"], c.note) << c.setback;
    }
    Dyn p = plan();
    // A missing setback reads as zero and gets the same note.
    p.erase("setback");
    EXPECT_EQ(checkNamed(compliance(p), "Setback (all sides)")["note"], "no setback entered");
}

TEST(ComplianceCheck, HeightAtTenAndAHalfFeetPerStorey) {
    // The limit of 45 ft falls between 4 storeys (4 x 10.5 = 42) and 5 (52.5).
    const std::tuple<long long, const char*, bool> cases[] = {
        {1, "10.5", true}, {2, "21.0", true}, {4, "42.0", true}, {5, "52.5", false}};
    for (const auto& [n, value, ok] : cases) {
        const Dyn rec = compliance(plan(1.2, n));
        const Dyn& ch = checkNamed(rec, "Building height");
        EXPECT_EQ(writeJson(ch["value"]), value) << n;
        EXPECT_EQ(ch["ok"], ok) << n;
        EXPECT_EQ(ch["limit"], 45.0);
    }
}

TEST(ComplianceCheck, RoomMinimums) {
    // A null note marks rooms with no minimum. The other rows sit at or near the edge, such as 28
    // and 30 for a bath: the minimum itself passes. Matching ignores case (STUDY), and a name that
    // fits two categories takes the bath rule, which is tried first.
    struct Case {
        const char* room;
        long long area;
        const char* note;  // nullptr: no check
        int minimum;
        bool ok;
    };
    const Case cases[] = {
        {"Store", 20, nullptr, 0, false},
        {"Pooja", 20, nullptr, 0, false},
        {"Attached Bath", 28, "Bath/WC", 30, false},
        {"Toilet", 30, "Bath/WC", 30, true},
        {"WC", 12, "Bath/WC", 30, false},
        {"Wash Area", 31, "Bath/WC", 30, true},
        {"Kitchen", 49, "Kitchen", 50, false},
        {"Guest Room", 100, "Habitable", 100, true},
        {"Children's Bedroom", 99, "Habitable", 100, false},
        {"Living / Dining", 220, "Habitable", 100, true},
        {"Family Lounge", 150, "Habitable", 100, true},
        {"Master Bedroom / Toilet", 150, "Bath/WC", 30, true},  // the first matching row wins
        {"STUDY", 80, "Habitable", 100, false},
        {"Dining Hall", 300, "Habitable", 100, true},
    };
    for (const auto& c : cases) {
        // The rule is looked up directly as well as through the whole check, so both paths have to
        // agree on category and minimum.
        const auto rule = roomMin(c.room);
        Dyn p = plan();
        p["schedule"].push_back(scheduleRow(c.room, c.area));
        const Dyn rec = compliance(p);
        if (!c.note) {
            EXPECT_FALSE(rule.has_value()) << c.room;
            // Five is the base count: FSI, coverage, setback, height and open centre. A room
            // without a rule adds nothing to it.
            EXPECT_EQ(rec["total"], 5) << c.room;
            continue;
        }
        ASSERT_TRUE(rule.has_value()) << c.room;
        EXPECT_EQ(rule->category, c.note);
        EXPECT_EQ(rule->minimum, c.minimum);
        const Dyn& ch = checkNamed(rec, std::string("Min area · ") + c.room);
        EXPECT_EQ(ch["value"], c.area);
        // Compared as text so that the limit stays an integer, "100" and not "100.0", unlike the
        // site limits.
        EXPECT_EQ(writeJson(ch["limit"]), std::to_string(c.minimum)) << c.room;
        EXPECT_EQ(ch["ok"], c.ok) << c.room;
        EXPECT_EQ(ch["unit"], "sq ft");
        EXPECT_EQ(ch["note"], c.note);
    }
}

TEST(ComplianceCheck, ScheduleChecksKeepTheirOrderBeforeTheOpenCentre) {
    // Setback 3 removes the only failing check of the default plan, so all 8 can pass: 4 site
    // checks, 3 rooms (Store has no rule) and the open centre.
    Dyn p = plan(1.2, 2, 3);
    for (const char* r : {"Kitchen", "Store", "Toilet", "Living Room"}) p["schedule"].push_back(scheduleRow(r, 120));
    EXPECT_EQ(rules(compliance(p)),
              (std::vector<std::string>{"FSI (built-up ÷ plot)", "Ground coverage", "Setback (all sides)",
                                        "Building height", "Min area · Kitchen", "Min area · Toilet",
                                        "Min area · Living Room", "Open / Brahmasthan space"}));
    const Dyn rec = compliance(p);
    EXPECT_EQ(rec["passed"], 8);
    EXPECT_EQ(rec["total"], 8);
    EXPECT_EQ(rec["ok"], true);
}

TEST(ComplianceCheck, NoOpenCentreFails) {
    // With the setback met, the open centre is the only check that can fail, which gives 4 passed
    // of 5.
    Dyn p = plan(1.2, 2, 3);
    p["circulation"] = 0;
    const Dyn rec = compliance(p);
    EXPECT_EQ(checkNamed(rec, "Open / Brahmasthan space")["ok"], false);
    EXPECT_EQ(rec["ok"], false);
    EXPECT_EQ(rec["passed"], 4);
    // Missing circulation is reported as 0, which is below the limit of 1 and so fails too.
    p.erase("circulation");
    EXPECT_EQ(checkNamed(compliance(p), "Open / Brahmasthan space")["value"], 0);
}

TEST(ComplianceCheck, OddRecordsNeverFail) {
    // Covers a plan that is not an object, a text where a number belongs, and schedule rows that
    // are null or have a numeric room name.
    for (const char* p : {"{}", "[]", "null", R"({"fsi":"x","schedule":[null,{"room":5},{"room":"Kitchen"}]})"}) {
        Dyn rec;
        ASSERT_NO_THROW(rec = compliance(Dyn::parse(p))) << p;
        // The five base checks must be there even when the plan has nothing to read.
        EXPECT_GE(rec["total"].get<int>(), 5) << p;
        // No null may reach the output; values that cannot be read are replaced, not passed on.
        EXPECT_EQ(writeJson(rec).find("null"), std::string::npos) << writeJson(rec);
    }
}

// ---- boqEstimate ----

TEST(BoqEstimate, TwoThousandSquareFeetAt1800) {
    Dyn p = plan();
    // The quantities follow from 2000 sq ft alone: 0.4 bags of cement, 4 kg of steel, 8 bricks,
    // 1.8 cft of sand and 1.35 cft of aggregate per sq ft. The money is 2000 x 1800 = 3,600,000,
    // of which 22% is 792,000.
    p["total_built"] = 2000;
    const Dyn c = boqEstimate(p, 1800);
    EXPECT_EQ(c["total"], 3600000);
    EXPECT_EQ(writeJson(c["split"][0]), R"({"head":"RCC / structure","pct":22,"amount":792000})");
    EXPECT_EQ(writeJson(c["materials"]),
              R"J([{"item":"Cement","qty":800,"unit":"bags"},{"item":"Steel (TMT)","qty":8000,"unit":"kg"},)J"
              R"J({"item":"Bricks","qty":16000,"unit":"nos"},{"item":"Sand","qty":3600,"unit":"cft"},)J"
              R"J({"item":"Aggregate","qty":2700,"unit":"cft"}])J");
}

TEST(BoqEstimate, WholeRecordFor2880SquareFeet) {
    // This plan has no room lists, so doors comes out as 1, the count for the main door alone. The
    // other figures scale with 2880 sq ft: cement is 2880 x 0.4 = 1152 bags.
    EXPECT_EQ(writeJson(boqEstimate(plan(), 1800)),
              R"J({"built":2880,"rate":1800,"total":5184000,"split":[)J"
              R"J({"head":"RCC / structure","pct":22,"amount":1140480},)J"
              R"J({"head":"Brick masonry","pct":10,"amount":518400},)J"
              R"J({"head":"Flooring & tiling","pct":12,"amount":622080},)J"
              R"J({"head":"Doors & windows","pct":12,"amount":622080},)J"
              R"J({"head":"Painting & finishes","pct":14,"amount":725760},)J"
              R"J({"head":"Plumbing & sanitary","pct":8,"amount":414720},)J"
              R"J({"head":"Electrical","pct":7,"amount":362880},)J"
              R"J({"head":"Waterproofing","pct":3,"amount":155520},)J"
              R"J({"head":"Misc / contingency","pct":12,"amount":622080}],)J"
              R"J("materials":[{"item":"Cement","qty":1152,"unit":"bags"},{"item":"Steel (TMT)","qty":11520,"unit":"kg"},)J"
              R"J({"item":"Bricks","qty":23040,"unit":"nos"},{"item":"Sand","qty":5184,"unit":"cft"},)J"
              R"J({"item":"Aggregate","qty":3888,"unit":"cft"}],)J"
              R"J("doors":1,"carpet":2448,"per_floor":1440,"floors":2})J");
}

TEST(BoqEstimate, RatesAndRounding) {
    Dyn p = plan();
    p["total_built"] = 2000;
    // A negative rate is treated as 0, so neither the total nor a share can go below zero.
    for (double rate : {0.0, -500.0}) {
        const Dyn c = boqEstimate(p, rate);
        EXPECT_EQ(c["rate"], 0);
        EXPECT_EQ(c["total"], 0);
        for (const auto& s : c["split"]) EXPECT_EQ(s["amount"], 0);
        EXPECT_EQ(c["materials"][0]["qty"], 800);  // materials do not depend on the rate
    }
    // The rate shown is truncated; the total uses the full rate.
    const Dyn c = boqEstimate(p, 1800.9);
    EXPECT_EQ(c["rate"], 1800);
    // 2000 x 1800.9 = 3,601,800. Using the truncated rate would give 3,600,000, so multiplying the
    // shown rate by the area need not match the total.
    EXPECT_EQ(c["total"], 3601800);
    // Shares of 350 rupees round half to even: 10.5 -> 10, 24.5 -> 24, 77.0, 49.0.
    p["total_built"] = 1;
    const Dyn small = boqEstimate(p, 350);
    std::vector<long long> amounts;
    for (const auto& s : small["split"]) amounts.push_back(s["amount"].get<long long>());
    // These add up to 349, not 350: each share is rounded on its own and the difference is not
    // made up elsewhere.
    EXPECT_EQ(amounts, (std::vector<long long>{77, 35, 42, 42, 49, 28, 24, 10, 42}));
    // The pct column sums to 100.
    int pct = 0;
    for (const auto& s : small["split"]) pct += s["pct"].get<int>();
    EXPECT_EQ(pct, 100);
}

TEST(BoqEstimate, DoorsCountGroundRoomsThatAreNotCourts) {
    Dyn p = plan();
    Dyn rects = Dyn::array();
    for (int i = 0; i < 6; ++i)
        rects.push_back(Dyn::parse(R"({"code":"N","label":"Room","x":0.0,"y":0.0,"w":0.1,"h":0.1,"door":"B","court":false})"));
    rects.push_back(Dyn::parse(R"({"code":"C","label":"Courtyard","x":0.4,"y":0.4,"w":0.2,"h":0.2,"door":null,"court":true})"));
    Dyn upper = rects;
    // The upper floor gets a seventh room, so counting the wrong floor would give a different
    // number.
    upper.push_back(rects[0]);
    p["rooms_floors"] = Dyn::array({Dyn::array({"Ground Floor", {{"rects", rects}, {"corridor", nullptr}}}),
                                    Dyn::array({"Floor 1 (Upper)", {{"rects", upper}, {"corridor", nullptr}}})});
    // Six rooms on the ground floor plus one; the courtyard is left out.
    EXPECT_EQ(boqEstimate(p, 1800)["doors"], 7);
    // The blueprint counts its centre cell as the court.
    p.erase("rooms_floors");
    p["bp_floors"] = Dyn::parse(R"([["Ground Floor", [{"code":"NE","bx":0,"by":0,"bw":0.3,"bh":0.3,"label":"Pooja","door":"B"},
                                                      {"code":"C","bx":0.3,"by":0.3,"bw":0.3,"bh":0.3,"label":"Courtyard","door":null}]]])");
    // One room besides the court, plus one.
    EXPECT_EQ(boqEstimate(p, 1800)["doors"], 2);
}

TEST(BoqEstimate, MissingOptionalKeys) {
    const Dyn c = boqEstimate(Dyn::parse(R"({"total_built": 1000})"), 1800);
    EXPECT_EQ(writeJson(c["carpet"]), "0");
    EXPECT_EQ(writeJson(c["per_floor"]), "0");
    // Unlike the areas, which fall back to 0, the floors fall back to 1.
    EXPECT_EQ(c["floors"], 1);
    EXPECT_EQ(c["doors"], 1);
    // No usable built area here, so the total is 0 even at a huge rate.
    for (const char* p : {"{}", "null", R"({"total_built":"x","carpet":null})"}) {
        Dyn rec;
        ASSERT_NO_THROW(rec = boqEstimate(Dyn::parse(p), 1e308)) << p;
        EXPECT_EQ(rec["total"], 0);
        EXPECT_EQ(writeJson(rec).find("null"), std::string::npos);
    }
    // An overflowing product saturates instead of failing.
    ASSERT_NO_THROW(boqEstimate(Dyn::parse(R"({"total_built": 1e300})"), 1e300));
}

// ---- end to end ----

TEST(Bylaw, DefaultHomeEndToEnd) {
    Dyn plan = housePlan(40, 60, 3, "E", 2);
    // Both steps work on the plan itself and come before the analyses, which read the rooms for
    // the minimum areas and the door count.
    attachBlueprint(plan);
    solveDissection(plan);
    const Dyn rec = complianceCheck(plan, 65, 1.75, 3);
    const std::vector<std::string> r = rules(rec);
    // The entries are indexed next. Six is the least to expect: four site checks, at least one
    // room and the open centre.
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[0], "FSI (built-up ÷ plot)");
    EXPECT_EQ(r[1], "Ground coverage");
    EXPECT_EQ(r[2], "Setback (all sides)");
    EXPECT_EQ(r[3], "Building height");
    EXPECT_EQ(r.back(), "Open / Brahmasthan space");
    size_t minChecks = 0;
    for (const auto& s : r) minChecks += s.rfind("Min area · ", 0) == 0;
    EXPECT_GE(minChecks, 1u);
    // 40 x 60 is 2400 sq ft; 60% of it is 1440 per floor, 2880 on two floors, and 2880 / 2400 =
    // 1.2.
    EXPECT_EQ(rec["checks"][0]["value"], 1.2);
    EXPECT_EQ(rec["checks"][1]["value"], 60);
    EXPECT_EQ(writeJson(rec["checks"][3]["value"]), "21.0");
    EXPECT_EQ(rec["total"].get<size_t>(), r.size());

    const Dyn cost = boqEstimate(plan, 1800);
    EXPECT_EQ(cost["built"], 2880);
    EXPECT_EQ(cost["rate"], 1800);
    EXPECT_EQ(cost["total"], 5184000);
    EXPECT_EQ(cost["per_floor"], 1440);
    EXPECT_EQ(cost["carpet"], 2448);
    EXPECT_EQ(cost["floors"], 2);
    // An estimate that found no rooms gives 1, so at least 2 shows that the solved rooms were
    // counted.
    EXPECT_GE(cost["doors"].get<int>(), 2);
}

TEST(Bylaw, DefaultHomeThroughThePipeline) {
    // 40 x 60, facing E, 2 floors, 3 bedrooms: the store's defaults.
    const auto hp = buildHouse(PlanInput{});
    ASSERT_TRUE(hp.has_value());
    // Exact counts, so a change in the number of zones or elements has to be made here as well.
    EXPECT_EQ(hp->balance["zones"].size(), 17u);
    EXPECT_EQ(hp->balance["elements"].size(), 5u);
    const std::vector<std::string> r = rules(hp->compliance);
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 4),
              (std::vector<std::string>{"FSI (built-up ÷ plot)", "Ground coverage", "Setback (all sides)", "Building height"}));
    EXPECT_EQ(r.back(), "Open / Brahmasthan space");
    // The first room check follows the height check directly, with nothing in between.
    EXPECT_EQ(r[4].rfind("Min area · ", 0), 0u);
    EXPECT_EQ(hp->cost["built"], 2880);
    EXPECT_EQ(hp->cost["rate"], 1800);
    EXPECT_EQ(hp->cost["total"], 5184000);
    // The analyses agree with running them on the finished plan record.
    EXPECT_EQ(writeJson(hp->compliance), writeJson(complianceCheck(hp->plan, 65, 1.75, 3)));
    EXPECT_EQ(writeJson(hp->cost), writeJson(boqEstimate(hp->plan, 1800)));
}

// ---- command line ----

TEST(BylawCli, ComplianceAndCost) {
    const std::string p = writeJson(plan(1.2, 2, 3));
    // callOp takes the positional arguments as one JSON array. An optional third parameter holds
    // arguments given by name, which fill in what the array leaves out.
    CliResult o = callOp("complianceCheck", "[" + p + ",65,1.75,3]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, writeJson(complianceCheck(plan(1.2, 2, 3), 65, 1.75, 3)) + "\n");
    // The FSI limit differs from the usual 1.75, so the output proves that the named value was
    // used.
    o = callOp("complianceCheck", "[" + p + "]", R"({"maxCov":65,"maxFsi":1.0,"minSetback":3})");
    ASSERT_EQ(o.status, 0);
    EXPECT_NE(o.out.find(R"("limits":{"max_fsi":1.0,"max_cov":65.0,"min_setback":3.0,"max_ht":45.0})"), std::string::npos);
    o = callOp("boqEstimate", "[" + p + ",1800]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind(R"({"built":2880,"rate":1800,"total":5184000,)", 0), 0u);
    // A negative rate is not an input error here: the command succeeds and reports a rate of 0, as
    // the direct call does.
    o = callOp("boqEstimate", "[" + p + "]", R"({"rate":-5})");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind(R"({"built":2880,"rate":0,"total":0,)", 0), 0u);
}

TEST(BylawCli, DefaultHomePlanRecordRoundTrip) {
    const auto hp = buildHouse(PlanInput{});
    ASSERT_TRUE(hp.has_value());
    // The plan goes out as JSON and is read back by each command. The results match the pipeline's
    // text only if key order and the difference between integers and decimals survive the trip.
    const std::string p = writeJson(hp->plan);
    CliResult o = callOp("complianceCheck", "[" + p + ",65,1.75,3]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, writeJson(hp->compliance) + "\n");
    o = callOp("boqEstimate", "[" + p + ",1800]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, writeJson(hp->cost) + "\n");
    o = callOp("zoneBalance", "[" + p + "]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, writeJson(hp->balance) + "\n");
}

TEST(BylawCli, BadInputExitsWithStatusTwo) {
    const std::string p = writeJson(plan());
    // In order: no rate, a rate given as text, a plan that is an array, one argument too few, one
    // too many, and a number too large for a double. The command line is stricter than the direct
    // calls, which accept odd plan records and fill in defaults.
    const std::pair<const char*, std::string> bad[] = {
        {"boqEstimate", "[" + p + "]"},
        {"boqEstimate", "[" + p + ",\"1800\"]"},
        {"boqEstimate", "[[],1800]"},
        {"complianceCheck", "[" + p + ",65,1.75]"},
        {"complianceCheck", "[" + p + ",65,1.75,3,4]"},
        {"complianceCheck", R"([{"fsi":1e999},65,1.75,3])"},
    };
    for (const auto& [op, args] : bad) EXPECT_EQ(callOp(op, args).status, 2) << op << " " << args;
    // An unknown argument name is refused as well; it does not stand in for the missing rate.
    EXPECT_EQ(callOp("boqEstimate", "[" + p + "]", R"({"price":5})").status, 2);
}
