// The software view: what is nearer hides what is behind from every side,
// floors above the cut are left out, the sky is never black, the camera
// keeps its ranges, and the North marker points to true North as the camera
// turns and the plot tilts.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "model3d/mesh.h"
#include "model3d/view.h"

using namespace nak::model3d;

namespace {

// Two 10 ft cubes on the North–South line: red in the South, blue 30 ft
// North of it; a green slab over the red one on level 1.
Model twoBoxes() {
    Model m;
    MeshBuilder mb(m);
    mb.node("ground floor", -1, 0);
    mb.box(mb.material("red", "#ff0000"), 0, 40, 0, 10, 50, 10);
    mb.box(mb.material("blue", "#0000ff"), 0, 0, 0, 10, 10, 10);
    mb.node("first floor", -1, 1);
    mb.box(mb.material("green", "#00ff00"), 0, 40, 10, 10, 50, 11);
    return m;
}

// Which of the three boxes the camera sees at the picture's centre.
char centre(const QImage& img) {
    const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
    if (c.red() > 2 * c.green() && c.red() > 2 * c.blue()) return 'r';
    if (c.blue() > 2 * c.red() && c.blue() > 2 * c.green()) return 'b';
    if (c.green() > 2 * c.red() && c.green() > 2 * c.blue()) return 'g';
    return '?';
}

}  // namespace

TEST(View, TheNearerSolidHidesTheOneBehindFromEitherSide) {
    const Scene s = Scene::of(twoBoxes());
    struct Case {
        double yaw, pitch;
        int cut;
        char seen;
    } cases[] = {
        {0, 5, 0, 'r'},     // from the South: the red cube in front
        {180, 5, 0, 'b'},   // from the North: the blue cube in front
        {0, 89, 1, 'g'},    // from above with the first floor: its green slab
        {0, 89, 0, 'r'},    // cut above the ground floor: the red cube's top
    };
    for (const Case& c : cases) {
        ViewState v;
        v.target = {float(5 * kFoot), float(5 * kFoot), float(25 * kFoot)};
        v.yaw = c.yaw, v.pitch = c.pitch, v.distance = 40;
        v.fov = 10;  // a narrow view, so the centre looks along the line of cubes
        if (c.pitch > 80) v.target = {float(5 * kFoot), 0, float(45 * kFoot)};
        const QImage img = renderScene(s, v, QSize(200, 160), RenderStyle{false, c.cut, 1});
        EXPECT_EQ(centre(img), c.seen) << "yaw " << c.yaw << " pitch " << c.pitch << " cut " << c.cut;
    }
}

TEST(View, TheSkyIsNeverBlackAndAnEmptyModelStillDrawsIt) {
    const Scene empty = Scene::of(Model{});
    for (bool dark : {false, true}) {
        const QImage img = renderScene(empty, homeView(empty, QSize(120, 80)), QSize(120, 80), RenderStyle{dark, INT_MAX, 2});
        ASSERT_EQ(img.size(), QSize(120, 80));
        for (QPoint p : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
            const QColor c = img.pixelColor(p);
            EXPECT_GT(c.red() + c.green() + c.blue(), dark ? 60 : 600) << (dark ? "dark" : "light");
        }
    }
}

TEST(View, ACameraInsideTheModelDrawsWithoutFailing) {
    const Scene s = Scene::of(twoBoxes());
    ViewState v;
    v.target = {float(5 * kFoot), float(5 * kFoot), float(45 * kFoot)};  // inside the red cube
    v.distance = 0.01;
    const QImage img = renderScene(s, v, QSize(64, 48), RenderStyle{});
    EXPECT_EQ(img.size(), QSize(64, 48));
}

TEST(View, TheHomeViewShowsTheWholeModelAndTheCameraKeepsItsRanges) {
    const Scene s = Scene::of(twoBoxes());
    ViewState v = homeView(s, QSize(400, 300));
    // Every corner of the model's bounds projects inside the picture.
    for (int i = 0; i < 8; ++i) {
        const Vec3 p{i & 1 ? s.bounds.hi.x : s.bounds.lo.x, i & 2 ? s.bounds.hi.y : s.bounds.lo.y,
                     i & 4 ? s.bounds.hi.z : s.bounds.lo.z};
        QPointF q;
        ASSERT_TRUE(projectPoint(v, QSize(400, 300), p, q));
        EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(q)) << i << " " << q.x() << "," << q.y();
    }
    v.orbit(0, 500);
    EXPECT_EQ(v.pitch, 89);
    v.orbit(0, -500);
    EXPECT_EQ(v.pitch, -10);
    v.orbit(-400, 0);
    EXPECT_DOUBLE_EQ(v.yaw, std::fmod(35 - 400 + 720, 360.0));
    v.zoom(1e-9);
    EXPECT_EQ(v.distance, v.minDistance);
    v.zoom(1e9);
    EXPECT_EQ(v.distance, v.maxDistance);
    v.zoom(std::nan(""));
    EXPECT_EQ(v.distance, v.maxDistance);
}

TEST(View, TheNorthMarkerPointsToTrueNorthAsTheCameraTurnsAndThePlotTilts) {
    struct Case {
        double yaw, tilt;
        int dx, dy;  // the direction the arrow points on the screen
    } cases[] = {
        {0, 0, 0, -1},    // from the South, North is ahead: up
        {180, 0, 0, 1},   // from the North, North is behind: down
        {90, 0, 1, 0},    // from the East, looking West: North to the right
        {270, 0, -1, 0},  // from the West: to the left
        {0, 90, -1, 0},   // the plot's top wall faces East: North lies to its left
        {0, -90, 1, 0},
    };
    for (const Case& c : cases) {
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        ViewState v;
        v.yaw = c.yaw, v.pitch = 60;
        drawNorthMarker(p, QRectF(0, 0, 200, 200), v, c.tilt, false);
        p.end();
        // The arrow is the only red: its tip lies where it points from the dial's centre.
        double sx = 0, sy = 0, n = 0, far = 0, tx = 0, ty = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const QColor k = img.pixelColor(x, y);
                if (k.red() > 150 && k.green() < 80 && k.blue() < 80) sx += x, sy += y, ++n;
            }
        ASSERT_GT(n, 10);
        const double cx = sx / n, cy = sy / n;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const QColor k = img.pixelColor(x, y);
                if (!(k.red() > 150 && k.green() < 80 && k.blue() < 80)) continue;
                const double d = std::hypot(x - cx, y - cy);
                if (d > far) far = d, tx = x - cx, ty = y - cy;
            }
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " tilt " << c.tilt << " tip " << tx << "," << ty);
        if (c.dx) {
            EXPECT_GT(tx * c.dx, std::abs(ty));
        } else {
            EXPECT_GT(ty * c.dy, std::abs(tx));
        }
    }
}
