// The default home's ground floor blueprint and zone map compared with kept
// images, with a tolerance for text rendering. A comparison that fails writes
// the actual image (NAME.actual.png) and a difference image (NAME.diff.png,
// the differing pixels in red over a faded copy) beside the kept one. A
// deliberate change of the drawings regenerates them:
//   NAKSHARA_UPDATE_GOLDEN=1 build/test_golden
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "drawing_support.h"
#include "drawings/blueprint.h"
#include "drawings/export.h"
#include "drawings/zonemap.h"

using namespace nak::draw;
using nak::testing_support::defaultHouse;

namespace {

QString goldenPath(const char* name) {
    return QString(NAKSHARA_SOURCE_DIR) + "/tests/drawings/golden/" + name;
}

// The share of pixels that differ by more than 32 in any channel, and the
// mean channel difference.
std::pair<double, double> difference(const QImage& a, const QImage& b) {
    long long off = 0, total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d[3] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))};
            total += d[0] + d[1] + d[2];
            off += std::max({d[0], d[1], d[2]}) > 32;
        }
    const double n = double(a.width()) * a.height();
    return {off / n, total / (3 * n)};
}

// The kept image faded to a fifth, each pixel off by more than 32 in red.
QImage differenceImage(const QImage& now, const QImage& kept) {
    QImage out(now.size(), QImage::Format_RGB32);
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            const QRgb p = now.pixel(x, y), q = kept.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            const int g = 204 + qGray(q) / 5;
            out.setPixel(x, y, d > 32 ? qRgb(230, 0, 0) : qRgb(g, g, g));
        }
    return out;
}

void compareWithGolden(const PaintFn& paint, const char* name) {
    const QImage now = renderImage(paint, QSize(280, 420)).convertToFormat(QImage::Format_RGB32);
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIsSet("NAKSHARA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(now.save(path)) << path.toStdString();
        GTEST_SKIP() << "regenerated " << path.toStdString();
    }
    const QImage kept = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(kept.isNull()) << "missing " << path.toStdString() << " (NAKSHARA_UPDATE_GOLDEN=1 makes it)";
    const QString stem = path.chopped(4);
    if (kept.size() != now.size()) {
        now.save(stem + ".actual.png");
        FAIL() << name << ": the kept image is " << kept.width() << "×" << kept.height() << ", now " << now.width()
               << "×" << now.height() << "; the actual image is in " << (stem + ".actual.png").toStdString();
    }
    const auto [share, mean] = difference(now, kept);
    if (share < 0.004 && mean < 1.0) return;
    now.save(stem + ".actual.png");
    differenceImage(now, kept).save(stem + ".diff.png");
    ADD_FAILURE() << name << ": " << share * 100 << " % of pixels differ (mean " << mean << "); see "
                  << (stem + ".actual.png").toStdString() << " and " << (stem + ".diff.png").toStdString();
}

}  // namespace

TEST(Golden, DefaultHomeBlueprint) {
    compareWithGolden(
        [](QPainter& p, const QRectF& a) { paintBlueprint(p, a, defaultHouse()["plan"], "Ground Floor"); },
        "default-home-blueprint-ground.png");
}

TEST(Golden, DefaultHomeZoneMap) {
    compareWithGolden(
        [](QPainter& p, const QRectF& a) { paintZoneMap(p, a, defaultHouse()["plan"], "Ground Floor"); },
        "default-home-zone-map.png");
}

TEST(Golden, ToleranceCatchesAMovedRoom) {
    // A kitchen moved by a tenth of the plot is well outside the tolerance.
    nak::Dyn moved = defaultHouse()["plan"];
    moved["rooms_floors"][0][1]["rects"][13]["x"] = 0.5875;
    const QImage a = renderImage([&](QPainter& p, const QRectF& r) { paintBlueprint(p, r, moved, "Ground Floor"); },
                                 QSize(280, 420)).convertToFormat(QImage::Format_RGB32);
    const QImage b = renderImage(
        [](QPainter& p, const QRectF& r) { paintBlueprint(p, r, defaultHouse()["plan"], "Ground Floor"); },
        QSize(280, 420)).convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(difference(a, b).first, 0.004);
}

namespace {
// The default home with its kitchen a tenth of the plot to the East.
const nak::Dyn& movedKitchen() {
    static const nak::Dyn moved = [] {
        nak::Dyn m = defaultHouse()["plan"];
        m["rooms_floors"][0][1]["rects"][13]["x"] = 0.5875;
        return m;
    }();
    return moved;
}
}  // namespace

TEST(Golden, AFailedComparisonLeavesTheActualAndTheDifference) {
    const QString stem = goldenPath("default-home-blueprint-ground");
    QFile::remove(stem + ".actual.png");
    QFile::remove(stem + ".diff.png");
    EXPECT_NONFATAL_FAILURE(
        compareWithGolden([](QPainter& p, const QRectF& a) { paintBlueprint(p, a, movedKitchen(), "Ground Floor"); },
                          "default-home-blueprint-ground.png"),
        "of pixels differ");
    const QImage actual(stem + ".actual.png"), diff(stem + ".diff.png");
    EXPECT_EQ(actual.size(), QSize(280, 420));
    ASSERT_EQ(diff.size(), QSize(280, 420));
    int red = 0;
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x) red += diff.pixel(x, y) == qRgb(230, 0, 0);
    EXPECT_GT(red, 100);  // the kitchen's old and new places
    QFile::remove(stem + ".actual.png");
    QFile::remove(stem + ".diff.png");
}
