// The drawing kit: the fit, the ring padding, colours, text layout and
// anchoring, dashes, the pada ring, roads and the north arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QImage>

#include "drawing_support.h"
#include "drawings/kit.h"
#include "drawings/recorder.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

// Pins the geometry and look of the shared drawing helpers by exact numbers. Pure functions such
// as the fit, the colours and the record lookups are called directly. Helpers that paint run on a
// recording device or through recordItems, and the tests then read the recorded items by kind,
// colour and position, in canvas pixels. The halo and the landing of ink are checked on real image
// pixels instead, because a record holds no rendered glyphs. A QPainter lives in an inner block
// wherever its output is read afterwards, so that painting has ended by then.
TEST(Fit, TallPlotInWideAreaIsLimitedByHeight) {
    const Fit f = Fit::of(QSizeF(1000, 600), 40, 60, 20);
    EXPECT_DOUBLE_EQ(f.h, 560);
    EXPECT_NEAR(f.w, 373.3333333, 1e-6);
    EXPECT_NEAR(f.ox, 313.3333333, 1e-6);
    EXPECT_DOUBLE_EQ(f.oy, 20);
    EXPECT_DOUBLE_EQ(f.u, 560.0 / 360);
}

// The 60 by 20 plot has 400 − 2·10 = 380 px each way, so the width binds and the height is 380 / 3
// ≈ 126.67. The spare height is split evenly above and below. The unit u follows the longer side
// of the drawn plot, here the width, where the tall plot above took it from the height.
TEST(Fit, WidePlotIsLimitedByWidthAndCentred) {
    const Fit f = Fit::of(QSizeF(400, 400), 60, 20, 10);
    EXPECT_DOUBLE_EQ(f.w, 380);
    EXPECT_NEAR(f.h, 380.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(f.ox, 10);
    EXPECT_NEAR(f.oy, (400 - 380.0 / 3) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(f.u, 380.0 / 360);
}

TEST(Fit, MarginsReserveAShareOfThePlotOnEachSide) {
    // 0.22 of the width on each side: w = (560 − 12) / 1.44.
    const Fit f = Fit::of(QSizeF(560, 840), 40, 60, 6, 0.22, 0.22);
    EXPECT_NEAR(f.w, 548 / 1.44, 1e-9);
    EXPECT_NEAR(f.h, f.w * 1.5, 1e-9);
    // The vertical margins fit too: h · 1.44 ≤ 828.
    EXPECT_LE(f.h * 1.44, 828 + 1e-9);
    // A height-bound plot with margins.
    const Fit g = Fit::of(QSizeF(1000, 300), 40, 40, 0, 0.1, 0.25);
    // The last argument is the vertical share: 1 + 2·0.25 = 1.5 plot heights must fit in 300 px,
    // which gives 200. The horizontal share of 0.1 needs only 240 of the 1000 px, so it doesn't
    // bind, and the square plot is 200 wide.
    EXPECT_DOUBLE_EQ(g.h, 300 / 1.5);
    EXPECT_DOUBLE_EQ(g.w, 200);
}

// Fractions run from the plot's top-left corner, so (0, 0) and (1, 1) are its opposite corners and
// not those of the canvas. A rectangle takes its left, top, width and height as fractions, the
// horizontal ones of w and the vertical ones of h.
TEST(Fit, PointsAndRectanglesFromFractions) {
    const Fit f = Fit::of(QSizeF(1000, 600), 40, 60, 20);
    EXPECT_EQ(f.p(0, 0), QPointF(f.ox, f.oy));
    EXPECT_EQ(f.p(1, 1), QPointF(f.ox + f.w, f.oy + f.h));
    const QRectF r = f.r(0.25, 0.5, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(r.left(), f.ox + 0.25 * f.w);
    EXPECT_DOUBLE_EQ(r.top(), f.oy + 0.5 * f.h);
    EXPECT_DOUBLE_EQ(r.width(), 0.5 * f.w);
    EXPECT_DOUBLE_EQ(r.height(), 0.25 * f.h);
}

// The padding depends on the canvas alone, so it can be known before the fit that uses it. For 560
// × 840 it is 840·15/360 + 14 = 49, and for 720 × 300 it is 44. An empty canvas still keeps the
// constant 14.
TEST(RingPad, LongestSideTimesFifteenOver360PlusFourteen) {
    EXPECT_DOUBLE_EQ(_ringPad(QSizeF(560, 840)), 840 * 15.0 / 360 + 14);
    EXPECT_DOUBLE_EQ(_ringPad(QSizeF(720, 300)), 720 * 15.0 / 360 + 14);
    EXPECT_DOUBLE_EQ(_ringPad(QSizeF(0, 0)), 14);
}

TEST(Colours, HexTextIsOpaque) {
    const QColor c = hexC("#b91c1c");
    EXPECT_EQ(c.red(), 0xB9);
    EXPECT_EQ(c.green(), 0x1C);
    EXPECT_EQ(c.blue(), 0x1C);
    EXPECT_EQ(c.alpha(), 0xFF);
    EXPECT_EQ(hexC("#FFFDF8"), QColor(0xFF, 0xFD, 0xF8));
}

TEST(Colours, ZoneFillByElement) {
    struct Case {
        const char* zone;
        const char* colour;
    };
    // The first entry spells out Case so that the list's element type can be deduced; the bare
    // braces after it rely on that. Zones share colours in groups, and names outside the nine,
    // such as NNE, fall to the same pale default.
    for (const Case& k : {Case{"N", "#e0f2fe"}, {"NE", "#e0f2fe"}, {"W", "#e0f2fe"}, {"E", "#d1fae5"},
                          {"NW", "#d1fae5"}, {"SE", "#fee2e2"}, {"S", "#fef3c7"}, {"SW", "#fef3c7"},
                          {"C", "#fef9c3"}, {"NNE", "#f8fafc"}, {"", "#f8fafc"}, {"X", "#f8fafc"}})
        EXPECT_EQ(colourText(zoneFill(k.zone)), k.colour) << k.zone;
}

TEST(Colours, PadaColourByQuality) {
    struct Case {
        const char* quality;
        const char* colour;
    };
    // The match is case-sensitive: "excellent" gets the grey fallback, not the green of
    // "Excellent".
    for (const Case& k : {Case{"Excellent", "#10b981"}, {"Good", "#84cc16"}, {"Neutral", "#f59e0b"},
                          {"Avoid", "#f43f5e"}, {"excellent", "#9ca3af"}, {"", "#9ca3af"}})
        EXPECT_EQ(colourText(padaColor(k.quality)), k.colour) << k.quality;
}

// ---- text ----

class TextKit : public ::testing::Test {
protected:
    // Handed to layoutText as its device, and painted on by the ink test. Its pixels start
    // uninitialised, so a test that reads them must fill it first. GoogleTest builds a new fixture
    // for each test, so no ink carries over.
    QImage img{200, 100, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(TextKit, MaxWidthBelowTenLaysOutInTenPixelsWithEllipsis) {
    const TextLayout lay = layoutText("Entrance / Living room", QPointF(50, 50), 7, {.maxWidth = 4}, &img);
    ASSERT_EQ(lay.lines.size(), 2);
    // The limit of 4 is raised to 10. The height counts 1.1 times the font size for each line, so
    // two lines at size 7 give 15.4.
    EXPECT_DOUBLE_EQ(lay.box.width(), 10);
    EXPECT_TRUE(lay.lines[1].endsWith(QString::fromUtf8("…"))) << lay.lines[1].toStdString();
    EXPECT_DOUBLE_EQ(lay.box.height(), 2 * 1.1 * 7);
}

// Widths from 12 px up include ones narrower than a single word, where a break inside the word
// would be tempting. The Tamil texts matter because a cut there could also part a letter from its
// vowel sign.
TEST_F(TextKit, ALineNeverBreaksInsideAWord) {
    for (const char* text : {"Courtyard", "Entrance / Living room", "Master bedroom", "முற்றம்", "பயன்பாட்டு அறை"})
        for (double w : {12.0, 20.0, 28.0, 36.0, 44.0, 60.0}) {
            const TextLayout lay = layoutText(QString::fromUtf8(text), QPointF(50, 50), 7, {.maxWidth = w}, &img);
            const QStringList words = QString::fromUtf8(text).split(' ');
            for (const QString& line : lay.lines) {
                // The ellipsis is joined to the last piece, so that piece wouldn't match a word of
                // the source text even when nothing else is wrong.
                if (line.endsWith(QString::fromUtf8("…"))) continue;
                for (const QString& piece : line.split(' '))
                    EXPECT_TRUE(words.contains(piece)) << text << " at " << w << ": \"" << line.toStdString() << "\"";
            }
        }
}

TEST_F(TextKit, ShortTextIsOneLineOfItsOwnWidth) {
    const TextLayout lay = layoutText("Kitchen", QPointF(50, 50), 7, {}, &img);
    ASSERT_EQ(lay.lines.size(), 1);
    EXPECT_EQ(lay.lines[0], "Kitchen");
    // Without a maxWidth the box takes the measured width of the text. The bounds are loose
    // because that width depends on the font in use.
    EXPECT_LT(lay.box.width(), 40);
    EXPECT_GT(lay.box.width(), 15);
    EXPECT_DOUBLE_EQ(lay.box.height(), 1.1 * 7);
}

TEST_F(TextKit, LongTextWrapsAtAWordThenEllipsis) {
    const TextLayout lay =
        layoutText("Master bedroom with attached dressing and balcony", QPointF(0, 0), 10, {.maxWidth = 60}, &img);
    ASSERT_EQ(lay.lines.size(), 2);
    // Whether "bedroom" still fits in 60 px at size 10 depends on the font, so both breaks are
    // accepted. The rest can't fit on the second line, which is the last one allowed and so ends
    // in an ellipsis.
    EXPECT_TRUE(lay.lines[0] == "Master" || lay.lines[0] == "Master bedroom") << lay.lines[0].toStdString();
    EXPECT_TRUE(lay.lines[1].endsWith(QString::fromUtf8("…")));
    // Wrapped text reports the full limit as its width, not that of its longest line.
    EXPECT_DOUBLE_EQ(lay.box.width(), 60);
}

TEST_F(TextKit, TwoLinesWithoutEllipsisWhenTheRestFits) {
    const TextLayout lay = layoutText("Living room", QPointF(0, 0), 10, {.maxWidth = 40}, &img);
    ASSERT_EQ(lay.lines.size(), 2);
    EXPECT_EQ(lay.lines[0], "Living");
    EXPECT_EQ(lay.lines[1], "room");
}

// The anchor's x is the box's centre, left edge or right edge according to the alignment, while
// its y is the vertical centre in all three cases. Callers can therefore change the alignment
// without moving the text up or down.
TEST_F(TextKit, AnchoringByAlignmentAndVerticalCentre) {
    const QPointF a(100, 40);
    const TextLayout c = layoutText("Store", a, 8, {.align = Qt::AlignHCenter}, &img);
    const TextLayout l = layoutText("Store", a, 8, {.align = Qt::AlignLeft}, &img);
    const TextLayout r = layoutText("Store", a, 8, {.align = Qt::AlignRight}, &img);
    const double w = c.box.width();
    EXPECT_DOUBLE_EQ(c.box.left(), 100 - w / 2);
    EXPECT_DOUBLE_EQ(l.box.left(), 100);
    EXPECT_DOUBLE_EQ(r.box.left(), 100 - w);
    for (const TextLayout* t : {&c, &l, &r}) EXPECT_DOUBLE_EQ(t->box.center().y(), 40);
}

TEST_F(TextKit, RecordedAsMeantWithStyleInCanvasPixels) {
    nak::draw::RecordingDevice dev(QSize(200, 100));
    {
        QPainter p(&dev);
        p.translate(10, 5);
        p.scale(2, 2);
        _text(p, "IN", QPointF(20, 10), 7, {.align = Qt::AlignRight, .color = hexC("#b45309"), .halo = true,
                                            .italic = true, .weight = 700});
    }
    const Dyn& items = dev.items();
    // One call must give one item even with a halo, which is recorded as a flag and not as a
    // second text.
    ASSERT_EQ(items.size(), 1u) << items.dump();
    const Dyn& t = items[0];
    EXPECT_EQ(t["text"], "IN");
    // The anchor (20, 10) is scaled by 2 and then moved by (10, 5), giving (50, 25). The size 7
    // becomes 14 in the same way.
    EXPECT_DOUBLE_EQ(t["x"].get<double>(), 50);
    EXPECT_DOUBLE_EQ(t["y"].get<double>(), 25);
    EXPECT_DOUBLE_EQ(t["size"].get<double>(), 14);
    EXPECT_EQ(t["weight"], 700);
    EXPECT_EQ(t["italic"], true);
    EXPECT_EQ(t["halo"], true);
    EXPECT_EQ(t["color"], "#b45309");
    EXPECT_EQ(t["align"], "right");
    // The box holds x, y, width and height, so x plus width is the right edge, which must meet the
    // right-aligned anchor at 50.
    EXPECT_NEAR(t["box"][0].get<double>() + t["box"][2].get<double>(), 50, 1e-3);
}

TEST_F(TextKit, DrawnTextLandsInItsBox) {
    img.fill(Qt::white);
    {
        QPainter p(&img);
        _text(p, "WWWW", QPointF(100, 50), 20, {.align = Qt::AlignLeft, .color = Qt::black, .weight = 700});
    }
    // Ink right of the anchor, none left of it.
    int leftInk = 0, rightInk = 0;
    // Only rows 35 to 64 around the anchor's y of 50 are scanned. A dark pixel counts as left ink
    // below x = 99, one pixel short of the anchor, which leaves room for a smoothed glyph edge.
    for (int y = 35; y < 65; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(img.pixel(x, y)) < 128) (x < 99 ? leftInk : rightInk)++;
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 50);
}

// ---- dashes ----

std::vector<std::pair<double, double>> dashSpans(double length, double dash, double gap) {
    // Records a horizontal line from x = 0 and returns the start and end of each dash in drawing
    // order. The line may run far past the 100 px device, since the recorded coordinates aren't
    // cut to its size.
    nak::draw::RecordingDevice dev(QSize(100, 100));
    {
        QPainter p(&dev);
        dashedLine(p, QPointF(0, 0), QPointF(length, 0), QPen(Qt::black, 1), dash, gap);
    }
    std::vector<std::pair<double, double>> out;
    for (const Dyn& l : dev.items()) out.emplace_back(l["x1"].get<double>(), l["x2"].get<double>());
    return out;
}

TEST(Dashes, DashesAndTheClippedLastDash) {
    using Spans = std::vector<std::pair<double, double>>;
    // A dash of 3 and a gap of 2 start a new dash every 5 px. At length 10 the third would start
    // right at the end, so it isn't drawn; at length 7 the second is cut from 8 to 7.
    EXPECT_EQ(dashSpans(10, 3, 2), (Spans{{0, 3}, {5, 8}}));
    EXPECT_EQ(dashSpans(9, 3, 2), (Spans{{0, 3}, {5, 8}}));
    EXPECT_EQ(dashSpans(7, 3, 2), (Spans{{0, 3}, {5, 7}}));
    EXPECT_EQ(dashSpans(0, 3, 2), Spans{});
}

TEST(Dashes, DegenerateDashesEnd) {
    // A zero dash would never advance; a negative gap would walk backwards.
    EXPECT_TRUE(dashSpans(10, 0, 0).empty());
    // Two dashes are what a length of 6 gives when the negative gap counts as none: 6 / 3 = 2.
    EXPECT_EQ(dashSpans(6, 3, -5).size(), 2u);
    // An endless or absurdly long line does not hang the drawing.
    EXPECT_TRUE(dashSpans(std::numeric_limits<double>::infinity(), 3, 2).empty());
    // At a step of 5 this line would need 2·10¹¹ dashes, so a single item is recorded in their
    // place.
    EXPECT_EQ(dashSpans(1e12, 3, 2).size(), 1u);
}

TEST(Dashes, OpenPathDrawsOneEdgeFewer) {
    auto edges = [](bool close) {
        nak::draw::RecordingDevice dev(QSize(100, 100));
        {
            QPainter p(&dev);
            // The dash of 20 is longer than any edge, the closing diagonal of about 14.14
            // included. Each edge thus records exactly one line, and the item count is the edge
            // count.
            dashedPath(p, {{0, 0}, {10, 0}, {10, 10}}, QPen(Qt::black, 1), 20, 1, close);
        }
        return dev.items().size();
    };
    EXPECT_EQ(edges(false), 2u);
    EXPECT_EQ(edges(true), 3u);
}

// ---- records ----

TEST(Records, FloorOfFindsTheFirstByName) {
    // Each floor is a list with its name first. The repeated name shows that the first match wins,
    // and a null record is treated as having no floors.
    const Dyn floors = Dyn::parse(R"j([["Ground Floor", 1], ["Floor 1 (Upper)", 2], ["Ground Floor", 3]])j");
    ASSERT_NE(_floorOf(floors, "Ground Floor"), nullptr);
    EXPECT_EQ((*_floorOf(floors, "Ground Floor"))[1], 1);
    EXPECT_EQ(_floorOf(floors, "Basement"), nullptr);
    EXPECT_EQ(_floorOf(Dyn(), "Ground Floor"), nullptr);
}

TEST(Records, BestsAreTheEntranceAndGatePadas) {
    const Dyn plan = Dyn::parse(
        R"({"entrance_pada": {"code": "E3"}, "gates": [{"pada": {"code": "N4"}}, {"road": "S"}, {"pada": {"code": "E3"}}]})");
    // E3 is both the entrance and a gate but appears once, as the result is a set. A gate without
    // a pada adds nothing, and neither does a missing or null entrance.
    EXPECT_EQ(_bestsOf(plan), (std::set<std::string>{"E3", "N4"}));
    EXPECT_TRUE(_bestsOf(Dyn::object()).empty());
    EXPECT_TRUE(_bestsOf(Dyn::parse(R"({"entrance_pada": null})")).empty());
}

// ---- the pada ring, roads, north ----

TEST(PadaRing, ThirtyTwoCellsInTheirQualityColoursAroundThePlot) {
    // The padding of 40 leaves 320 × 520, so the plot is 320 × 480 at (40, 60) and u = 480 / 360 ≈
    // 1.333.
    const Fit fit = Fit::of(QSizeF(400, 600), 40, 60, 40);
    const double u = fit.u;
    const Dyn items = recordItems([&](QPainter& p, const QRectF&) { _padaRing(p, fit, {"E3"}, u); }, 400, 600);
    std::vector<Dyn> cells;
    // Cells and the outline of a best pada are both rects; only the cells have a fill, so a null
    // fill tells them apart.
    for (const Dyn& r : itemsOfKind(items, "rect"))
        if (!r["fill"].is_null()) cells.push_back(r);
    ASSERT_EQ(cells.size(), 32u);
    // N1 is the top-left cell, an Avoid pada; N3 a Mukhya, Excellent.
    EXPECT_NE(findRect(items, fit.ox, fit.oy - 5 * u - 1, fit.w / 8, 5 * u, 0.01), nullptr);
    // Cells are recorded clockwise from the top-left: N at 0 to 7, E at 8 to 15, S at 16 to 23 and
    // W at 24 to 31. The indices below depend on that order.
    EXPECT_EQ(cells[0]["fill"], "#f43f5e");
    EXPECT_EQ(cells[2]["fill"], "#10b981");
    // S1 sits at the right end of the bottom side, W1 at the bottom of the left side.
    EXPECT_DOUBLE_EQ(cells[16]["x"].get<double>(), std::round((fit.ox + 7 * fit.w / 8) * 1000) / 1000);
    EXPECT_NEAR(cells[24]["y"].get<double>(), fit.oy + 7 * fit.h / 8, 1e-3);
    EXPECT_NEAR(cells[24]["x"].get<double>(), fit.ox - 5 * u - 1, 1e-3);
    // The best pada is outlined and its label bold and dark; the others grey.
    std::vector<Dyn> outlines;
    for (const Dyn& r : itemsOfKind(items, "rect"))
        if (r["fill"].is_null()) outlines.push_back(r);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]["stroke"], "#111827");
    // E3 is the third cell down the right side: x = 40 + 320 + 1 = 361 and y = 60 + 2·480/8 = 180.
    EXPECT_NEAR(outlines[0]["x"].get<double>(), fit.ox + fit.w + 1, 1e-3);
    EXPECT_NEAR(outlines[0]["y"].get<double>(), fit.oy + 2 * fit.h / 8, 1e-3);
    const auto e3 = textsNamed(items, "E3");
    ASSERT_EQ(e3.size(), 1u);
    EXPECT_EQ(e3[0]["weight"], 700);
    EXPECT_EQ(e3[0]["color"], "#111827");
    // Labels beside the plot are aligned so that they grow away from it: left-aligned on the east,
    // right-aligned on the west.
    EXPECT_EQ(e3[0]["align"], "left");
    const auto w5 = textsNamed(items, "W5");
    ASSERT_EQ(w5.size(), 1u);
    EXPECT_EQ(w5[0]["color"], "#6b7280");
    EXPECT_EQ(w5[0]["align"], "right");
    EXPECT_EQ(textsNamed(items, "N1")[0]["align"], "centre");
    EXPECT_NEAR(textsNamed(items, "N1")[0]["y"].get<double>(), fit.oy - 5 * u - 1 - 4 * u, 1e-3);
    EXPECT_NEAR(textsNamed(items, "S1")[0]["y"].get<double>(), fit.oy + fit.h + 1 + 5 * u + 4.5 * u, 1e-3);
}

TEST(Roads, StripsOutsideTheNamedSides) {
    const Fit fit = Fit::of(QSizeF(400, 400), 40, 40, 50);
    const double u = fit.u, gap = 10;
    const Dyn items =
        recordItems([&](QPainter& p, const QRectF&) { _roads(p, fit, Dyn::parse(R"(["N", "E", "Q"])"), u, gap); },
                    400, 400);
    // "Q" names no side and is skipped, so three names give two strips.
    ASSERT_EQ(items.size(), 2u);
    // Here the plot is 300 px square at (50, 50) and u = 300 / 360. The north strip runs 12u = 10
    // px past each corner, so it starts at x = 40 and is 320 wide. It lies the gap of 10 px
    // outside the plot.
    EXPECT_NE(findRect(items, fit.ox - 12 * u, fit.oy - gap - 4 * u, fit.w + 24 * u, 4 * u, 2e-3), nullptr);
    EXPECT_NE(findRect(items, fit.ox + fit.w + gap, fit.oy - 12 * u, 4 * u, fit.h + 24 * u, 2e-3), nullptr);
    EXPECT_EQ(items[0]["fill"], "#a8a29e");
}

TEST(North, ArrowTurnsAgainstTheTilt) {
    const Dyn items = recordItems([&](QPainter& p, const QRectF&) { _north(p, QPointF(50, 50), 90, 1); }, 100, 100);
    const auto lines = itemsOfKind(items, "line");
    ASSERT_EQ(lines.size(), 1u);
    // Turned by −90°: the shaft runs from (57, 50) to (43, 50), the tip on the left.
    EXPECT_NEAR(lines[0]["x1"].get<double>(), 57, 1e-3);
    EXPECT_NEAR(lines[0]["x2"].get<double>(), 43, 1e-3);
    EXPECT_EQ(lines[0]["stroke"], "#b91c1c");
    const auto n = textsNamed(items, "N");
    ASSERT_EQ(n.size(), 1u);
    // The label turns with the arrow: it sits 13 px from the centre, beyond the tip, and so lands
    // at x = 50 − 13 = 37.
    EXPECT_NEAR(n[0]["x"].get<double>(), 37, 1e-3);
    EXPECT_NEAR(n[0]["y"].get<double>(), 50, 1e-3);
    EXPECT_EQ(n[0]["weight"], 700);
}

// The halo: a white outline around the glyphs, scaled with the painter.
int whiteAround(double scale) {
    QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        p.scale(scale, scale);
        // Position and size are divided by the scale, so the text lands at (100, 50) with 20 px
        // glyphs whatever the scale is. Only a halo that handles the scale wrongly can change the
        // count.
        _text(p, "NE", QPointF(100 / scale, 50 / scale), 20 / scale,
              {.color = hexC("#1e3a8a"), .halo = true, .weight = 700});
    }
    int white = 0, stray = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (qRed(img.pixel(x, y)) > 240 && qGreen(img.pixel(x, y)) > 240) {
                ++white;
                // Adds one for white outside a 60 × 40 px window around the anchor. The canvas is
                // black and the glyphs dark blue, so bright pixels come from the halo alone.
                stray += x < 70 || x > 130 || y < 30 || y > 70;
            }
    EXPECT_EQ(stray, 0) << "scale " << scale;
    return white;
}

TEST(Halo, OutlinesTheGlyphsAtAnyScale) {
    const int plain = whiteAround(1);
    EXPECT_GT(plain, 100);
    // The 15 % leaves room for glyphs being rasterised a little differently under each transform.
    EXPECT_NEAR(whiteAround(2), plain, plain * 0.15);
    EXPECT_NEAR(whiteAround(0.5), plain, plain * 0.15);
}
