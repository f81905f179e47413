/*
 * Turns small vector drawings into icons that are repainted at the size and pixel ratio asked for.
 * A drawing is a callback that paints in a 24 × 24 space; the icon engine picks the colour for the
 * mode and state, fits that space centred into the target and then runs the callback. Pixmap
 * requests first look in a small store held by the engine and paint only on a miss. hudIcon wraps
 * a built-in drawing as such a callback, and vectorIcon accepts one from the caller, so both take
 * the same path.
 */
#include "app/components/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace nak::app {
namespace {

// Draws one icon in a 24 × 24 design square.
void drawIcon(QPainter& p, Icon kind, const QColor& c) {
    // The width is in design units and scales with the icon. Round caps add half of it at each
    // end: the Crop tick that starts at 2.5 reaches out to 1.5.
    QPen pen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // There is no default branch, so a new Icon value draws nothing until it gets a case here.
    switch (kind) {
        case Icon::Crop:
            p.drawRoundedRect(QRectF(5, 5, 14, 14), 3.5, 3.5);
            p.drawLine(QPointF(8, 2.5), QPointF(8, 5));
            p.drawLine(QPointF(16, 19), QPointF(16, 21.5));
            p.drawLine(QPointF(2.5, 16), QPointF(5, 16));
            p.drawLine(QPointF(19, 8), QPointF(21.5, 8));
            break;
        case Icon::Architecture: {
            // a drawing compass over a ruler
            p.drawEllipse(QPointF(12, 5), 1.8, 1.8);
            p.drawLine(QPointF(11, 6.8), QPointF(5.5, 20));
            p.drawLine(QPointF(13, 6.8), QPointF(18.5, 20));
            QPainterPath arc;
            arc.moveTo(7.2, 15.5);
            arc.quadTo(12, 18.5, 16.8, 15.5);
            p.drawPath(arc);
            break;
        }
        case Icon::Table:
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
            p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
            p.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
            p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 19.5));
            break;
        case Icon::Box3D: {
            QPolygonF hex;
            for (int i = 0; i < 6; ++i) {
                // The corners lie at 30°, 90° and so on, and y grows downwards, so 90° is the
                // bottom corner (12, 20.5). The three spokes below must end on the corners at
                // 210°, 330° and 90°, or the cube falls apart.
                const double a = (30 + 60 * i) * M_PI / 180;
                hex << QPointF(12 + 8.5 * std::cos(a), 12 + 8.5 * std::sin(a));
            }
            p.drawPolygon(hex);
            p.drawLine(QPointF(12, 12), QPointF(12 - 8.5 * std::cos(M_PI / 6), 12 - 8.5 * 0.5));
            p.drawLine(QPointF(12, 12), QPointF(12 + 8.5 * std::cos(M_PI / 6), 12 - 8.5 * 0.5));
            p.drawLine(QPointF(12, 12), QPointF(12, 20.5));
            break;
        }
        case Icon::Translate: {
            QFont f = p.font();
            f.setFamilies({"Roboto", "Noto Sans Devanagari"});
            // The painter is already scaled, so 13 means design units here, not screen pixels.
            f.setPixelSize(13);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(0, 0, 13, 14), Qt::AlignCenter, QStringLiteral("अ"));
            p.drawText(QRectF(11, 10, 13, 14), Qt::AlignCenter, QStringLiteral("A"));
            // The thinner pen comes after the text because the letters take their colour from the
            // pen set at the top.
            p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(15, 4), QPointF(8, 20));
            break;
        }
        case Icon::Sun:
            p.drawEllipse(QPointF(12, 12), 4, 4);
            for (int i = 0; i < 8; ++i) {
                // One ray every 45°. The disc's stroke ends at radius 5 and a ray's round cap
                // begins at 5.8, which leaves a gap of 0.8.
                const double a = i * M_PI / 4;
                p.drawLine(QPointF(12 + 6.8 * std::cos(a), 12 + 6.8 * std::sin(a)),
                           QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
            }
            break;
        case Icon::Moon: {
            QPainterPath m;
            m.addEllipse(QPointF(12, 12), 8, 8);
            QPainterPath cut;
            cut.addEllipse(QPointF(16.5, 8.5), 7, 7);
            // Taking the shifted circle away leaves a crescent open to the upper right. With no
            // brush set, just its outline is drawn.
            p.drawPath(m.subtracted(cut));
            break;
        }
        case Icon::More:
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(12, 5.5 + 6.5 * i), 2, 2);
            break;
        case Icon::Apps:
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) p.drawRoundedRect(QRectF(4 + 6 * i, 4 + 6 * j, 4, 4), 1, 1);
            break;
        case Icon::Zoom:
            p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
            p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
            p.drawLine(QPointF(8, 10.5), QPointF(13, 10.5));
            p.drawLine(QPointF(10.5, 8), QPointF(10.5, 13));
            break;
        case Icon::Sparkle: {
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            auto star = [&](double cx, double cy, double r) {
                QPainterPath s;
                // Each side is a curve whose control point is the centre, which pulls it inwards
                // and leaves four sharp tips at distance r.
                s.moveTo(cx, cy - r);
                s.quadTo(cx, cy, cx + r, cy);
                s.quadTo(cx, cy, cx, cy + r);
                s.quadTo(cx, cy, cx - r, cy);
                s.quadTo(cx, cy, cx, cy - r);
                p.drawPath(s);
            };
            star(10, 13, 8);
            star(18.5, 5.5, 3.5);
            break;
        }
        case Icon::Inbox:
            p.drawRoundedRect(QRectF(3.5, 5, 17, 14), 2.5, 2.5);
            p.drawPolyline(QPolygonF({QPointF(3.5, 13), QPointF(8.5, 13), QPointF(10, 15.5), QPointF(14, 15.5),
                                      QPointF(15.5, 13), QPointF(20.5, 13)}));
            break;
    }
}

// Draws a 24 × 24 line drawing scaled into any rectangle.
class VectorIcon : public QIconEngine {
public:
    VectorIcon(IconDrawing draw, QColor c, QColor on)
        : draw_(std::move(draw)), color_(c), on_(on.isValid() ? on : c) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        QColor c = state == QIcon::On ? on_ : color_;
        // This replaces the alpha instead of multiplying it, so a colour that was already
        // translucent also ends at 0.4.
        if (mode == QIcon::Disabled) c.setAlphaF(0.4f);
        // Drawings change the pen, brush and font without putting them back; the save and restore
        // pair keeps that away from the caller's painter.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The shorter side sets the scale and the rest is shared out as margin: in a 40 × 20
        // rectangle the drawing is 20 wide and starts 10 from the left.
        const double s = std::min(r.width(), r.height()) / 24.0;
        p->translate(r.x() + (r.width() - 24 * s) / 2, r.y() + (r.height() - 24 * s) / 2);
        p->scale(s, s);
        draw_(*p, c);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // Every paint of a button asks for its icon: the pictures drawn are kept
    // (a few sizes, modes and states each).
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The colours are not compared because they are fixed when the engine is built.
        for (const Drawn& d : drawn_)
            if (d.size == size && d.mode == mode && d.state == state && d.scale == scale) return d.pixmap;
        QPixmap pm(size * scale);
        // Set before the painter opens, so painting works in `size` units: 18 × 18 at scale 2
        // fills 36 × 36 pixels while the rectangle below stays 18 × 18.
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        p.end();
        // At most eight pictures are kept. The one stored first goes first, even if it was used
        // recently.
        if (drawn_.size() >= 8) drawn_.erase(drawn_.begin());
        drawn_.push_back({size, mode, state, scale, pm});
        return pm;
    }
    // The copy starts with an empty picture store.
    QIconEngine* clone() const override { return new VectorIcon(draw_, color_, on_); }

private:
    struct Drawn {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        qreal scale;
        QPixmap pixmap;
    };
    IconDrawing draw_;
    QColor color_, on_;
    std::vector<Drawn> drawn_;
};

}  // namespace

QIcon vectorIcon(IconDrawing draw, const QColor& color, const QColor& onColor) {
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new VectorIcon(std::move(draw), color, onColor));
}

QIcon hudIcon(Icon kind, const QColor& color, const QColor& onColor) {
    // `kind` is captured by value because the engine runs the lambda long after this call has
    // returned.
    return vectorIcon([kind](QPainter& p, const QColor& c) { drawIcon(p, kind, c); }, color, onColor);
}

}  // namespace nak::app
