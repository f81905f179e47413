/*
 * Paints one floor of a plan, either as a sector chart or as a 3 × 3 grid. paint() sets up the
 * clip, the background and the label places, looks the floor up and picks the chart when the plan
 * has a "chakra" object. Both ways draw through one Fit, which turns plot fractions into canvas
 * points, and scale pens and text by k. Layers go from back to front, so the order of the calls
 * decides what stays visible.
 */
#include "drawings/zonemap.h"

#include <algorithm>
#include <cmath>

#include "drawings/blueprint.h"
#include "drawings/text_places.h"

namespace nak::draw {

namespace {

// A null value with static lifetime, so that references to a missing plan or programme have
// something to bind to.
const Dyn kNull;

QString numText(const Dyn& v) { return v.is_number() ? QString::fromStdString(writeJson(v)) : QString(); }

// Entries that are not pairs are skipped, so the result can be shorter than the input, or empty;
// callers check before drawing.
std::vector<QPointF> fracPoints(const Fit& fit, const Dyn& pts) {
    std::vector<QPointF> out;
    if (pts.is_array())
        for (const Dyn& q : pts)
            if (q.is_array() && q.size() >= 2) out.push_back(fit.p(toNumber(q[0]), toNumber(q[1])));
    return out;
}

// Fills a polygon given in plot fractions.
void tri(QPainter& c, const Fit& fit, std::initializer_list<QPointF> fracs) {
    QPolygonF poly;
    for (const QPointF& f : fracs) poly << fit.p(f.x(), f.y());
    c.drawPolygon(poly);
}

const QColor kBackground(0xFF, 0xFD, 0xF8);

}  // namespace

// The match is exact and case-sensitive; any other element gets the neutral grey.
QColor sectorTint(const std::string& element) {
    if (element == "Water") return hexC("#bae6fd");
    if (element == "Fire") return hexC("#fecaca");
    if (element == "Earth") return hexC("#fde68a");
    if (element == "Air") return hexC("#bbf7d0");
    return hexC("#f3f4f6");
}

Fit ZoneMapPainter::fitFor(QSizeF size) const {
    const Dyn& p = plan ? *plan : kNull;
    return Fit::of(size, numberOf(p, "length"), numberOf(p, "breadth"), 6, 0.22, 0.22);
}

// A breadth of 0 makes the quotient infinite or NaN, and both fall back to a square sheet. A plan
// of 40 by 60 gives 0.67.
double ZoneMapPainter::aspect(const Dyn& plan) {
    const double a = numberOf(plan, "length") / numberOf(plan, "breadth");
    return std::isfinite(a) && a > 0 ? a : 1.0;
}

void ZoneMapPainter::paint(QPainter& c, const QRectF& area) const {
    const QSizeF size = area.size();
    c.save();
    c.translate(area.topLeft());
    // Intersecting keeps a clip the caller has already set, where replacing it could let the map
    // paint outside.
    c.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    c.setRenderHint(QPainter::Antialiasing);
    c.fillRect(QRectF(QPointF(0, 0), size), kBackground);
    // Must come after the translate, since the canvas rectangle is mapped with the transform in
    // force here. It lives until paint() returns, so the helpers below find it through the
    // painter.
    TextPlaces places(c, QRectF(QPointF(0, 0), size));
    const Dyn& p = plan ? *plan : kNull;
    // Without a positive length and breadth there is no plot to fit, and only the background is
    // painted.
    const bool sized = numberOf(p, "length") > 0 && numberOf(p, "breadth") > 0;
    const Dyn* entry = sized ? _floorOf(field(p, "floors"), floor) : nullptr;
    if (entry) {
        const Fit fit = fitFor(size);
        const double k = 1.1 * fit.u;
        if (field(p, "chakra").is_object()) _drawChakra(c, fit, field(p, "chakra"), k);
        else gridMap(c, fit, k, entry->size() > 1 ? (*entry)[1] : kNull);
    }
    c.restore();
}

// Dereferences plan unchecked: paint() calls this only after finding the floor in it. A programme
// that is null still gives the full grid, just with no rooms listed.
void ZoneMapPainter::gridMap(QPainter& c, const Fit& fit, double k, const Dyn& programme) const {
    const Dyn& p = *plan;
    const QColor grey = hexC("#9ca3af"), lines = hexC("#e5e7eb");
    _text(c, "↑ " + tr.text("N"), QPointF(fit.ox + fit.w / 2, fit.oy - 18 * k), 9 * k, {.color = grey});
    static const char* layout[3][3] = {{"NW", "N", "NE"}, {"W", "C", "E"}, {"SW", "S", "SE"}};
    const Dyn& cuts = field(p, "cut_zones");
    auto isCut = [&](const std::string& code) {
        if (!cuts.is_array()) return false;
        return std::any_of(cuts.begin(), cuts.end(), [&](const Dyn& z) { return z.is_string() && z == code; });
    };
    const double cw = fit.w / 3, ch = fit.h / 3;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const std::string code = layout[row][col];
            const bool cut = isCut(code);
            const QRectF cell(fit.ox + col * cw, fit.oy + row * ch, cw, ch);
            const QColor fill = code == "C" ? hexC("#fde68a") : zoneFill(code);
            c.setPen(_stroke(lines, 0.7 * k));
            // A cut zone keeps its hue but fades, and its room names below fade with it.
            c.setBrush(cut ? withAlpha(fill, 0.28) : fill);
            c.drawRect(cell);
            _text(c, code == "C" ? QString("·") : QString::fromStdString(code),
                  cell.topLeft() + QPointF(3 * k, 8 * k), 7.5 * k,
                  {.align = Qt::AlignLeft, .color = grey, .weight = 700});
            const Dyn& rooms = field(programme, code.c_str());
            if (!rooms.is_array()) continue;
            // Names stack downward from just under the cell's centre, 9k apart: the first three
            // stand 2k, 11k and 20k below it.
            for (size_t i = 0; i < rooms.size(); ++i)
                _text(c, tr.label(toText(rooms[i])), QPointF(cell.center().x(), cell.center().y() + 2 * k + i * 9 * k),
                      7.5 * k, {.color = withAlpha(hexC("#374151"), cut ? 0.35 : 1.0), .maxWidth = cw - 4});
        }
    // Truncated to whole degrees only to decide whether the plot counts as turned: 0.6 counts as
    // straight, while 1.4 passes and is then rotated by the full 1.4.
    const int tilt = int(numberOf(p, "tilt"));
    if (field(p, "irregular") == true || tilt != 0) {
        c.save();
        // Moving the origin to the plot's centre and back makes the rotation turn about that
        // centre instead of the canvas corner. The triangles and outline below turn with it; the
        // grid already drawn does not.
        if (tilt != 0) {
            const QPointF centre = fit.p(0.5, 0.5);
            c.translate(centre);
            c.rotate(numberOf(p, "tilt"));
            c.translate(-centre);
        }
        const Dyn& corners = field(p, "corners");
        c.setPen(Qt::NoPen);
        c.setBrush(withAlpha(lines, 0.75));
        // Each cut corner is covered by a triangle reaching 18% along both sides. Fractions start
        // at the north-west, with y growing southward, so the north-east corner is (1, 0).
        if (textOf(corners, "NE") == "cut") tri(c, fit, {{1, 0}, {0.82, 0}, {1, 0.18}});
        if (textOf(corners, "NW") == "cut") tri(c, fit, {{0, 0}, {0.18, 0}, {0, 0.18}});
        if (textOf(corners, "SE") == "cut") tri(c, fit, {{1, 1}, {0.82, 1}, {1, 0.82}});
        if (textOf(corners, "SW") == "cut") tri(c, fit, {{0, 1}, {0.18, 1}, {0, 0.82}});
        const std::vector<QPointF> outline = fracPoints(fit, field(p, "poly"));
        const QPen pen = _stroke(hexC("#b45309"), 2 * k, Qt::RoundJoin);
        // A turned plot gets a dashed outline, a straight irregular one a solid line.
        if (tilt != 0) {
            dashedPath(c, outline, pen, 6 * k, 3 * k);
        } else if (!outline.empty()) {
            c.setPen(pen);
            c.setBrush(Qt::NoBrush);
            c.drawPolygon(outline.data(), int(outline.size()));
        }
        c.restore();
    }
    const bool ground = floor == "Ground Floor";
    if (ground) _roads(c, fit, field(p, "roads"), k, 17 * k);
    _padaRing(c, fit, ground ? _bestsOf(p) : std::set<std::string>{}, k);
}

void ZoneMapPainter::_drawChakra(QPainter& c, const Fit& fit, const Dyn& chakra, double k) const {
    const Dyn& p = *plan;
    std::vector<QPointF> outline;
    if (field(p, "irregular") == true) outline = fracPoints(fit, field(p, "poly"));
    else outline = {fit.p(0, 0), fit.p(1, 0), fit.p(1, 1), fit.p(0, 1)};
    c.setPen(Qt::NoPen);
    c.setBrush(hexC("#fafaf9"));
    if (!outline.empty()) c.drawPolygon(outline.data(), int(outline.size()));
    _chakraSectors(c, fit, chakra);

    // The rooms of the floor as outlines with their labels.
    const Dyn* rooms = nullptr;
    // The two room sources name their rectangle fields differently; the keys are switched together
    // with the source, so the drawing loop serves both.
    const char *kx = "x", *ky = "y", *kw = "w", *kh = "h";
    // An entry for this floor in "rooms_floors" wins even when it holds no usable rectangles;
    // "bp_floors" is read only when there is no such entry.
    if (const Dyn* f = _floorOf(field(p, "rooms_floors"), floor); f && f->size() > 1) {
        rooms = &field((*f)[1], "rects");
    } else if (const Dyn* g = _floorOf(field(p, "bp_floors"), floor); g && g->size() > 1) {
        rooms = &(*g)[1];
        kx = "bx", ky = "by", kw = "bw", kh = "bh";
    }
    // The zone codes and shares drawn later keep their places: the room
    // labels make way for them, inside their rooms.
    TextPlaces* places = TextPlaces::of(c);
    if (places) {
        const Dyn& zones = field(chakra, "zones");
        if (zones.is_array())
            for (const Dyn& z : zones) {
                // Same cut-off as in _chakraNames, so space is kept just for the names that get
                // drawn. The negated form also skips a NaN share.
                if (!(numberOf(z, "pct") >= 0.8)) continue;
                const QPointF lp = fit.p(numberOf(z, "x"), numberOf(z, "y"));
                // Text, position, size, weight and halo must match the calls in _chakraNames, or
                // the reserved box would differ from the drawn one.
                places->take(c, layoutText(QString::fromStdString(textOf(z, "code")), lp, 7 * k,
                                           {.halo = true, .weight = 700}, c.device())
                                    .box);
                places->take(c, layoutText(numText(field(z, "pct")) + "%", lp + QPointF(0, 7 * k), 5 * k, {.halo = true},
                                           c.device())
                                    .box);
            }
    }
    if (rooms && rooms->is_array()) {
        const QColor ink = hexC("#1f2937");
        for (const Dyn& r : *rooms) {
            const QRectF q = fit.r(numberOf(r, kx), numberOf(r, ky), numberOf(r, kw), numberOf(r, kh));
            c.setPen(_stroke(hexC("#57534e"), 0.8 * k));
            c.setBrush(Qt::NoBrush);
            c.drawRect(q);
            const QString label = tr.pieces(textOf(r, "label"));
            // Estimates 0.56 of the font size per letter plus half a size of margin, so the label
            // fills the width but never exceeds 6k. Ten letters in a width of 24.4 give 24.4 / 6.1
            // = 4. The added 0.5 also keeps an empty label from dividing by zero.
            const double fs = std::min(6 * k, q.width() / (label.size() * 0.56 + 0.5));
            // A room too small for legible text keeps its outline and goes without a label.
            if (fs < 2.7 * k || q.height() < 7 * k) continue;
            // The room's rectangle bounds the search, so a label never moves into a neighbouring
            // room. If no spot is free at any size it is still drawn at its first place.
            _placedText(c, label, q.center() + QPointF(0, 2 * k), fs,
                        {.color = ink, .halo = true, .italic = true, .maxWidth = q.width()}, q, 2.7 * k);
        }
    }
    _chakraLines(c, fit, chakra, k, true, true);
    _chakraNames(c, fit, chakra, k);
    // The outline is drawn last of the plot's own lines, because the sector fills and zone lines
    // have covered its edge by now.
    c.setPen(_stroke(hexC("#b45309"), 1.6 * k, Qt::RoundJoin));
    c.setBrush(Qt::NoBrush);
    if (!outline.empty()) c.drawPolygon(outline.data(), int(outline.size()));
    const bool ground = floor == "Ground Floor";
    if (ground) _roads(c, fit, field(p, "roads"), k, 17 * k);
    _chakraRing(c, fit, chakra, ground ? _bestsOf(p) : std::set<std::string>{}, k);
    _north(c, QPointF(fit.ox - 22 * k, fit.oy - 18 * k), numberOf(chakra, "tilt"), k);
}

void ZoneMapPainter::_chakraSectors(QPainter& c, const Fit& fit, const Dyn& chakra) const {
    const Dyn& zones = field(chakra, "zones");
    if (!zones.is_array()) return;
    c.save();
    // Every sector edge lies under a zone line or the plot outline drawn
    // later, so the fills need no edge smoothing (which costs a third of the map).
    c.setRenderHint(QPainter::Antialiasing, false);
    c.setPen(Qt::NoPen);
    for (const Dyn& z : zones) {
        const std::vector<QPointF> pts = fracPoints(fit, field(z, "pts"));
        // Malformed points were dropped by fracPoints, so a sector may have too few left to
        // enclose an area.
        if (pts.size() < 3) continue;
        c.setBrush(withAlpha(sectorTint(textOf(z, "element")), 0.55));
        c.drawPolygon(pts.data(), int(pts.size()));
    }
    c.restore();
}

void ZoneMapPainter::_chakraNames(QPainter& c, const Fit& fit, const Dyn& chakra, double k) const {
    const Dyn& zones = field(chakra, "zones");
    if (!zones.is_array()) return;
    for (const Dyn& z : zones) {
        if (!(numberOf(z, "pct") >= 0.8)) continue;
        const QPointF lp = fit.p(numberOf(z, "x"), numberOf(z, "y"));
        _text(c, QString::fromStdString(textOf(z, "code")), lp, 7 * k,
              {.color = hexC("#1e3a8a"), .halo = true, .weight = 700});
        const std::string size = textOf(z, "size");
        // The share's colour flags its size: red for small, brown for large, slate for anything
        // else.
        const QColor col = hexC(size == "small" ? "#b91c1c" : size == "large" ? "#9a3412" : "#475569");
        _text(c, numText(field(z, "pct")) + "%", lp + QPointF(0, 7 * k), 5 * k, {.color = col, .halo = true});
    }
}

}  // namespace nak::draw
