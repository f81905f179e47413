// Site planner operations through the command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support.h"

using namespace nak::testing_support;
using nak::Dyn;

namespace {

// Calls the site planner operations through the command, from small arithmetic helpers up to whole
// mixed sites. The helpers are checked against exact output text, the larger records field by
// field after parsing. The mixed site tests form a chain: businessHome prints a plan with its road
// list, and that pair is passed on as the arguments of mixedSite and roadReport. Refused input
// gives status 2 and empty output.
TEST(SitesCli, SmallBuildersPrintTheirValues) {
    // _share reads 67 as a percentage, limits the result to 0.1 to 0.9 (5 becomes 0.05, then 0.1)
    // and turns 0 into 0.4. _fixed rounds exact halves to the even digit: 0.125 to 0.12, 12.5 to
    // 12. _grid steps by cell plus gap, 30 + 10 across and 20 + 10 down; its second row ends at
    // 70, exactly the start 20 plus the height 50. Gates sit mid-way in an eighth of the side,
    // counted from the far end on S and W: S1 is 1 - 0.5/8 = 0.9375, W3 is 1 - 2.5/8 = 0.6875.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"_share", "[67]", "0.67\n"},
        {"_share", "[0.95]", "0.9\n"},
        {"_share", "[0]", "0.4\n"},
        {"_share", "[5]", "0.1\n"},
        {"_fixed", "[2,0.125]", "\"0.12\"\n"},
        {"_fixed", "[1,3.25]", "\"3.2\"\n"},
        {"_fixed", "[0,12.5]", "\"12\"\n"},
        {"_floorDiv", "[110,40]", "2.0\n"},
        {"_grid", "[20,20,100,50,30,20,10]", "[[20.0,20.0],[60.0,20.0],[20.0,50.0],[60.0,50.0]]\n"},
        {"_gateMarker", "[\"S\",\"S1\",\"Main gate\",null]", "{\"label\":\"Main gate\",\"x\":0.9375,\"y\":1.0,\"kind\":\"gate\"}\n"},
        {"_gateMarker", "[\"W\",\"W3\",\"Side gate\",{}]", "{\"label\":\"Side gate\",\"x\":0.0,\"y\":0.6875,\"kind\":\"gate\"}\n"},
        {"_fracRect", "[[0,14,30,12],30,40]", "{\"x\":0.0,\"y\":0.35,\"w\":1.0,\"h\":0.3}\n"},
        {"splitPair", "[[\"N\",\"E\"]]", "[\"N\",\"E\"]\n"},
        {"splitPair", "[[\"S\",\"W\",\"E\"],\"S\"]", "[\"S\",\"E\"]\n"},
        {"splitPair", "[[]]", "null\n"},
    };
    for (const auto& [name, args, want] : cases) {
        const CliResult r = callOp(name, args);
        EXPECT_EQ(r.status, 0) << name << " " << args;
        // Comparing text also pins the type: 2.0 must stay a float and "12" a string.
        EXPECT_EQ(r.out, want) << name << " " << args;
    }
}

TEST(SitesCli, CoreZonesAtTheThirdLine) {
    // A rect centred exactly on (1/3, 1/3) is in the centre; one at (2/3, 0.5) is not.
    const std::string part =
        R"({"x":0,"y":0,"w":1,"h":1,"plan":{"rooms_floors":[["Ground Floor",{"rects":[)"
        R"({"label":"Staircase","x":0.2833333333333333,"y":0.2833333333333333,"w":0.1,"h":0.1,"code":"NW"},)"
        R"({"label":"Store","x":0.6166666666666667,"y":0.45,"w":0.1,"h":0.1,"code":"E"}]}]]}})";
    const CliResult r = callOp("_coreZones", "[" + part + ",[90,90,0]]");
    EXPECT_EQ(r.status, 0);
    // The staircase centre is 0.2833 + 0.05 = 0.3333, on the lower line, which belongs to the
    // centre, so NW maps to C. The store's is 0.6167 + 0.05 = 0.6667, on the upper line, which
    // does not, so E stays E.
    EXPECT_EQ(r.out, "[[\"NW\"],true,{\"NW\":\"C\",\"E\":\"E\"}]\n");
}

TEST(SitesCli, FamilyDoorsPrintsTheEditedArguments) {
    const std::string parts =
        R"([{"x":0,"y":0,"w":1,"h":0.4,"plan":{}},{"x":0,"y":0.4,"w":1,"h":0.6,"plan":{}}])";
    const CliResult r = callOp("familyDoors", "[" + parts + R"(,{"type":"connected","door":{"x":0.75,"y":0.4}},["last"],false])");
    ASSERT_EQ(r.status, 0);
    const Dyn out = Dyn::parse(r.out);
    EXPECT_EQ(keysOf(out), (std::vector<std::string>{"parts", "connector", "notes"}));
    // The door's site position becomes a fraction of each part: 0.4 / 0.4 = 1.0 at the bottom of
    // the first, (0.4 - 0.4) / 0.6 = 0 at the top of the second. Both entries describe the same
    // door, and each names the part on the other side.
    EXPECT_EQ(out["parts"][0]["plan"]["side_doors"].dump(), R"([{"x":0.75,"y":1.0,"to":"Home"}])");
    EXPECT_EQ(out["parts"][1]["plan"]["side_doors"].dump(), R"([{"x":0.75,"y":0.0,"to":"Business"}])");
    EXPECT_EQ(out["notes"].size(), 2u);
    // The added note goes in front, and the caller's own note stays last.
    EXPECT_EQ(out["notes"][1], "last");
}

// The road list has to stay the first element in this exact spelling, because a later test
// replaces it by position and length.
const char* kBusinessArgs60x90 =
    R"([["N","E","S"],[],"retail","auto",false,3,60,90,0,0,0,false,0,null,2,0,2,"connected",0,null])";

TEST(SitesCli, BusinessHomePrintsAPair) {
    const CliResult r = callOp("businessHome", kBusinessArgs60x90);
    ASSERT_EQ(r.status, 0);
    const Dyn out = Dyn::parse(r.out);
    ASSERT_TRUE(out.is_array());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0]["mixed"].get<bool>());
    EXPECT_EQ(out[1].dump(), R"(["N","E","S"])");
    // Too shallow everywhere: a null record with the road list.
    const CliResult none = callOp(
        "businessHome", R"([["N"],[],"retail","auto",false,3,10,10,0,0,0,false,0,null,2,0,2,"connected",0,null])");
    EXPECT_EQ(none.status, 0);
    // The answer keeps its two-element shape when nothing fits, so a caller can read the roads
    // either way.
    EXPECT_EQ(none.out, "[null,[\"N\"]]\n");
}

TEST(SitesCli, MixedSiteReadsABigRecordFromStandardInput) {
    const CliResult bh = callOp("businessHome", kBusinessArgs60x90);
    ASSERT_EQ(bh.status, 0);
    Dyn plan = Dyn::parse(bh.out)[0];
    // Notes enough to pass the system's limit for one command-line word.
    const std::string road = "North + East + South roads";
    for (int i = 0; i < 3000; ++i) plan["notes"].push_back("Extra note number " + std::to_string(i) + " for " + road);
    const std::string text = nak::writeJson(Dyn::array({plan, Dyn::array({"N", "E", "S"}), "N", 0}));
    // Linux allows 131072 bytes for a single argument, so a text above 200000 cannot go through
    // the command line.
    ASSERT_GT(text.size(), 200000u);
    char path[] = "/tmp/nak_mixed_XXXXXX";
    // mkstemp creates the file under a unique name and leaves it open; the descriptor is closed
    // because the text is written through a stream opened by name.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    { std::ofstream(path) << text; }
    // The dash makes the command read its arguments from standard input.
    const CliResult r = runNakshara(std::string("call mixedSite - < ") + path);
    // Removed before the assertion, so a failing status does not leave the file behind.
    std::remove(path);
    ASSERT_EQ(r.status, 0);
    const Dyn site = Dyn::parse(r.out);
    EXPECT_EQ(site["kind"], "mixed");
    // One road note is added in front, and the 3000 extra notes keep their order up to the last.
    EXPECT_EQ(site["notes"].size(), plan["notes"].size() + 1);
    EXPECT_EQ(site["notes"].back(), "Extra note number 2999 for " + road);
}

TEST(SitesCli, MixedSiteRoadNoteOnlyForThreeRoads) {
    for (const char* roads : {R"(["N","E","S"])", R"(["N","E"])"}) {
        std::string args = kBusinessArgs60x90;
        // Position 1 is just after the opening bracket of the argument list.
        args.replace(1, std::string(R"(["N","E","S"])").size(), roads);
        const CliResult bh = callOp("businessHome", args);
        ASSERT_EQ(bh.status, 0);
        const Dyn pair = Dyn::parse(bh.out);
        const CliResult r = callOp("mixedSite", nak::writeJson(Dyn::array({pair[0], pair[1], "N", 0})));
        ASSERT_EQ(r.status, 0) << roads;
        const Dyn site = Dyn::parse(r.out);
        EXPECT_EQ(site["kind"], "mixed");
        const CliResult rr = callOp("roadReport", nak::writeJson(Dyn::array({pair[1], "N", 0, 60, 90})));
        const Dyn note = Dyn::parse(rr.out)["note"];
        // The size tested is that of the road list businessHome returned, the same one given to
        // mixedSite. With three roads the roadReport note comes first; with two the plan's notes
        // pass through unchanged.
        if (pair[1].size() == 3) EXPECT_EQ(site["notes"][0], note);
        else EXPECT_EQ(site["notes"], pair[0]["notes"]);
    }
}

TEST(SitesCli, BadInputExitsTwo) {
    // The _grid row would need 1e9 / 0.001 = 1e12 columns, so it is refused instead of built. N9
    // lies beyond the eight positions of a side, and -1 is no number of decimals.
    const std::pair<const char*, const char*> cases[] = {
        {"businessHome", R"([["N"],[],"retail"])"},
        {"businessHome", R"([["N"],[],"retail","auto",false,3,60,90,0,0,0,false,0,null,2,0,2,"connected",0,"x"])"},
        {"mixedSite", R"([{"length":0,"breadth":90}])"},
        {"mixedSite", R"([[1,2]])"},
        {"_gateMarker", R"(["N","N9","Gate",null])"},
        {"_fixed", R"([-1,2.5])"},
        {"_grid", R"([0,0,1e9,1e9,0.001,0.001,0])"},
        {"familyDoors", R"([[{"x":0}],{},[],false])"},
        {"_coreZones", R"([{"x":"a"},[1,2,3]])"},
        {"splitPair", R"([["N",3]])"},
    };
    for (const auto& [name, args] : cases) {
        const CliResult r = callOp(name, args);
        EXPECT_EQ(r.status, 2) << name << " " << args;
        EXPECT_EQ(r.out, "") << name;
    }
}

}  // namespace
