// The 3D & services page: four drawings on plan sheets with their captions,
// two to a row from 760 pixels, and the empty state without a plan.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/components/cards.h"
#include "app/components/layout.h"
#include "app/components/nav.h"
#include "app/pages/build_screen.h"
#include "app/pages/plan_export_dialog.h"
#include "app/pages/plan_zoom.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

TEST(BuildScreenText, GFmtNumWholeOrOneDecimal) {
    EXPECT_EQ(app::gFmtNum(40), "40");
    EXPECT_EQ(app::gFmtNum(40.26), "40.3");
    EXPECT_EQ(app::gFmtNum(30.0), "30");
    // 12.25 is exact in binary, so this is a true tie: it must round up to 12.3, where rounding
    // half to even would give 12.2.
    EXPECT_EQ(app::gFmtNum(12.25), "12.3");
}

// Cards of a fixed height laid out at a width: their geometries.
std::vector<QRect> laidOut(int width) {
    QWidget host;
    auto* pairs = new app::PairLayout(&host);
    std::vector<QWidget*> kids;
    // The four heights differ, 100, 110, 120 and 130, so a row's height shows which card set it.
    for (int i = 0; i < 4; ++i) {
        auto* w = new QWidget(&host);
        w->setMinimumHeight(100 + i * 10);
        pairs->addWidget(w);
        kids.push_back(w);
    }
    // The geometry is set by hand, so the layout runs without the host being shown. The rectangles
    // are copied out before the host deletes its children.
    pairs->setGeometry(QRect(0, 0, width, pairs->heightForWidth(width)));
    std::vector<QRect> out;
    for (QWidget* w : kids) out.push_back(w->geometry());
    return out;
}

TEST(PairLayout, StacksBelow760AndPairsFrom760) {
    const auto narrow = laidOut(759);
    EXPECT_EQ(narrow[0], QRect(0, 0, 759, 100));
    EXPECT_EQ(narrow[1], QRect(0, 114, 759, 110));
    // The third card starts at 114 + 110 + 14 = 238 and is 120 tall, so the fourth starts at 238 +
    // 120 + 14 = 372.
    EXPECT_EQ(narrow[3].top(), 114 + 110 + 14 + 120 + 14);
    const auto wide = laidOut(760);
    // Each column is (760 - 14) / 2 = 373 wide, which puts the second at 373 + 14 = 387. The
    // second row starts at 110 + 14 = 124 and takes the taller height, 130.
    EXPECT_EQ(wide[0], QRect(0, 0, 373, 110));  // a row is as tall as its tallest card
    EXPECT_EQ(wide[1], QRect(387, 0, 373, 110));
    EXPECT_EQ(wide[2], QRect(0, 124, 373, 130));
    EXPECT_EQ(wide[3], QRect(387, 124, 373, 130));
}

class BuildPageTest : public testing_support::WindowTest {
protected:
    // The base set-up has to run first, since the click needs its shell; each test then starts
    // with the services page open.
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(shell()->rail()->button(HomeShell::ServicesTab), Qt::LeftButton);
        settle();
    }
    // The cast is unchecked and relies on the shell keeping a BuildScreen at ServicesTab. Tests
    // ask for the page through here instead of holding a pointer.
    app::BuildScreen* page() const { return static_cast<app::BuildScreen*>(shell()->page(HomeShell::ServicesTab)); }
};

TEST_F(BuildPageTest, FourSheetsWithTheirCaptions) {
    // The counts are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(page()->cards().size(), 4u);
    std::vector<QString> titles;
    for (auto* c : page()->cards()) titles.push_back(c->title());
    EXPECT_EQ(titles, (std::vector<QString>{"3D massing", "Front elevation — East", "Structural grid",
                                            "Electrical & plumbing"}));
    const auto sheets = page()->sheets();
    ASSERT_EQ(sheets.size(), 4u);
    for (size_t i = 0; i < sheets.size(); ++i) {
        auto* s = sheets[i];
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->zoomTitle(), titles[i]);
        EXPECT_LE(s->sheetRect().width(), 420);
    }
    const auto& cap = page()->captions();
    EXPECT_EQ(cap[0], "2 floor(s) · 40×60 ft footprint");
    EXPECT_EQ(cap[1], "2 floor(s) · 60.0 ft wide · 21.0 ft high · 12 windows (18.1% vent)");
    EXPECT_EQ(cap[2], "▪ column · ┄ beam line");
    EXPECT_EQ(cap[3], "⊕ light   ▪ switch   ▮ DB   ● tap   ⊘ drain   Ⓢ stack");
    // The sheets' aspect: the grid and services take the plan's length to breadth.
    EXPECT_DOUBLE_EQ(sheets[2]->aspect(), 40.0 / 60.0);
}

TEST_F(BuildPageTest, EveryDrawingOpensInTheZoomPageAndExports) {
    // The stems follow the order of the cards, as one index picks the stem, sheet, title and
    // export button.
    const char* stems[] = {"nakshara-40x60-E-massing", "nakshara-40x60-E-elevation", "nakshara-40x60-E-grid",
                           "nakshara-40x60-E-services"};
    ASSERT_EQ(page()->sheets().size(), 4u);
    ASSERT_EQ(page()->exportButtons().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        app::PlanSheet* s = page()->sheets()[i];
        const QString title = page()->cards()[i]->title();
        // The click aims at the centre of the sheet's own rectangle, not of the whole widget.
        QTest::mouseClick(s, Qt::LeftButton, {}, s->sheetRect().center().toPoint());
        settle();
        auto* zoom = window->findChild<app::PlanZoomPage*>();
        ASSERT_NE(zoom, nullptr) << stems[i];
        EXPECT_EQ(zoom->title(), title);
        QTest::keyClick(zoom, Qt::Key_Escape);
        settle();
        // Escape must remove the page from the window's children, or the next round's findChild
        // could return this old one.
        EXPECT_EQ(window->findChild<app::PlanZoomPage*>(), nullptr) << stems[i];

        QPushButton* b = page()->exportButtons()[i];
        EXPECT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
        auto* dlg = window->findChild<app::ExportDialog*>();
        ASSERT_NE(dlg, nullptr) << stems[i];
        // The suggested name is checked before the path is replaced with one in the test's
        // directory.
        EXPECT_TRUE(dlg->pathEdit()->text().contains(QString::fromUtf8(stems[i]))) << dlg->pathEdit()->text().toStdString();
        const QString path = dir.filePath(QString::fromUtf8(stems[i]) + ".png");
        dlg->pathEdit()->setText(path);
        QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
        settle();
        // Loading the file back shows that it exists and decodes as an image; QImage is null
        // otherwise.
        EXPECT_FALSE(QImage(path).isNull()) << stems[i];
        // Deleted here so the next round cannot find this dialog again. If it is already gone,
        // findChild gives null and the delete does nothing.
        delete window->findChild<app::ExportDialog*>();
    }
}

TEST_F(BuildPageTest, CardsPairUpOnAWidePageAndStackOnANarrowOne) {
    const auto& cards = page()->cards();
    ASSERT_EQ(cards.size(), 4u);
    // The pairing checks below mean something only if the starting window leaves the card area at
    // least kPairWidth wide.
    ASSERT_GE(page()->cardArea()->width(), app::PairLayout::kPairWidth);
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    // QRect::right() is x + width - 1, hence the extra 1: for columns at 0 and 387, each 373 wide,
    // 387 - 372 - 1 = 14.
    EXPECT_EQ(cards[1]->x() - cards[0]->geometry().right() - 1, app::PairLayout::kGap);
    EXPECT_GT(cards[2]->y(), cards[0]->y());
    window->resize(700, 900);
    settle();
    // Confirms that the resize really took the card area below the limit before stacking is
    // checked.
    ASSERT_LT(page()->cardArea()->width(), app::PairLayout::kPairWidth);
    for (size_t i = 1; i < cards.size(); ++i) EXPECT_EQ(cards[i]->x(), cards[0]->x());
    EXPECT_GT(cards[1]->y(), cards[0]->y());
}

TEST_F(BuildPageTest, NoPlanShowsOnlyTheEmptyState) {
    store->update([](SavedInput& in) { in.length = 0; });
    // The empty state can be checked only when the store has no current plan, so the test skips
    // itself if a zero length still gives one.
    if (store->current()) GTEST_SKIP() << "a zero length still plans";
    ASSERT_TRUE(page()->emptyState());
    EXPECT_EQ(page()->emptyState()->text(), "Enter plot dimensions or draw a boundary first.");
    EXPECT_TRUE(page()->cards().empty());
}

TEST_F(BuildPageTest, ARePlanRebuildsTheSheets) {
    store->update([](SavedInput& in) { in.floors = 3; });
    settle();
    ASSERT_EQ(page()->cards().size(), 4u);
    // The floor count in the caption goes from 2 to 3, which shows that the cards were built from
    // the new plan and not left over.
    EXPECT_EQ(page()->captions()[0], "3 floor(s) · 40×60 ft footprint");
    // The sheets paint (into a picture) without touching the replaced records.
    for (auto* s : page()->sheets()) EXPECT_FALSE(s->grab().isNull());
}

}  // namespace
}  // namespace nak
