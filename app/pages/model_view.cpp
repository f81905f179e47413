/*
 * Renders a 3D model into an image, shows it, and turns mouse, wheel and keys into camera moves
 * and floor cuts. Work is put off in two stages: dirty_ asks ensureModel() for a new model and
 * scene, while a false frameValid_ asks paintEvent() for just a new image. A camera move or a cut
 * gets a quick frame and restarts smooth_, whose timeout asks for a finer one. levels() and
 * model() build on demand, so calling them can fire onLevelsChanged.
 */
#include "app/pages/model_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/text.h"
#include "app/theme.h"

namespace nak::app {

namespace {

// Scenes larger than this draw at half resolution while the camera moves.
constexpr size_t kBigScene = 150000;

}  // namespace

ModelView::ModelView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(220);
    setCursor(Qt::OpenHandCursor);
    // Qt then skips clearing the background; paintEvent() stretches the frame over the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Starting a running timer begins its wait again, so the finer frame comes 160 ms after the
    // last change.
    smooth_.setSingleShot(true);
    smooth_.setInterval(160);
    connect(&smooth_, &QTimer::timeout, this, [this] {
        frameValid_ = false;
        frameSmooth_ = true;
        update();
    });
}

// A width of 720 gives 403; a width of 300 would give 168 and is raised to 240.
int ModelView::heightForWidth(int w) const { return std::clamp(int(w * 0.56), 240, 560); }
QSize ModelView::sizeHint() const { return {720, heightForWidth(720)}; }

void ModelView::setSource(Source source) {
    source_ = std::move(source);
    sourceChanged();
}

void ModelView::sourceChanged() {
    // Several changes in a row cost one build, because the first queued ensureModel() clears this
    // mark and the others return at once.
    dirty_ = true;
    // Shown: built before the next paint, so the card's floor line is laid
    // out with it; hidden: nothing until the tab is shown.
    if (isVisible()) QMetaObject::invokeMethod(this, [this] { ensureModel(); }, Qt::QueuedConnection);
    update();
}

void ModelView::showEvent(QShowEvent* e) {
    ensureModel();
    QWidget::showEvent(e);
}

void ModelView::setZoneTint(bool on) {
    if (options_.zoneTint == on) return;
    options_.zoneTint = on;
    // The tint is an input of the model builders, so a new frame alone would not show it.
    dirty_ = true;
    update();
}

void ModelView::setCut(int level) {
    if (level == cut_) return;
    cut_ = level;
    // The cut is applied by the renderer, so the model itself can stay.
    frameValid_ = false;
    frameSmooth_ = false;
    smooth_.start();
    update();
}

void ModelView::resetView() {
    if (!scene_) {
        // With no scene to frame yet, this leaves the homing to the next ensureModel().
        homed_ = false;
        return;
    }
    view_ = model3d::homeView(*scene_, size());
    homed_ = true;
    moved();
}

// The reference points into model_, which the next rebuild replaces, so do not keep it.
const std::vector<model3d::Level>& ModelView::levels() {
    ensureModel();
    return model_.levels;
}

const model3d::Model& ModelView::model() {
    ensureModel();
    return model_;
}

void ModelView::ensureModel() {
    if (!dirty_) return;
    // Cleared before the work, because an onLevelsChanged handler may call levels() and so come
    // back here.
    dirty_ = false;
    std::vector<model3d::Level> before = model_.levels;
    bool site = false;
    const Dyn* record = source_ ? source_(site) : nullptr;
    model_ = !record ? model3d::Model{}
             : site  ? model3d::modelOfSite(*record, options_)
                     : model3d::modelOfPlan(*record, options_);
    // Copied now, since scene_ is replaced before the sizes are compared.
    const model3d::Bounds old = scene_ ? scene_->bounds : model3d::Bounds{};
    auto scene = std::make_unique<model3d::Scene>(model3d::Scene::of(model_));
    // A re-plan that leaves the model as it was keeps the picture: switching
    // back to the tab then costs no new frame.
    const bool same = scene_ && scene_->tris.size() == scene->tris.size() && scene_->tilt == scene->tilt &&
                      std::memcmp(scene_->tris.data(), scene->tris.data(), scene->tris.size() * sizeof(model3d::Scene::Tri)) == 0;
    scene_ = std::move(scene);
    if (!same) frameValid_ = false;
    // A new plot of another size is framed anew; the same plot keeps the camera.
    const model3d::Bounds& b = scene_->bounds;
    const bool sameSize = !old.empty() && !b.empty() && std::abs(old.hi.x - b.hi.x) < 0.01f &&
                          std::abs(old.hi.z - b.hi.z) < 0.01f && std::abs(old.hi.y - b.hi.y) < 0.01f;
    if (!homed_ || !sameSize) {
        view_ = model3d::homeView(*scene_, size());
        homed_ = true;
    }
    const bool sameLevels = before.size() == model_.levels.size() &&
                            std::equal(before.begin(), before.end(), model_.levels.begin(),
                                       [](const auto& a, const auto& c) { return a.level == c.level; });
    // An old cut may name a level the new list lacks, so the whole model is shown again. The same
    // level numbers keep the user's cut.
    if (!sameLevels) {
        cut_ = INT_MAX;
        if (onLevelsChanged) onLevelsChanged();
    }
}

void ModelView::moved() {
    frameValid_ = false;
    frameSmooth_ = false;
    smooth_.start();
    update();
}

void ModelView::paintEvent(QPaintEvent*) {
    ensureModel();
    QPainter p(this);
    const bool dark = colorsOf(this).dark;
    if (!frameValid_ || frame_.isNull()) {
        const qreal dpr = devicePixelRatioF();
        // An 800 × 500 widget at pixel ratio 2 gives 1600 × 1000, halved to 800 × 500 for a big
        // scene in motion. The lower bound of 1 keeps a zero-sized widget from asking for an empty
        // image.
        QSize px(std::max(1, int(width() * dpr)), std::max(1, int(height() * dpr)));
        const bool big = scene_ && scene_->tris.size() > kBigScene;
        if (!frameSmooth_ && big) px = QSize(std::max(1, px.width() / 2), std::max(1, px.height() / 2));
        const model3d::Scene empty;
        frame_ = model3d::renderScene(scene_ ? *scene_ : empty, view_, px,
                                      model3d::RenderStyle{dark, cut_, frameSmooth_ ? 2 : 1});
        frameValid_ = true;
        ++frames_;
        // This also covers resizeEvent(), which asks for a quick frame without starting the timer.
        if (!frameSmooth_) smooth_.start();
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect()), frame_);
    model3d::drawNorthMarker(p, QRectF(rect()), view_, scene_ ? scene_->tilt : 0, dark);
    if (hasFocus()) {
        p.setPen(QPen(colorsOf(this).accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ModelView::resizeEvent(QResizeEvent*) {
    frameValid_ = false;
    frameSmooth_ = false;
}

void ModelView::changeEvent(QEvent* e) {
    // Colours may have changed but nothing moves, so frameSmooth_ keeps its value.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) frameValid_ = false;
    QWidget::changeEvent(e);
}

void ModelView::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    last_ = e->position().toPoint();
    dragging_ = e->button();
    // Settled at the press, so letting go of Shift during a drag does not switch from panning to
    // turning.
    panDrag_ = e->button() == Qt::RightButton || e->button() == Qt::MiddleButton ||
               (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier));
    setCursor(Qt::ClosedHandCursor);
}

void ModelView::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ == Qt::NoButton) return;
    const QPoint d = e->position().toPoint() - last_;
    last_ = e->position().toPoint();
    if (panDrag_) view_.pan(d.x(), d.y(), height());
    else view_.orbit(-d.x() * 0.4, d.y() * 0.3);
    moved();
}

void ModelView::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = Qt::NoButton;
    setCursor(Qt::OpenHandCursor);
}

void ModelView::wheelEvent(QWheelEvent* e) {
    // A usual wheel notch is 120, so two notches up give 0.88 squared, about 0.77, and a
    // touchpad's 30 gives a quarter step.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0) return;
    view_.zoom(std::pow(0.88, steps));
    moved();
    e->accept();
}

// Finds the current level as the card's label does, then moves by one within the list. With levels
// 0, 1 and 2 uncut, Page Down sets cut 1, and Page Up from there returns to INT_MAX.
void ModelView::stepCut(int by) {
    const auto& ls = levels();
    if (ls.empty()) return;
    int i = int(ls.size()) - 1;
    for (size_t k = 0; k < ls.size(); ++k)
        if (ls[k].level >= cut_) {
            i = int(k);
            break;
        }
    i = std::clamp(i + by, 0, int(ls.size()) - 1);
    setCut(i == int(ls.size()) - 1 ? INT_MAX : ls[size_t(i)].level);
    // setCut() does not report by itself, so a cut that comes from the slider is not echoed back
    // to it.
    if (onCutChanged) onCutChanged();
}

void ModelView::keyPressEvent(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    // Shift and an arrow pan like a 40-pixel drag; a plain Left turns as far as dragging 25 pixels
    // to the left.
    case Qt::Key_Left: shift ? view_.pan(40, 0, height()) : view_.orbit(10, 0); break;
    case Qt::Key_Right: shift ? view_.pan(-40, 0, height()) : view_.orbit(-10, 0); break;
    case Qt::Key_Up: shift ? view_.pan(0, 40, height()) : view_.orbit(0, 5); break;
    case Qt::Key_Down: shift ? view_.pan(0, -40, height()) : view_.orbit(0, -5); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: view_.zoom(0.85); break;
    case Qt::Key_Minus: view_.zoom(1 / 0.85); break;
    // These cases return because stepCut() and resetView() ask for their own repaint.
    case Qt::Key_PageUp: stepCut(1); return;
    case Qt::Key_PageDown: stepCut(-1); return;
    case Qt::Key_Home:
    case Qt::Key_0: resetView(); return;
    default: QWidget::keyPressEvent(e); return;
    }
    moved();
}

}  // namespace nak::app
