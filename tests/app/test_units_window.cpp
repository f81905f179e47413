// The window in metres, driven as a user does: the units chosen in View ▸
// Units, a plot typed in metres, every figure, table, caption and note read
// in metres and square metres, the plan that of the same plot in feet; back
// in feet nothing of the plan has changed.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QRegularExpression>
#include <cmath>
#include <random>

#include "app/components/cards.h"
#include "app/components/inputs.h"
#include "app/components/nav.h"
#include "app/components/table_export.h"
#include "app/menu_bar.h"
#include "app/pages/details_cards.h"
#include "app/pages/details_screen.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plan_summary.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/plot_shape.h"
#include "app_window_fixture.h"
#include "engine/dyn.h"
#include "i18n/units.h"
#include "settings/settings.h"

namespace nak {
namespace {

using app::HomeShell;

QStringList labelTexts(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w)) out << l->text();
    return out;
}

// "ft" or "sq ft" as a word of its own.
bool showsFeet(const QString& s) {
    static const QRegularExpression feet(QStringLiteral("(^|[^A-Za-z])ft($|[^A-Za-z])"));
    return feet.match(s).hasMatch();
}

class UnitsWindowTest : public testing_support::WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        setUnits(Units{});
    }
    app::PlotSection* plot() const {
        return static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab))->plotSection();
    }
    app::PlanScreen* planPage() const { return static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab)); }
    app::DetailsScreen* details() const {
        return static_cast<app::DetailsScreen*>(shell()->page(HomeShell::DetailsTab));
    }
    // Chooses an entry of View ▸ Units as a user does.
    void chooseUnit(const char* english) {
        QMenu* units = nullptr;
        for (QAction* a : window->menus()->viewMenu()->actions())
            if (app::AppMenus::englishOf(a) == QLatin1String("Units")) units = a->menu();
        ASSERT_NE(units, nullptr);
        for (QAction* a : units->actions())
            if (app::AppMenus::englishOf(a) == QString::fromUtf8(english)) {
                a->trigger();
                settle();
                return;
            }
        FAIL() << "no units entry " << english;
    }
    QAction* unitAction(const char* english) const {
        for (QAction* a : window->menus()->viewMenu()->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (app::AppMenus::englishOf(b) == QString::fromUtf8(english)) return b;
        return nullptr;
    }
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    std::string planText() const { return writeJson(store->current()->plan); }
    // The plan a store makes of the same plot given in feet.
    static std::string planInFeet(double length, double breadth) {
        PlanStore feet(nullptr);
        feet.update([&](SavedInput& s) {
            s.length = length;
            s.breadth = breadth;
        });
        return feet.current() ? writeJson(feet.current()->plan) : std::string();
    }
};

TEST_F(UnitsWindowTest, APlotTypedInMetresPlansAsItsFeetAndReadsInMetres) {
    const std::string before = planText();
    chooseUnit("Metres");
    chooseUnit("Square metres");
    // the boxes show the stored 40 × 60 ft in metres and write nothing back
    EXPECT_EQ(plot()->lengthBox()->field()->text(), "12.19");
    EXPECT_EQ(plot()->breadthBox()->field()->text(), "18.29");
    EXPECT_TRUE(labelTexts(plot()).contains("Length (m)"));
    EXPECT_EQ(store->in().length, 40);
    EXPECT_EQ(planText(), before);

    typeInto(plot()->lengthBox()->field(), "12");
    typeInto(plot()->breadthBox()->field(), "18");
    EXPECT_EQ(store->in().length, 15000.0 / 381.0);
    EXPECT_EQ(store->in().breadth, 22500.0 / 381.0);
    ASSERT_TRUE(store->current());
    const std::string metric = planText();
    EXPECT_EQ(metric, planInFeet(15000.0 / 381.0, 22500.0 / 381.0));

    // the Plan tab: figures, caption, room cards
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
    settle();
    const QStringList plan = labelTexts(planPage());
    EXPECT_TRUE(plan.contains("216 sq m")) << plan.join(" | ").toStdString();
    EXPECT_TRUE(plan.contains("↑ North · 12×18 m")) << plan.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](const QString& s) { return s.contains("sq yd (gaj)"); }));
    for (const QString& s : plan) EXPECT_FALSE(showsFeet(s)) << s.toStdString();

    // the Details tab: the schedule's header and its copied text, the notes
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    settle();
    const app::TableText& schedule = details()->scheduleCard()->table();
    ASSERT_GE(schedule.header.size(), 5);
    EXPECT_EQ(schedule.header[2], "Size (m)");
    EXPECT_EQ(schedule.header[3], "Target (sq m)");
    EXPECT_EQ(schedule.header[4], "Achieved (sq m)");
    EXPECT_TRUE(app::toCsv(schedule).startsWith("Room,Zone,Size (m),Target (sq m),Achieved (sq m)"));
    for (const QStringList& row : schedule.rows) EXPECT_FALSE(showsFeet(row.join(' '))) << row.join(' ').toStdString();
    for (const QStringList& row : details()->notesCard()->table().rows)
        EXPECT_FALSE(showsFeet(row.join(' '))) << row.join(' ').toStdString();
    for (const QString& s : labelTexts(details())) EXPECT_FALSE(showsFeet(s)) << s.toStdString();
    // sand and aggregate in cubic metres rather than cubic feet
    QString materials;
    for (const QStringList& row : details()->costCard()->table().rows) materials += row.join(' ') + "\n";
    EXPECT_FALSE(materials.contains("cft")) << materials.toStdString();
    EXPECT_TRUE(materials.contains(" cu m")) << materials.toStdString();

    // back in feet: the same plan, read in feet again
    chooseUnit("Feet");
    chooseUnit("Square feet");
    EXPECT_EQ(planText(), metric);
    EXPECT_EQ(store->in().length, 15000.0 / 381.0);
    EXPECT_EQ(details()->scheduleCard()->table().header[2], "Size (ft)");
    EXPECT_TRUE(labelTexts(plot()).contains("Length (ft)"));
}

TEST_F(UnitsWindowTest, RangesConvertWithTheBoxes) {
    chooseUnit("Metres");
    app::NumBox* length = plot()->lengthBox();
    // 5 ft is 1.524 m: 1.5 stays in the box and changes nothing
    typeInto(length->field(), "1.5");
    EXPECT_EQ(store->in().length, 40);
    EXPECT_TRUE(length->rangeLine()->isVisible());
    EXPECT_EQ(length->rangeLine()->text(), "1.524 – 30,480 m");
    QTest::keyClicks(length->field(), "24");
    EXPECT_EQ(store->in().length, 5);
    EXPECT_FALSE(length->rangeLine()->isVisible());
    // the build rate's 0 … 20,000 ₹/sq ft in square yards
    chooseUnit("Square yards (gaj)");
    app::BylawSection* bylaw = nullptr;
    for (QWidget* w : shell()->page(HomeShell::PlotTab)->findChildren<QWidget*>())
        if (auto* b = dynamic_cast<app::BylawSection*>(w)) bylaw = b;
    ASSERT_NE(bylaw, nullptr);
    app::NumBox* rate = nullptr;
    for (QWidget* w : bylaw->findChildren<QWidget*>())
        if (auto* b = dynamic_cast<app::NumBox*>(w); b && b->field()->accessibleName() == "Build rate ₹/sq yd") rate = b;
    ASSERT_NE(rate, nullptr);
    typeInto(rate->field(), "18000");
    EXPECT_EQ(store->in().rate, 2000);
    typeInto(rate->field(), "180001");
    EXPECT_EQ(store->in().rate, 2000);
    EXPECT_EQ(rate->rangeLine()->text(), "0 – 1,80,000 ₹/sq yd");
}

TEST_F(UnitsWindowTest, TheChoiceIsRemembered) {
    chooseUnit("Metres");
    chooseUnit("Square yards (gaj)");
    EXPECT_EQ(settings->readText(kUnitsKey), "m sqyd");
    setUnits(Units{});
    loadUnits(settings.get());
    open();
    EXPECT_TRUE(unitAction("Metres")->isChecked());
    EXPECT_TRUE(unitAction("Square yards (gaj)")->isChecked());
    EXPECT_FALSE(unitAction("Feet")->isChecked());
    EXPECT_TRUE(labelTexts(plot()).contains("Length (m)"));
}

TEST_F(UnitsWindowTest, FreeFormCornersTypedInMetres) {
    chooseUnit("Metres");
    auto* shape = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab))->freeformSection();
    ASSERT_NE(shape, nullptr);
    QLineEdit* typed = shape->typed();
    typeInto(typed, "0, 0; 12, 0; 12, 9");
    QTest::keyClick(typed, Qt::Key_Return);
    settle();
    const Dyn& pts = store->in().points;
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1][0].get<double>(), 15000.0 / 381.0);
    EXPECT_EQ(pts[2][1].get<double>(), 11250.0 / 381.0);
    // shown again in metres once the box is left
    typed->clearFocus();
    shell()->rebuild();
    settle();
    auto* again = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab))->freeformSection();
    EXPECT_EQ(again->typed()->text(), "0, 0; 12, 0; 12, 9");
}

// Random plots typed in metres plan exactly as their feet values, and the
// feet value is the double nearest the exact one.
TEST_F(UnitsWindowTest, RandomPlotsInMetresPlanAsTheirFeet) {
    chooseUnit("Metres");
    std::mt19937 rng(2027);
    std::uniform_int_distribution<int> centimetres(400, 4000);
    for (int i = 0; i < 12; ++i) {
        const int l = centimetres(rng), b = centimetres(rng);
        const QString lt = QString::number(l / 100.0, 'f', 2), bt = QString::number(b / 100.0, 'f', 2);
        SCOPED_TRACE((lt + " × " + bt + " m").toStdString());
        typeInto(plot()->lengthBox()->field(), lt);
        typeInto(plot()->breadthBox()->field(), bt);
        const double lf = store->in().length, bf = store->in().breadth;
        // exact: centimetres × 1250 / 38100
        EXPECT_EQ(lf, double(l * 1250.0L / 38100.0L));
        EXPECT_EQ(bf, double(b * 1250.0L / 38100.0L));
        ASSERT_TRUE(store->current());
        EXPECT_EQ(planText(), planInFeet(lf, bf));
    }
}

}  // namespace
}  // namespace nak
