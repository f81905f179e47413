// The sixteen-zone, pada, corner and notes cards of the Details page.
#include <QLabel>
#include <QVBoxLayout>

#include "app/components/layout.h"
#include "app/pages/details_cards.h"
#include "app/pages/text_grid.h"
#include "app/text.h"
#include "app/theme.h"
#include "drawings/kit.h"
#include "engine/compass.h"
#include "i18n/i18n.h"

namespace nak::app {
namespace {

QString tq(const Dyn& v) { return T(toText(v)); }
QString tlq(const Dyn& v) { return qs(nak::tl(toText(v))); }

}  // namespace

// Each entry becomes one tile reading room, arrow, zone code and zone name. The code is left
// untranslated, and a plan without the list gives an empty card.
ZoneFitCard::ZoneFitCard(const Dyn& plan, QWidget* parent)
    : TableCard(T("Best fit — 16 zones (Shodasha)"), QStringLiteral("🧭"), QStringLiteral("best-zones"), nullptr,
                parent) {
    table_.header = {T("Room"), T("Zone"), T("Zone name")};
    std::vector<QWidget*> tiles;
    const Dyn& list = field(plan, "zone16");
    if (list.is_array())
        for (const Dyn& z : list) {
            const QString room = tlq(field(z, "room")), code = qstr(field(z, "code")), name = tq(field(z, "zone"));
            // Rich text collapses ordinary double spaces, so the gap before the zone name is made
            // of no-break spaces.
            auto* l = richLine(bold(room) + QStringLiteral(" → ") + bold(code) + QStringLiteral("&nbsp;&nbsp;") +
                                   esc(name),
                               nullptr);
            tiles.push_back(l);
            table_.rows.append({room, code, name});
        }
    body()->addWidget(new ResponsiveGrid(tiles, 240, this));
}

// The rows come from the fixed kPadas table, not from the plan, so they are shown for whatever
// plan is given. The plan only decides which one is marked as the best entrance.
PadasCard::PadasCard(const Dyn& plan, QWidget* parent)
    : TableCard(T("32 padas (entrance zones) — N1…N8, E1…E8, S1…S8, W1…W8"), QStringLiteral("🚪"),
                QStringLiteral("padas"), nullptr, parent) {
    body()->addWidget(richLine(esc(T("Numbered clockwise: N1 at the north-west end to N8 at the north-east, E1 (NE) "
                                     "to E8 (SE), S1 (SE) to S8 (SW), W1 (SW) to W8 (NW).")),
                               this, true));
    // Empty when the plan names no entrance pada; the codes built below always end in a number, so
    // nothing is marked then.
    const QString best = qstr(field(field(plan, "entrance_pada"), "code"));
    table_.header = {T("Pada"), T("Deity"), T("Effect"), T("Quality"), QString()};
    std::vector<QWidget*> columns;
    for (int s = 0; s < 4; ++s) {
        // The same index picks the side here and its rows in kPadas, so both must keep the same
        // order of sides.
        const std::string_view side = sides4[size_t(s)];
        auto* col = new QWidget;
        auto* v = new QVBoxLayout(col);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        const DirectionRow* dir = directionRow(side);
        // If the side has no direction row, its own short text serves as the heading.
        auto* head = new QLabel(T(dir ? dir->name : side), col);
        head->setFont(uiFont(13, 800));
        head->setProperty("accent", true);
        v->addWidget(head);
        // The square in the pada's colour, the code, the deity, the effect.
        auto* grid = new TextGrid({{}, {}, {}, {Qt::AlignLeft, true}}, col);
        // padaRow finds the grid by this name, so the prefix must be the same in both places.
        grid->setObjectName(QStringLiteral("padas_") + qs(side));
        grid->setAccessibleName(T("Pada") + QStringLiteral(" · ") + head->text());
        // On screen the quality comes first, as a coloured square; in table_ it is the fourth
        // column, as a word.
        grid->setSpokenHeader({T("Quality"), T("Pada"), T("Deity"), T("Effect")});
        for (int i = 0; i < 8; ++i) {
            const PadaRow& p = kPadas[size_t(s)][size_t(i)];
            // Codes count from 1 and indexes from 0: side "N" with i = 2 gives "N3".
            const QString code = qs(side) + QString::number(i + 1);
            const bool isBest = code == best;
            const QString deity = T(p.name), effect = T(p.effect);
            QString rest = QStringLiteral("· ") + effect;
            if (isBest) rest += QStringLiteral("  🚪 ") + T("Best entrance pada");
            GridCell square{QStringLiteral("■"), draw::padaColor(std::string(p.quality))};
            // The square tells the quality by colour alone, so the spoken text puts it in words.
            square.spoken = T(p.quality);
            grid->addRow({square,
                          {code, {}, 700},
                          {deity, {}, isBest ? 900 : 400},
                          {rest}});
            table_.rows.append({code, deity, effect, T(p.quality), isBest ? T("Best entrance pada") : QString()});
        }
        v->addWidget(grid);
        v->addStretch(1);
        columns.push_back(col);
    }
    body()->addWidget(new ResponsiveGrid(columns, 420, this));
}

// Undoes the code built in the constructor: "N3" gives side "N" and row 2 of the grid "padas_N".
// It returns -1 for an unknown side, a row out of range or a code without a number, where toInt
// gives 0 and the index becomes -1. If cells is given it must have room for four pointers; they
// point into the grid rather than to copies, and are left untouched when -1 is returned.
int PadasCard::padaRow(const QString& code, const GridCell** cells) const {
    const QString side = code.left(1);
    const int i = code.mid(1).toInt() - 1;
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("padas_") + side))
        if (auto* g = dynamic_cast<TextGrid*>(w); g && i >= 0 && i < g->rowCount()) {
            if (cells)
                for (int c = 0; c < 4; ++c) cells[c] = &g->cell(i, c);
            return i;
        }
    return -1;
}

CornerCard::CornerCard(const Dyn& findings, QWidget* parent)
    : TableCard(T("Irregular-plot findings & remedies"), QStringLiteral("📐"), QStringLiteral("corner-findings"),
                nullptr, parent) {
    table_.header = {QString(), T("Corner"), T("State"), T("Verdict"), T("Remedy")};
    if (findings.is_array())
        for (const Dyn& f : findings) {
            const bool good = field(f, "good").is_boolean() && field(f, "good").get<bool>();
            const QString mark = good ? QStringLiteral("✅") : QStringLiteral("⚠️");
            // The state is capitalised after translation, so it is the first letter of the
            // displayed word that is raised.
            const QString corner = tq(field(f, "corner_name")), state = capitalised(tq(field(f, "state")));
            const QString verdict = tq(field(f, "verdict")), remedy = tq(field(f, "remedy"));
            // Each finding takes two lines, this one and the muted remedy, indented below it; in
            // table_ they form a single row.
            body()->addWidget(richLine(esc(mark + QStringLiteral(" ") + corner + QStringLiteral(" ")) + bold(state) +
                                           esc(QStringLiteral(" — ") + verdict),
                                       this));
            auto* r = richLine(esc(QStringLiteral("🪔 ") + remedy), this, true);
            r->setContentsMargins(22, 0, 0, 4);
            body()->addWidget(r);
            table_.rows.append({mark, corner, state, verdict, remedy});
        }
}

// Expects the notes array itself, not the plan. Anything else leaves the card with its table
// header and no lines.
NotesCard::NotesCard(const Dyn& notes, QWidget* parent)
    : TableCard(T("Vediza logic applied"), QStringLiteral("🪔"), QStringLiteral("vediza-notes"), nullptr, parent) {
    table_.header = {T("Note")};
    if (notes.is_array())
        for (const Dyn& n : notes) {
            const QString text = qs(nak::tNote(toText(n)));
            // The bullet is added for the page only; the table row keeps the bare note.
            body()->addWidget(richLine(esc(QStringLiteral("• ") + text), this));
            table_.rows.append({text});
        }
}

}  // namespace nak::app
