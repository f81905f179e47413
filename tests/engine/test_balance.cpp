// Zone balance: ground rects, item placement, statuses, weight, scores.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/chakra.h"
#include "engine/compass.h"
#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/plan.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// x and y are the item's centre as fractions of the plot, from the North-West corner with y
// growing southwards, and area is a share of the plot: 0.2 weighs 20. The default of 0 places an
// item without giving it weight.
Dyn item(const std::string& label, double x, double y, double area = 0.0) {
    Dyn it = Dyn::object();
    it["label"] = label;
    it["x"] = x;
    it["y"] = y;
    it["area"] = area;
    return it;
}

Dyn list(std::initializer_list<Dyn> xs) {
    Dyn l = Dyn::array();
    for (const auto& x : xs) l.push_back(x);
    return l;
}

// The dims record is width, depth, tilt in degrees and, as an optional fourth entry, the outline
// polygon.
Dyn square() { return Dyn::array({40, 40, 0}); }

Dyn balance(const Dyn& items, const Dyn& corners = Dyn::object(), const Dyn& cuts = Dyn::array(),
            const Dyn& dims = square()) {
    return balanceOf(items, corners, cuts, false, dims);
}

// Returns a reference into rec, so a temporary record is good for one full expression. An unknown
// code throws, which stops the test at the lookup instead of comparing a null.
const Dyn& zone(const Dyn& rec, const std::string& code) {
    for (const auto& z : rec["zones"])
        if (z["code"] == code) return z;
    throw std::runtime_error("no zone " + code);
}

std::string status(const Dyn& rec, const std::string& code) { return zone(rec, code)["status"].get<std::string>(); }

const Dyn& element(const Dyn& rec, const std::string& name) {
    for (const auto& e : rec["elements"])
        if (e["element"] == name) return e;
    throw std::runtime_error("no element " + name);
}

// One neutral (guide-less) item in the middle of each compass zone of a square.
Dyn ringOf(const std::string& label) {
    Dyn items = Dyn::array();
    for (int i = 0; i < 16; ++i) {
        // Bearings run clockwise from North in steps of 22.5 degrees; cos is subtracted because y
        // grows southwards. i = 4 gives 90 degrees and (0.95, 0.5), due East. The radius of 0.45
        // keeps the points out of the centre ninth.
        const double a = rad(22.5 * i);
        items.push_back(item(label, 0.5 + 0.45 * std::sin(a), 0.5 - 0.45 * std::cos(a)));
    }
    return items;
}

}  // namespace

// ---- groundRects ----

TEST(GroundRects, DissectionRectsWithPzFallbackAndNullZoneTaps) {
    Dyn plan = Dyn::parse(R"({
      "rooms_floors": [
        ["Basement", {"rects": [{"code":"N","label":"B","x":0.0,"y":0.0,"w":1.0,"h":1.0,"door":null,"court":false}], "corridor": null}],
        ["Ground Floor", {"rects": [
          {"code":"SW","label":"Master Bedroom","x":0.0,"y":0.6,"w":0.4,"h":0.4,"wft":16,"hft":24,"area":384,
           "tgt_raw":150.0,"door":"T","court":false,"furn":[],"pz":"S","zx":0.2,"zy":0.75},
          {"code":"C","label":"Courtyard","x":0.4,"y":0.4,"w":0.2,"h":0.2,"door":null,"court":true,"furn":[]}
        ], "corridor": {"x":0.0,"y":0.3,"w":1.0,"h":0.05}}]
      ],
      "bp_floors": [["Ground Floor", [{"code":"NE","bx":0.1,"by":0.1,"bw":0.2,"bh":0.2,"label":"X","door":null}]]]
    })");
    // The basement comes first in the plan, so a pick by position would fail: the ground floor is
    // found by its name. Two rects come back, so the corridor is not among them.
    Dyn g = groundRects(plan);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(keysOf(g[0]), (std::vector<std::string>{"x", "y", "w", "h", "label", "code", "door", "court", "pz", "zx", "zy"}));
    // Comparing the written text fixes key order and number format too. Sizes in feet, target
    // areas and furniture are left behind.
    EXPECT_EQ(writeJson(g[0]),
              R"({"x":0.0,"y":0.6,"w":0.4,"h":0.4,"label":"Master Bedroom","code":"SW","door":"T","court":false,"pz":"S","zx":0.2,"zy":0.75})");
    EXPECT_EQ(g[1]["pz"], "C");  // no "pz": the code stands in
    EXPECT_TRUE(g[1]["court"].get<bool>());
    EXPECT_TRUE(g[1]["zx"].is_null());
}

TEST(GroundRects, BlueprintCellsWhenThereIsNoDissection) {
    Dyn plan = Dyn::parse(R"({
      "rooms_floors": null,
      "bp_floors": [["Ground Floor", [
        {"code":"NE","bx":0.6,"by":0.0,"bw":0.4,"bh":0.3,"label":"Pooja","door":"B","furn":[]},
        {"code":"C","bx":0.3,"by":0.3,"bw":0.3,"bh":0.4,"label":"Courtyard","door":null,"furn":[]}]]]
    })");
    Dyn g = groundRects(plan);
    ASSERT_EQ(g.size(), 2u);
    // bx, by, bw and bh become x, y, w and h, and no pz or tap keys are added. The cells carry no
    // court field, so the flag is worked out from the cell.
    EXPECT_EQ(writeJson(g[0]), R"({"x":0.6,"y":0.0,"w":0.4,"h":0.3,"label":"Pooja","code":"NE","door":"B","court":false})");
    EXPECT_TRUE(g[1]["court"].get<bool>());
}

TEST(GroundRects, NoGroundFloorAnywhereGivesNothing) {
    const char* plans[] = {
        R"({})",
        R"J({"rooms_floors": [["Floor 1 (Upper)", {"rects": [{"x":0}]}]], "bp_floors": []})J",
        R"({"bp_floors": [["Basement", [{"bx":0}]]]})",
        R"({"rooms_floors": 5, "bp_floors": "x"})",
        R"([])",
    };
    // Missing floors, upper or basement floors alone, wrong types and a plan that is an array end
    // the same way: an empty result, not an exception.
    for (const char* p : plans) EXPECT_TRUE(groundRects(Dyn::parse(p)).empty()) << p;
}

// ---- balanceOf: placement ----

TEST(BalanceOf, EmptyPlainRectangle) {
    Dyn b = balance(Dyn::array());
    ASSERT_EQ(b["zones"].size(), 17u);
    ASSERT_EQ(b["elements"].size(), 5u);
    for (const auto& z : b["zones"]) {
        // An empty compass zone is open, worth 75, whereas an empty centre is what the rules want
        // and is balanced, worth 100. Hence 16 × 0.75 + 1 = 13 for the score below.
        EXPECT_EQ(z["status"], z["code"] == "C" ? "balanced" : "open") << z["code"];
        EXPECT_TRUE(z["rooms"].empty());
        EXPECT_EQ(z["corner"], "");
    }
    EXPECT_EQ(writeJson(b["weight"]), R"({"sw":0,"ne":0,"ok":true})");
    EXPECT_EQ(b["score"], 76);  // 13 x 100 / 17
    EXPECT_EQ(b["band"], "Good");
    EXPECT_EQ(b["courtyard"], false);
    EXPECT_EQ(b["chakra"], true);
    EXPECT_EQ(keysOf(b), (std::vector<std::string>{"zones", "elements", "score", "band", "weight", "courtyard", "chakra"}));
}

TEST(BalanceOf, ZoneAndElementEntries) {
    Dyn b = balance(Dyn::array());
    const Dyn& ne = zone(b, "NE");
    EXPECT_EQ(keysOf(ne), (std::vector<std::string>{"code", "rooms", "status", "issues", "name", "element", "governs",
                                                    "tip", "corner", "area", "pct", "ref", "size"}));
    EXPECT_EQ(ne["name"], "North-East (Ishanya)");
    EXPECT_EQ(ne["element"], "Water");
    EXPECT_EQ(ne["tip"], "Keep empty, light and clean; a small water body, a diya and meditation — never red or heavy here.");
    const Dyn ch = chakra(40, 40, 0);
    // Both records list the sixteen zones in the same order, so the index pairs them. The centre
    // has no such figures and is left out of the loop.
    for (int i = 0; i < 16; ++i)
        for (const char* k : {"area", "pct", "ref", "size"}) EXPECT_EQ(b["zones"][i][k], ch["zones"][i][k]) << i << k;
    const Dyn& c = b["zones"][16];
    // The full text shows that the centre lacks area, pct, ref and size. The piece with the name
    // uses a J delimiter, because the bracket and quote after Centre would end a plain raw string.
    EXPECT_EQ(writeJson(c), std::string(R"({"code":"C","rooms":[],"status":"balanced","issues":[],)") +
                                R"J("name":"Brahmasthan (Centre)","element":"Space",)J" +
                                R"("governs":"The nucleus of energy — overall health, harmony and prosperity of the whole home",)" +
                                R"("tip":"Keep open, clean, well-lit and empty — a courtyard or open space is ideal","corner":""})");
    // Zone order N ... NNW, C.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b["zones"][i]["code"], zones16[i]);

    const Dyn& water = element(b, "Water");
    // Water's five zones are open, so its score is their mean, 75. That reads "weak" for the
    // element, although the same zones are called open.
    EXPECT_EQ(writeJson(water), R"J({"element":"Water","name":"Water (Jal)","score":75,"status":"weak",)J"
                                R"("zones":["N","NNE","NE","WSW","W"],"color":"Blue",)"
                                R"("tip":"Keep the north-east clean and light; a water feature, aquarium or blue tones activate it."})");
    // The lists share no zone and with Water's five cover all seventeen, so one disturbed zone
    // lowers one element.
    const std::pair<const char*, const char*> zonesOf[] = {
        {"Fire", R"(["ESE","SE","SSE"])"}, {"Earth", R"(["S","SSW","SW"])"},
        {"Air", R"(["ENE","E","WNW","NW","NNW"])"}, {"Space", R"(["C"])"}};
    for (const auto& [el, codes] : zonesOf) EXPECT_EQ(writeJson(element(b, el)["zones"]), codes) << el;
    EXPECT_EQ(element(b, "Space")["score"], 100);
    EXPECT_EQ(element(b, "Space")["status"], "balanced");
    std::vector<std::string> order;
    for (const auto& e : b["elements"]) order.push_back(e["element"].get<std::string>());
    EXPECT_EQ(order, (std::vector<std::string>{"Water", "Fire", "Earth", "Air", "Space"}));
}

// The centre is the one zone of Space, so the element's score shows the value of the centre's
// status directly: disturbed 0, weak 35, open 75, balanced 100.
struct CentreCase {
    const char* label;
    const char* status;
    int space;
    bool issue;
};

TEST(BalanceOf, WhatStandsInTheCentre) {
    // The label is searched for words in an order: open space first, then burden, then light use,
    // and a label with none of them leaves the centre weak. "Open Stair Well" is thus balanced and
    // "Lift Lobby" disturbed.
    const CentreCase cases[] = {
        {"Toilet", "disturbed", 0, true},
        {"Central Courtyard", "balanced", 100, false},
        {"Living", "open", 75, false},
        {"Guest Room", "weak", 35, false},
        {"Open Stair Well", "balanced", 100, false},  // an open-space word lifts the burden
        {"DG set", "disturbed", 0, true},              // "dg " with its trailing space
        {"DGset", "weak", 35, false},
        {"Lift Lobby", "disturbed", 0, true},          // burden before light use
        {"Pooja", "open", 75, false},
    };
    for (const auto& c : cases) {
        Dyn b = balance(list({item(c.label, 0.5, 0.5, 0.04)}));
        const Dyn& z = zone(b, "C");
        EXPECT_EQ(z["status"], c.status) << c.label;
        EXPECT_EQ(writeJson(z["rooms"]), writeJson(list({c.label}))) << c.label;
        EXPECT_EQ(z["issues"].size(), c.issue ? 1u : 0u) << c.label;
        EXPECT_EQ(element(b, "Space")["score"], c.space) << c.label;
    }
}

TEST(BalanceOf, CentreIsTheMiddleNinthHalfOpen) {
    struct P {
        double x, y;
        const char* zone;
    };
    // A coordinate equal to 1/3 is inside and one equal to 2/3 is outside, on both axes. 0.3333
    // falls just short of 1/3 and goes to W. Outside the centre, the bearing decides.
    const P pts[] = {
        {0.65, 0.5, "C"}, {0.6667, 0.5, "E"}, {1.0 / 3.0, 1.0 / 3.0, "C"}, {2.0 / 3.0, 0.5, "E"},
        {0.5, 2.0 / 3.0, "S"}, {0.3333, 0.5, "W"}, {0.5, 0.05, "N"}, {0.95, 0.05, "NE"}, {0.05, 0.95, "SW"},
    };
    for (const auto& p : pts) {
        Dyn b = balance(list({item("Room", p.x, p.y)}));
        EXPECT_EQ(zone(b, p.zone)["rooms"].size(), 1u) << p.x << "," << p.y;
    }
}

TEST(BalanceOf, TiltTurnsTheZonesAndZoneTapsOverrideTheCentre) {
    // Due north of the centre, the plot turned 30 degrees: bearing 30 -> NNE.
    Dyn b = balanceOf(list({item("Room", 0.5, 0.1)}), Dyn::object(), Dyn::array(), false, Dyn::array({40, 40, 30}));
    EXPECT_EQ(zone(b, "NNE")["rooms"].size(), 1u);
    // A zone tap at the east wall places the item in E although its centre is north.
    Dyn it = item("Room", 0.5, 0.1);
    it["zx"] = 0.9;
    it["zy"] = 0.5;
    b = balance(list({it}));
    EXPECT_EQ(zone(b, "E")["rooms"].size(), 1u);
    // A null tap is no tap.
    it["zx"] = nullptr;
    it["zy"] = nullptr;
    b = balance(list({it}));
    EXPECT_EQ(zone(b, "N")["rooms"].size(), 1u);
    // The feet matter: on a 20 x 80 strip (0.9, 0.2) lies at bearing atan2(8, 24) = 18.4 -> NNE.
    b = balanceOf(list({item("Room", 0.9, 0.2)}), Dyn::object(), Dyn::array(), false, Dyn::array({20, 80, 0}));
    // Without the feet, the fractions 0.4 and 0.3 would give 53 degrees and the NE zone.
    EXPECT_EQ(zone(b, "NNE")["rooms"].size(), 1u);
}

TEST(BalanceOf, MisplacedRoomsDisturbTheirZoneByTheParentVerdict) {
    // The two kitchens show that the verdict depends on the place: the same label is an issue in
    // NE and welcome in SE.
    Dyn b = balance(list({item("Kitchen", 0.8, 0.2), item("Toilet", 0.2, 0.8), item("Garage", 0.5, 0.05),
                          item("Kitchen", 0.8, 0.8)}));
    EXPECT_EQ(status(b, "NE"), "disturbed");
    EXPECT_EQ(writeJson(zone(b, "NE")["issues"]), R"(["Kitchen"])");
    EXPECT_EQ(status(b, "SW"), "disturbed");  // toilet in the SW
    EXPECT_EQ(status(b, "N"), "balanced");    // no guide, no issue
    EXPECT_EQ(status(b, "SE"), "balanced");   // kitchen where it belongs
    // Sixteen-point zones are judged by their parent: NNE is a NE zone.
    b = balance(list({item("Toilet", 0.6, 0.05)}));
    EXPECT_EQ(status(b, "NNE"), "disturbed");
}

// ---- weight ----

TEST(BalanceOf, MasterBedroomInTheNorthEastTipsTheWeight) {
    // The bedroom is a fifth of the plot, so the North-East carries 20 against 0 in the South-West
    // and the check fails.
    Dyn b = balance(list({item("Master Bedroom", 0.8, 0.2, 0.2)}));
    EXPECT_EQ(writeJson(b["weight"]), R"({"sw":0,"ne":20,"ok":false})");
    // The missing weight shows in the S, SW and W directions: each covers its own zone and the one
    // just before it clockwise, which makes these six. SE and WNW lie outside and stay open.
    const std::set<std::string> weak = {"S", "SSE", "SSW", "SW", "WSW", "W"};
    for (const auto& z : b["zones"]) {
        const std::string code = z["code"];
        if (code == "NE") EXPECT_EQ(z["status"], "disturbed");
        else if (code == "C") EXPECT_EQ(z["status"], "balanced");
        else EXPECT_EQ(z["status"], weak.count(code) ? "weak" : "open") << code;
    }
}

struct WeightCase {
    const char* name;
    std::vector<std::tuple<const char*, double, double, double>> items;
    const char* weight;
};

TEST(BalanceOf, WeightCheck) {
    // Equal loads pass, so ok means the North-East is not the heavier side. Sums are rounded as
    // percent of the plot: 0.05 + 0.123 gives 17. A point counts for the North-East by its side of
    // the diagonal, so (0.6, 0.4) weighs there although its zone is C.
    const WeightCase cases[] = {
        {"balanced pair", {{"Master Bedroom", 0.2, 0.8, 0.16}, {"Store", 0.8, 0.2, 0.16}}, R"({"sw":16,"ne":16,"ok":true})"},
        {"diagonal counts nowhere", {{"Bedroom 2", 0.8, 0.8, 0.3}}, R"({"sw":0,"ne":0,"ok":true})"},
        {"exempt word wins", {{"Pooja Store", 0.8, 0.2, 0.1}, {"Store", 0.2, 0.8, 0.05}}, R"({"sw":5,"ne":0,"ok":true})"},
        {"light rooms weigh nothing", {{"Kitchen", 0.8, 0.2, 0.3}}, R"({"sw":0,"ne":0,"ok":true})"},
        {"heavy south-west", {{"Stairs", 0.1, 0.9, 0.05}, {"Tower Block", 0.3, 0.9, 0.123}}, R"({"sw":17,"ne":0,"ok":true})"},
        {"centre items weigh too", {{"Strong Room", 0.6, 0.4, 0.05}}, R"({"sw":0,"ne":5,"ok":false})"},
    };
    for (const auto& c : cases) {
        Dyn items = Dyn::array();
        for (const auto& [l, x, y, a] : c.items) items.push_back(item(l, x, y, a));
        EXPECT_EQ(writeJson(balance(items)["weight"]), c.weight) << c.name;
    }
}

// ---- corners and chakra sizes ----

TEST(BalanceOf, CornersAndCutZones) {
    Dyn corners = Dyn::parse(R"({"SE":"extended","NE":"extended","SW":"cut"})");
    // The Master Bedroom stands in the extended SE, where the misplaced room wins over the
    // extension: SE is disturbed, and its partner ESE, empty, shows the excess.
    Dyn b = balance(list({item("Master Bedroom", 0.9, 0.9, 0.01)}), corners, Dyn::parse(R"(["W","NW"])"));
    const std::pair<const char*, const char*> want[] = {
        {"SE", "disturbed"}, {"ESE", "excess"}, {"NNE", "open"}, {"NE", "open"}, {"SSW", "weak"}, {"SW", "weak"},
        {"WSW", "weak"}, {"W", "weak"}, {"WNW", "weak"}, {"NW", "weak"}, {"N", "open"}, {"S", "open"},
    };
    for (const auto& [code, st] : want) EXPECT_EQ(status(b, code), st) << code;
    EXPECT_EQ(zone(b, "ESE")["corner"], "extended");
    // An extended North-East keeps its open status above, so the corner field is where the
    // extension shows.
    EXPECT_EQ(zone(b, "NE")["corner"], "extended");
    EXPECT_EQ(zone(b, "SW")["corner"], "cut");
    EXPECT_EQ(zone(b, "W")["corner"], "cut");  // from the cut zones
    EXPECT_EQ(zone(b, "N")["corner"], "");
    EXPECT_EQ(zone(b, "C")["corner"], "");
    // A corner state outranks a cut zone of the same direction.
    b = balance(Dyn::array(), Dyn::parse(R"({"NW":"extended"})"), Dyn::parse(R"(["NW"])"));
    EXPECT_EQ(status(b, "NW"), "excess");
    EXPECT_EQ(zone(b, "NW")["corner"], "extended");
}

TEST(BalanceOf, ChakraSizesOfAnOblongAndAnLShape) {
    // 30 x 60: N, S and the zones beside them are large; NNE (a NE zone) never counts as excess.
    Dyn b = balance(Dyn::array(), Dyn::object(), Dyn::array(), Dyn::array({30, 60, 0}));
    EXPECT_EQ(status(b, "N"), "excess");
    EXPECT_EQ(status(b, "SSW"), "excess");
    EXPECT_EQ(status(b, "NNE"), "open");
    EXPECT_EQ(status(b, "E"), "open");
    EXPECT_EQ(zone(b, "N")["size"], "large");
    // An L whose north-east quarter is missing: the NE zones are small and weak.
    Dyn poly = Dyn::parse("[[0,0],[0.5,0],[0.5,0.5],[1,0.5],[1,1],[0,1]]");
    b = balance(Dyn::array(), Dyn::object(), Dyn::array(), Dyn::array({40, 40, 0, poly}));
    EXPECT_EQ(zone(b, "NE")["size"], "small");
    EXPECT_EQ(status(b, "NE"), "weak");
    EXPECT_EQ(zone(b, "NE")["pct"], chakra(40, 40, 0, poly)["zones"][2]["pct"]);
}

TEST(BalanceOf, ZoneFiguresAreTheChakrasOwn) {
    const char* ell = "[[0,0],[0.5,0],[0.5,0.5],[1,0.5],[1,1],[0,1]]";
    const char* ext = "[[-0.18,-0.18],[1,0],[1,0.8200000000000001],[0.8200000000000001,1],[0,1]]";
    struct Case {
        double w, h;
        int tilt;
        const char* poly;
    };
    const Case cases[] = {{40, 40, 0, nullptr}, {30, 60, 20, nullptr}, {15, 40, -44, nullptr}, {0, 0, 0, nullptr},
                          {40, 40, -30, ell},   {40, 60, 12, ext},      {25, 35, 0, "[]"}};
    for (const auto& c : cases) {
        Dyn dims = Dyn::array({c.w, c.h, c.tilt});
        const Dyn poly = c.poly ? Dyn::parse(c.poly) : Dyn();
        // Without a polygon dims stays at three entries while chakra() gets a null, so both ways
        // of leaving it out must agree.
        if (c.poly) dims.push_back(poly);
        const Dyn b = balance(Dyn::array(), Dyn::object(), Dyn::array(), dims);
        const Dyn ch = chakra(c.w, c.h, c.tilt, poly);
        // The figures are compared as written text, which is stricter than comparing values: 20
        // and 20.0 would count as different.
        for (int i = 0; i < 16; ++i)
            for (const char* k : {"area", "pct", "ref", "size"})
                EXPECT_EQ(writeJson(b["zones"][i][k]), writeJson(ch["zones"][i][k])) << c.w << "x" << c.h << " " << i << k;
    }
}

// ---- scores and bands ----

TEST(BalanceOf, ScoresAndBands) {
    struct Case {
        const char* name;
        Dyn items, cuts;
        int score;
        const char* band;
    };
    // The score is the mean over 17 zones with open at 75 and weak at 35. Four directions cut
    // weaken eight zones: (8 × 35 + 8 × 75 + 100) / 17 = 57.6, so 58. All eight cut: (16 × 35 +
    // 100) / 17 = 38.8, so 39.
    const Case cases[] = {
        {"all balanced", ringOf("Room"), Dyn::array(), 100, "Excellent"},
        {"16 open and a balanced centre", Dyn::array(), Dyn::array(), 76, "Good"},
        {"eight weak, eight open", Dyn::array(), Dyn::parse(R"(["N","E","S","W"])"), 58, "Fair"},
        {"all weak", Dyn::array(), Dyn::parse(R"(["N","NE","E","SE","S","SW","W","NW"])"), 39, "Needs care"},
    };
    for (const auto& c : cases) {
        Dyn b = balance(c.items, Dyn::object(), c.cuts);
        EXPECT_EQ(b["score"], c.score) << c.name;
        EXPECT_EQ(b["band"], c.band) << c.name;
    }
    // Element scores and statuses on the all-weak plot: Water 35 "disturbed", Space 100.
    Dyn b = balance(Dyn::array(), Dyn::object(), Dyn::parse(R"(["N","NE","E","SE","S","SW","W","NW"])"));
    EXPECT_EQ(element(b, "Water")["score"], 35);
    EXPECT_EQ(element(b, "Water")["status"], "disturbed");
    // N, NNE, NE open and WSW, W weak: (3 x 0.75 + 2 x 0.35) x 100 / 5 = 59 "weak".
    b = balance(Dyn::array(), Dyn::object(), Dyn::parse(R"(["W"])"));
    EXPECT_EQ(element(b, "Water")["score"], 59);
    EXPECT_EQ(element(b, "Water")["status"], "weak");
    // A room without a guide turns an open zone into a balanced one, so the filled ring lifts each
    // element to 100.
    b = balance(ringOf("Room"));
    for (const auto& e : b["elements"]) {
        EXPECT_EQ(e["score"], 100) << e["element"];
        EXPECT_EQ(e["status"], "balanced");
    }
}

// ---- odd input ----

TEST(BalanceOf, OddInputNeverFailsNorMakesNaN) {
    // The pairs are items and dims. They bring in nulls, wrong types, a plot with no size,
    // polygons that are empty or broken, and areas whose sum overflows a double: 1e308 taken
    // twice.
    const Dyn odd[][2] = {
        {Dyn(), Dyn()},
        {Dyn::array(), Dyn::array()},
        {Dyn::parse(R"([{"label":5},{"x":"a"},7,null])"), Dyn::array({0, 0})},
        {Dyn::parse(R"([{"label":"Store","x":0.9,"y":0.1,"area":1e308},{"label":"Store","x":0.9,"y":0.1,"area":1e308}])"),
         Dyn::array({1e300, 1e300, 1e9})},
        {Dyn::array({item("Toilet", 0.2, 0.2)}), Dyn::array({40, 40, 0, Dyn::array()})},
        {Dyn::array({item("Toilet", 0.2, 0.2)}), Dyn::array({40, 40, 0, Dyn::parse(R"([[0,0],"x",[1]])")})},
    };
    for (const auto& [items, dims] : odd) {
        Dyn b;
        ASSERT_NO_THROW(b = balanceOf(items, Dyn(), Dyn(), true, dims)) << writeJson(items);
        EXPECT_EQ(b["zones"].size(), 17u);
        // JSON has no NaN or infinity, and the writer puts null in their place, so a search for
        // null finds a figure that went wrong.
        EXPECT_EQ(writeJson(b).find("null"), std::string::npos) << writeJson(b);
    }
}

// ---- zoneBalance on hand-made plan records ----

TEST(ZoneBalance, DissectedGroundFloorAndSiteUtilities) {
    Dyn plan = Dyn::parse(R"J({
      "length": 40, "breadth": 40, "tilt": 0, "irregular": false, "corners": {},
      "rooms_floors": [["Ground Floor", {"rects": [
          {"code":"SW","label":"Master Bedroom","x":0.0,"y":0.6,"w":0.4,"h":0.4,"door":"T","court":false,"pz":"SW"},
          {"code":"NE","label":"Kitchen","x":0.7,"y":0.0,"w":0.3,"h":0.3,"door":"B","court":false,"pz":"NE"},
          {"code":"C","label":"Courtyard","x":0.4,"y":0.4,"w":0.2,"h":0.2,"door":null,"court":true}
        ], "corridor": null}]],
      "site_utils": [{"name":"Underground water tank (sump)","short":"UG sump","code":"NE","x":0.78,"y":0.015,"w":0.2,"h":0.1}]
    })J");
    Dyn b = zoneBalance(plan);
    EXPECT_TRUE(b["courtyard"].get<bool>());
    EXPECT_EQ(writeJson(zone(b, "SW")["rooms"]), R"(["Master Bedroom"])");
    // The utility is placed by the middle of its rect, (0.88, 0.065), a bearing of 41 degrees and
    // so NE; its corner (0.78, 0.015) would lie at 30 degrees, in NNE. Utilities are listed after
    // the rooms.
    EXPECT_EQ(writeJson(zone(b, "NE")["rooms"]), R"J(["Kitchen","Underground water tank (sump)"])J");
    EXPECT_EQ(writeJson(zone(b, "NE")["issues"]), R"(["Kitchen"])");
    EXPECT_TRUE(zone(b, "C")["rooms"].empty());  // the court is not an item
    // The bedroom is 0.4 × 0.4 = 0.16 of the plot, hence 16; the kitchen and the sump weigh
    // nothing.
    EXPECT_EQ(writeJson(b["weight"]), R"({"sw":16,"ne":0,"ok":true})");
}

TEST(ZoneBalance, ZoneTapsOfNarrowPlotsAreUsed) {
    // A rect centred in the north-east whose zone is read at the west wall.
    Dyn plan = Dyn::parse(R"({"length": 15, "breadth": 40, "tilt": 0,
      "rooms_floors": [["Ground Floor", {"rects": [
          {"code":"W","label":"Room","x":0.6,"y":0.1,"w":0.2,"h":0.2,"court":false,"zx":0.05,"zy":0.5}]}]]})");
    EXPECT_EQ(zone(zoneBalance(plan), "W")["rooms"].size(), 1u);
}

TEST(ZoneBalance, BlueprintPlanWithCornersAndAPolygon) {
    Dyn plan = Dyn::parse(R"({
      "length": 40, "breadth": 40, "tilt": 0, "irregular": true,
      "corners": {"NE": "cut"}, "cut_zones": ["S"],
      "poly": [[0,0],[0.8200000000000001,0],[1,0.18],[1,1],[0,1]],
      "rooms_floors": null,
      "bp_floors": [["Ground Floor", [
          {"code":"SE","bx":0.7,"by":0.7,"bw":0.3,"bh":0.3,"label":"Kitchen","door":"T"},
          {"code":"C","bx":0.35,"by":0.35,"bw":0.3,"bh":0.3,"label":"Courtyard","door":null}]]]
    })");
    Dyn b = zoneBalance(plan);
    EXPECT_TRUE(b["courtyard"].get<bool>());
    EXPECT_EQ(status(b, "NE"), "weak");
    EXPECT_EQ(zone(b, "NE")["corner"], "cut");
    // The cut zone S reaches SSE, its partner, whereas SE next to it keeps the balance its kitchen
    // brings.
    EXPECT_EQ(status(b, "SSE"), "weak");
    EXPECT_EQ(status(b, "SE"), "balanced");
    const Dyn ch = chakra(40, 40, 0, plan["poly"]);
    EXPECT_EQ(zone(b, "NE")["pct"], ch["zones"][2]["pct"]);
    // The same outline on a regular plan is not read.
    plan["irregular"] = false;
    EXPECT_EQ(zone(zoneBalance(plan), "NE")["pct"], chakra(40, 40, 0)["zones"][2]["pct"]);
}

TEST(ZoneBalance, EmptyPlanRecord) {
    for (const char* p : {"{}", R"({"length":0,"breadth":0,"site_utils":null,"corners":null,"cut_zones":5})"}) {
        Dyn b = zoneBalance(Dyn::parse(p));
        EXPECT_EQ(b["zones"].size(), 17u);
        EXPECT_FALSE(b["courtyard"].get<bool>());
        EXPECT_EQ(writeJson(b).find("null"), std::string::npos);
    }
}

// ---- end to end ----

TEST(ZoneBalance, DefaultHomeEndToEnd) {
    HousePlanArgs a;
    Dyn plan = housePlan(40, 60, 3, "E", 2, a);
    // The balance takes the ground floor from the dissection or else the blueprint, so both steps
    // run on the plan before it.
    attachBlueprint(plan);
    solveDissection(plan);
    Dyn b = zoneBalance(plan);
    EXPECT_EQ(b["zones"].size(), 17u);
    EXPECT_EQ(b["elements"].size(), 5u);
    EXPECT_TRUE(b["courtyard"].is_boolean());
    const long long score = b["score"].get<long long>();
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 100);
    // Every ground room that is not a court shows up in exactly one zone.
    size_t rooms = 0, placed = 0;
    for (const auto& r : groundRects(plan))
        if (!r["court"].get<bool>()) ++rooms;
    // A room that is dropped or counted twice changes the sum. Site utilities are placed as items
    // too, so their number is added.
    for (const auto& z : b["zones"]) placed += z["rooms"].size();
    EXPECT_EQ(placed, rooms + plan["site_utils"].size());
}

// ---- command line ----

TEST(BalanceCli, BalanceOfMatchesTheEngine) {
    const std::string items = R"([{"label":"Master Bedroom","x":0.8,"y":0.2,"area":0.2}])";
    CliResult o = callOp("balanceOf", "[" + items + ",{},[],false,[40,40,0]]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, writeJson(balanceOf(Dyn::parse(items), Dyn::object(), Dyn::array(), false, square())) + "\n");
    // Arguments can also be given by name, in an object. Null corners and cut zones are accepted,
    // and dims may end before the tilt.
    o = callOp("balanceOf", "[]", R"({"items":[],"corners":null,"cutZones":null,"courtyard":true,"dims":[40,40]})");
    ASSERT_EQ(o.status, 0);
    EXPECT_NE(o.out.find(R"("courtyard":true,"chakra":true})"), std::string::npos);
}

TEST(BalanceCli, ZoneBalanceAndGroundRects) {
    const std::string plan =
        R"({"length":40,"breadth":40,"bp_floors":[["Ground Floor",[{"code":"C","bx":0.3,"by":0.3,"bw":0.4,"bh":0.4,"label":"Courtyard","door":null}]]]})";
    CliResult o = callOp("groundRects", "[" + plan + "]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, R"([{"x":0.3,"y":0.3,"w":0.4,"h":0.4,"label":"Courtyard","code":"C","door":null,"court":true}])" "\n");
    o = callOp("zoneBalance", "[" + plan + "]");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, writeJson(zoneBalance(Dyn::parse(plan))) + "\n");
}

TEST(BalanceCli, BadInputExitsWithStatusTwo) {
    // The command line is stricter than the engine, which takes odd items as shown above. A
    // missing argument, a string for a number or a flag, short dims, a polygon point with one
    // number, a plan that is not an object and 1e999, too large for a double, end with status 2.
    const std::pair<const char*, const char*> bad[] = {
        {"balanceOf", R"([[],{},[],false])"},
        {"balanceOf", R"([[{"label":"A","x":"0.5","y":0.5}],{},[],false,[40,40,0]])"},
        {"balanceOf", R"([[],{},[],"no",[40,40,0]])"},
        {"balanceOf", R"([[],{},[],false,[40]])"},
        {"balanceOf", R"([[],{},[],false,[40,40,0,[[0,0],[1]]]])"},
        {"zoneBalance", R"([[]])"},
        {"zoneBalance", R"([{"length":1e999}])"},
        {"groundRects", R"([])"},
    };
    for (const auto& [op, args] : bad) EXPECT_EQ(callOp(op, args).status, 2) << op << " " << args;
}

// What a layout search compares: the score, the courtyard flag and the
// centre's zone record are those of the full balance, whatever stands where.
TEST(BalanceScore, GivesTheFullBalancesScoreAndCentre) {
    struct Case {
        const char* name;
        Dyn items, corners, cuts, dims;
        bool courtyard;
    };
    const Case cases[] = {
        {"empty plot", Dyn::array(), Dyn::object(), Dyn::array(), square(), false},
        {"toilet and stair in the centre",
         list({item("Toilet", 0.5, 0.5, 0.02), item("Stairs", 0.45, 0.55, 0.03), item("Kitchen", 0.9, 0.9, 0.1)}),
         Dyn::object(), Dyn::array(), square(), false},
        {"open court in the centre, heavy store in the North-East",
         list({item("Open court", 0.5, 0.5), item("Store", 0.9, 0.1, 0.2), item("Master Bedroom", 0.1, 0.9, 0.2)}),
         Dyn::object(), Dyn::array(), Dyn::array({60, 30, 12}), true},
        {"cut and extended corners", ringOf("Room"), Dyn::object({{"NE", "cut"}, {"SW", "extended"}}),
         Dyn::array({"SE"}), Dyn::array({50, 80, -20}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dyn full = balanceOf(c.items, c.corners, c.cuts, c.courtyard, c.dims);
        const Dyn lean = _balanceScore(c.items, c.corners, c.cuts, c.courtyard, c.dims);
        EXPECT_EQ(lean["score"], full["score"]);
        EXPECT_EQ(lean["courtyard"], full["courtyard"]);
        // The lean record holds the centre as its one zone, so a reader must not index it by
        // compass order.
        ASSERT_EQ(lean["zones"].size(), 1u);
        EXPECT_EQ(lean["zones"][0], zone(full, "C"));
    }
}

// One memo serves many layouts: the sector shares are cut again for another
// plot, and a label's verdicts are those of the room guide.
TEST(BalanceScore, AMemoSharedAcrossPlotsGivesWhatEachPlotGivesAlone) {
    const Dyn items =
        list({item("Toilet", 0.1, 0.1, 0.02), item("Kitchen", 0.9, 0.9, 0.1), item("Master Bedroom", 0.1, 0.9, 0.2),
              item("Pooja", 0.9, 0.1, 0.01), item("Stairs", 0.5, 0.5, 0.03), item("Store", 0.2, 0.5, 0.05)});
    // The first plot returns third, after a different one, so going back to an earlier shape is
    // tested too.
    const Dyn plots[] = {Dyn::array({40, 40, 0}), Dyn::array({90, 30, 17}), Dyn::array({40, 40, 0}),
                         Dyn::array({25, 70, -30})};
    // The memo belongs to the caller and lives across the loop, so what it stored for one plot is
    // present when the next is scored.
    PlotBalanceMemo memo;
    std::set<long long> scores;
    for (const Dyn& dims : plots) {
        SCOPED_TRACE(writeJson(dims));
        const Dyn alone = _balanceScore(items, Dyn::object(), Dyn::array(), false, dims);
        // alone is made without the memo, so a share kept from the previous plot would show as a
        // difference.
        EXPECT_EQ(_balanceScore(items, Dyn::object(), Dyn::array(), false, dims, &memo), alone);
        scores.insert(alone["score"].get<long long>());
    }
    // If the plots all scored the same, shares left over from another plot could pass unseen, so
    // at least two scores must differ.
    EXPECT_GT(scores.size(), 1u);
}
