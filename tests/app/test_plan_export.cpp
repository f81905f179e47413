// Export and print of the Plan tab's drawings: the files written through
// the same painter, the dialog's choices, and printing fitted to the page.
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "app/pages/plan_drawing.h"
#include "app/pages/plan_export_dialog.h"
#include "app/plan_view.h"
#include "drawing_support.h"
#include "pdf_reader.h"
#include "store/plan_store.h"

namespace nak {
namespace {

using namespace app;

// Builds drawings from one default house, exports or prints them into a temporary folder, and
// reads the written files back to check their format, pixel size or text. SetUp has to fill the
// shared plan data before a drawing can be made from it. exportPlanDrawing answers with a string
// that is empty on success and otherwise holds the reason, so the tests compare its result with
// text. The dialog is driven through its own widgets, and the printing tests send a QPrinter's
// output to a PDF file so that the result can be read like the others.
class PlanExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test writes into a
        // folder that was not created.
        ASSERT_TRUE(dir.isValid());
        auto d = std::make_shared<PlanData>();
        d->plan = testing_support::defaultHouse()["plan"];
        d->cost = testing_support::defaultHouse()["cost"];
        data = d;
    }
    // A file that cannot be opened gives empty bytes, so a missing export shows up as a failed
    // content check.
    QByteArray read(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // GoogleTest makes a new fixture for each test, so each has its own folder, and its files go
    // when the fixture is destroyed.
    QTemporaryDir dir;
    PlanRef data;
    SavedInput in;
};

TEST_F(PlanExportTest, PngSvgAndPdfOfTheBlueprint) {
    const PlanDrawing d = floorDrawing(data, in, "Ground Floor", false);
    EXPECT_EQ(d.fileStem, "nakshara-40x60-E-ground-blueprint");
    EXPECT_EQ(exportPlanDrawing(d, dir.filePath("a.png"), 1600), "");
    QImageReader png(dir.filePath("a.png"));
    EXPECT_EQ(png.format(), "png");
    // 1600 wide at the drawing's proportions, 40 : 60.
    EXPECT_EQ(png.size(), QSize(1600, 2400));

    EXPECT_EQ(exportPlanDrawing(d, dir.filePath("a.svg")), "");
    const QByteArray svg = read("a.svg");
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(">Kitchen<")) << "the room names are text in the SVG";
    // The search runs over raw bytes, so the middle dot is found only if the SVG is written in
    // UTF-8, as this string is.
    EXPECT_TRUE(svg.contains("Ground Floor · Architectural blueprint"));

    EXPECT_EQ(exportPlanDrawing(d, dir.filePath("a.pdf")), "");
    EXPECT_TRUE(read("a.pdf").startsWith("%PDF"));
}

TEST_F(PlanExportTest, ZoneMapAndCloseUpExportToo) {
    EXPECT_EQ(exportPlanDrawing(floorDrawing(data, in, "Ground Floor", true), dir.filePath("z.svg")), "");
    EXPECT_TRUE(read("z.svg").contains("<text"));
    const auto rooms = roomsOf(data->plan, "Ground Floor");
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(rooms.empty());
    const PlanDrawing close = closeUpDrawing(data, in, "Ground Floor", rooms.front());
    EXPECT_EQ(exportPlanDrawing(close, dir.filePath("c.png"), 800), "");
    EXPECT_FALSE(QImage(dir.filePath("c.png")).isNull());
}

TEST_F(PlanExportTest, BadNamesAndFoldersAreReported) {
    const PlanDrawing d = floorDrawing(data, in, "Ground Floor", false);
    EXPECT_EQ(exportPlanDrawing(d, dir.filePath("a.txt")), "The file name must end in .png, .svg or .pdf.");
    const QString err = exportPlanDrawing(d, dir.filePath("no/such/folder/a.png"));
    // Just the start of the message is pinned, which leaves the rest of it free to change.
    EXPECT_TRUE(err.startsWith("Could not export the drawing: cannot write")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/a.png")));
    // The file name is valid here, so the refusal must come from the default-made drawing having
    // nothing to paint.
    EXPECT_EQ(exportPlanDrawing(PlanDrawing{}, dir.filePath("e.png")), "Nothing to export.");
}

TEST_F(PlanExportTest, DialogSwitchesFormatAndSaves) {
    ExportDialog dlg(floorDrawing(data, in, "Ground Floor", false));
    dlg.pathEdit()->setText(dir.filePath("nakshara-40x60-E-ground-blueprint.png"));
    // Choosing SVG changes the extension and leaves the width aside.
    dlg.formatBox()->setCurrentIndex(1);
    // Qt emits activated when the user picks an entry, not when code sets the index, so the signal
    // is sent by hand to stand for the choice.
    emit dlg.formatBox()->activated(1);
    EXPECT_EQ(dlg.pathEdit()->text(), dir.filePath("nakshara-40x60-E-ground-blueprint.svg"));
    EXPECT_FALSE(dlg.widthBox()->isEnabled());
    QTest::mouseClick(dlg.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(read("nakshara-40x60-E-ground-blueprint.svg").contains("Kitchen"));
    // folder() is static, so the folder of the last save is known without the dialog that made it.
    EXPECT_EQ(ExportDialog::folder(), dir.path());

    // Typing a .png name picks PNG again; the width is used.
    ExportDialog png(floorDrawing(data, in, "Ground Floor", true));
    // The field is emptied first, since keyClicks inserts into the text already there. Unlike
    // setText, typing also emits textEdited.
    png.pathEdit()->clear();
    QTest::keyClicks(png.pathEdit(), dir.filePath("zones.png"));
    EXPECT_EQ(png.formatBox()->currentIndex(), 0);
    EXPECT_TRUE(png.widthBox()->isEnabled());
    png.widthBox()->setValue(1200);
    QTest::mouseClick(png.saveButton(), Qt::LeftButton);
    // The height follows from the drawing's aspect: 1200 × 60 / 40 = 1800.
    EXPECT_EQ(QImageReader(dir.filePath("zones.png")).size(), QSize(1200, 1800));

    // A failure stays in the dialog with its reason.
    ExportDialog bad(floorDrawing(data, in, "Ground Floor", false));
    bad.pathEdit()->setText(dir.filePath("nope/x.pdf"));
    QTest::mouseClick(bad.saveButton(), Qt::LeftButton);
    EXPECT_NE(bad.result(), QDialog::Accepted);
    // The dialog was not shown, so isVisible() would be false whatever happened; isHidden() tells
    // whether the label itself is still hidden.
    EXPECT_FALSE(bad.errorLabel()->isHidden());
}

TEST_F(PlanExportTest, AVeryTallDrawingStaysWithinTwelveThousandPixels) {
    PlanDrawing d = floorDrawing(data, in, "Ground Floor", false);
    // The aspect is width over height. At 4000 wide the picture would be 4000 / 0.1 = 40000 high;
    // the height is held to 12000 and the width becomes 12000 × 0.1 = 1200, so the proportions
    // stay.
    d.aspect = 0.1;
    EXPECT_EQ(exportPlanDrawing(d, dir.filePath("tall.png"), 4000), "");
    EXPECT_EQ(QImageReader(dir.filePath("tall.png")).size(), QSize(1200, 12000));
}

TEST_F(PlanExportTest, PrintFitsTheDrawingOnThePage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("print.pdf"));
    const PlanDrawing d = floorDrawing(data, in, "Ground Floor", false);
    // The file is read below while the printer is still alive, so printPlanDrawing must end its
    // painting before it returns.
    printPlanDrawing(d, printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);  // a tall drawing
    EXPECT_TRUE(read("print.pdf").startsWith("%PDF"));
    EXPECT_EQ(printer.docName(), d.title);
}

// The printed page holds the drawing: its texts' fonts are embedded and its
// shapes weigh far more than a page printed from a painter that draws nothing.
TEST_F(PlanExportTest, ThePrintedPageHoldsTheDrawing) {
    auto print = [&](const PlanDrawing& d, const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printPlanDrawing(d, printer);
        return read(name);
    };
    const PlanDrawing drawing = floorDrawing(data, in, "Ground Floor", false);
    // The same sheet with a painter that draws nothing.
    PlanDrawing blank = drawing;
    blank.paint = [](QPainter&, const QRectF&) {};
    // A PlanDrawing can paint through its own paint and through the SheetDrawing that sheet()
    // makes, so both are emptied. The lambda keeps a copy of the first sheet function and calls
    // it, which leaves the title block as it was.
    blank.sheet = [s = drawing.sheet] {
        sheets::SheetDrawing d = s();
        d.paint = [](QPainter&, const QRectF&) {};
        return d;
    };
    const QByteArray page = print(drawing, "drawing.pdf"), empty = print(blank, "blank.pdf");
    ASSERT_TRUE(page.startsWith("%PDF"));
    ASSERT_TRUE(empty.startsWith("%PDF"));
    const std::string pageText = testing_support::pdfText(dir.filePath("drawing.pdf").toStdString());
    const std::string emptyText = testing_support::pdfText(dir.filePath("blank.pdf").toStdString());
    EXPECT_NE(pageText.find("Kitchen"), std::string::npos);
    // This is the control for the check above: the room name must come from the drawing, not from
    // the sheet around it.
    EXPECT_EQ(emptyText.find("Kitchen"), std::string::npos);
    // Both carry the title block.
    EXPECT_NE(emptyText.find("Ground Floor · Architectural blueprint"), std::string::npos);
    // The margin is in bytes: if the blank page took 30000, the real one would have to exceed
    // 50000.
    EXPECT_GT(page.size(), empty.size() + 20000) << page.size() << " against " << empty.size();
}

}  // namespace
}  // namespace nak
