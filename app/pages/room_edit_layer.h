#pragma once
// Editing the rooms on the blueprint sheet: a click selects a room (a click
// on open space, or a double click, opens the zoom page as before); dragging
// a room onto another swaps them, dragging a wall moves it in half-foot
// steps within what the rooms on both sides allow, dragging a door slides it
// along its room's sides; Escape cancels a drag. While dragging, the sheet
// shows the plan as the drop would leave it, the target outlined and the
// moved room's verdict in its new zone. The context menu swaps rooms and
// changes a room's use. Every drop is one store edit (one undo step).
// From the keyboard (the layer is a tab stop of its own after the drawing):
// the arrow keys choose the room toward them, Shift+F10 or the menu key
// opens the chosen room's menu, Ctrl+arrow moves its wall on that side one
// snap step out and Ctrl+Shift+arrow moves the opposite wall in; the line
// said after each step is also the layer's accessible name.
#include <QColor>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/pages/plan_drawing.h"
#include "drawings/kit.h"

class QMenu;

namespace nak {
class PlanStore;
}

namespace nak::app {

class PlanSheet;

// Where the drawing lies under the layer: the rectangle its painter is
// handed and the map from that painter's coordinates to the layer's pixels
// (a shift on the sheet; zoom, pan and a quarter turn on the zoom page).
struct EditView {
    QRectF area;
    QTransform toWidget;
};

class RoomEditLayer : public QWidget {
public:
    // The layer lies over the sheet and follows its size; a click on open
    // space or a double click opens the zoom page.
    RoomEditLayer(PlanStore& store, PlanSheet* sheet);
    // The layer over any widget that shows the blueprint: `view` says where
    // the drawing lies now. Presses that grab nothing, double clicks and
    // the wheel go on to `host` (the zoom page pans and zooms with them).
    RoomEditLayer(PlanStore& store, QWidget* host, std::function<EditView()> view);

    // The plan and floor shown; the layer edits only a blueprint with room
    // rects and otherwise lets every click through to the sheet.
    void setPlan(const PlanRef& data, const std::string& floor, bool blueprint);
    bool editable() const { return editable_; }

    // The selected room: its index in the floor's rects, or -1.
    int selected() const { return selected_; }
    void select(int index);
    // Told of every change of selection (-1: none) and of every line the
    // layer has to say (a room's verdict, the reason a drop was refused).
    std::function<void(int)> onSelect;
    std::function<void(const QString&)> onStatus;

    // The widget point of a plan fraction of the footprint, for tests and
    // for the drawing of outlines.
    QPointF pointOf(double fx, double fy) const;
    // The layer's pixels that a foot of the plan spans (zoomed on the zoom page).
    double pixelsPerFoot() const;
    // The snap of a wall in feet (0.5 ft; 0.1 m when lengths read in metres).
    static constexpr double kSnapFt = 0.5;
    bool dragging() const { return drag_ != Drag::None; }
    // The verdict painted on the drawing beside the room shown (selected or
    // being moved): its zone and verdict, "SW  Avoid this zone  — best: W, E".
    const QString& tagText() const { return tag_; }
    // The context menu of a room as it would open (for tests): Swap with…,
    // Change use, Reset edits.
    QMenu* menuFor(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Drag { None, Pending, Room, Wall, Door };
    Drag grabbed_ = Drag::None;  // what a pending press would drag
    const Dyn* floorRects() const;
    const Dyn* rect(int index) const;
    // Positions below are in the painter's coordinates of the drawing (the
    // view's area), events are mapped there first.
    EditView view() const;
    draw::Fit fit() const;
    QPointF at(double fx, double fy) const;
    QRectF rectOf(const Dyn& r) const;  // a room rect on the drawing
    QPointF toDrawing(QPointF widgetPoint) const;
    double pxScale() const;              // layer pixels per drawing unit
    bool turned() const;                 // the drawing's x runs down the layer
    int roomAt(QPointF p) const;
    Dyn refOf(int index) const;  // [label, n]
    // What a press at p grabs: a door, a wall or a room.
    void grab(QPointF p);
    // Holds the wall on `side` of a room for a move (its place and range in
    // feet); false when that wall cannot move.
    bool holdWall(int index, const std::string& side);
    // Previews the held wall at `at` feet, within its range; where the
    // rounding of an area refuses that, a snap step back toward where it was.
    void wallTo(double at);
    static double snapFt();  // 0.5 ft, or 0.1 m in metres
    // The keyboard: the room toward an arrow key, the drawing's side toward
    // it, a wall moved one snap step, the room's menu at the room.
    static QString keyHint();
    int roomToward(int key) const;
    std::string sideToward(int key) const;
    void stepWall(int key, bool inward);
    void openMenu();
    void dragTo(QPointF p);
    void drop();
    void cancel();
    void preview(const Dyn& edit);
    void say(const QString& text);
    void sayVerdict(const Dyn& plan, const std::string& label);
    void openZoom();
    // The verdict tag painted on the drawing for a room of a plan.
    void tagFor(const Dyn& plan, const std::string& label);
    void paintTag(QPainter& c, const Dyn& plan);
    void edit(const Dyn& edit);

    PlanStore& store_;
    QWidget* host_;
    PlanSheet* sheet_ = nullptr;  // the Plan tab's sheet, or null on the zoom page
    std::function<EditView()> view_;
    PlanRef data_;
    std::string floor_;
    bool editable_ = false;
    int selected_ = -1;
    std::string selectedLabel_;

    Drag drag_ = Drag::None;
    QPointF pressAt_;        // on the drawing
    QPointF pressWidget_;    // on the layer
    int source_ = -1;        // the room grabbed
    std::string side_;       // the wall's or the door's side
    double wallFt_ = 0;      // the wall's position across, feet
    double lo_ = 0, hi_ = 0; // where the wall may go, feet
    int target_ = -1;        // the room dropped on
    Dyn edit_;               // the edit the drop would make, or null
    Dyn previewPlan_;        // the plan as the drop would leave it, or null
    QString tag_;            // "Ideal zone — best: SE" of the room shown
    QColor tagColour_;
    std::string tagLabel_;
};

}  // namespace nak::app
