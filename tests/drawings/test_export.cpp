// One drawing path: the same painter into PNG, SVG, PDF and the recorded list.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "drawing_support.h"
#include "drawings/blueprint.h"
#include "drawings/export.h"
#include "drawings/zonemap.h"
#include "i18n/i18n.h"

using namespace nak::draw;
using nak::Dyn;
using namespace nak::testing_support;

namespace {

// Only two room names have a translation; every other string comes back unchanged, so a drawing
// made with it mixes Hindi and English.
Translate hindi() {
    Translate tr;
    tr.t = [](const std::string& s) -> std::string {
        if (s == "Kitchen") return "रसोई";
        if (s == "Bedroom") return "शयनकक्ष";
        return s;
    };
    return tr;
}

// The translation is captured by value because the returned function outlives the argument, which
// is often a temporary such as hindi(). The plan is fetched when the function paints, not when it
// is made.
PaintFn blueprintOf(const Translate& tr = {}) {
    return [tr](QPainter& p, const QRectF& a) { paintBlueprint(p, a, defaultHouse()["plan"], "Ground Floor", tr); };
}

}  // namespace

// Case does not matter, and the extension needs its dot: a bare "png" is Unknown.
TEST(Export, FormatByExtension) {
    EXPECT_EQ(formatOf("a/b.png"), ExportFormat::Png);
    EXPECT_EQ(formatOf("B.SVG"), ExportFormat::Svg);
    EXPECT_EQ(formatOf("x.pdf"), ExportFormat::Pdf);
    EXPECT_EQ(formatOf("x.json"), ExportFormat::Json);
    EXPECT_EQ(formatOf("x.gif"), ExportFormat::Unknown);
    EXPECT_EQ(formatOf("png"), ExportFormat::Unknown);
}

TEST(Export, SvgHoldsTheTranslatedLabels) {
    const QString svg = QString::fromUtf8(renderSvg(blueprintOf(hindi()), QSize(560, 840), "Ground Floor"));
    EXPECT_TRUE(svg.contains("रसोई"));
    EXPECT_TRUE(svg.contains("शयनकक्ष"));
    // The angle brackets limit the match to an element whose whole text is Kitchen, so the word
    // inside a longer text would not fail this.
    EXPECT_FALSE(svg.contains(">Kitchen<"));
    // The closing quote is left out on purpose of the match: more families may follow these two.
    EXPECT_TRUE(svg.contains("font-family=\"Roboto, 'Noto Sans Devanagari', "));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 560 840\""));
    const QString english = QString::fromUtf8(renderSvg(blueprintOf(), QSize(560, 840)));
    EXPECT_TRUE(english.contains("Kitchen"));
}

TEST(Export, EveryFormatIsWrittenToItsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b.png", "b.svg", "b.pdf", "b.json"}) {
        const QString path = dir.filePath(name);
        // An empty string means success; anything else is an error message.
        EXPECT_EQ(exportDrawing(blueprintOf(), QSize(400, 600), path), QString()) << name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // A file that was created but holds next to nothing would pass the open check, so a
        // minimum size is asked for too.
        EXPECT_GT(f.size(), 500) << name;
    }
    QImage png(dir.filePath("b.png"));
    EXPECT_EQ(png.size(), QSize(400, 600));
    QFile pdf(dir.filePath("b.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    QFile json(dir.filePath("b.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const Dyn rec = Dyn::parse(json.readAll().toStdString());
    EXPECT_EQ(rec["width"], 400);
    EXPECT_EQ(rec["height"], 600);
    EXPECT_FALSE(textsNamed(rec["items"], "Kitchen").empty());
}

// An unknown extension, a canvas with no width and a folder that does not exist must each return a
// message. The last case also shows that missing folders are not created.
TEST(Export, BadTargetsAreReported) {
    QTemporaryDir dir;
    EXPECT_FALSE(exportDrawing(blueprintOf(), QSize(400, 600), dir.filePath("b.gif")).isEmpty());
    EXPECT_FALSE(exportDrawing(blueprintOf(), QSize(0, 600), dir.filePath("b.png")).isEmpty());
    EXPECT_FALSE(exportDrawing(blueprintOf(), QSize(400, 600), dir.filePath("missing/dir/b.png")).isEmpty());
}

TEST(Export, ImageAndRecordAgreeOnWhereAFillIs) {
    // The zone map's East road strip, found in the record, is grey in the image.
    const Dyn& plan = defaultHouse()["plan"];
    const PaintFn zm = [&](QPainter& p, const QRectF& a) { paintZoneMap(p, a, plan, "Ground Floor"); };
    // Record and image use the same canvas size, so a recorded coordinate can be used directly as
    // a pixel position.
    const Dyn items = recordDrawing(zm, QSize(560, 840))["items"];
    const Dyn* road = nullptr;
    // The list needs a name of its own because road points into it and is read after the loop.
    const auto rects = itemsOfKind(items, "rect");
    for (const Dyn& r : rects)
        if (r["fill"] == "#a8a29e") road = &r;
    ASSERT_NE(road, nullptr);
    const QImage img = renderImage(zm, QSize(560, 840));
    // The middle of the strip is sampled, away from edges where antialiasing would blend the grey
    // with its neighbours.
    const QRgb px = img.pixel(int((*road)["x"].get<double>() + (*road)["w"].get<double>() / 2),
                              int((*road)["y"].get<double>() + (*road)["h"].get<double>() / 2));
    EXPECT_EQ(QColor(px).name(), "#a8a29e");
}

// A ratio of 2 doubles the pixels, 280 × 420 to 560 × 840, and the image carries the ratio, so its
// logical size stays as asked.
TEST(Export, DenseScreensGetMorePixelsOfTheSameDrawing) {
    const QImage img = renderImage(blueprintOf(), QSize(280, 420), 2.0);
    EXPECT_EQ(img.size(), QSize(560, 840));
    EXPECT_DOUBLE_EQ(img.devicePixelRatio(), 2.0);
}

TEST(Export, PainterDrawsIntoAnAreaOfALargerCanvas) {
    // Drawn into the right half, the left half stays untouched.
    const QImage img = renderImage(
        [](QPainter& p, const QRectF&) { paintBlueprint(p, QRectF(300, 0, 300, 400), defaultHouse()["plan"], "Ground Floor"); },
        QSize(600, 400));
    EXPECT_EQ(QColor(img.pixel(100, 200)).name(), "#ffffff");
    // Three pixels inside the area's top left corner the sheet's own colour shows, which differs
    // from the white that fills the canvas.
    EXPECT_EQ(QColor(img.pixel(303, 3)).name(), "#fffdf8");
}

TEST(Export, PagesFitTheDrawingKeepingItsProportions) {
    // A 560 × 840 drawing on a 1000 × 1000 page (96 dpi): scaled by 1000/840,
    // centred across.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buf);
    pdf.setResolution(96);
    // 750 points are 750 / 72 inches, which at 96 dots per inch makes 1000 pixels. With the
    // margins at zero the whole page is available.
    pdf.setPageSize(QPageSize(QSizeF(750, 750), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QRectF seen;
    QTransform tx;
    paintOnPage(
        [&](QPainter& p, const QRectF& a) {
            // The callback draws nothing; it keeps the area and transform it was given so they can
            // be checked after paintOnPage returns.
            seen = a;
            tx = p.worldTransform();
        },
        QSize(560, 840), pdf);
    // The painter still sees the drawing's own size; the fit to the page lies wholly in the
    // transform.
    EXPECT_EQ(seen, QRectF(0, 0, 560, 840));
    const double s = 1000.0 / 840;
    EXPECT_NEAR(tx.m11(), s, 1e-9);
    // The scaled width is 560 × 1000 / 840 = 666.7, so the left edge lands at 500 - 333.3 = 166.7.
    // The height fills the page, so the top stays at 0.
    EXPECT_NEAR(tx.map(QPointF(0, 0)).x(), 500 - 280 * s, 1e-6);
    EXPECT_NEAR(tx.map(QPointF(0, 0)).y(), 0, 1e-6);
}

TEST(Export, SheetProportions) {
    const Dyn& plan = defaultHouse()["plan"];
    EXPECT_DOUBLE_EQ(BlueprintPainter::aspect(plan), 40.0 / 60.0);
    EXPECT_DOUBLE_EQ(ZoneMapPainter::aspect(plan), 40.0 / 60.0);
    // A copy is changed because the house is shared with the other tests.
    Dyn withSetback = plan;
    withSetback["setback"] = 5.0;
    // The setback of 5 adds 20 to both sides of the 40 × 60 sheet, moving the aspect from 0.667 to
    // 0.75. A plan with no data falls back to 1.
    EXPECT_DOUBLE_EQ(BlueprintPainter::aspect(withSetback), 60.0 / 80.0);
    EXPECT_DOUBLE_EQ(BlueprintPainter::aspect(Dyn::object()), 1.0);
}

TEST(Export, CurrentTranslationFollowsTheLanguage) {
    ASSERT_TRUE(nak::loadCatalogText(R"({"hi": {"Kitchen": "रसोई", "Courtyard": "आँगन"}})"));
    nak::setLang("hi");
    // The object looks up the language at each call rather than fixing it here: the same tr gives
    // Hindi now and English after setLang("en") below.
    const Translate tr = Translate::current();
    EXPECT_EQ(tr.text("Kitchen"), "रसोई");
    // A label is translated part by part around the slash, so the catalogue needs no entry for the
    // pair. A name without an entry, like Store, is returned as it is.
    EXPECT_EQ(tr.label("Kitchen / Courtyard"), "रसोई / आँगन");
    EXPECT_EQ(tr.text("Store"), "Store");
    nak::setLang("en");
    EXPECT_EQ(tr.text("Kitchen"), "Kitchen");
    EXPECT_EQ(Translate{}.label("Kitchen / Courtyard"), "Kitchen / Courtyard");
}

namespace {

// Each <text> element's font list and the text it holds.
std::vector<std::pair<QString, QString>> svgTexts(const QString& svg) {
    std::vector<std::pair<QString, QString>> out;
    // The text group stops at the first "<", so an element with nested tags is not matched.
    // Entities stay escaped in the captured text.
    static const QRegularExpression re(QStringLiteral("<text[^>]*font-family=\"([^\"]*)\"[^>]*>([^<]*)</text>"));
    for (auto it = re.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.captured(1), m.captured(2));
    }
    return out;
}

}  // namespace

TEST(Export, SvgNamesTheEmojiFaceOnlyForTextsThatHoldAnEmoji) {
    const PaintFn paint = [](QPainter& c, const QRectF& area) {
        blueprintOf()(c, area);
        _text(c, QString::fromUtf8("🚪 Main gate"), QPointF(100, 100), 12, {});
        // The multiplication sign is outside ASCII but no emoji, so a check for mere non-ASCII
        // characters would wrongly name the emoji face here.
        _text(c, QStringLiteral("12×22 ft"), QPointF(100, 130), 12, {});
    };
    const auto texts = svgTexts(QString::fromUtf8(renderSvg(paint, QSize(560, 840))));
    // Without this the loop below would pass on an empty list, for example if the pattern stopped
    // matching the SVG.
    ASSERT_GT(texts.size(), 10u);
    int emoji = 0;
    for (const auto& [fonts, text] : texts) {
        EXPECT_TRUE(fonts.startsWith(QStringLiteral("Roboto, 'Noto Sans Devanagari'"))) << fonts.toStdString();
        const bool named = fonts.contains(QStringLiteral("Noto Color Emoji"));
        // Checked both ways: the face must be present with an emoji and absent without one.
        EXPECT_EQ(named, holdsEmoji(text)) << text.toStdString() << " in " << fonts.toStdString();
        emoji += named;
    }
    // The gate text is the only one counted, so the blueprint's own labels hold no emoji.
    EXPECT_EQ(emoji, 1);
}
