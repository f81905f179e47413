/*
 * Arranges cells in a responsive grid and paints the drawing sheet, the scroll bar handle and the
 * page background. The grid has one routine, doLayout, that both measures and places, so the
 * height promised to the enclosing layout matches the rows it later sets. The sheet likewise
 * derives its height, its frame and its click area from one aspect ratio and maximum width. The
 * background draws into an image once and afterwards copies only the exposed part of it.
 */
#include "app/components/layout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/components/icons.h"
#include "app/theme.h"
#include "drawings/canvas.h"

namespace nak::app {

constexpr int kGap = 12;

ResponsiveGridLayout::ResponsiveGridLayout(int minCell, QWidget* parent) : QLayout(parent), minCell_(minCell) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes what is left here; an item removed through takeAt belongs
// to the caller.
ResponsiveGridLayout::~ResponsiveGridLayout() {
    for (QLayoutItem* it : items_) delete it;
}

void ResponsiveGridLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
    invalidate();
}
QLayoutItem* ResponsiveGridLayout::itemAt(int i) const { return i >= 0 && i < count() ? items_[i] : nullptr; }
QLayoutItem* ResponsiveGridLayout::takeAt(int i) {
    if (i < 0 || i >= count()) return nullptr;
    QLayoutItem* it = items_[i];
    items_.erase(items_.begin() + i);
    invalidate();
    return it;
}

// The plain count ignores the gaps, so cells can end up a little narrower than minCell_: width 450
// with minCell_ 150 gives 3 columns of (450 - 24) / 3 = 142. With fit_ on, the gaps count and the
// widest non-empty item raises the cell width, so the same 450 drops to 2 columns of 219.
int ResponsiveGridLayout::columnsFor(int width) const {
    int cell = std::max(1, minCell_);
    if (fit_)
        for (QLayoutItem* it : items_)
            if (!it->isEmpty()) cell = std::max(cell, it->sizeHint().width());
    int n = std::clamp(width / cell, 1, 4);
    while (fit_ && n > 1 && (width - kGap * (n - 1)) / n < cell) --n;
    return n;
}

QSize ResponsiveGridLayout::sizeHint() const {
    // Wide enough for one row of up to four cells and their gaps: three items at minCell_ 150 ask
    // for 450 + 24 = 474. An empty grid counts as one cell.
    const int w = minCell_ * std::min(4, std::max(1, count())) + kGap * (std::min(4, std::max(1, count())) - 1);
    return QSize(w, heightForWidth(w));
}

QSize ResponsiveGridLayout::minimumSize() const { return QSize(std::min(minCell_, 120), heightForWidth(minCell_)); }

int ResponsiveGridLayout::heightForWidth(int w) const {
    // Measuring must not move anything, since enclosing layouts may ask about widths they never
    // use; hence apply is false.
    return heights_.get(w, [&] { return doLayout(QRect(0, 0, w, 0), false); });
}

void ResponsiveGridLayout::invalidate() {
    // The remembered heights are keyed by width alone, so a change of items, of their contents or
    // of fit_ has to pass through here or an old height would be returned.
    heights_.clear();
    QLayout::invalidate();
}

void ResponsiveGridLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    doLayout(r, true);
}

// Works row by row: the tallest cell sets the row's height, and only then can the cells be placed,
// so each row takes two passes. Returns the total height without the gap after the last row: rows
// of 40 and 30 give 40 + 12 + 30 = 82.
int ResponsiveGridLayout::doLayout(const QRect& r, bool apply) const {
    const int n = columnsFor(r.width());
    const int cellW = std::max(1, (r.width() - kGap * (n - 1)) / n);
    int y = r.y();
    for (size_t start = 0; start < items_.size(); start += n) {
        const size_t end = std::min(items_.size(), start + n);
        int h = 0;
        for (size_t i = start; i < end; ++i) {
            QLayoutItem* it = items_[i];
            const int ih = it->hasHeightForWidth() ? it->heightForWidth(cellW) : it->sizeHint().height();
            h = std::max(h, ih);
        }
        if (apply)
            for (size_t i = start; i < end; ++i)
                items_[i]->setGeometry(QRect(r.x() + int(i - start) * (cellW + kGap), y, cellW, h));
        y += h + kGap;
    }
    return items_.empty() ? 0 : y - kGap - r.y();
}

ResponsiveGrid::ResponsiveGrid(const std::vector<QWidget*>& children, int minCell, QWidget* parent)
    : QWidget(parent), grid_(new ResponsiveGridLayout(minCell, this)) {
    for (QWidget* c : children) grid_->addWidget(c);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

PlanSheet::PlanSheet(SheetPainter painter, double aspect, int maxWidth, const QString& zoomTitle, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)), maxWidth_(maxWidth), zoomTitle_(zoomTitle) {
    setAspect(aspect);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    if (!zoomTitle_.isEmpty()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(zoomTitle_);
    }
}

void PlanSheet::setPainter(SheetPainter painter) {
    painter_ = std::move(painter);
    update();
}

void PlanSheet::setAspect(double aspect) {
    aspect_ = draw::canvasAspect(aspect);
    // The ratio decides heightForWidth, so the parent layout has to ask again, besides the
    // repaint.
    updateGeometry();
    update();
}

int PlanSheet::heightForWidth(int w) const { return int(std::min(w, maxWidth_) / aspect_ + 0.5); }
QSize PlanSheet::sizeHint() const { return QSize(maxWidth_, heightForWidth(maxWidth_)); }

// The frame is centred across the widget and sits at its top. When the widget is shorter than the
// ratio asks, the height is cut to fit and the width stays, so a painter must work from the
// rectangle it is given.
QRectF PlanSheet::sheetRect() const {
    const double w = std::min(width(), maxWidth_);
    const double h = std::min<double>(height(), w / aspect_);
    return QRectF((width() - w) / 2, 0, w, h);
}

void PlanSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HudColors c = colorsOf(this);
    const QRectF r = sheetRect();
    QPainterPath frame;
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps its straight
    // edges sharp and inside the widget.
    frame.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(frame, c.surface);
    if (painter_) {
        p.save();
        // The clip keeps the drawing inside the rounded corners; restore removes it, along with
        // any painter state the drawing changed, before the outline and badge are drawn.
        p.setClipPath(frame);
        painter_(p, r);
        p.restore();
    }
    // A focused sheet shows a ring in the accent colour.
    p.setPen(hasFocus() ? QPen(c.accent, 2) : QPen(withAlpha(c.accent, c.dark ? 0.38 : 0.30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    if (!zoomTitle_.isEmpty()) {
        const QRectF badge(r.right() - 40, r.bottom() - 40, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c.window, 0.75));
        p.drawEllipse(badge);
        hudIcon(Icon::Zoom, c.accent).paint(&p, badge.adjusted(6, 6, -6, -6).toRect());
    }
}

void PlanSheet::mouseReleaseEvent(QMouseEvent* e) {
    // The release point is tested against the frame, so the empty margins beside a centred sheet
    // do not zoom.
    if (!zoomTitle_.isEmpty() && e->button() == Qt::LeftButton && sheetRect().contains(e->position()) && onZoom)
        onZoom(zoomTitle_, painter_);
}

void PlanSheet::keyPressEvent(QKeyEvent* e) {
    if (!zoomTitle_.isEmpty() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        if (onZoom) onZoom(zoomTitle_, painter_);
        // With a zoom title these keys are consumed even if no handler is set; other keys go to
        // the base class.
        return;
    }
    QWidget::keyPressEvent(e);
}

HudBackground::HudBackground(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Tells Qt that paintEvent covers every exposed pixel, so nothing is erased beforehand; a
    // paintEvent that left gaps would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HudBackground::setChild(QWidget* child) { layout()->addWidget(child); }

void SlimScrollBar::paintEvent(QPaintEvent*) {
    if (maximum() <= minimum()) return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    if (handle.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colorsOf(this).outline);
    p.drawRoundedRect(QRectF(handle), 4, 4);
}

void HudBackground::paintEvent(QPaintEvent* e) {
    const HudColors c = colorsOf(this);
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1x%2@%3/%4/%5")
                            .arg(width())
                            .arg(height())
                            .arg(dpr)
                            .arg(c.window.name(), c.accent.name());
    if (key != cacheKey_) {
        cacheKey_ = key;
        // The image holds device pixels, while its pixel ratio lets the painter below work in
        // widget coordinates. The ratio is part of the key, so moving to a screen with another
        // scale redraws it.
        cache_ = QImage(size() * dpr, QImage::Format_RGB32);
        cache_.setDevicePixelRatio(dpr);
        QPainter p(&cache_);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, c.window);
        g.setColorAt(1, mix(c.window, c.accent, c.dark ? 0.05 : 0.04));
        p.fillRect(rect(), g);
        const double r = std::max(width(), height()) / 2.0;
        auto glow = [&](QPointF at, QColor col, double a) {
            QRadialGradient rg(at, r);
            rg.setColorAt(0, withAlpha(col, a));
            rg.setColorAt(1, withAlpha(col, 0));
            p.fillRect(rect(), rg);
        };
        glow(QPointF(width() * 0.12, height() * 0.08), c.accent, c.dark ? 0.10 : 0.07);
        glow(QPointF(width() * 0.9, height() * 0.92), c.secondary, c.dark ? 0.09 : 0.06);
        p.setPen(QPen(withAlpha(c.dark ? c.text : c.outline, c.dark ? 0.035 : 0.45), 1));
        for (int x = 36; x < width(); x += 36) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, height()));
        for (int y = 36; y < height(); y += 36) p.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));
    }
    QPainter p(this);
    // The source rectangle is in image pixels, hence the scaling: at a ratio of 2, an exposed 100
    // x 50 area at (10, 20) is read from (20, 40) as 200 x 100.
    p.drawImage(e->rect(), cache_, QRectF(QPointF(e->rect().topLeft()) * dpr, QSizeF(e->rect().size()) * dpr));
}

}  // namespace nak::app
