#include "app/pages/details_screen.h"

#include <QVBoxLayout>

#include "app/components/cards.h"
#include "app/components/icons.h"
#include "app/pages/details_balance.h"
#include "app/pages/details_cards.h"
#include "app/tarvi_link_card.h"
#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_registry.h"
#include "store/plan_store.h"

namespace nak::app {

DetailsScreen::DetailsScreen(PlanStore& store, QWidget* parent) : QWidget(parent), store_(store) {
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
    // The sibling compass app opens on this plot; the card shows only when
    // the family's catalogue has that app.
    auto* compass = new TarviLinkCard("dishava", "plot", [this] { return tarviPlotParams(store_.in()); }, linkSlot_);
    slotLayout->addWidget(compass);
    linkSlot_->setVisible(compass->available());
    col->addWidget(linkSlot_);
    col->addStretch(1);
    listener_ = store_.addListener([this] { sync(); });
    sync();
}

DetailsScreen::~DetailsScreen() { store_.removeListener(listener_); }

QSize DetailsScreen::minimumSizeHint() const { return {QWidget::minimumSizeHint().width(), 0}; }

void DetailsScreen::sync() {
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
                                T("Enter plot dimensions or draw a boundary first."), cards_);
        v->addWidget(empty_);
    } else {
        const Dyn& plan = cur->plan;
        v->addWidget(schedule_ = new ScheduleCard(plan, cards_));
        v->addWidget(bylaw_ = new BylawCard(cur->compliance, cards_));
        v->addWidget(cost_ = new CostCard(cur->cost, cards_));
        v->addWidget(zoneFit_ = new ZoneFitCard(plan, cards_));
        v->addWidget(padas_ = new PadasCard(plan, cards_));
        v->addWidget(balance_ = new BalanceCard(cur->balance, cards_));
        const Dyn& findings = field(plan, "corner_findings");
        if (findings.is_array() && !findings.empty()) v->addWidget(corner_ = new CornerCard(findings, cards_));
        v->addWidget(notes_ = new NotesCard(field(plan, "notes"), cards_));
    }
    // After the link card's place, before the closing stretch.
    col->insertWidget(col->indexOf(linkSlot_) + 1, cards_);
}

}  // namespace nak::app
