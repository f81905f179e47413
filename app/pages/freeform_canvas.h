#pragma once
// The free-form boundary editor: a square drawing area where each click adds
// a boundary corner snapped to a 50-step grid, North up.
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "engine/dyn.h"

class QPainter;

namespace nak::app {

// Paper, a 10 × 10 grid, "↑ N" at the top, then the corners scaled by
// width / span: a filled polygon for three or more, a line for two, a dot each.
void paintFreeform(QPainter& p, const QRectF& area, const Dyn& points, double span);

// The corner, in feet, that a click at (px, py) in a square of w pixels adds.
QPointF snapCorner(double px, double py, double w, double span);
// The corner, in feet, at grid point (gx, gy) of the 50-step grid.
QPointF gridCorner(QPoint grid, double span);

// The corners as typed text, "12, 0; 48, 0; 48, 36" (feet, one decimal at most).
QString cornersText(const Dyn& points);
// Typed corners back to a list of [x, y] in feet (rounded to one decimal):
// pairs split by ";" or line breaks, the two numbers by "," or spaces, each
// 0 … 100000. Null when anything does not read (the list stays as it was).
Dyn parseCorners(const QString& text);

// A click adds a corner; from the keyboard the arrows move a cursor along the
// grid (Shift: five steps), Enter or Return adds the corner under it and
// Backspace or Delete removes the last one.
class FreeformCanvas : public QWidget {
public:
    explicit FreeformCanvas(std::function<void(QPointF)> onCorner, QWidget* parent = nullptr);
    std::function<void()> onRemoveLast;
    // The keyboard cursor on the 50-step grid (0 … 50 each way).
    QPoint cursor() const { return cursor_; }
    void setCorners(const Dyn& points, double span);
    double span() const { return span_; }
    // The square drawing area inside the widget.
    QRectF area() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void describe();
    QPoint cursor_{25, 25};
    std::function<void(QPointF)> onCorner_;
    Dyn points_ = Dyn::array();
    double span_ = 60;
};

}  // namespace nak::app
