#include "app/pages/details_screen.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/components/cards.h"
#include "app/components/icons.h"
#include "app/pages/details_balance.h"
#include "app/pages/details_cards.h"
#include "app/tarvi_link_card.h"
#include "app/plan_view.h"
#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_registry.h"
#include "store/plan_store.h"

namespace nak::app {

DetailsScreen::DetailsScreen(PlanStore& store, TarviLink& link, QWidget* parent)
    : QWidget(parent), store_(store), link_(link) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 24);
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    auto* host = new QWidget(this);
    host->setMaximumWidth(980);
    outer->addWidget(host, 1);
    auto* col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    linkSlot_ = new QWidget(host);
    auto* slotLayout = new QVBoxLayout(linkSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // The sibling compass app opens on this plot; the card shows only while
    // there is a plan and the family's catalogue has that app.
    compass_ = new TarviLinkCard(link_, "dishava", "plot", [this] { return tarviPlotParams(store_.in()); }, linkSlot_);
    slotLayout->addWidget(compass_);
    connect(&tarviCounters(link_), &TarviCounters::registryVersionChanged, this, [this] { showLinkCard(); });
    col->addWidget(linkSlot_);
    col->addStretch(1);
    more_.setSingleShot(true);
    more_.setInterval(0);
    connect(&more_, &QTimer::timeout, this, [this] {
        if (!pending_.empty()) showOne();
        if (!pending_.empty()) more_.start();
    });
    follow_ = std::make_unique<StorePage>(this, store_, [this] { sync(); });
    rebuild();
}

DetailsScreen::~DetailsScreen() = default;

QSize DetailsScreen::minimumSizeHint() const { return {QWidget::minimumSizeHint().width(), 0}; }

void DetailsScreen::showCard(int card) {
    finish();
    QWidget* target = card == 1 ? static_cast<QWidget*>(bylaw_) : static_cast<QWidget*>(notes_);
    if (!target) return;
    // Once the finished page is laid out, its scroll area brings the card up.
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(target)] {
        if (!target) return;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(target, 0, 0);
                area->verticalScrollBar()->setValue(std::min(area->verticalScrollBar()->maximum(),
                                                             target->mapTo(area->widget(), QPoint(0, 0)).y()));
                break;
            }
        target->setFocus(Qt::OtherFocusReason);
    });
}

void DetailsScreen::sync() {
    rebuild();
    if (isVisible()) more_.start();
}

void DetailsScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!pending_.empty()) more_.start();
}

void DetailsScreen::finish() {
    follow_->catchUp();
    more_.stop();
    while (!pending_.empty()) showOne();
}

void DetailsScreen::showOne() {
    // A change the page has not caught up with yet: the page is rebuilt
    // when it is shown, and these cards would show the new result.
    if (follow_->waiting() || !cards_ || !store_.current()) {
        pending_.clear();
        return;
    }
    const std::function<QWidget*()> make = std::move(pending_.front());
    pending_.erase(pending_.begin());
    QWidget* card = make();
    static_cast<QVBoxLayout*>(cards_->layout())->addWidget(card);
    if (cards_->isVisible()) {
        // Styled and laid out once, at the width it gets, before it shows.
        card->ensurePolished();
        const int w = cards_->width();
        card->resize(w, card->heightForWidth(w));
    }
    card->show();
}

void DetailsScreen::showLinkCard() {
    compass_->refresh();
    linkSlot_->setVisible(compass_->available() && store_.current().has_value());
}

void DetailsScreen::rebuild() {
    more_.stop();
    showLinkCard();
    pending_.clear();
    auto* col = static_cast<QVBoxLayout*>(linkSlot_->parentWidget()->layout());
    if (cards_) {
        col->removeWidget(cards_);
        cards_->hide();
        cards_->deleteLater();
    }
    empty_ = nullptr;
    schedule_ = nullptr;
    bylaw_ = nullptr;
    cost_ = nullptr;
    zoneFit_ = nullptr;
    padas_ = nullptr;
    balance_ = nullptr;
    corner_ = nullptr;
    notes_ = nullptr;
    cards_ = new QWidget(linkSlot_->parentWidget());
    auto* v = new QVBoxLayout(cards_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    const auto& cur = store_.current();
    if (!cur) {
        empty_ = new EmptyState(hudIcon(Icon::Table, colorsOf(this).accent),
                                emptyPlanText(store_.siteError()), cards_);
        v->addWidget(empty_);
    } else {
        // The first screen shows with the page; the cards below it are
        // made one per turn after, so that showing the page neither makes,
        // styles nor lays them out.
        const Dyn& plan = cur->plan;
        v->addWidget(schedule_ = new ScheduleCard(plan, cards_));
        v->addWidget(bylaw_ = new BylawCard(cur->compliance, cards_));
        const auto now = [this] { return &*store_.current(); };
        pending_.emplace_back([this, now] { return cost_ = new CostCard(now()->cost, cards_); });
        pending_.emplace_back([this, now] { return zoneFit_ = new ZoneFitCard(now()->plan, cards_); });
        pending_.emplace_back([this, now] { return padas_ = new PadasCard(now()->plan, cards_); });
        pending_.emplace_back([this, now] { return balance_ = new BalanceCard(now()->balance, cards_); });
        const Dyn& findings = field(plan, "corner_findings");
        if (findings.is_array() && !findings.empty())
            pending_.emplace_back(
                [this, now] { return corner_ = new CornerCard(field(now()->plan, "corner_findings"), cards_); });
        pending_.emplace_back([this, now] { return notes_ = new NotesCard(field(now()->plan, "notes"), cards_); });
    }
    // After the link card's place, before the closing stretch.
    col->insertWidget(col->indexOf(linkSlot_) + 1, cards_);
    if (isVisible()) cards_->show();  // a child added to a shown page waits for the loop otherwise
}

}  // namespace nak::app
