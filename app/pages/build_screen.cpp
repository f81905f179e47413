/*
 * Builds the page of drawing cards for the store's current plan, with the number formatter and the
 * two-column layout it needs. The constructor makes the lasting parts, the page column and the
 * model card, and hands sync to StorePage as its callback. sync discards everything below the
 * model card and rebuilds it, calling addCard once per drawing so that the lists of cards, sheets,
 * captions, buttons and drawings stay index for index in step. Each painter shares ownership of a
 * copied record, so sheets, zoom pages and exports don't depend on the store's own record.
 */
#include "app/pages/build_screen.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/components/accessible.h"
#include "app/components/flow_label.h"
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "app/components/cards.h"
#include "app/components/icons.h"
#include "app/components/layout.h"
#include "app/pages/details_parts.h"
#include "app/pages/plan_icons.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/model_card.h"
#include "app/pages/model_export_dialog.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"
#include "drawings/schematics.h"
#include "store/plan_store.h"

namespace nak::app {

QString gFmtNum(double x) {
    // Infinity and NaN must leave here, since converting them to an integer below would be
    // undefined.
    if (!std::isfinite(x)) return QString::number(x);
    // The 1e15 bound keeps the cast well inside the range of long long; a larger whole number
    // falls through and gets one decimal.
    if (x == std::floor(x) && std::abs(x) < 1e15) return QString::number(static_cast<long long>(x));
    // Rounding comes after the whole-number test, so 39.97 gives "40.0" and not "40".
    return QString::number(x, 'f', 1);
}

// ---- PairLayout ----

PairLayout::PairLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// A QLayout subclass owns the items it was given, so those not taken out are deleted here. The
// widgets inside them belong to their parent widget and are not touched.
PairLayout::~PairLayout() {
    for (QLayoutItem* i : items_) delete i;
}

void PairLayout::addItem(QLayoutItem* item) { items_.push_back(item); }
// Qt walks a layout by index until it gets a null pointer, so an index out of range must return
// null and not fail.
QLayoutItem* PairLayout::itemAt(int i) const { return i >= 0 && i < count() ? items_[size_t(i)] : nullptr; }
// Ownership passes to the caller: the item leaves the list and the destructor will no longer
// delete it. Later items move down by one, which also shifts them in the pairing.
QLayoutItem* PairLayout::takeAt(int i) {
    if (i < 0 || i >= count()) return nullptr;
    QLayoutItem* it = items_[size_t(i)];
    items_.erase(items_.begin() + i);
    return it;
}

// The preferred width is that of the widest single item, not of two side by side; the height is
// then measured at that width, in one column or two as doLayout decides.
QSize PairLayout::sizeHint() const {
    int w = 0;
    for (QLayoutItem* i : items_) w = std::max(w, i->sizeHint().width());
    return {w, heightForWidth(w)};
}

// Only the width is a real minimum. The height depends on the width and is reported through
// heightForWidth instead.
QSize PairLayout::minimumSize() const {
    int w = 0;
    for (QLayoutItem* i : items_) w = std::max(w, i->minimumSize().width());
    return {w, 0};
}

int PairLayout::heightForWidth(int w) const { return doLayout(QRect(0, 0, w, 0), false); }
void PairLayout::setGeometry(const QRect& r) {
    // The base call records the rectangle, so geometry() agrees with where the items are then
    // placed.
    QLayout::setGeometry(r);
    doLayout(r, true);
}

// Measures and places with the same arithmetic, so the height promised by heightForWidth is the
// height used. With apply false nothing is moved and only the total height matters.
int PairLayout::doLayout(const QRect& r, bool apply) const {
    const bool pairs = r.width() >= kPairWidth;
    const int per = pairs ? 2 : 1;
    // At a width of 980 each card gets (980 − 14) / 2 = 483. The last card of an odd number keeps
    // this half width and leaves the right side empty.
    const int cw = pairs ? (r.width() - kGap) / 2 : r.width();
    int y = r.y();
    for (size_t i = 0; i < items_.size(); i += size_t(per)) {
        int h = 0;
        for (size_t j = i; j < i + size_t(per) && j < items_.size(); ++j) {
            QLayoutItem* it = items_[j];
            // Cards with wrapped text are measured at the column width they will get; the tallest
            // sets the height of both cards in the row.
            h = std::max(h, it->hasHeightForWidth() ? it->heightForWidth(cw) : it->sizeHint().height());
        }
        if (apply)
            for (size_t j = i; j < i + size_t(per) && j < items_.size(); ++j)
                items_[j]->setGeometry(QRect(r.x() + int(j - i) * (cw + kGap), y, cw, h));
        y += h + kGap;
    }
    // Each row added a gap after itself, so the last one is taken off: rows of 300 and 200 bring y
    // to 528 from 0, and the result is 514. An empty layout has no gap to remove and needs its own
    // case.
    return items_.empty() ? 0 : y - kGap - r.y();
}

// ---- BuildScreen ----

namespace {

// Without a valid colour the label is marked with the "muted" property instead of being given a
// colour of its own.
QLabel* line(const QString& text, QWidget* parent, const QColor& colour = QColor()) {
    auto* l = new FlowLabel(text, parent, false);
    if (colour.isValid()) l->setTextColour(colour);
    else l->setProperty("muted", true);
    return l;
}

}  // namespace

BuildScreen::BuildScreen(PlanStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 24);
    // Keeps the layout from forcing its own minimum size on the page, which would undo the zero
    // height of minimumSizeHint.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    page_ = new QWidget(this);
    page_->setMaximumWidth(980);
    outer->addWidget(page_, 1);
    auto* col = new QVBoxLayout(page_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    model_ = new ModelCard(page_);
    // The whole site where the plot holds several buildings, else the plan.
    model_->view()->setSource([this](bool& site) -> const Dyn* {
        // The site flag is written only in this branch; for a single plan the caller's value stays
        // as it was. The pointers returned lead into the store itself, not to copies.
        if (store_.site().is_object()) {
            site = true;
            return &store_.site();
        }
        return store_.current() ? &store_.current()->plan : nullptr;
    });
    model_->onExport = [this] {
        // The model and the file stem are read at the click, so the dialog gets what is current
        // then. open() returns at once, hence a heap dialog that deletes itself when closed.
        if (!store_.current()) return;
        auto* dlg = new ModelExportDialog(model_->view()->model(), exportStem(store_.in(), "", QStringLiteral("model")), this);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->open();
    };
    col->addWidget(model_);
    // sync uses page_, its column layout and model_, so all three must exist before the page
    // starts to follow the store.
    follow_ = std::make_unique<StorePage>(this, store_, [this] { sync(); });
    sync();
}

BuildScreen::~BuildScreen() = default;

QSize BuildScreen::minimumSizeHint() const { return {QWidget::minimumSizeHint().width(), 0}; }


void BuildScreen::sync() {
    // The old content is hidden at once but deleted only from the event loop, so a rebuild started
    // from one of its own widgets doesn't destroy that widget while its code is still running.
    if (content_) {
        page_->layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    // These lists point into the old content. They are emptied before the early return below, so
    // without a plan the accessors give empty lists and a null card area.
    cards_.clear();
    sheets_.clear();
    exports_.clear();
    drawings_.clear();
    captions_.clear();
    empty_ = nullptr;
    area_ = nullptr;
    content_ = new QWidget(page_);
    static_cast<QVBoxLayout*>(page_->layout())->addWidget(content_, 1);
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    const auto& cur = store_.current();
    model_->view()->sourceChanged();
    // Visibility follows the current plan alone, although the model's source prefers a whole site
    // when there is one.
    model_->setVisible(bool(cur));
    if (!cur) {
        empty_ = new EmptyState(hudIcon(Icon::Box3D, colorsOf(this).accent),
                                emptyPlanText(store_.siteError()), content_);
        col->addWidget(empty_);
        col->addStretch(1);
        return;
    }
    const Dyn& plan = cur->plan;
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");
    // The sheets paint from copies, so a re-plan never leaves them pointing at a
    // record that is gone.
    auto massing = std::make_shared<const Dyn>(cur->massing);
    auto elevation = std::make_shared<const Dyn>(field(plan, "elevation"));
    const Dyn& vent = field(plan, "vent");

    area_ = new QWidget(content_);
    auto* pairs = new PairLayout(area_);
    const QColor warn = warnColour(this);
    const QColor ink = colorsOf(this).text;
    // Makes one card from top to bottom: the warning-coloured line, the sheet, the caption beside
    // the export button, then the legend. Empty texts are left out. It appends to each of the
    // parallel lists exactly once, so a given index means the same card in all of them.
    auto addCard = [&](const QString& title, SheetPainter paint, double aspect, const QString& caption,
                       const QString& before, const QString& legend, const char* what) {
        auto* card = new SectionCard(title, QString(), nullptr, area_);
        if (!before.isEmpty()) card->body()->addWidget(line(before, card, warn));
        QStringList lines;
        for (const QString& l : {before, caption, legend})
            if (!l.isEmpty()) lines << l;
        // A click opens the zoom page, Export… writes the file, as on the Plan tab.
        const PlanDrawing drawing{paint, aspect, title, exportStem(store_.in(), std::string(), QString::fromUtf8(what)),
                                  lines, {}, {}};
        auto* sheet = new PlanSheet(cachedOnScreen(std::move(paint)), aspect, 420, title, card);
        // The arguments handed to onZoom are ignored in favour of the captured drawing, which also
        // carries the title, the file stem and the text lines.
        sheet->onZoom = [sheet, drawing](const QString&, const SheetPainter&) { PlanZoomPage::open(drawing, sheet); };
        sheet->setAccessibleName(title);
        setTextAlternative(sheet, lines);
        card->body()->addWidget(sheet);
        sheets_.push_back(sheet);
        drawings_.push_back(drawing);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        if (!caption.isEmpty()) row->addWidget(line(caption, card), 1);
        else row->addStretch(1);
        auto* exportButton = new QPushButton(planIcon(PlanIcon::Export, ink), plain(T("Export…")), card);
        exportButton->setProperty("flat", true);
        exportButton->setIconSize(QSize(18, 18));
        exportButton->setCursor(Qt::PointingHandCursor);
        exportButton->setAccessibleName(T("Export…") + QStringLiteral(" · ") + title);
        // With the card as context the connection ends when the card is deleted; the drawing is
        // captured by value.
        connect(exportButton, &QPushButton::clicked, card, [card, drawing] { showExportDialog(card, drawing); });
        row->addWidget(exportButton, 0, Qt::AlignTop);
        card->body()->addLayout(row);
        exports_.push_back(exportButton);
        if (!legend.isEmpty()) {
            QLabel* l = line(legend, card);
            // QFontInfo gives the size actually in use, also where the font was set in points and
            // QFont::pixelSize() would be −1.
            l->setFont(symbolFont(QFontInfo(l->font()).pixelSize()));
            card->body()->addWidget(l);
        }
        card->body()->addStretch(1);
        pairs->addWidget(card);
        cards_.push_back(card);
        // The services cards pass no caption, so their legend is listed in its place.
        captions_.push_back(caption.isEmpty() ? legend : caption);
    };

    const QString floorsWord = QStringLiteral(" ") + T("floor(s)");
    const double mw = numberOf(*massing, "w"), mh = numberOf(*massing, "h");
    // The aspect is width over height, with 1 as the fallback where the record has no positive
    // height to divide by.
    addCard(T("3D massing"),
            [massing](QPainter& p, const QRectF& r) { draw::MassingPainter(*massing).paint(p, r); },
            mh > 0 ? mw / mh : 1.0,
            plainNum(field(*massing, "floors")) + floorsWord + QStringLiteral(" · ") +
                qs(showSize(length, breadth, gFmtNum(length).toStdString(), gFmtNum(breadth).toStdString())) +
                QStringLiteral(" ") + T("footprint"),
            QString(), QString(), "massing");

    const double ew = numberOf(*elevation, "w"), eh = numberOf(*elevation, "h");
    const double ep = numberOf(*elevation, "parapet");
    addCard(T("Front elevation") + QStringLiteral(" — ") + T(qstr(field(*elevation, "front_name")).toStdString()),
            [elevation](QPainter& p, const QRectF& r) { draw::ElevationPainter(*elevation).paint(p, r); },
            (eh + ep + 3) > 0 ? (ew + 2) / (eh + ep + 3) : 1.0,
            plainNum(field(*elevation, "floors")) + floorsWord + QStringLiteral(" · ") +
                qs(showLength(ew, plainNum(field(*elevation, "w")).toStdString())) + QStringLiteral(" ") + T("wide") +
                QStringLiteral(" · ") + qs(showLength(eh, plainNum(field(*elevation, "h")).toStdString())) +
                QStringLiteral(" ") + T("high") + QStringLiteral(" · ") +
                plainNum(field(vent, "windows")) + QStringLiteral(" ") + T("windows") + QStringLiteral(" (") +
                plainNum(field(vent, "pct")) + QStringLiteral("% ") + T("vent") + QStringLiteral(")"),
            QString(), QString(), "elevation");

    // Without a services record the page ends with the first two cards. With one, both further
    // cards share a single copy of it and differ in the last flag given to ServicesPainter.
    if (!cur->services.is_null()) {
        auto services = std::make_shared<const Dyn>(cur->services);
        const double aspect = breadth > 0 ? length / breadth : 1.0;
        const QString north = QStringLiteral("↑ ") + T("North") + QStringLiteral(" · ") + T("SCHEMATIC — not engineered");
        addCard(T("Structural grid"),
                [services, length, breadth](QPainter& p, const QRectF& r) {
                    draw::ServicesPainter(*services, length, breadth, false).paint(p, r);
                },
                aspect, QString(),
                plainNum(field(*services, "bays")) + QStringLiteral(" ") + T("bays") + QStringLiteral(" · ") + north,
                QStringLiteral("▪ ") + T("column") + QStringLiteral(" · ┄ ") + T("beam line"), "grid");
        // A reader hears how many of each the drawings place.
        auto counted = [&](const char* key, std::initializer_list<std::pair<const char*, QString>> kinds) {
            QStringList out;
            const Dyn& list = field(*services, key);
            for (const auto& [kind, word] : kinds) {
                int n = 0;
                if (list.is_array())
                    for (const Dyn& e : list) n += qstr(field(e, "t")) == QLatin1String(kind);
                out << word + QStringLiteral(": ") + QString::number(n);
            }
            return out.join(QStringLiteral(" · "));
        };
        const Dyn& columns = field(*services, "columns");
        // Adds to the lines addCard has just set, so this must run before the next addCard makes
        // another sheet the last one.
        setTextAlternative(sheets_.back(), textAlternative(sheets_.back())
                                               << T("column") + QStringLiteral(": ") +
                                                      QString::number(columns.is_array() ? columns.size() : 0));
        addCard(T("Electrical & plumbing"),
                [services, length, breadth](QPainter& p, const QRectF& r) {
                    draw::ServicesPainter(*services, length, breadth, true).paint(p, r);
                },
                aspect, QString(), north,
                QStringList{QStringLiteral("⊕ ") + T("light"), QStringLiteral("▪ ") + T("switch"),
                            QStringLiteral("▮ DB"), QStringLiteral("● ") + T("tap"), QStringLiteral("⊘ ") + T("drain"),
                            QStringLiteral("Ⓢ ") + T("stack")}
                    .join(QStringLiteral("   ")),
                "services");
        setTextAlternative(sheets_.back(),
                           textAlternative(sheets_.back())
                               << counted("elec", {{"light", T("light")}, {"switch", T("switch")}, {"db", "DB"}})
                               << counted("plumb", {{"tap", T("tap")}, {"drain", T("drain")}, {"stack", T("stack")}}));
    }
    col->addWidget(area_);
    // Stands below the cards whenever there is a plan, with or without a services record.
    col->addWidget(line(QStringLiteral("⚠️ ") +
                            T("These service layouts are schematic coordination references only — not engineered "
                              "drawings. A licensed structural engineer and MEP consultant must design the actual "
                              "columns, beams, wiring and plumbing."),
                        content_, warn));
    col->addStretch(1);
}

}  // namespace nak::app
