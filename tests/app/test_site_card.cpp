// The site card on the Plan page and the site drawing of real sites: the
// figures, the sheets, the chips that choose the building every page shows,
// and what each sheet draws where.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/components/cards.h"
#include "app/components/layout.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/site_card.h"
#include "app_window_fixture.h"
#include "drawing_support.h"
#include "drawings/recorder.h"
#include "drawings/site.h"
#include "engine/numerics.h"

namespace nak {
namespace {

using app::HomeShell;
using namespace testing_support;

// Collects the widgets below root whose C++ type is T, tested with dynamic_cast so that T needs no
// Q_OBJECT of its own. The pointers are a snapshot and own nothing: once the page builds its
// widgets again they must be fetched anew.
template <class T>
std::vector<T*> findWidgets(QWidget* root) {
    std::vector<T*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) out.push_back(t);
    return out;
}

class SiteCardTest : public WindowTest {
protected:
    // Looks the card up on each call, so a test that made the page change asks again instead of
    // keeping an old pointer. Null means the Plan page holds no card; a hidden card is still
    // returned.
    app::SiteCard* card() const {
        auto all = findWidgets<app::SiteCard>(shell()->page(HomeShell::PlanTab));
        return all.empty() ? nullptr : all.front();
    }
    // Settling after the tab change gives the page its layout, without which sizes and click
    // positions would mean nothing.
    void showPlan() {
        shell()->setTab(HomeShell::PlanTab);
        settle();
    }
    // A retail shop with its home as a separate block on 60 × 90 ft, with
    // roads on the North and the East.
    void mixedTwoRoads() {
        store->update([](SavedInput& s) {
            s.biz = "retail";
            s.split = true;
            s.length = 60;
            s.breadth = 90;
            // The facing gives the North road; the side "R", to the right when facing North, gives
            // the East one.
            s.facing = "N";
            s.sides = {"R"};
        });
    }
};

TEST_F(SiteCardTest, AnApartmentShowsItsFiguresSheetsAndFlatTypes) {
    store->update([](SavedInput& s) {
        s.biz = "apartment";
        s.length = 120;
        s.breadth = 150;
    });
    showPlan();
    app::SiteCard* c = card();
    ASSERT_NE(c, nullptr);
    // Asks whether the card would show if its window did, so the answer does not depend on the
    // window's own state.
    ASSERT_TRUE(c->isVisibleTo(c->window()));
    EXPECT_EQ(c->title(), "Apartment building");
    const Dyn& site = store->site();
    EXPECT_EQ(findWidgets<app::StatCard>(c).size(), site["stats"].size());
    ASSERT_EQ(c->sheets().size(), site["sheets"].size());
    EXPECT_GE(c->sheets().size(), 2u);
    EXPECT_EQ(c->sheets()[1]->zoomTitle(), "Typical floor");
    // Each sheet is as tall as its width asks.
    for (app::PlanSheet* ps : c->sheets()) {
        // A real width shows that the layout has run; the height check below would say little
        // about a sheet that was never laid out.
        EXPECT_GT(ps->width(), 100);
        // One pixel of slack covers rounding between the wanted height and the one the layout
        // gave.
        EXPECT_NEAR(ps->height(), ps->heightForWidth(ps->width()), 1) << ps->zoomTitle().toStdString();
    }
    // Chips are for choosing between plans, so with fewer than two plans there are none at all,
    // rather than a single one.
    EXPECT_EQ(c->partChips().size(), site["plans"].size() >= 2 ? site["plans"].size() : 0u);
    // Headings carry the sheet's size in feet.
    bool heading = false;
    for (QLabel* l : findWidgets<QLabel>(c))
        heading = heading || l->text() == "🗺️ Typical floor · " + QString::fromStdString(gFmt(site["sheets"][1]["wft"].get<double>())) + "×" +
                                                QString::fromStdString(gFmt(site["sheets"][1]["hft"].get<double>())) + " ft";
    EXPECT_TRUE(heading);
}

TEST_F(SiteCardTest, ChoosingTheHomeShowsTheHomesPlanAndAnalyses) {
    mixedTwoRoads();
    showPlan();
    const Dyn& site = store->site();
    ASSERT_TRUE(site.is_object());
    EXPECT_EQ(site["kind"], "mixed");
    app::SiteCard* c = card();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title(), "Retail shop + Home");
    ASSERT_EQ(c->partChips().size(), site["plans"].size());
    int home = -1;
    for (size_t i = 0; i < site["plans"].size(); ++i)
        if (site["plans"][i]["role"] == "home") home = int(i);
    // Being found is not enough: the home must not be plan 0, because that chip is checked from
    // the start and clicking it would change nothing.
    ASSERT_GT(home, 0);
    EXPECT_TRUE(c->partChips()[0]->isChecked());
    EXPECT_TRUE(c->partChips()[size_t(home)]->text().startsWith("🏡 "));
    QTest::mouseClick(c->partChips()[size_t(home)], Qt::LeftButton);
    settle();
    EXPECT_EQ(store->selectedPart(), home);
    ASSERT_TRUE(store->current());
    // What the other pages read through current() must be the very plan the site holds for the
    // chosen part.
    EXPECT_EQ(store->current()->plan, store->site()["plans"][size_t(home)]["plan"]);
    // The balance does not follow the chip: it stays that of the whole site, whichever building is
    // shown.
    EXPECT_EQ(store->current()->balance, store->site()["balance"]);
    // The card is looked up again, since choosing a part may have changed the page.
    EXPECT_TRUE(card()->partChips()[size_t(home)]->isChecked());
    EXPECT_FALSE(card()->partChips()[0]->isChecked());
}

// A site sheet opens the same zoom page as the plan sheet: over the whole
// window, with the sheet's title, its zoom buttons and Back.
TEST_F(SiteCardTest, ASiteSheetOpensTheZoomPage) {
    store->update([](SavedInput& s) {
        s.biz = "apartment";
        s.length = 120;
        s.breadth = 150;
    });
    window->resize(900, 600);
    showPlan();
    app::SiteCard* c = card();
    ASSERT_NE(c, nullptr);
    ASSERT_GE(c->sheets().size(), 2u);
    app::PlanSheet* s = c->sheets()[1];
    // The click aims at the middle of the drawn sheet, given by sheetRect(), and not at the middle
    // of the widget around it.
    QTest::mouseClick(s, Qt::LeftButton, {}, s->sheetRect().center().toPoint());
    settle();
    auto* z = window->findChild<app::PlanZoomPage*>();
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->isVisible());
    // Equal to the window's own rectangle, so the page covers the title bar and navigation too.
    EXPECT_EQ(z->geometry(), window->rect());
    EXPECT_EQ(z->title(), "Typical floor");
    // The page opens without zoom or shift, which is the scale of 1 that the next step starts
    // from.
    EXPECT_TRUE(z->view()->matrix().isIdentity());
    QTest::mouseClick(z->zoomInButton(), Qt::LeftButton);
    // One press multiplies the scale by 1.5, so 1 becomes 1.5.
    EXPECT_DOUBLE_EQ(z->view()->scale(), 1.5);
    QTest::mouseClick(z->backButton(), Qt::LeftButton);
    // The event loop has to run before the page is searched for, so that it is really gone and not
    // just on its way out.
    settle();
    EXPECT_EQ(window->findChild<app::PlanZoomPage*>(), nullptr);
}

TEST_F(SiteCardTest, NoSiteNoCard) {
    // The default home is a single building without a site. The card still exists on the page and
    // is only hidden, which is why it is asserted non-null first.
    showPlan();
    app::SiteCard* c = card();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isVisibleTo(c->window()));
}

TEST(SiteCardTexts, PlanLabelsAndStatUnits) {
    // The role picks the icon. A flat's "sub" is added as its flat numbers; a tag follows the
    // title after a space, and an empty tag adds nothing, not even the space.
    EXPECT_EQ(app::SiteCard::_planLabel(Dyn{{"title", "Flat type A"}, {"sub", "1, 2"}, {"role", "flat"}}),
              "🚪 Flat type A · Flats 1, 2");
    EXPECT_EQ(app::SiteCard::_planLabel(Dyn{{"title", "Retail shop"}, {"tag", "N"}, {"role", "commercial"}}),
              "🏢 Retail shop N");
    EXPECT_EQ(app::SiteCard::_planLabel(Dyn{{"title", "Home"}, {"tag", ""}, {"role", "home"}}), "🏡 Home");
    // Text that is not a plain large figure passes through unchanged, here and for "12.5 acres"
    // below. 5000000 is grouped by its last three digits and then in pairs: 50,00,000.
    EXPECT_EQ(app::SiteCard::statValue("G+7 (stilt)"), "G+7 (stilt)");
    // Big figures read with the Indian grouping.
    EXPECT_EQ(app::SiteCard::statValue("5000000 sq ft"), "50,00,000 sq ft");
    EXPECT_EQ(app::SiteCard::statValue("12.5 acres"), "12.5 acres");
}

// ---- the site drawing of real sites ----

struct Sheet {
    // The drawing calls as recorded, each with its kind, place and colours, so the tests compare
    // data and not pixels.
    Dyn items;
    // Turns the sheet's feet into places in the recorded drawing. It holds only for the size the
    // items were recorded at.
    draw::Fit fit;
};

Sheet drawSheet(const Dyn& site, size_t index, QSize size = QSize(640, 560)) {
    // The painter gets one sheet but the gates of the whole site, so it is up to the painter which
    // sheets show them.
    draw::SitePainter p(site["sheets"][index], site["gates"]);
    // The fit is taken from the same painter and size as the recording; with another size every
    // expected place would be off.
    return {recordItems([&](QPainter& c, const QRectF& a) { p.paint(c, a); }, size.width(), size.height()),
            p.fitFor(QSizeF(size))};
}

// Every business, home and flat outline is stroked in its colour and wears
// its badge 7f under its top edge.
void expectOutlines(const Dyn& sheet, const Sheet& d) {
    for (const Dyn& o : sheet["outlines"]) {
        const std::string role = o["role"].get<std::string>();
        const QRectF r = d.fit.r(o["x"].get<double>(), o["y"].get<double>(), o["w"].get<double>(), o["h"].get<double>());
        const std::string col = draw::colourText(draw::siteRoleColour(role));
        bool stroked = false;
        // Only a rectangle without a fill counts as the outline, so a coloured area on the same
        // spot cannot stand in for it. Places are compared within 0.01 because they are
        // floating-point results.
        for (const Dyn& i : itemsOfKind(d.items, "rect"))
            stroked = stroked || (i["stroke"] == col && i["fill"].is_null() && std::abs(i["x"].get<double>() - r.x()) < 0.01 &&
                                  std::abs(i["w"].get<double>() - r.width()) < 0.01);
        EXPECT_TRUE(stroked) << o.dump();
        // Outlines of other roles need their stroke but carry no badge.
        if (role != "commercial" && role != "home" && role != "flat") continue;
        std::string text = o["label"].get<std::string>();
        // The badge reads as label and tag, such as "Retail shop N"; without a tag no space is
        // left at the end.
        if (!o["tag"].get<std::string>().empty()) text += " " + o["tag"].get<std::string>();
        bool badge = false;
        for (const Dyn& t : textsNamed(d.items, text))
            badge = badge || (t["color"] == col && std::abs(t["x"].get<double>() - r.center().x()) < 0.01 &&
                              std::abs(t["y"].get<double>() - (r.top() + 7 * d.fit.u)) < 0.01);
        EXPECT_TRUE(badge) << text;
    }
}

TEST_F(SiteCardTest, TheMixedSiteDrawsBothBlocksGatesAndTheDoor) {
    mixedTwoRoads();
    const Dyn site = store->site();
    ASSERT_TRUE(site.is_object());
    const Dyn& sheet = site["sheets"][0];
    const Sheet d = drawSheet(site, 0);
    expectOutlines(sheet, d);
    EXPECT_EQ(textsNamed(d.items, "Brahmasthan").size(), 1u);
    // Markers: dots in the door or gate colour at their points.
    for (const Dyn& m : sheet["markers"]) {
        const QPointF p = d.fit.p(m["x"].get<double>(), m["y"].get<double>());
        // A door has its own colour; every other kind of marker takes the gate's.
        const std::string col = m["kind"] == "door" ? "#b45309" : "#111827";
        bool dot = false;
        for (const Dyn& e : itemsOfKind(d.items, "ellipse"))
            dot = dot || (e["fill"] == col && std::abs(e["cx"].get<double>() - p.x()) < 0.01 &&
                          std::abs(e["cy"].get<double>() - p.y()) < 0.01);
        EXPECT_TRUE(dot) << m.dump();
    }
    // expectOutlines only checks the outlines it is given and would pass on an empty list, so the
    // presence of both blocks is checked separately.
    bool commercial = false, home = false;
    for (const Dyn& o : sheet["outlines"]) {
        commercial = commercial || o["role"] == "commercial";
        home = home || o["role"] == "home";
    }
    EXPECT_TRUE(commercial && home);
}

TEST_F(SiteCardTest, TheApartmentFloorBadgesEveryFlatAndHasNoRoads) {
    store->update([](SavedInput& s) {
        s.biz = "apartment";
        s.length = 120;
        s.breadth = 150;
    });
    const Dyn site = store->site();
    ASSERT_TRUE(site.is_object());
    const Sheet whole = drawSheet(site, 0);
    expectOutlines(site["sheets"][0], whole);
    EXPECT_EQ(textsNamed(whole.items, "Brahmasthan").size(), 1u);
    // Sheet 1 is a single floor and not the plot. The gates are handed to its painter as well, so
    // the missing "Main gate" shows that the painter leaves them out by itself.
    const Sheet floor = drawSheet(site, 1);
    expectOutlines(site["sheets"][1], floor);
    EXPECT_TRUE(textsNamed(floor.items, "Brahmasthan").empty());
    EXPECT_TRUE(textsNamed(floor.items, "Main gate").empty());
}

TEST_F(SiteCardTest, TheSocietyAndTheVillaDrawTheirAreas) {
    for (const char* biz : {"society", "villa"}) {
        store->update([biz](SavedInput& s) {
            s.biz = biz;
            s.length = 300;
            s.breadth = 300;
            s.villas = 6;
        });
        // Read again after each update, because the site belongs to the kind of building just set.
        const Dyn site = store->site();
        ASSERT_TRUE(site.is_object()) << biz;
        const Dyn& sheet = site["sheets"][0];
        const Sheet d = drawSheet(site, 0);
        expectOutlines(sheet, d);
        // Each non-room area is filled in its kind's colour at its place.
        for (const Dyn& r : sheet["rects"]) {
            // These are the room areas, which the colour check does not cover.
            if (r["kind"] == "util") continue;
            const QRectF box = d.fit.r(r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(), r["h"].get<double>());
            // The expected colour depends on both the kind and the code of the area.
            const std::string fill = draw::colourText(draw::siteRectColour(r["kind"].get<std::string>(), r["code"].get<std::string>()));
            EXPECT_NE(findRect(d.items, box.x(), box.y(), box.width(), box.height()), nullptr) << r.dump();
            // findRect only tells that some rectangle has this place and size, so the fill is
            // looked for separately at the same corner.
            bool filled = false;
            for (const Dyn& i : itemsOfKind(d.items, "rect"))
                filled = filled || (i["fill"] == fill && std::abs(i["x"].get<double>() - box.x()) < 0.01 &&
                                    std::abs(i["y"].get<double>() - box.y()) < 0.01);
            EXPECT_TRUE(filled) << biz << " " << r.dump();
        }
        EXPECT_EQ(textsNamed(d.items, "Brahmasthan").size(), 1u) << biz;
    }
}

}  // namespace
}  // namespace nak
