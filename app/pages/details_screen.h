#pragma once
// The Details page: everything about the current plan that is a table rather
// than a drawing, one card each — the room schedule, the bylaw checks, the
// cost and materials, the best zone per room, the 32 padas, the zone balance,
// an irregular plot's corner findings and the notes the engine applied.
// Rebuilt from the store whenever it changes while on screen, else when next
// shown; keeps no state of its own.
// The first cards show with the page; the ones below the first screen are
// made and shown one per turn of the event loop after it, so the page paints
// within a frame and completes a few frames on.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/components/store_page.h"

namespace nak {
class PlanStore;
class TarviLink;
}

namespace nak::app {

class EmptyState;
class TarviLinkCard;
class ScheduleCard;
class BylawCard;
class CostCard;
class ZoneFitCard;
class PadasCard;
class BalanceCard;
class CornerCard;
class NotesCard;

class DetailsScreen : public QWidget {
public:
    DetailsScreen(PlanStore& store, TarviLink& link, QWidget* parent = nullptr);
    ~DetailsScreen() override;
    // Only as tall as the cards at the page's width: the minimum height of
    // word-wrapped texts (taken at their narrowest) would make the scroll
    // area far taller than the cards.
    QSize minimumSizeHint() const override;
    // Builds the cards again from the store's current result.
    void sync();
    // Catches up with the store and shows every card still to come now.
    void finish();
    // True while cards are still to come.
    bool building() const { return !pending_.empty(); }

    // The place of the card that opens the plot in the sibling compass app
    // (above the schedule); empty until that card is put in it.
    QWidget* linkSlot() const { return linkSlot_; }
    // The cards; asking for one shows every card still to come.
    EmptyState* emptyState() { finish(); return empty_; }
    ScheduleCard* scheduleCard() { finish(); return schedule_; }
    BylawCard* bylawCard() { finish(); return bylaw_; }
    CostCard* costCard() { finish(); return cost_; }
    ZoneFitCard* zoneFitCard() { finish(); return zoneFit_; }
    PadasCard* padasCard() { finish(); return padas_; }
    BalanceCard* balanceCard() { finish(); return balance_; }
    CornerCard* cornerCard() { finish(); return corner_; }
    NotesCard* notesCard() { finish(); return notes_; }
    // Scrolls the page to a card: 0 the notes, 1 the bylaw check.
    void showCard(int card);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();
    void showLinkCard();
    void showOne();

    PlanStore& store_;
    TarviLink& link_;
    // The cards still to come, in order: each makes its card from the
    // store's current result when its turn comes.
    std::vector<std::function<QWidget*()>> pending_;
    QTimer more_;
    std::unique_ptr<StorePage> follow_;
    QWidget* linkSlot_;
    TarviLinkCard* compass_ = nullptr;
    QWidget* cards_ = nullptr;
    EmptyState* empty_ = nullptr;
    ScheduleCard* schedule_ = nullptr;
    BylawCard* bylaw_ = nullptr;
    CostCard* cost_ = nullptr;
    ZoneFitCard* zoneFit_ = nullptr;
    PadasCard* padas_ = nullptr;
    BalanceCard* balance_ = nullptr;
    CornerCard* corner_ = nullptr;
    NotesCard* notes_ = nullptr;
};

}  // namespace nak::app
