/*
 * Checks chakra(), which divides a plot into sixteen direction zones, sixteen lines and thirty-two
 * padas around a centre. Outlines are given in fractions of the plot, with y = 0 on the North
 * wall. Most tests build one record and read it through zone(), while ratio() works the share out
 * again from _polyProps and _zoneAreas, because the record's pct has only one decimal. The sizes
 * small, even and large follow from that ratio, and chakraSmall() returns the codes of the small
 * zones.
 */
#include <gtest/gtest.h>

#include "engine/chakra.h"
#include "engine/numerics.h"

using namespace nak;

namespace {

// The result refers into rec, so rec must outlive it. An unknown code throws, which gtest reports
// as a failure of the calling test.
const Dyn& zone(const Dyn& rec, const char* code) {
    for (const auto& z : rec["zones"])
        if (z["code"] == code) return z;
    throw std::runtime_error("no zone");
}

// The unrounded share of zone i compared with the even square, as the size rule sees it.
double ratio(double W, double H, int tilt, int i) {
    Poly outline = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    PolyProps pp = _polyProps(outline);
    auto pieces = _zoneAreas(outline, pp.cx, pp.cy, tilt);
    return pyRound(pieces[i].area * 100 / pp.area / _chakraRef()[i], 3);
}

}  // namespace

TEST(Chakra, ReferenceSharesOfTheEvenSquare) {
    const auto& ref = _chakraRef();
    double sum = 0;
    for (double r : ref) sum += r;
    EXPECT_NEAR(sum, 100.0, 1e-9);
    EXPECT_NEAR(ref[0], 4.9728, 1e-4);
    EXPECT_NEAR(ref[1], 5.8658, 1e-4);
    EXPECT_NEAR(ref[2], 8.2955, 1e-4);
}

TEST(Chakra, SquarePlotIsEvenEverywhere) {
    Dyn c = chakra(40, 40, 0);
    EXPECT_EQ(c["cx"], 0.5);
    EXPECT_EQ(c["tilt"], 0);
    // The plot has 1600 sq ft: 4.9728 % of it is 79.6, rounded to 80, and 8.2955 % is 132.7,
    // rounded to 133.
    EXPECT_EQ(zone(c, "N")["area"], 80);
    EXPECT_EQ(zone(c, "NE")["area"], 133);
    EXPECT_EQ(zone(c, "NE")["pct"], 8.3);
    for (const auto& z : c["zones"]) EXPECT_EQ(z["size"], "even") << z["code"];
    EXPECT_EQ(c["lines"].size(), 16u);
    EXPECT_EQ(c["padas"].size(), 32u);
    EXPECT_EQ(c["padas"][0]["code"], "N1");
    EXPECT_EQ(c["padas"][31]["code"], "W8");
    EXPECT_TRUE(chakraSmall(c).empty());
}

TEST(Chakra, OblongPlotNamesLargeZonesAndKeepsTheHalfRatioEven) {
    Dyn c = chakra(30, 60, 0);
    const std::pair<const char*, const char*> sizes[] = {
        {"N", "large"}, {"S", "large"}, {"NNE", "large"}, {"SSE", "large"}, {"SSW", "large"},
        {"NNW", "large"}, {"E", "even"}, {"W", "even"},
    };
    for (const auto& [code, size] : sizes) EXPECT_EQ(zone(c, code)["size"], size) << code;
    EXPECT_EQ(zone(c, "N")["pct"], 9.9);
    EXPECT_EQ(ratio(30, 60, 0, 0), 2.0);
    EXPECT_EQ(ratio(30, 60, 0, 1), 1.82);
    // E is expected to be even in the table above, so a ratio of exactly 0.5 does not yet count as
    // small.
    EXPECT_EQ(ratio(30, 60, 0, 4), 0.5);
}

TEST(Chakra, TiltedSquare) {
    Dyn c = chakra(40, 40, 20);
    // Index 3 is centred 67.5 degrees from North. A tilt of 20 brings it to 47.5, close to the
    // corner at 45, so it gains area, while index 2 moves from 45 to 25 and loses some.
    for (int i : {3, 7, 11, 15}) EXPECT_EQ(ratio(40, 40, 20, i), 1.406) << i;
    for (int i : {2, 6, 10, 14}) EXPECT_EQ(ratio(40, 40, 20, i), 0.736) << i;
    for (const auto& z : c["zones"]) EXPECT_EQ(z["size"], "even");
}

TEST(Chakra, ZeroExtentUsesTheUnitPlot) {
    Dyn c = chakra(0, 0, 0);
    int total = 0;
    for (const auto& z : c["zones"]) total += z["area"].get<int>();
    EXPECT_LE(total, 1);
    EXPECT_EQ(c["cx"], 0.5);
}

TEST(Chakra, DegenerateOutlineHasNoAreaAndEverySmallZone) {
    // The three points lie on one line, so the area is zero; the expected centre is the first
    // point.
    Dyn c = chakra(40, 40, 0, Dyn::parse("[[0.2,0.3],[0.5,0.5],[0.8,0.7]]"));
    EXPECT_EQ(c["cx"], 0.2);
    EXPECT_EQ(c["cy"], 0.3);
    for (const auto& z : c["zones"]) {
        EXPECT_EQ(z["pct"], 0.0);
        EXPECT_EQ(z["size"], "small");
    }
    EXPECT_EQ(chakraSmall(c).size(), 16u);
}

TEST(Chakra, CutCornerShrinksItsZone) {
    // The cut removes a triangle of 0.7 x 0.7 / 2 = 0.245 of the plot at the North-East.
    Dyn cut = chakra(40, 40, 0, Dyn::parse("[[0,0],[0.3,0],[1,0.7],[1,1],[0,1]]"));
    EXPECT_EQ(zone(cut, "NE")["size"], "small");
    EXPECT_EQ(writeJson(chakraSmall(cut)), R"(["NE"])");
    EXPECT_EQ(zone(cut, "ESE")["size"], "large");
}

TEST(Chakra, PadaPathListsInnerCornersInBoundaryOrder) {
    // The outline starts mid-wall so that N1's stretch spans the first point.
    Dyn c = chakra(40, 40, 0, Dyn::parse("[[0.1,0],[1,0],[1,1],[0,1],[0,0]]"));
    const Dyn& n1 = c["padas"][0];
    ASSERT_GE(n1["path"].size(), 2u);
    // Starting below zero lets a first point at x = 0 pass the strict comparison, which also
    // rejects repeated points.
    double prevX = -1;
    for (const auto& p : n1["path"]) {
        if (p[1].get<double>() == 0.0) {
            EXPECT_GT(p[0].get<double>(), prevX);
            prevX = p[0].get<double>();
        }
    }
    // W8 ends at N1's start: its path turns the North-West corner once.
    const Dyn& w8 = c["padas"][31];
    int corners = 0;
    for (const auto& p : w8["path"])
        if (p[0] == 0.0 && p[1] == 0.0) ++corners;
    EXPECT_EQ(corners, 1);
}

TEST(Chakra, RecordKeysInOrder) {
    Dyn c = chakra(40, 60, 17);
    std::string keys;
    for (auto it = c.begin(); it != c.end(); ++it) keys += it.key() + ",";
    EXPECT_EQ(keys, "cx,cy,tilt,zones,lines,padas,");
    std::string zkeys;
    for (auto it = c["zones"][0].begin(); it != c["zones"][0].end(); ++it) zkeys += it.key() + ",";
    EXPECT_EQ(zkeys, "code,element,area,pct,ref,size,x,y,pts,");
    std::string pkeys;
    for (auto it = c["padas"][0].begin(); it != c["padas"][0].end(); ++it) pkeys += it.key() + ",";
    EXPECT_EQ(pkeys, "code,q,x,y,mx,my,nx,ny,path,");
}
