// The shared components: theme colours, the responsive grid, the drawing
// sheet, the number box's re-sync rule and the free-form canvas's snapping.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "app/components/cards.h"
#include "app/components/hud.h"
#include "app/components/icons.h"
#include "app/components/inputs.h"
#include "app/components/layout.h"
#include "app/pages/freeform_canvas.h"
#include "app/theme.h"

namespace nak {
namespace {

using namespace app;

// Most expectations are fixed channel values. The light accent is derived from the dark one by
// keeping 55 % of each channel: 255 gives 140.25, 194 gives 106.7 and 61 gives 33.55, which round
// to 140, 107 and 34. A change to the dark accent therefore has to be carried into the light one.
TEST(Theme, ColoursOfBothBrightnesses) {
    const HudColors dark = hudColors(true), light = hudColors(false);
    EXPECT_EQ(dark.accent, QColor(0xFF, 0xC2, 0x3D));
    EXPECT_EQ(light.accent, QColor(140, 107, 34));  // 45 % toward black
    EXPECT_EQ(dark.secondary, QColor(0x4D, 0xA3, 0xFF));
    EXPECT_EQ(dark.surface, QColor(0x0E, 0x14, 0x24));
    EXPECT_EQ(dark.window, QColor(0x07, 0x0A, 0x12));
    EXPECT_EQ(dark.bar, QColor(0x09, 0x0D, 0x18));
    EXPECT_EQ(dark.text, QColor(0xE7, 0xEC, 0xFA));
    EXPECT_EQ(dark.muted, QColor(0x93, 0xA0, 0xBE));
    EXPECT_EQ(dark.outline, QColor(0x26, 0x32, 0x4D));
    EXPECT_EQ(light.surface, QColor(Qt::white));
    EXPECT_EQ(light.window, QColor(0xF3, 0xF5, 0xFB));
    EXPECT_EQ(light.text, QColor(0x0B, 0x10, 0x20));
    EXPECT_EQ(light.muted, QColor(0x55, 0x60, 0x7A));
    EXPECT_EQ(light.outline, QColor(0xD5, 0xDB, 0xEA));
}

TEST(Theme, WidgetsReadTheirColoursBackFromThePalette) {
    for (bool dark : {true, false}) {
        QWidget w;
        w.setPalette(buildHudTheme(dark).palette);
        // The widget is given nothing but the palette, so colorsOf() has to recover even the
        // brightness from it. A colour that buildHudTheme() leaves out of the palette would show
        // up here as a mismatch.
        const HudColors c = colorsOf(&w), want = hudColors(dark);
        EXPECT_EQ(c.dark, dark);
        EXPECT_EQ(c.accent, want.accent);
        EXPECT_EQ(c.muted, want.muted);
        EXPECT_EQ(c.outline, want.outline);
        EXPECT_EQ(c.bar, want.bar);
    }
}

TEST(Theme, NeonGlowAndGlowText) {
    const auto g = neonGlow(QColor(255, 0, 0), 2.0);
    // This is an ASSERT because the lines below index both layers. The stronger, tighter layer
    // comes first, and the second has twice its blur at less than half its alpha.
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[0].color.alphaF(), 0.56, 0.01);
    EXPECT_EQ(g[0].blur, 36);
    EXPECT_NEAR(g[1].color.alphaF(), 0.24, 0.01);
    EXPECT_EQ(g[1].blur, 72);
    const TextStyle s = glowText(QColor(1, 2, 3));
    EXPECT_EQ(s.font.pixelSize(), 22);
    EXPECT_EQ(s.font.weight(), 800);
}

struct GridCase {
    int width, minCell, columns;
};

// The count is the width divided by the smallest cell, rounded down and then held between 1 and 4:
// 599 / 150 gives 3, 2000 / 150 gives 13 and so 4, and 50 / 170 gives 0 and so 1. Gaps play no
// part in it: 300 pixels count as two columns of 150, although a 12-pixel gap leaves 144 for each.
TEST(ResponsiveGrid, ColumnsFromTheWidthClampedToOneToFour) {
    for (const GridCase c : {GridCase{149, 150, 1}, GridCase{150, 150, 1}, GridCase{300, 150, 2},
                             GridCase{599, 150, 3}, GridCase{600, 150, 4}, GridCase{2000, 150, 4},
                             GridCase{519, 260, 1}, GridCase{520, 260, 2}, GridCase{50, 170, 1}}) {
        // The layout belongs to no widget here; columnsFor() needs only the smallest cell width
        // and the width it is asked about.
        ResponsiveGridLayout l(c.minCell);
        EXPECT_EQ(l.columnsFor(c.width), c.columns) << c.width << " / " << c.minCell;
    }
}

TEST(ResponsiveGrid, EqualCellsTwelvePixelGapsAndSharedRowHeights) {
    std::vector<QWidget*> cells;
    // With three columns the rows hold 30, 50, 20 and 40, 10, so the tallest cell is neither first
    // nor last in its first row. The row heights become 50 and 40.
    for (int h : {30, 50, 20, 40, 10}) {
        auto* w = new QWidget;
        w->setMinimumHeight(h);
        cells.push_back(w);
    }
    ResponsiveGrid grid(cells, 150);
    grid.resize(480, 400);  // three columns of (480 − 24) / 3 = 152
    // The grid is not shown, so the test places the layout itself instead of waiting for a layout
    // pass.
    grid.grid()->setGeometry(QRect(0, 0, 480, 400));
    // The cell asked for a height of 30 but gets the row's 50. The third cell, which asked for 20,
    // is stretched in the same way, and its x is two cells and two gaps: 2 × (152 + 12) = 328.
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 152, 50));
    EXPECT_EQ(cells[2]->geometry(), QRect(328, 0, 152, 50));
    EXPECT_EQ(cells[1]->geometry().topLeft(), QPoint(164, 0));
    EXPECT_EQ(cells[2]->geometry().topLeft(), QPoint(328, 0));
    // The second row starts below the tallest cell of the first, after a 12-pixel gap.
    EXPECT_EQ(cells[3]->geometry().topLeft(), QPoint(0, 62));
    // Two cells in the last row still sit on the three-column raster: the second starts at 152 +
    // 12 = 164 and does not widen into the free third place.
    EXPECT_EQ(cells[4]->geometry().topLeft(), QPoint(164, 62));
    // The last row's cells keep the width of a full row's.
    EXPECT_EQ(cells[4]->geometry().width(), 152);
    // The answer comes from the cells and the gap, 102 in total, and not from the height of 400
    // the widget was given.
    EXPECT_EQ(grid.grid()->heightForWidth(480), 50 + 12 + 40);
}

TEST(ResponsiveGrid, FittingCellsGiveUpColumnsRatherThanCutAText) {
    std::vector<QWidget*> cells;
    for (int i = 0; i < 4; ++i) {
        auto* w = new QWidget;
        w->setMinimumSize(i == 2 ? 260 : 100, 20);  // one chip wants 260 px
        cells.push_back(w);
    }
    ResponsiveGrid grid(cells, 170);
    // 800 / 170 rounds down to 4, although four columns would leave (800 − 36) / 4 = 191 pixels
    // for the chip that wants 260.
    EXPECT_EQ(grid.grid()->columnsFor(800), 4);  // by the 170-pixel rule alone
    grid.grid()->setFitContents(true);
    EXPECT_EQ(grid.grid()->columnsFor(800), 2);  // (800 − 12·2) / 3 = 258 < 260
    // 532 is the narrowest width that still takes two columns; one pixel less leaves 259.5 for
    // each, and the grid falls back to one.
    EXPECT_EQ(grid.grid()->columnsFor(532), 2);  // (532 − 12) / 2 = 260
    EXPECT_EQ(grid.grid()->columnsFor(531), 1);
    // Placing the cells has to use the same reduced count as columnsFor(): two columns of (800 −
    // 12) / 2 = 394 pixels.
    grid.grid()->setGeometry(QRect(0, 0, 800, 200));
    EXPECT_GE(cells[2]->width(), 260);
}

TEST(ResponsiveGrid, AHeightAskedBeforeACellIsAddedIsAskedAnew) {
    std::vector<QWidget*> cells;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        w->setMinimumHeight(20);
        cells.push_back(w);
    }
    ResponsiveGrid grid(cells, 150);
    // This first question gives the layout a height it could keep for width 480. The same width is
    // asked again below, where an answer kept from here would be wrong.
    EXPECT_EQ(grid.grid()->heightForWidth(480), 20);  // one row of three
    auto* more = new QWidget(&grid);
    more->setMinimumHeight(40);
    // 480 pixels hold three columns, so the fourth cell opens a second row and adds its own 40 and
    // one gap.
    grid.grid()->addWidget(more);
    EXPECT_EQ(grid.grid()->heightForWidth(480), 20 + 12 + 40);
}

TEST(SlimScrollBar, PaintsItsHandleWhereTheStylePutsItAndNothingWhenThereIsNoRange) {
    QWidget host;
    host.setPalette(buildHudTheme(false).palette);
    auto* bar = new SlimScrollBar(&host);
    bar->setPalette(host.palette());
    bar->resize(10, 300);
    bar->setRange(0, 100);
    // A page step as long as the range leaves a handle clearly shorter than the 300-pixel bar.
    // With the value at 0 it lies at the top, so the last pixel row is free of it.
    bar->setPageStep(100);
    bar->setValue(0);
    QImage img(bar->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // The empty render flags leave out the widget background that render() draws by default. With
    // it the alpha checks below could not tell painted pixels from untouched ones.
    bar->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    // The option repeats by hand the range, page step and value set on the bar, so that the style
    // answers for the same state. Change both together, or the handle rectangle belongs to another
    // bar.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = 0;
    opt.maximum = 100;
    opt.pageStep = 100;
    opt.sliderPosition = opt.sliderValue = 0;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    // An empty rectangle has no useful centre to sample, so the test stops here in that case.
    ASSERT_FALSE(handle.isEmpty());
    EXPECT_EQ(img.pixelColor(handle.center()).rgb(), colorsOf(bar).outline.rgb());
    EXPECT_EQ(img.pixelColor(5, 299).alpha(), 0);  // below the handle: the page shows through
    bar->setRange(0, 0);
    // The image is cleared first, since the handle of the earlier drawing would otherwise still be
    // in it.
    img.fill(Qt::transparent);
    bar->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(img.pixelColor(handle.center()).alpha(), 0);
}

// A card's icon drawn as a symbol without colour glyphs takes the text colour
// of the theme it is shown in, after the other theme drew it first.
TEST(SectionCardIcon, TakesTheTextColourOfTheCurrentTheme) {
    // Builds a card under one theme and returns the mean lightness of its icon. A result of -1
    // means that no pixel was inked, which the assertions below catch before the two themes are
    // compared.
    auto inkOf = [](bool dark) {
        SectionCard card(QStringLiteral("Bylaw compliance check"), QStringLiteral("●"));
        card.setPalette(buildHudTheme(dark).palette);
        QLabel* icon = nullptr;
        for (QLabel* l : card.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("●")) icon = l;
        // An ASSERT cannot be used here, since it returns void and this lambda returns a double.
        // The failure is recorded and the next line leaves by hand, before the null pointer is
        // used.
        EXPECT_TRUE(icon);
        if (!icon) return 0.0;
        // The card is not shown and so has laid nothing out; the label needs a size of its own
        // before it can be drawn.
        icon->resize(icon->sizeHint());
        QImage img(icon->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        icon->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
        // Pixels with an alpha of 128 or less are skipped, so the faint edges of the symbol do not
        // blur the average.
        double sum = 0, n = 0;  // the mean lightness of the inked pixels
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).alpha() > 128) sum += img.pixelColor(x, y).lightnessF(), ++n;
        return n ? sum / n : -1.0;
    };
    // The order matters: the dark card is drawn first, so a picture wrongly kept for the symbol
    // would give the light card the same lightness.
    const double onDark = inkOf(true), onLight = inkOf(false);
    ASSERT_GE(onDark, 0);
    ASSERT_GE(onLight, 0);
    EXPECT_GT(onDark, onLight + 0.3);  // light ink on the dark theme, dark ink on the light one
}

TEST(PlanSheet, AspectIsClampedAndWidthCapped) {
    int painted = 0;
    QRectF area;
    // An aspect of 5.0 is wider than the sheet allows and is held at 2.4 already in the
    // constructor; setAspect() applies the lower end, 0.45, as well.
    PlanSheet sheet([&](QPainter&, const QRectF& r) { ++painted, area = r; }, 5.0, 420);
    EXPECT_EQ(sheet.aspect(), 2.4);
    sheet.setAspect(0.1);
    EXPECT_EQ(sheet.aspect(), 0.45);
    sheet.setAspect(2.0);
    // The height is the capped width divided by the aspect: 420 / 2.0 = 210. Below the cap the
    // given width counts, so 300 gives 150.
    EXPECT_EQ(sheet.heightForWidth(1000), 210);  // the width stops at 420
    EXPECT_EQ(sheet.heightForWidth(300), 150);
    sheet.resize(600, 210);
    QImage img(600, 210, QImage::Format_ARGB32);
    sheet.render(&img);
    EXPECT_EQ(painted, 1);
    // The drawing area is centred in the wider widget: (600 − 420) / 2 = 90 pixels stay free on
    // either side.
    EXPECT_EQ(area, QRectF(90, 0, 420, 210));
}

TEST(PlanSheet, ZoomBadgeOpensTheZoomWithTitleAndPainter) {
    QString title;
    PlanSheet sheet([](QPainter&, const QRectF&) {}, 1.0, 400, "Blueprint");
    // The title is kept only when a painter came with it, so the one comparison below checks both
    // arguments.
    sheet.onZoom = [&](const QString& t, const SheetPainter& p) { title = p ? t : QString(); };
    sheet.resize(400, 400);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(title, "Blueprint");
    // A sheet without a title does not open a zoom. Its handler would overwrite the shared title
    // with "opened", so finding the earlier "Blueprint" shows that it was not called.
    PlanSheet plain([](QPainter&, const QRectF&) {}, 1.0, 400);
    plain.onZoom = [&](const QString&, const SheetPainter&) { title = "opened"; };
    plain.resize(400, 400);
    QTest::mouseClick(&plain, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(title, "Blueprint");
}

TEST(NumBox, StartsWithTheShortNumberText) {
    NumBox box("Max FSI", 1.75, 0.5, 5, nullptr);
    EXPECT_EQ(box.field()->text(), "1.75");
    NumBox whole("Length (ft)", 40.0, 5, 100000, nullptr);
    EXPECT_EQ(whole.field()->text(), "40");
}

// The box leaves the user's text alone when setValue() brings the value it already has, and
// replaces it when the value is a different one. Without that rule a page rebuilt after a
// keystroke would rewrite a half-typed number.
TEST(NumBox, ResyncKeepsTheUsersTextAndShowsOutsideChanges) {
    std::vector<double> got;
    NumBox box("Length (ft)", 40, 5, 100000, [&](double v) { got.push_back(v); });
    QLineEdit* f = box.field();
    // The selection makes the next key replace the 40 instead of adding to it.
    f->selectAll();
    QTest::keyClicks(f, "4");
    EXPECT_TRUE(got.empty());  // below the minimum
    box.setValue(40);          // the page rebuilds with the same value
    EXPECT_EQ(f->text(), "4");
    // The two keys make the texts "45" and "45.", and both parse to 45. Each edit is reported, so
    // the value arrives twice.
    QTest::keyClicks(f, "5.");
    EXPECT_EQ(got, (std::vector<double>{45, 45}));
    box.setValue(45);
    EXPECT_EQ(f->text(), "45.");  // parses to exactly 45: left alone
    box.setValue(60);             // changed elsewhere
    EXPECT_EQ(f->text(), "60");
    f->setText("abc");
    box.setValue(60);             // the same value again: the text stays
    EXPECT_EQ(f->text(), "abc");
}

TEST(Stepper, ButtonsFollowTheRangeAndShowTheText) {
    std::vector<int> got;
    Stepper s("Bedrooms", 1, 1, 12, [&](int v) { got.push_back(v); });
    // The value starts at its lower limit, so there is nothing to step down to.
    EXPECT_FALSE(s.minus()->isEnabled());
    QTest::mouseClick(s.plus(), Qt::LeftButton);
    EXPECT_EQ(got, std::vector<int>{2});
    // The second argument is the text to show and may differ from the number; the buttons still
    // follow the number, here the upper limit.
    s.setValue(12, "12+");
    EXPECT_EQ(s.valueLabel()->text(), "12+");
    EXPECT_FALSE(s.plus()->isEnabled());
    EXPECT_TRUE(s.minus()->isEnabled());
}

TEST(TextBox, EveryEditReportsTheWholeText) {
    QString last;
    // The fourth argument is 1 here and 4 below, which gives a single-line and a multi-line field.
    // The key lands behind the "Ab" the box started with.
    TextBox one("Name", "hint", "Ab", 1, [&](const QString& s) { last = s; });
    QTest::keyClicks(one.field(), "c");
    EXPECT_EQ(last, "Abc");
    TextBox many("Rooms", "one per line", "", 4, [&](const QString& s) { last = s; });
    QTest::keyClicks(many.field(), "Cabin");
    // In the multi-line field Return becomes part of the text and arrives as a line break.
    QTest::keyClick(many.field(), Qt::Key_Return);
    QTest::keyClicks(many.field(), "Store");
    EXPECT_EQ(last, "Cabin\nStore");
}

TEST(BearingBox, EmptyClearsOutOfRangeIgnoredAndAClearedBearingEmptiesTheBox) {
    std::vector<std::optional<double>> got;
    BearingBox b(67.5, [&](std::optional<double> v) { got.push_back(v); });
    EXPECT_EQ(b.field()->text(), "67.5");
    b.field()->selectAll();
    QTest::keyClick(b.field(), Qt::Key_Backspace);
    ASSERT_EQ(got.size(), 1u);
    // An emptied box is reported as an absent value, not as 0, which could be taken for a real
    // bearing.
    EXPECT_FALSE(got[0]);
    // Neither the lone minus sign nor -1 reaches the callback, so the count stays at the one
    // report from the clearing.
    QTest::keyClicks(b.field(), "-1");
    EXPECT_EQ(got.size(), 1u);
    b.field()->setText("12");
    // The box is first synced to the 12 it shows, so that the absent value after it is a real
    // change and has to empty the text.
    b.sync(12.0, "help");
    b.sync(std::nullopt, "help");
    EXPECT_EQ(b.field()->text(), "");
}

// A tap is rounded to the nearest of fifty steps and then scaled to the span. At 33 pixels it is
// 33 / 6.4 = 5.16 steps, so step 5, and 5 × 60 / 50 = 6.0; at 47 pixels it is step 7, which gives
// 8.4.
TEST(FreeformCanvas, TapsSnapToFiftyStepsAndScaleToTheSpan) {
    // A 320-pixel square: one grid step is 6.4 pixels.
    EXPECT_EQ(snapCorner(33, 47, 320, 60), QPointF(6.0, 8.4));
    EXPECT_EQ(snapCorner(3.2, 0, 320, 60), QPointF(1.2, 0));   // a half step rounds away from zero
    // 330 pixels would be step 52 and lie outside the plot, so the result is held at the span; the
    // negative side is held at 0.
    EXPECT_EQ(snapCorner(330, -5, 320, 60), QPointF(60, 0));   // clamped to the square
    EXPECT_EQ(snapCorner(160, 160, 320, 100), QPointF(50, 50));
}

TEST(FreeformCanvas, PainterDrawsCornersInTheInk) {
    QImage img(200, 200, QImage::Format_ARGB32);
    // Black differs from both colours checked below, so each of them must have been drawn by
    // paintFreeform().
    img.fill(Qt::black);
    QPainter p(&img);
    // With a span of 60 on 200 pixels one unit is 3.33 pixels, which puts the corner at 10, 10 on
    // pixel 33, 33. The far pixel lies outside the triangle and shows the paper.
    paintFreeform(p, QRectF(0, 0, 200, 200), Dyn::parse("[[10,10],[50,10],[30,50]]"), 60);
    p.end();
    EXPECT_EQ(img.pixelColor(199, 199), QColor(0xFF, 0xFD, 0xF8));
    EXPECT_EQ(img.pixelColor(33, 33), QColor(0xB4, 0x53, 0x09));  // the first corner's dot
}

TEST(Cards, SectionTitleInUpperCaseAndEmptyStateText) {
    SectionCard card("Local bylaw limits & build rate");
    // The title is kept as it was given; only the label shows it in upper case.
    EXPECT_EQ(card.title(), "Local bylaw limits & build rate");
    bool found = false;
    for (QLabel* l : card.findChildren<QLabel*>()) found |= l->text() == "LOCAL BYLAW LIMITS & BUILD RATE";
    EXPECT_TRUE(found);
    EmptyState e(hudIcon(Icon::Inbox, Qt::yellow), "Nothing yet");
    EXPECT_EQ(e.text(), "Nothing yet");
    StatCard s("Area", "2,400", "sq ft");
    bool upper = false;
    for (QLabel* l : s.findChildren<QLabel*>()) upper |= l->text() == "AREA";
    EXPECT_TRUE(upper);
}

// A big value glows in its colour around the text, and the glow follows a
// new value (it is drawn once and kept while the label stays the same).
TEST(Cards, AValueGlowsAroundItsTextAndFollowsANewValue) {
    QWidget host;
    // On black, a red value near the label can only come from the glow.
    host.setStyleSheet("background: black;");
    auto* value = new QLabel("88", &host);
    applyTextStyle(value, glowText(QColor(255, 0, 0)));
    value->setGeometry(40, 40, 200, 60);
    host.resize(280, 140);
    auto grab = [&] { return host.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage one = grab();
    // Red around the text: the glow reaches past the label's own box.
    int glow = 0;
    // The label starts at x = 40, so this strip of 20 columns lies wholly to its left.
    for (int x = 20; x < 40; ++x)
        for (int y = 40; y < 100; ++y) glow += qRed(one.pixel(x, y)) > 8;
    EXPECT_GT(glow, 0);
    EXPECT_EQ(grab(), one);  // drawn the same again
    value->setText("888888");
    EXPECT_NE(grab(), one);
}

// An icon's pictures are kept, each for its own size, mode and state: the
// checked tab is drawn in its "on" colour and a disabled button faded, in
// whatever order they are asked for.
TEST(VectorIconTest, EachSizeModeAndStateHasItsOwnPicture) {
    // The painter fills a 24 by 24 box whatever size is asked for, so the centre pixel shows the
    // chosen colour at 16 and 48 pixels too.
    const QIcon icon = vectorIcon([](QPainter& p, const QColor& c) { p.fillRect(QRectF(0, 0, 24, 24), c); },
                                  QColor(Qt::red), QColor(Qt::blue));
    struct Case {
        int size;
        QIcon::Mode mode;
        QIcon::State state;
        QColor centre;
    };
    QColor faded(Qt::red);
    faded.setAlphaF(0.4f);
    // The second round asks for the same pictures again, when they may come from those already
    // kept; one stored under the wrong size, mode or state would then appear.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : {Case{24, QIcon::Normal, QIcon::Off, Qt::red}, Case{24, QIcon::Normal, QIcon::On, Qt::blue},
                              Case{24, QIcon::Disabled, QIcon::Off, faded}, Case{48, QIcon::Normal, QIcon::On, Qt::blue},
                              Case{16, QIcon::Normal, QIcon::Off, Qt::red}}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " size " << c.size << " mode " << int(c.mode)
                                            << " state " << int(c.state));
            const QImage img = icon.pixmap(QSize(c.size, c.size), 1.0, c.mode, c.state).toImage();
            ASSERT_EQ(img.size(), QSize(c.size, c.size));
            const QColor got = img.pixelColor(c.size / 2, c.size / 2);
            // rgb() leaves the alpha out, so the colour and the fading of the disabled picture are
            // checked apart, the alpha with a small tolerance for rounding.
            EXPECT_EQ(got.rgb(), c.centre.rgb());
            EXPECT_NEAR(got.alphaF(), c.centre.alphaF(), 0.01);
        }
    }
}

}  // namespace
}  // namespace nak
