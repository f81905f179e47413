// The word-wrapped label that lays its text out once per width: the little
// markup the pages write, wrapping, and painting its runs in their colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/components/flow_label.h"
#include "app/theme.h"

namespace {

using nak::app::FlowLabel;

struct MarkupCase {
    const char* source;
    bool markup;
    const char* shown;
};

TEST(FlowLabel, ShowsTheTextWithoutItsMarkup) {
    for (const MarkupCase& c : {
             MarkupCase{"<b>Kitchen</b> → <b>SE</b>&nbsp;&nbsp;South-East", true, "Kitchen → SE\u00a0\u00a0South-East"},
             MarkupCase{"<span style='color:#c81e1e;font-weight:700'>Weak</span> zone", true, "Weak zone"},
             MarkupCase{"Cost &amp; BOQ &lt;draft&gt; &quot;A&quot; &#39;B&#39;", true, "Cost & BOQ <draft> \"A\" 'B'"},
             MarkupCase{"a &bogus; & b", true, "a &bogus; & b"},  // what is not an entity stays
             MarkupCase{"<b>not markup</b> &amp;", false, "<b>not markup</b> &amp;"},
             MarkupCase{"<span style=\"font-family:'Noto Color Emoji'\">🔍</span> Tap a plan", true, "🔍 Tap a plan"},
             MarkupCase{"<b>💧 Sump</b>&nbsp;&nbsp;NE<br>Keep it clean", true, "💧 Sump\u00a0\u00a0NE\u2028Keep it clean"},
             MarkupCase{"", true, ""},
         }) {
        FlowLabel l(QString::fromUtf8(c.source), nullptr, c.markup);
        EXPECT_EQ(l.plainText(), QString::fromUtf8(c.shown)) << c.source;
        EXPECT_EQ(l.text(), QString::fromUtf8(c.source));  // text() stays what was set
    }
}

TEST(FlowLabel, WrapsToTheWidthAndFollowsANewText) {
    FlowLabel l(QStringLiteral("Indicative check against the limits you set — confirm with your local municipal "
                               "bylaw and a licensed architect."));
    l.setFont(nak::app::uiFont(14));
    const int line = l.heightForWidth(5000);
    EXPECT_GT(line, 0);
    EXPECT_GT(l.heightForWidth(120), 3 * line);  // many lines when narrow
    EXPECT_EQ(l.heightForWidth(5000), line);     // and one again when wide
    l.setText(QStringLiteral("Short"));
    EXPECT_EQ(l.plainText(), "Short");
    EXPECT_EQ(l.heightForWidth(120), line);
    l.setFont(nak::app::uiFont(28));
    const int big = l.heightForWidth(120);
    EXPECT_GT(big, line);  // a bigger font lays out again
    l.setContentsMargins(0, 10, 0, 6);
    EXPECT_EQ(l.heightForWidth(120), big + 16);  // and new margins count at once
}

TEST(FlowLabel, PaintsAColouredRunInItsColour) {
    FlowLabel l(QStringLiteral("<span style='color:#ff0000'>█████</span> plain"));
    l.setFont(nak::app::uiFont(20));
    l.resize(300, l.heightForWidth(300));
    QImage img(l.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    l.render(&img);
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width() / 3; ++x) {
            const QColor c = img.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 50);
}

}  // namespace
