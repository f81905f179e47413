#pragma once
// The zoom page: a full-window viewer of one drawing with zoom out, fit,
// zoom in and a quarter turn, panning by drag and zooming by wheel or pinch
// (scale 1 to 10), and Export… and Print… of the same drawing. A floor's
// blueprint opened from the Plan tab can be edited here as on the tab: the
// rooms are dragged, their walls and doors moved, and a drag on open space
// (or with the middle button) pans.
#include <QTransform>
#include <QPointer>
#include <QWidget>
#include <string>

#include "app/pages/plan_drawing.h"

class QLabel;
class QToolButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

struct EditView;
class RoomEditLayer;

// The pan-and-pinch viewer: the drawing on a light sheet under a matrix of
// scale and translation in view pixels.
class ZoomView : public QWidget {
public:
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 10.0;

    ZoomView(PlanDrawing drawing, QWidget* parent = nullptr);

    const QTransform& matrix() const { return matrix_; }
    double scale() const;
    bool turned() const { return turned_; }
    void setTurned(bool turned);
    // Zoom about the centre of the view: the new scale is scale × f clamped
    // to 1 … 10; exactly 1 gives the identity.
    void zoomBy(double f);
    // Zoom keeping the drawing point under `at` (view pixels) in place.
    void zoomAt(double f, QPointF at);
    void fit();
    void panBy(QPointF delta);
    // Where the drawing sits in the view before the matrix is applied.
    QRectF sheetRect() const;
    // The rectangle the painter is handed and its map onto the view (the
    // quarter turn, then the zoom and pan).
    EditView drawingView() const;
    // The same view of a new drawing (after a re-plan): zoom, pan and turn stay.
    void setDrawing(PlanDrawing drawing);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool event(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void setScaleAbout(double newScale, QPointF at);
    void clampPan();

    PlanDrawing drawing_;
    QTransform matrix_;
    bool turned_ = false;
    bool dragging_ = false;
    QPointF last_;
};

class PlanZoomPage : public QWidget {
    Q_OBJECT

public:
    // Covers `host` (the window) until closed; deletes itself when closed.
    PlanZoomPage(PlanDrawing drawing, QWidget* host);
    // Opens a zoom page over the window that holds `from`.
    static PlanZoomPage* open(const PlanDrawing& drawing, QWidget* from);

    ZoomView* view() const { return view_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* zoomOutButton() const { return zoomOut_; }
    QToolButton* fitButton() const { return fit_; }
    QToolButton* zoomInButton() const { return zoomIn_; }
    QToolButton* turnButton() const { return turn_; }
    QToolButton* exportButton() const { return export_; }
    QToolButton* printButton() const { return print_; }
    QString title() const { return drawing_.title; }
    void closePage();

    // Lets the rooms of a floor's blueprint be edited on the page through the
    // store (the Plan tab's edit layer over the view); the line under the
    // view then says the room's verdict or why a drop was refused.
    void enableEditing(PlanStore& store);
    // The drawing of the plan as it is now, after a re-plan.
    void showPlan(PlanDrawing drawing, const PlanRef& data, const std::string& floor, bool blueprint);
    RoomEditLayer* editLayer() const { return editLayer_; }
    QLabel* hintLabel() const { return hint_; }

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    PlanDrawing drawing_;
    QWidget* host_;
    QPointer<QWidget> opener_;  // takes the focus back when the page closes
    ZoomView* view_;
    QLabel* hint_;
    RoomEditLayer* editLayer_ = nullptr;
    QToolButton *back_, *zoomOut_, *fit_, *zoomIn_, *turn_, *export_, *print_;
};

}  // namespace nak::app
