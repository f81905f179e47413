// Sheets at scale: the plan drawn at feet × 304.8 / scale millimetres, the
// largest offered scale that fits chosen by default, the orientation that
// gives the larger drawing, the scale bars' lengths, and a printed page
// measured in its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QImage>

#include "drawing_support.h"
#include "pdf_reader.h"
#include "sheets/plan_sheets.h"
#include "support.h"

using namespace nak;
using namespace nak::sheets;

namespace {

// Lays out drawings on paper and checks the results in millimetres, then measures a printed page.
// planOf turns plot inputs into a plan, blueprintSheet makes a drawing of it, and layoutSheet
// places that drawing for a paper, an orientation and an optional scale. The last test takes
// another path: it runs the program itself, turns its PDF into an image and counts wall pixels.
PlanPtr planOf(const Dyn& input) {
    return std::make_shared<const Dyn>(testing_support::houseFor(input)["plan"]);
}

// The plan's drawn width in millimetres on the laid-out sheet.
double drawnWidthMm(const SheetDrawing& d, const SheetLayout& l) { return d.fitFor(l.canvasPx).w * kMmPerPx; }

}  // namespace

TEST(SheetLayout, ThePlanMeasuresItsScale) {
    struct Case {
        double length, breadth;
        Paper paper;
        Orientation o;
        int scale;
    };
    // The plot's length sets the drawn width: 40 ft at 1:100 is 40 × 304.8 / 100 = 121.92 mm, and
    // at 1:75 it is 162.56 mm.
    const Case cases[] = {{40, 60, Paper::A3, Orientation::Portrait, 100}, {40, 60, Paper::A3, Orientation::Automatic, 75},
                          {30, 40, Paper::A2, Orientation::Landscape, 50}, {60, 30, Paper::A4, Orientation::Landscape, 100},
                          {60, 90, Paper::Letter, Orientation::Automatic, 200}};
    for (const Case& c : cases) {
        const PlanPtr plan = planOf({{"length", c.length}, {"breadth", c.breadth}});
        const SheetDrawing d = blueprintSheet(plan, "Ground Floor", {});
        const SheetLayout l = layoutSheet(d, {c.paper, c.o, c.scale});
        EXPECT_TRUE(l.fits) << c.length << "x" << c.breadth;
        EXPECT_NEAR(drawnWidthMm(d, l), c.length * 304.8 / c.scale, 0.01) << c.length << "x" << c.breadth;
        EXPECT_TRUE(l.drawArea.contains(l.canvas)) << c.length << "x" << c.breadth;
    }
}

TEST(SheetLayout, DefaultIsTheLargestOfferedScaleThatFits) {
    struct Case {
        double length, breadth;
        Paper paper;
        int expected;  // 0: none fits, fitted
        bool landscape;
    };
    // Turning the 40 × 60 plot to 60 × 40 keeps 1:75 on A3 and only turns the page; the square
    // plot, with nothing to gain from turning, stays upright. 400 ft at 1:200 is 609.6 mm, longer
    // than A4's 297 mm side.
    const Case cases[] = {{40, 60, Paper::A4, 100, false}, {40, 60, Paper::A3, 75, false},
                          {40, 60, Paper::A2, 50, false},  {60, 40, Paper::A3, 75, true},
                          {30, 30, Paper::A3, 50, false},  {400, 400, Paper::A4, 0, false}};
    for (const Case& c : cases) {
        const PlanPtr plan = planOf({{"length", c.length}, {"breadth", c.breadth}});
        const SheetDrawing d = blueprintSheet(plan, "Ground Floor", {});
        const SheetLayout l = layoutSheet(d, {c.paper, Orientation::Automatic, std::nullopt});
        // This holds for the fitted fallback too, so only the standard flag tells an offered scale
        // from a fitted one.
        EXPECT_TRUE(l.fits);
        EXPECT_EQ(l.landscape, c.landscape) << c.length << "x" << c.breadth;
        if (c.expected) {
            EXPECT_EQ(l.scale, c.expected) << c.length << "x" << c.breadth << " on " << paperName(c.paper).toStdString();
            EXPECT_TRUE(l.standard);
        } else {
            // Too large for every offered scale: fitted, at a whole scale that still fits.
            EXPECT_FALSE(l.standard);
            EXPECT_GT(l.scale, 200);
            // A scale number two lower draws slightly larger and must no longer fit, which shows
            // that the fallback wastes little room. The orientation is pinned to the chosen one so
            // that turning the page cannot make room.
            const SheetLayout tighter = layoutSheet(d, {c.paper, l.landscape ? Orientation::Landscape : Orientation::Portrait, l.scale - 2});
            EXPECT_FALSE(tighter.fits);
        }
    }
}

TEST(SheetLayout, AScaleTooLargeForThePaperIsReportedNotShrunk) {
    const PlanPtr plan = planOf(Dyn::object());
    const SheetDrawing d = blueprintSheet(plan, "Ground Floor", {});
    const SheetLayout l = layoutSheet(d, {Paper::A4, Orientation::Portrait, 50});
    EXPECT_FALSE(l.fits);
    // The scale asked for comes back unchanged beside the failed fit; the next check shows that
    // 1:100 was the largest that would have fitted.
    EXPECT_EQ(l.scale, 50);
    EXPECT_EQ(largestFittingScale(d, Paper::A4, false), 100);
}

TEST(SheetLayout, ScaleBarsAreRoundLengthsWithinTheirRoom) {
    struct Case {
        int scale;
        double maxMm;
        double metres;
        double feet;
    };
    // Each length is the longest round one that fits. At 1:75 in 120 mm, 5 m takes 66.7 mm while
    // 10 m would need 133.3; 25 ft takes 101.6 mm while 50 ft would need 203.2.
    const Case cases[] = {{100, 120, 10, 25}, {50, 120, 5, 10}, {200, 120, 20, 50}, {75, 120, 5, 25}, {100, 40, 2, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(metricBar(c.scale, c.maxMm).length, c.metres) << c.scale;
        EXPECT_EQ(feetBar(c.scale, c.maxMm).length, c.feet) << c.scale;
        EXPECT_LE(c.metres * 1000 / c.scale, c.maxMm);
    }
}

TEST(SheetLayout, PaperSizesAndNames) {
    EXPECT_EQ(paperSizeMm(Paper::A3), QSizeF(297, 420));
    // The second argument lays the paper on its side, swapping width and height.
    EXPECT_EQ(paperSizeMm(Paper::A2, true), QSizeF(594, 420));
    EXPECT_EQ(paperSizeMm(Paper::Letter), QSizeF(215.9, 279.4));
    EXPECT_EQ(paperFromName("letter"), Paper::Letter);
    // An unknown paper gives an empty result, not a default paper.
    EXPECT_FALSE(paperFromName("A5"));
    EXPECT_EQ(scaleFromText("1:75"), 75);
    EXPECT_EQ(scaleFromText("fit"), 0);
    EXPECT_FALSE(scaleFromText("1:60"));
}

// The printed sheet, rasterised at ten pixels to the millimetre: the outer
// walls of a 40 ft wide plan at 1:100 span 121.9 mm (plus the walls' width
// and their soft edges, under a millimetre).
TEST(SheetOnPaper, TheWallsMeasureTheScaleInPixels) {
    const std::string pdf = testing::TempDir() + "walls.pdf", png = testing::TempDir() + "walls";
    std::string err;
    ASSERT_EQ(testing_support::runNakshara("sheet blueprint --paper A3 --scale 100 --out " + pdf, 60, err).status, 0)
        << err;
    // 254 pixels to the inch over 25.4 mm gives the ten per millimetre. With -singlefile no page
    // number is added to the name, so the image is exactly the one opened next.
    testing_support::commandOutput("pdftoppm -r 254 -png -singlefile '" + pdf + "' '" + png + "'");
    QImage img(QString::fromStdString(png + ".png"));
    // The conversion's own outcome is not looked at above; a failed one shows up here as an image
    // that does not load.
    ASSERT_FALSE(img.isNull());
    const QColor wall(0x57, 0x53, 0x4e);
    int widest = 0;
    // Every seventh row is enough, since the side walls cross many rows and only the widest span
    // counts.
    for (int y = 0; y < img.height(); y += 7) {
        int lo = -1, hi = -1;
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            if (std::abs(px.red() - wall.red()) < 8 && std::abs(px.green() - wall.green()) < 8 &&
                std::abs(px.blue() - wall.blue()) < 8) {
                // Only the first and last wall pixels of a row matter, so rooms and openings
                // between the outer walls do not shorten the span.
                if (lo < 0) lo = x;
                hi = x;
            }
        }
        if (lo >= 0) widest = std::max(widest, hi - lo + 1);
    }
    // 121.92 mm at ten pixels each is 1219.2 pixels; the upper bound leaves 13 more for wall width
    // and soft edges.
    EXPECT_GE(widest, 1219);
    EXPECT_LE(widest, 1232);
}
