#pragma once
// The road selector: the front and the three other sides as chips, each with
// the direction it faces and the wall it lies on.
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace nak {
class PlanStore;
}

namespace nak::app {

class RoadsBox : public QWidget {
public:
    explicit RoadsBox(PlanStore& store, QWidget* parent = nullptr);
    void sync();
    // Chips in the order F, R, B, L.
    QPushButton* chip(int i) const { return chips_[i]; }

private:
    PlanStore& store_;
    std::array<QPushButton*, 4> chips_{};
};

}  // namespace nak::app
