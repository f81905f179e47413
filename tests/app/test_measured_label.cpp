// The label that remembers its heights: what it measures is what a QLabel
// measures, and a new text, font or margin is measured afresh.
#include <gtest/gtest.h>

#include <QLabel>

#include "app/components/measured_label.h"
#include "app/theme.h"

namespace {

using nak::app::MeasuredLabel;

const QString kShort = QStringLiteral("🔍 Double-click the plan to zoom");
const QString kLong = QStringLiteral(
    "🔍 Double-click the plan to zoom   🛏 furniture placed per Vediza   ◜ door + swing   🟡 courtyard / "
    "Brahmasthan   ● main entrance   ┅ dashed = below ground (sump / septic)");

// A plain QLabel set up the same way, for the heights it would give.
int plainHeight(const QString& text, Qt::TextFormat format, const QFont& font, int margin, int w) {
    QLabel l;
    l.setTextFormat(format);
    l.setWordWrap(true);
    l.setFont(font);
    l.setContentsMargins(margin, 0, margin, 0);
    l.setText(text);
    return l.heightForWidth(w);
}

TEST(MeasuredLabel, MeasuresAsALabelDoesAndFollowsEveryChange) {
    for (Qt::TextFormat format : {Qt::PlainText, Qt::RichText}) {
        SCOPED_TRACE(int(format));
        MeasuredLabel l;
        l.setTextFormat(format);
        l.setWordWrap(true);
        QFont small = nak::app::uiFont(12), big = nak::app::uiFont(20);
        l.setFont(small);
        l.setText(kShort);
        EXPECT_EQ(l.heightForWidth(300), plainHeight(kShort, format, small, 0, 300));
        EXPECT_EQ(l.heightForWidth(300), plainHeight(kShort, format, small, 0, 300));  // asked again
        // A longer text wraps to more lines at the same width.
        l.setText(kLong);
        EXPECT_EQ(l.heightForWidth(300), plainHeight(kLong, format, small, 0, 300));
        EXPECT_GT(l.heightForWidth(300), plainHeight(kShort, format, small, 0, 300));
        // A narrower width, a bigger font, wider margins: each measured again.
        EXPECT_EQ(l.heightForWidth(160), plainHeight(kLong, format, small, 0, 160));
        l.setFont(big);
        EXPECT_EQ(l.heightForWidth(300), plainHeight(kLong, format, big, 0, 300));
        l.setContentsMargins(40, 0, 40, 0);
        EXPECT_EQ(l.heightForWidth(300), plainHeight(kLong, format, big, 40, 300));
        EXPECT_EQ(l.sizeHint(), [&] {
            QLabel q;
            q.setTextFormat(format);
            q.setWordWrap(true);
            q.setFont(big);
            q.setContentsMargins(40, 0, 40, 0);
            q.setText(kLong);
            return q.sizeHint();
        }());
    }
}

}  // namespace
