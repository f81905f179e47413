#pragma once
// The small input components of the forms: number box, stepper, free text
// box, compass-bearing box, switch row and segmented choice.
#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QButtonGroup;

namespace nak::app {

// What a number box holds: a plain number, or a length, area or rate that
// it shows and takes in the chosen units while its value, range and
// onChanged stay in feet, square feet and rupees per square foot.
enum class NumMeasure { Plain, Length, Area, Rate };

// A labelled number box. Every edit that parses as a real within [min, max]
// calls onChanged; anything else changes nothing and stays in the box, which
// then shows the error outline and its range on a line under it; leaving the
// box puts the accepted value back.
class NumBox : public QWidget {
public:
    NumBox(const QString& label, double value, double min, double max, std::function<void(double)> onChanged,
           QWidget* parent = nullptr);
    // The value from outside: the box keeps the user's own text when it parses
    // to exactly this value; otherwise a changed value replaces the text.
    void setValue(double v);
    void setLabel(const QString& label);
    // The unit after the range line's numbers ("ft", "%"); none by default.
    void setRangeUnit(const QString& unit);
    QLineEdit* field() const { return field_; }
    // The line under the box while its text is not used ("5 – 1,00,000 ft").
    QLabel* rangeLine() const { return range_; }
    // True while the box shows a text the value does not follow.
    bool isRejected() const;
    // Shows and takes the value in the chosen units (app/components/unit_box.cpp).
    void setMeasure(NumMeasure m);

private:
    void showVerdict();
    void restore();
    // The value of a typed number in feet (square feet, ₹/sq ft), the text of
    // a value, and the range line, in the chosen units; plain numbers pass
    // as they are.
    std::optional<double> stored(std::optional<double> typed) const;
    QString textOf(double v) const;
    QString rangeShown() const;

    QLabel* label_;
    QLineEdit* field_;
    QLabel* range_;
    QString unit_;
    double value_, min_, max_;
    std::function<void(double)> onChanged_;
    NumMeasure measure_ = NumMeasure::Plain;
};

// The range of a box as it reads under it: "5 – 1,00,000 ft".
QString rangeText(double min, double max, const QString& unit);
// Marks a text field as holding a text that is not used (the error outline).
void markRejected(QWidget* field, bool rejected);

// Label, a minus button (enabled while min < value), the value (or a given
// text) in a narrow box, and a plus button (enabled while value < max).
class Stepper : public QWidget {
public:
    Stepper(const QString& label, int value, int min, int max, std::function<void(int)> onChanged,
            QWidget* parent = nullptr);
    void setValue(int v, const QString& text = QString());
    void setLabel(const QString& label);
    // Room after the label for a word or a button.
    QHBoxLayout* labelRow() const { return labelRow_; }
    QPushButton* minus() const { return minus_; }
    QPushButton* plus() const { return plus_; }
    QLabel* valueLabel() const { return valueLabel_; }
    int value() const { return value_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QString labelText() const;
    QString valueText() const;
    // Asks for a value as the buttons do (kept within min … max).
    void choose(int v);

private:
    QLabel* label_;
    QHBoxLayout* labelRow_;
    QPushButton *minus_, *plus_;
    QLabel* valueLabel_;
    int value_, min_, max_;
    std::function<void(int)> onChanged_;
};

// A labelled free text box: one line, or several when maxLines > 1. Every edit
// reports the whole text; the text is not re-synchronised after creation.
class TextBox : public QWidget {
public:
    TextBox(const QString& label, const QString& hint, const QString& initial, int maxLines,
            std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    QWidget* field() const { return field_; }
    QString text() const;
    // Shows text without reporting it as typed (the cursor stays where it is
    // when the text is already shown).
    void setText(const QString& text);

private:
    QWidget* field_;
};

// The compass-bearing box: empty text clears the bearing; a real within
// 0 … 360 sets it; anything else changes nothing.
class BearingBox : public QWidget {
public:
    BearingBox(std::optional<double> bearing, std::function<void(std::optional<double>)> setBearing,
               QWidget* parent = nullptr);
    // A bearing cleared elsewhere empties the box.
    void sync(std::optional<double> bearing, const QString& help);
    void setLabels(const QString& label, const QString& hint);
    QLineEdit* field() const { return field_; }
    QLabel* help() const { return help_; }
    bool isRejected() const;

private:
    void showVerdict();

    QLabel* label_;
    QLineEdit* field_;
    QLabel* help_;
    QString helpText_;
    std::optional<double> bearing_;
    std::function<void(std::optional<double>)> setBearing_;
};

// A switch with a title and an optional subtitle, drawn as one row.
class SwitchRow : public QAbstractButton {
public:
    SwitchRow(const QString& title, const QString& subtitle = QString(), QWidget* parent = nullptr);
    void setSubtitle(const QString& s);
    void setTitle(const QString& s);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString subtitle_;
};

// A row of exclusive choices drawn as joined segments.
class Segmented : public QWidget {
public:
    Segmented(const std::vector<QString>& labels, std::function<void(int)> onChosen, QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const;
    QPushButton* button(int i) const { return buttons_[i]; }
    // The name a reader hears for the whole choice ("Floors").
    void setGroupName(const QString& name);

private:
    std::vector<QPushButton*> buttons_;
    QButtonGroup* group_;
};

// A muted caption or hint line that wraps.
QLabel* hintLabel(const QString& text, QWidget* parent = nullptr);
// A small field label above a box.
QLabel* fieldLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace nak::app
