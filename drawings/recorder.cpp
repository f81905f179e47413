/*
 * Records what a QPainter draws as a list of structured items instead of pixels. The device hands
 * its engine to the painter; the engine keeps the latest pen, brush, transform and opacity, maps
 * each shape to canvas pixels, and appends it with its resolved colours to the device's list. Two
 * fields on the device steer this: a mute flag that drops items and a radius hint that marks the
 * next path as a rounded rectangle. The list is collected by taking it from the device once
 * painting is over.
 */
#include "drawings/recorder.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

namespace nak::draw {

namespace {

// Keeps three decimals, so 1.23456 is recorded as 1.235.
double rd(double v) { return std::round(v * 1000.0) / 1000.0; }

// How much a transform scales lengths (the mean of its two axis scales).
double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

}  // namespace

// Opaque colours take the short form. Otherwise alpha comes last, as in CSS, and not first as in
// Qt's own #AARRGGBB names.
std::string colourText(const QColor& c) {
    char buf[16];
    if (c.alpha() == 255) std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.red(), c.green(), c.blue());
    else std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.red(), c.green(), c.blue(), c.alpha());
    return buf;
}

class RecordingEngine : public QPaintEngine {
public:
    // Declaring all features makes QPainter pass transforms, opacity and the like through instead
    // of emulating them, so every draw method here has to apply tx_ itself.
    explicit RecordingEngine(RecordingDevice* dev) : QPaintEngine(QPaintEngine::AllFeatures), dev_(dev) {}

    // The engine lives as long as its device and may serve several painters in turn, so state from
    // the previous one is cleared here.
    bool begin(QPaintDevice*) override {
        pen_ = QPen();
        brush_ = QBrush();
        tx_ = QTransform();
        opacity_ = 1;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts flagged as changed are copied; the others keep their earlier value, or the
    // default set in begin.
    void updateState(const QPaintEngineState& st) override {
        const auto f = st.state();
        if (f & DirtyPen) pen_ = st.pen();
        if (f & DirtyBrush) brush_ = st.brush();
        if (f & DirtyTransform) tx_ = st.transform();
        if (f & DirtyOpacity) opacity_ = st.opacity();
    }

    void drawRects(const QRectF* rects, int n) override {
        for (int i = 0; i < n; ++i) {
            // Up to a plain scale a rectangle stays parallel to the axes and can be recorded as
            // one; normalized() repairs the negative sizes a mirroring scale produces. Under
            // rotation or shear it is recorded as a polygon.
            if (tx_.type() <= QTransform::TxScale) {
                const QRectF r = tx_.mapRect(rects[i]).normalized();
                Dyn e = {{"kind", "rect"}, {"x", rd(r.x())}, {"y", rd(r.y())}, {"w", rd(r.width())}, {"h", rd(r.height())}};
                add(std::move(e), true);
            } else {
                // A polygon made from a rectangle has five points, the last repeating the first;
                // passing 4 leaves out the repeat.
                drawPolygon(QPolygonF(rects[i]).data(), 4, OddEvenMode);
            }
        }
    }
    void drawLines(const QLineF* lines, int n) override {
        for (int i = 0; i < n; ++i) {
            const QLineF l = tx_.map(lines[i]);
            add({{"kind", "line"}, {"x1", rd(l.x1())}, {"y1", rd(l.y1())}, {"x2", rd(l.x2())}, {"y2", rd(l.y2())}}, false);
        }
    }
    void drawEllipse(const QRectF& r) override {
        if (tx_.type() <= QTransform::TxScale) {
            const QRectF m = tx_.mapRect(r).normalized();
            add({{"kind", "ellipse"}, {"cx", rd(m.center().x())}, {"cy", rd(m.center().y())},
                 {"rx", rd(m.width() / 2)}, {"ry", rd(m.height() / 2)}},
                true);
        } else {
            QPainterPath path;
            path.addEllipse(r);
            drawPath(path);
        }
    }
    // An open polyline gets no fill entry at all, whatever brush is set; the other modes are
    // recorded as filled polygons.
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override {
        Dyn list = Dyn::array();
        for (int i = 0; i < n; ++i) {
            const QPointF q = tx_.map(pts[i]);
            list.push_back(Dyn::array({rd(q.x()), rd(q.y())}));
        }
        const bool open = mode == PolylineMode;
        add({{"kind", open ? "polyline" : "polygon"}, {"points", std::move(list)}}, !open);
    }
    void drawPath(const QPainterPath& path) override {
        if (dev_->roundRadius_ >= 0) {
            const double radius = dev_->roundRadius_ * scaleOf(tx_);
            // The hint is used up even when the transform is rotated and the shape falls through
            // to a plain path, so that it cannot leak into a later, unrelated path. A negative
            // value means no hint.
            dev_->roundRadius_ = -1;
            if (tx_.type() <= QTransform::TxScale) {
                const QRectF r = tx_.mapRect(path.boundingRect()).normalized();
                add({{"kind", "roundrect"}, {"x", rd(r.x())}, {"y", rd(r.y())}, {"w", rd(r.width())},
                     {"h", rd(r.height())}, {"radius", rd(radius)}},
                    true);
                return;
            }
        }
        Dyn subs = Dyn::array();
        // The transform is applied inside this call, so the points must not be mapped again.
        // Curves come back flattened into short straight pieces.
        for (const QPolygonF& poly : path.toSubpathPolygons(tx_)) {
            Dyn list = Dyn::array();
            for (const QPointF& q : poly) list.push_back(Dyn::array({rd(q.x()), rd(q.y())}));
            subs.push_back(std::move(list));
        }
        add({{"kind", "path"}, {"subpaths", std::move(subs)}, {"evenodd", path.fillRule() == Qt::OddEvenFill}}, true);
    }
    void drawPoints(const QPointF* pts, int n) override {
        // A point is recorded as a line of zero length.
        for (int i = 0; i < n; ++i) drawLines(std::array<QLineF, 1>{QLineF(pts[i], pts[i])}.data(), 1);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { drawImageRect(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        drawImageRect(r);
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override {
        if (dev_->muted_) return;
        const QPointF q = tx_.map(p);
        // Qt reports a pixel size of -1 for fonts set in points, in which case the point size is
        // recorded. The size is the font's own, without the transform's scale.
        add({{"kind", "glyphs"}, {"text", ti.text().toStdString()}, {"x", rd(q.x())}, {"y", rd(q.y())},
             {"size", rd(ti.font().pixelSize() > 0 ? ti.font().pixelSize() : ti.font().pointSizeF())}},
            false);
    }

private:
    void drawImageRect(const QRectF& r) {
        const QRectF m = tx_.mapRect(r);
        add({{"kind", "image"}, {"x", rd(m.x())}, {"y", rd(m.y())}, {"w", rd(m.width())}, {"h", rd(m.height())}},
            false);
    }
    QColor faded(QColor c) const {
        if (opacity_ < 1) c.setAlphaF(c.alphaF() * opacity_);
        return c;
    }
    // Completes an item with the current paint and stores it. A fillable shape without a brush
    // gets an explicit null fill, while lines, glyphs and images have no fill key.
    void add(Dyn e, bool fillable) {
        if (dev_->muted_) return;
        if (fillable) {
            if (brush_.style() == Qt::NoBrush) e["fill"] = nullptr;
            else e["fill"] = colourText(faded(brush_.color()));
        }
        if (pen_.style() == Qt::NoPen) {
            e["stroke"] = nullptr;
            e["width"] = 0.0;
        } else {
            e["stroke"] = colourText(faded(pen_.color()));
            // A cosmetic pen ignores the transform, so its width stays; a normal pen of width 2
            // under a scale of 3 is recorded as 6.
            e["width"] = rd(pen_.widthF() * (pen_.isCosmetic() ? 1.0 : scaleOf(tx_)));
        }
        dev_->items_.push_back(std::move(e));
    }

    RecordingDevice* dev_;
    QPen pen_;
    QBrush brush_;
    QTransform tx_;
    double opacity_ = 1;
};

RecordingDevice::RecordingDevice(QSize size) : size_(size), engine_(std::make_unique<RecordingEngine>(this)) {}
RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const { return engine_.get(); }

Dyn RecordingDevice::takeItems() {
    Dyn out = std::move(items_);
    // A moved-from value should not be relied on, so the list is reset to an empty array and the
    // device can record again.
    items_ = Dyn::array();
    return out;
}

// Reports 96 dots per inch and a pixel ratio of 1, in line with the SVG and PDF exports; a width
// of 960 pixels is 254 mm.
int RecordingDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return int(size_.width() * 25.4 / 96);
        case PdmHeightMM: return int(size_.height() * 25.4 / 96);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
    }
}

// Gives null when the painter draws on another kind of device or on none, so callers can use the
// result as a test.
RecordingDevice* recorderOf(QPainter& p) { return dynamic_cast<RecordingDevice*>(p.device()); }

}  // namespace nak::draw
