// The report's tables and texts as rich text: the room schedule, bylaw
// checks, cost and materials, the 32 padas, the zone balance with its five
// elements and zone by zone, corner findings, the notes and the guidance
// for every room of every floor.
#include <cmath>

#include "drawings/kit.h"
#include "engine/compass.h"
#include "engine/guide.h"
#include "i18n/i18n.h"
#include "i18n/units.h"
#include "sheets/report.h"
#include "sheets/shown_units.h"

namespace nak::sheets {

namespace {


// Texts from a record or a translation pass through here on their way into the markup, so that "<"
// or "&" shows as itself.
QString esc(const QString& s) { return s.toHtmlEscaped(); }
// Numbers come out unrounded, texts as they are, and other kinds, null among them, as an empty
// string.
QString num(const Dyn& v) {
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    if (v.is_number()) return QString::fromStdString(v.dump());
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    return {};
}
double dnum(const Dyn& v) { return v.is_number() ? v.get<double>() : 0.0; }
// A record's length or area in the chosen units; its own text in feet.
QString lengthOf(const Dyn& v) { return v.is_number() ? lengthShown(dnum(v), num(v)) : num(v); }
QString areaOf(const Dyn& v) { return v.is_number() ? areaShown(dnum(v), num(v)) : num(v); }
// An English label naming feet ("Size (ft)") in the chosen units, translated.
QString unitText(const draw::Translate& tr, const char* feetLabel) {
    // The unit is changed in the English label before the lookup, so the text with the changed
    // unit is what needs a translation.
    return tr.text(std::string(unitLabel(feetLabel)));
}
// A table header that names the area unit when it is not square feet.
QString areaHead(const draw::Translate& tr, const char* english) {
    return squareFeet() ? tr.text(english) : tr.text(english) + " (" + areaWordIn(tr) + ")";
}
QString cap(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

// Collects the markup in one string that the section functions append to in turn. h, p and table
// escape what they are given; code that adds to out directly, as for the smaller headings, must
// escape for itself.
struct Html {
    QString out;
    void h(const QString& title) { out += "<h2>" + esc(title) + "</h2>"; }
    void p(const QString& text, const char* cls = nullptr) {
        // cls is written as is, so it has to be a plain class name such as "small", matching a
        // rule in the style sheet.
        out += cls ? "<p class=\"" + QString(cls) + "\">" + esc(text) + "</p>" : "<p>" + esc(text) + "</p>";
    }
    // A table whose header repeats on every page it runs over.
    void table(const QStringList& head, const std::vector<QStringList>& rows, const std::vector<int>& right = {}) {
        out += "<table class=\"t\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>";
        // right lists columns counted from 0, for header and cells alike: {2, 3} sets the third
        // and fourth columns to the right.
        for (int i = 0; i < head.size(); ++i) out += "<th" + align(i, right) + ">" + esc(head[i]) + "</th>";
        out += "</tr></thead><tbody>";
        for (const QStringList& r : rows) {
            out += "<tr>";
            // Rows are written with as many cells as they hold, so the callers keep them as long
            // as the header.
            for (int i = 0; i < r.size(); ++i) out += "<td" + align(i, right) + ">" + esc(r[i]) + "</td>";
            out += "</tr>";
        }
        out += "</tbody></table>";
    }
    static QString align(int i, const std::vector<int>& right) {
        for (int r : right)
            if (r == i) return " align=\"right\"";
        return {};
    }
};

QString statusLabel(const std::string& s, const draw::Translate& tr) {
    if (s == "balanced") return tr.text("Balanced");
    if (s == "open") return tr.text("Open");
    if (s == "weak") return tr.text("Weak");
    if (s == "excess") return tr.text("Excess");
    // A status not named above, an empty one included, reads as disturbed.
    return tr.text("Disturbed");
}

void schedule(Html& h, const Dyn& plan, const draw::Translate& tr) {
    h.h(tr.text("Room schedule (ground floor)"));
    std::vector<QStringList> rows;
    for (const Dyn& r : listOf(plan, "schedule")) {
        // A negative difference brings its own minus sign in its text; zero and more get a plus,
        // so in feet 5 reads "+5" and 0 reads "+0".
        const double delta = numberOf(r, "delta");
        rows.push_back({tr.pieces(textOf(r, "room")), num(field(r, "zone")),
                        sizeShown(numberOf(r, "w"), numberOf(r, "h"), num(field(r, "w")), num(field(r, "h"))),
                        areaOf(field(r, "target")),
                        areaOf(field(r, "area")) + " " + (delta >= 0 ? "+" : "") + areaOf(field(r, "delta")),
                        num(field(r, "pct")) + "%"});
    }
    h.table({tr.text("Room"), tr.text("Zone"), unitText(tr, "Size (ft)"), areaHead(tr, "Target"), areaHead(tr, "Achieved"),
             "%"},
            rows, {2, 3, 4, 5});
    h.p(unitText(tr, "Target/Achieved in sq ft — a least-squares solver sizes each room to its target within the plot.") +
            " · " + tr.text("Circulation ≈") + " " + areaOf(field(plan, "circulation")) + " · " + tr.text("Carpet area ≈") +
            " " + areaOf(field(plan, "carpet")) + " " + areaWordIn(tr),
        "small");
}

void bylaws(Html& h, const Dyn& comp, const draw::Translate& tr) {
    // Without the record the section is left out, heading included; cost and balance do the same.
    if (!comp.is_object()) return;
    h.h(tr.text("Bylaw compliance check"));
    h.p(num(field(comp, "passed")) + "/" + num(field(comp, "total")) + " " + tr.text("passed"));
    std::vector<QStringList> rows;
    for (const Dyn& c : listOf(comp, "checks")) {
        const std::string rule = textOf(c, "rule"), unit = textOf(c, "unit"), note = textOf(c, "note");
        // The suffix carries its own space, except for "%", which joins the number. Feet and
        // square feet take the word of the chosen unit.
        const QString u = unit.empty()      ? ""
                          : unit == "%"     ? "%"
                          : unit == "ft"    ? " " + lengthWordIn(tr)
                          : unit == "sq ft" ? " " + areaWordIn(tr)
                                            : " " + tr.text(unit);
        // Values are converted for the same two units whose word changes, so number and unit stay
        // in step.
        auto measured = [&](const Dyn& v) { return unit == "ft" ? lengthOf(v) : unit == "sq ft" ? areaOf(v) : num(v); };
        // The sign follows from the first letters of the rule's untranslated name, so it is the
        // same in all languages, but rewording a rule in the record can turn it.
        const std::string head = rule.size() > 5 ? rule.substr(0, 3) : "";
        const QString rel = (head == "FSI" || head == "Gro" || head == "Bui") ? "≤" : "≥";
        // A verdict that is missing or not a boolean counts as failed.
        const bool ok = field(c, "ok").is_boolean() && field(c, "ok").get<bool>();
        rows.push_back({ok ? "✓" : "✗", tr.label(rule) + (note.empty() ? "" : "  (" + tr.label(note) + ")"),
                        measured(field(c, "value")) + u, rel + " " + measured(field(c, "limit")) + u});
    }
    h.table({"", tr.text("Rule"), tr.text("Value"), tr.text("Limit")}, rows, {2, 3});
    h.p(tr.text("Indicative check against the limits you set — confirm with your local municipal bylaw and a licensed "
                "architect."),
        "small");
}

void cost(Html& h, const Dyn& cost, const draw::Translate& tr) {
    if (!cost.is_object()) return;
    h.h(tr.text("Cost estimate & BOQ (preliminary)"));
    h.p(QString::fromStdString(money(field(cost, "total").is_number() ? field(cost, "total").get<long long>() : 0)) + " · " +
        areaOf(field(cost, "built")) + " " + unitText(tr, "sq ft built-up") + " × ₹" +
        rateShown(numberOf(cost, "rate"), num(field(cost, "rate"))) + "/" + areaWordIn(tr) + " · " +
        num(field(cost, "floors")) + " " + tr.text("floor(s)"));
    std::vector<QStringList> rows;
    for (const Dyn& s : listOf(cost, "split"))
        rows.push_back({tr.text(textOf(s, "head")), num(field(s, "pct")) + "%",
                        QString::fromStdString(money(field(s, "amount").is_number() ? field(s, "amount").get<long long>() : 0))});
    h.table({tr.text("Cost breakdown"), "%", "₹"}, rows, {1, 2});
    // The list is used again for the materials; table() has already written its earlier rows into
    // the markup.
    rows.clear();
    for (const Dyn& m : listOf(cost, "materials")) {
        // In metres, cubic feet are rounded to one decimal: 100 cft is 2.83 cubic metres and reads
        // 2.8.
        const double qty = numberOf(m, "qty");
        // cubic feet become cubic metres with the lengths
        if (metricLengths() && textOf(m, "unit") == "cft")
            rows.push_back({tr.text(textOf(m, "item")),
                            QString::fromStdString(_num(std::round(qty * 0.028316846592 * 10) / 10)) + " " + tr.text("cu m")});
        else
            rows.push_back({tr.text(textOf(m, "item")), QString::fromStdString(_num(qty)) + " " + tr.text(textOf(m, "unit"))});
    }
    // Doors have their own count in the record, so their row is there even when no materials are
    // listed.
    rows.push_back({tr.text("Doors"), num(field(cost, "doors")) + " " + tr.text("nos")});
    h.table({tr.text("Approx. materials"), ""}, rows, {1});
    h.p(tr.text("Thumb-rule estimate for budgeting only — not a tendered BOQ; use engineered drawings for actual "
                "quantities."),
        "small");
}

void padas(Html& h, const Dyn& plan, const draw::Translate& tr) {
    h.h(tr.text("32 padas (entrance zones) — N1…N8, E1…E8, S1…S8, W1…W8"));
    h.p(tr.text("Numbered clockwise: N1 at the north-west end to N8 at the north-east, E1 (NE) to E8 (SE), S1 (SE) to S8 "
                "(SW), W1 (SW) to W8 (NW)."),
        "small");
    // With an empty code no row is marked, as those built below hold at least a side and a number.
    const std::string entrance = textOf(field(plan, "entrance_pada"), "code");
    std::vector<QStringList> rows;
    for (const char* side : {"N", "E", "S", "W"}) {
        const Dyn& padsOf = field(padaTable(), side);
        if (!padsOf.is_array()) continue;
        for (size_t i = 0; i < padsOf.size(); ++i) {
            const Dyn& p = padsOf[i];
            // Codes are made from the place in the list, not read from it: the third entry of "E"
            // is "E3", so the order in the table decides.
            const std::string code = side + std::to_string(i + 1);
            // Up to three texts of an entry are used; a shorter one leaves its cells empty. The
            // first is shown as it stands, the other two are translated.
            rows.push_back({QString::fromStdString(code), tr.text(std::string(sideName(side))),
                            QString::fromStdString(p.is_array() && !p.empty() ? toText(p[0]) : ""),
                            tr.text(p.is_array() && p.size() > 1 ? toText(p[1]) : ""),
                            tr.text(p.is_array() && p.size() > 2 ? toText(p[2]) : ""),
                            code == entrance ? "◆ " + tr.text("Best entrance pada") : ""});
        }
    }
    h.table({"", cap(tr.text("side")), "", "", "", ""}, rows);
}

void balance(Html& h, const Dyn& b, const draw::Translate& tr) {
    if (!b.is_object()) return;
    h.h(tr.text("Zonal energy balance — plot & premise"));
    h.p(num(field(b, "score")) + "/100 · " + tr.text(textOf(b, "band")));
    std::vector<QStringList> rows;
    for (const Dyn& e : listOf(b, "elements")) {
        QStringList zones;
        for (const Dyn& z : listOf(e, "zones")) zones << num(z);
        const bool ok = textOf(e, "status") == "balanced";
        rows.push_back({tr.text(textOf(e, "name")), zones.join(", "), num(field(e, "score")) + "%",
                        ok ? "" : "→ " + tr.text(textOf(e, "tip"))});
    }
    h.table({tr.text("Five elements"), "", "%", ""}, rows, {2});
    const Dyn& w = field(b, "weight");
    if (w.is_object()) {
        // One flag picks the mark and the closing sentence, so the two cannot disagree; the
        // percentages are shown either way.
        const bool ok = field(w, "ok").is_boolean() && field(w, "ok").get<bool>();
        h.p((ok ? "✓ " : "✗ ") + tr.text("Weight") + ": " + tr.text("South-West half") + " " + num(field(w, "sw")) + "% · " +
            tr.text("North-East half") + " " + num(field(w, "ne")) + "% — " +
            tr.text(ok ? "the south-west is heavier, as it should be"
                       : "the north-east carries more weight — move heavy rooms and storage to the south-west"));
    }
    h.out += "<h3>" + esc(tr.text("Zone by zone — what sits there and how to balance it")) + "</h3>";
    rows.clear();
    for (const Dyn& z : listOf(b, "zones")) {
        QStringList rooms;
        for (const Dyn& r : listOf(z, "rooms")) rooms << tr.label(toText(r));
        // One cell gathers what the zone governs, the rooms in it, those out of place and the tip.
        // The last three are added when there is something to say, so a balanced zone without
        // rooms or issues shows the first alone.
        QString what = tr.text(textOf(z, "governs"));
        if (!rooms.isEmpty()) what += " · " + tr.text("in it") + ": " + rooms.join(", ");
        QStringList issues;
        for (const Dyn& r : listOf(z, "issues")) issues << tr.label(toText(r));
        if (!issues.isEmpty()) what += " · ⚠ " + tr.text("Out of place here") + ": " + issues.join(", ");
        const std::string st = textOf(z, "status");
        if (st != "balanced") what += " · → " + tr.text(textOf(z, "tip"));
        // A zone without a numeric area gets an empty cell, not a zero.
        QString area = field(z, "area").is_number() ? areaOf(field(z, "area")) + " " + areaWordIn(tr) + " (" +
                                                        num(field(z, "pct")) + "%)"
                                                  : QString();
        rows.push_back({num(field(z, "code")), tr.text(textOf(z, "name")) + " (" + tr.text(textOf(z, "element")) + ")",
                        statusLabel(st, tr), area, what});
    }
    h.table({"", "", "", areaWordIn(tr), ""}, rows, {3});
}

void findings(Html& h, const Dyn& plan, const draw::Translate& tr) {
    const Dyn& all = listOf(plan, "corner_findings");
    // The heading waits for a first finding, while the notes below get theirs in any case.
    if (!all.empty()) {
        h.h(tr.text("Irregular-plot findings & remedies"));
        for (const Dyn& f : all) {
            const bool good = field(f, "good").is_boolean() && field(f, "good").get<bool>();
            h.p((good ? "✓ " : "⚠ ") + tr.text(textOf(f, "corner_name")) + " " + cap(tr.text(textOf(f, "state"))) +
                " — " + tr.text(textOf(f, "verdict")));
            h.p("→ " + tr.text(textOf(f, "remedy")), "small");
        }
    }
    h.h(tr.text("Vediza logic applied"));
    for (const Dyn& n : listOf(plan, "notes")) h.p("• " + tr.note(toText(n)));
}

void guidance(Html& h, const Dyn& plan, const draw::Translate& tr) {
    h.h(tr.text("Room-by-room guidance"));
    // Room sizes are shares of the footprint, turned to feet by these two: 0.25 of a length of 40
    // is 10 ft.
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");
    for (const Dyn& f : listOf(plan, "floors")) {
        if (!f.is_array() || f.empty()) continue;
        const std::string floor = toText(f[0]);
        const Dyn* rooms = draw::_floorOf(field(plan, "rooms_floors"), floor);
        std::vector<QStringList> rows;
        auto add = [&](const std::string& label, const std::string& code, double w, double hh) {
            // A room the guide has no object for is still listed, with its advice empty.
            const Dyn g = roomGuide(label, code);
            QString advice;
            if (g.is_object()) {
                const std::string v = textOf(g, "verdict");
                QStringList ideal;
                for (const Dyn& z : listOf(g, "ideal")) ideal << num(z);
                // A verdict outside these three reads as acceptable. The remedy is added for rooms
                // in a zone to avoid, after the general note.
                advice = (v == "ideal"  ? tr.text("Ideal zone")
                          : v == "good" ? tr.text("Good zone")
                          : v == "avoid" ? tr.text("Avoid this zone")
                                         : tr.text("Acceptable zone")) +
                         " — " + tr.text("best") + ": " + ideal.join(", ") + ". " + tr.text(textOf(g, "note"));
                if (v == "avoid") advice += " → " + tr.text(textOf(g, "remedy"));
            }
            // In feet the product is cut, not rounded: 0.3 of 45 is 13.5 and reads 13. For other
            // units sizeShown is handed the uncut product as well.
            const QString size = appUnits().length == LengthUnit::Feet
                                     ? QString::number(long(w * length)) + "×" + QString::number(long(hh * breadth)) + " ft"
                                     : sizeShown(w * length, hh * breadth, QString::number(long(w * length)),
                                                 QString::number(long(hh * breadth)));
            rows.push_back({tr.label(label), QString::fromStdString(code), size, advice});
        };
        // Rooms come from "rooms_floors" when the floor's entry there has a second item.
        // "bp_floors" is tried otherwise, but not when the first source merely lists no rooms. The
        // two name the sides differently, w and h against bw and bh.
        if (rooms && rooms->size() > 1) {
            for (const Dyn& r : listOf((*rooms)[1], "rects")) {
                if (field(r, "court").is_boolean() && field(r, "court").get<bool>()) continue;
                add(textOf(r, "label"), textOf(r, "code"), numberOf(r, "w"), numberOf(r, "h"));
            }
        } else if (const Dyn* bp = draw::_floorOf(field(plan, "bp_floors"), floor); bp && bp->size() > 1 && (*bp)[1].is_array()) {
            for (const Dyn& r : (*bp)[1])
                if (textOf(r, "code") != "C")
                    add(textOf(r, "label"), textOf(r, "code"), numberOf(r, "bw"), numberOf(r, "bh"));
        }
        // A floor with no rows gets no heading either.
        if (rows.empty()) continue;
        h.out += "<h3>" + esc(tr.text(floor)) + "</h3>";
        h.table({tr.text("Room"), tr.text("Zone"), unitText(tr, "Size (ft)"), ""}, rows);
    }
}

}  // namespace

QString reportSectionsHtml(const Dyn& bundle, const draw::Translate& tr) {
    const Dyn& plan = field(bundle, "plan");
    Html h;
    // The class names here are the ones p() and table() write, so a rename must reach both. Sizes
    // in points follow the resolution of the paint device that planReportPdf gives the document.
    h.out = "<html><head><style>"
            "h2 { font-size: 13pt; font-weight: 700; color: #1f2937; margin-top: 14px; margin-bottom: 6px; }"
            "h3 { font-size: 10.5pt; font-weight: 700; color: #374151; margin-top: 10px; margin-bottom: 4px; }"
            "p { font-size: 9pt; margin-top: 2px; margin-bottom: 3px; }"
            "p.small { font-size: 8pt; color: #57534e; }"
            "table.t { border-collapse: collapse; border-color: #a8a29e; border-style: solid; margin-bottom: 6px; }"
            "th { font-size: 8.5pt; font-weight: 700; background-color: #f1efe9; }"
            "td { font-size: 8.5pt; }"
            "</style></head><body>";
    // All sections append to the same h, so the order of the calls is the order in the report. The
    // schedule, padas, findings and guidance read the plan; the other three take their own part of
    // the bundle and drop out when it is absent.
    schedule(h, plan, tr);
    bylaws(h, field(bundle, "compliance"), tr);
    cost(h, field(bundle, "cost"), tr);
    padas(h, plan, tr);
    balance(h, field(bundle, "balance"), tr);
    findings(h, plan, tr);
    guidance(h, plan, tr);
    h.out += "</body></html>";
    return h.out;
}

}  // namespace nak::sheets
