// The schedule, bylaw and cost cards of the Details page.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "app/pages/details_cards.h"
#include "app/pages/text_grid.h"
#include "app/text.h"
#include "app/theme.h"
#include "i18n/i18n.h"

namespace nak::app {
namespace {

QString tq(const Dyn& v) { return T(toText(v)); }
QString tlq(const Dyn& v) { return qs(nak::tl(toText(v))); }

// A room label split at " / ", each piece translated and joined again.
QString roomPieces(const QString& label) {
    // Each piece is looked up by itself, so "A / B" needs entries for "A" and "B" but none for the
    // pair. A label without the separator is a single piece and is translated whole.
    QStringList parts = label.split(QStringLiteral(" / "));
    for (QString& p : parts) p = T(p.toStdString());
    return parts.join(QStringLiteral(" / "));
}

QLabel* heading(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setProperty("muted", true);
    l->setFont(uiFont(12, 700));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}


// A record's length or area in the chosen units (its own text in feet).
QString lengthIn(const Dyn& v) { return v.is_number() ? qs(lengthNumber(toNumber(v), plainNum(v).toStdString())) : plainNum(v); }
// The number goes along with its plain record text, which is what is shown when no conversion
// applies. A value that is not a number falls to plainNum: a text stays as it is, anything else
// gives an empty string.
QString areaIn(const Dyn& v) { return v.is_number() ? qs(areaNumber(toNumber(v), plainNum(v).toStdString())) : plainNum(v); }

// A table header that names the area unit when it is not square feet.
QString areaHeader(const char* english) {
    return appUnits().area == AreaUnit::SqFt ? T(english) : T(english) + QStringLiteral(" (") + qs(areaUnit()) + ")";
}

// A check's unit as shown: feet and square feet in the chosen units.
QString unitWord(const QString& u) {
    // The match is on the record's own English unit, before any translation; units other than
    // these two are not converted, only translated.
    if (u == QStringLiteral("ft")) return qs(lengthUnit());
    if (u == QStringLiteral("sq ft")) return qs(areaUnit());
    return T(u.toStdString());
}

QString unitPart(const Dyn& unit) {
    const QString u = qstr(unit);
    // The leading space belongs to the unit, so callers append the result directly: 45 with "%"
    // reads "45%", while 3 with "ft" reads "3 ft" in feet. A missing unit adds nothing, not even
    // the space.
    if (u.isEmpty()) return {};
    if (u == QStringLiteral("%")) return u;
    return QStringLiteral(" ") + unitWord(u);
}

// A check's value or limit in the unit it is measured in.
QString measured(const Dyn& v, const Dyn& unit) {
    // Returns the number alone; unitPart supplies the word. Both must be given the same unit
    // field, or a converted number would stand beside the wrong unit. Values in units other than
    // feet and square feet keep their record text.
    const QString u = qstr(unit);
    if (u == QStringLiteral("ft")) return lengthIn(v);
    if (u == QStringLiteral("sq ft")) return areaIn(v);
    return plainNum(v);
}

}  // namespace

// Makes each row's strings once and puts the same ones in the grid on screen and in table_ for
// copying, so the two agree. A plan without a schedule array leaves both with headers only.
ScheduleCard::ScheduleCard(const Dyn& plan, QWidget* parent)
    : TableCard(T("Room schedule (ground floor)"), QStringLiteral("📐"), QStringLiteral("room-schedule"), nullptr,
                parent) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // the table reads as a table; Copy and Save CSV take the focus
    const Qt::Alignment R = Qt::AlignRight;
    grid_ = new TextGrid({{Qt::AlignLeft, true}, {}, {R}, {R}, {R}, {R}, {R}});
    const QString sizeHead = T(unitLabel(TN("Size (ft)")));
    grid_->setHeader({T("Room"), T("Zone"), sizeHead, T("Target"), T("Achieved"), QString(), QStringLiteral("%")});
    // The shown header leaves the difference column blank and the area unit to the line under the
    // table. A copied or spoken table comes without that line, so this header carries the "±" and,
    // outside square feet, the area unit.
    table_.header = {T("Room"), T("Zone"), sizeHead, areaHeader(TN("Target")), areaHeader(TN("Achieved")),
                     QStringLiteral("±"), QStringLiteral("%")};
    grid_->setSpokenHeader(table_.header);
    grid_->setAccessibleName(title());
    const QColor ok = okColour(this), warn = warnColour(this);
    const Dyn& sched = field(plan, "schedule");
    if (sched.is_array())
        for (const Dyn& s : sched) {
            const QString room = roomPieces(qstr(field(s, "room")));
            const QString zone = plainNum(field(s, "zone"));
            const QString size = qs(sizeNumbers(toNumber(field(s, "w")), toNumber(field(s, "h")),
                                                plainNum(field(s, "w")).toStdString(),
                                                plainNum(field(s, "h")).toStdString()));
            const QString target = areaIn(field(s, "target"));
            // These raw numbers serve only for the sign and the colour; the texts beside them are
            // made from the record's fields. A missing number counts as 0, and with a target of 0
            // a difference other than zero gets the warning colour.
            const double delta = field(s, "delta").is_number() ? field(s, "delta").get<double>() : 0;
            const double tgt = field(s, "target").is_number() ? field(s, "target").get<double>() : 0;
            // Only zero and above need a sign added, since a negative number's text already has
            // its minus.
            const QString deltaText = (delta >= 0 ? QStringLiteral("+") : QString()) + areaIn(field(s, "delta"));
            const QString area = areaIn(field(s, "area"));
            const QString pct = plainNum(field(s, "pct")) + QStringLiteral("%");
            // The difference turns to the warning colour beyond a fifth of the target, in either
            // direction. For a target of 120 the limit is 24, so -30 warns and +20 does not. The
            // comparison uses the record's values, so changing the display unit cannot change the
            // colour.
            grid_->addRow({{room, {}, 700},
                           {zone},
                           {size},
                           {target},
                           {area},
                           {deltaText, std::abs(delta) > 0.2 * tgt ? warn : ok},
                           {pct}});
            table_.rows.append({room, zone, size, target, area, deltaText, pct});
        }
    // The grid was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(grid_);
    // Wider than the card: the table scrolls sideways rather than squeeze.
    grid_->setMinimumWidth(grid_->sizeHint().width());
    // The vertical scroll bar is switched off, so the height must hold every row. It is measured
    // after the rows are added, and room for the horizontal bar is included so that the bar does
    // not cover the last row when it appears.
    scroll->setFixedHeight(grid_->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    body()->addWidget(scroll);
    body()->addWidget(richLine(esc(T(unitLabel(TN("Target/Achieved in sq ft — a least-squares solver sizes each room "
                                                  "to its target within the plot."))) +
                                   QStringLiteral(" · ") + T("Circulation ≈") + QStringLiteral(" ") +
                                   areaIn(field(plan, "circulation")) + QStringLiteral(" · ") + T("Carpet area ≈") +
                                   QStringLiteral(" ") + areaIn(field(plan, "carpet")) + QStringLiteral(" ") +
                                   qs(areaUnit())),
                               this, true));
}

// The "passed" label is made by the lambda while the base class arguments are evaluated, before
// this card is a usable widget. That is why its text and font are set there, but its
// theme-dependent colour only in the body.
BylawCard::BylawCard(const Dyn& compliance, QWidget* parent)
    : TableCard(T("Bylaw compliance check"), QStringLiteral("⚖️"), QStringLiteral("bylaw-check"),
                [&] {
                    auto* l = new QLabel(plainNum(field(compliance, "passed")) + QStringLiteral("/") +
                                         plainNum(field(compliance, "total")) + QStringLiteral(" ") + T("passed"));
                    l->setObjectName("passedLabel");
                    l->setFont(uiFont(13, 800));
                    return l;
                }(),
                parent) {
    // Only a boolean true counts as passed; a missing field or another type gives the warning
    // colour. The mark of each check below follows the same rule.
    const bool allOk = field(compliance, "ok").is_boolean() && field(compliance, "ok").get<bool>();
    // Finds the label by the object name set in the lambda, so the two names must stay the same.
    findChild<QLabel*>("passedLabel")
        ->setStyleSheet(QStringLiteral("color:%1").arg((allOk ? okColour(this) : warnColour(this)).name()));
    auto* grid = new TextGrid({{Qt::AlignLeft, true}, {Qt::AlignRight}, {Qt::AlignRight}}, this);
    // Here the mark has a column of its own, with a blank heading, while the grid joins it to the
    // rule text. A new column therefore has to be added to both layouts separately.
    table_.header = {QString(), T("Rule"), T("Value"), T("Limit")};
    grid->setSpokenHeader({T("Rule"), T("Value"), T("Limit")});
    grid->setAccessibleName(title());
    const Dyn& checks = field(compliance, "checks");
    if (checks.is_array())
        for (const Dyn& c : checks) {
            const bool ok = field(c, "ok").is_boolean() && field(c, "ok").get<bool>();
            const QString mark = ok ? QStringLiteral("✅") : QStringLiteral("⚠️");
            const std::string rule = field(c, "rule").is_string() ? field(c, "rule").get<std::string>() : "";
            QString ruleText = qs(nak::tl(rule));
            if (!qstr(field(c, "note")).isEmpty()) ruleText += QStringLiteral("  (") + tlq(field(c, "note")) + ")";
            const QString unit = unitPart(field(c, "unit"));
            const QString value = measured(field(c, "value"), field(c, "unit")) + unit;
            // The sign is chosen from the first three letters of the untranslated rule, so the
            // display language has no influence on it. A rule of more than five characters
            // starting with "FSI", "Gro" or "Bui" is shown as a maximum, and others, including
            // shorter ones, as a minimum. This affects only the limit's text; the mark comes from
            // the check's own "ok". A new kind of maximum rule needs its letters added here.
            const std::string head = rule.size() > 5 ? rule.substr(0, 3) : std::string();
            const QString sign = (head == "FSI" || head == "Gro" || head == "Bui") ? QStringLiteral("≤")
                                                                                 : QStringLiteral("≥");
            const QString limit = sign + QStringLiteral(" ") + measured(field(c, "limit"), field(c, "unit")) + unit;
            GridCell lim{limit};
            lim.muted = true;
            grid->addRow({{mark + QStringLiteral(" ") + ruleText}, {value, {}, 700}, lim});
            table_.rows.append({mark, ruleText, value, limit});
        }
    body()->addWidget(grid);
    body()->addWidget(richLine(esc(T("Indicative check against the limits you set — confirm with your local municipal "
                                     "bylaw and a licensed architect.")),
                               this, true));
}

// Shows the total in the header, then the built-up area and rate, the cost split and the
// materials. As in the bylaw card, the header label is made before the card itself; a total that
// is not a number is shown as 0.
CostCard::CostCard(const Dyn& cost, QWidget* parent)
    : TableCard(T("Cost estimate & BOQ (preliminary)"), QStringLiteral("💰"), QStringLiteral("cost-estimate"),
                [&] {
                    const Dyn& total = field(cost, "total");
                    auto* l = new QLabel(qs(money(total.is_number() ? total.get<long long>() : 0)));
                    l->setObjectName("totalLabel");
                    l->setFont(uiFont(15, 800));
                    l->setProperty("accent", true);
                    return l;
                }(),
                parent) {
    // The line reads as area times rate, so the rate has to be per the same unit as the area. In
    // square feet the record's text is used; otherwise the rate is converted.
    const QString rate = appUnits().area == AreaUnit::SqFt ? plainNum(field(cost, "rate"))
                                                           : qs(rateNumber(toNumber(field(cost, "rate"))));
    body()->addWidget(richLine(esc(areaIn(field(cost, "built")) + QStringLiteral(" ") + T(unitLabel(TN("sq ft built-up"))) +
                                   QStringLiteral(" × ₹") + rate + QStringLiteral("/") +
                                   qs(areaUnit()) + QStringLiteral(" · ") + plainNum(field(cost, "floors")) +
                                   QStringLiteral(" ") + T("floor(s)")),
                               this));
    // One table holds both sections, so material rows leave the "%" column empty to keep their
    // quantities under the third heading.
    table_.header = {T("Item"), QStringLiteral("%"), T("Amount / quantity")};
    // Appends a heading and an empty grid to the body and returns the grid for filling. The order
    // of the calls is the order on the page. Only the visible heading is upper-cased; the
    // accessible name keeps the title as written.
    auto section = [this](const QString& title, std::vector<GridColumn> cols) {
        body()->addWidget(heading(title.toUpper(), this));
        auto* g = new TextGrid(std::move(cols), this);
        g->setAccessibleName(title);
        body()->addWidget(g);
        return g;
    };
    TextGrid* split = section(T("Cost breakdown"), {{Qt::AlignLeft, true}, {Qt::AlignRight}, {Qt::AlignRight}});
    split->setSpokenHeader({T("Item"), QStringLiteral("%"), T("Amount / quantity")});
    if (field(cost, "split").is_array())
        for (const Dyn& s : field(cost, "split")) {
            const QString head = tq(field(s, "head"));
            const QString pct = plainNum(field(s, "pct")) + QStringLiteral("%");
            const Dyn& a = field(s, "amount");
            const QString amount = qs(money(a.is_number() ? a.get<long long>() : 0));
            GridCell share{pct};
            share.muted = true;
            split->addRow({{head}, share, {amount, {}, 700}});
            table_.rows.append({head, pct, amount});
        }
    TextGrid* mats = section(T("Approx. materials"), {{Qt::AlignLeft, true}, {Qt::AlignRight}});
    mats->setSpokenHeader({T("Item"), T("Amount / quantity")});
    // Writes to the grid and to table_ together, so that neither can get a material row the other
    // lacks.
    auto matRow = [&](const QString& item, const QString& qty) {
        mats->addRow({{item}, {qty, {}, 700}});
        table_.rows.append({item, QString(), qty});
    };
    if (field(cost, "materials").is_array())
        for (const Dyn& m : field(cost, "materials")) {
            const Dyn& q = field(m, "qty");
            // The conversion rounds to one decimal by scaling up by ten and back: 100 cft is 2.83
            // cubic metres, 28.3 after scaling, 28 rounded, and so 2.8. Only the record unit "cft"
            // is converted, and only when metres are chosen; other quantities keep their number
            // and have their unit translated.
            const double qty = toNumber(q);
            // cubic feet become cubic metres with the lengths
            if (appUnits().metres() && qstr(field(m, "unit")) == QStringLiteral("cft"))
                matRow(tq(field(m, "item")),
                       qs(_num(std::round(qty * 0.028316846592 * 10) / 10)) + QStringLiteral(" ") + T("cu m"));
            else
                matRow(tq(field(m, "item")), qs(_num(qty)) + QStringLiteral(" ") + tq(field(m, "unit")));
        }
    // Doors come from a field of their own rather than the materials list, so this row is there
    // even when that list is missing.
    matRow(T("Doors"), plainNum(field(cost, "doors")) + QStringLiteral(" ") + T("nos"));
    body()->addWidget(richLine(esc(T("Thumb-rule estimate for budgeting only — not a tendered BOQ; use engineered "
                                     "drawings for actual quantities.")),
                               this, true));
}

}  // namespace nak::app
