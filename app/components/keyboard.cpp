/*
 * An event filter on the application object turns Enter or Return on a focused, enabled button
 * into a click, or opens the menu of a tool button that has one.
 */
#include "app/components/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace nak::app {
namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The number pad's Enter arrives with KeypadModifier set, so that flag alone is let
        // through; Ctrl+Enter and the like pass on untouched.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (!b || !b->isEnabled() || !b->isVisible() || !b->hasFocus()) return false;
        // A dialog's push buttons keep the dialog's own Enter (its default button).
        if (qobject_cast<QPushButton*>(b) && qobject_cast<QDialog*>(b->window())) return false;
        if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->menu()) {
            tool->showMenu();
            return true;
        }
        b->click();
        return true;
    }
};

}  // namespace

void installKeyboardRoutes() {
    static EnterPresses* filter = nullptr;
    // Without an application object nothing is recorded, so a later call can still install the
    // filter.
    if (filter || !qApp) return;
    filter = new EnterPresses(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace nak::app
