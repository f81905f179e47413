// File ▸ Export report… and File ▸ Export ▸ DXF… as a user chooses them
// from the menu: the dialog, the paper or unit chosen, the file written and
// read back by poppler and ezdxf; and the Export… dialog laying the drawing
// on a sheet at the chosen paper and scale, or refusing a scale too large.
#include <regex>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/menu_bar.h"
#include "app/pages/document_export_dialog.h"
#include "app/pages/plan_drawing.h"
#include "app/pages/plan_export_dialog.h"
#include "app_window_fixture.h"
#include "drawing_support.h"
#include "i18n/units.h"
#include "pdf_reader.h"

namespace nak {
namespace {

using app::DocumentExportDialog;
using testing_support::WindowTest;

// Takes an export from its menu entry to a saved file: entry() finds the action, open() triggers
// it and fetches the dialog, chooseAndSave() fills the dialog in and presses Save. The tests then
// read the file back from the fixture's directory.
struct DocumentExportTest : WindowTest {
    // Compares the whole text, including the single "…" character, and looks at the menu's own
    // actions, not into submenus. A missing entry gives nullptr, which open() reports as a
    // failure.
    QAction* entry(QMenu* m, const QString& text) {
        for (QAction* a : m->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    // The dialog is looked up by object name among the window's children after trigger() has
    // returned, so it must still exist then and must not block inside trigger(). The result is
    // null when there is none; callers assert on it before use.
    DocumentExportDialog* open(QAction* a, const char* name) {
        EXPECT_TRUE(a && a->isEnabled());
        if (!a) return nullptr;
        a->trigger();
        settle();
        return window->findChild<DocumentExportDialog*>(name);
    }
    // The option is an index into the dialog's one choice box: the paper for a report, the drawing
    // unit for a DXF.
    void chooseAndSave(DocumentExportDialog* dlg, int option, const QString& path) {
        dlg->optionBox()->setCurrentIndex(option);
        // The box already holds a suggested name; without clearing it the typed path would be
        // added to that name.
        dlg->pathEdit()->clear();
        QTest::keyClicks(dlg->pathEdit(), path);
        QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
        settle();
    }
};

TEST_F(DocumentExportTest, ReportFromTheFileMenuOnA3) {
    auto* dlg = open(entry(window->menus()->fileMenu(), "Export report…"), "reportExport");
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->pathEdit()->text().endsWith("nakshara-40x60-E-report.pdf"));
    const QString path = dir.filePath("plan.pdf");
    chooseAndSave(dlg, 1, path);  // A3
    const std::string pdf = path.toStdString();
    // A3 is 297 × 420 mm; at 72 points to the inch that is 841.9 × 1190.6, rounded here. Ten
    // characters cover the size and drop whatever follows it.
    EXPECT_EQ(testing_support::pdfInfo(pdf, "Page size").substr(0, 10), "842 x 1191");
    EXPECT_GE(std::stoi(testing_support::pdfInfo(pdf, "Pages")), 10);
    EXPECT_NE(testing_support::pdfText(pdf).find("Room schedule (ground floor)"), std::string::npos);
}

// View ▸ Units ▸ Metres and Square yards, then the report: every length in
// metres, every area and rate in square yards, no feet.
TEST_F(DocumentExportTest, ReportInTheUnitsChosenInTheViewMenu) {
    // The units belong to the whole process, not to this window. A destructor puts the defaults
    // back even when an ASSERT leaves the test early, so later tests don't inherit metres.
    struct Restore {
        ~Restore() { setUnits(Units{}); }
    } restore;
    for (const char* english : {"Metres", "Square yards (gaj)"}) {
        QAction* choice = nullptr;
        for (QAction* a : window->menus()->viewMenu()->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (app::AppMenus::englishOf(b) == QString::fromUtf8(english)) choice = b;
        ASSERT_TRUE(choice) << english;
        choice->trigger();
        settle();
    }
    auto* dlg = open(entry(window->menus()->fileMenu(), "Export report…"), "reportExport");
    ASSERT_TRUE(dlg);
    const QString path = dir.filePath("metric.pdf");
    chooseAndSave(dlg, 0, path);
    // The plot is 40 × 60 ft, and 40 × 0.3048 = 12.19 m, 60 × 0.3048 = 18.29 m. Likewise 3.66×6.71
    // m is 12 × 22 ft and 13.72 m is 45 ft.
    const std::string text = testing_support::pdfText(path.toStdString());
    // 2400 sq ft = 266.7 sq yd; ₹1800/sq ft = ₹16,200/sq yd.
    for (const char* s : {"266.7 sq yd", "(₹16,200/sq yd)", "Plot: 12.19 × 18.29 m · 266.7 sq yd", "Size (m)",
                          "Target (sq yd)", "3.66×6.71 m", "≤ 13.72 m"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    // The space before "ft" keeps words that merely end in those letters, such as "left", from
    // matching.
    for (const char* s : {" ft", "sq ft", "sq m"}) EXPECT_EQ(text.find(s), std::string::npos) << s;
}

TEST_F(DocumentExportTest, DxfFromTheExportMenuInFeet) {
    auto* dlg = open(entry(window->menus()->exportMenu(), "DXF…"), "dxfExport");
    ASSERT_TRUE(dlg);
    const QString path = dir.filePath("plan.dxf");
    chooseAndSave(dlg, 1, path);  // feet
    const std::string out = testing_support::commandOutput("/usr/bin/python3 " + std::string(NAKSHARA_SOURCE_DIR) +
                                                           "/tests/cli/dxf_check.py '" + path.toStdString() + "'");
    // With the last argument false, output that is not JSON gives a discarded value instead of an
    // exception, so the next check fails and prints what the script said.
    const Dyn got = Dyn::parse(out, nullptr, false);
    ASSERT_TRUE(got.is_object()) << out;
    // In a DXF header, $INSUNITS 2 means feet.
    EXPECT_EQ(got["insunits"], 2);
    EXPECT_EQ(got["errors"], 0);
}

// Metres with square feet (View ▸ Units ▸ Metres alone): the DXF's room
// captions give the sizes in metres and the areas in square feet.
TEST_F(DocumentExportTest, DxfCaptionsInTheUnitsChosen) {
    struct Restore {
        ~Restore() { setUnits(Units{}); }
    } restore;
    for (QAction* a : window->menus()->viewMenu()->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (app::AppMenus::englishOf(b) == QLatin1String("Metres")) b->trigger();
    settle();
    // The loop above passes silently if no entry matches, so this stops the test before it checks
    // captions in the wrong units.
    ASSERT_TRUE(appUnits().metres());
    auto* dlg = open(entry(window->menus()->exportMenu(), "DXF…"), "dxfExport");
    ASSERT_TRUE(dlg);
    const QString path = dir.filePath("metres.dxf");
    // The drawing unit and the caption units are separate choices: this file is drawn in feet
    // while its captions must read in metres.
    chooseAndSave(dlg, 1, path);  // drawn in feet
    const std::string out = testing_support::commandOutput("/usr/bin/python3 " + std::string(NAKSHARA_SOURCE_DIR) +
                                                           "/tests/cli/dxf_check.py '" + path.toStdString() + "'");
    const Dyn got = Dyn::parse(out, nullptr, false);
    ASSERT_TRUE(got.is_object()) << out;
    // "3.66×3.81 m · 144 sq ft": metres to the centimetre, whole square feet.
    const std::regex caption(R"(\d+(\.\d+)?×\d+(\.\d+)? m · \d+ sq ft)");
    int sizes = 0;
    for (const Dyn& t : got["texts"]["A-AREA-IDEN"]) {
        const std::string s = t.get<std::string>();
        // Texts on this layer without the separator carry no size and are skipped.
        if (s.find(" · ") == std::string::npos) continue;
        ++sizes;
        EXPECT_TRUE(std::regex_match(s, caption)) << s;
    }
    // Guards against an empty pass: with no captions found, the loop would have checked nothing.
    EXPECT_GT(sizes, 5);
}

TEST_F(DocumentExportTest, AWrongNameStaysInTheDialog) {
    auto* dlg = open(entry(window->menus()->exportMenu(), "DXF…"), "dxfExport");
    ASSERT_TRUE(dlg);
    chooseAndSave(dlg, 0, dir.filePath("plan.txt"));
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
    EXPECT_FALSE(dlg->errorLabel()->isHidden());
    EXPECT_TRUE(dlg->errorLabel()->text().contains(".dxf"));
    EXPECT_FALSE(QFile::exists(dir.filePath("plan.txt")));
}

TEST_F(DocumentExportTest, ExportDialogLaysTheBlueprintOnASheet) {
    auto d = std::make_shared<app::PlanData>();
    d->plan = testing_support::defaultHouse()["plan"];
    d->cost = testing_support::defaultHouse()["cost"];
    SavedInput in;
    struct Case {
        const char* paper;
        int scaleIndex;  // 0 largest that fits, 1 1:50, 2 1:75, 3 1:100, 4 1:200, 5 fit
        const char* pageSize;
        const char* scaleText;
    };
    // Page sizes are in points: A4 is 210 × 297 mm, so 595 × 842, and Letter is 8.5 × 11 in, so
    // 612 × 792. The A3 case leaves the scale to the dialog and expects it to settle on 1:75.
    const Case cases[] = {{"A4", 3, "595 x 842", "Scale: 1:100 · A4"},
                          {"A3", 0, "842 x 1191", "Scale: 1:75 · A3"},
                          {"Letter", 4, "612 x 792", "Scale: 1:200 · Letter"}};
    for (const Case& c : cases) {
        app::ExportDialog dlg(app::floorDrawing(d, in, "Ground Floor", false));
        dlg.formatBox()->setCurrentIndex(2);
        // setCurrentIndex() does not send activated(), which Qt keeps for a user's own choice, so
        // the test sends it by hand.
        emit dlg.formatBox()->activated(2);
        ASSERT_TRUE(dlg.paperBox()->isEnabled());
        // The paper is found by its item data, not its label; findData() gives -1 if there is no
        // such paper.
        dlg.paperBox()->setCurrentIndex(dlg.paperBox()->findData(c.paper));
        emit dlg.paperBox()->activated(dlg.paperBox()->currentIndex());
        dlg.scaleBox()->setCurrentIndex(c.scaleIndex);
        const QString path = dir.filePath(QString("sheet-%1.pdf").arg(c.paper));
        dlg.pathEdit()->setText(path);
        QTest::mouseClick(dlg.saveButton(), Qt::LeftButton);
        // Stops here if saving was refused, so the checks below don't read a file that was never
        // written.
        ASSERT_EQ(dlg.result(), QDialog::Accepted) << c.paper << dlg.errorLabel()->text().toStdString();
        // Both sides are cut to nine characters, the length of "595 x 842"; the A3 size is
        // therefore compared as "842 x 119".
        EXPECT_EQ(testing_support::pdfInfo(path.toStdString(), "Page size").substr(0, 9), std::string(c.pageSize).substr(0, 9))
            << c.paper;
        EXPECT_NE(testing_support::pdfText(path.toStdString()).find(c.scaleText), std::string::npos) << c.paper;
    }
    // 1:50 on A4 does not fit: the dialog says so and names the scale that does.
    app::ExportDialog dlg(app::floorDrawing(d, in, "Ground Floor", false));
    dlg.formatBox()->setCurrentIndex(2);
    emit dlg.formatBox()->activated(2);
    dlg.paperBox()->setCurrentIndex(0);
    // At 1:50 the long side of A4 covers at most 297 mm × 50 = 14.85 m, against 29.7 m at 1:100.
    dlg.scaleBox()->setCurrentIndex(1);
    dlg.pathEdit()->setText(dir.filePath("too-big.pdf"));
    QTest::mouseClick(dlg.saveButton(), Qt::LeftButton);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.errorLabel()->text().contains("1:100")) << dlg.errorLabel()->text().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("too-big.pdf")));
    // PNG keeps its width and has no sheet.
    dlg.formatBox()->setCurrentIndex(0);
    emit dlg.formatBox()->activated(0);
    // This is the dialog that was switched to a sheet format above, so the check covers the paper
    // box being turned off again, not just starting off.
    EXPECT_FALSE(dlg.paperBox()->isEnabled());
}

}  // namespace
}  // namespace nak
