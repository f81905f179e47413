// The default home's ground floor blueprint and zone map compared with kept
// images, with a tolerance for text rendering. A deliberate change of the
// drawings regenerates them:
//   NAKSHARA_UPDATE_GOLDEN=1 build/test_golden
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
    ASSERT_EQ(kept.size(), now.size());
    const auto [share, mean] = difference(now, kept);
    EXPECT_LT(share, 0.004) << name;
    EXPECT_LT(mean, 1.0) << name;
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
