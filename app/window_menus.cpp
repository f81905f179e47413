#include "app/window_menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "app/app_window.h"
#include "app/menu_bar.h"
#include "app/pages/details_cards.h"
#include "app/pages/details_parts.h"
#include "app/pages/details_screen.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/plan_undo.h"
#include "app/shell.h"
#include "app/units_menu.h"
#include "app/text.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

PlanScreen* planPage(NaksharaApp& w) {
    return w.shell() ? dynamic_cast<PlanScreen*>(w.shell()->page(HomeShell::PlanTab)) : nullptr;
}

// The table a user last put the focus in, or the room schedule.
TableCard* tableToCopy(NaksharaApp& w) {
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
        if (auto* card = dynamic_cast<TableCard*>(f)) return card;
    auto* details = w.shell() ? dynamic_cast<DetailsScreen*>(w.shell()->page(HomeShell::DetailsTab)) : nullptr;
    return details ? static_cast<TableCard*>(details->scheduleCard()) : nullptr;
}

// The drawing card's own buttons do the work, so the menu and the card
// cannot differ.
void clickDrawingButton(NaksharaApp& w, bool print) {
    PlanScreen* plan = planPage(w);
    if (!plan || !plan->drawingCard()) return;
    QPushButton* b = print ? plan->drawingCard()->printButton() : plan->drawingCard()->exportButton();
    if (b && b->isEnabled()) b->click();
}

}  // namespace

void wireMenus(AppMenus& menus, NaksharaApp& w) {
    // File
    menus.connectCommand(MenuCommand::NewPlan, [&w] { w.newPlan(); });
    menus.connectCommand(MenuCommand::ExportDrawing, [&w] { clickDrawingButton(w, false); });
    menus.connectCommand(MenuCommand::Print, [&w] { clickDrawingButton(w, true); });
    menus.connectCommand(MenuCommand::Quit, [&w] { w.close(); });
    // Plan files are not written yet.
    for (MenuCommand c : {MenuCommand::Open, MenuCommand::Save, MenuCommand::SaveAs}) menus.action(c)->setEnabled(false);
    menus.recentMenu()->setEnabled(false);

    // Edit
    PlanUndo* undo = w.undo();
    menus.connectCommand(MenuCommand::Undo, [undo] { undo->undo(); });
    menus.connectCommand(MenuCommand::Redo, [undo] { undo->redo(); });
    auto refreshUndo = [&menus, undo] {
        menus.action(MenuCommand::Undo)->setText(plain(undo->undoText()));
        menus.action(MenuCommand::Undo)->setEnabled(undo->stack().canUndo());
        menus.action(MenuCommand::Redo)->setText(plain(undo->redoText()));
        menus.action(MenuCommand::Redo)->setEnabled(undo->stack().canRedo());
    };
    QObject::connect(&undo->stack(), &QUndoStack::indexChanged, &menus, refreshUndo);
    QObject::connect(&undo->stack(), &QUndoStack::cleanChanged, &menus, refreshUndo);
    menus.onRetranslate(refreshUndo);
    refreshUndo();
    menus.connectCommand(MenuCommand::CopyTable, [&w] {
        if (TableCard* card = tableToCopy(w)) card->actions()->copy();
    });

    // View
    for (int i = 0; i < 4; ++i) {
        menus.action(MenuCommand(int(MenuCommand::Tab1) + i))->setCheckable(false);
        menus.connectCommand(MenuCommand(int(MenuCommand::Tab1) + i), [&w, i] {
            if (w.shell()) w.shell()->setTab(i);
        });
    }
    menus.connectCommand(MenuCommand::Theme, [&w] { w.toggleTheme(); });
    addUnitsMenu(menus, w.settings());

    // Help
    menus.connectCommand(MenuCommand::Shortcuts, [&w, &menus] { w.showShortcuts(menus.shortcutList()); });
    menus.connectCommand(MenuCommand::About, [&w] {
        if (w.shell()) w.shell()->showAbout();
    });

    // Entries that need a plan follow the store.
    auto follow = [&menus, &w] {
        const bool plan = w.store().current().has_value();
        menus.action(MenuCommand::ExportDrawing)->setEnabled(plan);
        menus.action(MenuCommand::Print)->setEnabled(plan);
        menus.action(MenuCommand::CopyTable)->setEnabled(plan);
    };
    const int id = w.store().addListener(follow);
    PlanStore* store = &w.store();
    QObject::connect(&menus, &QObject::destroyed, [store, id] { store->removeListener(id); });
    follow();
}

}  // namespace nak::app
