// The window as a screen reader meets it: the accessibility tree walked from
// the window down, tab by tab, for a few plans. Every focusable control has a
// name; no name carries markup; the Details page's painted tables expose
// their header and cells; each drawing lists its rooms, padas and figures.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <functional>

#include "app/components/accessible.h"
#include "app/components/nav.h"
#include "app/pages/details_cards.h"
#include "app/pages/details_screen.h"
#include "app/pages/plot_roads.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/pages/plot_shape.h"
#include "app/components/inputs.h"
#include "app/components/table_export.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/room_cards.h"
#include "app/text.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;

void walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& fn, int depth = 0) {
    if (!iface || !iface->isValid() || depth > 60) return;
    if (iface->state().invisible) return;
    fn(iface);
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), fn, depth + 1);
}

std::vector<QAccessibleInterface*> all(QWidget* root, QAccessible::Role role) {
    std::vector<QAccessibleInterface*> out;
    walk(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface* i) {
        if (i->role() == role) out.push_back(i);
    });
    return out;
}

QAccessibleInterface* named(QWidget* root, QAccessible::Role role, const QString& name) {
    for (QAccessibleInterface* i : all(root, role))
        if (i->text(QAccessible::Name) == name) return i;
    return nullptr;
}

QStringList childNames(QAccessibleInterface* i) {
    QStringList out;
    for (int c = 0; c < i->childCount(); ++c) out << i->child(c)->text(QAccessible::Name);
    return out;
}

QStringList rowOf(QAccessibleInterface* table, int row) {
    QStringList out;
    QAccessibleTableInterface* t = table->tableInterface();
    for (int c = 0; c < t->columnCount(); ++c) out << t->cellAt(row, c)->text(QAccessible::Name);
    return out;
}

QStringList headerOf(QAccessibleInterface* table) {
    QStringList out;
    QAccessibleTableInterface* t = table->tableInterface();
    for (int c = 0; c < t->columnCount(); ++c) {
        const auto heads = t->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
        out << (heads.isEmpty() ? QString() : heads[0]->text(QAccessible::Name));
    }
    return out;
}

const QRegularExpression kMarkup(QStringLiteral("<[a-zA-Z/][^>]*>|&(nbsp|amp|lt|gt|quot|#\\d+);"));

class AccessTest : public testing_support::WindowTest {
protected:
    void openTab(int tab) {
        QTest::mouseClick(shell()->rail()->button(tab), Qt::LeftButton);
        settle();
        if (tab == HomeShell::DetailsTab) static_cast<app::DetailsScreen*>(shell()->page(tab))->finish();
    }
    // Every focusable control of the tab shown, with its role: those without
    // a name, and every name or description that carries markup.
    QStringList faults() {
        QStringList out;
        walk(QAccessible::queryAccessibleInterface(window.get()), [&](QAccessibleInterface* i) {
            const QString name = i->text(QAccessible::Name), desc = i->text(QAccessible::Description);
            QString what = QString::number(int(i->role()), 16) + " '" + name + "'";
            for (QObject* o = i->object(); o; o = o->parent())
                what += QString(" < ") + o->metaObject()->className() + "#" + o->objectName();
            if (i->state().focusable && !i->state().disabled && name.trimmed().isEmpty()) out << "unnamed: " + what;
            if (kMarkup.match(name).hasMatch() || kMarkup.match(desc).hasMatch()) out << "markup: " + what;
        });
        return out;
    }
};

TEST_F(AccessTest, EveryFocusableControlOfEveryTabHasANameWithoutMarkup) {
    struct Plan {
        const char* what;
        std::function<void(SavedInput&)> set;
    };
    const Plan plans[] = {
        {"the default home", [](SavedInput&) {}},
        {"a cut corner", [](SavedInput& in) { in.corners = Dyn{{"NE", "cut"}}; }},
        {"an apartment building", [](SavedInput& in) {
             in.biz = "apartment";
             in.length = 80;
             in.breadth = 100;
         }},
    };
    for (const Plan& p : plans) {
        store->update(p.set);
        for (int tab : {HomeShell::PlotTab, HomeShell::PlanTab, HomeShell::DetailsTab, HomeShell::ServicesTab}) {
            openTab(tab);
            const QStringList f = faults();
            EXPECT_TRUE(f.isEmpty()) << p.what << ", tab " << tab << ":\n" << f.join("\n").toStdString();
        }
    }
}

TEST_F(AccessTest, DetailsTablesExposeTheirHeadersAndCells) {
    openTab(HomeShell::DetailsTab);
    QWidget* page = shell()->page(HomeShell::DetailsTab);
    QAccessibleInterface* sched = named(page, QAccessible::Table, "Room schedule (ground floor)");
    ASSERT_NE(sched, nullptr);
    ASSERT_NE(sched->tableInterface(), nullptr);
    EXPECT_EQ(sched->tableInterface()->rowCount(), 10);
    EXPECT_EQ(headerOf(sched), (QStringList{"Room", "Zone", "Size (ft)", "Target", "Achieved", "±", "%"}));
    EXPECT_EQ(rowOf(sched, 0), (QStringList{"Drawing", "N", "12×22", "257", "270", "+13", "11%"}));
    EXPECT_EQ(rowOf(sched, 3), (QStringList{"Entrance / Living room", "E", "12×16", "343", "200", "-143", "8%"}));
    // The header cells come first among the children, then the cells row by row.
    EXPECT_EQ(sched->childCount(), 7 + 10 * 7);
    EXPECT_EQ(sched->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(sched->child(7)->text(QAccessible::Name), "Drawing");
    EXPECT_EQ(sched->indexOfChild(sched->tableInterface()->cellAt(3, 5)), 7 + 3 * 7 + 5);

    QAccessibleInterface* bylaw = named(page, QAccessible::Table, "Bylaw compliance check");
    ASSERT_NE(bylaw, nullptr);
    EXPECT_EQ(headerOf(bylaw), (QStringList{"Rule", "Value", "Limit"}));
    EXPECT_EQ(rowOf(bylaw, 1), (QStringList{"✅ Ground coverage", "60%", "≤ 65.0%"}));

    QAccessibleInterface* split = named(page, QAccessible::Table, "Cost breakdown");
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(rowOf(split, 0), (QStringList{"RCC / structure", "22%", "₹11,40,480"}));
    QAccessibleInterface* mats = named(page, QAccessible::Table, "Approx. materials");
    ASSERT_NE(mats, nullptr);
    EXPECT_EQ(rowOf(mats, mats->tableInterface()->rowCount() - 1), (QStringList{"Doors", "11 nos"}));

    // The four pada tables: the coloured square reads as the pada's quality.
    QAccessibleInterface* north = named(page, QAccessible::Table, "Pada · North");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(headerOf(north), (QStringList{"Quality", "Pada", "Deity", "Effect"}));
    EXPECT_EQ(rowOf(north, 0), (QStringList{"Avoid", "N1", "Roga", "· disease, ill-health"}));
    EXPECT_EQ(rowOf(north, 2)[0], "Excellent");
    for (const char* side : {"Pada · East", "Pada · South", "Pada · West"}) {
        QAccessibleInterface* t = named(page, QAccessible::Table, side);
        ASSERT_NE(t, nullptr) << side;
        EXPECT_EQ(t->tableInterface()->rowCount(), 8) << side;
    }
    QAccessibleInterface* east = named(page, QAccessible::Table, "Pada · East");
    EXPECT_EQ(rowOf(east, 2)[3], "· victory and success  🚪 Best entrance pada");

    // The zone bars: each bar reads as the zone's share of the plot.
    QAccessibleInterface* bars =
        named(page, QAccessible::Table, "Zone areas — Shakti Chakra (16 zones from the plot's centre)");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->tableInterface()->rowCount(), 16);
    const QStringList first = rowOf(bars, 0);
    EXPECT_EQ(first[0], "N");
    EXPECT_TRUE(first[2].endsWith(" · " + first[1])) << first.join(" | ").toStdString();
}

TEST_F(AccessTest, DetailsLabelsReadAsPlainText) {
    openTab(HomeShell::DetailsTab);
    QWidget* page = shell()->page(HomeShell::DetailsTab);
    // A 16-zone tile, written with bold words and non-breaking spaces.
    EXPECT_NE(named(page, QAccessible::StaticText, "Kitchen → SE  South-East (Agneya)"), nullptr);
    // The zone wheel lists the seventeen zones with their status.
    QAccessibleInterface* wheel = named(page, QAccessible::Graphic, "Zonal energy balance — plot & premise");
    ASSERT_NE(wheel, nullptr);
    const QStringList zones = childNames(wheel);
    ASSERT_EQ(zones.size(), 17);
    EXPECT_TRUE(zones[0].startsWith("N · North — ")) << zones[0].toStdString();
}

TEST_F(AccessTest, TheDrawingListsTheFloorsRoomsPadasAndEntrance) {
    openTab(HomeShell::PlanTab);
    auto* page = static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab));
    QAccessibleInterface* sheet =
        named(page, QAccessible::Graphic, "Ground Floor · Architectural blueprint (dimensioned + furnished)");
    ASSERT_NE(sheet, nullptr);
    const QStringList lines = childNames(sheet);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "Ground Floor · ↑ North · 40×60 ft");
    // One line per room card, in card order, with the card's zone and size.
    const auto& cards = page->roomCards()->cards();
    ASSERT_GT(cards.size(), 3u);
    for (size_t i = 0; i < cards.size(); ++i) {
        const QString heading = cards[i]->heading()->text();
        const QString name = heading.mid(heading.indexOf(' ') + 1);
        ASSERT_LT(int(i) + 1, lines.size());
        EXPECT_TRUE(lines[int(i) + 1].startsWith(name + " · " + cards[i]->size()->text()))
            << lines[int(i) + 1].toStdString();
    }
    EXPECT_TRUE(lines.contains(QString("Kitchen · ") + [&] {
        for (app::RoomCard* c : cards)
            if (c->heading()->text() == "🍳 Kitchen") return c->size()->text();
        return QString();
    }() + " · Ideal zone — best: SE"));
    // The padas as the border colours them: Excellent and Good, then Avoid.
    EXPECT_TRUE(lines.contains("Good pada: N3, N4, N5, N7, E2, E3, E4, S4, S6, W2, W3, W4, W5"));
    EXPECT_TRUE(lines.contains("Avoid pada: N1, N2, N6, N8, E1, E7, E8, S1, S2, S3, S5, S7, S8, W1, W6, W7, W8"));
    EXPECT_EQ(lines.back(), "Best entrance pada: Jayanta (E3, East side) — victory and success.");

    // The zone map lists the same rooms under its own title.
    QTest::mouseClick(page->drawingCard()->toggleButton(), Qt::LeftButton);
    settle();
    QAccessibleInterface* zones = named(page, QAccessible::Graphic, "Ground Floor · Vediza zone map");
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(childNames(zones), lines);

    // A room's close-up reads as its room.
    QAccessibleInterface* close = QAccessible::queryAccessibleInterface(cards[0]->closeUp());
    ASSERT_NE(close, nullptr);
    ASSERT_GT(close->childCount(), 0);
    EXPECT_EQ(close->child(0)->text(QAccessible::Name), lines[1]);
}

TEST_F(AccessTest, ServicesAndSiteDrawingsReadTheirFigures) {
    openTab(HomeShell::ServicesTab);
    QWidget* page = shell()->page(HomeShell::ServicesTab);
    QAccessibleInterface* massing = named(page, QAccessible::Graphic, "3D massing");
    ASSERT_NE(massing, nullptr);
    EXPECT_EQ(childNames(massing), QStringList{"2 floor(s) · 40×60 ft footprint"});
    QAccessibleInterface* grid = named(page, QAccessible::Graphic, "Structural grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(childNames(grid), (QStringList{"3×5 bays · ↑ North · SCHEMATIC — not engineered",
                                             "▪ column · ┄ beam line", "column: 24"}));
    // The services drawing counts what it places.
    QAccessibleInterface* services = named(page, QAccessible::Graphic, "Electrical & plumbing");
    ASSERT_NE(services, nullptr);
    const QStringList placed = childNames(services);
    ASSERT_EQ(placed.size(), 4);
    EXPECT_EQ(placed[2], "light: 10 · switch: 10 · DB: 1");
    EXPECT_EQ(placed[3], "tap: 2 · drain: 2 · stack: 1");

    store->update([](SavedInput& in) {
        in.biz = "apartment";
        in.length = 80;
        in.breadth = 100;
    });
    openTab(HomeShell::PlanTab);
    ASSERT_FALSE(store->site().is_null());
    const Dyn& sheet = store->site()["sheets"][0];
    QAccessibleInterface* site =
        named(shell()->page(HomeShell::PlanTab), QAccessible::Graphic, app::T(sheet["title"].get<std::string>()));
    ASSERT_NE(site, nullptr);
    const QStringList lines = childNames(site);
    ASSERT_FALSE(lines.isEmpty());
    // Every labelled outline of the sheet, with its size in feet.
    int outlines = 0;
    for (const Dyn& o : sheet["outlines"])
        if (!o["label"].get<std::string>().empty()) ++outlines;
    ASSERT_GT(outlines, 0);
    EXPECT_TRUE(lines[0].endsWith(" ft")) << lines[0].toStdString();
    EXPECT_GE(lines.size(), outlines);
    EXPECT_GE(lines.filter(" sq ft").size(), 1) << lines.join("\n").toStdString();
}

TEST_F(AccessTest, ControlsShowTheirRolesNamesAndStates) {
    openTab(HomeShell::PlanTab);
    auto iface = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w); };
    // The side rail: page tabs, the current one selected.
    QAccessibleInterface* planTab = iface(shell()->rail()->button(HomeShell::PlanTab));
    QAccessibleInterface* plotTab = iface(shell()->rail()->button(HomeShell::PlotTab));
    EXPECT_EQ(planTab->role(), QAccessible::PageTab);
    EXPECT_EQ(planTab->text(QAccessible::Name), "Plan");
    EXPECT_TRUE(planTab->state().selected);
    EXPECT_FALSE(plotTab->state().selected);
    EXPECT_EQ(iface(shell()->rail())->role(), QAccessible::PageTabList);
    // The window reads as its title and the tab it shows.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Name),
              "Untitled plan — Vediza Nakshara · Plan");

    // The title bar: the language says which, the theme toggle is on or off.
    EXPECT_EQ(iface(shell()->languageButton())->text(QAccessible::Name), "Language: English");
    QAccessibleInterface* theme = iface(shell()->themeButton());
    EXPECT_TRUE(theme->state().checkable);
    EXPECT_TRUE(theme->state().checked);

    // The floor chips: a radio group named "Floors", the shown floor checked.
    auto* page = static_cast<app::PlanScreen*>(shell()->page(HomeShell::PlanTab));
    const auto& chips = page->drawingCard()->chips();
    ASSERT_FALSE(chips.empty());
    QAccessibleInterface* chip = iface(chips[0]);
    EXPECT_EQ(chip->role(), QAccessible::RadioButton);
    EXPECT_TRUE(chip->state().checked);
    EXPECT_EQ(chip->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(chip->parent()->text(QAccessible::Name), "Floors");

    // The fixtures list of a room card: expandable, collapsed until pressed.
    app::RoomCard* card = page->roomCards()->cards()[0];
    for (app::RoomCard* c : page->roomCards()->cards())
        if (!c->fixturesButton()->isHidden()) card = c;
    QAccessibleInterface* fixtures = iface(card->fixturesButton());
    EXPECT_TRUE(fixtures->state().expandable);
    EXPECT_TRUE(fixtures->state().collapsed);
    fixtures->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(fixtures->state().expanded);
    EXPECT_TRUE(card->fixtures()->isVisible());

    // The Plot page: the floors as a labelled radio group, the bedrooms a spin box.
    openTab(HomeShell::PlotTab);
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(HomeShell::PlotTab));
    QAccessibleInterface* floors = iface(plot->plotSection()->floors());
    EXPECT_EQ(floors->role(), QAccessible::Grouping);
    EXPECT_EQ(floors->text(QAccessible::Name), "Floors");
    QAccessibleInterface* g1 = iface(plot->plotSection()->floors()->button(1));
    EXPECT_EQ(g1->role(), QAccessible::RadioButton);
    EXPECT_EQ(g1->text(QAccessible::Name), "G+1");
    EXPECT_TRUE(g1->state().checked);
    QAccessibleInterface* beds = iface(plot->plotSection()->bedrooms());
    EXPECT_EQ(beds->role(), QAccessible::SpinBox);
    EXPECT_EQ(beds->text(QAccessible::Name), "Bedrooms");
    ASSERT_NE(beds->valueInterface(), nullptr);
    EXPECT_EQ(beds->valueInterface()->currentValue().toInt(), 3);
    EXPECT_EQ(beds->valueInterface()->minimumValue().toInt(), 1);
    EXPECT_EQ(beds->valueInterface()->maximumValue().toInt(), 12);
    // A reader setting the value sets the store's.
    beds->valueInterface()->setCurrentValue(5);
    EXPECT_EQ(store->in().bedrooms, 5);
    EXPECT_EQ(beds->text(QAccessible::Value), "5");
    // The corners say which corner; the road chips are check boxes.
    // (On Linux the toolkit reads a drop-down's name from its label, "North-East".)
    EXPECT_EQ(plot->shapeSection()->corner(0)->accessibleName(), "Corner · North-East");
    QAccessibleInterface* road = iface(plot->plotSection()->roads()->chip(1));
    EXPECT_EQ(road->role(), QAccessible::CheckBox);
    EXPECT_EQ(road->parent()->text(QAccessible::Name), "Roads / streets on");

    // Copy and Save CSV name their table.
    openTab(HomeShell::DetailsTab);
    auto* details = static_cast<app::DetailsScreen*>(shell()->page(HomeShell::DetailsTab));
    EXPECT_EQ(iface(details->scheduleCard()->actions()->copyButton())->text(QAccessible::Name),
              "Copy · Room schedule (ground floor)");
    EXPECT_EQ(iface(details->costCard()->actions()->saveButton())->text(QAccessible::Name),
              "Save CSV… · Cost estimate & BOQ (preliminary)");
}

}  // namespace
}  // namespace nak
