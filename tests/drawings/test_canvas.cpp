// The canvas rule every drawing's canvas follows: proportions within
// 0.45 … 2.4 and neither side beyond 12,000 pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawings/canvas.h"

namespace {

using nak::draw::canvasAspect;
using nak::draw::canvasFor;
using nak::draw::cappedCanvas;

// NaN, either infinity, zero and negative numbers give 1, a square. Other inputs are clamped, so
// 0.1 becomes 0.45 and 7 becomes 2.4, while both limits themselves pass unchanged.
TEST(Canvas, AspectIsHeldWithinItsRange) {
    struct Case {
        double in, want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const Case c : {Case{nan, 1}, Case{inf, 1}, Case{-inf, 1}, Case{-2, 1}, Case{0, 1}, Case{0.1, 0.45},
                         Case{0.45, 0.45}, Case{2.0 / 3, 2.0 / 3}, Case{1.5, 1.5}, Case{2.4, 2.4}, Case{7, 2.4}})
        EXPECT_DOUBLE_EQ(canvasAspect(c.in), c.want) << c.in;
}

TEST(Canvas, SizesFollowTheWidthAndTheHeldAspect) {
    EXPECT_EQ(canvasFor(560, 40.0 / 60.0), QSize(560, 840));
    // The height is the width over the held aspect, rounded to the nearest pixel: 266.67 gives
    // 267.
    EXPECT_EQ(canvasFor(640, 10.0), QSize(640, 267));       // 640 / 2.4
    EXPECT_EQ(canvasFor(640, 0.01), QSize(640, 1422));      // 640 / 0.45
    EXPECT_EQ(canvasFor(20, 2.4, 16), QSize(20, 16));       // never below the floor given
    EXPECT_EQ(canvasFor(560, std::nan("")), QSize(560, 560));
}

TEST(Canvas, NeitherSideBeyondTwelveThousand) {
    EXPECT_EQ(cappedCanvas(QSize(2400, 3600)), QSize(2400, 3600));
    // The longer side sets the scale and the other is cut down, not rounded: 12000 × 12000 / 26667
    // = 5399.9 gives 5399. Proportions are not clamped here, as the 30:1 case below shows.
    EXPECT_EQ(cappedCanvas(QSize(12000, 26667)), QSize(5399, 12000));
    EXPECT_EQ(cappedCanvas(QSize(30000, 1000)), QSize(12000, 400));
    EXPECT_EQ(cappedCanvas(QSize(12000, 12000)), QSize(12000, 12000));
}

}  // namespace
