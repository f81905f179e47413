/*
 * Shows one plan drawing on a page laid over its host window, with zoom, pan and a quarter turn.
 * ZoomView fits a sheet into the view and keeps one matrix of scale and shift on top; buttons,
 * keys, wheel and gestures change it through setScaleAbout() and panBy(), which keep the shift in
 * bounds, while fit and turn reset it. drawingView() gives the edit layer the same mapping the
 * painting uses. PlanZoomPage holds the bar and the view, follows the host's size through an event
 * filter and returns the focus on closing.
 */
#include "app/pages/plan_zoom.h"

#include <QApplication>
#include <QGestureEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/components/accessible.h"
#include "app/components/elided_label.h"
#include "app/components/focus_memo.h"
#include "app/pages/plan_icons.h"
#include "app/pages/room_edit_layer.h"
#include "app/text.h"
#include "app/theme.h"

namespace nak::app {
namespace {

// The buttons show only an icon, so the tip also serves as the name a screen reader speaks.
QToolButton* barButton(PlanIcon icon, const QString& tip, const HudColors& c, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(planIcon(icon, c.text));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// Free space in pixels on each side of the sheet at scale 1.
constexpr double kSheetMargin = 14;

}  // namespace

// ---- ZoomView ----

ZoomView::ZoomView(PlanDrawing drawing, QWidget* parent) : QWidget(parent), drawing_(std::move(drawing)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(drawing_.title);
    setTextAlternative(this, drawing_.lines);
    // Without this grab Qt sends no pinch events to event().
    grabGesture(Qt::PinchGesture);
}

// The matrix holds only an even scale and a shift, so both lengths are equal; an untouched view
// gives 1.
double ZoomView::scale() const {
    return std::max(std::hypot(matrix_.m11(), matrix_.m12()), std::hypot(matrix_.m21(), matrix_.m22()));
}

// The turned sheet has another shape and place, so the old zoom and shift would point at a
// different spot; both are dropped.
void ZoomView::setTurned(bool turned) {
    turned_ = turned;
    matrix_ = QTransform();
    update();
}

// The largest rect of the drawing's aspect (width over height) inside the margins, centred. In a
// view of 428 × 328 with aspect 2, 400 × 300 is free and the sheet is 400 × 200 at (14, 64).
// Turned, the aspect is 0.5: a width of 400 would need a height of 800, so the height becomes 300
// and the width 150, at (139, 14). In a view smaller than its margins the sides stay at least 1.
QRectF ZoomView::sheetRect() const {
    const QSizeF avail = QSizeF(std::max(1, width()), std::max(1, height())) - QSizeF(2, 2) * kSheetMargin;
    const double a = turned_ ? 1.0 / drawing_.aspect : drawing_.aspect;
    double w = avail.width(), h = w / a;
    if (h > avail.height()) {
        h = avail.height();
        w = h * a;
    }
    return QRectF((width() - w) / 2, (height() - h) / 2, std::max(1.0, w), std::max(1.0, h));
}

EditView ZoomView::drawingView() const {
    const QRectF sheet = sheetRect();
    if (!turned_) return {sheet, matrix_};
    // QTransform products apply from left to right: turn about the origin, move to the sheet's
    // centre, then zoom and pan. The rect is centred on the origin with its sides swapped, as in
    // paintEvent(); the two must change together or edits would land beside the drawing.
    QTransform t;
    t.rotate(90);
    return {QRectF(-sheet.height() / 2, -sheet.width() / 2, sheet.height(), sheet.width()),
            t * QTransform::fromTranslate(sheet.center().x(), sheet.center().y()) * matrix_};
}

// Zoom, pan and turn are kept, so the reader's place survives a re-plan. The shift is clamped
// again all the same.
void ZoomView::setDrawing(PlanDrawing drawing) {
    drawing_ = std::move(drawing);
    setAccessibleName(drawing_.title);
    setTextAlternative(this, drawing_.lines);
    clampPan();
    update();
}

void ZoomView::zoomBy(double f) {
    // A view not yet laid out counts as 400 × 400.
    const QSizeF size = isVisible() ? QSizeF(width(), height()) : QSizeF(400, 400);
    setScaleAbout(scale() * f, QPointF(size.width() / 2, size.height() / 2));
}

void ZoomView::zoomAt(double f, QPointF at) { setScaleAbout(scale() * f, at); }

void ZoomView::setScaleAbout(double newScale, QPointF at) {
    // std::clamp would let a NaN through and spoil the matrix for good; zero and negative scales
    // are caught by the clamp.
    if (!std::isfinite(newScale)) return;
    newScale = std::clamp(newScale, kMinScale, kMaxScale);
    if (newScale == 1.0) {
        matrix_ = QTransform();
    } else {
        // The drawing point under `at` stays under it.
        const double s = scale();
        const double r = newScale / s;
        // From scale 1 to 2 at x = 100 with no shift, r is 2 and tx is 100 - 100 × 2 = -100, so
        // the drawing's x = 100 lands on 2 × 100 - 100 = 100 again. clampPan() may then move it to
        // keep the edges covered.
        const double tx = at.x() - (at.x() - matrix_.dx()) * r;
        const double ty = at.y() - (at.y() - matrix_.dy()) * r;
        matrix_ = QTransform(newScale, 0, 0, newScale, tx, ty);
        clampPan();
    }
    update();
}

void ZoomView::fit() {
    matrix_ = QTransform();
    update();
}

void ZoomView::panBy(QPointF delta) {
    // At scale 1 the sheet already fits, so there is nothing to move.
    if (scale() <= 1.0) return;
    matrix_ = QTransform(matrix_.m11(), 0, 0, matrix_.m22(), matrix_.dx() + delta.x(), matrix_.dy() + delta.y());
    clampPan();
    update();
}

void ZoomView::clampPan() {
    // The scaled view never shows past its edges: the content covers the view.
    const double s = scale();
    // A view 400 wide at scale 2 allows shifts from -400 to 0; at scale 1 both bounds are 0. The
    // scale must be at least 1, or the lower bound would exceed the upper one, which std::clamp
    // does not allow.
    const double tx = std::clamp(matrix_.dx(), (1 - s) * width(), 0.0);
    const double ty = std::clamp(matrix_.dy(), (1 - s) * height(), 0.0);
    matrix_ = QTransform(matrix_.m11(), 0, 0, matrix_.m22(), tx, ty);
}

void ZoomView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(matrix_);
    const QRectF sheet = sheetRect();
    QPainterPath frame;
    frame.addRoundedRect(sheet, 10, 10);
    // The paper keeps this fixed colour in light and dark themes.
    p.fillPath(frame, QColor(0xFF, 0xFD, 0xF8));
    if (drawing_.paint) {
        // The saved state confines the clip and the turn to the drawing, so the outline below is
        // painted without them.
        p.save();
        p.setClipPath(frame);
        if (turned_) {
            p.translate(sheet.center());
            p.rotate(90);
            drawing_.paint(p, QRectF(-sheet.height() / 2, -sheet.width() / 2, sheet.height(), sheet.width()));
        } else {
            drawing_.paint(p, sheet);
        }
        p.restore();
    }
    const HudColors c = colorsOf(this);
    // Dividing by the scale keeps the outline one pixel wide: at scale 4 the pen is 0.25 and is
    // drawn four times as large.
    p.setPen(QPen(withAlpha(c.accent, c.dark ? 0.38 : 0.30), 1.0 / scale()));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    if (hasFocus()) {
        // The focus ring: a 2-pixel accent line just inside the view.
        p.resetTransform();
        p.setPen(QPen(c.accent, 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

void ZoomView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) {
        dragging_ = true;
        last_ = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(e);
}

void ZoomView::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) {
        panBy(e->position() - last_);
        // Updated even when the pan stopped at an edge, so dragging back moves the drawing at
        // once.
        last_ = e->position();
    }
}

void ZoomView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) {
        dragging_ = false;
        setCursor(Qt::OpenHandCursor);
    }
}

// Qt sends this in place of the second press, so a double click does not start another drag.
void ZoomView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) zoomAt(2.0, e->position());
}

void ZoomView::wheelEvent(QWheelEvent* e) {
    // One notch of a common wheel is 120. Two notches give 1.25² = 1.5625, and one notch back
    // gives 0.8. A purely sideways turn gives 0 and does not zoom.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0) return;
    zoomAt(std::pow(1.25, steps), e->position());
    e->accept();
}

bool ZoomView::event(QEvent* e) {
    if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // The value is the change since the last event, so 0.1 means a factor of 1.1.
            zoomAt(1.0 + g->value(), g->position());
            return true;
        }
    }
    if (e->type() == QEvent::Gesture) {
        auto* ge = static_cast<QGestureEvent*>(e);
        if (auto* pinch = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture))) {
            // scaleFactor() is relative to the previous step, so it can multiply the present scale
            // directly. The centre is mapped from global coordinates for the zoom; the pan needs
            // only a difference, so it is not mapped.
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomAt(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
            if (pinch->changeFlags() & QPinchGesture::CenterPointChanged)
                panBy(pinch->centerPoint() - pinch->lastCenterPoint());
            ge->accept(pinch);
            return true;
        }
    }
    return QWidget::event(e);
}

// The arrow keys move the drawing a step (a larger one with Shift), as a drag does.
void ZoomView::keyPressEvent(QKeyEvent* e) {
    const double step = e->modifiers() & Qt::ShiftModifier ? 160 : 48;
    switch (e->key()) {
        // Left moves the drawing to the right and so brings its left part into view; the other
        // three arrows work alike.
        case Qt::Key_Left: panBy(QPointF(step, 0)); return;
        case Qt::Key_Right: panBy(QPointF(-step, 0)); return;
        case Qt::Key_Up: panBy(QPointF(0, step)); return;
        case Qt::Key_Down: panBy(QPointF(0, -step)); return;
        default: QWidget::keyPressEvent(e);
    }
}

void ZoomView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The bounds depend on the view's size, so a shift that was allowed before may now leave a
    // gap.
    clampPan();
}

// ---- PlanZoomPage ----

PlanZoomPage::PlanZoomPage(PlanDrawing drawing, QWidget* host)
    : QWidget(host), drawing_(std::move(drawing)), host_(host) {
    // The page deletes itself once closed, so a pointer got from open() must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    const HudColors c = colorsOf(host);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName("titleBar");
    bar->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    back_ = barButton(PlanIcon::Back, T("Back"), c, bar);
    row->addWidget(back_);
    auto* title = new ElidedLabel(bar, drawing_.title);
    title->setFont(uiFont(16, 700));
    row->addWidget(title, 1);
    zoomOut_ = barButton(PlanIcon::ZoomOut, T("Zoom"), c, bar);
    fit_ = barButton(PlanIcon::Fit, T("Fit"), c, bar);
    zoomIn_ = barButton(PlanIcon::ZoomIn, T("Zoom"), c, bar);
    // Both say "Zoom" on hover; a reader hears which way each goes.
    zoomOut_->setAccessibleName(T("Zoom out"));
    zoomIn_->setAccessibleName(T("Zoom in"));
    turn_ = barButton(PlanIcon::Turn, T("Turn"), c, bar);
    export_ = barButton(PlanIcon::Export, T("Export…"), c, bar);
    print_ = barButton(PlanIcon::Print, T("Print…"), c, bar);
    for (QToolButton* b : {zoomOut_, fit_, zoomIn_, turn_}) row->addWidget(b);
    auto* sep = new QFrame(bar);
    sep->setProperty("divider", true);
    sep->setFixedSize(1, 22);
    row->addWidget(sep);
    row->addWidget(export_);
    row->addWidget(print_);
    col->addWidget(bar);

    view_ = new ZoomView(drawing_, this);
    col->addWidget(view_, 1);
    hint_ = new QLabel(T("Pinch or drag to zoom and move"), this);
    hint_->setProperty("muted", true);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    hint_->setContentsMargins(8, 4, 8, 10);
    col->addWidget(hint_);

    connect(back_, &QToolButton::clicked, this, [this] { closePage(); });
    // The factors 2/3 and 1.5 are inverses, so a step out undoes a step in unless a scale limit
    // was hit.
    connect(zoomOut_, &QToolButton::clicked, this, [this] { view_->zoomBy(2.0 / 3.0); });
    connect(fit_, &QToolButton::clicked, this, [this] { view_->fit(); });
    connect(zoomIn_, &QToolButton::clicked, this, [this] { view_->zoomBy(1.5); });
    connect(turn_, &QToolButton::clicked, this, [this] { view_->setTurned(!view_->turned()); });
    // Reads drawing_ at the click, so after showPlan() the export and the print take the new plan.
    connect(export_, &QToolButton::clicked, this, [this] { showExportDialog(this, drawing_); });
    connect(print_, &QToolButton::clicked, this, [this] { showPrintDialog(this, drawing_); });

    // A wide drawing on a portrait window starts turned.
    const QSize hs = host ? host->size() : QSize(400, 400);
    // An aspect of 2 in a window of 800 × 1000 starts turned, since 0.8 is below 1. Without a host
    // the assumed square gives exactly 1, so the drawing stays upright. The height test prevents a
    // division by zero.
    view_->setTurned(drawing_.aspect > 1.6 && hs.height() > 0 && double(hs.width()) / hs.height() < 1);

    if (host) {
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
}

PlanZoomPage* PlanZoomPage::open(const PlanDrawing& drawing, QWidget* from) {
    QWidget* host = from ? from->window() : nullptr;
    auto* page = new PlanZoomPage(drawing, host);
    // Read before the view takes the focus below, or the way back would be lost. A focused widget
    // outside the host window does not count; the caller's widget is used instead.
    QWidget* focused = QApplication::focusWidget();
    page->opener_ = focused && host && host->isAncestorOf(focused) ? focused : from;
    page->show();
    page->raise();
    page->view()->setFocus(Qt::OtherFocusReason);
    return page;
}

static QString zoomEditHint() {
    return T("Drag a room onto another to swap them, a wall to move it, a door along its wall.");
}

void PlanZoomPage::enableEditing(PlanStore& store) {
    // A second call keeps the first layer. The layer gets a function and not a fixed view, because
    // zoom, pan and turn change the mapping later.
    if (editLayer_) return;
    ZoomView* v = view_;
    editLayer_ = new RoomEditLayer(store, v, [v] { return v->drawingView(); });
    editLayer_->onStatus = [this](const QString& text) { hint_->setText(text.isEmpty() ? zoomEditHint() : text); };
}

void PlanZoomPage::showPlan(PlanDrawing drawing, const PlanRef& data, const std::string& floor, bool blueprint) {
    drawing_ = std::move(drawing);
    view_->setDrawing(drawing_);
    if (!editLayer_) return;
    editLayer_->setPlan(data, floor, blueprint);
    if (editLayer_->editable()) editLayer_->raise();
    // While a room is selected the hint may hold its status text, so it is left alone.
    if (editLayer_->selected() < 0) hint_->setText(editLayer_->editable() ? zoomEditHint() : T("Pinch or drag to zoom and move"));
}

// The filter goes first, so the closing page no longer follows the host. Deletion on close is
// deferred to the event loop, so opener_ can still be read after close().
void PlanZoomPage::closePage() {
    if (host_) host_->removeEventFilter(this);
    close();
    if (opener_ && opener_->isVisible()) opener_->setFocus(Qt::OtherFocusReason);
}

// Tab and Shift+Tab go round the page's own buttons and drawing, never to the
// window underneath.
bool PlanZoomPage::focusNextPrevChild(bool next) { return cycleFocus(this, next); }

bool PlanZoomPage::eventFilter(QObject* watched, QEvent* e) {
    // The page lies over the host outside any layout, so it must take on each new size itself.
    if (watched == host_ && e->type() == QEvent::Resize) setGeometry(host_->rect());
    return QWidget::eventFilter(watched, e);
}

void PlanZoomPage::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Back: closePage(); return;
        // Plus and equals share a key on many keyboards, so zooming in works without Shift. Keys
        // that ZoomView does not use reach this handler from it.
        case Qt::Key_Plus:
        case Qt::Key_Equal: view_->zoomBy(1.5); return;
        case Qt::Key_Minus: view_->zoomBy(2.0 / 3.0); return;
        case Qt::Key_0: view_->fit(); return;
        case Qt::Key_R: view_->setTurned(!view_->turned()); return;
        default: QWidget::keyPressEvent(e);
    }
}

void PlanZoomPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The page has no automatic background, so without this fill the host's content would show
    // through around the view.
    p.fillRect(rect(), colorsOf(this).window);
}

}  // namespace nak::app
