// The site drawing checked on what it records: colours of the areas, labels
// and badges at the points the fit gives, the markers and their labels, the
// Brahmasthan of the whole plot.
#include <gtest/gtest.h>

#include "drawing_support.h"
#include "drawings/recorder.h"
#include "drawings/site.h"
#include "engine/chakra.h"

namespace nak {
namespace {

using draw::SitePainter;
using namespace testing_support;

// The same 3:2 shape as the default plot of sheetOf, 90 by 60.
constexpr int W = 600, H = 400;

// Position and size are fractions of the plot, as d.fit.r and d.fit.p take them. The zone code
// matters for the fill of a "room"; the other kinds in these tests keep the default "C" and are
// coloured by kind.
Dyn rect(const std::string& label, const std::string& kind, double x, double y, double w, double h,
         const std::string& code = "C", const std::string& tag = "") {
    return {{"label", label}, {"tag", tag}, {"kind", kind}, {"code", code},
            {"x", x},         {"y", y},     {"w", w},       {"h", h}};
}

// Like rect, but with a role in place of kind and code. The role sets the colour of the badge, and
// the tag is added to its text.
Dyn outline(const std::string& label, const std::string& role, double x, double y, double w, double h,
            const std::string& tag = "") {
    return {{"label", label}, {"tag", tag}, {"role", role}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// The chakra is worked out from the same wft and hft as the sheet, so the two cannot disagree when
// a test passes another plot size.
Dyn sheetOf(Dyn rects, Dyn outlines, Dyn markers, Dyn roads, double wft = 90, double hft = 60) {
    return {{"title", "Site plan — whole plot"}, {"wft", wft}, {"hft", hft}, {"rects", std::move(rects)},
            {"outlines", std::move(outlines)}, {"markers", std::move(markers)}, {"roads", std::move(roads)},
            {"chakra", chakra(wft, hft, 0)}};
}

// Keeps the recorded items together with the fit that placed them, so a test can turn plot
// fractions into the pixels it expects.
struct Drawn {
    Dyn items;
    draw::Fit fit;
};

// The fit is asked of the same painter at the same W by H as the recording; at another size the
// expected positions would not match the items.
Drawn drawSheet(const Dyn& sheet, const Dyn& gates = Dyn::array()) {
    SitePainter p(sheet, gates);
    Drawn d;
    d.items = recordItems([&](QPainter& c, const QRectF& a) { p.paint(c, a); }, W, H);
    d.fit = p.fitFor(QSizeF(W, H));
    return d;
}

// Returns the first rect with this place and fill, or nullptr. The fill is checked to be a string
// first, since an unfilled rect records null. The result points into items, so the list must
// outlive it.
const Dyn* rectFilled(const Dyn& items, const QRectF& r, const std::string& fill) {
    for (const Dyn& i : items)
        if (i.value("kind", "") == "rect" && i.value("fill", Dyn()).is_string() && i["fill"] == fill &&
            std::abs(i["x"].get<double>() - r.x()) < 0.01 && std::abs(i["y"].get<double>() - r.y()) < 0.01 &&
            std::abs(i["w"].get<double>() - r.width()) < 0.01 && std::abs(i["h"].get<double>() - r.height()) < 0.01)
            return &i;
    return nullptr;
}

// All the rows share the code "C", so only the kind can account for the different fills. Even
// "odd", a kind no other test uses, must come out with a fill.
TEST(SiteDrawing, AreasTakeTheColourOfTheirKind) {
    const struct {
        const char* kind;
        const char* code;
        const char* fill;
    } cases[] = {{"open", "C", "#dcfce7"},  {"court", "C", "#ecfccb"}, {"water", "C", "#bae6fd"},
                 {"pave", "C", "#e7e5e4"},  {"road", "C", "#d6d3d1"},  {"service", "C", "#fed7aa"},
                 {"amenity", "C", "#ede9fe"}, {"tower", "C", "#cbd5e1"}, {"block", "C", "#d1fae5"},
                 {"trees", "C", "#bbf7d0"}, {"core", "C", "#e2e8f0"},  {"corridor", "C", "#f5f5f4"},
                 {"odd", "C", "#f8fafc"}};
    for (const auto& c : cases) {
        const Drawn d = drawSheet(sheetOf(Dyn::array({rect("Area", c.kind, 0.1, 0.2, 0.3, 0.4)}), Dyn::array(),
                                          Dyn::array(), Dyn::array()));
        const Dyn* r = rectFilled(d.items, d.fit.r(0.1, 0.2, 0.3, 0.4), c.fill);
        // Stops the test at the first kind that is not found, because r is read on the next line;
        // the message names the kind.
        ASSERT_NE(r, nullptr) << c.kind;
        EXPECT_EQ((*r)["stroke"], "#78716c") << c.kind;
    }
    // Rooms take the fill of their zone.
    const Drawn d = drawSheet(
        sheetOf(Dyn::array({rect("Kitchen", "room", 0.6, 0.6, 0.3, 0.3, "SE")}), Dyn::array(), Dyn::array(),
                Dyn::array()));
    EXPECT_NE(rectFilled(d.items, d.fit.r(0.6, 0.6, 0.3, 0.3), draw::colourText(draw::zoneFill("SE"))), nullptr);
    const auto kitchen = textsNamed(d.items, "Kitchen");
    ASSERT_EQ(kitchen.size(), 1u);
    // The label sits at the middle of the area: 0.6 + 0.3 / 2 = 0.75 on both axes.
    EXPECT_NEAR(kitchen[0]["x"].get<double>(), d.fit.p(0.75, 0.75).x(), 0.01);
    EXPECT_NEAR(kitchen[0]["y"].get<double>(), d.fit.p(0.75, 0.75).y(), 0.01);
}

TEST(SiteDrawing, ALaterAreaOverTheCentreHidesTheLabelButAUtilityDoesNot) {
    // The order of the list counts. The shop's centre is (0.25, 0.25), inside the court that comes
    // after it and covers 0.2 to 0.3. The office's centre, (0.75, 0.25), lies inside the well in
    // the same way, but a "util" area does not hide a label.
    const Dyn rects = Dyn::array({rect("Shop", "room", 0.0, 0.0, 0.5, 0.5, "NW"),
                                  rect("Open court", "court", 0.2, 0.2, 0.1, 0.1),
                                  rect("Office", "room", 0.5, 0.0, 0.5, 0.5, "NE"),
                                  rect("Well", "util", 0.7, 0.2, 0.1, 0.1)});
    const Drawn d = drawSheet(sheetOf(rects, Dyn::array(), Dyn::array(), Dyn::array()));
    EXPECT_TRUE(textsNamed(d.items, "Shop").empty());
    EXPECT_EQ(textsNamed(d.items, "Office").size(), 1u);
    // The utility is filled at 0.9 and edged with a dashed line.
    EXPECT_NE(rectFilled(d.items, d.fit.r(0.7, 0.2, 0.1, 0.1), draw::colourText(draw::withAlpha(draw::hexC("#e0f2fe"), 0.9))), nullptr);
}

TEST(SiteDrawing, TinyAreasGoUnlabelled) {
    // Narrow enough that the font would fall under 4.2 px; and too short.
    const Dyn rects = Dyn::array({rect("A very long label for a narrow strip", "pave", 0.0, 0.0, 0.05, 0.5),
                                  rect("Lawn", "open", 0.3, 0.0, 0.5, 0.005)});
    // Each area is too small in one direction only: the strip is 4.5 of the plot's 90 wide for a
    // label of 36 characters, while the lawn is 45 wide but just 0.3 of the 60 high.
    const Drawn d = drawSheet(sheetOf(rects, Dyn::array(), Dyn::array(), Dyn::array()));
    EXPECT_TRUE(textsNamed(d.items, "A very long label for a narrow strip").empty());
    EXPECT_TRUE(textsNamed(d.items, "Lawn").empty());
}

TEST(SiteDrawing, ManyTowersAndVillasGoWithoutBadgesWhileFlatsAlwaysHaveOne) {
    Dyn many = Dyn::array();
    // Ten towers, then ten villas, tagged 1 to 20. Each is 0.04 wide on a step of 0.05, so none of
    // them overlap.
    for (int i = 0; i < 20; ++i)
        many.push_back(outline(i < 10 ? "Tower" : "Villa", i < 10 ? "tower" : "villa", 0.05 * i, 0.1, 0.04, 0.1,
                               std::to_string(i + 1)));
    Drawn d = drawSheet(sheetOf(Dyn::array(), many, Dyn::array(), Dyn::array({"N"})));
    EXPECT_TRUE(itemsOfKind(d.items, "roundrect").empty());
    // Searching backwards from position 0 can only match at the very start, so npos means that the
    // text does not begin with "Tower".
    for (const Dyn& t : itemsOfKind(d.items, "text")) EXPECT_EQ(t["text"].get<std::string>().rfind("Tower", 0), std::string::npos);

    Dyn flats = Dyn::array();
    // Eight flats in two rows of four: i % 4 gives the column and the integer division i / 4 the
    // row. For i = 2 that is x = 0.5, y = 0 and the tag "3 · A", the flat looked up below.
    for (int i = 0; i < 8; ++i)
        flats.push_back(outline("Flat", "flat", (i % 4) * 0.25, (i / 4) * 0.5, 0.25, 0.5, std::to_string(i + 1) + " · A"));
    d = drawSheet(sheetOf(Dyn::array(), flats, Dyn::array(), Dyn::array(), 80, 60));
    EXPECT_EQ(itemsOfKind(d.items, "roundrect").size(), 8u);
    // The badge's text is the label, a space and the tag.
    const auto badge = textsNamed(d.items, "Flat 3 · A");
    ASSERT_EQ(badge.size(), 1u);
    EXPECT_EQ(badge[0]["color"], "#7c3aed");
    EXPECT_EQ(badge[0]["weight"], 700);
    // Centred on the outline, 7f under its top edge.
    const QRectF box = d.fit.r(0.5, 0.0, 0.25, 0.5);
    EXPECT_NEAR(badge[0]["x"].get<double>(), box.center().x(), 0.01);
    EXPECT_NEAR(badge[0]["y"].get<double>(), box.top() + 7 * d.fit.u, 0.01);
    // A floor sheet has no Brahmasthan of the plot.
    EXPECT_TRUE(textsNamed(d.items, "Brahmasthan").empty());
}

TEST(SiteDrawing, MarkerLabelsSitBesideTheirPoints) {
    // One marker lies on the top edge, one on the right, one inside and one on the bottom, because
    // the side a label takes depends on where its point is.
    const Dyn markers = Dyn::array({Dyn{{"label", "Main gate"}, {"x", 0.3}, {"y", 0.0}, {"kind", "gate"}},
                                    Dyn{{"label", "Side gate"}, {"x", 1.0}, {"y", 0.5}, {"kind", "gate"}},
                                    Dyn{{"label", "Family door"}, {"x", 0.5}, {"y", 0.6}, {"kind", "door"}},
                                    Dyn{{"label", "Home"}, {"x", 0.2}, {"y", 1.0}, {"kind", "gate"}}});
    // The lower block shares the name "Home" with the fourth marker, which sets up the check that
    // the name is written only once.
    const Dyn outlines = Dyn::array({outline("Shop", "commercial", 0, 0, 1, 0.5), outline("Home", "home", 0, 0.5, 1, 0.5)});
    const Drawn d = drawSheet(sheetOf(Dyn::array(), outlines, markers, Dyn::array({"N", "E"})));
    const double f = d.fit.u;

    const auto main = textsNamed(d.items, "Main gate");
    ASSERT_EQ(main.size(), 1u);
    // From the top edge the label goes right and down, into the plot.
    EXPECT_NEAR(main[0]["x"].get<double>(), d.fit.p(0.3, 0).x() + 6 * f, 0.01);
    EXPECT_NEAR(main[0]["y"].get<double>(), d.fit.p(0.3, 0).y() + 8 * f, 0.01);
    EXPECT_EQ(main[0]["align"], "left");
    EXPECT_EQ(main[0]["color"], "#111827");

    const auto side = textsNamed(d.items, "Side gate");
    ASSERT_EQ(side.size(), 1u);
    // At the right edge the label turns to the left of its point and ends there, which is why its
    // alignment is "right"; written the other way it would run out of the plot.
    EXPECT_NEAR(side[0]["x"].get<double>(), d.fit.p(1, 0.5).x() - 6 * f, 0.01);
    EXPECT_NEAR(side[0]["y"].get<double>(), d.fit.p(1, 0.5).y() - 6 * f, 0.01);
    EXPECT_EQ(side[0]["align"], "right");

    const auto door = textsNamed(d.items, "Family door");
    ASSERT_EQ(door.size(), 1u);
    // A door's label has a colour of its own, while the gate above is written in #111827.
    EXPECT_EQ(door[0]["color"], "#b45309");

    // The gate named after the home block shows only its dot: the one "Home"
    // text is the block's badge.
    const auto home = textsNamed(d.items, "Home");
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0]["color"], "#059669");
    // Leaving out a label must not take the dot with it, so all four markers are counted. The
    // radius of 3.5·f keeps other ellipses out of the count.
    int dots = 0;
    for (const Dyn& e : itemsOfKind(d.items, "ellipse"))
        if (std::abs(e["rx"].get<double>() - 3.5 * f) < 0.01) ++dots;
    EXPECT_EQ(dots, 4);

    // The plot's Brahmasthan with its label over the middle ninth.
    const auto brahma = textsNamed(d.items, "Brahmasthan");
    ASSERT_EQ(brahma.size(), 1u);
    // The middle ninth runs from one third to two thirds on both axes, and its label stands 4·f
    // above the top edge.
    EXPECT_NEAR(brahma[0]["y"].get<double>(), d.fit.p(0.5, 1.0 / 3).y() - 4 * f, 0.01);
    EXPECT_EQ(brahma[0]["color"], "#b45309");
    EXPECT_NE(rectFilled(d.items, d.fit.r(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3), draw::colourText(draw::withAlpha(draw::hexC("#fde68a"), 0.18))), nullptr);
}

TEST(SiteDrawing, NothingToDrawLeavesTheBackground) {
    // Null stands for both the sheet and the gates, where the other tests pass at least an empty
    // array for the gates.
    const Dyn none;
    const Dyn items = recordItems([&](QPainter& c, const QRectF& a) { SitePainter(none, none).paint(c, a); }, W, H);
    // Something must still be recorded, or the check for no text would also pass on a painter that
    // drew nothing at all.
    EXPECT_FALSE(items.empty());
    EXPECT_TRUE(itemsOfKind(items, "text").empty());
}

}  // namespace
}  // namespace nak
