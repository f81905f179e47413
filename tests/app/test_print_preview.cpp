// Print… as a user presses it on the Plan tab: a preview of the drawing on
// a sheet (one page, the paper's orientation chosen for the larger
// drawing), with the scale offered beside the preview's own buttons.
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/components/nav.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

struct PrintPreviewTest : testing_support::WindowTest {
    QPrintPreviewDialog* preview() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) return d;
        return window->findChild<QPrintPreviewDialog*>();
    }
};

TEST_F(PrintPreviewTest, PrintShowsTheSheetWithItsScales) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    auto* plan = static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab));
    QTest::mouseClick(plan->drawingCard()->printButton(), Qt::LeftButton);
    settle();
    QPrintPreviewDialog* dlg = preview();
    ASSERT_TRUE(dlg);
    auto* widget = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(widget);
    settle();
    EXPECT_EQ(widget->pageCount(), 1);
    EXPECT_EQ(widget->orientation(), QPageLayout::Portrait);  // a 40 × 60 ft plan stands upright
    auto* scale = dlg->findChild<QComboBox*>("sheetScale");
    ASSERT_TRUE(scale);
    QStringList items;
    for (int i = 0; i < scale->count(); ++i) items << scale->itemText(i);
    EXPECT_EQ(items, (QStringList{"Largest that fits", "1:50", "1:75", "1:100", "1:200", "Fit to paper"}));
    scale->setCurrentIndex(3);
    emit scale->activated(3);
    settle();
    EXPECT_EQ(widget->pageCount(), 1);
    if (qEnvironmentVariableIsSet("NAKSHARA_SHOTS")) {
        dlg->resize(1100, 900);
        settle();
        dlg->grab().save(qEnvironmentVariable("NAKSHARA_SHOTS") + "/print-preview.png");
    }
    dlg->close();
}

}  // namespace
}  // namespace nak
