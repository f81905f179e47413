// Plot outlines, corner texts, site utilities and clearing the Brahmasthan.
#include <gtest/gtest.h>

#include <string>

#include "engine/irregular.h"
#include "engine/radial.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Lets each table row below spell its Dyn input as JSON text, so odd values such as null, or a
// number where a name belongs, are easy to write.
Dyn J(const char* text) { return Dyn::parse(text); }

}  // namespace

// The outline is walked clockwise from the NW corner in fractions of the plot, with y growing
// southward. A cut replaces its corner by two points 0.18 along the adjoining sides; an extension
// keeps one point and pushes it out by 0.18 on both axes. So NE cut with SW extended gives five
// points, the last being (-0.18, 1.18).
TEST(PlotPoly, CornerStatesGiveTheirPoints) {
    struct Case {
        const char* corners;
        const char* outline;
    };
    // The two NE/SW rows differ only in key order and share one outline, so the walk must not
    // follow the order of the map. The last row shows that an unknown corner, an unknown state and
    // a state that is no text all leave the plain square.
    const Case cases[] = {
        {"{}", "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
        {"null", "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
        {R"({"NE":"normal","SW":"normal"})", "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
        {R"({"NE":"cut","SW":"extended"})", "[[0.0,0.0],[0.8200000000000001,0.0],[1.0,0.18],[1.0,1.0],[-0.18,1.18]]"},
        {R"({"SW":"extended","NE":"cut"})", "[[0.0,0.0],[0.8200000000000001,0.0],[1.0,0.18],[1.0,1.0],[-0.18,1.18]]"},
        {R"({"NW":"cut","NE":"cut","SE":"cut","SW":"cut"})",
         "[[0.0,0.18],[0.18,0.0],[0.8200000000000001,0.0],[1.0,0.18],[1.0,0.8200000000000001],"
         "[0.8200000000000001,1.0],[0.18,1.0],[0.0,0.8200000000000001]]"},
        {R"({"NW":"extended","NE":"extended","SE":"extended","SW":"extended"})",
         "[[-0.18,-0.18],[1.18,-0.18],[1.18,1.18],[-0.18,1.18]]"},
        {R"({"N":"cut","NE":"bulge","SE":5})", "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corners);
        // Comparing the written text pins the point order and the exact doubles, so 1 - 0.18 must
        // come out as 0.8200000000000001 and a whole number must keep its ".0".
        EXPECT_EQ(writeJson(plotPoly(J(c.corners))), c.outline);
    }
}

TEST(CornerText, EveryDefectHasAVerdictAndRemedy) {
    const std::array<const char*, 4> corners = {"NE", "SE", "SW", "NW"};
    // Covers the eight pairs of corner and defect, so a text missing for one of them is caught
    // even where no wording is compared below.
    for (const char* corner : corners)
        for (const char* state : {"cut", "extended"}) {
            auto [verdict, remedy] = cornerText(corner, state);
            EXPECT_FALSE(verdict.empty()) << corner << state;
            EXPECT_FALSE(remedy.empty()) << corner << state;
        }
    EXPECT_EQ(cornerText("NE", "cut").first,
              "North-East cut — the gravest corner defect; drains health, wealth and progeny.");
    EXPECT_EQ(cornerText("SW", "extended").first,
              "South-West extension — adds strength but can bring stubbornness / stagnation.");
    EXPECT_EQ(cornerText("SE", "extended").second,
              "Avoid it — wall it off, or use the SE projection only as a store or utility, never a bedroom.");
    EXPECT_EQ(cornerText("NW", "cut").second,
              "Square the NW; use it for a store, toilet or guest room — keep it a touch heavier than the NE.");
    // A corner without a defect gives a pair of empty texts, and so does a lower-case corner name:
    // the lookup does not fold case, so callers have to pass "NE" and not "ne".
    EXPECT_EQ(cornerText("NE", "normal"), (std::pair<std::string, std::string>{}));
    EXPECT_EQ(cornerText("ne", "cut"), (std::pair<std::string, std::string>{}));
}

TEST(SiteUtilities, SumpTopRightSepticTopLeft) {
    // The fractions are feet over the footprint: the sump is 6/30 = 0.2 wide and 4/40 = 0.1 high,
    // the septic tank 7/30 = 0.2333 wide. A margin of 0.6 ft gives 0.6/30 = 0.02, so the sump
    // starts at 1 - 0.2 - 0.02 = 0.78. The raw strings need the j delimiter because the text
    // itself contains a bracket followed by a quote, which would end a plain one.
    EXPECT_EQ(writeJson(siteUtilities(30, 40)),
              R"j([{"name":"Underground water tank (sump)","short":"UG sump","code":"NE","x":0.78,"y":0.015,"w":0.2,"h":0.1,"wft":6,"hft":4},)j"
              R"j({"name":"Septic tank","short":"Septic","code":"NW","x":0.02,"y":0.015,"w":0.2333,"h":0.1,"wft":7,"hft":4}])j");
    struct Case {
        double L, B;
        double sumpX, sumpW, septicX, septicW, y, h;
    };
    // Width and height are capped at 0.3 of the footprint before x is worked out. With L = 10 the
    // sump would be 6/10 = 0.6 wide, is cut to 0.3 and starts at 1 - 0.3 - 0.06 = 0.64. With L =
    // 0.5 the margin alone is 1.2, so the sump's x would be -0.5 and becomes 0.
    const Case cases[] = {
        {10, 40, 0.64, 0.3, 0.06, 0.3, 0.015, 0.1},         // width capped on a narrow footprint
        {60, 10, 0.89, 0.1, 0.01, 0.1167, 0.06, 0.3},       // height capped on a shallow one
        {0.5, 0.5, 0.0, 0.3, 1.2, 0.3, 1.2, 0.3},           // a negative x is raised to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.L);
        Dyn u = siteUtilities(c.L, c.B);
        // Asserted rather than expected, because the lines below index both entries.
        ASSERT_EQ(u.size(), 2u);
        EXPECT_EQ(u[0]["x"], c.sumpX);
        EXPECT_EQ(u[0]["w"], c.sumpW);
        EXPECT_EQ(u[1]["x"], c.septicX);
        EXPECT_EQ(u[1]["w"], c.septicW);
        EXPECT_EQ(u[0]["y"], c.y);
        EXPECT_EQ(u[1]["h"], c.h);
    }
}

TEST(SiteUtilities, NoFootprintNoUtilities) {
    // The sizes are divided by the sides, so a zero or negative side has to be turned away first;
    // the answer is an empty list, not null. Only the first pair names its type and the other two
    // are converted to it.
    for (auto [L, B] : {std::pair{0.0, 40.0}, {30.0, 0.0}, {-5.0, 40.0}}) EXPECT_EQ(siteUtilities(L, B), Dyn::array());
}

TEST(ClearZones, WithoutAZoneMap) {
    struct Case {
        const char* name;
        const char* floors;
        const char* light;
        const char* after;
        const char* moved;
    };
    // Each row gives the floors before, the zones to keep light, the floors after and the labels
    // moved. In the row on their own order, NE comes before N in the light list, so Toilet B
    // reaches NW ahead of Toilet A although N stands first on the floor. A zone that loses its
    // last room gets "Open" instead of an empty list.
    const Case cases[] = {
        {"toilet leaves the NE for the NW",
         R"([{"NE":["Entrance","Pooja","Toilet"],"NW":["Guest Room"]}])", R"(["NE"])",
         R"([{"NE":["Entrance","Pooja"],"NW":["Guest Room","Toilet"]}])", R"(["Toilet"])"},
        {"stairs skip every light candidate",
         R"([{"SW":["Stairs","Master Bedroom"],"NW":["Toilet"]}])", R"(["SW","S","W"])",
         R"([{"SW":["Master Bedroom"],"NW":["Toilet","Stairs"]}])", R"(["Stairs"])"},
        {"a zone of movable rooms only ends open; targets are created",
         R"([{"SW":["Store","Kitchen"]}])", R"(["SW"])",
         R"([{"SW":["Open"],"S":["Store"],"SE":["Kitchen"]}])", R"(["Store","Kitchen"])"},
        {"every floor is cleared, moved labels listed once",
         R"([{"NE":["Toilet"],"N":["Living"]},{"NE":["Toilet","Study"]},{"E":["Toilet"]}])", R"(["NE"])",
         R"([{"NE":["Open"],"N":["Living"],"NW":["Toilet"]},{"NE":["Study"],"NW":["Toilet"]},{"E":["Toilet"]}])",
         R"(["Toilet"])"},
        {"light zones are cleared in their own order",
         R"([{"N":["Toilet A"],"NE":["Toilet B"]}])", R"(["NE","N"])",
         R"([{"N":["Open"],"NE":["Open"],"NW":["Toilet B","Toilet A"]}])", R"(["Toilet B","Toilet A"])"},
        {"no candidate left: the label stays",
         R"([{"SE":["Boiler"]}])", R"(["SE","S"])",
         R"([{"SE":["Boiler"]}])", "[]"},
        {"the first matching rule wins (pantry before kitchen, toilet before store)",
         R"([{"C":["Pantry Store","Toilet Store","Kitchen"]}])", R"(["C","SE"])",
         R"([{"C":["Open"],"NW":["Pantry Store","Toilet Store","Kitchen"]}])",
         R"(["Pantry Store","Toilet Store","Kitchen"])"},
        {"unknown labels and zones absent from the floor stay",
         R"([{"C":["Lift","Court"]}])", R"(["C","NE"])",
         R"([{"C":["Lift","Court"]}])", "[]"},
        {"upper-case labels match",
         R"([{"N":["GENERATOR"]}])", R"(["N"])",
         R"([{"N":["Open"],"SE":["GENERATOR"]}])", R"(["GENERATOR"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dyn floors = J(c.floors);
        // The call rewrites the floors in place and returns the moved labels, so both have to be
        // checked. The null stands for no zone map, in which case the rule's own order of zones
        // decides.
        Dyn moved = _clearZones(floors, J(c.light), nullptr);
        EXPECT_EQ(writeJson(floors), c.after);
        EXPECT_EQ(writeJson(moved), c.moved);
    }
}

TEST(ClearZones, WithAZoneMapScoresTheSiteZone) {
    struct Case {
        const char* name;
        const char* floors;
        const char* light;
        const char* zoneMap;
        const char* after;
        const char* moved;
    };
    // The map says in which zone of the site each zone of the plan lies, and the room is judged by
    // that site zone. In the second row the kitchen goes to the plan's N because N lies in the
    // site's SE. In the fourth, NW and W both lie in the centre and drop out, so the toilet falls
    // through to S, which the map does not mention.
    const Case cases[] = {
        {"a toilet whose every candidate is avoid stays",
         R"([{"N":["Toilet"]}])", R"(["N"])",
         R"({"N":"C","NE":"NE","E":"E","SE":"N","S":"SW","SW":"SW","W":"NE","NW":"E"})",
         R"([{"N":["Toilet"]}])", "[]"},
        {"the map's other zones join the candidates and the best score wins",
         R"([{"SE":["Kitchen"]}])", R"(["SE"])", R"({"SE":"C","NW":"SW","E":"NW","N":"SE"})",
         R"([{"SE":["Open"],"N":["Kitchen"]}])", R"(["Kitchen"])"},
        {"a candidate lying in the site's centre is dropped",
         R"([{"NE":["Toilet"]}])", R"(["NE"])", R"({"NE":"NE","NW":"C","W":"S"})",
         R"([{"NE":["Open"],"W":["Toilet"]}])", R"(["Toilet"])"},
        {"equal scores keep candidate order; unmapped rule zones score neutral",
         R"([{"NE":["Toilet"]}])", R"(["NE"])", R"({"NE":"C","NW":"C","W":"C"})",
         R"([{"NE":["Open"],"S":["Toilet"]}])", R"(["Toilet"])"},
        {"a label without a guide ranks as neutral",
         R"([{"SE":["Generator"]}])", R"(["SE"])", R"({"SE":"C","NW":"NE","E":"E"})",
         R"([{"SE":["Open"],"NW":["Generator"]}])", R"(["Generator"])"},
        {"ideal beats the rule's first zone",
         R"([{"C":["Toilet"],"NW":["Guest Room"]}])", R"(["C"])", R"({"NW":"N","W":"SW","S":"E","SE":"NE","E":"W"})",
         R"([{"C":["Open"],"NW":["Guest Room"],"E":["Toilet"]}])", R"(["Toilet"])"},
    };
    // The same with the verdicts taken from a room cache shared by every case.
    RoomCache shared;
    // The second pass keeps one cache over all rows, so a verdict stored for "Toilet" in one row
    // is met again under another map and must still hold. The cast gives both list elements the
    // same pointer type, which the loop needs to deduce its list.
    for (RoomCache* rooms : {static_cast<RoomCache*>(nullptr), &shared})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rooms ? " (shared verdicts)" : ""));
            Dyn floors = J(c.floors);
            Dyn moved = _clearZones(floors, J(c.light), J(c.zoneMap), rooms);
            EXPECT_EQ(writeJson(floors), c.after);
            EXPECT_EQ(writeJson(moved), c.moved);
        }
}

TEST(ClearZones, MalformedInputIsLeftAlone) {
    Dyn notList = J(R"({"NE":["Toilet"]})");
    // Floors that are not a list give an empty result and stay as they were, here an object that
    // looks like a single floor.
    EXPECT_EQ(_clearZones(notList, J(R"(["NE"])"), nullptr), Dyn::array());
    EXPECT_EQ(writeJson(notList), R"({"NE":["Toilet"]})");

    Dyn floors = J(R"([null,{"NE":["Toilet",7],"NW":"x","W":["Dining"]}])");
    // The null floor, the label 7 and the light zone 3 are passed over. NW is the toilet's first
    // choice; when it cannot take the label, W is not tried even though it holds a list, and the
    // toilet stays in NE.
    Dyn moved = _clearZones(floors, J(R"(["NE",3])"), nullptr);
    // the NW entry is no list, so the toilet has nowhere to go
    EXPECT_EQ(writeJson(floors), R"([null,{"NE":["Toilet",7],"NW":"x","W":["Dining"]}])");
    EXPECT_EQ(writeJson(moved), "[]");
}

TEST(Irregular, CommandLine) {
    CliResult r = callOp("plotPoly", R"([{"NE":"cut","SW":"extended"}])");
    EXPECT_EQ(r.out, "[[0.0,0.0],[0.8200000000000001,0.0],[1.0,0.18],[1.0,1.0],[-0.18,1.18]]\n");
    EXPECT_EQ(r.status, 0);
    r = callOp("siteUtilities", "[30,40]");
    EXPECT_EQ(r.out, writeJson(siteUtilities(30, 40)) + "\n");
    EXPECT_EQ(r.status, 0);
    // The command is stricter than the function: a corner state that is no text is refused with
    // status 2, while plotPoly called directly treats it as a normal corner. A missing argument
    // ends the same way.
    EXPECT_EQ(callOp("plotPoly", R"([{"NE":1}])").status, 2);
    EXPECT_EQ(callOp("siteUtilities", "[30]").status, 2);
}
