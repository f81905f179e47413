#pragma once
// A one-line label that cuts its text with an ellipsis when it does not fit.
#include <QString>
#include <QWidget>

namespace nak::app {

class ElidedLabel : public QWidget {
public:
    explicit ElidedLabel(QWidget* parent = nullptr, const QString& text = {});
    void setText(const QString& s);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

}  // namespace nak::app
