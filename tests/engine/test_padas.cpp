/*
 * Checks how an entrance segment is chosen on a plot wall and how the roads around a plot are
 * read. The wall tests move from a fixed table of best segments to walls cut into pieces by angle
 * from the plot's centre, with expected positions in feet. The road tests turn a facing and road
 * letters into compass sides, ending in a report whose gates take their segment from the measured
 * wall, or from the table when a side is zero.
 */
#include <gtest/gtest.h>

#include "engine/numerics.h"
#include "engine/padas.h"

using namespace nak;

TEST(Padas, BestPadaFromTheTable) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"N", "N3", "Mukhya", "Excellent"},
        {"E", "E3", "Jayanta", "Excellent"},
        {"S", "S4", "Grihakshata", "Good"},
        {"W", "W5", "Varuna", "Excellent"},
    };
    for (const auto& [side, code, name, quality] : cases) {
        Dyn g = bestPada(side);
        EXPECT_EQ(g["code"], code);
        EXPECT_EQ(g["name"], name);
        EXPECT_EQ(g["quality"], quality);
    }
    EXPECT_EQ(writeJson(bestPada("N")),
              R"({"side":"North","name":"Mukhya","quality":"Excellent","effect":"wealth and all-round success","code":"N3"})");
    EXPECT_TRUE(bestPada("X").is_null());
}

TEST(Padas, NorthWallPiecesOfASquare) {
    auto pieces = _wallPadas(0, "N", 40, 40);
    ASSERT_EQ(pieces.size(), 8u);
    // Boundaries lie 11.25 degrees apart as seen from the centre, so equal angles give unequal
    // lengths: the first ends at 20 - 20·tan(33.75°) = 6.636 ft, the fourth at the middle, 20 ft.
    const double ends[] = {6.636, 11.716, 16.022, 20, 23.978, 28.284, 33.364, 40};
    double from = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pieces[i].side, 0);
        EXPECT_EQ(pieces[i].index, i);
        EXPECT_NEAR(pieces[i].from, from, 1e-3);
        EXPECT_NEAR(pieces[i].to, ends[i], 1e-3);
        from = ends[i];
    }
}

TEST(Padas, TiltedWallCarriesTheNeighboursPadas) {
    // A tilt of 10 moves the boundaries by 10 degrees: the first piece now ends at -43.75 degrees,
    // 20 - 20·tan(43.75°) = 0.854 ft along. At the far end the east side's first piece enters at
    // 35 degrees and is cut off by the corner.
    auto pieces = _wallPadas(10, "N", 40, 40);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.front().side, 0);
    EXPECT_EQ(pieces.front().index, 0);
    EXPECT_NEAR(pieces.front().to - pieces.front().from, 0.854, 1e-3);
    EXPECT_EQ(pieces.back().side, 1);
    EXPECT_EQ(pieces.back().index, 0);
    EXPECT_NEAR(pieces.back().to - pieces.back().from, 5.996, 1e-3);
}

struct WallCase {
    double W, H;
    int tilt;
    const char* side;
    const char* code;
    // Expected distance in feet; a negative value means only the code is compared.
    double v;
};

TEST(Padas, BestOnWall) {
    // The distance is the middle of the chosen piece: on the 30 × 60 plot N3 runs from 2.574 to
    // 9.033 ft, giving 5.8. On the 10 ft wall N3 is only about 1.08 ft wide, and the wider N1 is
    // expected instead.
    const WallCase cases[] = {
        {40, 40, 0, "N", "N3", 13.87}, {40, 40, 0, "W", "W5", 21.99}, {30, 60, 0, "N", "N3", 5.8},
        {40, 40, 0, "E", "E3", -1},    {40, 40, 0, "S", "S6", -1},     {10, 10, 0, "N", "N1", -1},
    };
    for (const auto& c : cases) {
        Dyn g = bestOnWall(c.W, c.H, c.tilt, c.side);
        ASSERT_TRUE(g.is_object()) << c.side;
        EXPECT_EQ(g["code"], c.code) << c.W << "x" << c.H << " " << c.side;
        if (c.v >= 0) {
            EXPECT_EQ(g["v"], c.v) << c.code;
        }
    }
    EXPECT_EQ(writeJson(bestOnWall(40, 40, 0, "N")),
              R"({"side":"North","name":"Mukhya","quality":"Excellent","effect":"wealth and all-round success","code":"N3","v":13.87,"x":0.3467,"y":0.0,"edge":"T"})");
    EXPECT_EQ(bestOnWall(10, 10, 0, "N")["name"], "Roga");
    EXPECT_TRUE(bestOnWall(40, 40, 0, "Q").is_null());
}

TEST(Padas, BestOnWallWithinAStretch) {
    Dyn fromW = bestOnWall(40, 40, 0, "N", 0.0, 12.0, std::string("W"));
    EXPECT_EQ(fromW["code"], "N1");
    EXPECT_EQ(fromW["v"], 3.32);
    // The stretch and v count from the named corner, but x still counts from the west: the middle
    // of N7 is at 30.82 ft, so v is 40 - 30.82 = 9.18 and x is 30.82 / 40.
    Dyn fromE = bestOnWall(40, 40, 0, "N", 0.0, 12.0, std::string("E"));
    EXPECT_EQ(fromE["code"], "N7");
    EXPECT_EQ(fromE["name"], "Aditi");
    EXPECT_EQ(fromE["v"], 9.18);
    EXPECT_EQ(fromE["x"], 0.7706);
    EXPECT_TRUE(bestOnWall(40, 40, 0, "N", 50.0, 60.0).is_null());
}

TEST(Padas, CmpKey) {
    // The first differing element decides, whatever the lengths; if one key is a prefix of the
    // other, the shorter sorts first.
    EXPECT_LT(_cmpKey({1, 2}, {1, 3}), 0);
    EXPECT_GT(_cmpKey({2}, {1, 9}), 0);
    EXPECT_LT(_cmpKey({1, 2}, {1, 2, 0}), 0);
    EXPECT_EQ(_cmpKey({1, 2}, {1, 2}), 0);
}

TEST(Padas, WallPoint) {
    auto p = _wallPoint(50, 40, 30);  // East wall, 10 ft down
    EXPECT_EQ(p.first, 40);
    EXPECT_EQ(p.second, 10);
    // The perimeter is 140 ft, so -10 becomes 130, which is 20 ft up a wall that starts at 110: y
    // = 30 - 20.
    p = _wallPoint(-10, 40, 30);  // wraps to the West wall
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.second, 10);
}

TEST(Roads, FrontRoad) {
    // Exact diagonals go to north or south, and an empty or unknown facing falls back to N.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"NE", 0, "N"}, {"NE", 10, "N"}, {"ENE", 0, "E"}, {"", 0, "N"}, {"bogus", 0, "N"}, {"SE", 0, "S"},
        {"SW", 0, "S"}, {"NW", 0, "N"}, {"e", 0, "E"},   {"N", 44, "N"}, {"N", -44, "N"}, {"W", 30, "W"},
    };
    for (const auto& [facing, tilt, want] : cases) EXPECT_EQ(frontRoad(facing, tilt), want) << facing << " " << tilt;
}

TEST(Roads, SideRoadsAndPlotRoads) {
    // Letters are relative to the facing, so the right of a south front is west. The front comes
    // first, unknown letters are dropped and repeats stay.
    auto s = sideRoads(Dyn::parse(R"(["R","Q"])"), "S", 0);
    EXPECT_EQ(s, (std::vector<std::string>{"S", "W"}));
    s = sideRoads(Dyn::parse(R"(["B","B"])"), "E", 0);
    EXPECT_EQ(s, (std::vector<std::string>{"E", "W", "W"}));
    auto [main, list] = plotRoads(Dyn::parse(R"(["W","x","S"])"), "E", 0);
    EXPECT_EQ(main, "E");
    EXPECT_EQ(list, (std::vector<std::string>{"E", "S", "W"}));
    EXPECT_EQ(plotRoads(Dyn(), "N", 0).second, (std::vector<std::string>{"N"}));
}

TEST(Roads, SideDirs) {
    EXPECT_EQ(writeJson(sideDirs("NNE", 0)),
              R"({"F":["NNE","N"],"R":["ESE","E"],"B":["SSW","S"],"L":["WNW","W"]})");
}

TEST(Roads, RoadKeyAndReport) {
    EXPECT_EQ(roadKey({"W", "N", "E", "S"}), "ENSW");
    Dyn one = roadReport(Dyn(), "N", 0, 40, 40);
    EXPECT_EQ(one["kind"], "one");
    EXPECT_EQ(one["note"], "");
    EXPECT_EQ(one["gates"].size(), 1u);
    EXPECT_FALSE(one["gates"][0]["pada"].contains("v"));
    EXPECT_EQ(one["gates"][0]["pada"]["edge"], "T");
    Dyn through = roadReport(Dyn::parse(R"(["S"])"), "N", 0, 40, 40);
    EXPECT_EQ(through["kind"], "through");
    EXPECT_EQ(through["note"], "Through plot (North + South roads) — make the North road the main approach; a South gate only on its good padas.");
    Dyn four = roadReport(Dyn::parse(R"(["N","E","S","W"])"), "E", 0, 40, 40);
    EXPECT_EQ(four["kind"], "four");
    EXPECT_EQ(four["main"], "E");
    // The main road's gate leads even though the input lists N first.
    EXPECT_EQ(four["gates"][0]["road"], "E");
    EXPECT_EQ(four["gates"][1]["road"], "N");
    EXPECT_EQ(roadReport(Dyn::parse(R"(["E"])"), "N", 0, 40, 40)["kind"], "corner");
    EXPECT_EQ(roadReport(Dyn::parse(R"(["E","S"])"), "N", 0, 40, 40)["kind"], "three");
    // Without a size the table's pada is used.
    EXPECT_EQ(roadReport(Dyn(), "S", 0, 0, 40)["gates"][0]["pada"]["code"], "S4");
}
