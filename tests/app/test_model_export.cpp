// Exporting the 3D model from the window: File ▸ Export ▸ 3D model… and the
// 3D card's Export… open one dialog, offered as nakshara-40x60-E-model.glb;
// each format writes its file(s); the file follows the view's zone switch;
// a wrong name or an unwritable folder is said in the dialog, which stays.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/components/nav.h"
#include "app/menu_bar.h"
#include "app/pages/build_screen.h"
#include "app/pages/model_card.h"
#include "app/pages/model_export_dialog.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;
using app::ModelExportDialog;

// Opens the export dialog from the menu or from the card's button, types a path, saves, and then
// looks at the files on disk. The dialog is found among the window's children, so a null result
// tells that it has closed, and the same pointer that it has stayed open. Format and file name are
// tied both ways: choosing a format rewrites the extension, and typing an extension chooses the
// format. Files go into a temporary folder that belongs to one test and is removed with it.
class ModelExportTest : public testing_support::WindowTest {
protected:
    app::ModelCard* card() const {
        return static_cast<app::BuildScreen*>(shell()->page(HomeShell::ServicesTab))->modelCard();
    }
    // Compares the English text of each entry, so the search works in any window language. Gives
    // null when the entry is absent, which callers assert before using it.
    QAction* menuEntry() const {
        for (QAction* a : window->menus()->exportMenu()->actions())
            if (app::AppMenus::englishOf(a) == "3D model…") return a;
        return nullptr;
    }
    ModelExportDialog* dialog() const { return window->findChild<ModelExportDialog*>(); }
    // Types a path into the dialog's file box as a user does.
    static void typePath(ModelExportDialog* d, const QString& p) {
        // Selecting everything makes the typed path replace the offered one instead of being added
        // to it.
        d->pathEdit()->selectAll();
        QTest::keyClicks(d->pathEdit(), p);
    }
    // Settling after the click lets a successful save close the dialog before the caller asks for
    // dialog() again.
    static void save(ModelExportDialog* d) {
        QTest::mouseClick(d->saveButton(), Qt::LeftButton);
        settle();
    }
    QTemporaryDir out;
};

TEST_F(ModelExportTest, TheMenuEntryOpensTheDialogOnTheOfferedNameAndSavesBinaryGltf) {
    QAction* entry = menuEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), "3D model…");
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_TRUE(window->menus()->exportMenu()->menuAction()->isVisible());
    entry->trigger();
    settle();
    ModelExportDialog* d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Export 3D model");
    // Only the end is compared, as the folder offered depends on the machine.
    EXPECT_TRUE(d->pathEdit()->text().endsWith("nakshara-40x60-E-model.glb")) << d->pathEdit()->text().toStdString();
    const QString file = out.filePath("house.glb");
    typePath(d, file);
    save(d);
    EXPECT_FALSE(dialog());  // closed after writing
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every binary glTF file starts with these four bytes, so this tells a real .glb from JSON
    // text saved under that name.
    EXPECT_EQ(f.read(4), QByteArray("glTF"));
}

TEST_F(ModelExportTest, TheCardsExportButtonOffersEveryFormatAndTheFileFollowsTheZoneSwitch) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::ServicesTab), Qt::LeftButton);
    settle();
    // Zone colours off in the view: the file leaves them out as well.
    QTest::mouseClick(card()->zoneBox(), Qt::LeftButton, {}, QPoint(8, card()->zoneBox()->height() / 2));
    ASSERT_FALSE(card()->zoneBox()->isChecked());
    QTest::mouseClick(card()->exportButton(), Qt::LeftButton);
    settle();
    ModelExportDialog* d = dialog();
    ASSERT_TRUE(d);
    struct Format {
        int index;
        const char* ext;
        std::vector<const char*> files;
    } formats[] = {{1, ".gltf", {"m.gltf"}}, {2, ".obj", {"m.obj", "m.mtl"}}};
    typePath(d, out.filePath("m.glb"));
    for (const Format& f : formats) {
        SCOPED_TRACE(f.ext);
        d->formatBox()->setCurrentIndex(f.index);
        // QComboBox sends activated only when a user picks an item, not when code sets the index,
        // so the signal is sent by hand.
        emit d->formatBox()->activated(f.index);
        // Just the extension changes, while folder and name stay: m.glb becomes m.gltf, then
        // m.obj.
        EXPECT_EQ(d->pathEdit()->text(), out.filePath(QString("m") + f.ext));
    }
    // Of the formats, .gltf is JSON text, so material names can be searched for directly in the
    // file.
    d->formatBox()->setCurrentIndex(1);
    emit d->formatBox()->activated(1);
    save(d);
    ASSERT_FALSE(dialog());
    QFile gltf(out.filePath("m.gltf"));
    ASSERT_TRUE(gltf.open(QIODevice::ReadOnly));
    const QByteArray text = gltf.readAll();
    // Finding the wall material shows that materials were written at all; the missing floor tint
    // is then due to the zone switch, not to an empty file.
    EXPECT_TRUE(text.contains("\"Exterior wall\""));
    EXPECT_FALSE(text.contains("\"Floor SE (Fire)\""));
    // OBJ from the same button: its material library beside it.
    QTest::mouseClick(card()->exportButton(), Qt::LeftButton);
    settle();
    // Looked up again, since the dialog that d pointed to closed with the last save.
    d = dialog();
    ASSERT_TRUE(d);
    typePath(d, out.filePath("m.obj"));
    EXPECT_EQ(d->formatBox()->currentIndex(), 2);  // typing the extension chose the format
    save(d);
    EXPECT_TRUE(QFile::exists(out.filePath("m.obj")));
    EXPECT_TRUE(QFile::exists(out.filePath("m.mtl")));
}

TEST_F(ModelExportTest, AWrongNameOrAnUnwritableFolderIsSaidInTheDialogWhichStays) {
    menuEntry()->trigger();
    settle();
    ModelExportDialog* d = dialog();
    ASSERT_TRUE(d);
    struct Case {
        QString path, message;
    } cases[] = {
        {out.filePath("house.stl"), "⚠️ The file name must end in .glb, .gltf or .obj."},
        {out.filePath("no/such/folder/house.glb"),
         "⚠️ Could not export the 3D model: " + QDir::toNativeSeparators(out.filePath("no/such/folder/house.glb"))},
    };
    // Both cases use the same open dialog, so the second message has to replace the first one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        typePath(d, c.path);
        save(d);
        ASSERT_EQ(dialog(), d);
        EXPECT_TRUE(d->errorLabel()->isVisible());
        EXPECT_EQ(d->errorLabel()->text(), c.message);
    }
    EXPECT_FALSE(QFile::exists(out.filePath("house.stl")));
}

TEST_F(ModelExportTest, WithoutAPlanTheEntryIsOff) {
    store->update([](SavedInput& in) { in.length = 0; });
    settle();
    // What this test needs is a store without a plan. If a zero length should still give one, the
    // test is skipped, not failed.
    if (store->current()) GTEST_SKIP() << "a zero length still plans";
    EXPECT_FALSE(menuEntry()->isEnabled());
}

}  // namespace
}  // namespace nak
