// Band segments, growing and absorbing, box splitting and zone rects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/bands.h"
#include "engine/numerics.h"
#include "support.h"

using namespace nak;
using namespace nak::testing_support;

namespace {

// Gives the _grow and _absorb tests a named list to hand over, since both change the list they are
// given.
Segs segs(std::initializer_list<Seg> s) { return Segs(s); }

// The ASSERT returns from this helper only, so the calling test goes on afterwards. It has to come
// first, because the loop indexes got by the size of want.
void expectSegs(const Segs& got, const std::vector<Seg>& want, double tol = 1e-9) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].from, want[i].from, tol) << "segment " << i;
        EXPECT_NEAR(got[i].to, want[i].to, tol) << "segment " << i;
        EXPECT_EQ(got[i].zone, want[i].zone) << "segment " << i;
    }
}

// Segments of a band must stay ordered, contiguous and cover [from, to].
void expectContiguous(const Segs& s, double from, double to) {
    // front() and back() on an empty list are undefined, so the emptiness check has to stop the
    // helper here.
    ASSERT_FALSE(s.empty());
    EXPECT_DOUBLE_EQ(s.front().from, from);
    EXPECT_DOUBLE_EQ(s.back().to, to);
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        EXPECT_DOUBLE_EQ(s[i].to, s[i + 1].from);
        // Two neighbours of the same zone would be one segment left unmerged.
        EXPECT_NE(s[i].zone, s[i + 1].zone);
    }
}

}  // namespace

// Each zone is 45 degrees wide, and N runs from 326.25 through north to 11.25, so its middle is
// 348.75 and not 0. Adding 45 and wrapping at 360 gives the next one: 393.75 - 360 = 33.75 for NE.
TEST(Z8Mid, MiddleBearingOfEachZone) {
    const struct {
        const char* zone;
        double mid;
    } rows[] = {{"N", 348.75}, {"NE", 33.75}, {"E", 78.75},  {"SE", 123.75},
                {"S", 168.75}, {"SW", 213.75}, {"W", 258.75}, {"NW", 303.75}};
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(_z8Mid(r.zone), r.mid) << r.zone;
}

TEST(BandSegs, LineAboveCentreIsCutAtTheNorthBoundaries) {
    // 40 x 40 at tilt 0, band line y = 5: the rays at 326.25 and 11.25 cross it.
    Segs s = _bandSegs(0, true, Dyn::object(), 40, 40, 5, 0, 40, 0);
    const double half = 15.0;  // distance of the line from the centre
    const double cutNW = 20 - half * std::tan(33.75 * kPi / 180);
    const double cutNE = 20 + half * std::tan(11.25 * kPi / 180);
    expectSegs(s, {{0, cutNW, "NW"}, {cutNW, cutNE, "N"}, {cutNE, 40, "NE"}});
}

TEST(BandSegs, TiltTurnsTheZones) {
    // Turning the plot 44 degrees moves the North boundaries along the line.
    Segs flat = _bandSegs(0, true, Dyn::object(), 40, 40, 5, 0, 40, 0);
    Segs turned = _bandSegs(44, true, Dyn::object(), 40, 40, 5, 0, 40, 0);
    expectContiguous(turned, 0, 40);
    ASSERT_FALSE(turned.empty());
    // The left end lies at about 307 degrees, which is NW. Turned by 44 it reads about 351, which
    // is N.
    EXPECT_NE(turned.front().zone, flat.front().zone);
}

TEST(BandSegs, PortraitBandRunsDownTheLeftSide) {
    // Portrait 20 x 50, band line x = 3 (left of the centre), whole height.
    Segs s = _bandSegs(0, false, Dyn::object(), 20, 50, 3, 0, 50, 0);
    expectContiguous(s, 0, 50);
    // Seen from the centre (10, 25) the top of the line lies just West of North.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].zone, "N");
    EXPECT_NEAR(s[0].to, 25 - 7 / std::tan(33.75 * kPi / 180), 1e-9);
    EXPECT_EQ(s[1].zone, "NW");
    EXPECT_EQ(s[2].zone, "W");
    EXPECT_EQ(s[3].zone, "SW");
}

TEST(BandSegs, WeightsGrowAZoneTowardItsWant) {
    // N starts out 13.01 ft long, from 9.98 to 22.98, and needs 16.99 more. NW can give only 6.98
    // before it reaches the 3 ft minimum, so NE has to give the remaining 10.02 and the boundary
    // ends at 33.
    Dyn w = Dyn::object();
    w["N"] = 30;
    Segs s = _bandSegs(0, true, w, 40, 40, 5, 0, 40, 3);
    // N grows to 30 ft, its neighbours keep the minimum of 3 ft.
    expectSegs(s, {{0, 3, "NW"}, {3, 33, "N"}, {33, 40, "NE"}});
}

TEST(BandSegs, TiltedBandsCutGrowAndAbsorb) {
    // Worked out independently from the cut rays, the midpoint bearings, the
    // growing passes and the sliver merging.
    const struct {
        const char* name;
        int tilt;
        bool landscape;
        const char* weights;
        double L, B, line, to, minLen;
        std::vector<Seg> want;
    } cases[] = {
        {"N grows to its 12 ft at tilt 15", 15, true, R"({"N":12,"NE":9})", 40, 30, 4, 40, 3,
         {{0, 7.367962934594665, "NW"},
          {7.367962934594665, 19.367962934594665, "N"},
          {19.367962934594665, 29.646741092920323, "NE"},
          {29.646741092920323, 40, "E"}}},
        {"portrait band right of the centre at tilt -30; a weight without a segment", -30, false,
         R"({"W":20})", 25, 50, 20, 50, 4,
         {{0, 16.447889063743386, "N"},
          {16.447889063743386, 24.508424028885713, "NE"},
          {24.508424028885713, 31.577323472445677, "E"},
          {31.577323472445677, 50, "SE"}}},
        {"band below the centre at tilt 10", 10, true, "{}", 60, 40, 35, 60, 6,
         {{0, 14.33079557892254, "W"},
          {14.33079557892254, 29.67269883566776, "SW"},
          {29.67269883566776, 44.359376133822124, "S"},
          {44.359376133822124, 60, "SE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSegs(_bandSegs(c.tilt, c.landscape, Dyn::parse(c.weights), c.L, c.B, c.line, 0, c.to, c.minLen),
                   c.want);
    }
}

TEST(BandSegs, MinLenAbsorbsShortEnds) {
    // A band near the North wall cut into short pieces: with a long minimum
    // every piece shorter than it is merged away.
    Segs s = _bandSegs(0, true, Dyn::object(), 40, 40, 5, 0, 40, 15);
    expectContiguous(s, 0, 40);
    for (const auto& g : s) EXPECT_GE(g.to - g.from, 15.0) << g.zone;
}

TEST(Grow, BorrowsEvenlyFromBothNeighbours) {
    Segs s = segs({{0, 10, "A"}, {10, 12, "B"}, {12, 30, "C"}});
    // B is 2 ft long and wants 8, so it takes 3 ft from each side. A want of 0 asks for nothing,
    // which leaves A and C free to give.
    _grow(s, {0, 8, 0}, 1);
    expectSegs(s, {{0, 7, "A"}, {7, 15, "B"}, {15, 30, "C"}});
}

TEST(Grow, ShortNeighbourGivesOnlyWhatItHas) {
    // A can only give 1 ft; B's middle may move at most to its initial end,
    // then further passes let C give the rest in halves.
    Segs s = segs({{0, 2, "A"}, {2, 4, "B"}, {4, 40, "C"}});
    _grow(s, {0, 8, 0}, 1);
    // B ends at 7.5 ft, short of its 8, although C still has plenty left. A want is a target that
    // growing may miss, not a guaranteed length.
    expectSegs(s, {{0, 1, "A"}, {1, 8.5, "B"}, {8.5, 40, "C"}});
}

TEST(Grow, WantsBelowMinLenGrowNothing) {
    Segs s = segs({{0, 10, "A"}, {10, 20, "B"}, {20, 30, "C"}});
    // Each want lies below the minimum as well as below the present 10 ft, so no boundary may
    // move, and no segment may shrink toward its want.
    _grow(s, {1, 1, 1}, 3);
    expectSegs(s, {{0, 10, "A"}, {10, 20, "B"}, {20, 30, "C"}});
}

TEST(Grow, SingleSegmentIsLeftAlone) {
    Segs s = segs({{0, 5, "N"}});
    // There is no neighbour to borrow from, so even a want of 40 must leave the only segment as it
    // is.
    _grow(s, {40}, 1);
    expectSegs(s, {{0, 5, "N"}});
}

TEST(Absorb, SliverGoesToTheLongerNeighbourThenEndsMerge) {
    Segs s = segs({{0, 2, "W"}, {2, 20, "N"}, {20, 21, "NE"}, {21, 40, "E"}});
    // The order decides the outcome. NE, 1 ft long, goes first and joins E, whose 19 ft beat the
    // 18 of N. If W had joined N first, N would measure 20 ft and would have taken NE instead.
    _absorb(s, 3);
    expectSegs(s, {{0, 20, "N"}, {20, 40, "E"}});
}

TEST(Absorb, Cases) {
    const struct {
        const char* name;
        Segs in;
        double minLen;
        std::vector<Seg> out;
    } rows[] = {
        {"first segment joins its right neighbour", {{0, 1, "NW"}, {1, 20, "N"}, {20, 40, "NE"}}, 3,
         {{0, 20, "N"}, {20, 40, "NE"}}},
        {"last segment joins its left neighbour", {{0, 20, "NW"}, {20, 39, "N"}, {39, 40, "NE"}}, 3,
         {{0, 20, "NW"}, {20, 40, "N"}}},
        {"equal neighbours: the left one absorbs", {{0, 10, "NW"}, {10, 11, "N"}, {11, 21, "NE"}}, 3,
         {{0, 11, "NW"}, {11, 21, "NE"}}},
        {"same zones meet and merge", {{0, 10, "N"}, {10, 11, "NE"}, {11, 30, "N"}}, 3, {{0, 30, "N"}}},
        {"nothing short, nothing changes", {{0, 10, "N"}, {10, 20, "NE"}}, 3, {{0, 10, "N"}, {10, 20, "NE"}}},
        {"shortest first, equal lengths the first",
         {{0, 2, "W"}, {2, 4, "NW"}, {4, 30, "N"}},
         3,
         {{0, 4, "NW"}, {4, 30, "N"}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // _absorb edits the list in place, so it works on a copy of the constant row.
        Segs s = r.in;
        _absorb(s, r.minLen);
        expectSegs(s, r.out);
    }
}

TEST(SplitBbox, WeightsShareTheWidthAndFillItExactly) {
    // The box is wider than tall, so the parts stand side by side. The shares are 145 / 190 and 45
    // / 190 of 10 ft, about 7.63 and 2.37.
    auto p = _splitBbox({145, 45}, 0, 0, 10, 6);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].w, 10 * 145.0 / 190, 1e-12);
    EXPECT_DOUBLE_EQ(p[0].h, 6);
    EXPECT_NEAR(p[1].x, 7.631578947368421, 1e-12);
    // The last part has to end on the box's edge, so that rounding leaves neither a gap nor an
    // overlap.
    EXPECT_DOUBLE_EQ(p[1].x + p[1].w, 10.0);
}

TEST(SplitBbox, TallBoxesStackAndTheFlagOverrides) {
    // Without a flag the longer side is divided. The weights 1, 1 and 2 share 8 ft as 2, 2 and 4,
    // stacked from y = 3 down to 11.
    auto tall = _splitBbox({1, 1, 2}, 2, 3, 4, 8);
    ASSERT_EQ(tall.size(), 3u);
    EXPECT_DOUBLE_EQ(tall[0].y, 3);
    EXPECT_DOUBLE_EQ(tall[1].y, 5);
    EXPECT_DOUBLE_EQ(tall[2].y, 7);
    EXPECT_DOUBLE_EQ(tall[2].h, 4);
    for (const auto& b : tall) EXPECT_DOUBLE_EQ(b.w, 4);

    // The flag puts the parts side by side although the box is tall, so each is 2 ft wide and
    // keeps the full 8 ft of height.
    auto forced = _splitBbox({1, 1}, 0, 0, 4, 8, true);
    EXPECT_DOUBLE_EQ(forced[1].x, 2);
    EXPECT_DOUBLE_EQ(forced[1].h, 8);
}

TEST(SplitBbox, ZeroWeightsLeaveEverythingToTheLast) {
    // A total weight of 0 must not turn the shares into a division by zero. The first part gets no
    // width, and the last takes the whole remainder.
    auto p = _splitBbox({0, 0}, 0, 0, 10, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0].w, 0);
    EXPECT_DOUBLE_EQ(p[1].w, 10);
    EXPECT_TRUE(_splitBbox({}, 0, 0, 1, 1).empty());
}

TEST(Touches, EachEdgeWithinTolerance) {
    // The arguments are the wall, the box as x, y, w and h, and the plot's two sides. A gap of
    // half a millionth of a foot still counts as touching, while a hundredth does not. For B and R
    // the far edge is tested, for example 30 + 10 = 40.
    EXPECT_TRUE(_touches("T", 5, 0.0000005, 1, 1, 40, 30));
    EXPECT_FALSE(_touches("T", 5, 0.01, 1, 1, 40, 30));
    EXPECT_TRUE(_touches("B", 5, 20, 1, 9.9999995, 40, 30));
    EXPECT_FALSE(_touches("B", 5, 20, 1, 9.9, 40, 30));
    EXPECT_TRUE(_touches("L", 0, 5, 1, 1, 40, 30));
    EXPECT_TRUE(_touches("R", 30, 5, 10, 1, 40, 30));
    EXPECT_FALSE(_touches("R", 30, 5, 9, 1, 40, 30));
    // This box fills the plot and touches all four walls, so only the unknown letter can make the
    // answer false.
    EXPECT_FALSE(_touches("X", 0, 0, 40, 30, 40, 30));
}

TEST(ZoneRects, OpenCentreIsACourtyard) {
    // A door on B is passed in on purpose: the courtyard result must drop it and report null.
    Dyn r = _zoneRects("C", Dyn::array({"Open"}), "Open", Dyn("B"), std::nullopt, std::nullopt, 100, 10, 10, 10,
                       10, 40, 40);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["label"], "Courtyard");
    EXPECT_EQ(r[0]["court"], true);
    EXPECT_TRUE(r[0]["door"].is_null());
    EXPECT_TRUE(r[0]["furn"].empty());
    // Positions are stored as fractions of the plot, 10 / 40 = 0.25, while wft, hft and area stay
    // in feet.
    EXPECT_EQ(r[0]["x"], 0.25);
    EXPECT_EQ(r[0]["area"], 100);
    std::vector<std::string> keys;
    for (auto it = r[0].begin(); it != r[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "label", "x", "y", "w", "h", "wft", "hft", "area", "tgt_raw",
                                              "door", "court", "furn"}));
}

TEST(ZoneRects, CentreWithRoomsIsNoCourt) {
    // The same zone code as above, but with a room in it. So the code alone does not make a court,
    // and the door is kept.
    Dyn r = _zoneRects("C", Dyn::array({"Lift"}), "Lift", Dyn("T"), std::nullopt, std::nullopt, 35, 0, 0, 5, 7,
                       40, 40);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["court"], false);
    EXPECT_EQ(r[0]["label"], "Lift");
    EXPECT_EQ(r[0]["door"], "T");
}

TEST(ZoneRects, BedroomAndToiletSplitByUsualArea) {
    // The usual areas 145 and 45 add up to the 190 of this zone, so the target shares equal them
    // exactly and the 19 ft divide into 14.5 and 4.5.
    Dyn r = _zoneRects("S", Dyn::array({"Bedroom", "Toilet"}), "Bedroom", Dyn("T"), std::nullopt, std::nullopt,
                       190, 0, 0, 19, 10, 40, 40);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["label"], "Bedroom");
    EXPECT_EQ(r[1]["label"], "Toilet");
    EXPECT_EQ(r[0]["wft"], 14);
    EXPECT_EQ(r[1]["wft"], 4);
    // The area comes from the unrounded width, 14.5 x 10 = 145. Using the displayed 14 ft would
    // give 140.
    EXPECT_EQ(r[0]["area"], 145);
    EXPECT_DOUBLE_EQ(r[0]["tgt_raw"].get<double>(), 145.0);
    EXPECT_DOUBLE_EQ(r[1]["tgt_raw"].get<double>(), 45.0);
    EXPECT_EQ(r[1]["x"], _r4(145.0 / 190 * 19 / 40));
    EXPECT_FALSE(r[0]["furn"].empty());
}

TEST(ZoneRects, EntranceMovesToTheEntranceWall) {
    const Dyn labels = Dyn::array({"Entrance", "Master bedroom"});
    // Entrance wall on the right of a horizontal split: the entrance goes last.
    Dyn r = _zoneRects("N", labels, "Entrance", Dyn("B"), std::string("R"), std::nullopt, 100, 0, 0, 20, 10, 40, 40);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["label"], "Master bedroom");
    EXPECT_EQ(r[1]["label"], "Entrance");
    // The entrance moves together with its own weight: 45 of 235 in total, which gives about 19.1
    // of the target 100.
    EXPECT_NEAR(r[1]["tgt_raw"].get<double>(), 45.0 * 100 / 235, 1e-12);
    // Any other wall leaves the order alone.
    Dyn l = _zoneRects("N", labels, "Entrance", Dyn("B"), std::string("L"), std::nullopt, 100, 0, 0, 20, 10, 40, 40);
    EXPECT_EQ(l[0]["label"], "Entrance");
    // A stacked split moves it for the bottom wall.
    Dyn b = _zoneRects("N", labels, "Entrance", Dyn("B"), std::string("B"), false, 100, 0, 0, 20, 10, 40, 40);
    EXPECT_EQ(b[1]["label"], "Entrance");
    EXPECT_GT(b[1]["y"].get<double>(), 0.0);
}

TEST(ZoneRects, EntranceJoinedWithAPublicRoomIsOneRect) {
    // There are two labels but one joined name, so the zone is not divided and the single rect
    // keeps the whole target of 200.
    Dyn r = _zoneRects("E", Dyn::array({"Entrance", "Living room"}), "Entrance / Living room", Dyn("L"), std::nullopt,
                       std::nullopt, 200, 20, 0, 20, 15, 40, 40);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["label"], "Entrance / Living room");
    EXPECT_DOUBLE_EQ(r[0]["tgt_raw"].get<double>(), 200.0);
}

// On the command line a segment is a list of from, to and zone, and a box is a list of x, y, w and
// h. Whole-number inputs come back as decimals such as 0.0. The last case gives a target of 50 for
// a 10 x 10 box, which shows that tgt_raw keeps the target while area is measured from the box.
TEST(BandsCli, OperationsEndToEnd) {
    const struct {
        const char* args;
        const char* out;
    } cases[] = {
        {R"(call _z8Mid '["N"]')", "348.75"},
        {R"(call _absorb '[[[0,2,"W"],[2,20,"N"],[20,21,"NE"],[21,40,"E"]],3]')",
         R"([[0.0,20.0,"N"],[20.0,40.0,"E"]])"},
        {R"(call _splitBbox '[[145,45],0,0,10,6]')",
         "[[0.0,0.0,7.631578947368421,6.0],[7.631578947368421,0.0,2.3684210526315788,6.0]]"},
        {R"(call _splitBbox '[[1,1],0,0,4,8]' '{"horizontal":true}')", "[[0.0,0.0,2.0,8.0],[2.0,0.0,2.0,8.0]]"},
        {R"(call _grow '[[[0,10,"A"],[10,12,"B"],[12,30,"C"]],[0,8,0],1]')",
         R"([[0.0,7.0,"A"],[7.0,15.0,"B"],[15.0,30.0,"C"]])"},
        {R"(call _touches '["R",30,5,10,1,40,30]')", "true"},
        {R"(call _zoneRects '["C",["Open"],"Open",null,null,null,50,10,10,10,10,40,40]')",
         R"([{"code":"C","label":"Courtyard","x":0.25,"y":0.25,"w":0.25,"h":0.25,"wft":10,"hft":10,"area":100,"tgt_raw":50.0,"door":null,"court":true,"furn":[]}])"},
    };
    for (const auto& c : cases) {
        CliResult r = runNakshara(c.args);
        EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
    CliResult r = runNakshara(R"(call _bandSegs '[0,true,{},40,40,5,0,40,0]')");
    EXPECT_EQ(r.status, 0);
    Dyn s = Dyn::parse(r.out);
    ASSERT_EQ(s.size(), 3u);
    // Only the middle zone is checked, because the cuts come from tangents and are compared with a
    // tolerance in the tests above.
    EXPECT_EQ(s[1][2], "N");
    // The faults are a segment without its zone, fewer wants than segments, a box without its
    // height, and weights given as a list instead of an object.
    for (const char* bad : {R"(call _absorb '[[[0,2]],3]')", R"(call _grow '[[[0,2,"N"]],[],1]')",
                            R"(call _splitBbox '[[1],0,0,1]')", R"(call _bandSegs '[0,true,[],40,40,5,0,40,0]')"}) {
        EXPECT_EQ(runNakshara(bad).status, 2) << bad;
    }
}
