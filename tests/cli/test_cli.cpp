// The nakshara command: output form and refusal of bad input.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

using namespace nak::testing_support;

// Runs the built program as a separate process and checks its exit status and exact output. Good
// operations must give status 0 and one compact line of JSON, and refused input must give status 2
// with nothing on standard output. The tables pass an operation name, its positional arguments as
// a JSON list and, in some cases, named arguments as a JSON object.
TEST(Cli, PrintsOneLineOfCompactJson) {
    // Several rows sit on rounding edges. 11.25 is an exact tie and goes to the even digit, 11.2;
    // 2.675 is stored slightly below its written value and gives 2.67; 0.05 is stored slightly
    // above and gives 0.1.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"facingFromBearing", "[11.25]", "", "{\"bearing\":11.2,\"facing\":\"NNE\",\"tilt\":11}\n"},
        {"pyRound", "[2.675,2]", "", "2.67\n"},
        {"pyRound", "[0.05,1]", "", "0.1\n"},
        {"pyRound", "[40]", "", "40.0\n"},
        {"pyInt", "[2.5]", "", "2\n"},
        {"gFmt", "[33.333333]", "", "\"33.3333\"\n"},
        {"gFmt", "[12]", "", "\"12\"\n"},
        {"to8", "[\"nnw\"]", "", "\"N\"\n"},
        {"frontRoad", "[\"ENE\",0]", "", "\"E\"\n"},
        {"plotRoads", "[[\"S\"],\"N\",0]", "", "[\"N\",[\"N\",\"S\"]]\n"},
        {"sideRoads", "[[\"R\",\"Q\"],\"S\",0]", "", "[\"S\",\"W\"]\n"},
        {"roadKey", "[[\"W\",\"N\"]]", "", "\"NW\"\n"},
        {"bestPada", "[\"Q\"]", "", "null\n"},
        {"bestOnWall", "[40,40,0,\"N\"]", "",
         "{\"side\":\"North\",\"name\":\"Mukhya\",\"quality\":\"Excellent\",\"effect\":\"wealth and all-round "
         "success\",\"code\":\"N3\",\"v\":13.87,\"x\":0.3467,\"y\":0.0,\"edge\":\"T\"}\n"},
        {"bestOnWall", "[40,40,0,\"N\"]", "{\"lo\":0,\"hi\":12,\"fromEdge\":\"E\"}",
         "{\"side\":\"North\",\"name\":\"Aditi\",\"quality\":\"Good\",\"effect\":\"nourishment and "
         "support\",\"code\":\"N7\",\"v\":9.18,\"x\":0.7706,\"y\":0.0,\"edge\":\"T\"}\n"},
    };
    for (const auto& [name, args, named, want] : cases) {
        CliResult r = callOp(name, args, named);
        EXPECT_EQ(r.status, 0) << name << " " << args;
        EXPECT_EQ(r.out, want) << name << " " << args;
    }
}

TEST(Cli, ChakraOfASquare) {
    CliResult r = callOp("chakra", "[40,40,0]");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("{\"code\":\"N\",\"element\":\"Water\",\"area\":80,"), std::string::npos);
    // The percentage is the share of the whole plot: 40 by 40 is 1600, and 133 of that is 8.3
    // percent.
    EXPECT_NE(r.out.find("{\"code\":\"NE\",\"element\":\"Water\",\"area\":133,\"pct\":8.3,"), std::string::npos);
    // The first line break is also the last character, which proves that there is exactly one
    // line.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
}

TEST(Cli, BadInputExitsTwoWithoutOutput) {
    // The rows cover an unknown name, broken JSON, an object in place of the list, too few or too
    // many arguments, and values of the wrong type or range. 1e999 is well-formed JSON but too
    // large for a double, and 0.5 is refused where 0 is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"nope", ""},
        {"chakra", "[40,"},
        {"chakra", "{\"a\":1}"},
        {"chakra", "[40]"},
        {"chakra", "[40,40,0,[[0,0]],5]"},
        {"chakra", "[\"40\",40,0]"},
        {"chakra", "[1e999,40,0]"},
        {"chakra", "[40,40,0.5]"},
        {"chakra", "[40,40,0,[[0,\"x\"]]]"},
        {"bestOnWall", "[40,40,0]"},
        {"pyRound", "[1,-1]"},
        {"pyInt", "[null]"},
        {"facingFromBearing", "[]"},
        {"roadReport", "[5,\"N\",0,40,40]"},
    };
    for (const auto& [name, args] : cases) {
        CliResult r = callOp(name, args);
        EXPECT_EQ(r.status, 2) << name << " " << args;
        EXPECT_EQ(r.out, "") << name << " " << args;
    }
    // Named arguments are checked as strictly: an unknown key is refused, and so is a list where
    // an object belongs.
    EXPECT_EQ(callOp("bestOnWall", "[40,40,0,\"N\"]", "{\"bogus\":1}").status, 2);
    EXPECT_EQ(callOp("bestOnWall", "[40,40,0,\"N\"]", "[1]").status, 2);
    EXPECT_EQ(runNakshara("frobnicate").status, 2);
    EXPECT_EQ(runNakshara("call").status, 2);
}

// With no arguments the program opens its window (tests/cli/test_window_cmd.cpp);
// the usage is asked for by name.
TEST(Cli, HelpPrintsUsage) {
    CliResult r = runNakshara("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("nakshara call NAME"), std::string::npos);
}
