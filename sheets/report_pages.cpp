/*
 * Paints the cover, the schematics page and the footer, all placed in millimetres from the margins
 * and the text body. Short texts go through line(), and the pixel-based painters of the drawings
 * go through inBox(). The painter must already carry the millimetre transform, which planReportPdf
 * renews for each page. The cover and the schematics begin by filling the page with white, so
 * paintFooter has to come after them.
 */
#include "sheets/report_pages.h"

#include <cmath>

#include "drawings/schematics.h"
#include "drawings/zonemap.h"
#include "i18n/i18n.h"
#include "sheets/shown_units.h"

namespace nak::sheets {

namespace {


constexpr double kMargin = 8, kFooterH = 18;
const QColor kInk(0x1f, 0x29, 0x37), kMuted(0x57, 0x53, 0x4e);

// Numbers are printed as the record holds them, without rounding; other values go through toText.
QString num(const Dyn& v) {
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    if (v.is_number()) return QString::fromStdString(v.dump());
    return QString::fromStdString(toText(v));
}

void line(QPainter& p, const QString& s, QPointF at, double size, double maxW, int weight = 400, QColor c = kInk) {
    draw::_text(p, s, at, size, {.align = Qt::AlignLeft, .color = c, .maxWidth = maxW, .weight = weight});
}

// A painter of drawings/ in a box of the page, laid out at 96 pixels to the inch.
void inBox(QPainter& p, const QRectF& box, const std::function<void(QPainter&, const QRectF&)>& paint) {
    // The clip is set first because the box is in page millimetres; after the scaling the same
    // numbers would mean pixels. A box 50.8 mm wide gives the painter 192 pixels.
    p.save();
    p.setClipRect(box);
    p.translate(box.topLeft());
    p.scale(kMmPerPx, kMmPerPx);
    paint(p, QRectF(0, 0, box.width() / kMmPerPx, box.height() / kMmPerPx));
    p.restore();
}

}  // namespace

QRectF textBody(QSizeF paper) {
    // On A4 this is 182 × 253 mm from (14, 14). It ends at 267 mm and the footer begins at 271, so
    // 4 mm stay clear; a change to the footer's height carries over through kFooterH.
    return QRectF(kMargin + 6, kMargin + 6, paper.width() - 2 * kMargin - 12, paper.height() - 2 * kMargin - kFooterH - 10);
}

void paintFooter(QPainter& p, QSizeF paper, const TitleBlock& t, const draw::Translate& tr, const QString& pageLabel) {
    const QRectF frame(kMargin, kMargin, paper.width() - 2 * kMargin, paper.height() - 2 * kMargin);
    // The footer is the lowest 18 mm inside the frame, so the frame's bottom edge closes it too.
    const QRectF r(frame.left(), frame.bottom() - kFooterH, frame.width(), kFooterH);
    p.save();
    p.setPen(draw::_stroke(kInk, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.setPen(draw::_stroke(kInk, 0.3));
    p.drawLine(r.topLeft(), r.topRight());
    // On A4 the two rules fall at about 81.7 and 147.7 mm.
    const double c1 = r.left() + r.width() * 0.38, c2 = r.left() + r.width() * 0.72;
    p.setPen(draw::_stroke(kInk, 0.2));
    p.drawLine(QPointF(c1, r.top()), QPointF(c1, r.bottom()));
    p.drawLine(QPointF(c2, r.top()), QPointF(c2, r.bottom()));
    // Texts start 2.5 mm in from a rule, and the 5 taken from the width keeps as much free on the
    // other side.
    line(p, t.name, QPointF(r.left() + 2.5, r.top() + 4), 3.2, c1 - r.left() - 5, 700);
    line(p, t.plot, QPointF(r.left() + 2.5, r.top() + 9), 2.2, c1 - r.left() - 5);
    line(p, t.facing + " · " + t.premise, QPointF(r.left() + 2.5, r.top() + 13.5), 2.2, c1 - r.left() - 5);
    line(p, t.drawing, QPointF(c1 + 2.5, r.top() + 4), 2.6, c2 - c1 - 5, 700);
    line(p, tr.text("Date") + ": " + t.date, QPointF(c1 + 2.5, r.top() + 9), 2.2, c2 - c1 - 5);
    line(p, pageLabel, QPointF(c1 + 2.5, r.top() + 13.5), 2.4, c2 - c1 - 5, 700);
    line(p, t.program, QPointF(c2 + 2.5, r.top() + 4), 2.6, r.right() - c2 - 5, 700);
    draw::_text(p, tr.text("Preliminary layout — consult a licensed architect and structural engineer before construction."),
                QPointF(c2 + 2.5, r.top() + 11), 2.0,
                {.align = Qt::AlignLeft, .color = kMuted, .italic = true, .maxWidth = r.right() - c2 - 5});
    p.restore();
}

void paintCover(QPainter& p, QSizeF paper, const Dyn& bundle, const TitleBlock& t, const draw::Translate& tr) {
    const Dyn& plan = field(bundle, "plan");
    const Dyn& cost = field(bundle, "cost");
    p.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    const QRectF body = textBody(paper);
    const double x = body.left(), w = body.width();
    // y runs down the page; a block moves it on for the next, so one can be left out without
    // leaving a gap.
    double y = body.top() + 8;
    line(p, "Vediza Nakshara", QPointF(x, y), 4, w, 700, QColor(0xb4, 0x53, 0x09));
    y += 10;
    line(p, t.name, QPointF(x, y), 8, w, 700);
    y += 10;
    line(p, tr.text("Plan report") + " · " + t.date, QPointF(x, y), 4, w, 400, kMuted);
    y += 12;
    // A missing or non-numeric total counts as 0 rather than failing in get().
    const long long total = field(cost, "total").is_number() ? field(cost, "total").get<long long>() : 0;
    const QString areaWord = areaWordIn(tr);
    auto area = [&](const char* k) { return areaShown(numberOf(plan, k), num(field(plan, k))) + " " + areaWord; };
    const std::pair<QString, QString> figures[] = {
        {tr.text("Plot area"), area("area")},
        {tr.text("Recommended type"), tr.label(textOf(plan, "type"))},
        {tr.text("Total built-up"), area("total_built")},
        {tr.text("Carpet area (≈85%)"), area("carpet")},
        {tr.text("FSI (approx.)"), num(field(plan, "fsi"))},
        {tr.text("Estimated cost"), QString::fromStdString(moneyShort(total)) + "  (₹" +
                                        rateShown(numberOf(cost, "rate"), num(field(cost, "rate"))) + "/" + areaWord + ")"},
    };
    for (const auto& [k, v] : figures) {
        // Labels take 45% of the width; values start at 47% and run to the right edge, since 47
        // and 53 make 100.
        line(p, k, QPointF(x, y), 3.4, w * 0.45, 400, kMuted);
        line(p, v, QPointF(x + w * 0.47, y), 3.4, w * 0.53, 700);
        y += 7;
    }
    y += 3;
    line(p, t.plot, QPointF(x, y), 3.2, w);
    y += 6;
    line(p, t.facing, QPointF(x, y), 3.2, w);
    y += 6;
    line(p, t.premise, QPointF(x, y), 3.2, w);
    y += 8;
    const Dyn& ep = field(plan, "entrance_pada");
    // Without an entrance pada y stays put and the wheel may use the 12 mm.
    if (ep.is_object()) {
        const QString s = tr.text("Best entrance pada") + ": " + num(field(ep, "name")) + " (" + num(field(ep, "code")) +
                          ", " + tr.text(textOf(ep, "side")) + " " + tr.text("side") + ") — " +
                          tr.text(textOf(ep, "effect")) + ".";
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xfe, 0xf3, 0xc7));
        p.drawRoundedRect(QRectF(x - 2, y - 5, w + 4, 10), 2, 2);
        p.restore();
        line(p, s, QPointF(x + 1, y), 3.4, w - 2, 700, QColor(0x92, 0x40, 0x0e));
        y += 12;
    }
    const Dyn& zones = field(field(bundle, "balance"), "zones");
    if (zones.is_array()) {
        // The 14 mm hold the gap above the wheel and the legend below it. On A4 with an entrance
        // pada y is 131, so 267 - 131 - 14 = 122 wins over 70% of the width, 127.4.
        const double side = std::min(w * 0.7, body.bottom() - y - 14);
        // With 40 mm or less left, the heading, wheel and legend are all dropped.
        if (side > 40) {
            line(p, tr.text("Zonal energy balance — plot & premise") + " · " + num(field(field(bundle, "balance"), "score")) +
                        "/100",
                 QPointF(x, y), 3.4, w, 700);
            const QRectF box(x + (w - side) / 2, y + 4, side, side);
            const QString centre = tr.text("Centre");
            inBox(p, box, [&](QPainter& c, const QRectF& a) { draw::paintZoneWheel(c, a, zones, centre); });
            double lx = x;
            const double ly = box.bottom() + 5;
            for (const char* s : {"balanced", "open", "weak", "excess", "disturbed"}) {
                p.fillRect(QRectF(lx, ly - 1.5, 3, 3), draw::statusColour(s));
                // The std::string makes == compare the characters; two plain pointers would
                // compare addresses.
                const QString label = tr.text(s == std::string("balanced") ? "Balanced"
                                              : s == std::string("open")   ? "Open"
                                              : s == std::string("weak")   ? "Weak"
                                              : s == std::string("excess") ? "Excess"
                                                                           : "Disturbed");
                const draw::TextLayout lay = draw::_text(p, label, QPointF(lx + 4, ly), 2.8,
                                                         {.align = Qt::AlignLeft, .color = kInk, .maxWidth = 40});
                // The next entry starts behind the measured text, so names of different length in
                // translation keep the same 6 mm gap.
                lx = lay.box.right() + 6;
            }
        }
    }
}

void paintSchematics(QPainter& p, QSizeF paper, const Dyn& bundle, const draw::Translate& tr) {
    p.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    const QRectF body = textBody(paper);
    const Dyn& plan = field(bundle, "plan");
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");
    // On A4 a cell is 87 × 118.5 mm. Two rows and their 8 mm gap take 245 of the 253, which leaves
    // the last 8 for the note below.
    const double cw = (body.width() - 8) / 2, ch = (body.height() - 16) / 2;
    struct Cell {
        QString title;
        std::function<void(QPainter&, const QRectF&)> paint;
    };
    static const Dyn none;
    const Dyn& services = field(bundle, "services");
    // The callbacks capture by reference, which holds because they are run before this function
    // returns.
    std::vector<Cell> cells = {
        {tr.text("3D massing"), [&](QPainter& c, const QRectF& a) { draw::paintMassing(c, a, field(bundle, "massing")); }},
        {tr.text("Front elevation"), [&](QPainter& c, const QRectF& a) { draw::paintElevation(c, a, field(plan, "elevation")); }},
    };
    // Without services the lower row stays empty, and the note is still painted.
    if (services.is_object()) {
        cells.push_back({tr.text("Structural grid") + " · " + tr.text("SCHEMATIC — not engineered"),
                         [&](QPainter& c, const QRectF& a) { draw::paintServices(c, a, services, length, breadth, false); }});
        cells.push_back({tr.text("Electrical & plumbing") + " · " + tr.text("SCHEMATIC — not engineered"),
                         [&](QPainter& c, const QRectF& a) { draw::paintServices(c, a, services, length, breadth, true); }});
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // The index gives column and row: i = 3 is column 1, row 1, at (109, 140.5) on A4.
        const double cx = body.left() + (i % 2) * (cw + 8), cy = body.top() + (i / 2) * (ch + 8);
        line(p, cells[i].title, QPointF(cx, cy + 3), 3.2, cw, 700);
        // The first 8 mm of a cell belong to its title, and 2 mm stay free under the drawing.
        inBox(p, QRectF(cx, cy + 8, cw, ch - 10), cells[i].paint);
    }
    draw::_text(p, tr.text("These service layouts are schematic coordination references only — not engineered "
                                  "drawings. A licensed structural engineer and MEP consultant must design the actual "
                                  "columns, beams, wiring and plumbing."),
                QPointF(body.left(), body.bottom() - 3), 2.4,
                {.align = Qt::AlignLeft, .color = QColor(0x9a, 0x34, 0x12), .maxWidth = body.width()});
}

}  // namespace nak::sheets
