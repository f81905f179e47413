/*
 * Builds the card for a whole site: figures, one drawn sheet per plan of the plot, gate lines,
 * notes and a chooser of plans. The constructor and sync only report a change to the StorePage,
 * which is given rebuild as its callback; rebuild then throws away the old parts and makes new
 * ones from the store. The painters draw from a copy of the sheets and gates that they share, not
 * from the store. A chip's click goes back to the store as the selected part.
 */
#include "app/pages/site_card.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/components/inputs.h"
#include "app/components/layout.h"
#include "app/drawing_text.h"
#include "app/pages/plan_drawing.h"
#include "app/pages/plan_zoom.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "drawings/site.h"
#include "engine/compass.h"
#include "engine/numerics.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

QLabel* accentHeading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet("color: #FFC23D; font-weight: 700;");
    return l;
}

}  // namespace

// Joins icon, title, tag and, for a flat, its sub text: title "Home", tag "A" and sub "2" give "🚪
// Home A · Flats 2" before translation. A sub text on another role is left out.
QString SiteCard::_planLabel(const Dyn& entry) {
    const std::string role = textOf(entry, "role");
    QString out = role == "commercial" ? "🏢" : role == "flat" ? "🚪" : "🏡";
    out += " " + T(textOf(entry, "title"));
    const std::string tag = textOf(entry, "tag");
    if (!tag.empty()) out += " " + QString::fromStdString(tag);
    const std::string sub = textOf(entry, "sub");
    if (role == "flat" && !sub.empty()) out += " · " + T("Flats") + " " + QString::fromStdString(sub);
    return out;
}

// Units and digits are handled first, on the English text; the words are translated last because
// the replacements search for their English forms.
QString SiteCard::statValue(const std::string& value) {
    QString v = groupDigits(QString::fromStdString(unitsInText(value)));
    v.replace("sq ft", T("sq ft"));
    v.replace("acres", T("acres"));
    v.replace("(stilt)", "(" + T("stilt") + ")");
    return v;
}

SiteCard::SiteCard(PlanStore& store, QWidget* parent)
    : SectionCard(QString(), "🗺️", nullptr, parent),
      store_(store),
      follow_(std::make_unique<StorePage>(parent ? parent : this, store, [this] { rebuild(); })) {
    // Built when its place is first on screen.
    follow_->changed();
}

// Keeps each sheet as tall as its present width needs. The height is set only when it differs, so
// a resize caused by the new minimum does not set off another. The event is still passed on to the
// base class.
bool SiteCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (PlanSheet* ps : sheets_)
            if (ps == watched) {
                const int h = ps->heightForWidth(ps->width());
                if (ps->minimumHeight() != h) ps->setMinimumHeight(h);
            }
    }
    return SectionCard::eventFilter(watched, event);
}

SiteCard::~SiteCard() = default;

void SiteCard::sync() { follow_->changed(); }

// Starts from nothing on each call, so it can run any number of times. Without a site object the
// card is emptied and hidden.
void SiteCard::rebuild() {
    const Dyn& site = store_.site();
    chips_.clear();
    // Cleared before the widgets go, so that the event filter does not compare against sheets
    // about to be deleted.
    sheets_.clear();
    for (QWidget* w : parts_) {
        w->hide();
        body()->removeWidget(w);
        // Deleted later, not at once, because a rebuild may be reached from the click of a chip
        // that is itself one of these parts. Hiding it first keeps it off the screen until then.
        w->deleteLater();
    }
    parts_.clear();
    setVisible(site.is_object());
    if (!site.is_object()) {
        drawn_.reset();
        return;
    }
    setTitle(textOf(site, "kind") == "mixed" ? T(textOf(site, "premise_name")) + " + " + T("Home")
                                             : T(textOf(site, "title")));
    // The painters hold this copy through the shared pointer, so a sheet or zoom page still on
    // screen can repaint after the store's site has changed or drawn_ has been reset.
    auto drawn = std::make_shared<Dyn>(Dyn{{"sheets", listOf(site, "sheets")}, {"gates", listOf(site, "gates")}});
    drawn_ = drawn;

    // Each part sits straight in the card's body, so that the sheets get
    // the height their width asks for.
    QWidget* const host = this;
    // Every part has to go in through here: the next rebuild removes only what parts_ lists.
    auto add = [this](QWidget* w) {
        body()->addWidget(w);
        parts_.push_back(w);
    };

    std::vector<QWidget*> stats;
    for (const Dyn& s : listOf(site, "stats"))
        stats.push_back(new StatCard(T(textOf(s, "label")), statValue(textOf(s, "value"))));
    if (!stats.empty()) add(new ResponsiveGrid(stats, 150, host));

    const draw::Translate tr = uiTranslate();
    const Dyn& sheets = (*drawn)["sheets"];
    for (size_t i = 0; i < sheets.size(); ++i) {
        const Dyn& sheet = sheets[i];
        const QString title = T(textOf(sheet, "title"));
        const double w = numberOf(sheet, "wft"), h = numberOf(sheet, "hft");
        add(accentHeading("🗺️ " + title + " · " + qs(showSize(w, h, gFmt(w), gFmt(h))), host));
        // Captures the index and the shared copy rather than a reference to the sheet, since the
        // painter outlives this loop and is also handed to the zoom page.
        SheetPainter paint = [drawn, i, tr](QPainter& c, const QRectF& area) {
            draw::SitePainter((*drawn)["sheets"][i], (*drawn)["gates"], tr).paint(c, area);
        };
        const double aspect = draw::SitePainter::aspect(sheet);
        auto* ps = new PlanSheet(paint, aspect, 560, title, host);
        ps->setAccessibleName(title);
        const QStringList lines = siteSheetLines(sheet);
        setTextAlternative(ps, lines);
        // The sheet opens the same zoom page as the plan sheet, with its title.
        PlanDrawing zoomed{paint, aspect, title, exportStem(store_.in(), "site", title), lines, {}, {}};
        // The arguments of the callback are ignored: the zoom page gets the full drawing, with its
        // title, file stem and text lines.
        ps->onZoom = [ps, zoomed](const QString&, const SheetPainter&) { PlanZoomPage::open(zoomed, ps); };
        // A starting height for a width of 560, until the first resize brings the real width to
        // the event filter.
        ps->setMinimumHeight(ps->heightForWidth(560));
        ps->installEventFilter(this);
        sheets_.push_back(ps);
        add(ps);
    }

    const Dyn& sideName = sideNames();
    for (const Dyn& g : listOf(site, "gates")) {
        const Dyn& pada = field(g, "pada");
        // A gate without a pada object gets no line.
        if (!pada.is_object()) continue;
        const std::string road = textOf(g, "road");
        // A road that has no entry among the side names is shown as it stands.
        const std::string side = sideName.contains(road) ? sideName[road].get<std::string>() : road;
        const bool main = flagOf(g, "main");
        add(hintLabel("🚪 " + T(main ? "Main gate" : "Side gate") + " · " + T(side) + ": " +
                                     T(textOf(pada, "name")) + " (" +
                                     QString::fromStdString(textOf(pada, "code")) + ") — " + T(textOf(pada, "effect")),
                                 host));
    }
    add(hintLabel("🔍 " + T("Tap a plan to zoom"), host));

    add(accentHeading(T("Vediza logic for the whole plot"), host));
    for (const Dyn& n : listOf(site, "notes")) {
        // A note that is not a string is treated as empty text, but still gets its bullet.
        auto* l = new QLabel("• " + QString::fromStdString(nak::tNote(n.is_string() ? n.get<std::string>() : "")),
                             host);
        l->setWordWrap(true);
        add(l);
    }

    const Dyn& plans = listOf(site, "plans");
    // With fewer than two plans there is nothing to choose, and chips_ stays empty.
    if (plans.size() >= 2) {
        add(fieldLabel(T("Show the plan of"), host));
        std::vector<QWidget*> cells;
        for (size_t i = 0; i < plans.size(); ++i) {
            auto* chip = new QPushButton(plain(_planLabel(plans[i])), host);
            chip->setCheckable(true);
            chip->setProperty("chip", true);
            chip->setChecked(int(i) == store_.selectedPart());
            // The place in the plans list is the part number for the store, both when a chip is
            // checked above and when it is clicked.
            const int index = int(i);
            connect(chip, &QPushButton::clicked, this, [this, index] { store_.selectPart(index); });
            chips_.push_back(chip);
            cells.push_back(chip);
        }
        auto* chipGrid = new ResponsiveGrid(cells, 180, host);
        setChoiceGroup(chipGrid, T("Show the plan of"), std::vector<QAbstractButton*>(chips_.begin(), chips_.end()));
        add(chipGrid);
    }
}

}  // namespace nak::app
