// The blueprint: rooms, walls, doors, furniture, labels with sizes, windows,
// utilities, the compass and the entrance, read back from the recorded list
// and, for the fills, from a rendered image.
#include <gtest/gtest.h>

#include <cmath>

#include <QImage>

#include "drawing_support.h"
#include "drawings/blueprint.h"
#include "drawings/recorder.h"
#include "engine/numerics.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

namespace {

// The sheet has the 2:3 shape of the default 40 × 60 ft plot.
constexpr int W = 560, H = 840;

// Paints one floor into a recorder and returns the drawn items in painting order, which several
// tests depend on. Without a focus the whole plan is drawn.
Dyn recordBlueprint(const Dyn& plan, const std::string& floor, const Translate& tr = {},
                    std::optional<QRectF> focus = std::nullopt, int w = W, int h = H) {
    return recordItems([&](QPainter& p, const QRectF& a) { paintBlueprint(p, a, plan, floor, tr, focus); }, w, h);
}

// Rounds to a thousandth, so 1.23456 becomes 1.235. Expected positions are rounded this way before
// findRect looks them up with an allowance of 0.002.
double r3(double v) { return std::round(v * 1000) / 1000; }

// `rooms_floors` is a list of pairs, a floor's name and its record, with the ground floor first.
// The result refers into `plan`, which must outlive it. It does not work for an irregular plot,
// whose `rooms_floors` is null.
const Dyn& groundRects(const Dyn& plan) { return plan["rooms_floors"][0][1]["rects"]; }

// The members are set in the order they are declared: `fit` reads `plan`, and `u` reads `fit`, so
// the order must stay. `fit` turns fractions of the plan into places on the sheet, and `u` is the
// unit that pens, text sizes and offsets are multiples of.
class Blueprint : public ::testing::Test {
protected:
    const Dyn& plan = defaultHouse()["plan"];
    Fit fit = BlueprintPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
    double u = fit.u;
};

}  // namespace

TEST_F(Blueprint, BackgroundThenEveryRoomFilledByZoneAndOutlined) {
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    ASSERT_FALSE(items.empty());
    // The background comes first and is as wide as the sheet. Painted later, it would cover the
    // rooms.
    EXPECT_EQ(items[0]["kind"], "rect");
    EXPECT_EQ(items[0]["fill"], "#fffdf8");
    EXPECT_EQ(items[0]["w"], 560.0);
    // Ten named rooms and five courts. The exact count also makes sure the loop below has
    // something to check.
    ASSERT_EQ(groundRects(plan).size(), 15u);
    for (const Dyn& r : groundRects(plan)) {
        const QRectF q = fit.r(r["x"], r["y"], r["w"], r["h"]);
        // A court has its own yellow whatever its zone; other rooms take the colour of their zone
        // code.
        const std::string fill = r["court"] == true ? "#fef9c3" : colourText(zoneFill(r["code"].get<std::string>()));
        // The fill and the outline are two separate rectangles at the same place, one without a
        // stroke and one without a fill, so each room has to be found twice.
        bool filled = false, outlined = false;
        for (const Dyn& i : itemsOfKind(items, "rect")) {
            // Rectangles are matched to the room by position and size, with 0.002 allowed for
            // rounding in the recorded numbers.
            if (std::abs(i["x"].get<double>() - q.x()) > 2e-3 || std::abs(i["y"].get<double>() - q.y()) > 2e-3 ||
                std::abs(i["w"].get<double>() - q.width()) > 2e-3 || std::abs(i["h"].get<double>() - q.height()) > 2e-3)
                continue;
            if (i["fill"] == fill && i["stroke"].is_null()) filled = true;
            if (i["fill"].is_null() && i["stroke"] == "#57534e" && std::abs(i["width"].get<double>() - 2 * u) < 2e-3)
                outlined = true;
        }
        EXPECT_TRUE(filled) << r["label"] << " " << fill;
        EXPECT_TRUE(outlined) << r["label"];
    }
    // The corridor strip and its label.
    EXPECT_NE(findRect(items, r3(fit.ox + 0.3 * fit.w), fit.oy, r3(0.0875 * fit.w), fit.h, 2e-3), nullptr);
    // The strip checked above starts at 0.3 of the width and is 0.0875 wide: on a 40 ft plot, 3.5
    // ft beginning 12 ft from the left. It runs the full height and is named once.
    ASSERT_EQ(textsNamed(items, "Corridor").size(), 1u);
    EXPECT_EQ(textsNamed(items, "Corridor")[0]["color"], "#64748b");
}

TEST_F(Blueprint, RoomNamesAndSizesCentredInTheirRooms) {
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    int labelled = 0;
    for (const Dyn& r : groundRects(plan)) {
        const QRectF q = fit.r(r["x"], r["y"], r["w"], r["h"]);
        // Courts show a name without a size and are covered by the count at the end.
        if (r["court"] == true) continue;
        ++labelled;
        const auto names = textsNamed(items, r["label"].get<std::string>());
        ASSERT_EQ(names.size(), 1u) << r["label"];
        EXPECT_NEAR(names[0]["x"].get<double>(), q.center().x(), 2e-3);
        // The name sits 2.5 units above the room's centre and the size 6 units below it, so the
        // two lines do not meet.
        EXPECT_NEAR(names[0]["y"].get<double>(), q.center().y() - 2.5 * u, 2e-3);
        EXPECT_NEAR(names[0]["size"].get<double>(), 7 * u, 2e-3);
        EXPECT_EQ(names[0]["weight"], 700);
        // The sizes are written as the plan's JSON holds them, so a whole number of feet shows no
        // decimals.
        const std::string dims = nak::writeJson(r["wft"]) + "×" + nak::writeJson(r["hft"]) + " ft";
        bool found = false;
        // Two rooms can have the same size, so every text with these figures is tried until one
        // lies in this room.
        for (const Dyn& d : textsNamed(items, dims))
            if (std::abs(d["y"].get<double>() - (q.center().y() + 6 * u)) < 2e-3 &&
                std::abs(d["x"].get<double>() - q.center().x()) < 2e-3) {
                found = true;
                EXPECT_EQ(d["color"], "#78716c");
            }
        EXPECT_TRUE(found) << dims;
    }
    // Guards against a plan that marks too many rooms as courts, for which the loop would pass
    // with little checked.
    EXPECT_EQ(labelled, 10);
    // The kitchen is 12 × 14 ft; the five courts read "Courtyard".
    EXPECT_EQ(textsNamed(items, "12×14 ft").size(), 1u);
    EXPECT_EQ(textsNamed(items, "Courtyard").size(), 5u);
}

TEST_F(Blueprint, ANarrowCourtKeepsItsNameWhole) {
    // Every court made narrower than "Courtyard" is wide at its usual size.
    Dyn narrow = plan;
    const double cell = 20 * u;
    // Room widths are fractions of the plan, so 20 units on the sheet are divided by the plan's
    // drawn width. The plot itself is unchanged, so the fixture's `fit` and `u` still hold for the
    // altered plan.
    for (Dyn& r : narrow["rooms_floors"][0][1]["rects"])
        if (r["court"] == true) r["w"] = cell / fit.w;
    const auto courts = textsNamed(recordBlueprint(narrow, "Ground Floor"), "Courtyard");
    ASSERT_EQ(courts.size(), 5u);
    for (const Dyn& t : courts) {
        EXPECT_EQ(t["lines"], Dyn::array({"Courtyard"}));  // whole, never cut inside the word
        // The text shrinks below its usual 6.5 units to fit the court, but not below 4 units, and
        // its box stays within the court's width.
        EXPECT_LT(t["size"].get<double>(), 6.5 * u - 1e-3);
        EXPECT_GE(t["size"].get<double>(), 4 * u - 1e-3);
        EXPECT_LE(t["box"][2].get<double>(), cell + 1e-3);
    }
}

TEST_F(Blueprint, FurnitureSymbols) {
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    // The kitchen stove: a rounded panel and four burner rings.
    const Dyn* stove = nullptr;
    // The list is kept in a variable because `stove` points into it. A temporary would be gone
    // once the loop ended.
    const auto panels = itemsOfKind(items, "roundrect");
    for (const Dyn& i : panels)
        if (i["fill"] == "#fee2e2") stove = &i;
    ASSERT_NE(stove, nullptr);
    EXPECT_EQ((*stove)["stroke"], "#a8a29e");
    EXPECT_NEAR((*stove)["radius"].get<double>(), 1.5 * u, 2e-3);
    int burners = 0;
    // A burner is a red ring without a fill, which keeps filled ellipses out of the count.
    for (const Dyn& e : itemsOfKind(items, "ellipse"))
        if (e["stroke"] == "#dc2626" && e["fill"].is_null()) ++burners;
    EXPECT_EQ(burners, 4);
    // The bed's pillow strip at the South end (head "S"), the dining table an oval.
    bool pillow = false, table = false, temple = false;
    // These pieces are known by fill colour alone: one item of the right kind and colour is
    // enough, wherever it lies.
    for (const Dyn& i : itemsOfKind(items, "rect")) pillow |= i["fill"] == "#c7d2fe";
    for (const Dyn& i : itemsOfKind(items, "ellipse")) table |= i["fill"] == "#fef3c7";
    for (const Dyn& i : itemsOfKind(items, "polygon")) temple |= i["fill"] == "#fde68a";
    EXPECT_TRUE(pillow);
    EXPECT_TRUE(table);
    EXPECT_TRUE(temple);
    // Five stair treads.
    int treads = 0;
    // Only level lines count as treads, so other lines of the same grey are left out. Each match
    // adds 1 to the sum.
    for (const Dyn& l : itemsOfKind(items, "line")) treads += l["stroke"] == "#c9c4bb" && l["y1"] == l["y2"];
    EXPECT_EQ(treads, 5);
}

TEST_F(Blueprint, WindowsUtilitiesCompassAndEntranceOnTheGroundFloor) {
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    // A window is two strokes on top of each other, a blue one 3 units wide and a white one 0.9
    // units wide. Each colour must therefore be counted once per window in the plan.
    const size_t windows = plan["win_floors"]["Ground Floor"].size();
    size_t blue = 0, white = 0;
    for (const Dyn& l : itemsOfKind(items, "line")) {
        blue += l["stroke"] == "#7dd3fc" && std::abs(l["width"].get<double>() - 3 * u) < 2e-3;
        white += l["stroke"] == "#ffffff" && std::abs(l["width"].get<double>() - 0.9 * u) < 2e-3;
    }
    EXPECT_EQ(blue, windows);
    EXPECT_EQ(white, windows);
    ASSERT_EQ(textsNamed(items, "UG sump").size(), 1u);
    EXPECT_EQ(textsNamed(items, "UG sump")[0]["color"], "#0369a1");
    EXPECT_EQ(textsNamed(items, "Septic").size(), 1u);
    // The chakra's 32 pada arcs, the best (E3) drawn wider and labelled bold.
    const auto arcs = itemsOfKind(items, "polyline");
    // One arc for each pada, 360° / 32 = 11.25° apiece. A changed number of points along an arc
    // does not disturb the count.
    ASSERT_EQ(arcs.size(), 32u);
    const auto e3 = textsNamed(items, "E3");
    ASSERT_EQ(e3.size(), 1u);
    EXPECT_EQ(e3[0]["weight"], 700);
    EXPECT_EQ(textsNamed(items, "N").size(), 1u);  // the north arrow
    // The entrance dot at ent_pos (1.0, 0.3978) with IN to its left.
    const QPointF d = fit.p(1.0, 0.3978);
    bool dot = false;
    for (const Dyn& e : itemsOfKind(items, "ellipse"))
        dot |= e["fill"] == "#b45309" && std::abs(e["cx"].get<double>() - d.x()) < 2e-3 &&
               std::abs(e["cy"].get<double>() - d.y()) < 2e-3 && std::abs(e["rx"].get<double>() - 4.5 * u) < 2e-3;
    EXPECT_TRUE(dot);
    const auto in = textsNamed(items, "IN");
    ASSERT_EQ(in.size(), 1u);
    // Aligned right and set 11 units left of the dot, the word ends before the dot and lies inside
    // the plan.
    EXPECT_EQ(in[0]["align"], "right");
    EXPECT_NEAR(in[0]["x"].get<double>(), d.x() - 11 * u, 2e-3);
}

TEST_F(Blueprint, UpperFloorsHaveNoUtilitiesEntranceOrHighlightedPadas) {
    const Dyn items = recordBlueprint(plan, "Floor 1 (Upper)");
    EXPECT_TRUE(textsNamed(items, "IN").empty());
    EXPECT_TRUE(textsNamed(items, "UG sump").empty());
    EXPECT_EQ(textsNamed(items, "Master bedroom").size(), 1u);
    // Pada codes are at most three characters, so short texts stand for them here. "N" is left out
    // because it is also the north arrow. At weight 400 none of them is picked out as the best.
    for (const Dyn& t : itemsOfKind(items, "text"))
        if (t["text"].get<std::string>().size() <= 3 && t["text"] != "N") {
            EXPECT_EQ(t["weight"], 400) << t["text"];
        }
    // This brown is the fill of the entrance dot, so no ellipse may have it on an upper floor.
    for (const Dyn& e : itemsOfKind(items, "ellipse")) EXPECT_NE(e["fill"], "#b45309");
}

// A floor the plan does not have is not an error: painting stops after the background.
TEST_F(Blueprint, UnknownFloorDrawsOnlyTheBackground) {
    const Dyn items = recordBlueprint(plan, "Floor 9 (Upper)");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["fill"], "#fffdf8");
}

TEST(BlueprintSetback, PlotOutlineAndLabelEvenOnAnUnknownFloor) {
    const Dyn house = houseFor({{"setback", 5.0}});
    const Dyn& plan = house["plan"];
    ASSERT_GT(plan["setback"].get<double>(), 0);
    // The fit is taken with one made-up floor name and the painting done with another, so it must
    // depend on the plot and not on the floor.
    const Fit fit = BlueprintPainter(plan, "x").fitFor(QSizeF(W, H));
    const double length = plan["length"], breadth = plan["breadth"], sb = plan["setback"];
    // The plan shrinks to leave room for the setback on both sides: its drawn width plus two
    // strips of `sb / length` of that width must fill the sheet between the ring's margins.
    EXPECT_NEAR(fit.w * (1 + 2 * sb / length), W - 2 * _ringPad(QSizeF(W, H)), 1e-6);
    const Dyn items = recordBlueprint(plan, "Nowhere");
    const auto labels = textsNamed(items, "plot / setback");
    ASSERT_EQ(labels.size(), 1u);
    // The plot's upper edge lies above the house by the setback's share of the drawn height, and
    // the label stands 5 units above that edge.
    const double top = fit.oy - sb / breadth * fit.h;
    EXPECT_NEAR(labels[0]["y"].get<double>(), top - 5 * fit.u, 2e-3);
    EXPECT_EQ(labels[0]["color"], "#b45309");
    // Starts after the background. With no rooms to draw, each line on the sheet must belong to
    // the plot's outline.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i]["kind"] == "line") {
            EXPECT_EQ(items[i]["stroke"], "#b45309");
        }
    EXPECT_EQ(itemsOfKind(items, "text").size(), 1u);
}

TEST(BlueprintIrregular, CellsWallsAndFeetFromTheGrid) {
    // Cutting a corner gives a plan without room rectangles, so the painter has to work from the
    // grid cells in `bp_cells` and the floors in `bp_floors`.
    const Dyn house = houseFor({{"corners", {{"NE", "cut"}}}});
    const Dyn& plan = house["plan"];
    ASSERT_TRUE(plan["rooms_floors"].is_null());
    const Fit fit = BlueprintPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    for (const Dyn& cell : plan["bp_cells"]) {
        const QRectF q = fit.r(cell["x"], cell["y"], cell["w"], cell["h"]);
        const Dyn* f = findRect(items, r3(q.x()), r3(q.y()), r3(q.width()), r3(q.height()), 2e-3);
        ASSERT_NE(f, nullptr);
        // Each cell takes the colour of its own zone, so the fill follows the cut shape without a
        // room rectangle.
        EXPECT_EQ((*f)["fill"], colourText(zoneFill(cell["code"].get<std::string>())));
    }
    int walls = 0;
    for (const Dyn& l : itemsOfKind(items, "line"))
        walls += l["stroke"] == "#57534e" && std::abs(l["width"].get<double>() - 2.4 * fit.u) < 2e-3;
    // Grid walls are recognised by colour and by their 2.4 unit width; room outlines on a regular
    // plan are 2 units wide. The test asks only for more than eight, as the number depends on the
    // shape.
    EXPECT_GT(walls, 8);
    const double length = plan["length"], breadth = plan["breadth"];
    // `bw` and `bh` are fractions of the plot, turned into feet and cut to whole numbers, not
    // rounded: 0.33 of 40 ft is 13.2 and reads 13. The floor must exist, since the result of
    // _floorOf is used without a check.
    for (const Dyn& r : _floorOf(plan["bp_floors"], "Ground Floor")->at(1)) {
        if (r["code"] == "C") continue;
        const std::string dims = std::to_string(nak::pyInt(r["bw"].get<double>() * length)) + "×" +
                                 std::to_string(nak::pyInt(r["bh"].get<double>() * breadth)) + " ft";
        EXPECT_FALSE(textsNamed(items, dims).empty()) << dims;
    }
}

TEST(BlueprintEntrance, DefaultPositionFromTheEntranceZone) {
    // Taken by value so that the entrance can be altered without touching the shared default
    // house.
    Dyn plan = defaultHouse()["plan"];
    plan.erase("ent_pos");
    plan["ent"] = "NE";
    const Fit fit = BlueprintPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    const auto in = textsNamed(items, "IN");
    ASSERT_EQ(in.size(), 1u);
    // Without `ent_pos` the zone code alone places the entrance: NE gives the right edge, 0.16 of
    // the way down. The word is set to the left of the dot, as for a recorded position.
    EXPECT_EQ(in[0]["align"], "right");
    EXPECT_NEAR(in[0]["x"].get<double>(), fit.p(1.0, 0.16).x() - 11 * fit.u, 2e-3);
    EXPECT_NEAR(in[0]["y"].get<double>(), fit.p(1.0, 0.16).y(), 2e-3);
    plan["ent"] = "W";
    const auto west = textsNamed(recordBlueprint(plan, "Ground Floor"), "IN");
    ASSERT_EQ(west.size(), 1u);
    // On the West edge the alignment turns round, so the word again runs into the plan and not off
    // it.
    EXPECT_EQ(west[0]["align"], "left");
    // An empty zone leaves nothing to place the entrance by, and the word is not drawn.
    plan["ent"] = "";
    EXPECT_TRUE(textsNamed(recordBlueprint(plan, "Ground Floor"), "IN").empty());
}

TEST(BlueprintDoor, LeafClampedBetweenNineAndTwentyTwoUnits) {
    // Measures the door drawn for one room: the length of the first line in the leaf's colour, or
    // -1 when there is none. The unit is 1, so lengths are plain sheet units.
    auto leaf = [](QRectF rect, const char* side) {
        const Dyn items = recordItems([&](QPainter& p, const QRectF&) { _door(p, rect, side, 1.0); }, 400, 400);
        for (const Dyn& l : itemsOfKind(items, "line"))
            if (l["stroke"] == "#78716c")
                return std::hypot(l["x2"].get<double>() - l["x1"].get<double>(),
                                  l["y2"].get<double>() - l["y1"].get<double>());
        return -1.0;
    };
    // A 20 × 10 ft room at 9 px per foot: min(180, 90) · 0.32 = 28.8 → 22.
    EXPECT_NEAR(leaf(QRectF(10, 10, 180, 90), "R"), 22, 1e-3);
    // The shorter side decides: 50 × 0.32 = 16, which lies between the limits and is kept.
    EXPECT_NEAR(leaf(QRectF(10, 10, 60, 50), "T"), 16, 1e-3);
    // 20 × 0.32 = 6.4 is too short and is raised to 9.
    EXPECT_NEAR(leaf(QRectF(10, 10, 20, 20), "B"), 9, 1e-3);
    // A side the painter does not know draws no leaf at all.
    EXPECT_EQ(leaf(QRectF(10, 10, 60, 50), "X"), -1.0);
}

TEST(BlueprintDoor, OpeningLeafAndSwingOfARightDoor) {
    const Dyn items =
        recordItems([&](QPainter& p, const QRectF&) { _door(p, QRectF(0, 0, 100, 100), "R", 1.0); }, 200, 200);
    // The order is the opening, the leaf and the swing. The opening must come first, so that the
    // leaf and the swing are not covered by it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]["fill"], "#fafaf9");
    // The room's shorter side gives 100 × 0.32 = 32, held to 22. Centred on the 100 long wall, the
    // opening runs from 50 - 11 = 39 to 61. It starts 1.5 before the wall at x = 100, to cover the
    // wall's line.
    EXPECT_NEAR(items[0]["x"].get<double>(), 98.5, 1e-3);
    EXPECT_NEAR(items[0]["y"].get<double>(), 39, 1e-3);
    // The leaf stands open at a right angle to the wall, from the hinge at 100 inwards to 100 - 22
    // = 78.
    EXPECT_EQ(items[1]["x1"], 100.0);
    EXPECT_EQ(items[1]["x2"], 78.0);
    // The swing runs from the leaf's free end (78, 39) to the far side of
    // the opening (100, 61), inside the room.
    const Dyn& arc = items[2];
    EXPECT_EQ(arc["stroke"], "#cbd5e1");
    const Dyn& pts = arc["subpaths"][0];
    EXPECT_NEAR(pts.front()[0].get<double>(), 78, 0.05);
    EXPECT_NEAR(pts.front()[1].get<double>(), 39, 0.05);
    EXPECT_NEAR(pts.back()[0].get<double>(), 100, 0.05);
    EXPECT_NEAR(pts.back()[1].get<double>(), 61, 0.05);
    // No point of the swing may pass the wall at x = 100, so a door opening outwards would fail
    // here.
    for (const Dyn& q : pts) EXPECT_LE(q[0].get<double>(), 100 + 1e-3);
}

TEST(BlueprintFocus, TheDimmedSurround) {
    const Dyn& plan = defaultHouse()["plan"];
    const QRectF f = BlueprintPainter::focusRect(0.6875, 0.5833, 1.0, 0.8083);
    const BlueprintPainter a(plan, "Ground Floor", {}, f);

    const Dyn items = recordBlueprint(plan, "Ground Floor", {}, f);
    // The surround and the frame are the last two items, so they lie over the whole drawing.
    // Anything painted after them would show undimmed.
    const Dyn& last = items[items.size() - 1];
    const Dyn& dim = items[items.size() - 2];
    EXPECT_EQ(dim["kind"], "path");
    // Even-odd filling leaves the inner rectangle of the path open, so the highlighted room stays
    // clear while the rest is dimmed.
    EXPECT_EQ(dim["evenodd"], true);
    EXPECT_EQ(dim["fill"], "#ffffffc7");
    EXPECT_EQ(last["stroke"], "#d97706");
    // The frame's width is a fixed 1.6 and does not grow with the zoom.
    EXPECT_DOUBLE_EQ(last["width"].get<double>(), 1.6);
    // The highlighted room is centred and scaled to fit with its margin.
    const Fit fit = a.fitFor(QSizeF(W, H));
    const QRectF R = fit.r(f.x(), f.y(), f.width(), f.height());
    // The margin on each side is 8% of the room's longer side plus 3. For a room drawn 120 × 100
    // that is 12.6 a side, so `g` is 25.2.
    const double g = 2 * (0.08 * std::max(R.width(), R.height()) + 3);
    // The tighter direction sets the zoom. With the same 120 × 100 room: 560 / 145.2 = 3.86 across
    // and 840 / 125.2 = 6.71 down, so 3.86 is used and the room fits both ways.
    const double s = std::min(W / (R.width() + g), H / (R.height() + g));
    EXPECT_NEAR(last["w"].get<double>(), R.width() * s, 2e-3);
    EXPECT_NEAR(last["x"].get<double>() + last["w"].get<double>() / 2, W / 2.0, 2e-3);
    // The kitchen label is drawn at the zoomed size.
    const auto kitchen = textsNamed(items, "Kitchen");
    ASSERT_EQ(kitchen.size(), 1u);
    // Text grows by the same factor as the room, since the whole drawing is zoomed.
    EXPECT_NEAR(kitchen[0]["size"].get<double>(), 7 * fit.u * s, 2e-3);
    EXPECT_NEAR(kitchen[0]["x"].get<double>(), W / 2.0, 2e-3);
}

TEST(BlueprintTranslation, LabelsGoThroughTheTranslationPieceByPiece) {
    Translate tr;
    // The table has "Entrance" and "Living room" but no entry for the joined label. The expected
    // "प्रवेश / बैठक" can therefore only come from translating each side of the slash. Other texts
    // come back unchanged.
    tr.t = [](const std::string& s) -> std::string {
        if (s == "Kitchen") return "रसोई";
        if (s == "Entrance") return "प्रवेश";
        if (s == "Living room") return "बैठक";
        if (s == "IN") return "प्र";
        if (s == "Courtyard") return "आँगन";
        return s;
    };
    const Dyn items = recordBlueprint(defaultHouse()["plan"], "Ground Floor", tr);
    EXPECT_EQ(textsNamed(items, "रसोई").size(), 1u);
    EXPECT_EQ(textsNamed(items, "प्रवेश / बैठक").size(), 1u);
    EXPECT_EQ(textsNamed(items, "प्र").size(), 1u);
    EXPECT_EQ(textsNamed(items, "आँगन").size(), 5u);
    EXPECT_TRUE(textsNamed(items, "Kitchen").empty());
}

TEST(BlueprintImage, ZoneFillsShowInTheRenderedImage) {
    const Dyn& plan = defaultHouse()["plan"];
    const QImage img = renderImage([&](QPainter& p, const QRectF& a) { paintBlueprint(p, a, plan, "Ground Floor"); },
                                   QSize(W, H));
    const Fit fit = BlueprintPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
    // Allows each colour channel to be off by 3 of 255, for small differences in rendering.
    auto near = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) <= 3 && std::abs(qGreen(a) - b.green()) <= 3 &&
               std::abs(qBlue(a) - b.blue()) <= 3;
    };
    // Four fifths into each unfurnished room from its top-left corner, clear
    // of its label and of the utilities in the top corners: its zone colour
    // (or the court colour), or a faint chakra dash across a few pixels. The
    // centre court, where the chakra lines meet, is left out.
    for (const Dyn& r : groundRects(plan)) {
        if (r["label"] == "Drawing" || r["label"] == "Pooja" || r["label"] == "Kitchen" ||
            r["label"] == "Bedroom" || r["label"] == "Dining" || r["label"] == "Toilet" || r["label"] == "Store" ||
            r["label"] == "Stairs" || r["label"] == "Courtyard")
            continue;  // furnished
        const QRectF q = fit.r(r["x"], r["y"], r["w"], r["h"]);
        const QColor want = r["court"] == true ? hexC("#fef9c3") : zoneFill(r["code"].get<std::string>());
        // Counts matches in a block of 5 × 5 pixels. At least 18 of the 25 must match, which
        // leaves up to 7 for a chakra dash crossing the spot.
        int match = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                match += near(img.pixel(int(q.x() + q.width() * 0.8) + dx, int(q.y() + q.height() * 0.8) + dy), want);
        EXPECT_GE(match, 18) << r["label"];
    }
    // The background outside the ring is the warm white.
    EXPECT_TRUE(near(img.pixel(3, H - 3), QColor(0xFF, 0xFD, 0xF8)));
}

namespace {

// Covers outlines given as corner points and ones made by cutting or extending named corners,
// since both must reach the painter as the same kind of `poly`.
TEST(BlueprintOutline, TheUsersBoundaryIsDrawnAndStaysOnTheSheet) {
    struct Case {
        const char* what;
        Dyn input;
    };
    const std::vector<Case> cases = {
        {"triangle", {{"points", Dyn::parse("[[0,0],[60,0],[30,50]]")}}},
        {"pentagon", {{"points", Dyn::parse("[[20,0],[50,10],[45,45],[5,45],[0,12]]")}}},
        {"cut NE", {{"corners", {{"NE", "cut"}}}}},
        {"extended NE, cut SW", {{"corners", {{"NE", "extended"}, {"SW", "cut"}}}}},
        {"extended NW and SE", {{"corners", {{"NW", "extended"}, {"SE", "extended"}}}}},
    };
    for (const Case& c : cases) {
        const Dyn house = houseFor(c.input);
        ASSERT_TRUE(house.is_object()) << c.what;
        const Dyn& plan = house["plan"];
        const Dyn& poly = plan["poly"];
        // Plots of these shapes must carry their boundary as a list of corners; without it there
        // is nothing to compare the drawing with.
        ASSERT_TRUE(poly.is_array()) << c.what;
        const Fit fit = BlueprintPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
        const Dyn items = recordBlueprint(plan, "Ground Floor");
        const Dyn* outline = nullptr;
        // The outline is known by kind, colour and its 1.6 unit pen, which sets it apart from
        // other polygons such as the temple symbol. The pointer leads into `items`, which lives
        // until the end of the pass.
        for (const Dyn& i : items)
            if (i["kind"] == "polygon" && i["stroke"] == "#57534e" && std::abs(i["width"].get<double>() - 1.6 * fit.u) < 2e-3)
                outline = &i;
        ASSERT_NE(outline, nullptr) << c.what << ": the outline in the walls' colour, 1.6 units wide";
        // Stops on a different number of corners, because the loop below indexes both lists with
        // the same counter and expects the same order.
        ASSERT_EQ((*outline)["points"].size(), poly.size()) << c.what;
        for (size_t k = 0; k < poly.size(); ++k) {
            const QPointF want = fit.p(poly[k][0].get<double>(), poly[k][1].get<double>());
            const Dyn& got = (*outline)["points"][k];
            EXPECT_NEAR(got[0].get<double>(), want.x(), 2e-3) << c.what;
            EXPECT_NEAR(got[1].get<double>(), want.y(), 2e-3) << c.what;
            // An extended corner can reach past the plan's own rectangle, so the fit has to leave
            // room for it. The test fails if any corner falls outside the sheet.
            EXPECT_TRUE(QRectF(0, 0, W, H).contains(want)) << c.what << ": corner " << k << " off the sheet";
        }
    }
}

TEST(BlueprintOutline, ARectangleHasNoSeparateOutline) {
    const Dyn& plan = defaultHouse()["plan"];
    const Dyn items = recordBlueprint(plan, "Ground Floor");
    // Only a polygon in the walls' colour is ruled out; furniture may still be drawn as polygons.
    // On a rectangular plot the outline would run along the outer walls a second time.
    for (const Dyn& i : items)
        EXPECT_FALSE(i["kind"] == "polygon" && i["stroke"] == "#57534e") << "a rectangle's walls are its outline";
}

}  // namespace
