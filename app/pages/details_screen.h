#pragma once
// The Details page: everything about the current plan that is a table rather
// than a drawing, one card each — the room schedule, the bylaw checks, the
// cost and materials, the best zone per room, the 32 padas, the zone balance,
// an irregular plot's corner findings and the notes the engine applied.
// Rebuilt from the store whenever it changes; keeps no state of its own.
#include <QWidget>

namespace nak {
class PlanStore;
}

namespace nak::app {

class EmptyState;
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
    explicit DetailsScreen(PlanStore& store, QWidget* parent = nullptr);
    ~DetailsScreen() override;
    // Only as tall as the cards at the page's width: the minimum height of
    // word-wrapped texts (taken at their narrowest) would make the scroll
    // area far taller than the cards.
    QSize minimumSizeHint() const override;
    // Builds the cards again from the store's current result.
    void sync();

    // The place of the card that opens the plot in the sibling compass app
    // (above the schedule); empty until that card is put in it.
    QWidget* linkSlot() const { return linkSlot_; }
    EmptyState* emptyState() const { return empty_; }
    ScheduleCard* scheduleCard() const { return schedule_; }
    BylawCard* bylawCard() const { return bylaw_; }
    CostCard* costCard() const { return cost_; }
    ZoneFitCard* zoneFitCard() const { return zoneFit_; }
    PadasCard* padasCard() const { return padas_; }
    BalanceCard* balanceCard() const { return balance_; }
    CornerCard* cornerCard() const { return corner_; }
    NotesCard* notesCard() const { return notes_; }

private:
    PlanStore& store_;
    int listener_ = -1;
    QWidget* linkSlot_;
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
