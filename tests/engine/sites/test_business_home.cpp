// Business and home split: road choice, automatic share, still-held notes and
// the mixed site record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/sites/business_home.h"
#include "support.h"

using nak::Dyn;
using nak::MixedArgs;
using nak::testing_support::firstNonFinite;
using nak::testing_support::keysOf;

namespace {

// Builds the arguments shared by the layout tests: three bedrooms, two floors and access left on
// auto. A share of 0 leaves the split open, and with brahma set the layout then picks one itself
// and says so in a note. Length and breadth are in feet.
MixedArgs args(const char* biz, double length, double breadth, bool brahma = false, int share = 0) {
    MixedArgs a;
    a.biz = biz;
    a.access = "auto";
    a.bedrooms = 3;
    a.length = length;
    a.breadth = breadth;
    a.brahma = brahma;
    a.share = share;
    a.floors = 2;
    a.homeFloors = 2;
    a.link = "connected";
    return a;
}

// Makes a Dyn array from plain strings. It serves for road lists and wall lists as well as for the
// expected note lists.
Dyn sides(std::initializer_list<const char*> r) {
    Dyn out = Dyn::array();
    for (const char* s : r) out.push_back(s);
    return out;
}

// Searching backwards from position 0 can match at the very start alone, so this is a prefix test
// that doesn't scan the rest of the note.
bool startsWith(const Dyn& note, const std::string& prefix) { return note.get<std::string>().rfind(prefix, 0) == 0; }

int countPrefix(const Dyn& notes, const std::string& prefix) {
    int n = 0;
    for (const Dyn& note : notes) n += startsWith(note, prefix);
    return n;
}

// One row of the pair rule's table. An empty prefer means no wish, and on a plot with a single
// road business and home name the same side.
struct PairCase {
    std::vector<const char*> roads;
    const char* prefer;
    const char* business;
    const char* home;
};

TEST(SplitPair, BusinessRoadByThePairRule) {
    // The order of the input doesn't matter: N, E and E, N both put the business on N. A preferred
    // side wins when it is among the roads, as S does in E, S, W, and is ignored when it isn't, as
    // W is in N, E.
    const PairCase cases[] = {
        {{"N", "E"}, "", "N", "E"},      {{"E", "N"}, "", "N", "E"},      {{"N", "S"}, "", "N", "S"},
        {{"S", "W"}, "", "W", "S"},      {{"E", "S"}, "", "E", "S"},      {{"E", "S", "W"}, "", "E", "W"},
        {{"E", "S", "W"}, "S", "S", "E"}, {{"N", "W"}, "", "N", "W"},      {{"E"}, "", "E", "E"},
        {{"N", "E", "S", "W"}, "W", "W", "E"}, {{"N", "E"}, "W", "N", "E"},
    };
    for (const auto& c : cases) {
        Dyn roads = Dyn::array();
        for (const char* r : c.roads) roads.push_back(r);
        const auto p = nak::splitPair(roads, c.prefer);
        // Stops before the dereferences below, since an empty optional has no pair to read.
        ASSERT_TRUE(p.has_value()) << roads.dump();
        EXPECT_EQ(p->first, c.business) << roads.dump() << " " << c.prefer;
        EXPECT_EQ(p->second, c.home) << roads.dump() << " " << c.prefer;
    }
    // No roads, or a side that isn't one of the known four, gives no pair at all instead of a
    // default one.
    EXPECT_FALSE(nak::splitPair(Dyn::array()).has_value());
    EXPECT_FALSE(nak::splitPair(sides({"X"})).has_value());
}

// Builds the smallest record the held-note functions need: notes plus balance zones. The N zone
// comes first and has an issue of its own, so code that took the first zone, or all of them,
// instead of looking for C would give a wrong result.
Dyn recordWithCentre(const Dyn& issues, const Dyn& notes) {
    Dyn zone = Dyn::object({{"code", "C"}, {"issues", issues}});
    Dyn rec = Dyn::object();
    rec["notes"] = notes;
    rec["balance"] = Dyn::object({{"zones", Dyn::array({Dyn::object({{"code", "N"}, {"issues", sides({"x"})}}), zone})}});
    return rec;
}

const char* kClearClaim =
    "The plot's Brahmasthan (its central ninth, dashed on the site plan) is kept clear — no stairs, toilets, stores, "
    "kitchens, water or pillars there; only light, open use.";

TEST(HeldNote, ReplacesTheClearClaimWithASuggestion) {
    // Staircase appears twice on purpose. _centreHeld reports it both times, while the note names
    // each thing once, in order of first appearance. The notes around the claim show that the
    // replacement keeps its place in the list.
    Dyn rec = recordWithCentre(sides({"Staircase", "Store", "Staircase"}), sides({"a", kClearClaim, "z"}));
    EXPECT_EQ(nak::_centreHeld(rec), (std::vector<std::string>{"Staircase", "Store", "Staircase"}));
    nak::_heldNote(rec, 50, 70);
    EXPECT_EQ(rec["notes"], sides({"a", "Still in the plot's Brahmasthan: Staircase, Store — a 50% business share would "
                                        "keep it clear.",
                                   "z"}));
}

TEST(HeldNote, WithoutSuggestionTheRemedy) {
    // Two ways to have nothing to suggest: no share at all, and a share of 60 equal to the other
    // argument, which would change nothing. Both must fall back to the remedy text.
    for (std::optional<int> s : {std::optional<int>(), std::optional<int>(60)}) {
        Dyn rec = recordWithCentre(sides({"Staircase"}), sides({kClearClaim, "z"}));
        nak::_heldNote(rec, s, s ? std::optional<int>(60) : std::nullopt);
        EXPECT_EQ(rec["notes"],
                  sides({"Still in the plot's Brahmasthan: Staircase — keep them light (no water, pits or pillars) and "
                         "place a Brahma yantra or copper pyramid at the plot's centre.",
                         "z"}));
    }
}

TEST(HeldNote, NothingHeldNothingChanges) {
    // With no issues in the centre the clear claim is true, so it has to stay even though a
    // differing share, 40 against 70, is passed in.
    Dyn rec = recordWithCentre(Dyn::array(), sides({kClearClaim, "z"}));
    const Dyn before = rec;
    nak::_heldNote(rec, 40, 70);
    EXPECT_EQ(rec, before);
    // A record without balance or zones counts as holding nothing and must not throw.
    EXPECT_TRUE(nak::_centreHeld(Dyn::object()).empty());
}

TEST(BusinessHome, OneRoadNoWallSharesTheRoad) {
    // The call returns the layout and the road list it settled on. With one road and no business
    // wall, business and home both use N, and the auto access resolves to a passage.
    const auto [m, r] = nak::businessHome(sides({"N"}), Dyn::array(), args("retail", 30, 60));
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(r, sides({"N"}));
    EXPECT_EQ(m["roads"], sides({"N"}));
    EXPECT_EQ(m["access"], "passage");
}

TEST(BusinessHome, NoRoadAtAllGivesNull) {
    const auto [m, r] = nak::businessHome(Dyn::array(), Dyn::array(), args("retail", 30, 60));
    // Callers have to check for a null layout before reading fields from it; the road list still
    // comes back, empty.
    EXPECT_TRUE(m.is_null());
    EXPECT_EQ(r, Dyn::array());
}

TEST(BusinessHome, AutoRoadKeepsTheBestBalance) {
    const MixedArgs a = args("retail", 60, 90);
    const auto [m, r] = nak::businessHome(sides({"S", "N"}), Dyn::array(), a);
    ASSERT_TRUE(m.is_object());
    // The roads went in as S, N and come back as N, S, so later code shouldn't count on the
    // caller's order.
    EXPECT_EQ(r, sides({"N", "S"}));
    // Rebuilds both candidates directly, with the business road first in the list, and derives the
    // expected winner from their scores. The test therefore doesn't depend on fixed score values.
    const Dyn onN = nak::mixedPlan(sides({"N", "S"}), a, "N", "", "");
    const Dyn onS = nak::mixedPlan(sides({"S", "N"}), a, "S", "", "");
    const long long sN = onN["balance"]["score"].get<long long>(), sS = onS["balance"]["score"].get<long long>();
    // The comparison is strict, so equal scores leave the business on N. The note must name the
    // same road and quote the higher score.
    EXPECT_EQ(m["com_road"], sS > sN ? "S" : "N");
    const long long best = std::max(sN, sS);
    EXPECT_EQ(m["notes"][1], "Auto: the business is placed on the " + std::string(sS > sN ? "South" : "North") +
                                 " road — of the layouts tried, the best zonal balance (" + std::to_string(best) +
                                 "/100).");
}

TEST(BusinessHome, OppositeBusinessWallsGoBeside) {
    // The walls are given as business sides and no roads are listed, so the returned road list has
    // to come from the walls.
    const auto [m, r] = nak::businessHome(Dyn::array(), sides({"S", "N"}), args("retail", 60, 90));
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(r, sides({"N", "S"}));
    EXPECT_EQ(m["access"], "road");
    EXPECT_EQ(m["com_road"], "N");
    EXPECT_EQ(m["com_roads"], sides({"N", "S"}));
    EXPECT_EQ(m["padas"][1]["road"], "S");
    EXPECT_EQ(m["padas"][1]["role"], "commercial");
    EXPECT_EQ(m["notes"][1], "The business fronts the North + South roads — its main door on the North road, a second "
                             "shop front on each other road at its best pada.");
}

TEST(BusinessHome, CornerBusinessWallsGetASecondShopFront) {
    const auto [m, r] = nak::businessHome(Dyn::array(), sides({"N", "E"}), args("retail", 60, 90));
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(m["com_road"], "N");
    EXPECT_EQ(m["roads"], sides({"N", "E"}));
    // Three padas are needed before indexing: the business's main door, its second front and the
    // home's entrance.
    ASSERT_EQ(m["padas"].size(), 3u);
    const Dyn& second = m["padas"][1];
    EXPECT_EQ(second["road"], "E");
    EXPECT_EQ(second["role"], "commercial");
    EXPECT_FALSE(second["pada"].contains("v"));
    // Within the business block's depth from the North edge.
    const double depth = m["parts"][0]["hft"].get<double>();
    // The pada's y is a fraction of the plot while hft is in feet, so the depth is divided by the
    // breadth of 90. A block 30 ft deep would allow y up to a third. Further down, the shop front
    // would open into the home.
    EXPECT_LE(second["pada"]["y"].get<double>(), depth / 90.0);
    EXPECT_EQ(m["com_roads"], sides({"N", "E"}));
    EXPECT_EQ(m["notes"][1], "The business fronts the North + East roads — its main door on the North road, a second "
                             "shop front on each other road at its best pada.");
    // The keys are compared in order, so com_roads must be added after all the others.
    EXPECT_EQ(keysOf(m).back(), "com_roads");
}

TEST(BusinessHome, AutoSplitNamesTheBuiltShare) {
    const auto [m, r] = nak::businessHome(sides({"N", "E"}), Dyn::array(), args("retail", 60, 90, true));
    ASSERT_TRUE(m.is_object());
    const Dyn& p = m["parts"];
    // The shares are worked out from the block footprints actually laid out, not from a requested
    // figure. Blocks of 1800 and 1200 sq ft would read 60% : 40%, and taking the home's part as
    // 100 minus the first keeps the sum at 100.
    const double a0 = p[0]["wft"].get<double>() * p[0]["hft"].get<double>();
    const double a1 = p[1]["wft"].get<double>() * p[1]["hft"].get<double>();
    const long long pct = nak::pyInt(a0 * 100 / (a0 + a1));
    EXPECT_EQ(m["notes"][1], "Auto split: Business : Home " + std::to_string(pct) + "% : " + std::to_string(100 - pct) +
                                 "% — the split that keeps the plot's Brahmasthan clearest with the best balance.");
    // When both choices are automatic the split note comes first and the road note follows.
    // Without the split note, the road note stands at index 1 in the road test above.
    EXPECT_TRUE(startsWith(m["notes"][2], "Auto: the business is placed on the "));
    EXPECT_EQ(firstNonFinite(m), "");
}

TEST(BusinessHome, StillHeldNoteSuggestsAShareThatClears) {
    // An office at 70 percent keeps its records store in the plot's centre; 40 percent clears it.
    const auto [m, r] = nak::businessHome(sides({"N"}), Dyn::array(), args("office", 60, 90, true, 70));
    ASSERT_TRUE(m.is_object());
    const Dyn& notes = m["notes"];
    // Found by counting from the end, since the number of notes before it can vary. The text holds
    // a single name, so the centre must hold one kind of thing in this layout.
    EXPECT_EQ(notes[notes.size() - 2], "Still in the plot's Brahmasthan: " + nak::_centreHeld(m)[0] +
                                           " — a 40% business share would keep it clear.");
    // The claim that the centre is clear must be gone, or the record would contradict itself.
    EXPECT_EQ(countPrefix(notes, "The plot's Brahmasthan (its central ninth"), 0);
}

TEST(BusinessHome, FixedDepthGetsNoSuggestion) {
    MixedArgs a = args("factory", 60, 90, true, 0);
    // A depth given in feet fixes the business block, so neither an automatic split nor advice on
    // another share may show up in the notes, even with share at 0.
    a.comDepth = 40;
    const auto [m, r] = nak::businessHome(sides({"N"}), Dyn::array(), a);
    ASSERT_TRUE(m.is_object());
    // Whether this layout leaves something in the centre isn't assumed. If it does, one held note
    // is required; the checks after this apply in both cases.
    if (!nak::_centreHeld(m).empty()) {
        EXPECT_EQ(countPrefix(m["notes"], "Still in the plot's Brahmasthan: "), 1);
    }
    EXPECT_EQ(countPrefix(m["notes"], "Auto split"), 0);
    for (const Dyn& n : m["notes"]) EXPECT_EQ(n.get<std::string>().find("business share would"), std::string::npos);
}

// The keys of a mixed site record in the order they are written. The comparison is between
// vectors, so a reordered key fails just like a missing one.
const std::vector<std::string> kSiteKeys{"kind", "title", "length", "breadth", "area", "acres", "roads",
                                         "main_road", "road_kind", "gates", "sheets", "plans", "stats", "notes",
                                         "balance", "total_built", "fsi", "premise_name", "chakra"};

TEST(MixedSite, ThreeRoadsLeadWithTheRoadNote) {
    const Dyn roads = sides({"N", "E", "S"});
    const auto [m, r] = nak::businessHome(roads, Dyn::array(), args("retail", 60, 90));
    ASSERT_TRUE(m.is_object());
    const Dyn s = nak::mixedSite(m, r, "N", 0);
    EXPECT_EQ(keysOf(s), kSiteKeys);
    EXPECT_EQ(s["kind"], "mixed");
    EXPECT_EQ(s["title"], "Retail shop + Home");
    const Dyn rr = nak::roadReport(r, "N", 0, 60, 90);
    // Makes sure there is a note to lead with; otherwise the comparison below could pass on two
    // empty strings.
    ASSERT_FALSE(rr["note"].get<std::string>().empty());
    EXPECT_EQ(s["notes"][0], rr["note"]);
    // The layout's own notes all stay, with the road note put in front, so the count grows by one.
    EXPECT_EQ(s["notes"].size(), m["notes"].size() + 1);
    EXPECT_EQ(s["road_kind"], "three");
    EXPECT_EQ(firstNonFinite(s), "");
}

TEST(MixedSite, TwoRoadsWriteTheirOwnRoadNote) {
    const auto [m, r] = nak::businessHome(sides({"N", "E"}), Dyn::array(), args("retail", 60, 90, true));
    ASSERT_TRUE(m.is_object());
    // The last argument is the tilt. A value other than zero shows that it reaches both the
    // sheet's chakra and the site's own.
    const Dyn s = nak::mixedSite(m, r, "N", 7);
    // With two roads nothing is put in front, because the layout's notes already describe the
    // roads.
    EXPECT_EQ(s["notes"], m["notes"]);
    const Dyn& sheet = s["sheets"][0];
    EXPECT_EQ(keysOf(sheet), (std::vector<std::string>{"title", "wft", "hft", "rects", "outlines", "markers", "roads",
                                                       "chakra"}));
    EXPECT_EQ(sheet["title"], "Site plan — whole plot");
    EXPECT_EQ(sheet["chakra"]["tilt"], 7);
    // Gates follow the layout's padas; only the business's own entrance is the main one.
    ASSERT_EQ(s["gates"].size(), m["padas"].size());
    EXPECT_TRUE(s["gates"][0]["main"].get<bool>());
    EXPECT_FALSE(s["gates"][1]["main"].get<bool>());
    // The last marker is the door between the blocks.
    const Dyn& door = sheet["markers"].back();
    EXPECT_EQ(door["kind"], "door");
    EXPECT_EQ(door["label"], "Family door");
    // The door's position is taken over from the layout's connector, so the sheet and the layout
    // can't disagree about where the blocks meet.
    EXPECT_EQ(door["x"], m["connector"]["door"]["x"]);
    // Outlines name the business and the home.
    EXPECT_EQ(sheet["outlines"][0]["label"], "Retail shop");
    EXPECT_EQ(sheet["outlines"][1]["label"], "Home");
    EXPECT_EQ(keysOf(s["plans"][0]), (std::vector<std::string>{"title", "role", "road", "sub", "plan"}));
    std::vector<std::string> labels;
    for (const Dyn& st : s["stats"]) labels.push_back(st["label"].get<std::string>());
    // Labels are compared in order. A passage layout puts in a Passage entry, yet Business : Home
    // remains last, as the next test checks.
    EXPECT_EQ(labels, (std::vector<std::string>{"Plot area", "Total built-up", "FSI (approx.)", "Business block",
                                                "Home block", "Business : Home"}));
    // The plot's 60 × 90 ft gives 5400 sq ft.
    EXPECT_EQ(s["stats"][0]["value"], "5400 sq ft");
    EXPECT_EQ(s["chakra"]["tilt"], 7);
}

TEST(MixedSite, PassageLayoutDrawsTheLaneAndTheHomeDoor) {
    const auto [m, r] = nak::businessHome(sides({"N"}), Dyn::array(), args("retail", 30, 60));
    // The road list is null here instead of the returned r, so this also checks that a site can be
    // built without one.
    const Dyn s = nak::mixedSite(m, Dyn(), "N", 0);
    const Dyn& rects = s["sheets"][0]["rects"];
    int lanes = 0;
    // Label and kind must both match, so another paved area or some other item called Passage
    // isn't counted as the lane.
    for (const Dyn& rc : rects) lanes += rc["label"] == "Passage" && rc["kind"] == "pave";
    EXPECT_EQ(lanes, 1);
    EXPECT_EQ(s["sheets"][0]["markers"].back()["label"], "Home door");
    bool passageStat = false;
    for (const Dyn& st : s["stats"]) passageStat |= st["label"] == "Passage" && st["value"] == "4 ft";
    EXPECT_TRUE(passageStat);
    EXPECT_EQ(s["stats"].back()["label"], "Business : Home");
}

}  // namespace
