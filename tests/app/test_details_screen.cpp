// The Details page: the tables show the plan's values, the entrance pada is
// marked, notes follow the language, and every table can be copied and saved.
#include <QAction>
#include <algorithm>
#include <iostream>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/components/cards.h"
#include "app/components/nav.h"
#include "app/components/table_export.h"
#include "app/pages/details_balance.h"
#include "app/pages/details_cards.h"
#include "app/pages/details_screen.h"
#include "app/tarvi_link_card.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_registry.h"
#include "app/pages/text_grid.h"
#include "drawings/kit.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

using app::HomeShell;
using app::TableText;

// The widgets of a class under w (the page's widget classes carry no meta
// object, so findChildren cannot tell them apart).
template <class W>
std::vector<W*> widgetsOf(const QWidget* w) {
    // The search covers the whole tree below w, hidden widgets included, but not w itself. Callers
    // that care about what is on screen must filter the result themselves.
    std::vector<W*> out;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (auto* x = dynamic_cast<W*>(c)) out.push_back(x);
    return out;
}

// ---- the text of tables ----

TEST(TableText, CsvQuotesCommasQuotesLineBreaksAndEdgeSpaces) {
    // Each row exercises one reason for quoting. A quote inside a cell is doubled, line breaks
    // stay as they are inside the quotes, and an empty cell is written as nothing. Rupee amounts
    // need quotes because their digit groups contain commas.
    const TableText t{{"Room", "Note"},
                      {{"Living, Dining", "plain"},
                       {"say \"hi\"", "two\nlines"},
                       {" padded", "cr\rhere"},
                       {"", "₹12,34,567"}}};
    EXPECT_EQ(app::toCsv(t).toStdString(),
              "Room,Note\r\n"
              "\"Living, Dining\",plain\r\n"
              "\"say \"\"hi\"\"\",\"two\nlines\"\r\n"
              "\" padded\",\"cr\rhere\"\r\n"
              ",\"₹12,34,567\"\r\n");
}

// This format has no quoting, so a tab or line break inside a cell becomes a space; otherwise it
// would start a new column or row on pasting. The pair \r\n counts as one break and gives one
// space, not two.
TEST(TableText, TsvKeepsEveryCellInItsColumn) {
    const TableText t{{"A", "B"}, {{"one\ttab", "two\nlines"}, {"x\r\ny", "₹7,92,000"}}};
    EXPECT_EQ(app::toTsv(t).toStdString(), "A\tB\none tab\ttwo lines\nx y\t₹7,92,000\n");
}

// A table without a header must not begin with an empty line, and a table with nothing in it gives
// an empty text.
TEST(TableText, NoHeaderWritesRowsOnly) {
    EXPECT_EQ(app::toCsv(TableText{{}, {{"a", "b"}}}), "a,b\r\n");
    EXPECT_EQ(app::toTsv(TableText{}), "");
}

// ---- cards from made-up records ----

Dyn scheduleRow(const char* room, int target, int area, int delta) {
    // The percentage is worked out in whole numbers, so it is rounded down and the target must not
    // be 0. The delta is taken as passed in and is not checked against area and target.
    return Dyn{{"room", room}, {"zone", "SW"}, {"w", 10.0}, {"h", 7.5},  {"target", target},
               {"area", area}, {"delta", delta}, {"pct", area * 100 / target}};
}

TEST(ScheduleCard, DeltaSignAndColourFollowTheTwentyPercentRule) {
    // A shortfall of 25 on a target of 100 is beyond the 20 allowed, and a surplus of 10 is within
    // it, so the two rows fall on either side of the rule. The circulation and carpet figures add
    // no rows to the table.
    const Dyn plan{{"schedule", Dyn::array({scheduleRow("Master Bedroom", 100, 75, -25),
                                            scheduleRow("Living / Dining", 100, 110, 10)})},
                   {"circulation", 120},
                   {"carpet", 980.5}};
    app::ScheduleCard card(plan);
    const TableText& t = card.table();
    ASSERT_EQ(t.rows.size(), 2);
    // The delta carries its sign, with a plus for a surplus, and the size keeps one decimal for
    // both sides.
    EXPECT_EQ(t.rows[0], (QStringList{"Master Bedroom", "SW", "10.0×7.5", "100", "75", "-25", "75%"}));
    EXPECT_EQ(t.rows[1][0], "Living / Dining");
    EXPECT_EQ(t.rows[1][5], "+10");
    // The delta in the warning colour beyond a fifth of the target, else the success colour.
    const app::TextGrid* grid = card.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // The grid on screen has its columns in the same order as the exported table: achieved area at
    // 4, delta at 5.
    EXPECT_EQ(grid->cell(0, 4).text, "75");
    EXPECT_EQ(grid->cell(0, 5).text, "-25");
    EXPECT_EQ(grid->cell(0, 5).colour, app::warnColour(&card));
    EXPECT_EQ(grid->cell(1, 5).text, "+10");
    EXPECT_EQ(grid->cell(1, 5).colour, app::okColour(&card));
}

TEST(BylawCard, LimitSignsAndUnits) {
    // The four checks cover both directions of a limit. FSI and coverage are upper limits and get
    // ≤; setback and smallest area are lower limits and get ≥.
    const Dyn compliance{
        {"checks", Dyn::array({Dyn{{"rule", "FSI (built-up ÷ plot)"}, {"value", 1.2}, {"limit", 1.75}, {"ok", true},
                                   {"unit", ""}, {"note", ""}},
                               Dyn{{"rule", "Ground coverage"}, {"value", 50.0}, {"limit", 65.0}, {"ok", true},
                                   {"unit", "%"}, {"note", ""}},
                               Dyn{{"rule", "Setback (all sides)"}, {"value", 0.0}, {"limit", 3.0}, {"ok", false},
                                   {"unit", "ft"}, {"note", "no setback entered"}},
                               Dyn{{"rule", "Min area · Kitchen"}, {"value", 64.0}, {"limit", 50}, {"ok", true},
                                   {"unit", "sq ft"}, {"note", "Kitchen"}}})},
        {"ok", false},
        {"passed", 3},
        {"total", 4}};
    app::BylawCard card(compliance);
    const TableText& t = card.table();
    ASSERT_EQ(t.rows.size(), 4);
    EXPECT_EQ(t.rows[0], (QStringList{"✅", "FSI (built-up ÷ plot)", "1.2", "≤ 1.75"}));
    // A percent sign follows the number directly, while other units are set off by a space. The
    // number type of the record shows too: 65.0 keeps its decimal, and the whole number 50 further
    // down is written without one.
    EXPECT_EQ(t.rows[1], (QStringList{"✅", "Ground coverage", "50.0%", "≤ 65.0%"}));
    // A note is added to the rule's name in brackets after two spaces; an empty note adds nothing.
    EXPECT_EQ(t.rows[2], (QStringList{"⚠️", "Setback (all sides)  (no setback entered)", "0.0 ft", "≥ 3.0 ft"}));
    EXPECT_EQ(t.rows[3], (QStringList{"✅", "Min area · Kitchen  (Kitchen)", "64.0 sq ft", "≥ 50 sq ft"}));
    auto* passed = card.findChild<QLabel*>("passedLabel");
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->text(), "3/4 passed");
    // One failed check is enough to give the summary the warning colour, even with three of four
    // passed.
    EXPECT_TRUE(passed->styleSheet().contains(app::warnColour(&card).name()));
}

// Makes a zone record whose descriptive texts are the same for every code, so the tests can vary
// rooms, status and corner alone. An empty corner text stands for a zone that is not cut.
Dyn zone(const char* code, const char* status, Dyn rooms = Dyn::array(), const char* corner = "") {
    return Dyn{{"code", code},          {"rooms", std::move(rooms)}, {"status", status},
               {"issues", Dyn::array()}, {"name", "North"},          {"element", "Water"},
               {"governs", "Career"},    {"tip", "Keep it open"},     {"corner", corner}};
}

Dyn balanceWith(Dyn zones, bool chakra) {
    // The two elements lie at opposite ends on purpose: Water at 35 is disturbed and Fire at 100
    // is balanced, so one card shows whether tips depend on the score. The weight entry is marked
    // as not ok, with the north-east heavier than the south-west.
    return Dyn{{"zones", std::move(zones)},
               {"elements", Dyn::array({Dyn{{"element", "Water"}, {"name", "Water (Jal)"}, {"score", 35},
                                            {"status", "disturbed"}, {"zones", Dyn::array({"N"})}, {"color", "Blue"},
                                            {"tip", "Water tip"}},
                                        Dyn{{"element", "Fire"}, {"name", "Fire (Agni)"}, {"score", 100},
                                            {"status", "balanced"}, {"zones", Dyn::array({"SE"})},
                                            {"color", "Red"}, {"tip", "Fire tip"}}})},
               {"score", 64},
               {"band", "Fair"},
               {"weight", Dyn{{"sw", 0}, {"ne", 20}, {"ok", false}}},
               {"courtyard", false},
               {"chakra", chakra}};
}

// Labels inside collapsed or hidden parts are collected as well, so finding a text here does not
// mean that it can be seen.
std::vector<QString> labelTexts(const QWidget* w) {
    std::vector<QString> out;
    for (const QLabel* l : w->findChildren<QLabel*>()) out.push_back(l->text());
    return out;
}

// Looks for a part of a text, not the whole of it; callers that need an exact match have to count
// equal strings instead.
bool anyContains(const std::vector<QString>& texts, const QString& part) {
    for (const QString& s : texts)
        if (s.contains(part)) return true;
    return false;
}

TEST(BalanceCard, ElementTipsWeightAndZoneByZone) {
    app::BalanceCard card(balanceWith(Dyn::array({zone("N", "open"), zone("NE", "weak", Dyn::array(), "cut"),
                                                  zone("E", "balanced", Dyn::array({"Living"}))}),
                                      false));
    const auto texts = labelTexts(&card);
    EXPECT_TRUE(anyContains(texts, "🪔 Water tip"));   // 35 %: its tip
    EXPECT_FALSE(anyContains(texts, "Fire tip"));      // 100 %: none
    EXPECT_TRUE(card.weightLine()->text().contains("⚠️ Weight: South-West half 0% · North-East half 20% — "));
    // The line holds rich text, so its colour can be found as a colour name inside the text
    // itself.
    EXPECT_TRUE(card.weightLine()->text().contains(app::errColour(&card).name()));
    // A chakra-less record has no zone areas.
    EXPECT_TRUE(widgetsOf<app::ZoneAreas>(&card).empty());
    // The zone by zone section is collapsed, and opens on a click.
    card.show();
    EXPECT_FALSE(card.zoneDetails()->isVisible());
    QTest::mouseClick(card.zoneToggle(), Qt::LeftButton);
    // isVisibleTo() asks only about the widgets between the section and the card, so the answer
    // does not depend on the state of the card's window.
    EXPECT_TRUE(card.zoneDetails()->isVisibleTo(&card));
    // The three zones share the governs text "Career", so what follows it tells them apart:
    // nothing for N, the cut for NE and the room for E.
    const auto inside = labelTexts(card.zoneDetails());
    // A zone with no rooms shows only its governs text; a cut corner adds "· Cut".
    EXPECT_TRUE(std::count(inside.begin(), inside.end(), QString("Career")) == 1);
    EXPECT_TRUE(anyContains(inside, "Career · Cut"));
    EXPECT_TRUE(anyContains(inside, "Career · in it: Living"));
}

TEST(BalanceCard, ChakraBalanceShowsZoneAreas) {
    Dyn zones = Dyn::array();
    for (const char* c : {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW", "W", "WNW", "NW",
                          "NNW"}) {
        // The helper's record lacks the area figures, so they are added to each of the sixteen
        // direction zones before it is stored.
        Dyn z = zone(c, "open");
        z["area"] = 150.0;
        z["pct"] = 6.25;
        z["ref"] = 6.25;
        z["size"] = "even";
        zones.push_back(z);
    }
    // The centre zone gets no area figures, and the table below still has exactly sixteen rows:
    // the centre is part of the balance but not of the zone areas.
    zones.push_back(zone("C", "balanced"));
    app::BalanceCard card(balanceWith(zones, true));
    ASSERT_EQ(widgetsOf<app::ZoneAreas>(&card).size(), 1u);
    auto* areas = widgetsOf<app::ZoneAreas>(&card)[0];
    // The size is asserted before the first element is taken, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(widgetsOf<app::TextGrid>(areas).size(), 1u);
    const app::TextGrid* rows = widgetsOf<app::TextGrid>(areas)[0];
    ASSERT_EQ(rows->rowCount(), 16);
    // Bar and tick are fractions of the scale, not percentages. The largest share here is 6.25, so
    // the scale stays at its floor of 12 and the bar fills about 0.52 of its cell.
    EXPECT_DOUBLE_EQ(rows->cell(0, 1).bar, 6.25 / 12);  // the scale is at least 12
    EXPECT_DOUBLE_EQ(rows->cell(0, 1).tick, 6.25 / 12);
    EXPECT_EQ(rows->cell(15, 0).text, "NNW");
    EXPECT_EQ(rows->cell(0, 2).text, "150.0 sq ft · 6.25%");
    EXPECT_EQ(rows->cell(0, 3).text, "even");
}

// A table asked its height, given another row, is asked anew: the heights it
// keeps per width go with the rows they were measured on.
TEST(TextGridHeights, ARowAddedAfterAMeasureCounts) {
    // The second column is the one that wraps, so the height of a row depends on the width given
    // to the table.
    app::TextGrid grid({{}, {Qt::AlignLeft, true}});
    grid.addRow({{QStringLiteral("N")}, {QStringLiteral("North")}});
    const int one = grid.heightForWidth(300);
    EXPECT_GT(one, 0);
    grid.addRow({{QStringLiteral("E")}, {QStringLiteral("East, with a note long enough to wrap at a narrow width of the "
                                                         "table and so take more than one line")}});
    // The new row needs more than one line, so the total must exceed twice the height of the
    // single-line table. A height kept from before the row was added would fail here.
    EXPECT_GT(grid.heightForWidth(300), 2 * one);
    EXPECT_GT(grid.heightForWidth(120), grid.heightForWidth(300));  // a second width kept beside the first
    // Width 300 is asked again after 120, to show that measuring the second width did not replace
    // the answer for the first.
    EXPECT_GT(grid.heightForWidth(300), 2 * one);
}

// The same words in a bolder weight measure wider, and a wrapping column
// asked at two widths gives each its own height: what one table shaped is
// never taken for another's.
TEST(TextGridHeights, TextsOfAnotherWeightOrWidthAreShapedForIt) {
    app::TextGrid plain(std::vector<app::GridColumn>{{}}), bold(std::vector<app::GridColumn>{{}});
    // Both tables get the same font, so the weight in the cells, 400 against 800, is the only
    // difference between them.
    plain.setFont(app::uiFont(14));
    bold.setFont(app::uiFont(14));
    plain.addRow({{QStringLiteral("Entrance / Living room"), QColor(), 400}});
    bold.addRow({{QStringLiteral("Entrance / Living room"), QColor(), 800}});
    EXPECT_GT(bold.sizeHint().width(), plain.sizeHint().width());
    app::TextGrid a({{}, {Qt::AlignLeft, true}}), b({{}, {Qt::AlignLeft, true}});
    const QString note = QStringLiteral("Keep the north-east open and light; water and prayer belong here, heavy "
                                        "stores do not.");
    a.addRow({{QStringLiteral("NE")}, {note}});
    b.addRow({{QStringLiteral("NE")}, {note}});
    // The wide height of one table is taken first, then the other is measured narrow with the same
    // words, and then the first is asked again. If shaped text were shared without regard to
    // width, one of the last two answers would be wrong.
    const int wide = a.heightForWidth(900);
    EXPECT_GT(b.heightForWidth(160), wide);
    EXPECT_EQ(a.heightForWidth(900), wide);
}

// ---- the page on the default home ----

class DetailsPageTest : public testing_support::WindowTest {
protected:
    // The base class has to be set up first, because shell() is needed for the click on the tab.
    // Each test of this fixture therefore starts with the Details page open and settled.
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
        settle();
    }
    app::DetailsScreen* page() const {
        // The cast is not checked at run time, so the Details tab must really hold a
        // DetailsScreen. The page is fetched anew on each call, and no pointer to it is kept
        // between steps.
        return static_cast<app::DetailsScreen*>(shell()->page(HomeShell::DetailsTab));
    }
};

TEST_F(DetailsPageTest, CardsInTheirOrder) {
    ASSERT_TRUE(page()->scheduleCard());
    std::vector<QString> titles;
    // Cards that exist but are hidden are left out, and the order of the list is that of the
    // widget tree, which is what the comparison relies on.
    for (auto* c : widgetsOf<app::SectionCard>(page()))
        if (c->isVisibleTo(page())) titles.push_back(c->title());
    const std::vector<QString> want = {"Room schedule (ground floor)", "Bylaw compliance check",
                                       "Cost estimate & BOQ (preliminary)", "Best fit — 16 zones (Shodasha)",
                                       "32 padas (entrance zones) — N1…N8, E1…E8, S1…S8, W1…W8",
                                       "Zonal energy balance — plot & premise", "Vediza logic applied"};
    EXPECT_EQ(titles, want);
    EXPECT_FALSE(page()->cornerCard());  // a plain rectangle has no corner findings
    // The card that opens the plot in the sibling compass app stands above the schedule.
    EXPECT_TRUE(page()->linkSlot()->isVisibleTo(page()));
    EXPECT_TRUE(page()->linkSlot()->findChild<app::TarviLinkCard*>("tarviLinkCard"));
}

// The compass app's card follows the family's catalogue while the window is
// open, and stays away while there is no plan (the empty state stands alone).
TEST_F(DetailsPageTest, TheCompassCardFollowsTheCatalogueAndThePlan) {
    QWidget* slot = page()->linkSlot();
    ASSERT_TRUE(slot->isVisibleTo(page()));
    // This catalogue is valid but does not list the compass app, so the card has to go. The next
    // one lists it again and the card returns, without the page being left.
    ASSERT_TRUE(tarviApplyRegistry(*tarvi, R"({"apps":[{"id":"a","name":"A"},{"id":"b","name":"B"}]})"));
    settle();
    EXPECT_FALSE(slot->isVisibleTo(page()));
    ASSERT_TRUE(tarviApplyRegistry(*tarvi,
        R"({"apps":[{"id":"dishava","name":"Dishava","emoji":"🧭"},{"id":"b","name":"B"}]})"));
    settle();
    EXPECT_TRUE(slot->isVisibleTo(page()));
    // No plan: only the empty state.
    store->update([](SavedInput& s) { s.length = 0; });
    settle();
    ASSERT_FALSE(store->current());
    ASSERT_TRUE(page()->emptyState());
    EXPECT_FALSE(slot->isVisibleTo(page()));
    store->update([](SavedInput& s) { s.length = 40; });
    settle();
    EXPECT_TRUE(slot->isVisibleTo(page()));
}

// Cards still to come when the page is left are made for the plan it shows
// when it is next chosen, not for the one it was built for.
TEST_F(DetailsPageTest, CardsStillToComeShowThePlanOfTheirTurn) {
    store->update([](SavedInput& s) { s.length = 40; });  // rebuilt on screen: most cards still to come
    // Without this check the test could pass on a page that was already complete, where no card is
    // left for a later turn.
    ASSERT_TRUE(page()->building());
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    // The plan changes while the page is hidden and its first build is unfinished. Cards made from
    // now on must use length 55, not 40.
    store->update([](SavedInput& s) { s.length = 55; });
    settle();
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    settle();
    // finish() makes whatever cards are still to come now, so the count below sees the complete
    // page.
    page()->finish();
    int shown = 0;
    for (QWidget* w : page()->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<app::CostCard*>(w); c && c->isVisibleTo(page())) {
            ++shown;
            // The visible card must be the one the page itself hands out. A second one, left by
            // the abandoned build, would fail here and in the count after the loop.
            EXPECT_EQ(c, page()->costCard());
        }
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(store->current());
    // The expected rows come from a new card made from the current plan's cost, so the test needs
    // no fixed amounts for this plot.
    EXPECT_EQ(page()->costCard()->table().rows, app::CostCard(store->current()->cost).table().rows);
}

TEST_F(DetailsPageTest, TablesShowTheRecordsValues) {
    const TableText& sched = page()->scheduleCard()->table();
    ASSERT_EQ(sched.rows.size(), 10);
    // The delta is achieved minus target: 270 − 257 = +13 here, and 200 − 343 = -143 for the
    // living room.
    EXPECT_EQ(sched.rows[0], (QStringList{"Drawing", "N", "12×22", "257", "270", "+13", "11%"}));
    EXPECT_EQ(sched.rows[3], (QStringList{"Entrance / Living room", "E", "12×16", "343", "200", "-143", "8%"}));
    const TableText& bylaw = page()->bylawCard()->table();
    // The value is a whole number in the record and shows without a decimal, beside a limit that
    // has one.
    EXPECT_EQ(bylaw.rows[1], (QStringList{"✅", "Ground coverage", "60%", "≤ 65.0%"}));
    EXPECT_EQ(bylaw.rows[3], (QStringList{"✅", "Building height  (@10.5 ft/floor)", "21.0 ft", "≤ 45.0 ft"}));
    EXPECT_EQ(page()->bylawCard()->findChild<QLabel*>("passedLabel")->text(), "10/11 passed");
    // Money in Indian grouping.
    EXPECT_EQ(page()->costCard()->findChild<QLabel*>("totalLabel")->text(), "₹51,84,000");
    const TableText& cost = page()->costCard()->table();
    // 22 % of 5,184,000 is 1,140,480. The quantity rows further down carry no share, so their
    // middle cell is empty.
    EXPECT_EQ(cost.rows[0], (QStringList{"RCC / structure", "22%", "₹11,40,480"}));
    EXPECT_EQ(cost.rows[9], (QStringList{"Cement", "", "1,152 bags"}));
    EXPECT_EQ(cost.rows.back(), (QStringList{"Doors", "", "11 nos"}));
    EXPECT_TRUE(anyContains(labelTexts(page()->costCard()), "2,880 sq ft built-up × ₹1,800/sq ft · 2 floor(s)"));
    const TableText& fit = page()->zoneFitCard()->table();
    EXPECT_EQ(fit.rows[2], (QStringList{"Kitchen", "SE", "South-East (Agneya)"}));
    EXPECT_EQ(page()->notesCard()->table().rows[0],
              QStringList{"Plot faces East; the main entrance is placed in the East — best on the Jayanta pada."});
}

TEST_F(DetailsPageTest, TheEntrancePadaIsMarked) {
    const app::PadasCard* padas = page()->padasCard();
    // padaRow() fills these four pointers with the cells for colour, code, name and text, and
    // returns the row within the side, counted from 0; E3 is therefore row 2. The return value is
    // asserted before the pointers are followed.
    const app::GridCell* best[4] = {};
    ASSERT_EQ(padas->padaRow("E3", best), 2);
    EXPECT_EQ(best[0]->colour, draw::padaColor("Excellent"));
    EXPECT_EQ(best[1]->text, "E3");
    EXPECT_EQ(best[2]->text, "Jayanta");
    EXPECT_EQ(best[2]->weight, 900);
    EXPECT_EQ(best[3]->text, "· victory and success  🚪 Best entrance pada");
    // Counting the mark over all 32 padas shows that no other one carries it. In the same pass
    // each name other than E3's must have the normal weight of 400.
    int marked = 0;
    for (const char* side : {"N", "E", "S", "W"})
        for (int i = 1; i <= 8; ++i) {
            const app::GridCell* cells[4] = {};
            ASSERT_EQ(padas->padaRow(side + QString::number(i), cells), i - 1);
            marked += cells[3]->text.contains("🚪");
            if (cells[1]->text != "E3") {
                EXPECT_EQ(cells[2]->weight, 400);
            }
        }
    EXPECT_EQ(marked, 1);
    const app::GridCell* n1[4] = {};
    ASSERT_EQ(padas->padaRow("N1", n1), 0);
    EXPECT_EQ(n1[2]->text, "Roga");
    EXPECT_EQ(n1[0]->colour, draw::padaColor("Avoid"));
    // The exported table runs through the sides as N, E, S, W with eight rows each, so E3 is row 8
    // + 2 = 10.
    EXPECT_EQ(padas->table().rows[10][4], "Best entrance pada");
}

TEST_F(DetailsPageTest, NotesAreTranslatedWhenTheLanguageChanges) {
    // The English sentences are themselves the keys, so the "en" part can stay empty. The note is
    // looked up with its placeholders still in it, which lets one entry serve each direction.
    loadCatalogText(R"json({"en": {}, "hi": {
        "Details": "विवरण",
        "Vediza logic applied": "लागू वेदिज़ा तर्क",
        "Plot faces {facing}; the main entrance is placed in the {entrance} — best on the {pada} pada.":
            "प्लॉट {facing} मुखी है; मुख्य द्वार {entrance} में — सबसे शुभ {pada} पद।",
        "East": "पूर्व"}})json");
    QToolButton* lang = shell()->languageButton();
    // The entry is found by the language code stored with it, not by its visible name.
    QAction* hindi = nullptr;
    for (QAction* a : lang->menu()->actions())
        if (a->data().toString() == "hi") hindi = a;
    ASSERT_TRUE(hindi);
    hindi->trigger();
    // The change rebuilds the cards, so the notes card is asked for again after settling instead
    // of being kept from before.
    settle();
    ASSERT_EQ(appLang(), "hi");
    ASSERT_TRUE(page()->notesCard());
    EXPECT_EQ(page()->notesCard()->title(), "लागू वेदिज़ा तर्क");
    // The words put into the placeholders are translated as well: East becomes पूर्व in both
    // places. Jayanta has no entry in this catalogue and stays as it is.
    EXPECT_EQ(page()->notesCard()->table().rows[0][0], "प्लॉट पूर्व मुखी है; मुख्य द्वार पूर्व में — सबसे शुभ Jayanta पद।");
    EXPECT_TRUE(anyContains(labelTexts(page()->notesCard()), "• प्लॉट पूर्व मुखी है;"));
}

TEST_F(DetailsPageTest, CopyButtonPutsTabSeparatedTextOnTheClipboard) {
    // The clipboard is shared by the whole application, so text left by another test could
    // otherwise satisfy the check.
    QApplication::clipboard()->clear();
    QTest::mouseClick(page()->scheduleCard()->actions()->copyButton(), Qt::LeftButton);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Room\tZone\tSize (ft)\tTarget\tAchieved\t±\t%\n"
                                "Drawing\tN\t12×22\t257\t270\t+13\t11%\n"));
    // One header line and ten rooms, each ended by a line break, make eleven.
    EXPECT_EQ(text.count('\n'), 11);
}

TEST_F(DetailsPageTest, CtrlCCopiesTheClickedCard) {
    QApplication::clipboard()->clear();
    app::TableCard* cost = page()->costCard();
    // A widget gets the keyboard focus only in an active window, so the window is activated before
    // the click.
    page()->window()->activateWindow();
    QTest::mouseClick(cost, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_TRUE(cost->hasFocus());
    // The key goes to whatever holds the focus, as a real key press would, so the test also covers
    // the way from the click to the card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Item\t%\tAmount / quantity\n"
                                                             "RCC / structure\t22%\t₹11,40,480\n"));
}

TEST_F(DetailsPageTest, SaveCsvWritesTheQuotedTable) {
    const QString path = dir.filePath("cost.csv");
    QString suggested;
    // askPath() gives access to the function that asks for a file name. It is shared, so the old
    // one is kept and put back; the replacement records the suggested name and answers at once,
    // where a real dialog would wait for a user.
    auto keep = app::TableActions::askPath();
    app::TableActions::askPath() = [&](QWidget*, const QString& s) {
        suggested = s;
        return path;
    };
    QTest::mouseClick(page()->costCard()->actions()->saveButton(), Qt::LeftButton);
    // The function is put back before the first ASSERT, which could leave the test early and hand
    // the replacement on to later tests.
    app::TableActions::askPath() = keep;
    EXPECT_TRUE(suggested.endsWith("cost-estimate.csv"));
    QFile f(path);
    // The file is opened without text mode, so the \r\n line ends arrive as they were written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));  // a byte-order mark, so spreadsheets read UTF-8
    // The mark takes three bytes and is cut off before the text is compared.
    const QString csv = QString::fromUtf8(bytes.mid(3));
    EXPECT_TRUE(csv.startsWith("Item,%,Amount / quantity\r\n"
                               "RCC / structure,22%,\"₹11,40,480\"\r\n"));
    EXPECT_TRUE(csv.endsWith("Doors,,11 nos\r\n"));
}

TEST_F(DetailsPageTest, CancellingTheSaveDialogWritesNothing) {
    auto keep = app::TableActions::askPath();
    // An empty path stands for a cancelled dialog, and saveCsv() must then report that nothing was
    // saved.
    app::TableActions::askPath() = [](QWidget*, const QString&) { return QString(); };
    EXPECT_FALSE(page()->notesCard()->actions()->saveCsv());
    app::TableActions::askPath() = keep;
}

TEST_F(DetailsPageTest, CutCornerBringsTheFindingsCard) {
    // The same page has no findings card for a plain rectangle, so a single cut corner has to
    // bring it into being.
    store->update([](SavedInput& in) { in.corners = Dyn{{"NE", "cut"}}; });
    settle();
    ASSERT_TRUE(page()->cornerCard());
    ASSERT_FALSE(page()->cornerCard()->table().rows.isEmpty());
    EXPECT_EQ(page()->cornerCard()->table().rows[0][2], "Cut");
}

TEST_F(DetailsPageTest, NoPlanShowsOnlyTheEmptyState) {
    store->update([](SavedInput& in) { in.length = 0; });
    ASSERT_FALSE(store->current());
    // No settle() comes between the change and this question, so the page must answer for the new
    // state as soon as it is asked.
    ASSERT_TRUE(page()->emptyState());
    EXPECT_EQ(page()->emptyState()->text(), "Enter plot dimensions or draw a boundary first.");
    EXPECT_FALSE(page()->scheduleCard());
}

// A change made on another tab: the page shows its first two cards with
// itself and adds the others on the next turns of the event loop, in order.
TEST_F(DetailsPageTest, AfterAChangeTheFirstCardsShowAtOnceAndTheRestFollow) {
    // The page is left first, so the change reaches it while it is hidden and the rebuild falls to
    // the moment it is chosen again.
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    settle();
    store->update([](SavedInput& in) { in.length = 50; });
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    // The titles are read from the widgets and not through the page's card getters, since asking
    // for a card completes the page and would hide the steps this test is about.
    auto shownTitles = [&] {
        std::vector<QString> titles;
        for (auto* c : widgetsOf<app::SectionCard>(page()))
            if (c->isVisibleTo(page())) titles.push_back(c->title());
        return titles;
    };
    EXPECT_TRUE(page()->building());
    EXPECT_EQ(shownTitles(), (std::vector<QString>{"Room schedule (ground floor)", "Bylaw compliance check"}));
    // The wait is limited to 100 turns of 5 ms and ends as soon as the page is complete, so a
    // build that does not finish fails the next check instead of hanging the test.
    for (int i = 0; i < 100 && page()->building(); ++i) QTest::qWait(5);
    EXPECT_FALSE(page()->building());
    const auto all = shownTitles();
    // The size is asserted before back() is called, which is undefined on an empty list.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.back(), "Vediza logic applied");
}

// Asking for a card completes the page at once; a change while the page is
// shown rebuilds it in the same steps, with the new plan's values.
TEST_F(DetailsPageTest, AskingForACardCompletesThePageAndAChangeWhileShownRebuildsIt) {
    QTest::mouseClick(shell()->rail()->button(HomeShell::PlotTab), Qt::LeftButton);
    settle();
    store->update([](SavedInput& in) { in.length = 50; });
    QTest::mouseClick(shell()->rail()->button(HomeShell::DetailsTab), Qt::LeftButton);
    ASSERT_TRUE(page()->building());
    // The notes card stands last on the page, so handing it out means that the cards before it
    // have been made too.
    ASSERT_TRUE(page()->notesCard());
    EXPECT_FALSE(page()->building());
    EXPECT_TRUE(page()->notesCard()->isVisibleTo(page()));
    // The rows are copied, not referenced, because the rebuild below replaces the card that owns
    // them.
    const auto before = page()->scheduleCard()->table().rows;
    store->update([](SavedInput& in) { in.length = 45; });
    // The page is on screen this time, so the rebuild has to start within the update itself,
    // without a change of tab.
    EXPECT_TRUE(page()->building());
    for (int i = 0; i < 100 && page()->building(); ++i) QTest::qWait(5);
    EXPECT_FALSE(page()->building());
    EXPECT_NE(page()->scheduleCard()->table().rows, before);
    EXPECT_TRUE(page()->notesCard()->isVisibleTo(page()));
}


}  // namespace
}  // namespace nak
