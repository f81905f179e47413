/*
 * Builds the Plan tab's column of widgets once and refills it from the store. sync() puts the
 * current plan and cost into a new PlanData, settles the floor, then passes them to the warnings,
 * the summary, the drawing and the room cards. Picking a floor or the zone map reuses that data
 * and refreshes only the parts concerned. The room cards may lag behind the rest: they are filled
 * at once or by a zero-length timer, and roomsNow() forces a waiting fill for callers that need
 * the cards.
 */
#include "app/pages/plan_screen.h"

#include "app/components/measured_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/components/flow_label.h"
#include "app/components/cards.h"
#include "app/components/focus_memo.h"
#include "app/components/hud.h"
#include "app/pages/plan_drawing.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_icons.h"
#include "app/pages/plan_summary.h"
#include "app/pages/room_cards.h"
#include "app/pages/room_edit_layer.h"
#include "app/pages/site_card.h"
#include "app/pages/size_editor.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"
#include "store/plan_store.h"

namespace nak::app {

// The drops_ listener adds up the dropped edits of each change, so several changes before the next
// sync() are reported as one sum. The counter is declared before the listener, so it is already
// zero when the listener is made.
PlanScreen::PlanScreen(PlanStore& store, QWidget* parent, const std::string& floor, bool zoneMode)
    : QWidget(parent),
      store_(store),
      drops_(store, [this] { droppedEdits_ += store_.droppedEdits(); }),
      floor_(floor),
      zoneMode_(zoneMode) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 24);
    outer->setSpacing(0);
    // The page's height follows its width (grids and wrapped texts); the
    // minimum the layout would impose is the height at the narrowest width,
    // which would leave a tall empty tail under a wide page.
    outer->setSizeConstraint(QLayout::SetNoConstraint);

    const HudColors c = colorsOf(this);
    empty_ = new EmptyState(planIcon(PlanIcon::Home, c.accent), T("Enter plot dimensions or draw a boundary first."),
                            this);
    // Both this and the column get the full stretch, because sync() shows exactly one of them at a
    // time.
    outer->addWidget(empty_, 1);

    column_ = new QWidget(this);
    column_->setMaximumWidth(1040);
    outer->addWidget(column_, 1);
    auto* col = new QVBoxLayout(column_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    warnings_ = new HudPanel(column_, colorsOf(this).danger, false);
    auto* warnLayout = new QVBoxLayout(warnings_);
    warnLayout->setContentsMargins(kPanelHalo + 14, kPanelHalo + 10, kPanelHalo + 14, kPanelHalo + 10);
    warnLayout->setSpacing(6);
    warnings_->hide();
    col->addWidget(warnings_);

    siteSlot_ = new QWidget(column_);
    auto* siteLayout = new QVBoxLayout(siteSlot_);
    siteLayout->setContentsMargins(0, 0, 0, 0);
    siteLayout->addWidget(new SiteCard(store_, siteSlot_));
    siteSlot_->hide();
    col->addWidget(siteSlot_);

    summary_ = new PlanSummary(column_);
    col->addWidget(summary_);

    // The card's two callbacks lead back to selectFloor and setZoneMode, so this page alone holds
    // the floor and the mode, and the card is told them through show().
    drawing_ = new DrawingCard([this](const std::string& f) { selectFloor(f); }, [this] { setZoneMode(!zoneMode_); },
                               column_);
    col->addWidget(drawing_);
    drawing_->enableEditing(store_);
    // A room picked in the drawing brings its card into view; showRoomCard ignores a negative
    // index.
    drawing_->editLayer()->onSelect = [this](int index) { showRoomCard(index); };

    roomsSlot_ = new QWidget(column_);
    auto* roomsLayout = new QVBoxLayout(roomsSlot_);
    roomsLayout->setContentsMargins(0, 0, 0, 0);
    roomsLayout->setSpacing(12);
    col->addWidget(roomsSlot_);

    disclaimer_ = new FlowLabel(
        T("An indicative Vediza layout — have an architect adapt it to your exact plot and bylaws."), column_, false);
    disclaimer_->setProperty("muted", true);
    disclaimer_->setAlignment(Qt::AlignCenter);
    disclaimer_->setFont(uiFont(12, 400));
    disclaimer_->setContentsMargins(kPanelHalo, 4, kPanelHalo, 0);
    col->addWidget(disclaimer_);
    col->addStretch(1);

    roomsLater_.setSingleShot(true);
    // A zero interval fires on the next turn of the event loop. Starting it again while it waits
    // only restarts it, so several changes in a row end in a single fill.
    roomsLater_.setInterval(0);
    connect(&roomsLater_, &QTimer::timeout, this, [this] { fillRooms(); });
    follow_ = std::make_unique<StorePage>(this, store_, [this] { sync(); });
    sync();
}

PlanScreen::~PlanScreen() = default;

// Passes on the minimum width but no minimum height, for the same reason as the constraint
// switched off in the constructor.
QSize PlanScreen::minimumSizeHint() const { return QSize(QWidget::minimumSizeHint().width(), 0); }

// Without a plan it drops data_, which the other methods test before they draw. The room cards
// keep their old content then, unseen inside the hidden column.
void PlanScreen::sync() {
    const auto& current = store_.current();
    const bool has = current.has_value();
    empty_->setVisible(!has);
    column_->setVisible(has);
    if (!has) {
        warnings_->hide();
        empty_->setText(emptyPlanText(store_.siteError()));
        data_.reset();
        return;
    }
    // A new object for each sync: the drawing and the cards are handed shared pointers to the
    // data, so the old one is replaced and not changed under them.
    auto data = std::make_shared<PlanData>();
    data->plan = current->plan;
    data->cost = current->cost;
    data_ = std::move(data);
    // The remembered floor may not suit the new plan, so it goes through shownFloor before any
    // part below uses it.
    floor_ = shownFloor(data_->plan, floor_);
    siteSlot_->setVisible(!store_.site().is_null() && siteSlot_->layout()->count() > 0);
    showWarnings();
    summary_->show(data_->plan, data_->cost);
    drawing_->show(data_, store_.in(), floor_, zoneMode_);
    rebuildRooms();
    // Said once: the hand edits the last changes of the inputs dropped.
    if (droppedEdits_ > 0) {
        // The count is cleared only here. A sync without a plan returns earlier and keeps it, so
        // the message comes with the next plan.
        drawing_->sayEdit(droppedEditsText(droppedEdits_));
        droppedEdits_ = 0;
    }
}

// The cards may still wait for the timer, so they are filled first; otherwise the index could be
// matched against the cards of an earlier plan or floor.
void PlanScreen::showRoomCard(int index) {
    roomsNow();
    if (!rooms_ || !data_ || index < 0) return;
    // The card of the index-th rect: the cards leave the courts out.
    const std::vector<RoomItem> rooms = roomsOf(data_->plan, floor_);
    const Dyn* f = nullptr;
    for (const Dyn& e : data_->plan["rooms_floors"])
        if (e[0] == floor_) f = &e[1];
    if (!f) return;
    int card = -1;
    // Counts the rects up to the index that are not courts. With room, court, room and index 2,
    // card goes 0, 0, 1: the second card. A court gives the card of the last room before it, or -1
    // when there is none.
    for (int i = 0; i <= index && i < int((*f)["rects"].size()); ++i)
        if ((*f)["rects"][size_t(i)].value("court", false) != true) ++card;
    if (card < 0 || size_t(card) >= rooms_->cards().size()) return;
    // The page does not know its scroll area, so it looks for the nearest one among its parents
    // and does nothing when there is none.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(rooms_->cards()[size_t(card)], 0, 24);
            return;
        }
}

// Parts made later (the floor chips, a new room's card, the site card) would
// otherwise come last in the tab order: Tab follows the page top to bottom.
void PlanScreen::orderTabs() {
    std::vector<QWidget*> order = focusablesIn(siteSlot_);
    for (QWidget* w : drawing_->tabChain()) order.push_back(w);
    for (QWidget* w : focusablesIn(roomsSlot_)) order.push_back(w);
    chainTabOrder(order);
}

// catchUp() goes first because it can lead to a sync(), which may itself put off the fill. The
// cast is there because the const getters call this.
void PlanScreen::roomsNow() const {
    follow_->catchUp();
    if (roomsLater_.isActive()) const_cast<PlanScreen*>(this)->fillRooms();
}

// True only when the cards exist, the page is visible and the top of their slot lies at or past
// the lower edge of the viewport: in one 700 pixels high, a top at 700 waits and one at 699 does
// not. In all other cases the cards are filled at once.
bool PlanScreen::roomsBelowFold() const {
    if (!rooms_ || !isVisible()) return false;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            const int top = roomsSlot_->mapTo(area->viewport(), QPoint(0, 0)).y();
            return top >= area->viewport()->height();
        }
    return false;
}

void PlanScreen::rebuildRooms() {
    if (!data_) return;
    if (roomsBelowFold()) roomsLater_.start();
    else fillRooms();
}

void PlanScreen::fillRooms() {
    // A direct fill cancels a waiting one, so the same work is not done twice.
    roomsLater_.stop();
    if (!data_) return;
    // The cards are made once and refilled: new widgets would each pay for
    // their styling on every re-plan.
    if (!rooms_) {
        rooms_ = new RoomCards(roomsSlot_);
        roomsSlot_->layout()->addWidget(rooms_);
    }
    rooms_->show(data_, store_.in(), floor_);
    const Dyn& plan = data_->plan;
    // The size editor applies only to a plan with room rects and no site. It is made the first
    // time this holds, and later only hidden or refilled.
    const bool editor = hasRoomsFloors(plan) && store_.site().is_null();
    if (editor && !sizes_) {
        sizes_ = new SizeEditor(store_, roomsSlot_);
        roomsSlot_->layout()->addWidget(sizes_);
    }
    if (sizes_) {
        if (editor) sizes_->show(plan);
        sizes_->setVisible(editor);
    }
    orderTabs();
}

void PlanScreen::showWarnings() {
    const auto& current = store_.current();
    const std::vector<PlanWarning> all =
        current ? planWarnings(current->plan, current->compliance, store_.site()) : std::vector<PlanWarning>{};
    // The same lines as shown: kept as they are.
    bool same = all.size() == warningLines_.size();
    // The plain text is compared through the accessible name, since the label's own text is HTML.
    // The loop runs only when both lists have the same length, so both indexes are in range.
    for (size_t i = 0; same && i < all.size(); ++i)
        same = warningLines_[i]->accessibleName() == all[i].text &&
               warningLines_[i]->property("card").toInt() == int(all[i].card);
    if (same) {
        warnings_->setVisible(!all.empty());
        return;
    }
    auto* lay = static_cast<QVBoxLayout*>(warnings_->layout());
    // deleteLater() frees a label only back in the event loop, so it is taken out of the layout
    // and hidden now to leave no stale line on screen.
    for (QLabel* l : warningLines_) {
        lay->removeWidget(l);
        l->hide();
        l->deleteLater();
    }
    warningLines_.clear();
    const QColor ink = colorsOf(this).danger;
    for (const PlanWarning& w : all) {
        // A link the mouse and the keyboard follow to the card on Details.
        auto* l = new MeasuredLabel(warnings_);
        l->setWordWrap(true);
        l->setFont(uiFont(13, 600));
        l->setTextFormat(Qt::RichText);
        // The colour and the text go in through one arg() call, so a "%1" inside a warning is not
        // taken for a placeholder. The card number is the link target and comes back as the string
        // given to linkActivated.
        l->setText(QStringLiteral("<a href='%1' style='color:%2; text-decoration:none'>%3</a>")
                       .arg(int(w.card))
                       .arg(ink.name(), w.text.toHtmlEscaped()));
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        l->setCursor(Qt::PointingHandCursor);
        l->setAccessibleName(w.text);
        l->setProperty("card", int(w.card));
        connect(l, &QLabel::linkActivated, this, [this](const QString& card) {
            if (onOpenDetails) onOpenDetails(card.toInt());
        });
        lay->addWidget(l);
        warningLines_.push_back(l);
    }
    warnings_->setVisible(!all.empty());
}

void PlanScreen::selectFloor(const std::string& floor) {
    if (!data_) return;
    floor_ = shownFloor(data_->plan, floor);
    drawing_->show(data_, store_.in(), floor_, zoneMode_);
    rebuildRooms();
}

// The mode is kept even without a plan, and the next sync() uses it. The room cards do not take
// the mode, so they are not rebuilt.
void PlanScreen::setZoneMode(bool on) {
    zoneMode_ = on;
    if (data_) drawing_->show(data_, store_.in(), floor_, zoneMode_);
}

}  // namespace nak::app
