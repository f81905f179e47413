/*
 * Turns a balance record into a card: score, zone wheel and elements at the top, then optional
 * zone areas and a collapsible explanation of each zone. The constructor builds all but that
 * explanation, which waits for the first opening of the toggle. For this the card keeps its own
 * copy of the zones, which also feeds the wheel and the plain-text table in table_. Statuses and
 * sizes are taken from the record as they are; the code here only chooses words, colours and bar
 * lengths for them.
 */
#include "app/pages/details_balance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/components/accessible.h"
#include "app/components/layout.h"
#include "app/drawing_text.h"
#include "app/pages/text_grid.h"
#include "app/text.h"
#include "app/theme.h"
#include "drawings/zonemap.h"
#include "i18n/i18n.h"

namespace nak::app {
namespace {

// Translates a text held in a record, where T is otherwise given literals.
QString tq(const Dyn& v) { return T(toText(v)); }
// A zone's area in the chosen units (its own text in square feet).
QString areaText(const Dyn& v) {
    return v.is_number() ? qs(areaNumber(v.get<double>(), plainNum(v).toStdString())) : plainNum(v);
}

// Anything but an array gives an empty string. Zone codes are joined as they stand, rooms and
// issues with translation.
QString joined(const Dyn& list, bool translate) {
    QStringList out;
    if (list.is_array())
        for (const Dyn& x : list) out << (translate ? qs(nak::tl(toText(x))) : qstr(x));
    return out.join(QStringLiteral(", "));
}

// The zone wheel at a fixed 220 × 220.
class WheelView : public QWidget {
public:
    // Keeps its own copy of the zones, as painting happens long after the constructor's argument
    // may be gone. The centre word is translated once, here, and the wheel's content is also given
    // as text lines for readers who can't see it.
    WheelView(const Dyn& zones, QWidget* parent) : QWidget(parent), zones_(zones), centre_(T("Centre")) {
        setFixedSize(220, 220);
        setAccessibleName(T("Zonal energy balance — plot & premise"));
        setTextAlternative(this, zoneWheelLines(zones));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        draw::paintZoneWheel(p, QRectF(rect()), zones_, centre_);
    }

private:
    Dyn zones_;
    QString centre_;
};

// Returns markup, so the result must go into a rich-text label and must not be escaped again.
QString square(const QColor& c) { return coloured(QStringLiteral("■"), c); }

}  // namespace

QString statusLabel(const std::string& status) {
    if (status == "balanced") return T("Balanced");
    if (status == "open") return T("Open");
    if (status == "weak") return T("Weak");
    if (status == "excess") return T("Excess");
    return T("Disturbed");
}

ZoneAreas::ZoneAreas(const Dyn& zones, QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* head = new QLabel(QStringLiteral("📊 ") + T("Zone areas — Shakti Chakra (16 zones from the plot's centre)"), this);
    head->setFont(uiFont(13, 700));
    head->setWordWrap(true);
    v->addWidget(head);
    v->addWidget(richLine(esc(T("Bar = the zone's share of the plot; tick = its share in an even square plot. Under "
                                "half = a small zone (strengthen it); over one and a half = a large zone.")),
                          this, true));
    // The value that fills a bar completely: the largest share among the first sixteen zones, but
    // at least 12. With a largest share of 10 a zone of 6% fills half its bar; with a largest
    // share of 15 it fills 0.4.
    double m = 12;
    int n = 0;
    if (zones.is_array())
        for (const Dyn& z : zones)
            if (n++ < 16) m = std::max(m, numberOf(z, "pct"));
    auto* g = new TextGrid({{Qt::AlignLeft, false, 34}, {Qt::AlignLeft, true}, {Qt::AlignRight}, {Qt::AlignLeft}},
                           this);
    int row = 0;
    if (zones.is_array())
        for (const Dyn& z : zones) {
            // The same limit of sixteen as in the scan above, so no row is drawn that the scale
            // hasn't taken into account.
            if (row++ >= 16) break;
            const std::string size = textOf(z, "size");
            // A size other than "small" or "large", or none, gets the good colour.
            const QColor c = size == "small" ? errColour(this) : size == "large" ? warnColour(this) : okColour(this);
            GridCell bar;
            bar.bar = std::min(numberOf(z, "pct") / m, 1.0);
            // The scale is found from pct only, so a reference share can exceed it; the tick then
            // stops at the end of the bar.
            bar.tick = std::min(numberOf(z, "ref") / m, 1.0);
            bar.colour = c;
            // The bar cell has no text of its own, so the percentage is given for reading aloud.
            bar.spoken = plainNum(field(z, "pct")) + QStringLiteral("%");
            g->addRow({{qstr(field(z, "code")), {}, 700},
                       bar,
                       {areaText(field(z, "area")) + QStringLiteral(" ") + qs(areaUnit()) + QStringLiteral(" · ") +
                        plainNum(field(z, "pct")) + QStringLiteral("%")},
                       {T(size), c}});
        }
    g->setAccessibleName(T("Zone areas — Shakti Chakra (16 zones from the plot's centre)"));
    g->setSpokenHeader({T("Zone"), QStringLiteral("%"), T("Area"), T("Size")});
    v->addWidget(g);
}

BalanceCard::BalanceCard(const Dyn& balance, QWidget* parent)
    : TableCard(T("Zonal energy balance — plot & premise"), QStringLiteral("☯️"), QStringLiteral("zone-balance"),
                [&] {
                    auto* l = new QLabel(plainNum(field(balance, "score")) + QStringLiteral("/100 · ") +
                                         tq(field(balance, "band")));
                    l->setObjectName("scoreLabel");
                    l->setFont(uiFont(14, 800));
                    return l;
                }(),
                parent),
      zones_(field(balance, "zones")) {
    const double score = numberOf(balance, "score");
    // A score of 70 or more is good, 50 up to 70 a warning, less than 50 bad; 69.5 is still a
    // warning.
    const QColor scoreColour = score >= 70 ? okColour(this) : score >= 50 ? warnColour(this) : errColour(this);
    // The label's pointer isn't kept, so it is found again by the object name set above; the two
    // names must stay the same.
    findChild<QLabel*>("scoreLabel")->setStyleSheet(QStringLiteral("color:%1").arg(scoreColour.name()));

    // Left: the wheel and the legend of the five statuses.
    auto* left = new QWidget;
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(new WheelView(zones_, left), 0, Qt::AlignHCenter);
    QStringList legend;
    // Uses the same colour and label functions as the zone details, so a status looks and reads
    // alike in both.
    for (const char* s : {"balanced", "open", "weak", "excess", "disturbed"})
        legend << square(draw::statusColour(s)) + QStringLiteral(" ") + esc(statusLabel(s));
    auto* leg = richLine(legend.join(QStringLiteral("&nbsp;&nbsp; ")), left);
    leg->setAlignment(Qt::AlignHCenter);
    lv->addWidget(leg);
    lv->addStretch(1);

    // Right: the five elements and the weight.
    auto* right = new QWidget;
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(4);
    auto* eh = new QLabel(T("Five elements"), right);
    eh->setFont(uiFont(13, 800));
    rv->addWidget(eh);
    const Dyn& elements = field(balance, "elements");
    if (elements.is_array())
        for (const Dyn& e : elements) {
            const std::string st = textOf(e, "status");
            // Elements are shown in three colours only: a status other than "balanced" or "weak",
            // such as "excess", takes the disturbed one.
            const QColor c = draw::statusColour(st == "balanced" ? "balanced" : st == "weak" ? "weak" : "disturbed");
            auto* line = new QHBoxLayout;
            line->addWidget(richLine(bold(tq(field(e, "name"))) + esc(QStringLiteral(" · ") + joined(field(e, "zones"), false)),
                                     right),
                            1);
            auto* pct = new QLabel(coloured(plainNum(field(e, "score")) + QStringLiteral("%"), c, true), right);
            pct->setTextFormat(Qt::RichText);
            line->addWidget(pct);
            rv->addLayout(line);
            // The bar takes a fraction, so a score of 65 becomes 0.65.
            rv->addWidget(new FillBar(numberOf(e, "score") / 100.0, c, -1, right));
            // The remedy is shown only where there is something to put right.
            if (st != "balanced") rv->addWidget(richLine(esc(QStringLiteral("🪔 ") + tq(field(e, "tip"))), right, true));
        }
    const Dyn& w = field(balance, "weight");
    // The type is checked before the value is read, so a missing or non-boolean "ok" counts as
    // false and gives the warning wording.
    const bool ok = field(w, "ok").is_boolean() && field(w, "ok").get<bool>();
    weight_ = richLine(
        esc((ok ? QStringLiteral("✅") : QStringLiteral("⚠️")) + QStringLiteral(" ") + T("Weight") + QStringLiteral(": ") +
            T("South-West half") + QStringLiteral(" ") + plainNum(field(w, "sw")) + QStringLiteral("% · ") +
            T("North-East half") + QStringLiteral(" ") + plainNum(field(w, "ne")) + QStringLiteral("% — ")) +
            coloured(ok ? T("the south-west is heavier, as it should be")
                        : T("the north-east carries more weight — move heavy rooms and storage to the south-west"),
                     ok ? okColour(this) : errColour(this)),
        right);
    rv->addSpacing(6);
    rv->addWidget(weight_);
    rv->addStretch(1);
    body()->addWidget(new ResponsiveGrid({left, right}, 400, this));

    // The zone areas appear only when the record says so with a true boolean.
    if (field(balance, "chakra").is_boolean() && field(balance, "chakra").get<bool>()) {
        Dyn first16 = Dyn::array();
        if (zones_.is_array())
            for (size_t i = 0; i < zones_.size() && i < 16; ++i) first16.push_back(zones_[i]);
        body()->addWidget(new ZoneAreas(first16, this));
    }

    toggle_ = new QToolButton(this);
    toggle_->setText(plain(T("Zone by zone — what sits there and how to balance it")));
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setCheckable(true);
    setExpander(toggle_);
    toggle_->setFont(uiFont(13, 700));
    body()->addWidget(toggle_);
    details_ = new QWidget(this);
    details_->hide();
    body()->addWidget(details_);
    connect(toggle_, &QToolButton::toggled, this, [this](bool open) {
        // The layout of details_ doubles as the mark that the explanation has been built. Closing
        // only hides it, so opening it again costs nothing and makes no second set of blocks.
        if (open && !details_->layout()) buildZoneDetails();
        toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        details_->setVisible(open);
    });

    // The nine headings and the nine cells of each row must stay in the same order. The cells are
    // plain text without markup, and the areas follow the chosen units as the heading does.
    table_.header = {T("Zone"), T("Name"), T("Element"), T("Status"), T(unitLabel(TN("Area (sq ft)"))), QStringLiteral("%"),
                     T("Size"), T("in it"), T("Out of place here")};
    if (zones_.is_array())
        for (const Dyn& z : zones_)
            table_.rows.append({qstr(field(z, "code")), tq(field(z, "name")), tq(field(z, "element")),
                                statusLabel(textOf(z, "status")), areaText(field(z, "area")),
                                plainNum(field(z, "pct")), tq(field(z, "size")), joined(field(z, "rooms"), true),
                                joined(field(z, "issues"), true)});
}

void BalanceCard::buildZoneDetails() {
    // The layout is installed before the zones are checked, so even a record without a zone list
    // counts as built and the toggle won't call this again.
    auto* v = new QVBoxLayout(details_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    if (!zones_.is_array()) return;
    for (const Dyn& z : zones_) {
        const std::string st = textOf(z, "status");
        const QColor c = draw::statusColour(st);
        auto* block = new QWidget(details_);
        auto* h = new QHBoxLayout(block);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        auto* bar = new QWidget(block);
        bar->setFixedWidth(4);
        // The strip beside each block has the colour of the zone's status, the same as the status
        // word in the heading.
        bar->setStyleSheet(QStringLiteral("background:%1;border-radius:2px").arg(c.name()));
        h->addWidget(bar);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        QString head = bold(qstr(field(z, "code"))) + esc(QStringLiteral(" · ") + tq(field(z, "name")) +
                                                         QStringLiteral(" (") + tq(field(z, "element")) +
                                                         QStringLiteral(") — ")) +
                       coloured(statusLabel(st), c, true);
        // A zone without an area leaves out the percentage as well, since the two stand in one
        // phrase.
        if (!field(z, "area").is_null())
            head += esc(QStringLiteral(" · ") + areaText(field(z, "area")) + QStringLiteral(" ") + qs(areaUnit()) +
                        QStringLiteral(" (") + plainNum(field(z, "pct")) + QStringLiteral("%)"));
        col->addWidget(richLine(head, block));
        // Collects one line from up to three parts: what the zone governs, the rooms found in it
        // and its corner. The last two are added only when present, so no separator is left
        // hanging; the whole is escaped once at the end.
        QString gov = tq(field(z, "governs"));
        const Dyn& rooms = field(z, "rooms");
        if (rooms.is_array() && !rooms.empty())
            gov += QStringLiteral(" · ") + T("in it") + QStringLiteral(": ") + joined(rooms, true);
        if (!textOf(z, "corner").empty()) gov += QStringLiteral(" · ") + capitalised(tq(field(z, "corner")));
        col->addWidget(richLine(esc(gov), block, true));
        const Dyn& issues = field(z, "issues");
        // An empty list of issues gives no line at all, not a heading with nothing after it.
        if (issues.is_array() && !issues.empty())
            col->addWidget(richLine(coloured(QStringLiteral("⚠️ ") + T("Out of place here") + QStringLiteral(": ") +
                                                 joined(issues, true),
                                             errColour(this)),
                                    block));
        if (st != "balanced") col->addWidget(richLine(esc(QStringLiteral("🪔 ") + tq(field(z, "tip"))), block));
        h->addLayout(col, 1);
        v->addWidget(block);
    }
}

}  // namespace nak::app
