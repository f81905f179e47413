/*
 * Paints one site sheet as a fixed stack of layers, from the roads and plot ground up to the
 * chakra and north arrow. Sheet positions run from 0 to 1 across the plot and all go through one
 * Fit, whose u also scales pens and labels. Before any layer with names runs, the labels of the
 * upper layers are laid out and their boxes reserved, so that the rect names, drawn first, can
 * avoid them. The same helpers build each label for reserving and for drawing, which keeps the two
 * in step.
 */
#include "drawings/site.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "drawings/text_places.h"

namespace nak::draw {
namespace {

const Dyn kNull;
// A room-like label is made of pieces joined by " / ", each translated alone.
bool piecewise(const std::string& kind) {
    return kind == "room" || kind == "court" || kind == "core" || kind == "corridor" || kind == "util";
}

// The later rect hides this one's label: it is not a utility and this one's
// centre lies strictly inside it.
bool covers(const Dyn& later, double cx, double cy) {
    // The comparisons below are strict, so a rect that only touches the centre with its edge hides
    // nothing: a centre at 0.5 keeps its label under a later rect spanning 0.5 to 1.
    if (textOf(later, "kind") == "util") return false;
    const double x = numberOf(later, "x"), y = numberOf(later, "y");
    const double w = numberOf(later, "w"), h = numberOf(later, "h");
    return x < cx && cx < x + w && y < cy && cy < y + h;
}

QRectF rectOf(const Fit& fit, const Dyn& r) {
    return fit.r(numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"), numberOf(r, "h"));
}

// The corners go round in order and the last argument closes the path, which draws the left side.
void dashedRect(QPainter& c, const QRectF& r, const QPen& pen, double dash, double gap) {
    dashedPath(c, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, pen, dash, gap, true);
}

}  // namespace

QColor siteRectColour(const std::string& kind, const std::string& code) {
    static const std::map<std::string, const char*> kinds = {
        {"open", "#dcfce7"},  {"court", "#ecfccb"},   {"water", "#bae6fd"}, {"pave", "#e7e5e4"},
        {"road", "#d6d3d1"},  {"util", "#e0f2fe"},    {"service", "#fed7aa"}, {"amenity", "#ede9fe"},
        {"tower", "#cbd5e1"}, {"block", "#d1fae5"},   {"trees", "#bbf7d0"}, {"core", "#e2e8f0"},
        {"corridor", "#f5f5f4"}};
    // Rooms take their colour from the zone code and never reach the table; a kind the table lacks
    // gets the near-white fallback.
    if (kind == "room") return zoneFill(code);
    auto it = kinds.find(kind);
    return hexC(it == kinds.end() ? "#f8fafc" : it->second);
}

QColor siteRoleColour(const std::string& role) {
    if (role == "commercial") return hexC("#d97706");
    if (role == "home" || role == "villa") return hexC("#059669");
    if (role == "tower") return hexC("#475569");
    if (role == "flat") return hexC("#7c3aed");
    return hexC("#475569");
}

double SitePainter::aspect(const Dyn& s) {
    const double w = numberOf(s, "wft"), h = numberOf(s, "hft");
    return w > 0 && h > 0 ? w / h : 1.0;
}

Fit SitePainter::fitFor(QSizeF size) const {
    const Dyn& s = sheet ? *sheet : kNull;
    double w = numberOf(s, "wft"), h = numberOf(s, "hft");
    // If either side is missing both become 1, since mixing one real side with a made-up one would
    // give a false shape. The result agrees with aspect(), which returns 1 in the same case.
    if (w <= 0 || h <= 0) w = h = 1;
    return Fit::of(size, w, h, _ringPad(size), 0.09, 0.09);
}

namespace {

// The labels drawn over the rects: each outline's badge, the plot's
// Brahmasthan and the gates and doors.
struct Label {
    // Holds all that both layoutText and _text need, so one value can be measured early and drawn
    // later with the same result.
    QString text;
    QPointF anchor;
    double size;
    TextStyle style;
};
struct Badge {
    QRectF box;
    Label label;
};

// Declared ahead because paint comes before the definitions, which sit in the reopened unnamed
// namespace below.
std::vector<Label> overLabels(const Fit& fit, const Dyn& sheet, bool roadsToo, const Translate& tr);
// The layers, bottom to top.
void rectsLayer(QPainter& c, const Fit& fit, const Dyn& rects, const Translate& tr);
void outlinesLayer(QPainter& c, const Fit& fit, const Dyn& outlines, const Translate& tr);
void brahmasthanLayer(QPainter& c, const Fit& fit, const Translate& tr);
void ninthsLayer(QPainter& c, const Fit& fit, const Dyn& outlines);
void markersLayer(QPainter& c, const Fit& fit, const Dyn& markers, const Dyn& outlines, const Translate& tr);
void chakraLayer(QPainter& c, const Fit& fit, const Dyn& chakra, const Dyn* gates, bool hasRoads);

}  // namespace

void SitePainter::paint(QPainter& c, const QRectF& area) const {
    const QSizeF size = area.size();
    c.save();
    c.translate(area.topLeft());
    c.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    c.setRenderHint(QPainter::Antialiasing);
    c.fillRect(QRectF(QPointF(0, 0), size), hexC("#FFFDF8"));
    // Without a sheet object the area still gets its background, and the painter must be restored
    // here as this return skips the restore at the end.
    if (!sheet || !sheet->is_object()) {
        c.restore();
        return;
    }
    const Dyn& s = *sheet;
    const Fit fit = fitFor(size);
    const double f = fit.u;
    const Dyn& roads = listOf(s, "roads");
    const bool hasRoads = !roads.empty();

    // Roads come before the plot's ground, so whatever part of them falls inside the plot is
    // covered by the fill.
    if (hasRoads) _roads(c, fit, roads, f, 16 * f);
    c.fillRect(fit.r(0, 0, 1, 1), hexC("#fafaf9"));

    // The badges, the Brahmasthan's name and the gate labels drawn over the
    // rects later keep their places: the rects' names make way for them.
    TextPlaces places(c, QRectF(QPointF(0, 0), size));
    // Only measures and reserves; nothing is drawn yet. It has to run before rectsLayer, and it
    // passes the same hasRoads that decides below whether the Brahmasthan is drawn, so no place is
    // held for a label that never appears.
    for (const Label& l : overLabels(fit, s, hasRoads, tr))
        places.take(c, layoutText(l.text, l.anchor, l.size, l.style, c.device()).box);

    const Dyn& outlines = listOf(s, "outlines");
    rectsLayer(c, fit, listOf(s, "rects"), tr);
    outlinesLayer(c, fit, outlines, tr);
    if (hasRoads) brahmasthanLayer(c, fit, tr);
    ninthsLayer(c, fit, outlines);
    markersLayer(c, fit, listOf(s, "markers"), outlines, tr);
    chakraLayer(c, fit, field(s, "chakra"), gates, hasRoads);
    c.restore();
}

namespace {

QColor markerColour(const Dyn& m) { return hexC(textOf(m, "kind") == "door" ? "#b45309" : "#111827"); }

// Returns nothing when the outline should carry no badge. overLabels and outlinesLayer must pass
// the same outline count, or places would be reserved for badges that are not drawn.
std::optional<Badge> badgeOf(const Fit& fit, const Dyn& o, size_t outlineCount, const Translate& tr) {
    const double f = fit.u;
    const std::string role = textOf(o, "role");
    const bool always = role == "commercial" || role == "home" || role == "flat";
    // The count is of all outlines, not of this role: with 12 towers each may have a badge, with
    // 13 none does, while shops, homes and flats keep theirs.
    if (!always && outlineCount > 12) return std::nullopt;
    const QRectF box = rectOf(fit, o);
    QString text = tr.text(textOf(o, "label"));
    const std::string tag = textOf(o, "tag");
    if (!tag.empty()) text += " " + QString::fromStdString(tag);
    const double n = text.size();
    // Width is estimated from the character count and kept 2 short of the outline. With f = 1, 7
    // characters ask for 7 * 4.6 + 8 = 40.2; an outline 30 wide allows 28, and the text size
    // becomes min(7.5, 28 / 4.42), about 6.3.
    const double b = std::min(n * 4.6 * f + 8 * f, box.width() - 2);
    if (b <= 0) return std::nullopt;
    // The badge starts 2 * f below the outline's top edge and is 10 * f high, so its centre lies 7
    // * f down.
    const QRectF badge(box.center().x() - b / 2, box.top() + 7 * f - 5 * f, b, 10 * f);
    return Badge{badge, {text, badge.center(), std::min(7.5 * f, b / (n * 0.56 + 0.5)),
                         {.color = siteRoleColour(role), .maxWidth = b, .weight = 700}}};
}

Label brahmasthanLabel(const Fit& fit, const Translate& tr) {
    const double f = fit.u;
    const QRectF b = fit.r(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3);
    // The anchor is the middle of the text. One line at size 6 * f is 6.6 * f high, so it ends 0.7
    // * f above the dashed square.
    return Label{tr.text("Brahmasthan"), QPointF(b.center().x(), b.top() - 4 * f), 6 * f,
                 {.color = hexC("#b45309"), .weight = 700}};
}

Label markerLabel(const Fit& fit, const Dyn& m, const Translate& tr) {
    const double f = fit.u;
    const double mx = numberOf(m, "x"), my = numberOf(m, "y");
    const QPointF p = fit.p(mx, my);
    // From 0.6 rightwards the label runs to the left of its dot, and near the top edge it goes
    // below instead of above, which keeps it off the canvas edge. A gate at (0.7, 0.02) gets
    // right-aligned text 6 * f left and 8 * f down.
    const bool right = mx >= 0.6;
    return Label{tr.text(textOf(m, "label")), QPointF(p.x() + (right ? -6 * f : 6 * f), p.y() + (my < 0.05 ? 8 * f : -6 * f)),
                 6 * f, {.align = right ? Qt::AlignRight : Qt::AlignLeft, .color = markerColour(m), .weight = 700}};
}

// Lists what the later layers will write and must follow their conditions: the badge rule of
// outlinesLayer, the roads test in paint and the name test of markersLayer. A change to one of
// those belongs here too.
std::vector<Label> overLabels(const Fit& fit, const Dyn& sh, bool roadsToo, const Translate& tr) {
    std::vector<Label> out;
    const Dyn& outlines = listOf(sh, "outlines");
    std::set<std::string> named;
    for (const Dyn& o : outlines) {
        // The name is noted even when the outline gets no badge, so a marker sharing it stays
        // unlabelled either way.
        named.insert(textOf(o, "label"));
        if (const auto b = badgeOf(fit, o, outlines.size(), tr)) out.push_back(b->label);
    }
    if (roadsToo) out.push_back(brahmasthanLabel(fit, tr));
    for (const Dyn& m : listOf(sh, "markers"))
        if (!named.count(textOf(m, "label"))) out.push_back(markerLabel(fit, m, tr));
    return out;
}

// Rects, later ones over earlier ones; a rect's name unless a later rect
// covers its centre.
void rectsLayer(QPainter& c, const Fit& fit, const Dyn& rects, const Translate& tr) {
    const double f = fit.u;
    const QColor edge = hexC("#78716c");
    for (size_t i = 0; i < rects.size(); ++i) {
        const Dyn& r = rects[i];
        const std::string kind = textOf(r, "kind");
        const QRectF box = rectOf(fit, r);
        const QColor col = siteRectColour(kind, textOf(r, "code"));
        if (kind == "util") {
            // Utilities are filled slightly see-through, so what lies beneath still shows faintly;
            // the other kinds are opaque and hide it.
            c.fillRect(box, withAlpha(col, 0.9));
            dashedRect(c, box, _stroke(hexC("#0284c7"), 0.9 * f), 3 * f, 2 * f);
        } else {
            c.setPen(_stroke(edge, (kind == "road" ? 0.3 : 0.7) * f));
            c.setBrush(col);
            c.drawRect(box);
        }
        if (kind == "road") continue;
        const double cx = numberOf(r, "x") + numberOf(r, "w") / 2, cy = numberOf(r, "y") + numberOf(r, "h") / 2;
        bool hidden = false;
        // Only rects later in the list can lie on top, so the search starts after this one and
        // stops at the first that covers the centre.
        for (size_t j = i + 1; j < rects.size() && !hidden; ++j) hidden = covers(rects[j], cx, cy);
        if (hidden) continue;
        const std::string label = textOf(r, "label");
        QString text = piecewise(kind) ? tr.pieces(label) : tr.text(label);
        const std::string tag = textOf(r, "tag");
        // The tag is added after translation and so appears exactly as the record has it.
        if (!tag.empty()) text += " " + QString::fromStdString(tag);
        // A character is reckoned at 0.56 of the text size. With f = 1 and 10 characters, a box
        // 30.5 wide gives 30.5 / 6.1 = 5 and is named; one 24.4 wide gives 4 and is not. The
        // limits 4.2 and 7 do not scale with f, so a larger drawing shows more names.
        const double px = std::min(7.5 * f, box.width() / (text.size() * 0.56 + 0.5));
        if (px < 4.2 || box.height() < 7) continue;
        _placedText(c, text, box.center(), px, {.maxWidth = box.width()}, box, 4.2, true);
    }
}

// Outlines and their badges.
void outlinesLayer(QPainter& c, const Fit& fit, const Dyn& outlines, const Translate& tr) {
    const double f = fit.u;
    for (const Dyn& o : outlines) {
        const std::string role = textOf(o, "role");
        const QColor col = siteRoleColour(role);
        const QRectF box = rectOf(fit, o);
        c.setPen(_stroke(col, (role == "commercial" || role == "home" ? 2.4 : 1.4) * f));
        // Needed on each pass: the previous badge leaves a nearly opaque white brush, which would
        // otherwise fill this outline and blot out the rects inside it.
        c.setBrush(Qt::NoBrush);
        c.drawRect(box);
        const auto badge = badgeOf(fit, o, outlines.size(), tr);
        if (!badge) continue;
        c.setPen(_stroke(col, 0.6 * f));
        c.setBrush(withAlpha(Qt::white, 0.92));
        roundRect(c, badge->box, 3 * f);
        _text(c, badge->label.text, badge->label.anchor, badge->label.size, badge->label.style);
    }
}

// The plot's Brahmasthan.
void brahmasthanLayer(QPainter& c, const Fit& fit, const Translate& tr) {
    const double f = fit.u;
    const QRectF b = fit.r(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3);
    const QColor brown = hexC("#b45309");
    // A faint wash, because the rects and their names are already drawn underneath and must stay
    // readable.
    c.fillRect(b, withAlpha(hexC("#fde68a"), 0.18));
    dashedRect(c, b, _stroke(brown, 1.2 * f), 5 * f, 3 * f);
    const Label l = brahmasthanLabel(fit, tr);
    _text(c, l.text, l.anchor, l.size, l.style);
}

// Each business or home block's own central ninth.
void ninthsLayer(QPainter& c, const Fit& fit, const Dyn& outlines) {
    const double f = fit.u;
    for (const Dyn& o : outlines) {
        const std::string role = textOf(o, "role");
        if (role != "commercial" && role != "home") continue;
        const QRectF box = rectOf(fit, o);
        // A box 90 by 60 at (10, 20) gives a ninth of 30 by 20 at (40, 40).
        const QRectF ninth(box.left() + box.width() / 3, box.top() + box.height() / 3, box.width() / 3,
                           box.height() / 3);
        dashedRect(c, ninth, _stroke(siteRoleColour(role), 0.7 * f), 2 * f, 2 * f);
    }
}

// Gates and doors; a gate named after a building shows only its dot.
void markersLayer(QPainter& c, const Fit& fit, const Dyn& markers, const Dyn& outlines, const Translate& tr) {
    const double f = fit.u;
    std::set<std::string> outlineLabels;
    for (const Dyn& o : outlines) outlineLabels.insert(textOf(o, "label"));
    for (const Dyn& m : markers) {
        const QPointF p = fit.p(numberOf(m, "x"), numberOf(m, "y"));
        c.setPen(Qt::NoPen);
        c.setBrush(markerColour(m));
        c.drawEllipse(p, 3.5 * f, 3.5 * f);
        // The dot is already drawn at this point, so the skip drops just the label. The test
        // matches the one in overLabels.
        if (outlineLabels.count(textOf(m, "label"))) continue;
        const Label l = markerLabel(fit, m, tr);
        _text(c, l.text, l.anchor, l.size, l.style);
    }
}

// The Shakti Chakra of the sheet, its pada ring (the gates' best padas
// marked when the plot has roads) and the north arrow.
void chakraLayer(QPainter& c, const Fit& fit, const Dyn& chakra, const Dyn* gates, bool hasRoads) {
    // The north arrow depends on the chakra as well, since it takes its tilt from there; a sheet
    // without one gets neither.
    if (!chakra.is_object()) return;
    const double f = fit.u;
    // A set, so several gates sharing a best pada mark it once. It stays empty without roads, and
    // gates without a pada object add nothing.
    std::set<std::string> bests;
    if (hasRoads && gates && gates->is_array())
        for (const Dyn& g : *gates) {
            const Dyn& pada = field(g, "pada");
            if (pada.is_object()) bests.insert(textOf(pada, "code"));
        }
    _chakraLines(c, fit, chakra, f);
    _chakraRing(c, fit, chakra, bests, f);
    _north(c, QPointF(fit.ox - 14 * f, fit.oy - 12 * f), numberOf(chakra, "tilt"), 0.85 * f);
}

}  // namespace

}  // namespace nak::draw
