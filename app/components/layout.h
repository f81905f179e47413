#pragma once
// Layout pieces: the responsive grid, the drawing sheet and the page background.
#include <QImage>
#include <QLayout>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/components/recent_cache.h"

class QPainter;

namespace nak::app {

// Rows of n equal cells, n = floor(width / minimum cell width) clamped to
// 1 … 4, 12-pixel gaps; cells of one row share the row's height.
class ResponsiveGridLayout : public QLayout {
public:
    explicit ResponsiveGridLayout(int minCell, QWidget* parent = nullptr);
    ~ResponsiveGridLayout() override;
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    void setGeometry(const QRect& r) override;
    void invalidate() override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    int columnsFor(int width) const;
    // Cells at least as wide as the widest item wants (a chip's whole text):
    // fewer columns rather than cut words.
    void setFitContents(bool on) {
        fit_ = on;
        invalidate();
    }

private:
    int doLayout(const QRect& r, bool apply) const;
    int minCell_;
    bool fit_ = false;
    std::vector<QLayoutItem*> items_;
    // Heights for the last few widths asked: the enclosing layouts ask again
    // and again while they settle, and every ask measures every cell's text.
    mutable RecentCache<int, int> heights_{4};
};

class ResponsiveGrid : public QWidget {
public:
    ResponsiveGrid(const std::vector<QWidget*>& children, int minCell, QWidget* parent = nullptr);
    ResponsiveGridLayout* grid() const { return grid_; }

private:
    ResponsiveGridLayout* grid_;
};

using SheetPainter = std::function<void(QPainter&, const QRectF&)>;

// A drawing in a rounded frame: width at most maxWidth, the given width to
// height ratio (clamped to 0.45 … 2.4). With a zoom title, a zoom badge sits in
// the lower-right corner and a click calls the zoom handler.
class PlanSheet : public QWidget {
public:
    PlanSheet(SheetPainter painter, double aspect, int maxWidth, const QString& zoomTitle = QString(),
              QWidget* parent = nullptr);
    void setPainter(SheetPainter painter);
    void setAspect(double aspect);
    double aspect() const { return aspect_; }
    QString zoomTitle() const { return zoomTitle_; }
    // Called with the zoom title and the painter when the sheet is clicked.
    std::function<void(const QString&, const SheetPainter&)> onZoom;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    // The drawing's frame inside the widget.
    QRectF sheetRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    SheetPainter painter_;
    double aspect_;
    int maxWidth_;
    QString zoomTitle_;
};

// The pages' vertical scroll bar: the style's geometry (so dragging and
// clicking work as ever), its handle painted here as the theme draws it, a
// rounded bar in the outline colour, without the style sheet's costly path.
class SlimScrollBar : public QScrollBar {
public:
    explicit SlimScrollBar(QWidget* parent = nullptr, Qt::Orientation o = Qt::Vertical) : QScrollBar(o, parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};

// Paints the page background: a vertical gradient toward a faint accent tint,
// two soft radial glows and a faint 36-pixel grid. The picture is cached and
// repainted only when the size or the colours change.
class HudBackground : public QWidget {
public:
    explicit HudBackground(QWidget* parent = nullptr);
    void setChild(QWidget* child);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage cache_;  // opaque, so drawing it is a copy, not a blend
    QString cacheKey_;
};

}  // namespace nak::app
