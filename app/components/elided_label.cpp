/*
 * Paints one line of text itself, shortened at each paint to the current width; the full string
 * stays in text_, so widening the label brings it back.
 */
#include "app/components/elided_label.h"

#include <QPainter>

#include "app/theme.h"

namespace nak::app {

ElidedLabel::ElidedLabel(QWidget* parent, const QString& text) : QWidget(parent) {
    // Ignored lets the layout set the width without regard to the text's length.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString& s) {
    text_ = s;
    setAccessibleName(s);
    updateGeometry();
    update();
}

QSize ElidedLabel::sizeHint() const { return {fontMetrics().horizontalAdvance(text_), fontMetrics().height() + 4}; }

QSize ElidedLabel::minimumSizeHint() const { return {40, fontMetrics().height() + 4}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(colorsOf(this).text);
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text_, Qt::ElideRight, width()));
}

}  // namespace nak::app
