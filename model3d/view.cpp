/*
 * Draws a Model as a picture on the CPU. Scene::of flattens the nodes once into shaded triangles,
 * so moving the camera needs only a new ViewState and another renderScene call. renderScene takes
 * each triangle through Cam, clips it and lets raster fill three parallel buffers: colour, inverse
 * depth and surface key. The outline pass then reads depth and keys, so it has to come after all
 * triangles. projectPoint uses the same Cam, so its points line up with a picture of the same
 * size, and homeView sets the distance limits that zoom keeps to.
 */
#include "model3d/view.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainterPath>

namespace nak::model3d {

namespace {

constexpr double kDeg = M_PI / 180;

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A vector of almost no length gives zero instead of a division by zero.
V3 norm(V3 a) {
    const double l = std::sqrt(dot(a, a));
    return l > 1e-12 ? a * (1 / l) : V3{0, 0, 0};
}
V3 v3(const Vec3& v) { return {v.x, v.y, v.z}; }

// The camera's frame: eye, right, up and forward, and the focal length in pixels.
struct Cam {
    // r, u and f are unit vectors at right angles, so the dot products in toView are metres along
    // each of them.
    V3 eye, r, u, f;
    double focal, cx, cy;
    // The right axis comes from crossing forward with the vertical, so the camera must not look
    // straight up or down; orbit's pitch limit keeps it from that. A height of 600 pixels and a 38
    // degree field give a focal length of 300 / tan 19°, about 871 pixels.
    Cam(const ViewState& v, QSize size) {
        eye = v3(v.eye());
        f = norm(v3(v.target) - eye);
        r = norm(cross(f, {0, 1, 0}));
        u = cross(r, f);
        focal = (size.height() / 2.0) / std::tan(v.fov * kDeg / 2);
        cx = size.width() / 2.0, cy = size.height() / 2.0;
    }
    // The z of the result is the depth ahead of the eye, negative for a point behind it.
    V3 toView(const Vec3& p) const {
        const V3 d = v3(p) - eye;
        return {dot(d, r), dot(d, u), dot(d, f)};
    }
};

// Metres in front of the eye. Projection divides by depth, so nothing closer than this may reach
// it.
constexpr double kNear = 0.05;

// Inverse depth changes linearly across the screen while depth itself does not, so raster can
// blend it with plain weights.
struct SV {
    double x, y, iz;  // screen position and 1 / depth
};

// Fills a screen triangle into the colour, depth and key buffers.
void raster(const SV& a, const SV& b, const SV& c, uint32_t rgb, uint32_t key, int W, int H, uint32_t* px,
            float* depth, uint32_t* keys) {
    // Twice the signed area. A triangle seen edge-on has almost none and is dropped before the
    // division below.
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(W - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(H - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1) return;
    const double inv = 1 / area;
    // Edge functions, stepped per pixel: w0 for the edge b–c, w1 c–a, w2 a–b.
    auto edge = [](const SV& p, const SV& q, double x, double y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    // Weights are taken at pixel centres. Being divided by the signed area, they sum to 1 and are
    // all non-negative inside the triangle.
    const double px0 = x0 + 0.5, py0 = y0 + 0.5;
    double r0 = edge(b, c, px0, py0) * inv, r1 = edge(c, a, px0, py0) * inv, r2 = edge(a, b, px0, py0) * inv;
    const double dx0 = -(c.y - b.y) * inv, dx1 = -(a.y - c.y) * inv, dx2 = -(b.y - a.y) * inv;
    const double dy0 = (c.x - b.x) * inv, dy1 = (a.x - c.x) * inv, dy2 = (b.x - a.x) * inv;
    for (int y = y0; y <= y1; ++y) {
        double w0 = r0, w1 = r1, w2 = r2;
        const size_t row = size_t(y) * size_t(W);
        for (int x = x0; x <= x1; ++x) {
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) {
                const float iz = float(w0 * a.iz + w1 * b.iz + w2 * c.iz);
                const size_t i = row + size_t(x);
                // A larger inverse depth is nearer. The buffer starts at 0, which stands for
                // infinitely far, and on a tie the triangle drawn first stays.
                if (iz > depth[i]) {
                    depth[i] = iz;
                    px[i] = rgb;
                    keys[i] = key;
                }
            }
            w0 += dx0, w1 += dx1, w2 += dx2;
        }
        r0 += dy0, r1 += dy1, r2 += dy2;
    }
}

// A face pointing straight up gets 0.62 from the sky and about 0.39 from the sun, together 1.01;
// one pointing down gets only 0.38. The factor may pass 1, so each channel is clamped before it is
// packed.
uint32_t shade(const std::array<float, 4>& c, const Vec3& n) {
    // A sun high in the South-West, some sky light from everywhere.
    static const V3 sun = norm({-0.45, 1.0, 0.65});
    const double lambert = std::max(0.0, dot(v3(n), sun));
    const double sky = 0.5 + 0.12 * n.y;
    const double k = std::min(1.08, sky + 0.5 * lambert);
    auto ch = [&](float v) { return uint32_t(std::clamp(v * k * 255.0, 0.0, 255.0)); };
    return 0xff000000u | (ch(c[0]) << 16) | (ch(c[1]) << 8) | ch(c[2]);
}

// Faces near an axis direction get 0 to 5. Others are numbered by compass heading in steps of an
// eighth of a radian, from 6 to 56, which fits the low 8 bits Scene::of keeps for it. The
// steepness of a slanted face is not part of the number.
uint32_t dirBucket(const Vec3& n) {
    if (n.y > 0.9f) return 0;
    if (n.y < -0.9f) return 1;
    if (n.x > 0.9f) return 2;
    if (n.x < -0.9f) return 3;
    if (n.z > 0.9f) return 4;
    if (n.z < -0.9f) return 5;
    return 6 + uint32_t(std::lround((std::atan2(n.z, n.x) + M_PI) * 8));
}

}  // namespace

// With yaw 0, pitch 32 and distance 30 the eye is about 25.4 m South of the target and 15.9 m
// above it.
Vec3 ViewState::eye() const {
    const double y = yaw * kDeg, p = pitch * kDeg;
    return {float(target.x + distance * std::cos(p) * std::sin(y)), float(target.y + distance * std::sin(p)),
            float(target.z + distance * std::cos(p) * std::cos(y))};
}

// fmod keeps the sign of its input, so a yaw of -10 is lifted to 350.
void ViewState::orbit(double dYaw, double dPitch) {
    yaw = std::fmod(yaw + dYaw, 360.0);
    if (yaw < 0) yaw += 360;
    pitch = std::clamp(pitch + dPitch, -10.0, 89.0);
}

void ViewState::zoom(double factor) {
    // A zero, negative, infinite or NaN factor leaves the distance unchanged.
    if (std::isfinite(factor) && factor > 0) distance = std::clamp(distance * factor, minDistance, maxDistance);
}

// At the target's depth one pixel covers distance / focal metres: about 0.034 m for 30 m and a
// height of 600. The focal length depends on height alone, so a square size will do. The target
// moves against dx and, as screen y runs down, upwards for a positive dy.
void ViewState::pan(double dx, double dy, int viewHeight) {
    const Cam cam(*this, QSize(std::max(1, viewHeight), std::max(1, viewHeight)));
    const double s = distance / cam.focal;
    const V3 t = v3(target) + cam.r * (-dx * s) + cam.u * (dy * s);
    target = {float(t.x), float(t.y), float(t.z)};
}

Scene Scene::of(const Model& model) {
    Scene s;
    s.tilt = model.tilt;
    size_t n = model.triangleCount();
    s.tris.reserve(n);
    for (const Node& node : model.nodes)
        for (const Primitive& p : node.prims) {
            const auto& c = model.materials[size_t(p.material)].rgba;
            for (size_t i = 0; i + 2 < p.idx.size(); i += 3) {
                const Vec3 &a = p.pos[p.idx[i]], &b = p.pos[p.idx[i + 1]], &d = p.pos[p.idx[i + 2]];
                // The first corner's normal stands for the whole triangle, which gives flat
                // shading.
                const Vec3& nn = p.nrm[p.idx[i]];
                // Material 3 facing up has key 3 * 256 + 0 = 768. Neighbouring triangles with one
                // material and facing share a key, so no outline is drawn between them unless the
                // depth jumps.
                s.tris.push_back({a, b, d, nn, shade(c, nn), (uint32_t(p.material) << 8) | dirBucket(nn), node.level});
                s.bounds.add(a);
                s.bounds.add(b);
                s.bounds.add(d);
            }
        }
    return s;
}

ViewState homeView(const Scene& scene, QSize size, int cut) {
    ViewState v;
    Bounds b;
    for (const Scene::Tri& t : scene.tris)
        if (t.level <= cut || t.level == kAlwaysShown) {
            b.add(t.a);
            b.add(t.b);
            b.add(t.c);
        }
    // A cut that leaves no triangles falls back to the whole scene, and an empty scene to a 10 by
    // 3 by 10 m box, so the view stays finite.
    if (b.empty()) b = scene.bounds;
    if (b.empty()) b.add(Vec3{0, 0, 0}), b.add(Vec3{10, 3, 10});
    v.target = {(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, (b.lo.z + b.hi.z) / 2};
    const double dx = b.hi.x - b.lo.x, dy = b.hi.y - b.lo.y, dz = b.hi.z - b.lo.z;
    const double r = std::max(1.0, 0.5 * std::sqrt(dx * dx + dy * dy + dz * dz));
    const double aspect = size.height() > 0 ? double(size.width()) / size.height() : 1;
    // In a picture taller than wide, the width is the tighter limit and narrows the usable angle.
    const double half = std::tan(v.fov * kDeg / 2) * std::min(1.0, aspect);
    // Fits a sphere round the box, with a tenth to spare. The 10 by 3 by 10 m box has r = 7.23, so
    // a wide picture gets 7.23 / 0.344 * 1.1, about 23 m.
    v.distance = r / half * 1.1;
    v.minDistance = r * 0.05;
    v.maxDistance = r * 30;
    return v;
}

// On false, out is left untouched. True does not mean the point lies within the picture's edges.
bool projectPoint(const ViewState& view, QSize size, const Vec3& world, QPointF& out) {
    const Cam cam(view, size);
    const V3 p = cam.toView(world);
    if (p.z < kNear) return false;
    out = QPointF(cam.cx + cam.focal * p.x / p.z, cam.cy - cam.focal * p.y / p.z);
    return true;
}

QImage renderScene(const Scene& scene, const ViewState& view, QSize size, const RenderStyle& style) {
    const int ss = std::clamp(style.supersample, 1, 3);
    const int W = std::max(1, size.width() * ss), H = std::max(1, size.height() * ss);
    QImage img(W, H, QImage::Format_RGB32);
    {
        // 1. The sky: a soft gradient, light or dark, never black.
        QPainter sky(&img);
        QLinearGradient g(0, 0, 0, H);
        g.setColorAt(0, style.dark ? QColor(0x1e, 0x29, 0x3b) : QColor(0xe8, 0xee, 0xf6));
        g.setColorAt(1, style.dark ? QColor(0x33, 0x41, 0x55) : QColor(0xfb, 0xfa, 0xf7));
        sky.fillRect(img.rect(), g);
    }
    std::vector<float> depth(size_t(W) * size_t(H), 0.f);
    // This key marks sky, where no triangle has been drawn.
    std::vector<uint32_t> keys(size_t(W) * size_t(H), 0xffffffffu);
    // The sky painter has ended with its block, so the pixels can now be written directly. At four
    // bytes a pixel the rows have no padding, and y * W + x finds a pixel in all three buffers.
    auto* px = reinterpret_cast<uint32_t*>(img.bits());
    const Cam cam(view, QSize(W, H));
    // 2. Every triangle facing the camera, clipped at the near plane.
    for (const Scene::Tri& t : scene.tris) {
        if (t.level != kAlwaysShown && t.level > style.cut) continue;
        // Culling relies on the stored normal, not on corner order, so a wrong normal hides a
        // face.
        if (dot(v3(t.n), cam.eye - v3(t.a)) <= 0) continue;
        const V3 q[3] = {cam.toView(t.a), cam.toView(t.b), cam.toView(t.c)};
        // Cutting a triangle with one plane leaves at most four corners.
        V3 poly[4];
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const V3 &p0 = q[i], &p1 = q[(i + 1) % 3];
            const bool in0 = p0.z >= kNear, in1 = p1.z >= kNear;
            if (in0) poly[n++] = p0;
            if (in0 != in1 && n < 4) {
                // The share of the edge before the plane: depths 1.05 and -0.95 give -1 / -2 =
                // 0.5, the midpoint.
                const double s = (kNear - p0.z) / (p1.z - p0.z);
                poly[n++] = p0 + (p1 - p0) * s;
            }
        }
        if (n < 3) continue;
        SV s[4];
        for (int i = 0; i < n; ++i)
            s[i] = {cam.cx + cam.focal * poly[i].x / poly[i].z, cam.cy - cam.focal * poly[i].y / poly[i].z, 1 / poly[i].z};
        // Winding is fixed by the culling above; raster wants counter-clockwise in y-down screens.
        for (int i = 1; i + 1 < n; ++i) {
            const double area = (s[i].x - s[0].x) * (s[i + 1].y - s[0].y) - (s[i].y - s[0].y) * (s[i + 1].x - s[0].x);
            if (area > 0) raster(s[0], s[i], s[i + 1], t.rgb, t.key, W, H, px, depth.data(), keys.data());
            else raster(s[0], s[i + 1], s[i], t.rgb, t.key, W, H, px, depth.data(), keys.data());
        }
    }
    // 3. Outlines: where the surface changes, or the depth jumps.
    const int o = ss;
    // Colours are read from this copy, so a pixel picked by several neighbours is halved once, not
    // repeatedly.
    std::vector<uint32_t> src(px, px + size_t(W) * size_t(H));
    for (int y = 0; y + o < H; ++y)
        for (int x = 0; x + o < W; ++x) {
            const size_t i = size_t(y) * size_t(W) + size_t(x);
            const float d = depth[i];
            auto differs = [&](size_t j) {
                if (keys[j] != keys[i]) return true;
                const float e = depth[j];
                // The tolerance grows with nearness. Against a surface at 10 m, one at 10.3 m
                // differs by 0.0029, under the limit of 0.004, while one at 10.5 m differs by
                // 0.0048 and gets a line.
                return std::abs(d - e) > 0.04f * std::max(d, e);
            };
            const size_t r = i + size_t(o), b = i + size_t(o) * size_t(W);
            if ((keys[i] != 0xffffffffu || keys[r] != 0xffffffffu || keys[b] != 0xffffffffu) && (differs(r) || differs(b))) {
                // Darken the nearer of the two pixels.
                const size_t j = depth[i] >= std::max(depth[r], depth[b]) ? i : (depth[r] >= depth[b] ? r : b);
                const uint32_t c = src[j];
                px[j] = 0xff000000u | ((((c >> 16) & 0xff) * 5 / 10) << 16) | ((((c >> 8) & 0xff) * 5 / 10) << 8) |
                        ((c & 0xff) * 5 / 10);
            }
        }
    if (ss > 1) return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

void drawNorthMarker(QPainter& p, const QRectF& area, const ViewState& view, double tilt, bool dark) {
    // True North on the ground: the plot frame's up (−Z) turned back by the tilt.
    const double t = tilt * kDeg;
    // Tilt 0 gives -Z; with tilt 90 the plot's up is East, so North comes out as -X.
    const V3 north{-std::sin(t), 0, -std::cos(t)};
    // Its direction on the screen, from the camera's right and forward axes on the ground.
    const double yaw = view.yaw * kDeg;
    const V3 right{std::cos(yaw), 0, -std::sin(yaw)}, fwd{-std::sin(yaw), 0, -std::cos(yaw)};
    // Screen y runs down, hence the minus. The factor flattens the arrow as the camera sinks, but
    // never below a quarter, so North and South stay readable.
    const double sx = dot(north, right), sy = -dot(north, fwd) * std::max(0.25, std::sin(view.pitch * kDeg + 0.3));
    const double len = std::hypot(sx, sy);
    const double ux = len > 1e-9 ? sx / len : 0, uy = len > 1e-9 ? sy / len : -1;
    const double r = std::min(26.0, std::min(area.width(), area.height()) / 8);
    const QPointF c(area.right() - r - 22, area.top() + r + 22);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dark ? QColor(0x94, 0xa3, 0xb8) : QColor(0x78, 0x71, 0x6c), 1.2));
    p.setBrush(dark ? QColor(15, 23, 42, 200) : QColor(255, 255, 255, 215));
    p.drawEllipse(c, r, r);
    const QPointF tip = c + QPointF(ux, uy) * (r * 0.72), tail = c - QPointF(ux, uy) * (r * 0.55);
    const QPointF side(-uy * r * 0.28, ux * r * 0.28);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(c + side);
    arrow.lineTo(tail);
    arrow.lineTo(c - side);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb9, 0x1c, 0x1c));
    p.drawPath(arrow);
    QFont f = p.font();
    f.setPixelSize(int(std::max(9.0, r * 0.5)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(dark ? QColor(0xf1, 0xf5, 0xf9) : QColor(0x29, 0x25, 0x24));
    // The letter sits just outside the disc, in the arrow's direction.
    const QPointF lp = c + QPointF(ux, uy) * (r + 9);
    p.drawText(QRectF(lp.x() - 10, lp.y() - 9, 20, 18), Qt::AlignCenter, QStringLiteral("N"));
    p.restore();
}

}  // namespace nak::model3d
