#include "app/components/hud.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace nak::app {

std::vector<Shadow> neonGlow(const QColor& color, double strength) {
    return {{withAlpha(color, 0.28 * strength), 18 * strength}, {withAlpha(color, 0.12 * strength), 36 * strength}};
}

TextStyle glowText(const QColor& color) {
    return {uiFont(22, 800), color, {withAlpha(color, 0.55), 14}};
}

void applyTextStyle(QLabel* label, const TextStyle& style) {
    label->setFont(style.font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, style.color);
    label->setPalette(pal);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(style.color.name()));
    auto* fx = qobject_cast<QGraphicsDropShadowEffect*>(label->graphicsEffect());
    if (!fx) {
        fx = new QGraphicsDropShadowEffect(label);
        label->setGraphicsEffect(fx);
    }
    fx->setOffset(0, 0);
    fx->setBlurRadius(style.glow.blur);
    fx->setColor(style.glow.color);
}

namespace {

constexpr double kRadius = 16;

// A blurred halo approximated by rings of falling alpha, kept within `reach`.
void paintHalo(QPainter& p, const QRectF& r, const Shadow& s, double reach, QPointF offset = {}) {
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        const double d = reach * i / steps;
        const double fall = 1.0 - double(i) / (steps + 1);
        QColor c = s.color;
        c.setAlphaF(float(c.alphaF() * fall * fall * std::min(1.0, s.blur / 18.0) / 2.2));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(r.adjusted(-d, -d, d, d).translated(offset), kRadius + d, kRadius + d);
    }
}

}  // namespace

void hudPanel(QPainter& p, const QRectF& r, const HudColors& c, QColor tint, bool glow) {
    if (!tint.isValid()) tint = c.accent;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (glow) {
        if (c.dark) {
            for (const Shadow& s : neonGlow(tint, 0.6)) paintHalo(p, r, s, kPanelHalo);
        } else {
            paintHalo(p, r, {QColor(20, 30, 60, 28), 12}, kPanelHalo - 1, QPointF(0, 2));
        }
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, mix(c.surface, tint, c.dark ? 0.10 : 0.06));
    g.setColorAt(1, c.surface);
    p.setBrush(g);
    p.setPen(QPen(withAlpha(tint, c.dark ? 0.38 : 0.30), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.restore();
}

HudPanel::HudPanel(QWidget* parent, QColor tint, bool glow) : QWidget(parent), tint_(tint), glow_(glow) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void HudPanel::setTint(QColor tint) {
    tint_ = tint;
    update();
}

void HudPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    hudPanel(p, QRectF(rect()).adjusted(kPanelHalo, kPanelHalo, -kPanelHalo, -kPanelHalo), colorsOf(this), tint_,
             glow_);
}

}  // namespace nak::app
