// How pages follow the store: a page on screen rebuilds after each change, a
// hidden page rebuilds once when it is shown, with the state of that moment,
// and a page that is gone is never called again.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/components/inputs.h"
#include "app/components/nav.h"
#include "app/components/store_page.h"
#include "app/pages/build_screen.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/plan_screen.h"
#include "app/pages/room_cards.h"
#include "app/pages/size_editor.h"
#include <QPushButton>
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

// A page that shows the plot's length and counts its rebuilds.
class LengthPage : public QWidget {
public:
    LengthPage(PlanStore& store, int& rebuilds) : store_(store), rebuilds_(rebuilds) {
        label_ = new QLabel(this);
        (new QVBoxLayout(this))->addWidget(label_);
        follow_ = std::make_unique<app::StorePage>(this, store, [this] { rebuild(); });
        rebuild();
    }
    QString text() const { return label_->text(); }
    bool waiting() const { return follow_->waiting(); }

private:
    void rebuild() {
        ++rebuilds_;
        label_->setText(QString::number(store_.in().length));
    }
    PlanStore& store_;
    int& rebuilds_;
    QLabel* label_;
    std::unique_ptr<app::StorePage> follow_;
};

void setLength(PlanStore& store, double length) {
    store.update([length](SavedInput& s) { s.length = length; });
}

TEST(StorePage, AHiddenPageRebuildsOnceWhenShownWithTheNewState) {
    PlanStore store(nullptr);
    store.init();
    int rebuilds = 0;
    QStackedWidget stack;
    auto* other = new QWidget(&stack);
    auto* page = new LengthPage(store, rebuilds);
    stack.addWidget(other);
    stack.addWidget(page);
    stack.setCurrentWidget(other);
    stack.show();
    ASSERT_EQ(rebuilds, 1);  // made once
    ASSERT_EQ(page->text(), "40");

    setLength(store, 55);
    setLength(store, 60);
    EXPECT_EQ(rebuilds, 1);  // hidden: the changes wait
    EXPECT_TRUE(page->waiting());
    EXPECT_EQ(page->text(), "40");

    stack.setCurrentWidget(page);
    EXPECT_EQ(rebuilds, 2);  // once for both changes
    EXPECT_EQ(page->text(), "60");
    EXPECT_FALSE(page->waiting());

    setLength(store, 70);  // on screen: at once
    EXPECT_EQ(rebuilds, 3);
    EXPECT_EQ(page->text(), "70");

    stack.setCurrentWidget(other);
    stack.setCurrentWidget(page);
    EXPECT_EQ(rebuilds, 3);  // shown again with nothing changed: no rebuild
}

TEST(StorePage, ADestroyedPageIsNoLongerCalled) {
    PlanStore store(nullptr);
    store.init();
    int rebuilds = 0;
    auto page = std::make_unique<LengthPage>(store, rebuilds);
    page->show();
    setLength(store, 50);
    ASSERT_EQ(rebuilds, 2);
    page.reset();
    setLength(store, 60);
    setLength(store, 70);
    EXPECT_EQ(rebuilds, 2);
}

// A listener tied to an object ends with it.
TEST(StorePage, AListenerEndsWithItsOwner) {
    PlanStore store(nullptr);
    store.init();
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    app::listenWhile(owner.get(), store, [&calls] { ++calls; });
    setLength(store, 50);
    EXPECT_EQ(calls, 1);
    owner.reset();
    setLength(store, 60);
    EXPECT_EQ(calls, 1);
}

// In the window: a length typed on the Plot tab leaves the 3D & services page
// as it was until that tab is chosen; it then shows the new footprint.
class HiddenTabTest : public testing_support::WindowTest {};

QLabel* footprintCaption(QWidget* page) {
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text().contains("footprint")) return l;
    return nullptr;
}

TEST_F(HiddenTabTest, TheServicesTabCatchesUpWhenChosen) {
    QWidget* services = shell()->page(HomeShell::ServicesTab);
    QTest::mouseClick(shell()->rail()->button(HomeShell::ServicesTab), Qt::LeftButton);
    settle();
    QPointer<QLabel> before = footprintCaption(services);
    ASSERT_TRUE(before);
    ASSERT_TRUE(before->text().contains(QStringLiteral("40×60 ft"))) << before->text().toStdString();

    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    settle();
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QLineEdit* length = plot->plotSection()->lengthBox()->field();
    length->setFocus();
    QTest::keyClick(length, Qt::Key_Home);
    QTest::keyClick(length, Qt::Key_Delete);
    QTest::keyClick(length, Qt::Key_5);
    settle();
    ASSERT_EQ(store->in().length, 50.0);
    // Not rebuilt while hidden: the old caption is still there.
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->text().contains(QStringLiteral("40×60 ft")));

    QTest::mouseClick(shell()->rail()->button(HomeShell::ServicesTab), Qt::LeftButton);
    settle();
    EXPECT_FALSE(before);  // rebuilt
    QLabel* after = footprintCaption(services);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->text().contains(QStringLiteral("50×60 ft"))) << after->text().toStdString();
}

// The room cards below the first screen follow a change on the turn after it:
// a resize from the size editor shows in every card's size line.
TEST_F(HiddenTabTest, RoomCardsBelowTheFoldFollowTheNextTurn) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    auto* plan = static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab));
    // Found as the widgets they are, not through the page.
    auto shownSizes = [plan] {
        QStringList out;
        for (QWidget* w : plan->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<app::RoomCard*>(w); c && c->isVisibleTo(plan)) out << c->size()->text();
        return out;
    };
    const QStringList sizes = shownSizes();
    ASSERT_FALSE(sizes.isEmpty());
    app::SizeEditor* ed = plan->sizeEditor();
    ASSERT_TRUE(ed);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(ed->rows().front().plus, Qt::LeftButton);
    ASSERT_FALSE(store->in().targets.empty());
    settle();
    const QStringList now = shownSizes();
    EXPECT_NE(now, sizes);
    // What the cards show is what the page gives when asked.
    QStringList asked;
    for (app::RoomCard* c : plan->roomCards()->cards()) asked << c->size()->text();
    EXPECT_EQ(now, asked);
}

}  // namespace
}  // namespace nak
