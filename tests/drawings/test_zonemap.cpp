// The zone map (chakra map and the 3 × 3 grid) and the zone wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QImage>

#include "drawing_support.h"
#include "drawings/recorder.h"
#include "drawings/zonemap.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

namespace {

// The canvas in pixels that the map tests draw on. Its 2:3 shape matches the plot's, whose height
// the fit test expects to be 1.5 times its width.
constexpr int W = 560, H = 840;

// Paints one floor's map on the W by H canvas and hands back the recorded drawing calls, so tests
// can look up items by kind, text or position instead of comparing pixels.
Dyn recordZoneMap(const Dyn& plan, const std::string& floor, const Translate& tr = {}) {
    return recordItems([&](QPainter& p, const QRectF& a) { paintZoneMap(p, a, plan, floor, tr); }, W, H);
}

// Expected fill of a sector: the element's tint at 0.55 opacity, in the same text form as a
// recorded colour. 0.55 × 255 is 140.25, hence the 8c that ends the literals checked below.
std::string tinted(const std::string& element) { return colourText(withAlpha(sectorTint(element), 0.55)); }

// Shares the default house's plan with the chakra map tests, together with the fit the painter
// itself computes for the canvas. The members initialise in declaration order, so plan must come
// before fit, and fit before k. The plan is const, so a test that needs a different one changes
// its own copy.
class ZoneMap : public ::testing::Test {
protected:
    const Dyn& plan = defaultHouse()["plan"];
    Fit fit = ZoneMapPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
    // The drawing unit: text sizes, offsets and line widths in these tests are expected as
    // multiples of it, so they scale with the fitted plot.
    double k = 1.1 * fit.u;
};

}  // namespace

TEST_F(ZoneMap, FitLeavesAFifthOfThePlotAroundIt) {
    // For a width of 560 this is 548 / 1.44, about 380.6 px, and the height follows as about 570.8
    // px. Taken 1.44 times, that height needs about 822 px, which still fits in 840, so the width
    // sets the scale here.
    EXPECT_NEAR(fit.w, (W - 12) / 1.44, 1e-9);
    EXPECT_NEAR(fit.h, fit.w * 1.5, 1e-9);
}

TEST_F(ZoneMap, SixteenSectorsTintedByElement) {
    const Dyn items = recordZoneMap(plan, "Ground Floor");
    EXPECT_EQ(items[0]["fill"], "#fffdf8");
    const auto polys = itemsOfKind(items, "polygon");
    // One polygon for the plot and then one for each of the 16 sectors. The order matters: the
    // plot has to be painted first or it would cover the tints, and the loop below relies on zone
    // i being polygon i + 1.
    ASSERT_GE(polys.size(), 17u);
    EXPECT_EQ(polys[0]["fill"], "#fafaf9");  // the plot
    const Dyn& zones = plan["chakra"]["zones"];
    ASSERT_EQ(zones.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        const Dyn& sector = polys[i + 1];
        EXPECT_EQ(sector["fill"], tinted(zones[i]["element"].get<std::string>())) << zones[i]["code"];
        ASSERT_EQ(sector["points"].size(), zones[i]["pts"].size());
        // The point count is compared for the whole outline, but the position is compared for the
        // second point alone. Plan points are fractions of the plot, and fit.p turns them into
        // canvas pixels.
        const QPointF p0 = fit.p(zones[i]["pts"][1][0], zones[i]["pts"][1][1]);
        EXPECT_NEAR(sector["points"][1][0].get<double>(), p0.x(), 2e-3);
        EXPECT_NEAR(sector["points"][1][1].get<double>(), p0.y(), 2e-3);
    }
    EXPECT_EQ(tinted("Water"), "#bae6fd8c");
    EXPECT_EQ(tinted("Space"), "#f3f4f68c");
}

TEST_F(ZoneMap, ZoneCodesAndSharesAtTheirLabelPoints) {
    const Dyn items = recordZoneMap(plan, "Ground Floor");
    for (const Dyn& z : plan["chakra"]["zones"]) {
        const std::string code = z["code"];
        const QPointF lp = fit.p(z["x"], z["y"]);
        bool codeFound = false;
        // The same text can be drawn more than once, as with N, which is also the north arrow's
        // letter. The position therefore decides which item is the zone's own label, and style is
        // checked on that one alone.
        for (const Dyn& t : textsNamed(items, code))
            if (std::abs(t["x"].get<double>() - lp.x()) < 2e-3 && std::abs(t["y"].get<double>() - lp.y()) < 2e-3) {
                codeFound = true;
                EXPECT_EQ(t["color"], "#1e3a8a");
                EXPECT_EQ(t["weight"], 700);
                EXPECT_EQ(t["halo"], true);
                EXPECT_NEAR(t["size"].get<double>(), 7 * k, 2e-3);
            }
        EXPECT_TRUE(codeFound) << code;
        // The share is printed through the JSON writer, so the expected digits are the ones stored
        // in the plan, followed by a percent sign.
        const std::string pct = nak::writeJson(z["pct"]) + "%";
        const std::string size = z["size"];
        // Three cases: small and large zones get a colour of their own, and any other size falls
        // through to the neutral one.
        const char* colour = size == "small" ? "#b91c1c" : size == "large" ? "#9a3412" : "#475569";
        bool pctFound = false;
        // The share sits 7k below the zone's code, at the same x. Matching on position as well as
        // text keeps two zones with equal shares apart.
        for (const Dyn& t : textsNamed(items, pct))
            if (std::abs(t["x"].get<double>() - lp.x()) < 2e-3 && std::abs(t["y"].get<double>() - (lp.y() + 7 * k)) < 2e-3) {
                pctFound = true;
                EXPECT_EQ(t["color"], colour);
            }
        EXPECT_TRUE(pctFound) << pct;
    }
}

TEST_F(ZoneMap, AZoneUnderEightTenthsOfAPercentIsNotNamed) {
    Dyn small = plan;
    // Lowers a single zone's share to 0.6, under the 0.8 limit, in the local copy. Both its code
    // and its share text must then vanish.
    for (Dyn& z : small["chakra"]["zones"])
        if (z["code"] == "NNE") z["pct"] = 0.6;
    const Dyn items = recordZoneMap(small, "Ground Floor");
    EXPECT_TRUE(textsNamed(items, "NNE").empty());
    EXPECT_TRUE(textsNamed(items, "0.6%").empty());
    // The control: with its real share the same zone is named once, so the empty results above
    // come from the lowered share and not from a code that is missing anyway.
    EXPECT_EQ(textsNamed(recordZoneMap(plan, "Ground Floor"), "NNE").size(), 1u);
}

TEST_F(ZoneMap, RoomsOutlinedAndLabelledInItalicWithHalo) {
    const Dyn items = recordZoneMap(plan, "Ground Floor");
    const Dyn& rects = plan["rooms_floors"][0][1]["rects"];
    for (const Dyn& r : rects) {
        const QRectF q = fit.r(r["x"], r["y"], r["w"], r["h"]);
        const std::string label = r["label"];
        bool found = false;
        // The size is 6k unless the room is too narrow for its label; then the width is divided by
        // 0.56 per letter plus 0.5. Seven letters give 4.42, so a room 44.2 px wide allows at most
        // 10 px.
        const double want = std::min(6 * k, q.width() / (QString::fromStdString(label).size() * 0.56 + 0.5));
        for (const Dyn& t : textsNamed(items, label)) {
            const QRectF box(t["box"][0].get<double>(), t["box"][1].get<double>(), t["box"][2].get<double>(),
                             t["box"][3].get<double>());
            const bool atItsPlace = std::abs(t["x"].get<double>() - q.center().x()) < 2e-3 &&
                                    std::abs(t["y"].get<double>() - (q.center().y() + 2 * k)) < 2e-3;
            // A label moved off its place to clear a zone's code or share stays inside its room.
            const bool movedInside = q.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(box);
            // Another room may carry the same label, so a text that is neither at this room's
            // usual spot nor inside its outline belongs elsewhere and is passed over.
            if (!atItsPlace && !movedInside) continue;
            found = true;
            EXPECT_EQ(t["italic"], true);
            EXPECT_EQ(t["halo"], true);
            EXPECT_EQ(t["color"], "#1f2937");
            if (atItsPlace) {
                EXPECT_NEAR(t["size"].get<double>(), want, 2e-3) << label;
            } else {
                // A label that was moved may also have been shrunk to fit, so the computed size is
                // just an upper bound here.
                EXPECT_LE(t["size"].get<double>(), want + 2e-3) << label;
            }
        }
        const bool skipped = q.height() < 7 * k;
        // Works in both directions: a room at least 7k high must have its label, and a lower one
        // must have none. The outline is expected either way.
        EXPECT_EQ(found, !skipped) << label;
        EXPECT_NE(findRect(items, std::round(q.x() * 1000) / 1000, std::round(q.y() * 1000) / 1000,
                           std::round(q.width() * 1000) / 1000, std::round(q.height() * 1000) / 1000, 2e-3),
                  nullptr)
            << label;
    }
}

TEST_F(ZoneMap, ANarrowRoomIsOutlinedButNotLabelled) {
    Dyn narrow = plan;
    Dyn& r = narrow["rooms_floors"][0][1]["rects"][13];
    // The room is picked by index, so this stops the test if the default house's room order
    // changes and another room would be narrowed instead.
    ASSERT_EQ(r["label"], "Kitchen");
    r["w"] = 0.02;  // 7.6 px for seven letters: under 2.7k
    const Dyn items = recordZoneMap(narrow, "Ground Floor");
    EXPECT_TRUE(textsNamed(items, "Kitchen").empty());
    const QRectF q = fit.r(r["x"], r["y"], r["w"], r["h"]);
    EXPECT_NE(findRect(items, std::round(q.x() * 1000) / 1000, std::round(q.y() * 1000) / 1000,
                       std::round(q.width() * 1000) / 1000, std::round(q.height() * 1000) / 1000, 2e-3),
              nullptr);
}

TEST_F(ZoneMap, StrongZoneLinesPadaLinesRoadsRingAndNorth) {
    const Dyn items = recordZoneMap(plan, "Ground Floor");
    int zoneLines = 0, padLines = 0;
    const QPointF c = fit.p(0.5, 0.5);
    for (const Dyn& l : itemsOfKind(items, "line")) {
        // Keeps lines whose first end is the plot's centre. The direction counts: a line drawn
        // towards the centre would be skipped and the totals below would fall short.
        if (std::abs(l["x1"].get<double>() - c.x()) > 2e-3 || std::abs(l["y1"].get<double>() - c.y()) > 2e-3) continue;
        // Comparisons add 0 or 1 to the counters. Stroke and width are tested together, which
        // separates the 16 zone lines at 0.9k from the 32 pada lines at half that width.
        zoneLines += l["stroke"] == "#dc2626d9" && std::abs(l["width"].get<double>() - 0.9 * k) < 2e-3;
        padLines += l["stroke"] == "#9333ea8c" && std::abs(l["width"].get<double>() - 0.45 * k) < 2e-3;
    }
    EXPECT_EQ(zoneLines, 16);
    EXPECT_EQ(padLines, 32);
    // The East road, 17k off the plot.
    bool road = false;
    for (const Dyn& r : itemsOfKind(items, "rect"))
        road |= r["fill"] == "#a8a29e" && std::abs(r["x"].get<double>() - (fit.ox + fit.w + 17 * k)) < 2e-3;
    EXPECT_TRUE(road);
    EXPECT_EQ(itemsOfKind(items, "polyline").size(), 32u);
    // Weight 700 here against 400 on the upper floor below: the same pada label is bold on the
    // ground floor, where it is marked as the best one.
    EXPECT_EQ(textsNamed(items, "E3")[0]["weight"], 700);
    // The north arrow's N, besides the North zone's code.
    EXPECT_EQ(textsNamed(items, "N").size(), 2u);
    // Upper floors: no road, no best pada.
    const Dyn upper = recordZoneMap(plan, "Floor 1 (Upper)");
    for (const Dyn& r : itemsOfKind(upper, "rect")) EXPECT_NE(r["fill"], "#a8a29e");
    EXPECT_EQ(textsNamed(upper, "E3")[0]["weight"], 400);
}

TEST_F(ZoneMap, UnknownFloorLeavesABareBackground) {
    const Dyn items = recordZoneMap(plan, "Basement");
    // The background must be the sole item, so the painter has to stop before drawing the plot,
    // sectors or roads when the floor name isn't in the plan.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["fill"], "#fffdf8");
}

TEST_F(ZoneMap, ImageShowsTheSectorTintOverThePlotFill) {
    const QImage img = renderImage([&](QPainter& p, const QRectF& a) { paintZoneMap(p, a, plan, "Ground Floor"); },
                                   QSize(W, H));
    // The 0.55 opacity as the 8-bit value it becomes, 140 of 255. The mix below is ordinary
    // blending over an opaque background: a share a of the tint plus the rest of the plot fill.
    const double a = 140 / 255.0;
    const QColor tint = sectorTint("Water"), bg = hexC("#fafaf9");
    auto mix = [&](int t, int b) { return a * t + (1 - a) * b; };
    int match = 0;
    const QPointF p = fit.p(0.45, 0.06);  // inside the North sector and the Drawing room
    // Samples 5 × 5 pixels around the point. A pixel counts when all three channels are within 3
    // of the blend, and 18 of the 25 must match, which leaves room for seven touched by a line or
    // a letter.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QRgb px = img.pixel(int(p.x()) + dx, int(p.y()) + dy);
            match += std::abs(qRed(px) - mix(tint.red(), bg.red())) <= 3 &&
                     std::abs(qGreen(px) - mix(tint.green(), bg.green())) <= 3 &&
                     std::abs(qBlue(px) - mix(tint.blue(), bg.blue())) <= 3;
        }
    EXPECT_GE(match, 18);
}

// ---- the grid map of a plan without a chakra ----

TEST(ZoneGrid, NineCellsWithTheirRoomsRoadsAndRing) {
    Dyn plan = defaultHouse()["plan"];
    // Without this entry the same paintZoneMap call draws the 3 × 3 grid instead of the sectors.
    // The fit is computed after the removal, from the plan that is really drawn.
    plan.erase("chakra");
    const Fit fit = ZoneMapPainter(plan, "Ground Floor").fitFor(QSizeF(W, H));
    const double k = 1.1 * fit.u;
    const Dyn items = recordZoneMap(plan, "Ground Floor");
    const char* layout[3][3] = {{"NW", "N", "NE"}, {"W", "C", "E"}, {"SW", "S", "SE"}};
    const Dyn& programme = plan["floors"][0][1];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const std::string code = layout[row][col];
            const QRectF cell(fit.ox + col * fit.w / 3, fit.oy + row * fit.h / 3, fit.w / 3, fit.h / 3);
            const Dyn* f = findRect(items, std::round(cell.x() * 1000) / 1000, std::round(cell.y() * 1000) / 1000,
                                    std::round(cell.width() * 1000) / 1000, std::round(cell.height() * 1000) / 1000,
                                    2e-3);
            ASSERT_NE(f, nullptr) << code;
            EXPECT_EQ((*f)["fill"], code == "C" ? "#fde68a" : colourText(zoneFill(code)));
            EXPECT_EQ((*f)["stroke"], "#e5e7eb");
            // A zone with no entry in the programme gives an empty list, so its cell is checked
            // for fill and stroke but not for room names.
            const Dyn rooms = programme.value(code, Dyn::array());
            for (size_t i = 0; i < rooms.size(); ++i) {
                bool found = false;
                // Room names stack downwards: the first is 2k below the cell's centre and each
                // next one 9k lower, so the third is at 20k.
                for (const Dyn& t : textsNamed(items, rooms[i].get<std::string>()))
                    found |= std::abs(t["x"].get<double>() - cell.center().x()) < 2e-3 &&
                             std::abs(t["y"].get<double>() - (cell.center().y() + 2 * k + i * 9 * k)) < 2e-3;
                EXPECT_TRUE(found) << rooms[i];
            }
        }
    EXPECT_EQ(textsNamed(items, "·").size(), 1u);
    EXPECT_EQ(textsNamed(items, "↑ N").size(), 1u);
    int cells = 0;
    // Counts the ring's cells by their 5k thickness, which is the width on two sides of the plot
    // and the height on the other two. The string test comes first because a rect may be recorded
    // without a fill colour.
    for (const Dyn& r : itemsOfKind(items, "rect"))
        cells += r["fill"].is_string() &&
                 (std::abs(r["w"].get<double>() - 5 * k) < 2e-3 || std::abs(r["h"].get<double>() - 5 * k) < 2e-3);
    EXPECT_EQ(cells, 32);
    // Not tilted, not irregular: no outline.
    for (const Dyn& i : items) EXPECT_NE(i.value("stroke", Dyn()), "#b45309");
    bool road = false;
    for (const Dyn& r : itemsOfKind(items, "rect")) road |= r["fill"] == "#a8a29e";
    EXPECT_TRUE(road);
}

TEST(ZoneGrid, CutZonesFadeAndATiltedOutlineIsDashedAndTurned) {
    Dyn plan = defaultHouse()["plan"];
    plan.erase("chakra");
    plan["cut_zones"] = Dyn::array({"NE"});
    plan["tilt"] = 23;
    const Dyn items = recordZoneMap(plan, "Ground Floor");
    bool faded = false;
    // The trailing 47 is hex for 71 of 255, an opacity of about 0.28. The room name below ends in
    // 59, or 89 of 255, about 0.35, so the text fades less than the cell.
    for (const Dyn& r : itemsOfKind(items, "rect")) faded |= r["fill"] == "#e0f2fe47";
    EXPECT_TRUE(faded);
    EXPECT_EQ(textsNamed(items, "Pooja")[0]["color"], "#37415159");
    int dashes = 0, slanted = 0;
    for (const Dyn& l : itemsOfKind(items, "line"))
        if (l["stroke"] == "#b45309") {
            ++dashes;
            // An unturned outline would give horizontal or vertical dashes, with one of the two
            // differences near zero. Requiring both above half a pixel for every dash shows that
            // the tilt was applied, and more than 40 pieces rule out four solid edges.
            slanted += std::abs(l["x1"].get<double>() - l["x2"].get<double>()) > 0.5 &&
                       std::abs(l["y1"].get<double>() - l["y2"].get<double>()) > 0.5;
        }
    EXPECT_GT(dashes, 40);
    EXPECT_EQ(slanted, dashes);
}

// ---- the zone wheel ----

TEST(ZoneWheel, SixteenSectorsByStatusAndTheCentreDisc) {
    const Dyn& zones = defaultHouse()["balance"]["zones"];
    // Sixteen directions in clockwise order from North, then the centre at index 16, which is
    // drawn as a disc and not as a sector.
    ASSERT_EQ(zones.size(), 17u);
    const Dyn items =
        recordItems([&](QPainter& p, const QRectF& a) { paintZoneWheel(p, a, zones, "Centre"); }, 440, 440);
    const auto sectors = itemsOfKind(items, "path");
    ASSERT_EQ(sectors.size(), 16u);
    // The wheel's unit: 440 px of canvas over a design size of 220. The radii and sizes below are
    // multiples of it.
    const double u = 2;
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(sectors[i]["fill"], colourText(withAlpha(statusColour(zones[i]["status"].get<std::string>()), 0.85)));
        EXPECT_EQ(sectors[i]["stroke"], "#ffffff");
        EXPECT_DOUBLE_EQ(sectors[i]["width"].get<double>(), 1.5 * u);
        const auto code = textsNamed(items, zones[i]["code"].get<std::string>());
        ASSERT_EQ(code.size(), 1u);
        // Canvas y grows downwards, so −90° points up and the angle runs clockwise. Zone 0 has its
        // code at (220, 16), and zone 4 lands at 0°, straight to the right.
        const double ang = (i * 22.5 - 90) * std::numbers::pi / 180;
        EXPECT_NEAR(code[0]["x"].get<double>(), 220 + std::cos(ang) * 102 * u, 2e-3);
        EXPECT_NEAR(code[0]["y"].get<double>(), 220 + std::sin(ang) * 102 * u, 2e-3);
        EXPECT_EQ(code[0]["color"], "#57534e");
    }
    // Zone N's sector spans straight up: every point lies within 11.25° of it.
    for (const Dyn& q : sectors[0]["subpaths"][0]) {
        const double dx = q[0].get<double>() - 220, dy = q[1].get<double>() - 220;
        // Swapping the arguments and negating dy measures the angle from straight up instead of
        // from the x axis. Half of a 22.5° sector is 11.25°, and the extra 0.1 absorbs small
        // numeric differences.
        EXPECT_LE(std::abs(std::atan2(dx, -dy)) * 180 / std::numbers::pi, 11.25 + 0.1);
        EXPECT_LE(std::hypot(dx, dy), 92 * u + 0.1);
        EXPECT_GE(std::hypot(dx, dy), 34 * u - 0.1);
    }
    const auto discs = itemsOfKind(items, "ellipse");
    ASSERT_EQ(discs.size(), 1u);
    // The disc's radius is 64 px while the sectors start at 68, so a narrow gap of 2u stays
    // between them.
    EXPECT_DOUBLE_EQ(discs[0]["rx"].get<double>(), 32 * u);
    EXPECT_EQ(discs[0]["fill"], colourText(withAlpha(statusColour(zones[16]["status"].get<std::string>()), 0.85)));
    const auto centre = textsNamed(items, "Centre");
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0]["color"], "#ffffff");
    EXPECT_DOUBLE_EQ(centre[0]["size"].get<double>(), 8 * u);
}

TEST(ZoneWheel, MissingOrUnknownStatusIsGrey) {
    Dyn zones = defaultHouse()["balance"]["zones"];
    // Covers both ways a status can fail to resolve, an unknown word and an absent key. They must
    // end in the same grey and must not throw.
    zones[0]["status"] = "shiny";
    zones[1].erase("status");
    const Dyn items =
        recordItems([&](QPainter& p, const QRectF& a) { paintZoneWheel(p, a, zones, "C"); }, 220, 220);
    const auto sectors = itemsOfKind(items, "path");
    EXPECT_EQ(sectors[0]["fill"], "#9e9e9ed9");
    EXPECT_EQ(sectors[1]["fill"], "#9e9e9ed9");
    // Known statuses still have colours of their own, so the grey above is a fallback and not what
    // every zone gets.
    EXPECT_EQ(colourText(withAlpha(statusColour("balanced"), 0.85)), "#10b981d9");
    EXPECT_EQ(colourText(statusColour("disturbed")), "#ef4444");
}
