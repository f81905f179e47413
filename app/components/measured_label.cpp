/*
 * Answers a label's size questions from remembered results and falls back to QLabel only for what
 * has not been measured since the text, font or style last changed.
 */
#include "app/components/measured_label.h"

#include <QEvent>

namespace nak::app {

// Called first by each size query: a new text is noticed by comparison here, not when it is set.
void MeasuredLabel::checkText() const {
    if (text() == measured_) return;
    measured_ = text();
    heights_.clear();
    // A default QSize is invalid, which marks a hint as not yet measured.
    hint_ = minHint_ = QSize();
}

int MeasuredLabel::heightForWidth(int w) const {
    checkText();
    auto it = heights_.constFind(w);
    if (it != heights_.constEnd()) return *it;
    // A page's widths are few; a label resized by hand stays bounded.
    if (heights_.size() > 64) heights_.clear();
    const int h = QLabel::heightForWidth(w);
    heights_.insert(w, h);
    return h;
}

QSize MeasuredLabel::sizeHint() const {
    checkText();
    if (!hint_.isValid()) hint_ = QLabel::sizeHint();
    return hint_;
}

QSize MeasuredLabel::minimumSizeHint() const {
    checkText();
    if (!minHint_.isValid()) minHint_ = QLabel::minimumSizeHint();
    return minHint_;
}

void MeasuredLabel::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
    case QEvent::ContentsRectChange:
        // Dropped before the base class handles the event, so a size query made during that
        // handling measures afresh.
        heights_.clear();
        hint_ = minHint_ = QSize();
        break;
    default:
        break;
    }
    QLabel::changeEvent(e);
}

}  // namespace nak::app
