#pragma once
// The top of the Plan tab: six summary figures in a responsive grid, the
// note on ground coverage and the best entrance pada.
#include <QWidget>
#include <vector>

#include "engine/dyn.h"

class QLabel;

namespace nak::app {

class StatCard;

class PlanSummary : public QWidget {
public:
    explicit PlanSummary(QWidget* parent = nullptr);
    void show(const Dyn& plan, const Dyn& cost);

    const std::vector<StatCard*>& cards() const { return cards_; }
    QLabel* note() const { return note_; }
    QLabel* entrance() const { return entrance_; }

private:
    std::vector<StatCard*> cards_;
    QLabel* note_;
    QLabel* entrance_;
};

}  // namespace nak::app
