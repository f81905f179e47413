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
    SizeEditor(PlanStore& store, QWidget* parent = nullptr);
    // Shows the zone groups of a plan's ground floor, reusing the rows made.
    void show(const Dyn& plan);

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
    // How many growing steps a click tries before it gives up.
    static constexpr int kResizeTries = 8;
    void addRow();

    PlanStore& store_;
    std::vector<ZoneGroup> groups_;
    std::vector<Row> rows_;
    QPushButton* reset_;
    class QGridLayout* grid_;
    QLabel* total_;
};

}  // namespace nak::app
