// The colour pairs of both themes measured against the WCAG 2 thresholds:
// body text at least 4.5 : 1, input borders and other parts of the controls
// at least 3 : 1. The colours are read back from real widgets under the
// theme's palette and style sheet, and the blueprint's court label from a
// rendered drawing.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

#include "app/components/nav.h"
#include "app/pages/plan_drawing.h"
#include "app/pages/text_grid.h"
#include "app/theme.h"
#include "drawings/blueprint.h"
#include "store/plan_store.h"

namespace nak {
namespace {

using app::HudColors;

// WCAG 2 relative luminance and contrast, written out here on their own.
double lum(const QColor& c) {
    auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
}
double ratio(const QColor& a, const QColor& b) {
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
// A colour with alpha, as it shows over an opaque background.
QColor over(const QColor& fg, const QColor& bg) {
    const double a = fg.alphaF();
    return QColor::fromRgbF(float(fg.redF() * a + bg.redF() * (1 - a)), float(fg.greenF() * a + bg.greenF() * (1 - a)),
                            float(fg.blueF() * a + bg.blueF() * (1 - a)));
}

TEST(Contrast, TheRatioIsWcags) {
    struct Case {
        QColor a, b;
        double want;
    } cases[] = {{Qt::black, Qt::white, 21.0}, {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
                 {QColor(0xA8, 0xA2, 0x9E), QColor(0xFE, 0xF9, 0xC3), 2.35}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ratio(c.a, c.b), c.want, 0.01);
        EXPECT_NEAR(app::contrastRatio(c.a, c.b), c.want, 0.01);
    }
}

class ThemeContrast : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const app::HudTheme t = app::buildHudTheme(GetParam());
        c = t.colors;
        qApp->setPalette(t.palette);
        qApp->setStyleSheet(t.styleSheet);
        host.resize(400, 300);
        host.show();
    }
    void TearDown() override {
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
    }
    // The field colour of the inputs, as the style sheet fills them.
    QColor field() const { return app::mix(c.surface, c.text, c.dark ? 0.04 : 0.02); }
    HudColors c;
    QWidget host;
};

TEST_P(ThemeContrast, TextAndControlPartsMeetTheirThresholds) {
    QLineEdit edit(&host);
    edit.setPlaceholderText("e.g. 67.5");
    edit.show();
    edit.ensurePolished();
    const QColor placeholder = over(edit.palette().color(QPalette::PlaceholderText), field());

    app::TextGrid grid({{}}, &host);
    grid.setHeader({"Room"});
    grid.show();
    grid.ensurePolished();
    const QColor header = over(app::colorsOf(&grid).muted, c.surface);
    // An error line ("5 – 1,00,000 ft" under a number box), as its style gives it.
    QLabel error("5 – 1,00,000 ft", &host);
    error.setProperty("danger", true);
    error.show();
    error.ensurePolished();
    const QColor danger = error.palette().color(QPalette::WindowText);
    const QColor cardTint = app::mix(c.surface, c.accent, c.dark ? 0.10 : 0.06);

    // The rail's selected label, in the colour its style sheet gives it.
    app::NavBar rail(true, {{"Plot", QIcon()}, {"Plan", QIcon()}}, nullptr, &host);
    const QRegularExpressionMatch m =
        QRegularExpression(":checked \\{ color: (#[0-9a-fA-F]{6})").match(rail.button(0)->styleSheet());
    ASSERT_TRUE(m.hasMatch()) << rail.button(0)->styleSheet().toStdString();
    const QColor selected(m.captured(1));
    const QColor selectedBack = over(app::withAlpha(c.accent, 0.14), c.bar);

    // The Design button as drawn: its background beside the text, and the
    // text's pixel that stands out most from it.
    QPushButton design("Design the Nakshara", &host);
    design.setProperty("filled", true);
    design.setFont(app::uiFont(15, 800));
    design.resize(360, 46);
    design.show();
    const QImage face = design.grab().toImage();
    const QColor designBack = face.pixelColor(face.width() - 8, face.height() / 2);
    QColor designText = designBack;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (ratio(face.pixelColor(x, y), designBack) > ratio(designText, designBack)) designText = face.pixelColor(x, y);
    // Borders as drawn: the middle of the left edge of a field, a chip and a segment.
    auto leftEdge = [](QWidget* w) {
        const QImage img = w->grab().toImage();
        return img.pixelColor(0, img.height() / 2);
    };
    edit.resize(160, 32);
    QPushButton chip("Front", &host), segment("G+1", &host);
    chip.setProperty("chip", true);
    segment.setProperty("segment", true);
    for (QPushButton* b : {&chip, &segment}) {
        b->setCheckable(true);
        b->resize(120, 32);
        b->show();
    }
    const QColor fieldEdge = leftEdge(&edit), chipEdge = leftEdge(&chip), segmentEdge = leftEdge(&segment);

    struct Pair {
        const char* what;
        QColor fg, bg;
        double least;
    } pairs[] = {
        {"body text on a card", c.text, c.surface, 4.5},
        {"muted text on a card", c.muted, c.surface, 4.5},
        {"muted text on the window", c.muted, c.window, 4.5},
        {"accent text on a card", c.accent, c.surface, 4.5},
        {"accent text on the window", c.accent, c.window, 4.5},
        {"accent text on a tinted card", c.accent, cardTint, 4.5},
        {"error text on the window", danger, c.window, 4.5},
        {"error text on a card", danger, c.surface, 4.5},
        {"error outline on a field", c.danger, field(), 3.0},
        {"placeholder in a field", placeholder, field(), 4.5},
        {"table header on a card", header, c.surface, 4.5},
        {"table header on a tinted card", header, cardTint, 4.5},
        {"selected rail label", selected, selectedBack, 4.5},
        {"Design button text", designText, designBack, 4.5},
        {"input border on its field", fieldEdge, field(), 3.0},
        {"input border on a card", fieldEdge, c.surface, 3.0},
        {"chip border on a card", chipEdge, c.surface, 3.0},
        {"segment border on the window", segmentEdge, c.window, 3.0},
    };
    for (const Pair& p : pairs)
        EXPECT_GE(ratio(p.fg, p.bg), p.least)
            << (c.dark ? "dark: " : "light: ") << p.what << " " << p.fg.name().toStdString() << " on "
            << p.bg.name().toStdString() << " = " << ratio(p.fg, p.bg);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrast, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

TEST(Contrast, TheBlueprintsCourtyardLabelReads) {
    // A cut corner draws the blueprint grid, whose centre cell is the courtyard.
    PlanStore store(nullptr);
    store.init();
    store.update([](SavedInput& s) { s.corners = Dyn{{"NE", "cut"}}; });
    ASSERT_TRUE(store.current());
    const Dyn& plan = store.current()->plan;
    // The drawing with and without the label: the pixels that differ are the label's.
    auto render = [&](bool label) {
        draw::Translate tr = app::uiTranslate();
        if (!label) tr.t = [](const std::string& s) { return s == "Courtyard" ? std::string() : s; };
        QImage img(2400, 3400, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw::paintBlueprint(p, QRectF(0, 0, img.width(), img.height()), plan, "Ground Floor", tr);
        return img;
    };
    const QImage with = render(true), without = render(false);
    const QColor fill = draw::zoneFill("C");
    QColor label = fill;
    int differing = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y) && without.pixelColor(x, y) == fill) {
                ++differing;
                if (ratio(with.pixelColor(x, y), fill) > ratio(label, fill)) label = with.pixelColor(x, y);
            }
    ASSERT_GT(differing, 100) << "the label was not found on the court's fill";
    EXPECT_GE(ratio(label, fill), 4.5) << label.name().toStdString() << " on " << fill.name().toStdString();
}

}  // namespace
}  // namespace nak
