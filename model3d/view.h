#pragma once
// A small software renderer for the model: triangles projected through an
// orbit camera, a depth buffer, flat shading from one sun, and outlines where
// the surface or the depth changes. It needs no GPU and draws the same on a
// window, offscreen, in a test and into a file.
#include <climits>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "model3d/model.h"

namespace nak::model3d {

// Where the camera looks from: it orbits `target` at `distance` metres,
// `yaw` degrees round the vertical (0: from the South, 90: from the East),
// `pitch` degrees above the horizon.
struct ViewState {
    double yaw = 35, pitch = 32, distance = 30;
    Vec3 target{};
    double fov = 38;  // vertical field of view, degrees

    void orbit(double dYaw, double dPitch);
    void zoom(double factor);                            // distance × factor, kept in range
    void pan(double dxPixels, double dyPixels, int viewHeight);  // moves the target with the picture
    Vec3 eye() const;
    double minDistance = 0.5, maxDistance = 5000;
};

// The triangles of a model ready to draw: world corners, a shaded colour,
// the surface key outlines are drawn between, and the floor level.
struct Scene {
    struct Tri {
        Vec3 a, b, c, n;
        uint32_t rgb;
        uint32_t key;
        int level;
    };
    std::vector<Tri> tris;
    Bounds bounds;
    double tilt = 0;
    static Scene of(const Model& model);
};

struct RenderStyle {
    bool dark = false;
    int cut = INT_MAX;      // floors above this level are left out
    int supersample = 1;    // 2: drawn at twice the size and scaled down (smooth edges)
};

// The view that shows the whole model (the floors up to `cut`) from the South-East.
ViewState homeView(const Scene& scene, QSize size, int cut = INT_MAX);

// The picture of the scene; never empty: the sky is drawn first.
QImage renderScene(const Scene& scene, const ViewState& view, QSize size, const RenderStyle& style);
// The North marker in the top-right corner of `area`, pointing to true North
// as the camera sees the ground.
void drawNorthMarker(QPainter& p, const QRectF& area, const ViewState& view, double tilt, bool dark);
// Screen position of a world point, or false when it lies behind the camera.
bool projectPoint(const ViewState& view, QSize size, const Vec3& world, QPointF& out);

}  // namespace nak::model3d
