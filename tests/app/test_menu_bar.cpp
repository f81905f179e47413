// The window's menu bar: its entries and standard shortcuts, entries added
// by other features in their places, labels in the chosen language, and
// undo, redo and a new plan from the keyboard as a user presses them.
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>

#include "app/components/inputs.h"
#include "app/menu_bar.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/plan_undo.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::AppMenus;
using app::HomeShell;
using app::MenuCommand;
using app::MenuPlace;
using testing_support::WindowTest;

// Drives the menu bar of a running window and checks what its entries do to the plan store, the
// tabs and the clipboard. Tests reach an entry by its MenuCommand or through the menu that holds
// it, then trigger it or send its key. Keys pass through MenuTest::press to the focused widget, so
// a shortcut competes with a text box as it does for a user. Changes to the store or the language
// are read back as entry texts and enabled states. The helper here lists a menu's visible entries
// in order, so a whole menu compares as one list.
QStringList labels(QMenu* m) {
    QStringList out;
    // Qt writes a literal ampersand in an action's text as "&&", so "3D && services" is listed as
    // "3D & services". A single "&", the mnemonic mark, is kept and would show up in a comparison.
    for (QAction* a : m->actions())
        if (!a->isSeparator() && a->isVisible()) out << QString(a->text()).replace("&&", "&");
    return out;
}

struct MenuTest : WindowTest {
    AppMenus& menus() { return *window->menus(); }
    // The cast is unchecked: it holds only while the page at PlotTab is a PlotScreen. The box
    // returned is the live one, so typing into it edits the plan in the store.
    QLineEdit* lengthField() {
        auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
        return plot->plotSection()->lengthBox()->field();
    }
    // Sends the platform's key for a standard action to whatever has the focus, or to the window
    // when nothing has. The window is made active first because Qt matches window shortcuts
    // against the active window. Settling afterwards lets the effects arrive before the caller
    // looks.
    void press(QKeySequence::StandardKey key) {
        QApplication::setActiveWindow(window.get());
        const QKeySequence seq(key);
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(to, seq);
        settle();
    }
};

TEST_F(MenuTest, TheFourMenusAndTheirEntries) {
    QStringList tops;
    // The raw text is read here, not labels(), though both would keep the single "&" that marks
    // the Alt letter.
    for (QAction* a : window->menuBar()->actions()) tops << a->text();
    EXPECT_EQ(tops, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(labels(menus().fileMenu()), (QStringList{"New plan", "Open…", "Open recent", "Save", "Save as…",
                                                       "Export drawing…", "Export report…", "Export", "Print…",
                                                       "Quit"}));
    EXPECT_EQ(labels(menus().exportMenu()), (QStringList{"DXF…", "3D model…"}));
    EXPECT_EQ(labels(menus().editMenu()), (QStringList{"Undo", "Redo", "Copy table"}));
    EXPECT_EQ(labels(menus().viewMenu()),
              (QStringList{"Plot", "Plan", "Details", "3D & services", "Toggle theme", "Language", "Units"}));
    EXPECT_EQ(labels(menus().helpMenu()), (QStringList{"Keyboard shortcuts", "About"}));
    EXPECT_EQ(menus().languageMenu()->actions().size(), 17);
}

TEST_F(MenuTest, StandardShortcuts) {
    // The platform's standard key, or the common one where it names none.
    auto standard = [](QKeySequence::StandardKey k, const char* otherwise) {
        // A platform may bind no key to a standard action, and QKeySequence is then empty. The
        // fallback is what the menu is expected to use in that case, for example Ctrl+Q for Quit.
        return QKeySequence(k).isEmpty() ? QKeySequence(QString::fromLatin1(otherwise)) : QKeySequence(k);
    };
    struct Case {
        MenuCommand c;
        QKeySequence key;
    };
    // Tab3 has no standard key in Qt, so its Ctrl+3 is spelled out rather than looked up.
    for (const Case& c : {Case{MenuCommand::NewPlan, standard(QKeySequence::New, "Ctrl+N")},
                          Case{MenuCommand::Open, standard(QKeySequence::Open, "Ctrl+O")},
                          Case{MenuCommand::Save, standard(QKeySequence::Save, "Ctrl+S")},
                          Case{MenuCommand::SaveAs, standard(QKeySequence::SaveAs, "Ctrl+Shift+S")},
                          Case{MenuCommand::Print, standard(QKeySequence::Print, "Ctrl+P")},
                          Case{MenuCommand::Undo, standard(QKeySequence::Undo, "Ctrl+Z")},
                          Case{MenuCommand::Redo, standard(QKeySequence::Redo, "Ctrl+Shift+Z")},
                          Case{MenuCommand::Quit, standard(QKeySequence::Quit, "Ctrl+Q")},
                          Case{MenuCommand::Shortcuts, standard(QKeySequence::HelpContents, "F1")},
                          Case{MenuCommand::Tab3, QKeySequence(Qt::CTRL | Qt::Key_3)}}) {
        SCOPED_TRACE(c.key.toString().toStdString());
        // Without this, an entry with no shortcut would match an empty expected key and the next
        // check would pass for nothing.
        EXPECT_FALSE(c.key.isEmpty());
        EXPECT_EQ(menus().action(c.c)->shortcut(), c.key);
    }
}

TEST_F(MenuTest, EntriesAddedByOtherFeaturesGoInTheirPlaces) {
    {
        // File ▸ Export ▸ shows only once it has an entry.
        QMainWindow bare;
        // A second set of menus on an empty window, because the window under test already has
        // entries in its Export submenu and could not show it hidden.
        AppMenus fresh(&bare);
        // FileExport puts the entry in the File menu itself, beside the submenu, so the submenu
        // stays empty and hidden. FileExportMenu puts it inside, which makes the submenu appear.
        fresh.add(MenuPlace::FileExport, "Export report…", [] {});
        EXPECT_FALSE(fresh.exportMenu()->menuAction()->isVisible());
        fresh.add(MenuPlace::FileExportMenu, "DXF…", [] {});
        EXPECT_TRUE(fresh.exportMenu()->menuAction()->isVisible());
    }
    // The window's own report, DXF and 3D entries stand there already; more go after them.
    int chosen = 0;
    // The two entries add different amounts, 1 and 10, so the total of 11 at the end shows that
    // both handlers ran, once for each trigger.
    menus().add(MenuPlace::FileExport, "Export notes…", [&] { ++chosen; });
    menus().add(MenuPlace::FileExportMenu, "OBJ…", [&] { chosen += 10; });
    QMenu* units = menus().addMenu(MenuPlace::View, "Units");
    menus().addTo(units, "Metres", [] {});
    EXPECT_EQ(labels(menus().fileMenu()), (QStringList{"New plan", "Open…", "Open recent", "Save", "Save as…",
                                                       "Export drawing…", "Export report…", "Export notes…", "Export",
                                                       "Print…", "Quit"}));
    EXPECT_EQ(labels(menus().exportMenu()), (QStringList{"DXF…", "3D model…", "OBJ…"}));
    EXPECT_EQ(labels(menus().viewMenu()).last(), "Units");
    // Export notes… lands in the middle of the File menu, so it is found by its text. The OBJ
    // entry was added after the others in its submenu and can be taken as the last.
    for (QAction* a : menus().fileMenu()->actions())
        if (a->text() == "Export notes…") a->trigger();
    menus().exportMenu()->actions().last()->trigger();
    EXPECT_EQ(chosen, 11);
}

TEST_F(MenuTest, EntriesFollowTheLanguage) {
    // A tiny catalogue holds just the words checked below, so the expected texts do not depend on
    // the full translations.
    loadCatalogText(R"json({"en": {}, "hi": {"File": "फ़ाइल", "New plan": "नया नक्शा", "Plot": "प्लॉट"}})json");
    setLang("hi", settings.get());
    settle();
    // No mark inside the word; the English initial after it opens the menu with Alt.
    EXPECT_EQ(window->menuBar()->actions().first()->text(), QString::fromUtf8("फ़ाइल (&F)"));
    EXPECT_EQ(menus().action(MenuCommand::NewPlan)->text(), QString::fromUtf8("नया नक्शा"));
    EXPECT_EQ(menus().action(MenuCommand::Tab1)->text(), QString::fromUtf8("प्लॉट"));
    EXPECT_TRUE(menus().languageMenu()->actions()[1]->isChecked());  // हिन्दी, second in the list
}

TEST_F(MenuTest, AltOpensAMenuTitledInAnIndicScript) {
    loadCatalogText(R"json({"en": {}, "ta": {"File": "கோப்பு", "View": "காட்சி"}})json");
    setLang("ta", settings.get());
    settle();
    QApplication::setActiveWindow(window.get());
    // The Tamil title has no Latin letter of its own. V comes from the English name, View, and F
    // below from File.
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    settle();
    EXPECT_TRUE(menus().viewMenu()->isVisible());
    // Closed before the next key, so that Alt+F is tried from a menu bar with nothing open.
    menus().viewMenu()->hide();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
    settle();
    EXPECT_TRUE(menus().fileMenu()->isVisible());
    menus().fileMenu()->hide();
    setLang("en", settings.get());
    settle();
}

TEST_F(MenuTest, UndoAndRedoFromTheKeyboardWhileTyping) {
    QLineEdit* length = lengthField();
    length->setFocus();
    length->selectAll();
    // Two keystrokes, each edited into the plan as it is typed: 5, then 52. The single undo below
    // must return to 40, not to 5, so typing in one box counts as one step.
    QTest::keyClicks(length, "52");
    ASSERT_EQ(store->in().length, 52);
    EXPECT_EQ(menus().action(MenuCommand::Undo)->text(), "Undo Length");
    // QLineEdit has an undo of its own on the same key. Checking the store as well as the box
    // shows that the plan's undo answered and that the box then followed the plan.
    press(QKeySequence::Undo);  // the focus still in the box
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(length->text(), "40");
    EXPECT_EQ(menus().action(MenuCommand::Redo)->text(), "Redo Length");
    press(QKeySequence::Redo);
    EXPECT_EQ(store->in().length, 52);
    EXPECT_EQ(length->text(), "52");
}

TEST_F(MenuTest, NewPlanFromTheKeyboardIsUndone) {
    QLineEdit* length = lengthField();
    length->selectAll();
    QTest::keyClicks(length, "33");
    ASSERT_EQ(store->in().length, 33);
    // The answer is set up before the key is pressed because the question appears while press() is
    // still running.
    answerNextDialog([](QWidget* question) { clickButton(question, "Discard"); });
    press(QKeySequence::New);
    ASSERT_EQ(store->in().length, 40);
    EXPECT_EQ(menus().action(MenuCommand::Undo)->text(), "Undo New plan");
    // New plan is a step of its own in the undo history: one undo goes from the fresh 40 back to
    // the typed 33, even though Discard was chosen.
    press(QKeySequence::Undo);
    EXPECT_EQ(store->in().length, 33);
    EXPECT_EQ(length->text(), "33");
}

TEST_F(MenuTest, CopyTablePutsTheRoomScheduleOnTheClipboard) {
    // Emptied first, so text left by an earlier copy cannot satisfy the checks. Tabs part the
    // columns, which lets a spreadsheet paste them as cells.
    QApplication::clipboard()->clear();
    menus().action(MenuCommand::CopyTable)->trigger();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains('\t'));
    EXPECT_TRUE(text.contains("Kitchen")) << text.toStdString();
}

TEST_F(MenuTest, ViewEntriesChooseTabs) {
    menus().action(MenuCommand::Tab3)->trigger();
    EXPECT_EQ(shell()->currentTab(), HomeShell::DetailsTab);
    menus().action(MenuCommand::Tab2)->trigger();
    EXPECT_EQ(shell()->currentTab(), HomeShell::PlanTab);
}

TEST_F(MenuTest, ExportAndPrintNeedAPlan) {
    EXPECT_TRUE(menus().action(MenuCommand::ExportDrawing)->isEnabled());
    // A zero length leaves nothing to draw. There is no settle() before the checks, so the entries
    // must be switched off by the time update() returns.
    store->update([](SavedInput& i) { i.length = 0; });
    EXPECT_FALSE(menus().action(MenuCommand::ExportDrawing)->isEnabled());
    EXPECT_FALSE(menus().action(MenuCommand::Print)->isEnabled());
}

}  // namespace
}  // namespace nak
