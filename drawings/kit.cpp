/*
 * Holds the shared painting helpers and the marks drawn around a plot. A Fit is computed first and
 * turns plot fractions into canvas points; the rings, chakra lines and road strips then take it
 * together with a unit u that scales their strokes, offsets and texts. Codes gathered from the
 * plan decide which padas the two rings emphasise. The painters of these marks wrap their pen,
 * brush and transform changes in save and restore, and check the shape of the loosely typed plan
 * data before drawing from it.
 */
#include "drawings/kit.h"

#include <algorithm>
#include <cmath>

#include <QVarLengthArray>

#include "drawings/recorder.h"
#include "drawings/translate.h"
#include "engine/compass.h"
#include "i18n/i18n.h"

namespace nak::draw {

// Nothing is translated here: each lambda calls its translation function when a drawing asks for a
// text.
Translate Translate::current() {
    Translate tr;
    tr.t = [](const std::string& s) { return nak::t(s); };
    tr.tl = [](const std::string& s) { return nak::tl(s); };
    tr.tNote = [](const std::string& s) { return nak::tNote(s); };
    return tr;
}

// Splits at " / " and passes each piece to text() on its own, then puts the separators back, so "A
// / B" is looked up as "A" and "B". A text without a separator goes through whole.
QString Translate::pieces(const std::string& s) const {
    static const std::string sep = " / ";
    QString out;
    size_t at = 0;
    while (true) {
        const size_t next = s.find(sep, at);
        out += text(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        out += QString::fromStdString(sep);
        at = next + sep.size();
    }
    return out;
}

// Fills the width first and lets the height follow; if the height with its margins does not fit,
// the height leads instead. Expects positive a and b. For example, a 400 × 300 area with a = b =
// 1, pad 20 and no margins first gives 360 × 360, too tall for 260, so the plot becomes 260 × 260
// at (70, 20) with u about 0.72.
Fit Fit::of(QSizeF size, double a, double b, double pad, double marginFracX, double marginFracY) {
    Fit f;
    const double ratio = a / b;
    f.w = (size.width() - 2 * pad) / (2 * marginFracX + 1);
    f.h = f.w / ratio;
    if (f.h * (2 * marginFracY + 1) > size.height() - 2 * pad) {
        f.h = (size.height() - 2 * pad) / (2 * marginFracY + 1);
        f.w = ratio * f.h;
    }
    f.ox = (size.width() - f.w) / 2;
    f.oy = (size.height() - f.h) / 2;
    f.u = std::max(f.w, f.h) / 360;
    return f;
}

// The pad is needed before a Fit exists, so u is taken at its upper bound, the larger side over
// 360. An area of 720 × 480 gives 30 + 14 = 44 pixels.
double _ringPad(QSizeF size) { return std::max(size.width(), size.height()) * 15 / 360 + 14; }

QColor hexC(const std::string& text) {
    std::string s = text;
    if (const size_t hash = s.find('#'); hash != std::string::npos) s.erase(hash, 1);
    bool ok = false;
    // The FF prefix supplies the alpha byte, so six digits make a full ARGB value: "#fef9c3" is
    // read as FFfef9c3.
    const uint v = QString::fromStdString("FF" + s).toUInt(&ok, 16);
    if (!ok) return QColor(0, 0, 0);
    return QColor::fromRgba(v);
}

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

// Flat caps end a line exactly at its end points. Qt's default square cap would lengthen each end
// by half the pen width, which would eat into the gaps of dashed lines.
QPen _stroke(const QColor& c, double width, Qt::PenJoinStyle join) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(join);
    return pen;
}


// Dash and gap are in canvas units, unlike a QPen dash pattern, which counts in pen widths. A line
// of length 12 with dash 3 and gap 2 gives 0–3, 5–8 and 10–12, the last dash cut off at the end
// point. Negative gaps count as zero.
void dashedLine(QPainter& c, QPointF from, QPointF to, const QPen& pen, double dash, double gap) {
    const QPointF v = to - from;
    const double len = std::hypot(v.x(), v.y());
    // A zero length would divide by zero below, and a dash of zero with no gap would never advance
    // the loop. Writing the test as !(dash > 0) also turns away NaN.
    if (len == 0 || !std::isfinite(len) || !(dash > 0)) return;
    const QPointF d = v / len;
    if (len / (dash + std::max(gap, 0.0)) > 20000) {  // far finer than a pixel: the line itself
        c.save();
        c.setPen(pen);
        c.drawLine(from, to);
        c.restore();
        return;
    }
    QVarLengthArray<QLineF, 64> dashes;
    for (double s = 0; s < len;) {
        const double e = std::min(s + dash, len);
        dashes.append(QLineF(from + d * s, from + d * e));
        s = e + std::max(gap, 0.0);
    }
    c.save();
    c.setPen(pen);
    c.drawLines(dashes.constData(), int(dashes.size()));
    c.restore();
}

// Each side is dashed separately, so the pattern starts afresh with a dash at every corner instead
// of running on round it.
void dashedPath(QPainter& c, const std::vector<QPointF>& pts, const QPen& pen, double dash, double gap,
                bool close) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) dashedLine(c, pts[i], pts[i + 1], pen, dash, gap);
    if (close && pts.size() > 1) dashedLine(c, pts.back(), pts.front(), pen, dash, gap);
}

void roundRect(QPainter& c, const QRectF& r, double radius) {
    // The radius must reach a recording device before the shape it belongs to is drawn; for other
    // devices there is no recorder and the hint is skipped.
    if (RecordingDevice* rec = recorderOf(c)) rec->hintRoundRect(radius);
    c.drawRoundedRect(r, radius, radius);
}

std::string elementOf(const std::string& zone) {
    const DirectionRow* row = directionRow(zone);
    return row ? std::string(row->element) : std::string();
}

QColor zoneFill(const std::string& zone) {
    // The centre is settled before the element lookup; zones whose element is none of the four
    // below take the near-white fallback.
    if (zone == "C") return hexC("#fef9c3");
    const std::string el = elementOf(zone);
    if (el == "Water") return hexC("#e0f2fe");
    if (el == "Fire") return hexC("#fee2e2");
    if (el == "Earth") return hexC("#fef3c7");
    if (el == "Air") return hexC("#d1fae5");
    return hexC("#f8fafc");
}

QColor padaColor(const std::string& quality) {
    if (quality == "Excellent") return hexC("#10b981");
    if (quality == "Good") return hexC("#84cc16");
    if (quality == "Neutral") return hexC("#f59e0b");
    if (quality == "Avoid") return hexC("#f43f5e");
    return hexC("#9ca3af");
}

// The result points into the given list, so it is valid only while that list lives unchanged.
// Entries that are not arrays, are empty or have no text as their name are passed over.
const Dyn* _floorOf(const Dyn& floors, const std::string& name) {
    if (!floors.is_array()) return nullptr;
    for (const Dyn& f : floors)
        if (f.is_array() && !f.empty() && f[0].is_string() && f[0].get<std::string>() == name) return &f;
    return nullptr;
}

// A gate on the entrance pada adds nothing new, since the set keeps one copy of a code. Empty
// codes are left out because they would highlight any pada whose own code reads as empty.
std::set<std::string> _bestsOf(const Dyn& plan) {
    std::set<std::string> out;
    if (!plan.is_object()) return out;
    if (auto e = plan.find("entrance_pada"); e != plan.end() && e->is_object() && e->contains("code"))
        if (const std::string code = toText((*e)["code"]); !code.empty()) out.insert(code);
    if (auto g = plan.find("gates"); g != plan.end() && g->is_array())
        for (const Dyn& gate : *g)
            if (gate.is_object() && gate.contains("pada") && gate["pada"].is_object())
                if (const std::string code = textOf(gate["pada"], "code"); !code.empty()) out.insert(code);
    return out;
}

void _north(QPainter& c, QPointF centre, double tilt, double u) {
    const QColor red = hexC("#b91c1c");
    c.save();
    c.translate(centre);
    // Qt turns clockwise for positive angles, so a positive tilt swings the arrow, and the N with
    // it, counter-clockwise.
    c.rotate(-tilt);
    c.setPen(_stroke(red, 1.2 * u));
    c.drawLine(QPointF(0, 7 * u), QPointF(0, -7 * u));
    c.setPen(Qt::NoPen);
    c.setBrush(red);
    const QPointF tri[3] = {{0, -10 * u}, {-3.2 * u, -4 * u}, {3.2 * u, -4 * u}};
    c.drawPolygon(tri, 3);
    _text(c, "N", QPointF(0, -13 * u), 7 * u, {.color = red, .weight = 700});
    c.restore();
}

// Cells number clockwise from the top-left corner: the north side runs left to right, east
// downwards, south right to left and west upwards. S3, for instance, has i = 2 and sits in column
// 7 - 2 = 5, the sixth from the left. The strips keep one pixel clear of the plot.
void _padaRing(QPainter& c, const Fit& fit, const std::set<std::string>& bests, double u) {
    const double t = 5 * u, cw = fit.w / 8, ch = fit.h / 8;
    const QColor ink = hexC("#111827"), grey = hexC("#6b7280");
    c.save();
    for (int s = 0; s < 4; ++s) {
        const std::string side(sides4[s]);
        for (int i = 0; i < 8; ++i) {
            QRectF cell;
            QPointF at;
            Qt::Alignment align = Qt::AlignHCenter;
            if (side == "N") {
                cell = QRectF(fit.ox + i * cw, fit.oy - t - 1, cw, t);
                at = QPointF(cell.center().x(), cell.top() - 4 * u);
            } else if (side == "E") {
                cell = QRectF(fit.ox + fit.w + 1, fit.oy + i * ch, t, ch);
                at = QPointF(cell.right() + 2 * u, cell.center().y());
                align = Qt::AlignLeft;
            } else if (side == "S") {
                cell = QRectF(fit.ox + (7 - i) * cw, fit.oy + fit.h + 1, cw, t);
                at = QPointF(cell.center().x(), cell.bottom() + 4.5 * u);
            } else {
                cell = QRectF(fit.ox - t - 1, fit.oy + (7 - i) * ch, t, ch);
                at = QPointF(cell.left() - 2 * u, cell.center().y());
                align = Qt::AlignRight;
            }
            const std::string code = side + std::to_string(i + 1);
            const bool best = bests.count(code) > 0;
            c.setPen(Qt::NoPen);
            // The same s indexes kPadas and sides4, so the two tables must list the sides in the
            // same order.
            c.setBrush(padaColor(std::string(kPadas[s][i].quality)));
            c.drawRect(cell);
            if (best) {
                // The outline follows the fill as a second rectangle, so the quality colour stays
                // visible inside it.
                c.setPen(_stroke(ink, 1.2 * u));
                c.setBrush(Qt::NoBrush);
                c.drawRect(cell);
            }
            _text(c, QString::fromStdString(code), at, 5 * u,
                  {.align = align, .color = best ? ink : grey, .weight = best ? 700 : 400});
        }
    }
    c.restore();
}

// Each path point holds a position as plot fractions and then a direction. With directions of
// length 1, the band is centred 3.5u out: 4u wide, it covers 1.5u to 5.5u, and a highlighted one
// 1u to 6u. Labels sit farther out, at 10.5u.
void _chakraRing(QPainter& c, const Fit& fit, const Dyn& chakra, const std::set<std::string>& bests, double u) {
    if (!chakra.is_object() || !chakra.contains("padas") || !chakra["padas"].is_array()) return;
    const QColor ink = hexC("#111827"), grey = hexC("#6b7280");
    c.save();
    c.setBrush(Qt::NoBrush);
    for (const Dyn& pada : chakra["padas"]) {
        const std::string code = textOf(pada, "code");
        const bool best = bests.count(code) > 0;
        // Stands in for a path that is not an array, so the loop and the path[0] test below find
        // nothing to draw.
        static const Dyn none = Dyn::array();
        const Dyn& path = field(pada, "path").is_array() ? field(pada, "path") : none;
        QPolygonF poly;
        for (const Dyn& q : path)
            if (q.is_array() && q.size() >= 4)
                poly << fit.p(toNumber(q[0]), toNumber(q[1])) + QPointF(toNumber(q[2]), toNumber(q[3])) * 3.5 * u;
        if (poly.size() >= 2 && !offRaster(c, poly.boundingRect(), 5 * u)) {
            c.setPen(_stroke(padaColor(textOf(pada, "q")), best ? 5 * u : 4 * u, Qt::RoundJoin));
            c.drawPolyline(poly);
        }
        // A white tick at the path's first point marks where this pada begins; it comes after the
        // pada's own band so that it shows on top. The label below is drawn even when band and
        // tick are skipped.
        if (!path.empty() && path[0].is_array() && path[0].size() >= 4) {
            const QPointF p0 = fit.p(toNumber(path[0][0]), toNumber(path[0][1]));
            const QPointF n(toNumber(path[0][2]), toNumber(path[0][3]));
            const QLineF tick(p0 + n * 1.5 * u, p0 + n * 6.5 * u);
            if (!offRaster(c, QRectF(tick.p1(), tick.p2()).normalized(), u)) {
                c.setPen(_stroke(Qt::white, 0.8 * u));
                c.drawLine(tick);
            }
        }
        const QPointF n(numberOf(pada, "nx"), numberOf(pada, "ny"));
        const QPointF at = fit.p(numberOf(pada, "mx"), numberOf(pada, "my")) + n * 10.5 * u;
        _text(c, QString::fromStdString(code), at, best ? 5.5 * u : 4.6 * u,
              {.color = best ? ink : grey, .weight = best ? 700 : 400});
    }
    c.restore();
}

// Draws from the back forwards: the optional purple spokes, the red lines, then the centre dot
// covering the point where they meet. Without an object for the chakra nothing is drawn.
void _chakraLines(QPainter& c, const Fit& fit, const Dyn& chakra, double u, bool padLines, bool strong) {
    if (!chakra.is_object()) return;
    const QPointF centre = fit.p(numberOf(chakra, "cx"), numberOf(chakra, "cy"));
    const QColor red = hexC("#dc2626");
    c.save();
    if (padLines && chakra.contains("padas") && chakra["padas"].is_array()) {
        c.setPen(_stroke(withAlpha(hexC("#9333ea"), 0.55), 0.45 * u));
        QVarLengthArray<QLineF, 32> spokes;
        for (const Dyn& pada : chakra["padas"])
            spokes.append(QLineF(centre, fit.p(numberOf(pada, "x"), numberOf(pada, "y"))));
        c.drawLines(spokes.constData(), int(spokes.size()));
    }
    if (chakra.contains("lines") && chakra["lines"].is_array()) {
        const QPen pen = _stroke(withAlpha(red, strong ? 0.85 : 0.35), strong ? 0.9 * u : 0.5 * u);
        c.setPen(pen);
        QVarLengthArray<QLineF, 16> spokes;
        for (const Dyn& q : chakra["lines"]) {
            if (!q.is_array() || q.size() < 2) continue;
            const QPointF to = fit.p(toNumber(q[0]), toNumber(q[1]));
            // Solid lines are gathered for one drawLines call after the loop, under the pen set
            // above; dashed ones are drawn at once, each with its own save and restore.
            if (strong) spokes.append(QLineF(centre, to));
            else dashedLine(c, centre, to, pen, 3 * u, 2 * u);
        }
        if (!spokes.isEmpty()) c.drawLines(spokes.constData(), int(spokes.size()));
    }
    c.setPen(Qt::NoPen);
    c.setBrush(red);
    const double r = strong ? 2.2 * u : 1.5 * u;
    c.drawEllipse(centre, r, r);
    c.restore();
}

// Each named side gets a strip 4u thick, gap pixels outside the plot and 12u longer at both ends.
// With u = 2 and gap 10, the north strip lies from 18 to 10 pixels above the plot and runs 24 past
// each side, so it crosses an east or west strip beyond the corner. Other side names draw nothing.
void _roads(QPainter& c, const Fit& fit, const Dyn& sides, double u, double gap) {
    if (!sides.is_array()) return;
    c.save();
    c.setPen(Qt::NoPen);
    c.setBrush(hexC("#a8a29e"));
    const double t = 4 * u, over = 12 * u;
    for (const Dyn& sd : sides) {
        const std::string s = toText(sd);
        if (s == "N") c.drawRect(QRectF(QPointF(fit.ox - over, fit.oy - gap - t), QPointF(fit.ox + fit.w + over, fit.oy - gap)));
        else if (s == "S")
            c.drawRect(QRectF(QPointF(fit.ox - over, fit.oy + fit.h + gap), QPointF(fit.ox + fit.w + over, fit.oy + fit.h + gap + t)));
        else if (s == "E")
            c.drawRect(QRectF(QPointF(fit.ox + fit.w + gap, fit.oy - over), QPointF(fit.ox + fit.w + gap + t, fit.oy + fit.h + over)));
        else if (s == "W") c.drawRect(QRectF(QPointF(fit.ox - gap - t, fit.oy - over), QPointF(fit.ox - gap, fit.oy + fit.h + over)));
    }
    c.restore();
}

}  // namespace nak::draw
