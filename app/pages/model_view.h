#pragma once
// The interactive 3D view of the plan or site: drag to orbit, the wheel to
// zoom, the right button (or Shift and drag) to pan, the keyboard for all of
// it, a floor cut, a North marker. Drawn in software by model3d's renderer,
// so it shows the same with or without a GPU, offscreen too. The model is
// built only when the view is painted after its record changed: a hidden tab
// costs nothing.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <functional>
#include <memory>

#include "engine/dyn.h"
#include "model3d/model.h"
#include "model3d/view.h"

namespace nak::app {

class ModelView : public QWidget {
public:
    explicit ModelView(QWidget* parent = nullptr);

    // Where the record to show comes from: a plan record, or a site record
    // (site set true); null for none. Asked only when the model is built.
    using Source = std::function<const Dyn*(bool& site)>;
    void setSource(Source source);
    // The record changed: the model is built anew when the view is next painted.
    void sourceChanged();
    void setZoneTint(bool on);
    bool zoneTint() const { return options_.zoneTint; }
    // Floors above `level` are left out (INT_MAX: every floor).
    void setCut(int level);
    int cut() const { return cut_; }
    void resetView();

    // The floor levels of the model, lowest first (builds the model when due).
    const std::vector<model3d::Level>& levels();
    // The model as last built (builds it when due); for export and tests.
    const model3d::Model& model();
    bool built() const { return !dirty_ && scene_ != nullptr; }
    const model3d::ViewState& viewState() const { return view_; }
    // How many pictures the view has drawn (a re-plan that leaves the model
    // as it was draws none).
    int framesDrawn() const { return frames_; }

    std::function<void()> onLevelsChanged;  // after a new model has other floors
    std::function<void()> onCutChanged;     // after the keys changed the cut

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void changeEvent(QEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void ensureModel();
    void moved();  // the camera moved: a quick frame now, a smooth one when it rests
    void stepCut(int by);

    Source source_;
    bool dirty_ = false, homed_ = false;
    model3d::ModelOptions options_;
    model3d::Model model_;
    std::unique_ptr<model3d::Scene> scene_;
    model3d::ViewState view_;
    int cut_ = INT_MAX;
    QImage frame_;
    bool frameSmooth_ = false, frameValid_ = false;
    int frames_ = 0;
    QTimer smooth_;
    QPoint last_;
    Qt::MouseButton dragging_ = Qt::NoButton;
    bool panDrag_ = false;
};

}  // namespace nak::app
