/*
 * An event filter on the whole application sees each control's events before the control does.
 * When a control is polished, the filter narrows its focus policy. When the wheel turns, a focused
 * control keeps the event, and for an unfocused one a copy goes to a scroll bar further up the
 * parent chain.
 */
#include "app/components/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace nak::app {
namespace {

// A control whose value the wheel would change.
bool turnsWithWheel(const QObject* o) {
    // A scroll bar is itself a QAbstractSlider, so it is ruled out first; otherwise the copy sent
    // to a bar would be caught here again.
    if (qobject_cast<const QScrollBar*>(o)) return false;
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSlider*>(o) ||
           qobject_cast<const QAbstractSpinBox*>(o);
}

}  // namespace

void WheelGuard::install() {
    if (!qApp || qApp->property("nakWheelGuard").toBool()) return;
    qApp->setProperty("nakWheelGuard", true);
    qApp->installEventFilter(new WheelGuard(qApp));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && turnsWithWheel(watched)) {
        // The wheel does not hand such a control the focus either.
        auto* w = static_cast<QWidget*>(watched);
        if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !turnsWithWheel(watched)) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->hasFocus()) return false;
    // The page's scroll area scrolls instead.
    auto* wheel = static_cast<QWheelEvent*>(event);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area || area->viewport()->isAncestorOf(w) == false) continue;
        // Vertical wins unless the turn is purely sideways and a horizontal bar is showing.
        QScrollBar* bar = wheel->angleDelta().y() != 0 || !area->horizontalScrollBar()->isVisible()
                              ? area->verticalScrollBar()
                              : area->horizontalScrollBar();
        // An area with nothing to scroll is passed over for the next one outwards.
        if (bar->minimum() == bar->maximum()) continue;
        const QPointF at = area->viewport()->mapFromGlobal(wheel->globalPosition());
        QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                              wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                              wheel->pointingDevice());
        QApplication::sendEvent(bar, &forwarded);
        break;
    }
    // Swallowed even when no area took it, so the value stays put.
    event->accept();
    return true;
}

}  // namespace nak::app
