#pragma once
// A word-wrapped label that remembers the height it needs at each width for
// its current text, font and style: a page relaid out after a re-plan asks
// every label again, and a rich-text label would build and shape its
// document on every ask. It draws exactly as a QLabel does.
#include <QLabel>
#include <QHash>

namespace nak::app {

class MeasuredLabel : public QLabel {
public:
    explicit MeasuredLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit MeasuredLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void checkText() const;
    mutable QString measured_;  // the text the remembered sizes are for
    mutable QHash<int, int> heights_;
    mutable QSize hint_, minHint_;
};

}  // namespace nak::app
