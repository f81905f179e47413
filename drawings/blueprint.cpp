/*
 * Turns one floor of a plan record into a drawing on a QPainter, with plan fractions mapped to
 * canvas units by a single Fit. BlueprintPainter::paint sets up the clip and any zoom, then hands
 * over to draw, which layers the sheet from back to front: setback line, rooms, windows, plot
 * outline, utilities, rings, doors and entrance. Rooms come either from a grid of cells or from a
 * list of rectangles, depending on which field the record has. Texts that are painted late on the
 * ground floor are reserved in a TextPlaces before the rooms, so the order of steps in draw
 * matters. Label values are built by helpers that serve both the reserving and the painting.
 */
#include "drawings/blueprint.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>

#include "drawings/text_places.h"
#include "engine/numerics.h"
#include "i18n/units.h"

namespace nak::draw {

namespace {

// Stands in where there is no plan, or where a floor entry has no second item, so the readers
// below can take a reference in every case.
const Dyn kNull;

// A number as the record prints it: integers plain, reals shortest.
QString numText(const Dyn& v) {
    if (v.is_number()) return QString::fromStdString(writeJson(v));
    return QString::fromStdString(toText(v));
}

// Share of a side, passed through pyInt: 0.25 of 40 gives pyInt(10.0). A product that is NaN or
// infinite becomes 0, since it has no integer value.
long long feet(double frac, double side) {
    const double v = frac * side;
    return std::isfinite(v) ? pyInt(v) : 0;
}

// The key names are parameters because records store boxes under different ones: cells use x, y,
// w, h, while grid rooms use bx, by, bw, bh.
QRectF fracRect(const Fit& fit, const Dyn& m, const char* x, const char* y, const char* w, const char* h) {
    return fit.r(numberOf(m, x), numberOf(m, y), numberOf(m, w), numberOf(m, h));
}

const QColor kWall(0x57, 0x53, 0x4e);
// The court's label: the stone of the roads was too faint on the court's
// yellow (2.3 : 1); this darker stone reads at 4.9 : 1.
const QColor kCourtLabel(0x71, 0x6a, 0x64);

// A court's name at its usual size, or smaller where the court is narrower
// than the word (down to a floor), so that the word stays whole; only then
// is it cut with "…".
void courtLabel(QPainter& c, const QString& text, const QRectF& q, double u) {
    const TextStyle st{.color = kCourtLabel, .maxWidth = q.width()};
    double size = 6.5 * u;
    // Measured with a practically unlimited width, so the result is the length of the whole word,
    // neither wrapped nor cut.
    const double natural = layoutText(text, q.center(), size, {.maxWidth = 1e9}, c.device()).box.width();
    // With u = 2 the usual size is 13. A word 52 wide in a court 40 wide shrinks to 13 * 39 / 52 =
    // 9.75; one 104 wide would need 4.875 and stops at the floor of 8. The 0.5 * u held back keeps
    // the scaled word just under the limit.
    if (natural > q.width()) size = std::max(4 * u, size * (q.width() - 0.5 * u) / natural);
    _placedText(c, text, q.center(), size, st, q, std::min(4 * u, size));
}

// Rooms of a floor from the irregular-plot grid: "bp_cells" and "bp_floors".
void gridRooms(QPainter& c, const Fit& fit, const Dyn& plan, const Dyn& rects, const Translate& tr) {
    // Paints in layers: cell fills, furniture, cell walls, outlines of split rooms, and last the
    // doors and labels. Cells carry colour and walls; the entries of rects carry furniture, doors
    // and names.
    const double u = fit.u;
    const Dyn& cells = field(plan, "bp_cells");
    c.save();
    c.setRenderHint(QPainter::Antialiasing, false);  // cells meet edge to edge
    c.setPen(Qt::NoPen);
    if (cells.is_array())
        for (const Dyn& cell : cells) {
            c.setBrush(zoneFill(textOf(cell, "code")));
            c.drawRect(fracRect(fit, cell, "x", "y", "w", "h"));
        }
    c.restore();
    // Furniture goes in before the walls, so a piece touching a wall has the wall line over its
    // edge.
    for (const Dyn& r : rects)
        if (field(r, "furn").is_array())
            for (const Dyn& piece : field(r, "furn")) _furniture(c, piece, fit);
    c.setPen(_stroke(kWall, 2.4 * u));
    c.setBrush(Qt::NoBrush);
    if (cells.is_array())
        for (const Dyn& cell : cells) {
            const QRectF q = fracRect(fit, cell, "x", "y", "w", "h");
            // Each side of a cell has its own wall flag. Sides without one stay open, which lets
            // several cells read as a single room.
            if (field(cell, "wt") == true) c.drawLine(q.topLeft(), q.topRight());
            if (field(cell, "wb") == true) c.drawLine(q.bottomLeft(), q.bottomRight());
            if (field(cell, "wl") == true) c.drawLine(q.topLeft(), q.bottomLeft());
            if (field(cell, "wr") == true) c.drawLine(q.topRight(), q.bottomRight());
        }
    // A room marked split gets a full outline of its own, thinner than the cell walls (1.6 against
    // 2.4 units).
    c.setPen(_stroke(kWall, 1.6 * u));
    for (const Dyn& r : rects)
        if (field(r, "split") == true) c.drawRect(fracRect(fit, r, "bx", "by", "bw", "bh"));
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");
    // Doors need the walls to be finished, because _door paints a gap over the wall line; a wall
    // drawn afterwards would close it again.
    for (const Dyn& r : rects) {
        const QRectF q = fracRect(fit, r, "bx", "by", "bw", "bh");
        _door(c, q, textOf(r, "door"), u, 0.34);
        if (textOf(r, "code") == "C") {
            courtLabel(c, tr.text("Courtyard"), q, u);
        } else {
            // The grid stores only fractions, so sizes in feet are worked out here: bw 0.25 on a
            // length of 40 gives 10. showSize receives both the exact products and their integer
            // texts from feet.
            const double w = numberOf(r, "bw") * length, h = numberOf(r, "bh") * breadth;
            const QString dims = QString::fromStdString(showSize(w, h, std::to_string(feet(numberOf(r, "bw"), length)),
                                                                 std::to_string(feet(numberOf(r, "bh"), breadth))));
            _roomLabel(c, q, tr.label(textOf(r, "label")), dims, u);
        }
    }
}

// Rooms of a floor from the dissection: "rooms_floors".
void dissectedRooms(QPainter& c, const Fit& fit, const Dyn& plan, const Dyn& floor, const Translate& tr) {
    const double u = fit.u;
    const Dyn& corridor = field(floor, "corridor");
    static const Dyn none = Dyn::array();
    // A floor without a list of rects is treated as having an empty one: the room loops do
    // nothing, and a corridor can still be drawn.
    const Dyn& rects = field(floor, "rects").is_array() ? field(floor, "rects") : none;
    // The fills' edges lie under the room outlines: no edge smoothing needed.
    c.save();
    c.setRenderHint(QPainter::Antialiasing, false);
    c.setPen(Qt::NoPen);
    // The corridor is filled before the rooms, so where the two overlap the room's colour wins.
    if (corridor.is_object()) {
        c.setBrush(hexC("#eef2f6"));
        c.drawRect(fracRect(fit, corridor, "x", "y", "w", "h"));
    }
    for (const Dyn& r : rects) {
        // Here a courtyard is known by its "court" flag, which overrides the zone colour; the grid
        // variant goes by the code "C" instead.
        c.setBrush(field(r, "court") == true ? hexC("#fef9c3") : zoneFill(textOf(r, "code")));
        c.drawRect(fracRect(fit, r, "x", "y", "w", "h"));
    }
    c.restore();
    for (const Dyn& r : rects)
        if (field(r, "furn").is_array())
            for (const Dyn& piece : field(r, "furn")) _furniture(c, piece, fit);
    for (const Dyn& r : rects) {
        const QRectF q = fracRect(fit, r, "x", "y", "w", "h");
        c.setPen(_stroke(kWall, 2 * u));
        c.setBrush(Qt::NoBrush);
        c.drawRect(q);
        // Each door follows its own room's outline so that its gap cuts through that line. A
        // numeric door_at moves the door along the wall; anything else leaves it in the middle.
        _door(c, q, textOf(r, "door"), u, 0.32, field(r, "door_at").is_number() ? numberOf(r, "door_at") : 0.5);
        if (field(r, "court") == true) {
            courtLabel(c, tr.text("Courtyard"), q, u);
        } else {
            // These rooms carry their sizes in feet already, so the record's own numbers are
            // printed without going through the plan's length and breadth.
            const QString dims = QString::fromStdString(showSize(numberOf(r, "wft"), numberOf(r, "hft"),
                                                                 numText(field(r, "wft")).toStdString(),
                                                                 numText(field(r, "hft")).toStdString()));
            _roomLabel(c, q, tr.label(textOf(r, "label")), dims, u);
        }
    }
    if (corridor.is_object()) {
        const std::string label = field(plan, "corridor_label").is_string() ? textOf(plan, "corridor_label") : "Corridor";
        const QRectF q = fracRect(fit, corridor, "x", "y", "w", "h");
        const QString text = tr.text(label);
        const TextStyle st{.color = hexC("#64748b")};
        // A corridor too narrow for its name, and taller than wide, is
        // labelled along its length so the name stays inside its walls.
        const double textW = layoutText(text, q.center(), 6 * u, st, c.device()).box.width();
        // With u = 2, a name 60 wide in a corridor 40 by 200 is turned, as 60 > 36 and 200 > 40.
        // In a corridor 40 wide and 30 tall it stays level, since turning would give it even less
        // room.
        if (textW > q.width() - 2 * u && q.height() > q.width()) {
            c.save();
            // Moving the origin to the corridor's centre before rotating makes the text turn about
            // that point. That is why it is anchored at (0, 0) and its width limit comes from the
            // corridor's height.
            c.translate(q.center());
            c.rotate(-90);
            _text(c, text, QPointF(0, 0), 6 * u, {.color = st.color, .maxWidth = q.height() - 4 * u});
            c.restore();
        } else {
            _text(c, text, q.center(), 6 * u, st);
        }
    }
}

void windows(QPainter& c, const Fit& fit, const Dyn& list) {
    if (!list.is_array()) return;
    // The pens form the outer loop: every window gets its blue line first, then every window its
    // white core. The core leaves (3 - 0.9) / 2 = 1.05 units of blue on each side, and where
    // windows meet no blue line crosses a white one.
    for (const QPen& pen : {_stroke(hexC("#7dd3fc"), 3 * fit.u), _stroke(Qt::white, 0.9 * fit.u)}) {
        c.setPen(pen);
        for (const Dyn& w : list) {
            const double x = numberOf(w, "x"), y = numberOf(w, "y"), len = numberOf(w, "len");
            const bool horizontal = textOf(w, "o") == "H";
            // len is a fraction of the side the window runs along: of the plan's width for "H", of
            // its height for any other value.
            c.drawLine(fit.p(x, y), horizontal ? fit.p(x + len, y) : fit.p(x, y + len));
        }
    }
}

// A label drawn over the rooms: its text, anchor, size and style.
struct Label {
    // Holds all that is needed both to measure a text and to paint it, so the space reserved for
    // it matches what is drawn later.
    QString text;
    QPointF anchor;
    double size;
    TextStyle style;
};

// The site utilities' short names at the centres of their boxes.
std::vector<Label> utilityLabels(const Fit& fit, const Dyn& utils, const Translate& tr) {
    // Called twice for one drawing: by draw to reserve the places and by siteUtilities to paint. A
    // change to size or anchor here reaches both.
    std::vector<Label> out;
    if (!utils.is_array()) return out;
    const double u = fit.u;
    for (const Dyn& s : utils) {
        const bool sump = textOf(s, "code") == "NE";
        const QRectF q = fracRect(fit, s, "x", "y", "w", "h");
        // The name stays inside its box: a longer one wraps at a space or is cut with "…".
        out.push_back({tr.text(textOf(s, "short")), q.center(), 5 * u,
                       {.color = hexC(sump ? "#0369a1" : "#57534e"), .maxWidth = q.width() - 2 * u, .weight = 700}});
    }
    return out;
}

void siteUtilities(QPainter& c, const Fit& fit, const Dyn& utils, const Translate& tr) {
    if (!utils.is_array()) return;
    const double u = fit.u;
    for (const Dyn& s : utils) {
        const bool sump = textOf(s, "code") == "NE";
        const QRectF q = fracRect(fit, s, "x", "y", "w", "h");
        c.setPen(Qt::NoPen);
        c.setBrush(hexC(sump ? "#dbeafe" : "#e7e5e4"));
        roundRect(c, q, 2 * u);
        dashedPath(c, {q.topLeft(), q.topRight(), q.bottomRight(), q.bottomLeft()},
                   _stroke(hexC(sump ? "#0284c7" : "#78716c"), 0.9 * u), 3 * u, 2 * u);
    }
    // Names wait until all the boxes are painted, so a box later in the list cannot cover the name
    // of an earlier one.
    for (const Label& l : utilityLabels(fit, utils, tr)) _text(c, l.text, l.anchor, l.size, l.style);
}

void familyDoors(QPainter& c, const Fit& fit, const Dyn& doors, const Translate& tr) {
    if (!doors.is_array()) return;
    const double u = fit.u;
    for (const Dyn& d : doors) {
        const double x = numberOf(d, "x"), y = numberOf(d, "y");
        const QPointF p = fit.p(x, y);
        c.setPen(Qt::NoPen);
        c.setBrush(hexC("#059669"));
        c.drawEllipse(p, 3.8 * u, 3.8 * u);
        const QString text = tr.text("Family door") + " → " + tr.text(textOf(d, "to"));
        // The text runs towards the middle of the plan. A door at x = 1, y = 0.3 has its text end
        // 6 units left of the dot and sit 9 units lower; one in the bottom half has it 6 units
        // higher.
        const bool left = x < 0.5;
        const QPointF anchor = p + QPointF(left ? 6 * u : -6 * u, y < 0.5 ? 9 * u : -6 * u);
        _text(c, text, anchor, 6.5 * u,
              {.align = left ? Qt::AlignLeft : Qt::AlignRight, .color = hexC("#047857"), .weight = 700});
    }
}

// Declared ahead because entranceLabel, just below, needs it before its definition.
std::optional<QPointF> entrancePoint(const Dyn& plan);

// The entrance's "IN" beside its dot.
std::optional<Label> entranceLabel(const Fit& fit, const Dyn& plan, const Translate& tr) {
    // No known entrance means no label. Otherwise the text starts 11 units from the point, which
    // clears the dot of radius 4.5 that draw puts there, and it runs inward like the family door
    // texts.
    const auto e = entrancePoint(plan);
    if (!e) return std::nullopt;
    const double u = fit.u;
    const QPointF d = fit.p(e->x(), e->y());
    const bool left = e->x() < 0.5;
    return Label{tr.text("IN"), d + QPointF(left ? 11 * u : -11 * u, 0), 7 * u,
                 {.align = left ? Qt::AlignLeft : Qt::AlignRight, .color = hexC("#b45309"), .weight = 700}};
}

std::optional<QPointF> entrancePoint(const Dyn& plan) {
    // A stored position with two numbers takes precedence over the compass code.
    const Dyn& pos = field(plan, "ent_pos");
    if (pos.is_array() && pos.size() >= 2 && pos[0].is_number() && pos[1].is_number())
        return QPointF(toNumber(pos[0]), toNumber(pos[1]));
    // North is the top edge, y = 0. Corner codes lie on the east or west wall, 0.16 of the height
    // from the corner, so "SE" is (1.0, 0.84). An unknown code gives no point, and then neither
    // dot nor "IN" appears.
    const std::string ent = textOf(plan, "ent");
    if (ent == "N") return QPointF(0.5, 0.0);
    if (ent == "S") return QPointF(0.5, 1.0);
    if (ent == "E") return QPointF(1.0, 0.5);
    if (ent == "W") return QPointF(0.0, 0.5);
    if (ent == "NE") return QPointF(1.0, 0.16);
    if (ent == "NW") return QPointF(0.0, 0.16);
    if (ent == "SE") return QPointF(1.0, 0.84);
    if (ent == "SW") return QPointF(0.0, 0.84);
    return std::nullopt;
}

}  // namespace

namespace {

// The outline the user's plot has, in plan fractions: the "poly" of an
// irregular or free-form plan (none for a rectangle).
std::vector<QPointF> plotOutline(const Dyn& plan) {
    std::vector<QPointF> out;
    if (!(field(plan, "irregular") == true || field(plan, "freeform") == true)) return out;
    const Dyn& poly = field(plan, "poly");
    if (!poly.is_array()) return out;
    for (const Dyn& q : poly)
        if (q.is_array() && q.size() >= 2 && q[0].is_number() && q[1].is_number()) {
            // Points may lie outside 0 to 1, since a plot can reach beyond the footprint; fitFor
            // widens the margins for them. Entries that are malformed or not finite are dropped
            // and their neighbours join up.
            const double x = toNumber(q[0]), y = toNumber(q[1]);
            if (std::isfinite(x) && std::isfinite(y)) out.emplace_back(x, y);
        }
    // Fewer than three usable points enclose no area, so the plan is treated as having no outline.
    if (out.size() < 3) out.clear();
    return out;
}

}  // namespace

// Also used by paint to locate the focused room, so it has to give the same fit as the one draw
// uses for that size.
Fit BlueprintPainter::fitFor(QSizeF size) const {
    const Dyn& p = plan ? *plan : kNull;
    const double length = numberOf(p, "length"), breadth = numberOf(p, "breadth"), setback = numberOf(p, "setback");
    const bool sized = length > 0 && breadth > 0;
    // Margins are fractions of the footprint: a setback of 3 on a 40 by 30 plan gives 0.075 and
    // 0.1. Without positive sides they stay 0, which avoids dividing by zero.
    double mx = setback > 0 && sized ? setback / length : 0, my = setback > 0 && sized ? setback / breadth : 0;
    // Corners drawn out beyond the footprint stay on the sheet.
    for (const QPointF& q : plotOutline(p)) {
        // The larger need wins on each axis: a corner at x = 1.2 raises mx from 0.075 to 0.2.
        mx = std::max({mx, -q.x(), q.x() - 1});
        my = std::max({my, -q.y(), q.y() - 1});
    }
    // The cap of 1.0 holds each margin to one footprint side, so a far-off corner cannot shrink
    // the plan to nothing.
    return Fit::of(size, length, breadth, _ringPad(size), std::min(mx, 1.0), std::min(my, 1.0));
}

double BlueprintPainter::aspect(const Dyn& plan) {
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth"), setback = numberOf(plan, "setback");
    // A 40 by 30 plan with a setback of 3 gives 52 / 42, about 1.24. Missing sides can make this
    // NaN, infinite or negative, and the sheet is then square.
    const double a = (length + 4 * setback) / (breadth + 4 * setback);
    return std::isfinite(a) && a > 0 ? a : 1.0;
}

void BlueprintPainter::draw(QPainter& c, QSizeF size) const {
    // The background comes before any check, so an unusable plan still leaves a blank sheet.
    c.fillRect(QRectF(QPointF(0, 0), size), warmWhite());
    if (!plan || !plan->is_object()) return;
    const Dyn& p = *plan;
    const double length = numberOf(p, "length"), breadth = numberOf(p, "breadth"), setback = numberOf(p, "setback");
    // Written as a negated test so that NaN is turned away along with zero and negative sides.
    if (!(length > 0) || !(breadth > 0)) return;
    const Fit fit = fitFor(size);
    const double u = fit.u;
    // The texts drawn over the rooms later keep their places: the room
    // labels make way for them.
    TextPlaces places(c, QRectF(QPointF(0, 0), size));
    // Reserving has to happen before the rooms are drawn, because _roomLabel looks up the taken
    // places through the painter. Other floors reserve nothing, as utilities and entrance are
    // drawn on the ground floor only.
    if (floor == "Ground Floor") {
        // The sump and septic boxes are drawn over the rooms: a room's name
        // does not hide under one.
        if (const Dyn& utils = field(p, "site_utils"); utils.is_array())
            for (const Dyn& s : utils) places.take(c, fracRect(fit, s, "x", "y", "w", "h"));
        for (const Label& l : utilityLabels(fit, field(p, "site_utils"), tr))
            places.take(c, layoutText(l.text, l.anchor, l.size, l.style, c.device()).box);
        if (const auto l = entranceLabel(fit, p, tr))
            places.take(c, layoutText(l->text, l->anchor, l->size, l->style, c.device()).box);
    }
    if (setback > 0) {
        // Converts the setback from feet to canvas units per axis: 3 of 40 feet on a footprint 400
        // wide is 30.
        const double gx = setback / length * fit.w, gy = setback / breadth * fit.h;
        const QRectF plot(fit.ox - gx, fit.oy - gy, fit.w + 2 * gx, fit.h + 2 * gy);
        dashedPath(c, {plot.topLeft(), plot.topRight(), plot.bottomRight(), plot.bottomLeft()},
                   _stroke(hexC("#b45309"), 1.2 * u), 5 * u, 3 * u);
        _text(c, tr.text("plot / setback"), QPointF(plot.center().x(), plot.top() - 5 * u), 6 * u,
              {.color = hexC("#b45309")});
    }
    const Dyn& roomsFloors = field(p, "rooms_floors");
    // Only a null rooms_floors leads to the grid. If the field is present but lacks this floor,
    // the grid is not tried: the return leaves just the sheet and the setback line.
    if (roomsFloors.is_null()) {
        const Dyn* entry = _floorOf(field(p, "bp_floors"), floor);
        if (!entry) return;
        static const Dyn none = Dyn::array();
        gridRooms(c, fit, p, entry->size() > 1 && (*entry)[1].is_array() ? (*entry)[1] : none, tr);
    } else {
        const Dyn* entry = _floorOf(roomsFloors, floor);
        if (!entry) return;
        dissectedRooms(c, fit, p, entry->size() > 1 ? (*entry)[1] : kNull, tr);
    }
    // Windows follow the rooms so that their strokes lie on top of the wall lines.
    windows(c, fit, field(field(p, "win_floors"), floor.c_str()));
    // The boundary the user has: cut corners cut, extended ones drawn out.
    if (const std::vector<QPointF> outline = plotOutline(p); !outline.empty()) {
        QPolygonF poly;
        for (const QPointF& q : outline) poly << fit.p(q.x(), q.y());
        c.setPen(_stroke(kWall, 1.6 * u, Qt::RoundJoin));
        c.setBrush(Qt::NoBrush);
        c.drawPolygon(poly);
    }
    const bool ground = floor == "Ground Floor";
    if (ground) siteUtilities(c, fit, field(p, "site_utils"), tr);
    // Upper floors pass an empty set, so they get the same ring with no bests in it.
    const std::set<std::string> bests = ground ? _bestsOf(p) : std::set<std::string>{};
    const Dyn& chakra = field(p, "chakra");
    // A chakra object replaces the pada ring with its own lines and ring, and its tilt turns the
    // north arrow, which stands outside the footprint's top left corner.
    if (!chakra.is_object()) {
        _padaRing(c, fit, bests, u);
    } else {
        _chakraLines(c, fit, chakra, u);
        _chakraRing(c, fit, chakra, bests, u);
        _north(c, QPointF(fit.ox - 13 * u, fit.oy - 10 * u), numberOf(chakra, "tilt"), 0.8 * u);
    }
    if (!ground) return;
    familyDoors(c, fit, field(p, "side_doors"), tr);
    if (const auto e = entrancePoint(p)) {
        const QPointF d = fit.p(e->x(), e->y());
        c.setPen(Qt::NoPen);
        c.setBrush(hexC("#b45309"));
        c.drawEllipse(d, 4.5 * u, 4.5 * u);
        if (const auto l = entranceLabel(fit, p, tr)) _text(c, l->text, l->anchor, l->size, l->style);
    }
}

void BlueprintPainter::paint(QPainter& c, const QRectF& area) const {
    const QSizeF size = area.size();
    c.save();
    c.translate(area.topLeft());
    // Intersecting keeps any clip the caller has set, while the zoomed drawing cannot spill out of
    // the area.
    c.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    c.setRenderHint(QPainter::Antialiasing);
    c.setRenderHint(QPainter::TextAntialiasing);
    if (!focus || !plan) {
        draw(c, size);
    } else {
        // The background that draw paints is moved and scaled along with the plan, so it may leave
        // part of the area bare, for instance around a corner room. This fill covers that part.
        c.fillRect(QRectF(QPointF(0, 0), size), warmWhite());
        const Fit fit = fitFor(size);
        const QRectF R = fit.r(focus->x(), focus->y(), focus->width(), focus->height());
        const double m = std::max(R.width(), R.height());
        // Breathing space around the room, both sides together. A room of 100 by 60 gets 2 * (8 +
        // 3) = 22, so on a 400 by 300 sheet the scale is min(400 / 122, 300 / 82), about 3.28.
        const double g = 2 * (0.08 * m + 3);
        const double s = std::min(size.width() / (R.width() + g), size.height() / (R.height() + g));
        const QPointF mid(size.width() / 2, size.height() / 2);
        c.save();
        // Read from the last call to the first: the room's centre moves to the origin, is scaled
        // there, and then goes to the middle of the sheet.
        c.translate(mid);
        c.scale(s, s);
        c.translate(-R.center());
        draw(c, size);
        c.restore();
        // The room's place after the zoom, computed by hand because the restore has just removed
        // that transform.
        const QRectF H(mid.x() - R.width() * s / 2, mid.y() - R.height() * s / 2, R.width() * s, R.height() * s);
        QPainterPath dim;
        // Under the odd-even rule the inner rectangle counts twice and becomes a hole, so the veil
        // dims everything except the room.
        dim.setFillRule(Qt::OddEvenFill);
        dim.addRect(QRectF(QPointF(0, 0), size));
        dim.addRect(H);
        c.setPen(Qt::NoPen);
        c.setBrush(withAlpha(Qt::white, 0.78));
        c.drawPath(dim);
        // Drawn outside the zoom, so the frame keeps its width at any scale.
        c.setPen(_stroke(hexC("#d97706"), 1.6));
        c.setBrush(Qt::NoBrush);
        c.drawRect(H);
    }
    c.restore();
}

}  // namespace nak::draw
