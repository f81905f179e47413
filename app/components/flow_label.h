#pragma once
// A word-wrapped label that lays its text out once per width and paints that
// layout, where a rich-text label builds a document and shapes its text again
// on every measure and every paint. A page of many wrapped lines stays quick
// to lay out and repaint.
//
// It reads plain text or the little markup the pages write: <b>…</b>,
// <span style='color:#rrggbb'>, <span style='color:#rrggbb;font-weight:700'>,
// <span style="font-family:'Name'">, <br>,
// and the entities &nbsp; &amp; &lt; &gt; &quot; &#39;. text() stays what was set.
#include <QLabel>
#include <QTextLayout>
#include <array>
#include <memory>
#include <utility>

namespace nak::app {

class FlowLabel : public QLabel {
public:
    // markup false: the text is shown as it is, '<' and '&' included.
    explicit FlowLabel(const QString& text = {}, QWidget* parent = nullptr, bool markup = true);
    ~FlowLabel() override;

    // A colour of its own for the text (invalid: the style's).
    void setTextColour(const QColor& c) {
        colour_ = c;
        update();
    }
    QColor textColour() const { return colour_; }

    // The text as shown: markup gone, entities resolved.
    QString plainText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void parse() const;
    // The text laid out at width w (content width, without margins).
    const QTextLayout& layoutFor(int w) const;

    mutable QString source_, plain_;
    bool markup_;
    QColor colour_;
    mutable bool parsed_ = false;
    mutable QList<QTextLayout::FormatRange> formats_;
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable int layoutWidth_ = -1, layoutHeight_ = 0, natural_ = -1;
    // The heights at the last few widths asked for: a layout asks several
    // widths in turn, and laying the text out again shapes it again.
    mutable std::array<std::pair<int, int>, 6> heights_{};
    mutable size_t nextHeight_ = 0;
};

}  // namespace nak::app
