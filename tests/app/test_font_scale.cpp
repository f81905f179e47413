// The window's fonts follow the user's system font size: a larger system
// font makes every text of the window larger by the same factor.
#include <QFontInfo>
#include <QLabel>

#include "app/components/inputs.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/theme.h"
#include "app_window_fixture.h"

namespace nak {
namespace {

TEST(FontScale, FollowsTheSystemFontsSize) {
    struct Case {
        double points;
        double scale;
    } cases[] = {{9, 1.0}, {10.5, 10.5 / 9}, {13.5, 1.5}, {18, 2.0}, {6, 0.8}, {40, 2.5}};
    for (const Case& c : cases) {
        QFont f;
        f.setPointSizeF(c.points);
        EXPECT_DOUBLE_EQ(app::fontScaleFor(f), c.scale) << c.points;
    }
    // A font given in pixels counts 4 pixels as 3 points.
    QFont px;
    px.setPixelSize(18);
    EXPECT_DOUBLE_EQ(app::fontScaleFor(px), 1.5);
}

class ScaledWindow : public testing_support::WindowTest {
protected:
    void SetUp() override {
        app::setFontScale(1.5);  // a 13.5 pt system font
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        app::setFontScale(1.0);
    }
};

TEST_F(ScaledWindow, EveryTextIsLargerByTheFactor) {
    EXPECT_EQ(app::uiFont(14).pixelSize(), 21);
    auto* plot = static_cast<app::PlotScreen*>(shell()->page(app::HomeShell::PlotTab));
    // The stepper's number, 15 px at the usual size.
    EXPECT_EQ(QFontInfo(plot->plotSection()->bedrooms()->valueLabel()->font()).pixelSize(), 23);
    EXPECT_EQ(app::headingFont(13).pixelSize(), 20);
}

}  // namespace
}  // namespace nak
