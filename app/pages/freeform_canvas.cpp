/*
 * Draws a boundary polygon on a square sheet and turns left clicks into snapped corner positions.
 * The widget never changes its own corners: a click is converted by snapCorner and passed to the
 * callback, and a new corner appears only once the owner hands the extended list back through
 * setCorners. Painting and clicking use the same square from area() and the same span, which keeps
 * a dot under the place that was clicked.
 */
#include "app/pages/freeform_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/theme.h"
#include "engine/numerics.h"

namespace nak::app {
namespace {

constexpr int kMaxSide = 320;
const QColor kInk(0xB4, 0x53, 0x09);

double roundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

// Rounds to the nearest of 50 steps, then scales to the span. With w = 320 and span = 60 a step is
// 6.4 pixels: px = 100 is 15.625 steps, becomes 16, or 102.4 pixels, and gives 19.2. The clamp
// keeps results between 0 and span; w must not be 0.
QPointF snapCorner(double px, double py, double w, double span) {
    const double g = w / 50.0;
    auto snap = [&](double v) { return std::clamp(roundHalfAway(v / g) * g, 0.0, w) / w * span; };
    return QPointF(nak::pyRound(snap(px), 1), nak::pyRound(snap(py), 1));
}

void paintFreeform(QPainter& p, const QRectF& area, const Dyn& points, double span) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    const double w = area.width();
    p.fillRect(QRectF(0, 0, w, area.height()), QColor(0xFF, 0xFD, 0xF8));
    p.setPen(QPen(QColor(0xF1, 0xE9, 0xD8), 1));
    for (int i = 1; i <= 9; ++i) {
        const double v = w * i / 10.0;
        p.drawLine(QPointF(v, 0), QPointF(v, area.height()));
        p.drawLine(QPointF(0, v), QPointF(w, v));
    }
    p.setPen(QColor(0xC7, 0xA2, 0x53));
    p.setFont(uiFont(11));
    p.drawText(QRectF(0, 2, w, 16), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("↑ N"));
    // A span of 0 or less puts every corner at the top left instead of dividing by zero.
    const double k = span > 0 ? w / span : 0;
    QPolygonF poly;
    for (const Dyn& pt : points)
        if (pt.is_array() && pt.size() >= 2 && pt[0].is_number() && pt[1].is_number())
            poly << QPointF(pt[0].get<double>() * k, pt[1].get<double>() * k);
    if (poly.size() >= 3) {
        p.setBrush(withAlpha(kInk, 0.10));
        p.setPen(QPen(kInk, 2));
        p.drawPolygon(poly);
    } else if (poly.size() == 2) {
        p.setPen(QPen(kInk, 2));
        p.drawLine(poly[0], poly[1]);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (const QPointF& c : poly) p.drawEllipse(c, 4, 4);
    p.restore();
}

FreeformCanvas::FreeformCanvas(std::function<void(QPointF)> onCorner, QWidget* parent)
    : QWidget(parent), onCorner_(std::move(onCorner)) {
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setCursor(Qt::CrossCursor);
}

void FreeformCanvas::setCorners(const Dyn& points, double span) {
    // Unchanged input causes no repaint.
    if (points == points_ && span == span_) return;
    points_ = points;
    span_ = span;
    update();
}

QRectF FreeformCanvas::area() const {
    const double side = std::min({double(width()), double(height()), double(kMaxSide)});
    return QRectF(0, 0, side, side);
}

int FreeformCanvas::heightForWidth(int w) const { return std::min(w, kMaxSide); }
QSize FreeformCanvas::sizeHint() const { return QSize(kMaxSide, kMaxSide); }

void FreeformCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF a = area();
    QPainterPath clip;
    clip.addRoundedRect(a, 10, 10);
    p.setClipPath(clip);
    paintFreeform(p, a, points_, span_);
}

void FreeformCanvas::mousePressEvent(QMouseEvent* e) {
    const QRectF a = area();
    // Clicks beside the square are dropped, since the widget may be larger than its drawing area.
    if (e->button() != Qt::LeftButton || !a.contains(e->position()) || !onCorner_) return;
    onCorner_(snapCorner(e->position().x() - a.x(), e->position().y() - a.y(), a.width(), span_));
}

}  // namespace nak::app
