#pragma once
// The zonal energy balance card: the zone wheel with its legend, the five
// elements, the south-west against north-east weight, the zone areas and a
// collapsed zone-by-zone explanation. Also used for a whole site.
#include "app/pages/details_parts.h"

class QToolButton;

namespace nak::app {

// The label of a balance status ("balanced" → "Balanced" …, anything else
// "Disturbed"), translated.
QString statusLabel(const std::string& status);

// The sixteen zones' shares of the plot as bars with the even-plot tick.
class ZoneAreas : public QWidget {
public:
    explicit ZoneAreas(const Dyn& zones, QWidget* parent = nullptr);
};

class BalanceCard : public TableCard {
public:
    explicit BalanceCard(const Dyn& balance, QWidget* parent = nullptr);
    QToolButton* zoneToggle() const { return toggle_; }
    QWidget* zoneDetails() const { return details_; }
    QLabel* weightLine() const { return weight_; }

private:
    void buildZoneDetails();
    Dyn zones_;
    QToolButton* toggle_;
    QWidget* details_;
    QLabel* weight_;
};

}  // namespace nak::app
