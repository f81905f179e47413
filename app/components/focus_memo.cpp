/*
 * Walks Qt's focus chain inside a root widget to record, restore and cycle the keyboard focus. A
 * spot holds a string and two numbers, no widget pointer, so it outlives the content it was taken
 * from. focusSpot() and restoreFocus() must build keys and count stops the same way, which is why
 * both use keyOf() and tabStops().
 */
#include "app/components/focus_memo.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <vector>

namespace nak::app {
namespace {

// The controls inside root a Tab press can reach, in tab order.
std::vector<QWidget*> tabStops(QWidget* root) {
    std::vector<QWidget*> out;
    QWidget* w = root;
    // The chain is a ring through the whole window; it normally ends back at root, and the count
    // bounds the walk otherwise.
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == root) break;
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled())
            out.push_back(w);
    }
    return out;
}

QString keyOf(QWidget* w) {
    QString name = w->accessibleName();
    if (name.isEmpty())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w)) name = i->text(QAccessible::Name);
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('|') + name;
}

}  // namespace

FocusSpot focusSpot(QWidget* root) {
    FocusSpot spot;
    QWidget* f = QApplication::focusWidget();
    if (!root || !f || !root->isAncestorOf(f)) return spot;
    const std::vector<QWidget*> stops = tabStops(root);
    spot.key = keyOf(f);
    // Counts equal keys ahead of the focus: on the second of three like-named buttons, ordinal is
    // 1.
    int same = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (stops[i] == f) {
            spot.index = int(i);
            spot.ordinal = same;
            break;
        }
        if (keyOf(stops[i]) == spot.key) ++same;
    }
    // The ordinal stays -1 here, so restoreFocus() finds no key match and goes by index.
    if (spot.index < 0) spot.index = 0;  // focus on a control outside the tab order: the first one
    return spot;
}

bool restoreFocus(QWidget* root, const FocusSpot& spot) {
    if (!root || spot.index < 0) return false;
    const std::vector<QWidget*> stops = tabStops(root);
    int same = 0;
    for (QWidget* w : stops)
        if (keyOf(w) == spot.key && same++ == spot.ordinal) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    if (stops.empty()) return false;
    // Clamped for shorter content: index 7 among 5 stops takes the last.
    stops[size_t(std::min<int>(spot.index, int(stops.size()) - 1))]->setFocus(Qt::OtherFocusReason);
    return true;
}

std::vector<QWidget*> focusablesIn(QWidget* root) {
    std::vector<QWidget*> out;
    if (!root) return out;
    // Hidden and disabled controls count here, unlike in tabStops().
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) out.push_back(w);
    return out;
}

void chainTabOrder(const std::vector<QWidget*>& order) {
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i - 1] != order[i]) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool cycleFocus(QWidget* root, bool next) {
    const std::vector<QWidget*> stops = tabStops(root);
    if (stops.empty()) return false;
    QWidget* f = QApplication::focusWidget();
    int at = -1;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == f || (f && stops[i]->isAncestorOf(f))) at = int(i);
    const int n = int(stops.size());
    // Adding n - 1 steps back without going negative: from 0 of 4, (0 + 3) % 4 is 3.
    const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    stops[size_t(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace nak::app
