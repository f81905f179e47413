/*
 * Draws a plot boundary on a square and turns clicks, keys and typed text into corners in feet.
 * The full width of the square stands for the span, divided into 50 steps. The canvas does not
 * change its own corner list on input: it hands a snapped point to onCorner_ or calls
 * onRemoveLast, and the list shown changes in setCorners(). The keyboard cursor is kept in grid
 * steps, so it holds its place in the picture when the span changes. Changes of corners or cursor
 * renew the spoken description as well as the picture.
 */
#include "app/pages/freeform_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/components/accessible.h"
#include "app/text.h"
#include "app/theme.h"
#include "engine/numerics.h"

namespace nak::app {
namespace {

constexpr int kMaxSide = 320;
const QColor kInk(0xB4, 0x53, 0x09);

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
double roundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

// Rounds to the nearest grid step in pixels, then scales to feet. With w 300 and span 60 a step is
// 6 pixels, so px 100 goes to step 17, pixel 102, and comes out as 20.4 feet. The width must be
// above zero, as it is a divisor.
QPointF snapCorner(double px, double py, double w, double span) {
    const double g = w / 50.0;
    auto snap = [&](double v) { return std::clamp(roundHalfAway(v / g) * g, 0.0, w) / w * span; };
    return QPointF(nak::pyRound(snap(px), 1), nak::pyRound(snap(py), 1));
}

// Step 17 of a 60-foot span gives 20.4, the same corner a click on that step gives.
QPointF gridCorner(QPoint grid, double span) {
    return QPointF(nak::pyRound(std::clamp(grid.x(), 0, 50) / 50.0 * span, 1),
                   nak::pyRound(std::clamp(grid.y(), 0, 50) / 50.0 * span, 1));
}

QString cornersText(const Dyn& points) {
    QStringList out;
    // Entries that do not start with two numbers are left out, so the text can hold fewer corners
    // than the list.
    if (points.is_array())
        for (const Dyn& p : points)
            if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                out << QString::fromStdString(nak::gFmt(p[0].get<double>())) + QStringLiteral(", ") +
                           QString::fromStdString(nak::gFmt(p[1].get<double>()));
    return out.join(QStringLiteral("; "));
}

// Empty text gives an empty array and unreadable text gives null, so a caller can tell "no
// corners" from "not understood".
Dyn parseCorners(const QString& text) {
    Dyn out = Dyn::array();
    static const QRegularExpression pairs(QStringLiteral("[;\\n]+")), numbers(QStringLiteral("[,\\s]+"));
    for (const QString& part : text.split(pairs, Qt::SkipEmptyParts)) {
        const QStringList xy = part.trimmed().split(numbers, Qt::SkipEmptyParts);
        // A blank part, as after a trailing "; ", is passed over and does not count as an error.
        if (part.trimmed().isEmpty()) continue;
        if (xy.size() != 2) return Dyn();
        Dyn pt = Dyn::array();
        for (const QString& n : xy) {
            bool ok = false;
            const double v = n.toDouble(&ok);
            // NaN compares false with both bounds, so the range test alone would let it through.
            if (!ok || !std::isfinite(v) || v < 0 || v > 100000) return Dyn();
            pt.push_back(nak::pyRound(v, 1));
        }
        out.push_back(std::move(pt));
    }
    return out;
}

void paintFreeform(QPainter& p, const QRectF& area, const Dyn& points, double span) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    const double w = area.width();
    p.fillRect(QRectF(0, 0, w, area.height()), QColor(0xFF, 0xFD, 0xF8));
    p.setPen(QPen(QColor(0xF1, 0xE9, 0xD8), 1));
    // Nine lines make ten cells of five snap steps each. Both directions use the width, which fits
    // because the area is square.
    for (int i = 1; i <= 9; ++i) {
        const double v = w * i / 10.0;
        p.drawLine(QPointF(v, 0), QPointF(v, area.height()));
        p.drawLine(QPointF(0, v), QPointF(w, v));
    }
    p.setPen(QColor(0xC7, 0xA2, 0x53));
    p.setFont(uiFont(11));
    p.drawText(QRectF(0, 2, w, std::max(16.0, QFontMetricsF(p.font()).height() + 2)), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("↑ N"));
    // Pixels per foot: a width of 300 and a span of 60 give 5, so corner (48, 36) lands at (240,
    // 180). A span of zero puts the corners at the origin and avoids the division.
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
    // Without this flag on the size policy a layout would not ask heightForWidth().
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    describe();
}

// What a reader hears: the corners so far and where the cursor stands.
void FreeformCanvas::describe() {
    QStringList lines;
    const QString corners = cornersText(points_);
    if (!corners.isEmpty()) lines << T("points") + QStringLiteral(": ") + corners + QStringLiteral(" ft");
    // The cursor line must stay last, because keyPressEvent() announces the last line after a
    // move.
    const QPointF at = gridCorner(cursor_, span_);
    lines << T("Cursor") + QStringLiteral(": ") + QString::fromStdString(nak::gFmt(at.x())) + QStringLiteral(", ") +
                 QString::fromStdString(nak::gFmt(at.y())) + QStringLiteral(" ft");
    setTextAlternative(this, lines);
}

void FreeformCanvas::keyPressEvent(QKeyEvent* e) {
    const int step = e->modifiers() & Qt::ShiftModifier ? 5 : 1;
    QPoint to = cursor_;
    switch (e->key()) {
        case Qt::Key_Left: to.rx() -= step; break;
        case Qt::Key_Right: to.rx() += step; break;
        case Qt::Key_Up: to.ry() -= step; break;
        case Qt::Key_Down: to.ry() += step; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Returning without the base call keeps Enter from travelling on to a dialog, which
            // would press its default button.
            if (onCorner_) onCorner_(gridCorner(cursor_, span_));
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (onRemoveLast) onRemoveLast();
            return;
        default: QWidget::keyPressEvent(e); return;
    }
    to = QPoint(std::clamp(to.x(), 0, 50), std::clamp(to.y(), 0, 50));
    // At the edge of the grid the clamped point equals the old one, so nothing is announced or
    // repainted.
    if (to == cursor_) return;
    cursor_ = to;
    describe();
    announce(this, textAlternative(this).constLast());
    update();
}

void FreeformCanvas::setCorners(const Dyn& points, double span) {
    if (points == points_ && span == span_) return;
    points_ = points;
    span_ = span;
    describe();
    update();
}

// The largest square that fits, up to kMaxSide, held at the top left: a 500 × 200 widget gives
// 200, a 500 × 400 one gives 320.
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
    if (hasFocus()) {
        // The keyboard cursor: a ring on its grid point, and the focus ring.
        const QPointF c(a.x() + cursor_.x() * a.width() / 50.0, a.y() + cursor_.y() * a.width() / 50.0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 6, 6);
        p.drawLine(c - QPointF(10, 0), c - QPointF(7, 0));
        p.drawLine(c + QPointF(7, 0), c + QPointF(10, 0));
        p.drawLine(c - QPointF(0, 10), c - QPointF(0, 7));
        p.drawLine(c + QPointF(0, 7), c + QPointF(0, 10));
        // The focus ring reaches the border of the area, where the rounded clip could trim it.
        p.setClipping(false);
        p.setPen(QPen(colorsOf(this).accent, 2));
        p.drawRoundedRect(a.adjusted(1, 1, -1, -1), 10, 10);
    }
}

void FreeformCanvas::mousePressEvent(QMouseEvent* e) {
    const QRectF a = area();
    // The widget can be larger than the square, so clicks beside it are ignored.
    if (e->button() != Qt::LeftButton || !a.contains(e->position()) || !onCorner_) return;
    onCorner_(snapCorner(e->position().x() - a.x(), e->position().y() - a.y(), a.width(), span_));
}

}  // namespace nak::app
