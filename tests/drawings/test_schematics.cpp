// The massing, the front elevation and the services drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing_support.h"
#include "drawings/kit.h"
#include "drawings/recorder.h"
#include "drawings/schematics.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

namespace {

// Runs the schematic painters on small hand-written records and on generated homes, then checks
// what they drew. recordOf bridges a painter's paint method to the recorder and returns the list
// of items, which the tests search by kind, colour and size. An item doesn't say which part of the
// building it shows, so its colour does that work: a changed colour in a painter makes these
// searches miss. Expected positions are worked out from the scale each painter should choose for
// the given canvas.
template <typename P>
Dyn recordOf(const P& painter, int w, int h) {
    return recordItems([&](QPainter& p, const QRectF& a) { painter.paint(p, a); }, w, h);
}

// The predicate's bool is added as 0 or 1. Predicates meet items of all kinds, so they read "fill"
// through value(), which gives a null Dyn where an item has no such key, or test the kind first.
int countWhere(const Dyn& items, const std::function<bool(const Dyn&)>& pred) {
    int n = 0;
    for (const Dyn& i : items) n += pred(i);
    return n;
}

}  // namespace

TEST(Massing, FacesScaledIntoTheCanvasInOrder) {
    // The drawing spans x from −10 to 10 and y from −5 to 5. The minimums are negative on purpose,
    // so a painter that ignored minx and miny would draw part of it off the canvas.
    const Dyn m = Dyn::parse(R"({"faces": [
        {"pts": [[0, 0], [10, 0], [10, 5]], "fill": "#e6efe1", "stroke": "#c2cfba"},
        {"pts": [[-10, -5], [0, 0], [-10, 5]], "fill": "#d7b485", "stroke": "#8a6d43"}],
        "minx": -10, "miny": -5, "w": 20, "h": 10})");
    const Dyn items = recordOf(MassingPainter(m), 400, 400);
    // The background comes first, then the faces in the order of the record. That order must hold,
    // because a later face covers an earlier one.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]["fill"], "#fffdf8");
    // e = min(400/20, 400/10) = 20; x0 = 0 + 200, y0 = (400 − 200)/2 + 100 = 200.
    EXPECT_EQ(items[1]["points"][0], Dyn::parse("[200.0, 200.0]"));
    // The point (10, 5) becomes 200 + 10·20 = 400 and 200 + 5·20 = 300. The point (−10, −5) of the
    // second face lands at (0, 100) in the same way.
    EXPECT_EQ(items[1]["points"][2], Dyn::parse("[400.0, 300.0]"));
    EXPECT_EQ(items[1]["fill"], "#e6efe1");
    EXPECT_EQ(items[1]["stroke"], "#c2cfba");
    EXPECT_DOUBLE_EQ(items[1]["width"].get<double>(), 1.3);
    EXPECT_EQ(items[2]["points"][0], Dyn::parse("[0.0, 100.0]"));
    EXPECT_EQ(items[2]["fill"], "#d7b485");
}

TEST(Massing, TheDefaultHomesFacesAllDrawn) {
    const Dyn& m = defaultHouse()["massing"];
    const Dyn items = recordOf(MassingPainter(m), 560, 470);
    // Only faces are polygons here, so the background doesn't disturb the count.
    EXPECT_EQ(itemsOfKind(items, "polygon").size(), m["faces"].size());
    // Nothing leaves the canvas.
    for (const Dyn& p : itemsOfKind(items, "polygon"))
        for (const Dyn& q : p["points"]) {
            // The drawing may touch the canvas edges exactly, so a tiny tolerance absorbs the
            // rounding of the scale.
            EXPECT_GE(q[0].get<double>(), -1e-6);
            EXPECT_LE(q[0].get<double>(), 560 + 1e-6);
            EXPECT_GE(q[1].get<double>(), -1e-6);
            EXPECT_LE(q[1].get<double>(), 470 + 1e-6);
        }
}

TEST(Elevation, OneStoreyHasNoFloorLinesAndOneRowOfWindows) {
    // A window column is its left edge and width in feet, while the door is its centre and width.
    // The door covers 13.5 to 16.5 and the windows 4 to 10 and 20 to 25, so nothing has to give
    // way and both windows stay.
    const Dyn e = Dyn::parse(R"({"w": 40.0, "h": 10.5, "floor_ht": 10.5, "floors": 1,
        "cols": [[4.0, 6.0], [20.0, 5.0]], "door": [15.0, 3.0], "win_ht": 4.0, "parapet": 3.0})");
    const Dyn items = recordOf(ElevationPainter(e), 456, 290);
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i["kind"] == "line" && i["stroke"] == "#d6c9b3"; }), 0);
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i.value("fill", Dyn()) == "#bae6fd"; }), 2);
    // f = min(440/40, 270/13.5) = 11; x0 = 8; y0 = (290 − 8 − 148.5)/2 + 4 = 70.75.
    const Dyn* building = findRect(items, 8, 70.75, 440, 148.5, 1e-3);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ((*building)["fill"], "#f5efe6");
    EXPECT_EQ((*building)["stroke"], "#8a6d43");
    // A window's sill 2.5 ft above the ground: top at y0 + (13.5 − 6.5)·11.
    EXPECT_NE(findRect(items, 8 + 44, 70.75 + 77, 66, 44, 1e-3), nullptr);
    // The door, 7 ft tall on the ground, 3 ft wide centred at 15 ft.
    const Dyn* door = findRect(items, 8 + 13.5 * 11, 70.75 + 6.5 * 11, 33, 77, 1e-3);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ((*door)["fill"], "#8a6d43");
    // The ground line overhangs by 4 px each side.
    const auto lines = itemsOfKind(items, "line");
    // Taken from the back because the ground line is the last line drawn: 8 − 4 = 4 and 8 + 440 +
    // 4 = 452.
    EXPECT_EQ(lines.back()["x1"], 4.0);
    EXPECT_EQ(lines.back()["x2"], 452.0);
}

TEST(Elevation, DoorWithoutWindowsAndFloorLinesBetweenStoreys) {
    const Dyn e = Dyn::parse(R"({"w": 30.0, "h": 31.5, "floor_ht": 10.5, "floors": 3,
        "cols": [], "door": [15.0, 3.0], "win_ht": 4.0, "parapet": 3.0})");
    const Dyn items = recordOf(ElevationPainter(e), 300, 400);
    // Three storeys have two boundaries between them; the ground and the top get no line of this
    // colour. Without columns there are no windows, yet the door is still drawn.
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i["kind"] == "line" && i["stroke"] == "#d6c9b3"; }), 2);
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i.value("fill", Dyn()) == "#bae6fd"; }), 0);
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i.value("fill", Dyn()) == "#8a6d43"; }), 1);
}

TEST(Elevation, TheDefaultHomeHasTwoRowsOfItsWindows) {
    const Dyn& e = defaultHouse()["plan"]["elevation"];
    const Dyn items = recordOf(ElevationPainter(e), 560, 260);
    // The count is a lower bound, as the ground row may be incomplete: with two floors, one full
    // row of columns is enough to pass.
    const int rows = e["floors"].get<int>();
    // Every upper storey has all its windows; the ground one may give some up to the door.
    EXPECT_GE(countWhere(items, [](const Dyn& i) { return i.value("fill", Dyn()) == "#bae6fd"; }),
              (rows - 1) * int(e["cols"].size()));
}

QRectF rectOf(const Dyn& i) {
    // Only for items of kind "rect", which have these four keys; callers check the kind first.
    return QRectF(i["x"].get<double>(), i["y"].get<double>(), i["w"].get<double>(), i["h"].get<double>());
}

TEST(Elevation, TheDoorIsNeverDrawnOverAWindow) {
    struct Case {
        const char* what;
        Dyn elevation;
    };
    // In the first case the door covers 15.5 to 18.5 ft, within the window from 14 to 20. In the
    // second it covers 12.75 to 16.25 and cuts into the window from 10 to 14.
    std::vector<Case> cases = {
        {"door inside a window", Dyn::parse(R"({"w": 40.0, "h": 21.0, "floor_ht": 10.5, "floors": 2,
            "cols": [[4.0, 6.0], [14.0, 6.0], [30.0, 5.0]], "door": [17.0, 3.0], "win_ht": 4.0, "parapet": 3.0})")},
        {"door across a window's edge", Dyn::parse(R"({"w": 30.0, "h": 10.5, "floor_ht": 10.5, "floors": 1,
            "cols": [[10.0, 4.0]], "door": [14.5, 3.5], "win_ht": 4.0, "parapet": 3.0})")},
        {"default home", defaultHouse()["plan"]["elevation"]},
    };
    // Generated homes add facings, sizes and storey counts that the hand-written cases don't have.
    for (const Dyn& in : {Dyn::parse(R"({"length": 30, "breadth": 50, "facing": "N"})"),
                          Dyn::parse(R"({"length": 60, "breadth": 40, "facing": "S", "floors": 3})"),
                          Dyn::parse(R"({"length": 25, "breadth": 60, "facing": "W", "floors": 1})")})
        cases.push_back({"a home", houseFor(in)["plan"]["elevation"]});
    for (const Case& c : cases) {
        const Dyn items = recordOf(ElevationPainter(c.elevation), 560, 300);
        // Points into items, so it is valid only within this turn of the loop.
        const Dyn* door = nullptr;
        for (const Dyn& i : items)
            if (i["kind"] == "rect" && i.value("fill", Dyn()) == "#8a6d43") door = &i;
        ASSERT_NE(door, nullptr) << c.what;
        const QRectF d = rectOf(*door);
        int windows = 0;
        for (const Dyn& i : items) {
            if (!(i["kind"] == "rect" && i.value("fill", Dyn()) == "#bae6fd")) continue;
            ++windows;
            // QRectF::intersects is false for rectangles that merely share an edge, so a window
            // may end exactly at the door.
            EXPECT_FALSE(rectOf(i).intersects(d)) << c.what << ": a window at x " << i["x"] << " under the door";
        }
        // Keeps the check from passing on a drawing without windows. The second case has a single
        // window on a single floor, so that window must be moved or narrowed rather than dropped.
        EXPECT_GT(windows, 0) << c.what;
    }
}

TEST(Services, EmptyRecordDrawsOnlyTheRingAndRooms) {
    const Dyn s = Dyn::parse(R"({"rects": [{"x": 0, "y": 0, "w": 0.5, "h": 1}, {"x": 0.5, "y": 0, "w": 0.5, "h": 1}],
        "grid_x": [], "grid_y": [], "columns": [], "pipes": [], "elec": [], "plumb": []})");
    const Dyn items = recordOf(ServicesPainter(s, 40, 60, true), 400, 600);
    // background, 32 pada cells, 32 labels, 2 room outlines
    EXPECT_EQ(items.size(), 1u + 32 + 32 + 2);
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i.value("stroke", Dyn()) == "#e7e5e4"; }), 2);
    EXPECT_TRUE(textsNamed(items, "E3").at(0)["weight"] == 400);  // no best padas
}

TEST(Services, GridModeDrawsDashedGridLinesAndColumns) {
    const Dyn& s = defaultHouse()["services"];
    const Dyn items = recordOf(ServicesPainter(s, 40, 60, false), 560, 840);
    // Rebuilds the fit with the same padding as the painter, since the expected sizes derive from
    // it. The padding is 49, the plot 462 × 693, u = 1.925 and cu = 2.31.
    const Fit fit = Fit::of(QSizeF(560, 840), 40, 60, _ringPad(QSizeF(560, 840)));
    const double cu = 1.2 * fit.u;
    int squares = 0;
    for (const Dyn& r : itemsOfKind(items, "rect"))
        squares += r["fill"] == "#57534e" && std::abs(r["w"].get<double>() - 4.6 * cu) < 2e-3;
    EXPECT_EQ(squares, int(s["columns"].size()));
    int dashes = countWhere(items, [](const Dyn& i) { return i["kind"] == "line" && i["stroke"] == "#c7b8a0"; });
    EXPECT_GT(dashes, 100);
    // Round marks belong to the mode that draws the points, so none may show up beside the grid.
    EXPECT_TRUE(itemsOfKind(items, "ellipse").empty());
}

TEST(Services, PointsDrawnByTheirKind) {
    // The grid and column keys are left out, so this mode has to manage without them. Each point
    // has its own place, which keeps the marks apart.
    const Dyn s = Dyn::parse(R"({"rects": [], "pipes": [[[0.1, 0.1], [0.1, 0.5], [0.6, 0.5]]],
        "elec": [{"t": "light", "x": 0.2, "y": 0.2}, {"t": "fan", "x": 0.3, "y": 0.3}, {"t": "switch", "x": 0.4, "y": 0.4},
                 {"t": "db", "x": 0.5, "y": 0.5}, {"t": "socket", "x": 0.6, "y": 0.6}],
        "plumb": [{"t": "tap", "x": 0.2, "y": 0.8}, {"t": "drain", "x": 0.3, "y": 0.8}, {"t": "stack", "x": 0.4, "y": 0.8},
                  {"t": "tank", "x": 0.5, "y": 0.8}]})");
    const Dyn items = recordOf(ServicesPainter(s, 40, 40, true), 400, 400);
    // The padding is about 30.67, so the plot is about 338.67 px square and cu about 1.129.
    const Fit fit = Fit::of(QSizeF(400, 400), 40, 40, _ringPad(QSizeF(400, 400)));
    const double cu = 1.2 * fit.u;
    // A nullptr stands for "no stroke" or "no fill" and is compared with a null Dyn. The radius is
    // needed as well as the colour: the drain's ring and dot share one colour and differ in size
    // and in which of the two is set.
    auto ellipses = [&](const char* stroke, const char* fill, double r) {
        return countWhere(items, [&](const Dyn& i) {
            return i["kind"] == "ellipse" && i["stroke"] == (stroke ? Dyn(stroke) : Dyn()) &&
                   i["fill"] == (fill ? Dyn(fill) : Dyn()) && std::abs(i["rx"].get<double>() - r) < 2e-3;
        });
    };
    EXPECT_EQ(ellipses("#eab308", nullptr, 2.6 * cu), 1);   // light
    EXPECT_EQ(ellipses("#94a3b8", nullptr, 4.2 * cu), 1);   // fan
    EXPECT_EQ(ellipses(nullptr, "#0ea5e9", 2 * cu), 1);     // tap
    EXPECT_EQ(ellipses("#a16207", nullptr, 2.4 * cu), 1);   // drain ring
    EXPECT_EQ(ellipses(nullptr, "#a16207", 0.9 * cu), 1);   // drain dot
    EXPECT_EQ(ellipses(nullptr, "#78350f", 3.2 * cu), 1);   // stack
    EXPECT_EQ(countWhere(items, [](const Dyn& i) { return i["kind"] == "line" && i["stroke"] == "#eab308"; }), 2);
    // The switch is a square of side 3.2cu centred on its point, so its corner lies 1.6cu up and
    // to the left. The expected values are rounded as the recorder rounds them.
    EXPECT_NE(findRect(items, std::round((fit.p(0.4, 0.4).x() - 1.6 * cu) * 1000) / 1000,
                       std::round((fit.p(0.4, 0.4).y() - 1.6 * cu) * 1000) / 1000, std::round(3.2 * cu * 1000) / 1000,
                       std::round(3.2 * cu * 1000) / 1000, 2e-3),
              nullptr);
    ASSERT_EQ(textsNamed(items, "DB").size(), 1u);
    EXPECT_EQ(textsNamed(items, "DB")[0]["color"], "#ffffff");
    // textsNamed matches the whole text, so the ring's labels S1 to S8 don't count.
    EXPECT_EQ(textsNamed(items, "S").size(), 1u);  // the stack
    int tank = 0;
    for (const Dyn& r : itemsOfKind(items, "rect"))
        tank += r["stroke"] == "#0ea5e9" && r["fill"].is_null() && std::abs(r["w"].get<double>() - 6 * cu) < 2e-3;
    EXPECT_EQ(tank, 1);
    // The pipe: an open dashed path of two edges, 2 on and 2 off.
    const int pipeDashes =
        countWhere(items, [](const Dyn& i) { return i["kind"] == "line" && i["stroke"] == "#a16207"; });
    const double len = (0.4 + 0.5) * fit.w;
    // The plot is square, so fit.w serves for both edges: 0.9·338.67 / 4 ≈ 76 dashes. Each edge
    // starts with a fresh dash and may end in a cut one, hence the leeway of 3.
    EXPECT_NEAR(pipeDashes, len / 4, 3);
}

