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

class FreeformCanvas : public QWidget {
public:
    explicit FreeformCanvas(std::function<void(QPointF)> onCorner, QWidget* parent = nullptr);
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

private:
    std::function<void(QPointF)> onCorner_;
    Dyn points_ = Dyn::array();
    double span_ = 60;
};

}  // namespace nak::app
