#pragma once
// The lower sections of the Plot page: corner cuts, tilt and setback; the
// free-form boundary; the bylaw limits and build rate.
#include <QWidget>
#include <array>

#include "app/components/cards.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace nak {
class PlanStore;
}

namespace nak::app {

class NumBox;
class FreeformCanvas;

class ShapeSection : public SectionCard {
public:
    explicit ShapeSection(PlanStore& store, QWidget* parent = nullptr);
    void sync();
    // Drop-downs in the order NE, NW, SE, SW.
    QComboBox* corner(int i) const { return corners_[i]; }
    QSlider* tilt() const { return tilt_; }
    QLabel* tiltLabel() const { return tiltLabel_; }
    NumBox* setback() const { return setback_; }

private:
    PlanStore& store_;
    std::array<QComboBox*, 4> corners_{};
    QLabel* tiltLabel_;
    QLabel* tiltValue_;
    QSlider* tilt_;
    NumBox* setback_;
};

class FreeformSection : public SectionCard {
public:
    explicit FreeformSection(PlanStore& store, QWidget* parent = nullptr);
    void sync();
    FreeformCanvas* canvas() const { return canvas_; }
    NumBox* span() const { return span_; }
    // The feet the canvas spans (the section's own state, not saved).
    double spanFeet() const { return spanFeet_; }
    void setSpanFeet(double feet);
    QPushButton* undo() const { return undo_; }
    QPushButton* clear() const { return clear_; }
    QLabel* status() const { return status_; }
    // The corners as typed text; Enter (or leaving the box) applies a list that reads.
    QLineEdit* typed() const { return typed_; }

private:
    PlanStore& store_;
    FreeformCanvas* canvas_;
    QLineEdit* typed_;
    NumBox* span_;
    double spanFeet_ = 60;
    QPushButton *undo_, *clear_;
    QLabel* status_;
};

class BylawSection : public SectionCard {
public:
    explicit BylawSection(PlanStore& store, QWidget* parent = nullptr);
    void sync();
    // Max FSI, Max coverage %, Min setback (ft), Build rate.
    NumBox* box(int i) const { return boxes_[i]; }

private:
    PlanStore& store_;
    std::array<NumBox*, 4> boxes_{};
};

}  // namespace nak::app
