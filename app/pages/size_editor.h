#pragma once
// The room size editor: the zone groups of the ground floor, each with a
// minus and a plus button that shrink or grow its target area by 10 %, the
// rooms total, and Reset. Every step sets the store's targets and re-plans.
#include <vector>

#include "app/components/cards.h"
#include "app/plan_view.h"

class QLabel;
class QPushButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

class SizeEditor : public SectionCard {
public:
    SizeEditor(PlanStore& store, const Dyn& plan, QWidget* parent = nullptr);

    struct Row {
        QLabel* code;
        QLabel* labels;
        QPushButton* minus;
        QLabel* area;
        QPushButton* plus;
    };
    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<ZoneGroup>& groups() const { return groups_; }
    QPushButton* resetButton() const { return reset_; }
    QLabel* total() const { return total_; }

private:
    void resize(size_t group, double factor);

    PlanStore& store_;
    std::vector<ZoneGroup> groups_;
    std::vector<Row> rows_;
    QPushButton* reset_;
    QLabel* total_;
};

}  // namespace nak::app
