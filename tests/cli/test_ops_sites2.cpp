// The site planner commands: apartment building, gated society, estate
// grounds, and the tower builders, through `nakshara call`.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Calls the site planners and the tower builders through callOp and checks the JSON they print.
// Three outcomes are kept apart: a site that fits is an object with status 0, a plot that is too
// small is null with status 0, and malformed arguments give status 2 with no output. The helper
// parses the output after status 0 and otherwise returns a default Dyn, so the caller's is_object
// assertion ends the test before any field is read. Rects on a sheet are fractions of its wft and
// hft, which is why some checks divide or multiply by those sizes.
Dyn callJson(const std::string& op, const std::string& args) {
    const CliResult r = callOp(op, args);
    EXPECT_EQ(r.status, 0) << op << " " << args;
    return r.status == 0 ? Dyn::parse(r.out) : Dyn();
}

}  // namespace

TEST(SitesCommands, ApartmentOnSixtySquareAndNullOnFortyFive) {
    const Dyn site = callJson("apartmentPlan", R"([2,"E",4,8,0,["E"],60,60,0,false,0])");
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["kind"], "apartment");
    const Dyn& floor = site["sheets"][1];
    // The width is two flats and the core between them: 15.6 + 12 + 15.6 = 43.2.
    EXPECT_EQ(floor["wft"], 43.2);
    EXPECT_EQ(floor["hft"], 43.2);
    ASSERT_EQ(floor["outlines"].size(), 4u);
    for (const auto& o : floor["outlines"]) {
        // The fractions are rounded to four places, 0.36111 to 0.3611 and 0.43056 to 0.4306, so
        // they can be compared exactly.
        EXPECT_EQ(o["w"], 0.3611);  // 15.6 / 43.2
        EXPECT_EQ(o["h"], 0.4306);  // 18.6 / 43.2
    }
    // The same arguments on a 45 by 45 plot: not fitting is an ordinary answer, not a command
    // error.
    const CliResult small = callOp("apartmentPlan", R"([2,"E",4,8,0,["E"],45,45,0,false,0])");
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(small.out, "null\n");
}

// A shortfall of towers still yields a site with a note, while a plot too narrow for the layout
// yields null.
TEST(SitesCommands, SocietyShortfallOnThreeHundredAndNullOn140) {
    const Dyn site = callJson("societyPlan", R"([2,"E",4,["E"],false,0,300,300,40,30,10,4,10])");
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["kind"], "society");
    bool note = false;
    // The whole list is searched, so the note may stand at any position among the others.
    for (const auto& n : site["notes"])
        note = note || n == "Only 0 of 4 towers fit on the heavy side — a bigger plot or fewer, taller towers.";
    EXPECT_TRUE(note);
    // The drawing has to agree with the note: with 0 towers placed, no rect may carry the label.
    for (const auto& r : site["sheets"][0]["rects"]) EXPECT_NE(r["label"], "Tower");
    const CliResult narrow = callOp("societyPlan", R"([2,"E",4,["E"],false,0,140,300,40,30,10,4,10])");
    EXPECT_EQ(narrow.status, 0);
    EXPECT_EQ(narrow.out, "null\n");
}

TEST(SitesCommands, EstatePoolInFeetAndNullOnThirtyByForty) {
    const Dyn site = callJson("estatePlan", R"([false,3,false,"N",2,true,100,100,["N"],0,null,"bungalow"])");
    ASSERT_TRUE(site.is_object());
    const Dyn& sheet = site["sheets"][0];
    bool found = false;
    for (const auto& r : sheet["rects"]) {
        if (r["label"] != "Swimming pool") continue;
        // Without this flag the test would pass with no pool drawn, since the checks below would
        // not run.
        found = true;
        // Multiplying by the sheet size turns the fractions back into feet: the pool spans 77 to
        // 92 across and 6 to 23 down.
        EXPECT_EQ(r["x"].get<double>() * sheet["wft"].get<double>(), 77.0);
        EXPECT_EQ(r["y"].get<double>() * sheet["hft"].get<double>(), 6.0);
        EXPECT_EQ(r["w"].get<double>() * sheet["wft"].get<double>(), 15.0);
        EXPECT_EQ(r["h"].get<double>() * sheet["hft"].get<double>(), 17.0);
    }
    EXPECT_TRUE(found);
    const CliResult small = callOp("estatePlan", R"([false,3,false,"N",2,true,30,40,["N"],0,null,"bungalow"])");
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(small.out, "null\n");
}

TEST(SitesCommands, EstateOfAnyOtherKindIsAVilla) {
    // The kind is spliced in as raw JSON, so the text value brings its own quotes. A number, null
    // and an unknown word all fall back to villa without an error.
    for (const char* kind : {"5", "null", R"("shop")"}) {
        const Dyn site =
            callJson("estatePlan", std::string(R"([false,3,false,"N",2,null,100,100,["N"],0,null,)") + kind + "]");
        ASSERT_TRUE(site.is_object()) << kind;
        EXPECT_EQ(site["kind"], "villa") << kind;
    }
}

TEST(SitesCommands, RoadsMayBeLeftToTheFacing) {
    // With null for the roads, the facing S becomes the main road; the last argument, 10, comes
    // back as the tilt.
    const Dyn site = callJson("apartmentPlan", R"([3,"S",6,12,0,null,90,120,0,true,10])");
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["main_road"], "S");
    EXPECT_EQ(site["chakra"]["tilt"], 10);
}

TEST(SitesCommands, TowerAndCoreRects) {
    const Dyn t = callJson("_tower", "[4,2,2,0,43.2,43.2]");
    ASSERT_TRUE(t.is_object());
    EXPECT_EQ(t["core"], 12.0);
    EXPECT_EQ(t["n"], 4);
    EXPECT_EQ(t["flats"][0]["w"], 15.6);
    EXPECT_EQ(t["flats"][2]["type"], "B");
    // The three rects fill the 40 ft width end to end: 0 to 14, 14 to 26 and 26 to 40, all
    // starting at 48 and 12 deep.
    const Dyn c = callJson("_coreRects", "[false,1,48,40,12]");
    EXPECT_EQ(c, Dyn::parse(R"([["Stairs","core",0,48,14.0,12],["Lift lobby","core",14.0,48,12.0,12],)"
                            R"(["Lift","core",26.0,48,14.0,12]])"));
}

TEST(SitesCommands, BadInputExitsTwo) {
    // 4e9 is a whole number but exceeds a signed 32-bit int. The sixth estatePlan argument may be
    // null, as the villa test shows, yet not text. A tower of zero width is refused too.
    for (const auto& [op, args] : std::vector<std::pair<std::string, std::string>>{
             {"apartmentPlan", R"([2,"E",4,8,0,["E"],60,60,0,false])"},          // too few
             {"apartmentPlan", R"([2,"E",4,8,0,["E"],"60",60,0,false,0])"},      // text for a length
             {"apartmentPlan", R"([2.5,"E",4,8,0,["E"],60,60,0,false,0])"},      // half a bedroom
             {"apartmentPlan", R"([2,"E",4,8,0,["E"],1e300,60,0,false,0])"},     // no such plot
             {"societyPlan", R"([2,"E",4,["E"],0,0,300,300,40,30,10,4,10])"},    // stilt must be a bool
             {"societyPlan", R"([2,"E",4,["E"],false,0,300,300,40,30,10,4e9,10])"},
             {"estatePlan", R"([false,3,false,"N",2,"yes",100,100,["N"],0,null,"bungalow"])"},
             {"estatePlan", R"([false,3,false,"N",2,null,100,100,["N"],0,1.5,"villa"])"},
             {"_tower", "[4,2,2,0,0,43.2]"},
             {"_coreRects", "[1,1,0,12,40]"},
         }) {
        const CliResult r = callOp(op, args);
        EXPECT_EQ(r.status, 2) << op << " " << args;
        EXPECT_TRUE(r.out.empty()) << op << " " << args;
    }
}
