/*
 * Connects menu entries to the window's pages, plan files, undo stack and store, mostly through
 * small lambdas that look up their page at the moment of the click. Drawing and 3D model exports
 * press the button on the page's own card, while the report and DXF entries open a dialog on the
 * current plan. Undo texts, the recent list and the enabled states are filled once during wiring
 * and then refreshed by signals or store changes. The lambdas hold references and plain pointers,
 * so the window and its objects must outlive the entries.
 */
#include "app/window_menus.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include "app/app_window.h"
#include "app/components/store_page.h"
#include "app/menu_bar.h"
#include "app/pages/details_cards.h"
#include "app/pages/document_export_dialog.h"
#include "app/pages/details_parts.h"
#include "app/pages/details_screen.h"
#include "app/pages/build_screen.h"
#include "app/pages/model_card.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/plan_files.h"
#include "app/plan_undo.h"
#include "app/shell.h"
#include "app/units_menu.h"
#include "app/text.h"
#include "app/plan_view.h"
#include "engine/pipeline.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

PlanScreen* planPage(NaksharaApp& w) {
    // Null when there is no shell yet or the page in that tab is of another type, so callers test
    // the result.
    return w.shell() ? dynamic_cast<PlanScreen*>(w.shell()->page(HomeShell::PlanTab)) : nullptr;
}

// The table a user last put the focus in, or the room schedule.
TableCard* tableToCopy(NaksharaApp& w) {
    // Focus usually sits on a child inside a card, so the walk goes up through the parents and the
    // nearest enclosing card wins.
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

// File ▸ Open recent: the ten files, newest first, then "Clear the list".
void fillRecent(QMenu& menu, PlanFiles& files) {
    // Clearing also deletes the actions the menu owns, and their connections with them, so
    // refilling before each showing does not pile up handlers.
    menu.clear();
    const QStringList list = files.recent();
    int n = 0;
    for (const QString& path : list) {
        ++n;
        // The digit after "&" is the entry's key: n = 3 gives "&3" and n = 10 gives "1&0", picked
        // with 0. Writing "&10" would make 1 the key of two entries.
        const QString label = (n < 10 ? QStringLiteral("&%1  ").arg(n) : QStringLiteral("1&0  ")) + plain(QFileInfo(path).fileName());
        QAction* a = menu.addAction(label);
        a->setToolTip(path);
        a->setStatusTip(path);
        a->setData(path);
        // The path is captured by value because the list is gone when the entry is clicked; the
        // files object is captured by reference and must still exist.
        QObject::connect(a, &QAction::triggered, &menu, [&files, path] { files.openPath(path); });
    }
    if (list.isEmpty()) menu.addAction(plain(T("No recent plans")))->setEnabled(false);
    menu.addSeparator();
    QAction* clear = menu.addAction(plain(T("Clear the list")));
    clear->setEnabled(!list.isEmpty());
    QObject::connect(clear, &QAction::triggered, &menu, [&files] { files.clearRecent(); });
}

// The whole plan as a report or a DXF drawing, through its dialog.
void showDocumentExport(NaksharaApp& w, bool report) {
    const auto& current = w.store().current();
    if (!current) return;
    auto* dlg = new DocumentExportDialog(report ? DocumentExportDialog::Kind::Report : DocumentExportDialog::Kind::Dxf,
                                         housePlanToDyn(*current), w.store().site(),
                                         exportStem(w.store().in(), "", QString()), &w);
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setObjectName(report ? "reportExport" : "dxfExport");
    dlg->open();
}

}  // namespace

void wireMenus(AppMenus& menus, NaksharaApp& w) {
    // File
    menus.connectCommand(MenuCommand::NewPlan, [&w] { w.newPlan(); });
    menus.connectCommand(MenuCommand::ExportDrawing, [&w] { clickDrawingButton(w, false); });
    menus.connectCommand(MenuCommand::Print, [&w] { clickDrawingButton(w, true); });
    menus.connectCommand(MenuCommand::Quit, [&w] { w.close(); });
    QAction* report = menus.add(MenuPlace::FileExport, TN("Export report…"), [&w] { showDocumentExport(w, true); });
    QAction* dxf = menus.add(MenuPlace::FileExportMenu, TN("DXF…"), [&w] { showDocumentExport(w, false); });
    // File ▸ Export ▸ 3D model…: the 3D card's own Export… does the work.
    QAction* modelEntry = menus.add(MenuPlace::FileExportMenu, TN("3D model…"), [&w] {
        auto* page = w.shell() ? dynamic_cast<BuildScreen*>(w.shell()->page(HomeShell::ServicesTab)) : nullptr;
        // The entry is enabled whenever a plan exists, which says nothing about the card's button,
        // so the button's own state is tested here too.
        if (page && page->modelCard() && page->modelCard()->exportButton()->isEnabled())
            page->modelCard()->exportButton()->click();
    });
    PlanFiles* files = w.files();
    menus.connectCommand(MenuCommand::Open, [files] { files->open(); });
    menus.connectCommand(MenuCommand::Save, [files] { files->save(); });
    menus.connectCommand(MenuCommand::SaveAs, [files] { files->saveAs(); });
    QMenu* recent = menus.recentMenu();
    // Rebuilding just before the menu shows picks up plans opened or saved since the last time.
    QObject::connect(recent, &QMenu::aboutToShow, &menus, [files, recent] { fillRecent(*recent, *files); });
    fillRecent(*recent, *files);

    // Edit
    PlanUndo* undo = w.undo();
    menus.connectCommand(MenuCommand::Undo, [undo] { undo->undo(); });
    menus.connectCommand(MenuCommand::Redo, [undo] { undo->redo(); });
    // Texts and enabled states are set together from the undo object. The same lambda serves stack
    // changes, clean-state changes and a language switch, and is called once below because no
    // signal reports the starting state.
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
        // Relies on the four tab commands having consecutive values in the order of the shell's
        // tabs: i = 2 addresses Tab1 + 2 and opens tab 2.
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
    auto follow = [&menus, &w, report, dxf, modelEntry] {
        // One test of the store drives all six entries, so they turn on and off together when a
        // plan appears or goes away.
        const bool plan = w.store().current().has_value();
        menus.action(MenuCommand::ExportDrawing)->setEnabled(plan);
        menus.action(MenuCommand::Print)->setEnabled(plan);
        menus.action(MenuCommand::CopyTable)->setEnabled(plan);
        report->setEnabled(plan);
        dxf->setEnabled(plan);
        modelEntry->setEnabled(plan);
    };
    listenWhile(&menus, w.store(), follow);
    follow();
}

}  // namespace nak::app
