// Radial room placement of one floor: bands and corridor by width class, end
// columns, rooms of squeezed-out zones, the entrance rectangle, rebalancing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/numerics.h"
#include "engine/radial.h"

using namespace nak;

namespace {

double snapHalf(double x) { return pyRound(x / 0.5) * 0.5; }

// Every zone of the grid wants 100 sq ft, the centre 45.
Dyn evenTargets() {
    Dyn t = Dyn::object();
    for (const char* z : {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"}) t[z] = std::string(z) == "C" ? 45.0 : 100.0;
    return t;
}

// Rooms for every zone of the grid: the given lists, empty elsewhere.
Dyn roomsWith(const Dyn& given) {
    Dyn r = Dyn::object();
    for (const char* z : {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"})
        r[z] = given.contains(z) ? given[z] : Dyn::array();
    return r;
}

RadialResult place(double L, double B, const Dyn& rooms, int tilt = 0, const Dyn& entPt = Dyn(),
                   const char* entEdge = "T") {
    return _radialRects(tilt, evenTargets(), rooms, snapHalf, entEdge, entPt, L, B);
}

// Every zone of the grid wants `each` sq ft, the centre `centre`.
Dyn flatTargets(double each, double centre) {
    Dyn t = Dyn::object();
    for (const char* z : {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"}) t[z] = std::string(z) == "C" ? centre : each;
    return t;
}

// The rect whose label is exactly `label`, or null.
const Dyn* findLabel(const RadialResult& r, const std::string& label) {
    for (const auto& x : r.rects)
        if (x["label"] == label) return &x;
    return nullptr;
}

std::vector<const Dyn*> ofZone(const RadialResult& r, const std::string& code) {
    std::vector<const Dyn*> out;
    for (const auto& x : r.rects)
        if (x["code"] == code) out.push_back(&x);
    return out;
}

double num(const Dyn& v) { return v.get<double>(); }

}  // namespace

struct BandCase {
    double L, B;
    double cx, cy, cw, ch;  // corridor rect
    double lo, hi;          // across (fractions): rooms lie below lo or from hi on
};

TEST(RadialRects, CorridorAndBandsByWidthClass) {
    const BandCase cases[] = {
        // 20 <= s < 36, portrait: k 3.5, a = snap(13.25) = 13 (ties to even).
        {30, 50, 0.4333, 0.0, 0.1167, 1.0, 13.0 / 30, 16.5 / 30},
        // 20 <= s < 26: k 3, a = snap(9.5) = 9.5.
        {22, 50, 0.4318, 0.0, 0.1364, 1.0, 9.5 / 22, 12.5 / 22},
        // Landscape: the bands run along x, the corridor across y.
        {50, 30, 0.0, 0.4333, 1.0, 0.1167, 13.0 / 30, 16.5 / 30},
        // s >= 36: a = snap(300 * 36.5 / 845) = 13, b = 16.5 (three bands).
        {40, 60, 0.325, 0.0, 0.0875, 1.0, 13.0 / 40, 16.5 / 40},
        {60, 40, 0.0, 0.325, 1.0, 0.0875, 13.0 / 40, 16.5 / 40},
        // s < 20, portrait: one band (0, 12) and the corridor on the right wall.
        {15, 40, 0.8, 0.0, 0.2, 1.0, 0.8, 2.0},
        // s < 12: the corridor is 2.5 ft.
        {10, 30, 0.75, 0.0, 0.25, 1.0, 0.75, 2.0},
        // s < 20, landscape: the corridor runs along the top wall.
        {40, 15, 0.0, 0.0, 1.0, 0.2, -1.0, 0.2},
        // The class boundaries. s = 26: k 3.5, a = snap(11.25) = 11.
        {26, 50, 0.4231, 0.0, 0.1346, 1.0, 11.0 / 26, 14.5 / 26},
        {50, 26, 0.0, 0.4231, 1.0, 0.1346, 11.0 / 26, 14.5 / 26},
        // s = 25.5: k 3, a = snap(11.25) = 11.
        {25.5, 50, 0.4314, 0.0, 0.1176, 1.0, 11.0 / 25.5, 14.0 / 25.5},
        // s = 36: three bands, k = min(4.32, 3.5); a = snap(300 * 32.5 / 845) = 11.5.
        {36, 60, 0.3194, 0.0, 0.0972, 1.0, 11.5 / 36, 15.0 / 36},
        // s = 20: two bands, k 3, a = 8.5.
        {20, 50, 0.425, 0.0, 0.15, 1.0, 8.5 / 20, 11.5 / 20},
        // s = 19.5: one band 0 ... 16.5.
        {19.5, 50, 0.8462, 0.0, 0.1538, 1.0, 16.5 / 19.5, 2.0},
        // s = 12: k 3; s = 11.5: k 2.5.
        {12, 40, 0.75, 0.0, 0.25, 1.0, 0.75, 2.0},
        {11.5, 40, 0.7826, 0.0, 0.2174, 1.0, 9.0 / 11.5, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + " x " + std::to_string(c.B));
        const RadialResult r = place(c.L, c.B, roomsWith({{"C", {"Open"}}}));
        EXPECT_EQ(writeJson(r.corridor), writeJson(Dyn{{"x", c.cx}, {"y", c.cy}, {"w", c.cw}, {"h", c.ch}}));
        const bool landscape = c.L >= c.B;
        for (const auto& x : r.rects) {
            if (x["code"] == "C") continue;
            const double from = num(landscape ? x["y"] : x["x"]);
            const double to = from + num(landscape ? x["h"] : x["w"]);
            EXPECT_TRUE(to <= c.lo + 0.0002 || from >= c.hi - 0.0002) << writeJson(x);
        }
    }
}

TEST(RadialRects, CourtyardBandHoldsTheCentreSegment) {
    // Middle band 16.5 ... 27 (depth 10.5); u = 45 / 10.5 = 4.29, so the
    // courtyard runs from snap(27.86) = 28 to snap(32.14) = 32 along.
    const RadialResult r = place(40, 60, roomsWith({{"C", {"Open"}},
                                                   {"N", {"Study"}},
                                                   {"S", {"Store"}},
                                                   {"SE", {"Kitchen"}},
                                                   {"NE", {"Pooja"}}}));
    const auto courts = ofZone(r, "C");
    ASSERT_EQ(courts.size(), 1u);
    EXPECT_EQ(writeJson(*courts[0]),
              R"({"code":"C","label":"Courtyard","x":0.4125,"y":0.4667,"w":0.2625,"h":0.0667,"wft":10,"hft":4,)"
              R"("area":42,"tgt_raw":45.0,"door":null,"court":true,"furn":[],"pz":"C"})");
    // Rooms of the middle band open toward the courtyard: "B" above it, "T" below.
    for (const auto& x : r.rects) {
        if (num(x["x"]) != 0.4125 || x["court"] == true) continue;
        const double mid = num(x["y"]) + num(x["h"]) / 2;
        EXPECT_EQ(x["door"], mid >= 0.5 ? "T" : "B") << writeJson(x);
    }
    EXPECT_EQ((*findLabel(r, "Store"))["door"], "T");
}

TEST(RadialRects, OwnRectanglesShareThePartsByRoomLeft) {
    // 40 x 60: N has a 13 x 10 ft rectangle in the West band and a
    // 10.5 x 18.5 ft one in the middle band. The drawing room (150) goes to the
    // larger (194.25 sq ft, 44.25 left); the study then goes to the one with
    // more room left, the West band's (130).
    const RadialResult r = place(40, 60, roomsWith({{"N", {"Drawing", "Study"}}}));
    const Dyn* drawing = findLabel(r, "Drawing");
    const Dyn* study = findLabel(r, "Study");
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(study, nullptr);
    EXPECT_EQ((*drawing)["code"], "N");
    EXPECT_EQ((*drawing)["x"], 0.4125);
    EXPECT_EQ((*drawing)["area"], 194);
    EXPECT_EQ((*study)["code"], "N");
    EXPECT_EQ((*study)["x"], 0.0);
    EXPECT_EQ((*study)["area"], 130);
    EXPECT_EQ((*study)["pz"], "N");
}

struct SnapCase {
    double L, B;
    int tilt;
};

TEST(RadialRects, RectangleEndsAlongLieOnHalfFeet) {
    // Zone boundaries fall anywhere on a tilted plot; the segments' ends are
    // snapped to the half foot (one room per rectangle, so no room splits).
    const SnapCase cases[] = {{30, 50, 7}, {40, 60, -13}, {50, 30, 22}, {15, 40, 7}, {60, 40, 31}, {40, 15, -9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + " x " + std::to_string(c.B) + " tilt " + std::to_string(c.tilt));
        const RadialResult r =
            place(c.L, c.B, roomsWith({{"N", {"Drawing"}}, {"S", {"Bedroom"}}, {"SE", {"Kitchen"}}}), c.tilt);
        const bool landscape = c.L >= c.B;
        const double lng = landscape ? c.L : c.B;
        for (const auto& x : r.rects) {
            const double from = num(landscape ? x["x"] : x["y"]) * lng;
            const double to = from + num(landscape ? x["w"] : x["h"]) * lng;
            for (double v : {from, to})  // x and w each carry 4 decimals
                EXPECT_NEAR(v, std::round(v * 2) / 2, 0.0001 * lng + 1e-9) << writeJson(x);
        }
    }
}

struct CourtCase {
    double centre;  // target of C
    double x, y, w, h;
};

TEST(RadialRects, CourtyardLengthIsHeldBetweenFourFeetAndAThirdOfTheLongSide) {
    // 40 x 60, every other zone 100 sq ft.
    const CourtCase cases[] = {
        // Bands 0 ... 4, 7.5 ... 36, 36 ... 40: 2000 / 28.5 = 70 ft is held
        // to 60 / 3 = 20 ft, from 20 to 40 along.
        {2000, 0.1875, 0.3333, 0.7125, 0.3333},
        // Bands 0 ... 13.5, 17 ... 27, 27 ... 40: 20 / 10 = 2 ft grows to 4,
        // from 28 to 32.
        {20, 0.425, 0.4667, 0.25, 0.0667},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        Dyn targets = flatTargets(100, c.centre);
        const RadialResult r = _radialRects(0, targets, roomsWith({{"C", {"Open"}}}), snapHalf, "T", Dyn(), 40, 60);
        const auto courts = ofZone(r, "C");
        ASSERT_EQ(courts.size(), 1u);
        EXPECT_EQ((*courts[0])["x"], c.x);
        EXPECT_EQ((*courts[0])["y"], c.y);
        EXPECT_EQ((*courts[0])["w"], c.w);
        EXPECT_EQ((*courts[0])["h"], c.h);
        EXPECT_EQ((*courts[0])["tgt_raw"], c.centre);
    }
}

TEST(RadialRects, RoomsOfANarrowBandSplitAcrossItsLength) {
    // 22 x 50 (short side below 26): the NW rectangle is 9.5 ft wide and 5.5
    // ft long, yet its two rooms lie one after the other along the band.
    const RadialResult r = _radialRects(0, Dyn{{"NW", 20.0}, {"N", 100.0}, {"NE", 100.0}, {"W", 100.0}, {"C", 45.0},
                                               {"E", 100.0}, {"SW", 100.0}, {"S", 100.0}, {"SE", 100.0}},
                                        roomsWith({{"NW", {"Toilet", "Tulsi"}}}), snapHalf, "T", Dyn(), 22, 50);
    const Dyn* toilet = findLabel(r, "Toilet");
    const Dyn* tulsi = findLabel(r, "Tulsi");
    ASSERT_NE(toilet, nullptr);
    ASSERT_NE(tulsi, nullptr);
    EXPECT_EQ((*toilet)["code"], "NW");
    EXPECT_EQ((*tulsi)["code"], "NW");
    EXPECT_EQ((*toilet)["x"], 0.0);
    EXPECT_EQ((*tulsi)["x"], 0.0);
    EXPECT_EQ((*toilet)["w"], 0.4318);
    EXPECT_EQ((*tulsi)["w"], 0.4318);
    EXPECT_EQ((*toilet)["y"], 0.31);
    EXPECT_EQ((*tulsi)["y"], 0.3862);
}

TEST(RadialRects, SegmentsOfWidePlotsAreAtLeastFourFeet) {
    // Zones that want almost nothing still get the shortest kept segment:
    // 4 ft once the short side reaches 26 ft (3 ft below).
    const SnapCase cases[] = {{30, 40, 30}, {26, 50, -15}, {33, 60, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + " x " + std::to_string(c.B) + " tilt " + std::to_string(c.tilt));
        const RadialResult r =
            _radialRects(c.tilt, flatTargets(1, 1), roomsWith({}), snapHalf, "T", Dyn(), c.L, c.B);
        const bool landscape = c.L >= c.B;
        for (const auto& x : r.rects) {
            const double len = landscape ? num(x["w"]) * c.L : num(x["h"]) * c.B;
            EXPECT_GE(len, 3.9) << writeJson(x);
        }
    }
}

TEST(RadialRects, NarrowPlotsReadTheirZonesOnAFixedLine) {
    // 15 x 40: the band is 0 ... 12 across and the line x = (15 - 3) / 4 = 3 ft.
    const RadialResult p = place(15, 40, roomsWith({{"SW", {"Master bedroom"}}, {"NW", {"Toilet"}}}));
    for (const auto& x : p.rects) {
        EXPECT_EQ(x["zx"], 0.2) << writeJson(x);
        EXPECT_EQ(x["zy"], pyRound(num(x["y"]) + num(x["h"]) / 2, 4)) << writeJson(x);
        EXPECT_EQ(x["door"], x["court"] == true ? Dyn() : Dyn("R"));
    }
    // 40 x 15: the band is 3 ... 15 across y and the line y = (3 + 45) / 4 = 12 ft.
    const RadialResult l = place(40, 15, roomsWith({{"SW", {"Master bedroom"}}}));
    for (const auto& x : l.rects) {
        EXPECT_EQ(x["zy"], 0.8) << writeJson(x);
        EXPECT_EQ(x["zx"], pyRound(num(x["x"]) + num(x["w"]) / 2, 4)) << writeJson(x);
    }
    // Wider plots carry no reading point.
    for (const auto& x : place(30, 50, roomsWith({})).rects) EXPECT_FALSE(x.contains("zx"));
}

TEST(RadialRects, EndColumnsSpanBothBandsAndShortenTheCorridor) {
    // 20 x 60 at tilt 0: both bands start in N and end in S, so each end
    // becomes one column across the corridor.
    const RadialResult r = place(20, 60, roomsWith({{"N", {"Living room"}}, {"S", {"Bedroom"}}}));
    ASSERT_GE(r.rects.size(), 2u);
    const Dyn& first = r.rects[0];
    EXPECT_EQ(first["code"], "N");
    EXPECT_EQ(first["label"], "Living room");
    EXPECT_EQ(first["x"], 0.0);
    EXPECT_EQ(first["y"], 0.0);
    EXPECT_EQ(first["w"], 1.0);
    EXPECT_EQ(first["door"], "B");
    const Dyn& last = r.rects[1];
    EXPECT_EQ(last["code"], "S");
    EXPECT_EQ(last["label"], "Bedroom");
    EXPECT_EQ(last["w"], 1.0);
    EXPECT_EQ(last["door"], "T");
    EXPECT_NEAR(num(last["y"]) + num(last["h"]), 1.0, 1e-9);
    // The corridor runs between the two columns only.
    EXPECT_EQ(r.corridor["y"], first["h"]);
    EXPECT_NEAR(num(r.corridor["y"]) + num(r.corridor["h"]), num(last["y"]), 0.0002);
    EXPECT_EQ(r.corridor["x"], 0.425);
    EXPECT_EQ(r.corridor["w"], 0.15);
}

TEST(RadialRects, OneBandFormsNoColumns) {
    const RadialResult r = place(15, 60, roomsWith({}));
    EXPECT_EQ(r.corridor["y"], 0.0);
    EXPECT_EQ(r.corridor["h"], 1.0);
    for (const auto& x : r.rects) EXPECT_EQ(x["w"], 0.8) << writeJson(x);
}

TEST(RadialRects, ZoneWithoutARectangleStillPlacesItsRooms) {
    // On 15 x 40 the reading line lies West of the centre: E gets no segment.
    // The living room's verdicts there: N ideal, NW good, W neutral, SW avoid.
    const RadialResult r = place(15, 40, roomsWith({{"E", {"Living room"}}}));
    EXPECT_TRUE(ofZone(r, "E").empty());
    const Dyn* living = findLabel(r, "Living room");
    ASSERT_NE(living, nullptr);
    EXPECT_EQ((*living)["code"], "N");
    EXPECT_EQ((*living)["pz"], "E");
    EXPECT_EQ((*living)["court"], false);
}

TEST(RadialRects, AmongEqualVerdictsTheNearestBearingWins) {
    // "Tulsi" has no guide, so every rectangle scores alike (2): on 15 x 40
    // the NE zone's middle bearing (33.75) is nearest the N rectangle.
    const RadialResult r = place(15, 40, roomsWith({{"NE", {"Tulsi"}}, {"SE", {"Garage"}}}));
    EXPECT_EQ((*findLabel(r, "Tulsi"))["code"], "N");
    EXPECT_EQ((*findLabel(r, "Tulsi"))["pz"], "NE");
    // SE's middle (123.75) is nearest the S end of the band, here SW.
    EXPECT_EQ((*findLabel(r, "Garage"))["code"], "SW");
}

TEST(RadialRects, EntrancePartLandsInTheDoorsRectangle) {
    // The door point sits on the East wall, in the E rectangle; the entrance
    // shares its part with the living room of the N programme.
    const RadialResult r = place(30, 50, roomsWith({{"N", {"Entrance", "Living room"}}}), 0, Dyn::array({1.0, 0.5}), "R");
    const Dyn* ent = findLabel(r, "Entrance / Living room");
    ASSERT_NE(ent, nullptr);
    EXPECT_EQ((*ent)["code"], "E");
    EXPECT_EQ((*ent)["pz"], "N");
    // The N rectangle keeps nothing and becomes a court.
    const auto n = ofZone(r, "N");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ((*n[0])["label"], "Open");
    EXPECT_EQ((*n[0])["court"], true);
    EXPECT_TRUE((*n[0])["door"].is_null());
    EXPECT_TRUE((*n[0])["furn"].empty());
}

TEST(RadialRects, EntranceOfAPrivateRoomIsItsOwnPart) {
    // "Entrance" before a bedroom is a part of its own: it goes to the door's
    // rectangle and the bedroom stays in its zone.
    const RadialResult r =
        place(30, 50, roomsWith({{"SW", {"Entrance", "Master bedroom"}}}), 0, Dyn::array({0.0, 0.1}), "L");
    EXPECT_EQ((*findLabel(r, "Entrance"))["code"], "N");
    EXPECT_EQ((*findLabel(r, "Entrance"))["pz"], "SW");
    EXPECT_EQ((*findLabel(r, "Master bedroom"))["code"], "SW");
}

TEST(RadialRects, AvoidedRoomMovesToAnIdealRectangle) {
    // A kitchen in the NE is "avoid"; SE (ideal) has room for 0.6 * 110.
    const RadialResult r = place(30, 50, roomsWith({{"NE", {"Kitchen"}}}));
    const Dyn* k = findLabel(r, "Kitchen");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ((*k)["code"], "SE");
    EXPECT_EQ((*k)["pz"], "NE");
    EXPECT_EQ((*ofZone(r, "NE")[0])["court"], true);
}

struct FitCase {
    const char* label;
    const char* code;  // where the room ends
};

TEST(RadialRects, RoomBelowSixtyPercentOfItsAreaMoves) {
    // On 30 x 50 the W rectangle is 13 x 8 ft (104 sq ft), no "avoid" zone
    // for these rooms. A master bedroom gets 104 / 190 = 55 % of its area there
    // and moves to the empty SW (ideal); a drawing room (69 %) and a kitchen
    // (95 %) stay.
    const FitCase cases[] = {{"Master bedroom", "SW"}, {"Drawing room", "W"}, {"Kitchen", "W"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const RadialResult r = place(30, 50, roomsWith({{"W", {c.label}}}));
        const Dyn* x = findLabel(r, c.label);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ((*x)["code"], c.code);
        EXPECT_EQ((*x)["pz"], "W");
    }
}

TEST(RadialRects, SqueezedRoomsMoveWhileThereIsRoom) {
    // W (13 x 8 ft) holds 625 sq ft of rooms. The master bedroom (share 21 %)
    // moves to the empty SW (ideal); one bedroom then moves to S (good); SW
    // and S have no room left for the others, which stay squeezed in W.
    const RadialResult r = place(30, 50, roomsWith({{"W", {"Master bedroom", "Bedroom", "Bedroom", "Bedroom"}}}));
    const Dyn* mb = findLabel(r, "Master bedroom");
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ((*mb)["code"], "SW");
    EXPECT_EQ((*mb)["pz"], "W");
    std::vector<std::string> bedrooms;
    for (const auto& x : r.rects)
        if (x["label"] == "Bedroom") bedrooms.push_back(x["code"].get<std::string>() + "/" + x["pz"].get<std::string>());
    EXPECT_EQ(bedrooms, (std::vector<std::string>{"W/W", "W/W", "S/W"}));
}

TEST(RadialRects, MovedRoomGoesToTheFreeRectangleNearestItsZone) {
    // A living room in the SW is "avoid". On 30 x 50 its ideal zones N
    // (162.5 sq ft, bearing 336) and NE (263 sq ft, bearing 27) both have
    // room for 0.6 * 200; N lies nearer the SW's middle bearing (213.75), so
    // it wins over the larger NE. (E, also ideal, has 101 sq ft only.)
    const RadialResult r = place(30, 50, roomsWith({{"SW", {"Living room"}}}));
    const Dyn* living = findLabel(r, "Living room");
    ASSERT_NE(living, nullptr);
    EXPECT_EQ((*living)["code"], "N");
    EXPECT_EQ((*living)["pz"], "SW");
}

TEST(RadialRects, CentreRoomsWithoutACourtyardGoNearTheCentre) {
    // 30 x 50 has no courtyard band: "Tulsi" goes to the rectangle whose
    // centre is nearest the footprint's (E: 8.43 ft, W: 8.73 ft).
    const RadialResult r = place(30, 50, roomsWith({{"C", {"Open", "Tulsi"}}}));
    const Dyn* t = findLabel(r, "Tulsi");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["code"], "E");
    EXPECT_EQ((*t)["pz"], "C");
    EXPECT_EQ(findLabel(r, "Open / Tulsi"), nullptr);
}

TEST(RadialRects, RectKeysInOrder) {
    const RadialResult r = place(15, 40, roomsWith({{"SW", {"Master bedroom"}}}));
    const Dyn* mb = findLabel(r, "Master bedroom");
    ASSERT_NE(mb, nullptr);
    std::vector<std::string> keys;
    for (const auto& [k, v] : mb->items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"code", "label", "x", "y", "w", "h", "wft", "hft", "area", "tgt_raw",
                                              "door", "court", "furn", "pz", "zx", "zy"}));
    EXPECT_TRUE((*mb)["wft"].is_number_integer());
    EXPECT_TRUE((*mb)["tgt_raw"].is_number_float());
}

TEST(RadialRects, DegenerateFootprintGivesNothing) {
    const RadialResult r = _radialRects(0, evenTargets(), roomsWith({}), snapHalf, "T", Dyn(), 0, 40);
    EXPECT_TRUE(r.rects.empty());
    EXPECT_TRUE(r.corridor.is_null());
}
