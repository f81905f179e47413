// Plans as documents, driven as a user does: type, save through the file
// dialog, change, undo, a new plan undone, quitting with changes, opening
// the file again; the title and its modified mark; recent files; files
// that do not open; reopening the last file at start.
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "app/components/inputs.h"
#include "app/menu_bar.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/plan_files.h"
#include "app/plan_undo.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;
using app::MenuCommand;
using testing_support::WindowTest;

struct FilesTest : WindowTest {
    app::PlotSection* plot() {
        return static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab))->plotSection();
    }
    void type(QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void press(const QKeySequence& key) {
        QApplication::setActiveWindow(window.get());
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(to, key);
        settle();
    }
    // The Qt file dialog, answered by typing the path and pressing Enter.
    static void answerFileDialog(const QString& path, std::function<void()> then = {}) {
        answerNextDialog([path, then](QWidget* w) {
            if (then) then();
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }
    app::PlanFiles& files() { return *window->files(); }
    QString title() const { return window->windowTitle(); }
};

TEST_F(FilesTest, TypeSaveChangeUndoNewPlanQuitAndOpenAgain) {
    const QString path = dir.filePath("east plot.nakshara");
    EXPECT_EQ(title(), "Untitled plan[*] — Vediza Nakshara");
    EXPECT_FALSE(window->isWindowModified());

    // Type, and the plan is changed.
    type(plot()->lengthBox()->field(), "52");
    ASSERT_EQ(store->in().length, 52);
    EXPECT_TRUE(window->isWindowModified());

    // Save: the file dialog asks where (no extension typed: it is added).
    answerFileDialog(dir.filePath("east plot"));
    press(QKeySequence::Save);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(title(), "east plot.nakshara[*] — Vediza Nakshara");
    EXPECT_FALSE(window->isWindowModified());
    const PlanRead saved = readPlanFile(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.doc.state.in.length, 52);
    EXPECT_EQ(saved.doc.name, "east plot");

    // Three changes, undone one by one.
    type(plot()->breadthBox()->field(), "70");
    choose(plot()->facing(), "N");
    QTest::mouseClick(plot()->bedrooms()->plus(), Qt::LeftButton);
    ASSERT_EQ(store->in().breadth, 70);
    ASSERT_EQ(store->in().facing, "N");
    ASSERT_EQ(store->in().bedrooms, 4);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->menus()->action(MenuCommand::Undo)->text(), "Undo Bedrooms");
    for (int i = 0; i < 3; ++i) press(QKeySequence::Undo);
    EXPECT_EQ(store->in().bedrooms, 3);
    EXPECT_EQ(store->in().facing, "E");
    EXPECT_EQ(store->in().breadth, 60);
    EXPECT_EQ(store->in().length, 52);  // saving kept the history, but the saved edit stays
    EXPECT_EQ(plot()->breadthBox()->field()->text(), "60");
    EXPECT_FALSE(window->isWindowModified());  // back to what the file holds

    // Ctrl+N (nothing unsaved: no question), then undo: the plot returns.
    press(QKeySequence::New);
    ASSERT_EQ(store->in().length, 40);
    EXPECT_EQ(title(), "Untitled plan[*] — Vediza Nakshara");
    press(QKeySequence::Undo);
    EXPECT_EQ(store->in().length, 52);
    EXPECT_EQ(plot()->lengthBox()->field()->text(), "52");
    EXPECT_TRUE(window->isWindowModified());  // an untitled plan that is not the default one

    // Quit with unsaved changes: the question is asked; Cancel keeps the window.
    QString asked;
    answerNextDialog([&asked](QWidget* q) {
        asked = static_cast<QMessageBox*>(q)->text();
        clickButton(q, "Cancel");
    });
    window->menus()->action(MenuCommand::Quit)->trigger();
    settle();
    EXPECT_EQ(asked, "Save the changes to this plan?");
    EXPECT_TRUE(window->isVisible());

    // Open the file again: the file dialog, then the question again (Discard).
    type(plot()->lengthBox()->field(), "61");
    answerFileDialog(path, [] { answerNextDialog([](QWidget* q) { clickButton(q, "Discard"); }); });
    press(QKeySequence::Open);
    EXPECT_EQ(store->in().length, 52);
    EXPECT_EQ(store->in().breadth, 60);
    EXPECT_EQ(plot()->lengthBox()->field()->text(), "52");
    EXPECT_EQ(title(), "east plot.nakshara[*] — Vediza Nakshara");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->undo()->stack().canUndo());  // a fresh history
}

TEST_F(FilesTest, SaveAnswerSavesBeforeANewPlan) {
    const QString path = dir.filePath("kept.nakshara");
    type(plot()->lengthBox()->field(), "44");
    answerNextDialog([path](QWidget* q) {
        clickButton(q, "Save");
        answerFileDialog(path);
    });
    window->menus()->action(MenuCommand::NewPlan)->trigger();
    settle();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(readPlanFile(QFile::encodeName(path).toStdString()).doc.state.in.length, 44);
    EXPECT_EQ(store->in().length, 40);
}

TEST_F(FilesTest, AnIncomingLinkAsksFirstAndCancelKeepsThePlan) {
    type(plot()->lengthBox()->field(), "44");
    answerNextDialog([](QWidget* q) { clickButton(q, "Cancel"); });
    window->applyNewLink({{"l", "30"}, {"b", "45"}});
    settle();
    EXPECT_EQ(store->in().length, 44);
    answerNextDialog([](QWidget* q) { clickButton(q, "Discard"); });
    window->applyNewLink({{"l", "30"}, {"b", "45"}});
    settle();
    EXPECT_EQ(store->in().length, 30);
    EXPECT_EQ(window->menus()->action(MenuCommand::Undo)->text(), "Undo Plot link");
}

// A file that does not open says why in one line; the plan on screen and
// the saved inputs stay as they were, and nothing is asked.
TEST_F(FilesTest, FilesThatDoNotOpenChangeNothing) {
    type(plot()->lengthBox()->field(), "47");
    const std::string savedBefore = settings->readText(kInputKey).value_or("");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const std::vector<Case> cases = {
        {"cut.nakshara", R"({"format":"nakshara-plan","version":1,"inp)", "The plan file is damaged: the text is not valid JSON"},
        {"other.nakshara", R"({"format":"something-else"})", "Not a Nakshara plan file"},
        {"newer.nakshara", R"({"format":"nakshara-plan","version":3,"input":{}})", "This plan was saved by a newer version"},
        {"kind.nakshara", R"({"format":"nakshara-plan","version":1,"input":{"floors":"two"}})",
         "The plan file is damaged: a value has the wrong kind (floors)"},
        {"deep.nakshara", R"({"format":"nakshara-plan","version":1,"input":{"points":)" + QByteArray(10000, '[') +
                              QByteArray(10000, ']') + "}}",
         "The plan file is damaged: it is nested too deeply"},
        {"big.nakshara", R"({"format":"nakshara-plan","version":1,"input":{"customName":")" + QByteArray(50 << 20, 'a') +
                             "\"}}",
         "The plan file is damaged: the file is larger than 10 MB"},
        {"long.nakshara", R"({"format":"nakshara-plan","version":1,"input":{"customRooms":")" + QByteArray(1000000, 'r') +
                              "\"}}",
         "The plan file is damaged: a text is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QString shown;
        files().showError = [&shown](const QString& m) { shown = m; };
        EXPECT_FALSE(files().openPath(dir.filePath(c.name)));
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(store->in().length, 47);
        EXPECT_EQ(settings->readText(kInputKey).value_or(""), savedBefore);
        EXPECT_EQ(title(), "Untitled plan[*] — Vediza Nakshara");
    }
    QDir(dir.path()).mkdir("a folder.nakshara");
    QString shown;
    files().showError = [&shown](const QString& m) { shown = m; };
    EXPECT_FALSE(files().openPath(dir.filePath("a folder.nakshara")));
    EXPECT_EQ(shown, "The plan file cannot be read");
    EXPECT_EQ(store->in().length, 47);
}

TEST_F(FilesTest, RecentFilesNewestFirstAtMostTen) {
    for (int i = 0; i < 12; ++i) {
        type(plot()->lengthBox()->field(), QByteArray::number(30 + i).constData());
        ASSERT_TRUE(files().writeTo(dir.filePath(QStringLiteral("p%1.nakshara").arg(i))));
    }
    files().writeTo(dir.filePath("p3.nakshara"));
    const QStringList recent = files().recent();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_TRUE(recent[0].endsWith("/p3.nakshara"));
    EXPECT_TRUE(recent[1].endsWith("/p11.nakshara"));
    EXPECT_TRUE(recent[9].endsWith("/p2.nakshara"));
    // The menu lists them and opens the one chosen.
    QMenu* menu = window->menus()->recentMenu();
    emit menu->aboutToShow();
    QStringList labels;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) labels << a->text();
    EXPECT_EQ(labels.first(), "&1  p3.nakshara");
    EXPECT_EQ(labels.last(), "Clear the list");
    EXPECT_EQ(labels.size(), 11);
    menu->actions()[1]->trigger();  // p11, nothing unsaved
    EXPECT_EQ(store->in().length, 41);
    EXPECT_EQ(title(), "p11.nakshara[*] — Vediza Nakshara");
}

TEST_F(FilesTest, TheLastFileIsReopenedAtStartWithTheLastInputs) {
    const QString path = dir.filePath("plot.nakshara");
    type(plot()->lengthBox()->field(), "48");
    ASSERT_TRUE(files().writeTo(path));
    type(plot()->breadthBox()->field(), "66");  // not saved in the file, but in the saved inputs
    window.reset();
    store.reset();
    open();
    EXPECT_EQ(store->in().length, 48);
    EXPECT_EQ(store->in().breadth, 66);  // a crash or a quit loses nothing
    EXPECT_EQ(title(), "plot.nakshara[*] — Vediza Nakshara");
    EXPECT_TRUE(window->isWindowModified());
    // The file gone: an untitled plan.
    QFile::remove(path);
    window.reset();
    store.reset();
    open();
    EXPECT_EQ(title(), "Untitled plan[*] — Vediza Nakshara");
    EXPECT_EQ(store->in().breadth, 66);
}

TEST_F(FilesTest, ASecondStartHandsItsFileToTheRunningWindow) {
    const QString path = dir.filePath("handed.nakshara");
    type(plot()->lengthBox()->field(), "39");
    ASSERT_TRUE(files().writeTo(path));
    files().newPlan();
    ASSERT_EQ(store->in().length, 40);
    window->applyNewLink({{app::NaksharaApp::kOpenKey, path.toStdString()}});
    EXPECT_EQ(store->in().length, 39);
    EXPECT_EQ(title(), "handed.nakshara[*] — Vediza Nakshara");
}

}  // namespace
}  // namespace nak
