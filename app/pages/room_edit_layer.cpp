/*
 * Lays a transparent widget over a plan drawing and turns mouse and keyboard input into room
 * edits: swapping rooms, moving walls and doors, changing a use. A press goes to grab, which notes
 * what could be dragged; once the pointer has moved far enough, dragTo builds an edit and preview
 * has the store try it. The last accepted edit waits in edit_ with its plan in previewPlan_ until
 * drop passes it to the store, which re-plans and calls setPlan. Rooms are stored as fractions of
 * the plot, hit-tested in drawing coordinates and mapped to the widget by the view's transform.
 */
#include "app/pages/room_edit_layer.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/components/layout.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "drawings/blueprint.h"
#include "engine/compass.h"
#include "i18n/i18n.h"
#include "i18n/units.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

constexpr double kWallGrab = 6;  // pixels either side of a wall
constexpr double kDoorGrab = 9;  // pixels around a door's centre
// A door's centre stays at least this far from both ends of its wall: on a 10 ft wall it can stand
// from 1.5 to 8.5 ft.
constexpr double kDoorHalfFt = 1.5;

bool isCourt(const Dyn& r) { return flagOf(r, "court"); }

bool holdsEntrance(const Dyn& r) {
    return lower(textOf(r, "label")).find("entrance") != std::string::npos;
}

// The floors are a list of pairs, the floor's name and an object holding "rects". The result
// points into the given plan, so it must not be used after that plan is replaced; it is null when
// the floor or its rectangles are missing.
const Dyn* rectsOf(const Dyn& plan, const std::string& floor) {
    if (!plan.is_object() || !plan.contains("rooms_floors") || !plan["rooms_floors"].is_array()) return nullptr;
    for (const Dyn& e : plan["rooms_floors"])
        if (e.is_array() && e.size() >= 2 && e[0] == floor && e[1].is_object() && e[1].contains("rects") &&
            e[1]["rects"].is_array())
            return &e[1]["rects"];
    return nullptr;
}

// The door's centre on a room's widget rectangle.
QPointF doorPoint(const QRectF& q, const std::string& side, double at) {
    // The position is a fraction of the side, counted from the top on L and R and from the left on
    // T and B. Any other side name counts as the bottom.
    if (side == "L") return {q.left(), q.top() + at * q.height()};
    if (side == "R") return {q.right(), q.top() + at * q.height()};
    if (side == "T") return {q.left() + at * q.width(), q.top()};
    return {q.left() + at * q.width(), q.bottom()};
}

// Distance from p to one side of q, measured only beside that side.
double sideDistance(const QRectF& q, const std::string& side, QPointF p) {
    const bool vertical = side == "L" || side == "R";
    const double along = vertical ? p.y() : p.x();
    const double a0 = vertical ? q.top() : q.left(), a1 = vertical ? q.bottom() : q.right();
    // Beyond the ends of the side the result is a huge number, so no grab distance reaches it.
    // Without this, a point far above a room but in line with its left wall would count as
    // touching that wall.
    if (along < a0 || along > a1) return 1e9;
    const double line = side == "L" ? q.left() : side == "R" ? q.right() : side == "T" ? q.top() : q.bottom();
    return std::fabs((vertical ? p.x() : p.y()) - line);
}

constexpr const char* kSides[] = {"L", "R", "T", "B"};

}  // namespace

// The reasons an edit is refused, as the engine gives them (translated when shown).
[[maybe_unused]] constexpr const char* kEditReasons[] = {
    TN("This plan has no room rectangles to edit"), TN("Not a room edit"), TN("No such floor"),
    TN("No such room on this floor"), TN("A room cannot be swapped with itself"),
    TN("The entrance stays at the main door"), TN("This wall has no room on its other side"),
    TN("The wall does not move"), TN("A room would be narrower than 3 ft"),
    TN("A room would fall below its minimum area"), TN("The rooms would overlap"), TN("A room needs a name"),
    TN("A courtyard has no door"), TN("The door would leave its wall"),
};

// Over the sheet the drawing is neither turned nor scaled, hence the identity transform. A null
// sheet_ is how the rest of the code recognises the zoom page, where open space pans and the layer
// opens no zoom itself.
RoomEditLayer::RoomEditLayer(PlanStore& store, PlanSheet* sheet)
    : RoomEditLayer(store, sheet, [sheet] { return EditView{sheet->sheetRect(), QTransform()}; }) {
    sheet_ = sheet;
}

RoomEditLayer::RoomEditLayer(PlanStore& store, QWidget* host, std::function<EditView()> view)
    : QWidget(host), store_(store), host_(host), view_(std::move(view)) {
    // Tracking delivers moves with no button held, which the hover cursors in mouseMoveEvent
    // depend on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(keyHint());
    setAttribute(Qt::WA_NoSystemBackground);
    // The layer is not in a layout, so it watches the host's resize events to keep covering it.
    host_->installEventFilter(this);
    setGeometry(host_->rect());
    setVisible(false);
}

bool RoomEditLayer::eventFilter(QObject* o, QEvent* e) {
    if (o == host_ && e->type() == QEvent::Resize) setGeometry(host_->rect());
    return QWidget::eventFilter(o, e);
}

// A new plan ends whatever drag was going on, since its indices and preview belong to the old one.
// The selection is carried over by label, because the same room may now stand at another index;
// with repeated labels the first one is taken. If the label is gone, the selection is dropped.
void RoomEditLayer::setPlan(const PlanRef& data, const std::string& floor, bool blueprint) {
    data_ = data;
    floor_ = floor;
    editable_ = blueprint && data_ && rectsOf(data_->plan, floor_);
    drag_ = grabbed_ = Drag::None;
    edit_ = Dyn();
    previewPlan_ = Dyn();
    selected_ = -1;
    if (editable_ && !selectedLabel_.empty()) {
        const Dyn& rects = *floorRects();
        for (size_t i = 0; i < rects.size(); ++i)
            if (textOf(rects[i], "label") == selectedLabel_) {
                selected_ = int(i);
                break;
            }
    }
    if (selected_ < 0) selectedLabel_.clear();
    setVisible(editable_);
    unsetCursor();
    update();
    if (selected_ >= 0) sayVerdict(data_->plan, selectedLabel_);
}

const Dyn* RoomEditLayer::floorRects() const { return data_ ? rectsOf(data_->plan, floor_) : nullptr; }

// Returns null for an index out of range, including the -1 that stands for no room, so callers can
// pass source_ or selected_ unchecked and test the result.
const Dyn* RoomEditLayer::rect(int index) const {
    const Dyn* rs = floorRects();
    return rs && index >= 0 && size_t(index) < rs->size() ? &(*rs)[size_t(index)] : nullptr;
}

EditView RoomEditLayer::view() const { return view_ ? view_() : EditView{QRectF(QWidget::rect()), QTransform()}; }

draw::Fit RoomEditLayer::fit() const {
    static const Dyn none;
    const draw::BlueprintPainter bp(data_ ? data_->plan : none, floor_);
    return bp.fitFor(view().area.size());
}

// Plan fractions become drawing coordinates here, before the view's zoom or turn. pointOf goes on
// to widget coordinates, and toDrawing takes a pointer position back the other way.
QPointF RoomEditLayer::at(double fx, double fy) const { return view().area.topLeft() + fit().p(fx, fy); }

QPointF RoomEditLayer::pointOf(double fx, double fy) const { return view().toWidget.map(at(fx, fy)); }

QPointF RoomEditLayer::toDrawing(QPointF p) const { return view().toWidget.inverted().map(p); }

// The square root of the determinant is the scale whatever the rotation: doubled in size and
// turned a quarter, the determinant is 4 and the scale 2. Grab distances are divided by it, so 6
// screen pixels become 3 drawing units and walls feel equally wide at each zoom.
double RoomEditLayer::pxScale() const {
    const QTransform m = view().toWidget;
    const double s = std::sqrt(std::fabs(m.determinant()));
    return s > 0 ? s : 1.0;
}

bool RoomEditLayer::turned() const {
    const QTransform m = view().toWidget;
    // After a quarter turn the x axis of the drawing runs along the screen's y axis, so m12
    // outweighs m11. The resize cursors are swapped in that case.
    return std::fabs(m.m12()) > std::fabs(m.m11());
}

double RoomEditLayer::pixelsPerFoot() const {
    const double len = data_ ? numberOf(data_->plan, "length") : 0;
    // The fitted width covers the plot's length: 600 units for 40 ft at scale 2 gives 30 pixels
    // per foot. The result is 0 when there is no usable length.
    return len > 0 ? fit().w / len * pxScale() : 0;
}

QRectF RoomEditLayer::rectOf(const Dyn& r) const {
    return QRectF(at(numberOf(r, "x"), numberOf(r, "y")), at(numberOf(r, "x") + numberOf(r, "w"), numberOf(r, "y") + numberOf(r, "h")));
}

// Rectangles include their edges, so a point exactly on a shared wall belongs to the room listed
// first.
int RoomEditLayer::roomAt(QPointF p) const {
    const Dyn* rs = floorRects();
    if (!rs) return -1;
    for (size_t i = 0; i < rs->size(); ++i)
        if (rectOf((*rs)[i]).contains(p)) return int(i);
    return -1;
}

// Names a room the way edits refer to it: the plain label for its first use, and the label with a
// count for later ones. With two rooms called "Bedroom" these are "Bedroom" and ["Bedroom", 2].
// The index must be valid, as it is not checked here.
Dyn RoomEditLayer::refOf(int index) const {
    const Dyn* rs = floorRects();
    const std::string label = textOf((*rs)[size_t(index)], "label");
    long n = 0;
    for (int i = 0; i <= index; ++i)
        if (textOf((*rs)[size_t(i)], "label") == label) ++n;
    return n == 1 ? Dyn(label) : Dyn::array({label, n});
}

// An index that names no room clears the selection, its tag and the status line. The callback
// hears about either outcome.
void RoomEditLayer::select(int index) {
    selected_ = rect(index) ? index : -1;
    selectedLabel_ = selected_ >= 0 ? textOf(*rect(selected_), "label") : std::string();
    update();
    if (onSelect) onSelect(selected_);
    if (selected_ >= 0) sayVerdict(data_->plan, selectedLabel_);
    else {
        tag_.clear();
        say(QString());
    }
}

void RoomEditLayer::say(const QString& text) {
    if (onStatus) onStatus(text);
    // A screen reader hears the line as the drawing's name while it has the focus.
    const QString name = text.isEmpty() ? keyHint() : text;
    // Drags repeat the same line on many moves; stopping here keeps the screen reader from being
    // notified again when nothing has changed.
    if (name == accessibleName()) return;
    setAccessibleName(name);
    QAccessibleEvent ev(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
}

void RoomEditLayer::tagFor(const Dyn& plan, const std::string& label) {
    tag_.clear();
    tagLabel_ = label;
    const Dyn* rs = rectsOf(plan, floor_);
    if (!rs) return;
    for (const Dyn& r : *rs) {
        if (textOf(r, "label") != label) continue;
        const RoomItem item{label, textOf(r, "code"), numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"), numberOf(r, "h")};
        const QString v = roomCardText(plan, item).verdict;
        // A room without a guide gets no tag, as tag_ was already cleared above.
        if (v.isEmpty()) return;
        // The mark's colour instead of the emoji: the tag is painted on every frame of a drag.
        const int space = v.indexOf(QLatin1Char(' '));
        // The leading emoji is cut off at the first space and the room's code put in front: "✅
        // Good" with code "NE" becomes "NE  Good". The colour is still chosen from the uncut text.
        tag_ = QString::fromStdString(textOf(r, "code")) + "  " + (space >= 0 ? v.mid(space + 1) : v);
        tagColour_ = v.startsWith(QStringLiteral("✅"))   ? QColor(0x16, 0xA3, 0x4A)
                     : v.startsWith(QStringLiteral("👍")) ? QColor(0x25, 0x63, 0xEB)
                     : v.startsWith(QStringLiteral("⚠")) ? QColor(0xDC, 0x26, 0x26)
                                                          : QColor(0x64, 0x74, 0x8B);
        return;
    }
}

void RoomEditLayer::paintTag(QPainter& c, const Dyn& plan) {
    if (tag_.isEmpty() || tagLabel_.empty()) return;
    const Dyn* rs = rectsOf(plan, floor_);
    if (!rs) return;
    const EditView v = view();
    for (const Dyn& r : *rs) {
        if (textOf(r, "label") != tagLabel_) continue;
        // The tag is laid out in widget coordinates, so its text keeps the same size at each zoom.
        const QRectF q = v.toWidget.mapRect(rectOf(r));
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        c.setFont(f);
        const QFontMetricsF fm(f, this);
        // The extra 40 pixels hold the coloured dot and the margins: the text starts 21 pixels in,
        // past the dot centred at 11.
        const double w = fm.horizontalAdvance(tag_) + 40, h = fm.height() + 8;
        const QRectF area = v.toWidget.mapRect(v.area).intersected(QRectF(QWidget::rect()));
        double x = std::clamp(q.center().x() - w / 2, area.left() + 4, area.right() - w - 4);
        // The tag goes above the room by preference, below it when the top of the visible drawing
        // is too near, and inside the room's upper edge when there is no space below either.
        double y = q.top() - h - 4;
        if (y < area.top() + 4) y = q.bottom() + 4;
        if (y + h > area.bottom() - 4) y = q.top() + 4;
        const QRectF box(x, y, w, h);
        c.setPen(QPen(tagColour_, 1.5));
        c.setBrush(QColor(0xFF, 0xFF, 0xFF, 235));
        c.drawRoundedRect(box, h / 2, h / 2);
        c.setPen(Qt::NoPen);
        c.setBrush(tagColour_);
        c.drawEllipse(QPointF(box.left() + 11, box.center().y()), 4.5, 4.5);
        c.setPen(QColor(0x29, 0x25, 0x24));
        c.drawText(box.adjusted(21, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, tag_);
        return;
    }
}

// Updates the painted tag and the spoken line from the same plan, so both describe the preview
// during a drag and the real plan otherwise.
void RoomEditLayer::sayVerdict(const Dyn& plan, const std::string& label) {
    tagFor(plan, label);
    const Dyn* rs = rectsOf(plan, floor_);
    if (!rs) return;
    for (const Dyn& r : *rs) {
        if (textOf(r, "label") != label) continue;
        const RoomItem item{label, textOf(r, "code"), numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"), numberOf(r, "h")};
        const RoomCardText t = roomCardText(plan, item);
        QString line = t.icon + " " + t.name + "  " + t.size;
        if (!t.verdict.isEmpty()) line += "  " + t.verdict;
        say(line);
        return;
    }
}

void RoomEditLayer::openZoom() {
    if (sheet_ && sheet_->onZoom) sheet_->onZoom(sheet_->zoomTitle(), SheetPainter());
}

// ---- pressing, dragging, dropping ----

void RoomEditLayer::grab(QPointF p) {
    pressAt_ = p;
    source_ = roomAt(p);
    side_.clear();
    grabbed_ = Drag::None;
    drag_ = Drag::Pending;
    const Dyn* r = rect(source_);
    if (!r) return;
    const QRectF q = rectOf(*r);
    if (!isCourt(*r) && r->contains("door") && (*r)["door"].is_string()) {
        const std::string side = (*r)["door"].get<std::string>();
        const double at = r->contains("door_at") ? numberOf(*r, "door_at") : 0.5;
        // The door is tried before the walls because its centre lies on one of them, and the wall
        // would otherwise win the press.
        if (QLineF(p, doorPoint(q, side, at)).length() <= kDoorGrab / pxScale()) {
            grabbed_ = Drag::Door;
            side_ = side;
            return;
        }
    }
    double best = kWallGrab / pxScale();
    for (const char* side : kSides) {
        const double d = sideDistance(q, side, p);
        // holdWall also stores the side and its limits, so it is asked just for walls at least as
        // near as the best so far. A refusal leaves the stored values alone, which means they end
        // up describing the nearest wall that can move.
        if (d > best || !holdWall(source_, side)) continue;
        best = d;
        grabbed_ = Drag::Wall;
    }
    // A courtyard cannot be picked up as a room, though its walls can be moved and another room
    // can be swapped with it.
    if (grabbed_ == Drag::None && !isCourt(*r)) grabbed_ = Drag::Room;
}

// Prepares a wall for moving and returns false, with nothing changed, when the store gives no
// range for it. On success source_, side_, wallFt_, lo_ and hi_ are set together, and wallTo
// relies on all of them.
bool RoomEditLayer::holdWall(int index, const std::string& side) {
    const Dyn* r = rect(index);
    if (!r) return false;
    const Dyn lim = store_.wallRange(floor_, refOf(index), side);
    if (!lim.is_object()) return false;
    source_ = index;
    side_ = side;
    const bool vertical = side_ == "L" || side_ == "R";
    const double len = numberOf(data_->plan, vertical ? "length" : "breadth");
    const double edge = side_ == "L" ? numberOf(*r, "x") : side_ == "R" ? numberOf(*r, "x") + numberOf(*r, "w")
                      : side_ == "T" ? numberOf(*r, "y") : numberOf(*r, "y") + numberOf(*r, "h");
    // On the half-foot grid where the rounding of the fractions allows.
    wallFt_ = edge * len;
    // Stored fractions are rounded, so a wall meant for 10 ft on a 30 ft plot may read 0.3333 * 30
    // = 9.999. It is within the tolerance of 0.003 ft here and is put back on 10.
    const double grid = std::round(wallFt_ * 2) / 2;
    if (std::fabs(wallFt_ - grid) <= 0.0001 * len + 1e-9) wallFt_ = grid;
    const double mn = lim["min"].get<double>(), mx = lim["max"].get<double>();
    // The store's range counts outward from the room as positive, while lo_ and hi_ are positions
    // along the plot. A left wall at 10 ft with a range of -2 to 3 can therefore stand from 7 to
    // 12 ft; for a right wall the same range gives 8 to 13.
    const bool end = side_ == "R" || side_ == "B";
    lo_ = end ? wallFt_ + mn : wallFt_ - mx;
    hi_ = end ? wallFt_ + mx : wallFt_ - mn;
    return true;
}

double RoomEditLayer::snapFt() { return appUnits().metres() ? 0.1 / 0.3048 : kSnapFt; }

// Takes the wanted position in feet along the plot and leaves the nearest acceptable edit in
// edit_, or none when the wall ends up where it began. holdWall must have succeeded first.
void RoomEditLayer::wallTo(double at) {
    const double snap = snapFt();
    // A position past a limit falls back to the last grid line inside it: with half-foot steps and
    // a limit of 12.3 ft the wall stops at 12. The tiny tolerance keeps a limit that lies on a
    // grid line from losing a whole step.
    if (at > hi_ + 1e-9) at = std::floor(hi_ / snap + 1e-9) * snap;
    if (at < lo_ - 1e-9) at = std::ceil(lo_ / snap - 1e-9) * snap;
    const bool end = side_ == "R" || side_ == "B";
    // Where a rounding of an area still refuses the last step, step back.
    for (int k = 0; k < 40; ++k) {
        const double axis = at - wallFt_;
        // Back at the starting position there is nothing to edit, so the preview goes and the
        // room's present verdict returns.
        if (std::fabs(axis) < 1e-6) {
            edit_ = previewPlan_ = Dyn();
            sayVerdict(data_->plan, textOf(*rect(source_), "label"));
            update();
            return;
        }
        // The edit counts outward as positive, so the sign flips for left and top walls: a left
        // wall going from 10 to 8.5 ft has an axis move of -1.5 and an edit of 1.5.
        const double by = std::round((end ? axis : -axis) * 10000) / 10000;
        const Dyn e = {{"op", "wall"}, {"floor", floor_}, {"room", refOf(source_)}, {"side", side_}, {"by", by}};
        // This edit has already been accepted and is on show, so trying it again on every small
        // pointer move would be wasted work.
        if (edit_ == e) return;
        preview(e);
        if (edit_.is_object()) return;
        // One grid step back toward the start. The limit of 40 tries also ends the loop when the
        // wall began between grid lines, where stepping back can jump over the start without
        // meeting it.
        at += axis > 0 ? -snap : snap;
    }
}

// Tries one edit and keeps it with its plan if the first reason is null, which means accepted. A
// refusal clears both, so edit_ being an object tells callers that dropping now would change
// something. source_ must name a room.
void RoomEditLayer::preview(const Dyn& edit) {
    RoomEditsResult r = store_.previewRoomEdits(Dyn::array({edit}));
    const std::string label = textOf(*rect(source_), "label");
    if (r.reasons.is_array() && !r.reasons.empty() && r.reasons[0].is_null()) {
        edit_ = edit;
        previewPlan_ = std::move(r.plan);
        sayVerdict(previewPlan_, label);
    } else {
        edit_ = Dyn();
        previewPlan_ = Dyn();
        setCursor(Qt::ForbiddenCursor);
        if (r.reasons.is_array() && !r.reasons.empty() && r.reasons[0].is_string())
            say(T(r.reasons[0].get<std::string>()));
    }
    update();
}

void RoomEditLayer::dragTo(QPointF p) {
    const Dyn* r = rect(source_);
    if (!r) return;
    const draw::Fit f = fit();
    if (drag_ == Drag::Room) {
        setCursor(Qt::ClosedHandCursor);
        const int t = roomAt(p);
        // An accepted swap with the same target needs no second try. A refused one is tried again
        // on each move, because the closed hand set just above has replaced the forbidden cursor
        // and preview brings it back.
        if (t == target_ && (edit_.is_object() || t < 0 || t == source_)) return;
        target_ = t;
        if (t < 0 || t == source_) {
            edit_ = previewPlan_ = Dyn();
            sayVerdict(data_->plan, textOf(*r, "label"));
            update();
            return;
        }
        preview({{"op", "swap"}, {"floor", floor_}, {"a", refOf(source_)}, {"b", refOf(t)}});
        return;
    }
    if (drag_ == Drag::Wall) {
        const bool vertical = side_ == "L" || side_ == "R";
        setCursor(vertical != turned() ? Qt::SplitHCursor : Qt::SplitVCursor);
        const double len = numberOf(data_->plan, vertical ? "length" : "breadth");
        const double px = (vertical ? f.w : f.h) / len;
        // Written this way round, the test also stops a NaN from a plan without dimensions.
        if (!(px > 0)) return;
        // The distance is measured from the press, so the wall does not jump to the pointer. At 15
        // units per foot a move of 40 is 2.67 ft, taking a wall from 10 to 12.67 and, on the
        // half-foot grid, to 12.5.
        const double moved = ((vertical ? p.x() - pressAt_.x() : p.y() - pressAt_.y())) / px;
        // Half a foot, or a tenth of a metre when lengths read in metres.
        const double snap = snapFt();
        wallTo(std::round((wallFt_ + moved) / snap) * snap);
        // wallTo may have met refusals on its way to an accepted step, and each of those set the
        // forbidden cursor.
        if (edit_.is_object()) setCursor(vertical != turned() ? Qt::SplitHCursor : Qt::SplitVCursor);
        return;
    }
    if (drag_ == Drag::Door) {
        setCursor(Qt::ClosedHandCursor);
        const QRectF q = rectOf(*r);
        std::string side = "L";
        double best = 1e18;
        for (const char* s : kSides) {
            const bool vertical = std::string(s) == "L" || std::string(s) == "R";
            const double line = *s == 'L' ? q.left() : *s == 'R' ? q.right() : *s == 'T' ? q.top() : q.bottom();
            // Clamping to the side's ends gives the true distance to the wall segment, so a
            // pointer outside the room still finds the nearest wall and the door can move round
            // corners.
            const double along = vertical ? std::clamp(p.y(), q.top(), q.bottom()) : std::clamp(p.x(), q.left(), q.right());
            const QPointF foot = vertical ? QPointF(line, along) : QPointF(along, line);
            const double d = QLineF(p, foot).length();
            if (d < best) {
                best = d;
                side = s;
            }
        }
        const bool vertical = side == "L" || side == "R";
        const double lenFt = vertical ? numberOf(*r, "h") * numberOf(data_->plan, "breadth") : numberOf(*r, "w") * numberOf(data_->plan, "length");
        const double lenPx = vertical ? q.height() : q.width();
        // A wall shorter than 3 ft cannot hold a door with its clearance at both ends, and the
        // clamp below would have its limits reversed. The previous edit stays as it is.
        if (!(lenPx > 0) || lenFt < 2 * kDoorHalfFt) return;
        double atFt = (vertical ? p.y() - q.top() : p.x() - q.left()) / lenPx * lenFt;
        // Pointing at nine tenths of a 10 ft wall gives 9 ft, which is held to 8.5 and stored as
        // the fraction 0.85.
        atFt = std::clamp(std::round(atFt / kSnapFt) * kSnapFt, kDoorHalfFt, lenFt - kDoorHalfFt);
        const double at = std::round(atFt / lenFt * 10000) / 10000;
        const Dyn e = {{"op", "door"}, {"floor", floor_}, {"room", refOf(source_)}, {"side", side}, {"at", at}};
        if (edit_ != e) preview(e);
    }
}

void RoomEditLayer::edit(const Dyn& e) {
    const auto why = store_.editRooms(Dyn::array({e}));  // re-plans: setPlan runs inside
    if (why) say(T(*why));
}

void RoomEditLayer::drop() {
    // A copy is needed, since edit_ is cleared before the store is called and setPlan clears it
    // again during the re-plan.
    const Dyn e = edit_;
    const Drag was = drag_;
    const Dyn* r = rect(source_);
    if (r) selectedLabel_ = textOf(*r, "label");  // the moved room stays selected
    drag_ = grabbed_ = Drag::None;
    previewPlan_ = Dyn();
    edit_ = Dyn();
    target_ = -1;
    unsetCursor();
    update();
    // After the edit the room pointer above may belong to a replaced plan, so it is used just in
    // the branch that edits nothing.
    if (e.is_object()) edit(e);
    else if (was != Drag::None) select(r ? source_ : -1);
}

void RoomEditLayer::cancel() {
    drag_ = grabbed_ = Drag::None;
    edit_ = previewPlan_ = Dyn();
    target_ = -1;
    unsetCursor();
    update();
    if (selected_ >= 0) sayVerdict(data_->plan, selectedLabel_);
    else say(QString());
}

void RoomEditLayer::mousePressEvent(QMouseEvent* e) {
    if (!editable_ || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    grab(toDrawing(e->position()));
    // The press is kept in widget pixels as well, because the drag threshold is a distance on the
    // screen while hit tests work in drawing coordinates.
    pressWidget_ = e->position();
    if (!sheet_ && grabbed_ == Drag::None) {
        // Open space on the zoom page: the view under the layer pans.
        drag_ = Drag::None;
        e->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
}

void RoomEditLayer::mouseMoveEvent(QMouseEvent* e) {
    if (!editable_) return e->ignore();
    const QPointF p = toDrawing(e->position());
    if (drag_ == Drag::Pending && (e->buttons() & Qt::LeftButton) && grabbed_ != Drag::None &&
        QLineF(e->position(), pressWidget_).length() >= QApplication::startDragDistance()) {
        drag_ = grabbed_;
        target_ = -1;
        // Selecting the room before the first dragTo gives the tag and status line the right room
        // to speak about.
        if (source_ != selected_) select(source_);
    }
    if (drag_ == Drag::Room || drag_ == Drag::Wall || drag_ == Drag::Door) {
        dragTo(p);
        return;
    }
    if (drag_ != Drag::None) return;
    // Hover: what a press here would grab.
    const int i = roomAt(p);
    const Dyn* r = rect(i);
    if (!r) return unsetCursor();
    const QRectF q = rectOf(*r);
    // Hovering asks the store for the wall's range as a press would, so a wall that cannot move
    // shows no resize cursor.
    for (const char* side : kSides)
        if (sideDistance(q, side, p) <= kWallGrab / pxScale() && store_.wallRange(floor_, refOf(i), side).is_object())
            return setCursor((*side == 'L' || *side == 'R') != turned() ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (isCourt(*r)) return setCursor(Qt::PointingHandCursor);
    setCursor(Qt::OpenHandCursor);
}

void RoomEditLayer::mouseReleaseEvent(QMouseEvent* e) {
    if (!editable_ || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
    // Still Pending means the pointer never moved far enough, so this is a click: it selects a
    // room, while a courtyard or open space on the sheet opens the zoom.
    if (drag_ == Drag::Pending) {
        drag_ = grabbed_ = Drag::None;
        const Dyn* r = rect(source_);
        if (r && !isCourt(*r)) select(source_);
        else if (sheet_ && sheet_->sheetRect().contains(e->position())) openZoom();
        return;
    }
    // Escape has already set drag_ to None, so letting go after it drops nothing.
    if (drag_ != Drag::None) drop();
}

void RoomEditLayer::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!sheet_) return e->ignore();  // the zoom page zooms in
    if (e->button() == Qt::LeftButton && sheet_->sheetRect().contains(e->position())) openZoom();
}

// ---- the keyboard ----

QString RoomEditLayer::keyHint() {
    return T("Arrow keys choose a room; Shift+F10 opens its menu; Ctrl+arrows move its wall out, Ctrl+Shift+arrows in.");
}

// The side of the drawing that lies toward an arrow key on the screen.
std::string RoomEditLayer::sideToward(int key) const {
    const QPointF dir = key == Qt::Key_Left ? QPointF(-1, 0) : key == Qt::Key_Right ? QPointF(1, 0)
                      : key == Qt::Key_Up   ? QPointF(0, -1) : QPointF(0, 1);
    // The key is a direction on the screen and has to be turned back into the drawing. With the
    // drawing turned a quarter clockwise, its top edge lies to the right, so the Right key gives
    // "T".
    QTransform back = view().toWidget.inverted();
    back.setMatrix(back.m11(), back.m12(), 0, back.m21(), back.m22(), 0, 0, 0, 1);  // a direction: no shift
    const QPointF d = back.map(dir);
    if (std::fabs(d.x()) >= std::fabs(d.y())) return d.x() < 0 ? "L" : "R";
    return d.y() < 0 ? "T" : "B";
}

// The nearest room (not a court) beyond the selected one toward an arrow key
// on the screen; from nothing selected, the room nearest the drawing's top left.
int RoomEditLayer::roomToward(int key) const {
    const Dyn* rs = floorRects();
    if (!rs) return -1;
    const QTransform m = view().toWidget;
    const Dyn* from = rect(selected_);
    const QPointF c = from ? m.map(rectOf(*from).center()) : m.mapRect(view().area).topLeft();
    int best = -1;
    double bestScore = 1e18;
    for (size_t i = 0; i < rs->size(); ++i) {
        if (int(i) == selected_ || isCourt((*rs)[i])) continue;
        const QPointF v = m.map(rectOf((*rs)[i]).center()) - c;
        double along = 0, across = 0;
        if (!from) along = std::hypot(v.x(), v.y());
        else if (key == Qt::Key_Left) along = -v.x(), across = v.y();
        else if (key == Qt::Key_Right) along = v.x(), across = v.y();
        else if (key == Qt::Key_Up) along = -v.y(), across = v.x();
        else along = v.y(), across = v.x();
        // Rooms level with the selected one or behind it do not count as lying toward the key.
        if (from && along <= 1) continue;
        // Sideways distance weighs double, so rooms straight ahead are preferred: one 100 pixels
        // ahead and 60 aside scores 220 and loses to one 200 straight ahead.
        const double score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

// Runs a whole drag in one key press: holdWall, wallTo, then the edit. The wall moves the way the
// arrow points in both modes; with Shift it is the opposite wall, so the Right key pushes the left
// wall rightward and the room shrinks.
void RoomEditLayer::stepWall(int key, bool inward) {
    if (selected_ < 0) return say(keyHint());
    const std::string side = sideToward(key);
    // Inward moves the wall on the far side of the room toward the key.
    const std::string wall = inward ? (side == "L" ? "R" : side == "R" ? "L" : side == "T" ? "B" : "T") : side;
    const int index = selected_;
    if (!holdWall(index, wall)) return say(T(edit_reason::kNoOtherSide));
    const double snap = snapFt();
    const bool towardEnd = (side == "R" || side == "B");
    const double at = std::round(wallFt_ / snap + (towardEnd ? 1 : -1)) * snap;
    // Cleared so that the result read after wallTo comes from this step alone.
    edit_ = Dyn();
    // wallTo reports through say, which changes the accessible name. Comparing the name before and
    // after shows whether a reason was given, and a general one is said if not.
    const QString before = accessibleName();
    wallTo(at);
    const Dyn e = edit_;
    edit_ = previewPlan_ = Dyn();
    source_ = -1;
    if (!e.is_object()) {
        // Nothing moved: the line already says why (or the room's verdict).
        if (accessibleName() == before) say(T(edit_reason::kStill));
        update();
        return;
    }
    edit(e);
}

void RoomEditLayer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && drag_ != Drag::None) {
        cancel();
        return;
    }
    if (!editable_) return QWidget::keyPressEvent(e);
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && drag_ == Drag::None) {
        if (mods & Qt::ControlModifier) stepWall(key, mods & Qt::ShiftModifier);
        else if (const int to = roomToward(key); to >= 0) select(to);
        // The arrow is used up even when no room lies that way, so it does not travel on to a
        // parent widget.
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && (mods & Qt::ShiftModifier))) {
        openMenu();
        return;
    }
    if (sheet_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        openZoom();
        return;
    }
    QWidget::keyPressEvent(e);
}

void RoomEditLayer::openMenu() {
    if (selected_ < 0) return say(keyHint());
    QMenu* menu = menuFor(selected_);
    if (!menu) return;
    const QPointF at = view().toWidget.map(rectOf(*rect(selected_)).center());
    // popup returns at once; the menu runs from the event loop and deletes itself when it closes.
    menu->popup(mapToGlobal(at.toPoint()));
}

void RoomEditLayer::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // A mouse press brings its own selection and status line, so the room or the key hint is
    // spoken just for focus that arrives another way.
    if (e->reason() != Qt::MouseFocusReason) {
        if (selected_ >= 0) sayVerdict(data_->plan, selectedLabel_);
        else say(keyHint());
    }
    update();
}

void RoomEditLayer::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

// ---- the context menu ----

QMenu* RoomEditLayer::menuFor(int index) {
    // Open space and courtyards have no menu, so callers must expect null.
    const Dyn* r = rect(index);
    if (!r || isCourt(*r)) return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool entrance = holdsEntrance(*r);
    QMenu* swap = menu->addMenu(T("Swap with…"));
    // A room holding the entrance can be neither swapped nor given another use; both submenus stay
    // visible but disabled, and it is missing from the other rooms' swap lists.
    swap->setEnabled(!entrance);
    const Dyn& rects = *floorRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (int(i) == index || holdsEntrance(rects[i])) continue;
        const QString name = isCourt(rects[i]) ? T("Courtyard") + " · " + QString::fromStdString(textOf(rects[i], "code"))
                                               : QString::fromStdString(nak::tl(textOf(rects[i], "label")));
        // The edit is built now and captured by value, so the action does not depend on indices or
        // pointers into a plan that may be replaced while the menu is open.
        const Dyn e = {{"op", "swap"}, {"floor", floor_}, {"a", refOf(index)}, {"b", refOf(int(i))}};
        const std::string label = textOf(*r, "label");
        swap->addAction(name, this, [this, e, label] {
            // Set before the edit because setPlan looks up the selection by this label during the
            // re-plan.
            selectedLabel_ = label;
            edit(e);
        });
    }
    QMenu* use = menu->addMenu(T("Change use"));
    use->setEnabled(!entrance);
    for (const std::string& l : useLabels(data_->plan)) {
        if (l == textOf(*r, "label")) continue;
        const Dyn e = {{"op", "use"}, {"floor", floor_}, {"room", refOf(index)}, {"label", l}};
        use->addAction(QString::fromStdString(nak::tl(l)), this, [this, e, l] {
            // The room will carry its new label after the re-plan, so that is the one to select.
            selectedLabel_ = l;
            edit(e);
        });
    }
    menu->addSeparator();
    QAction* reset = menu->addAction(T("Reset edits"), this, [this] { store_.resetEdits(); });
    reset->setEnabled(!store_.roomEdits().empty());
    return menu;
}

void RoomEditLayer::contextMenuEvent(QContextMenuEvent* e) {
    if (!editable_ || drag_ != Drag::None) return;
    if (e->reason() == QContextMenuEvent::Keyboard) return openMenu();
    const int i = roomAt(toDrawing(e->pos()));
    // The menu is made before selecting, so a right click where there is none leaves the selection
    // as it was.
    QMenu* menu = menuFor(i);
    if (!menu) return;
    select(i);
    menu->popup(e->globalPos());
}

// ---- painting ----

void RoomEditLayer::paintEvent(QPaintEvent*) {
    if (!editable_ || !data_) return;
    QPainter c(this);
    c.setRenderHint(QPainter::Antialiasing);
    const EditView v = view();
    // While dragging: the plan as the drop would leave it.
    if (previewPlan_.is_object()) {
        // The preview goes over the host's drawing with the view's own transform and clip.
        // Restoring afterwards returns the painter to widget coordinates, which the outlines and
        // the tag expect.
        c.save();
        c.setTransform(v.toWidget);
        c.setClipRect(v.area);
        draw::paintBlueprint(c, v.area, previewPlan_, floor_, uiTranslate());
        c.restore();
    }
    const Dyn& shown = previewPlan_.is_object() ? previewPlan_ : data_->plan;
    const Dyn* rs = rectsOf(shown, floor_);
    if (!rs) return;
    const QColor accent(0xD9, 0x77, 0x06);
    auto outline = [&](const Dyn& r, const QColor& col, double width, Qt::PenStyle style) {
        QPen pen(col, width, style);
        pen.setJoinStyle(Qt::MiterJoin);
        c.setPen(pen);
        c.setBrush(Qt::NoBrush);
        // The rectangle shrinks by half the pen's width, so a 3 pixel line lies wholly inside the
        // room and does not spill over its neighbour.
        c.drawRect(v.toWidget.mapRect(rectOf(r)).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    };
    const std::string moving = source_ >= 0 && rect(source_) ? textOf(*rect(source_), "label") : std::string();
    if (drag_ == Drag::Room && target_ >= 0 && target_ < int(rs->size()))
        outline((*rs)[size_t(target_)], edit_.is_object() ? accent : QColor(0xDC, 0x26, 0x26), 3, Qt::DashLine);
    // During a drag the outline follows the room being moved by its label, which finds it at its
    // new place in the preview; otherwise it marks the selected room.
    const std::string& sel = dragging() && !moving.empty() ? moving : selectedLabel_;
    for (const Dyn& r : *rs)
        if (!sel.empty() && textOf(r, "label") == sel) {
            outline(r, accent, 3, Qt::SolidLine);
            break;
        }
    if (hasFocus()) {
        // The focus ring: the drawing's rooms take the arrow keys.
        c.setPen(QPen(accent, 2, Qt::DotLine));
        c.setBrush(Qt::NoBrush);
        c.drawRect(v.toWidget.mapRect(v.area).intersected(QRectF(QWidget::rect())).adjusted(2, 2, -2, -2));
    }
    // The verdict of the room in the zone it stands in (or would, on the drop).
    if (!sel.empty() && (previewPlan_.is_object() || drag_ == Drag::None || drag_ == Drag::Pending)) paintTag(c, shown);
}

}  // namespace nak::app
