#pragma once
// The panel look shared by every card: rounded, tinted gradient, thin tinted
// border, a neon glow in the dark theme and one soft shadow in the light one.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "app/theme.h"

class QPainter;
class QLabel;

namespace nak::app {

struct Shadow {
    QColor color;
    double blur;
};

// Two soft shadows of the colour: alpha 0.28·strength with blur 18·strength,
// and alpha 0.12·strength with blur 36·strength.
std::vector<Shadow> neonGlow(const QColor& color, double strength = 1.0);

struct TextStyle {
    QFont font;
    QColor color;
    Shadow glow;
};
// Text style for big values: 22 px, weight 800, a soft glow of the colour.
TextStyle glowText(const QColor& color);
// Gives a label the look of a TextStyle.
void applyTextStyle(QLabel* label, const TextStyle& style);

// The margin a panel keeps around its body for its glow or shadow.
inline constexpr int kPanelHalo = 6;

// Paints the panel decoration into `r` (the panel's own outline; the glow
// spreads up to kPanelHalo beyond it). `tint` invalid means the accent.
void hudPanel(QPainter& p, const QRectF& r, const HudColors& c, QColor tint = QColor(), bool glow = true);

// A widget that paints itself as a panel; its layout sits inside the halo.
class HudPanel : public QWidget {
public:
    explicit HudPanel(QWidget* parent = nullptr, QColor tint = QColor(), bool glow = true);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor tint_;
    bool glow_;
};

}  // namespace nak::app
