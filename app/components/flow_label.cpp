/*
 * Reduces a label's text to plain characters plus format ranges, wraps them with a single
 * QTextLayout, and uses the result for both measuring and painting. parse() fills plain_ and
 * formats_, and layoutFor() breaks them into lines at a content width, recording the height and
 * the natural width. These results are mutable members because const measuring methods fill them
 * on demand. A changed text is noticed by comparison in parse(), while changeEvent() drops the
 * measurements when the font, style or direction changes.
 */
#include "app/components/flow_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <vector>

namespace nak::app {

namespace {

// A default Style asks for nothing special, and parse() writes no format range for such a run.
struct Style {
    bool bold = false;
    QColor colour;  // invalid: the label's own
    QString family;  // empty: the label's own
    bool operator==(const Style& o) const { return bold == o.bold && colour == o.colour && family == o.family; }
};

// The style a start tag asks for on top of `base`.
Style styleOf(QStringView tag, Style base) {
    if (tag == u"b" || tag == u"strong") {
        base.bold = true;
        return base;
    }
    const qsizetype c = tag.indexOf(u"color:");
    if (c >= 0) {
        // Skips the six characters of the property name, then reads letters, digits and '#'. In
        // "color:#ff0000;font-weight:700" it stops at the semicolon and gets #ff0000. A value Qt
        // cannot read leaves the inherited colour.
        qsizetype i = c + 6;
        while (i < tag.size() && tag[i] == u' ') ++i;
        qsizetype j = i;
        while (j < tag.size() && (tag[j].isLetterOrNumber() || tag[j] == u'#')) ++j;
        const QColor col = QColor::fromString(tag.mid(i, j - i));
        if (col.isValid()) base.colour = col;
    }
    if (tag.contains(u"font-weight:700") || tag.contains(u"font-weight:bold")) base.bold = true;
    const qsizetype f = tag.indexOf(u"font-family:");
    if (f >= 0) {
        // The name ends at a quote or semicolon, not at a space, so a family of several words is
        // read whole.
        qsizetype i = f + 12;
        while (i < tag.size() && (tag[i] == u' ' || tag[i] == u'\'' || tag[i] == u'"')) ++i;
        qsizetype j = i;
        while (j < tag.size() && tag[j] != u'\'' && tag[j] != u'"' && tag[j] != u';') ++j;
        if (j > i) base.family = tag.mid(i, j - i).toString();
    }
    return base;
}

QChar entity(QStringView name) {
    if (name == u"nbsp") return QChar(0x00A0);
    if (name == u"amp") return u'&';
    if (name == u"lt") return u'<';
    if (name == u"gt") return u'>';
    if (name == u"quot") return u'"';
    if (name == u"apos") return u'\'';
    // Decimal codes only, and only those that fit one QChar: "#39" gives an apostrophe. Anything
    // else returns a null character, which tells parse() to keep the ampersand as text.
    if (name.size() > 1 && name[0] == u'#') {
        bool ok = false;
        const uint code = name.mid(1).toUInt(&ok);
        if (ok && code > 0 && code < 0xFFFF) return QChar(char16_t(code));
    }
    return {};
}

}  // namespace

FlowLabel::FlowLabel(const QString& text, QWidget* parent, bool markup) : QLabel(parent), markup_(markup) {
    setTextFormat(Qt::PlainText);  // no document behind the label: it lays out and paints itself
    setWordWrap(true);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask heightForWidth(), so the label grows taller as it gets narrower.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setText(text);
}

FlowLabel::~FlowLabel() = default;

void FlowLabel::parse() const {
    // QLabel::setText() is not virtual, so a new text is found here, and everything derived from
    // the old one is dropped below.
    if (parsed_ && source_ == text()) return;
    source_ = text();
    parsed_ = true;
    layout_.reset();
    layoutWidth_ = -1;
    natural_ = -1;
    heights_.fill({});
    formats_.clear();
    if (!markup_ || (!source_.contains(u'<') && !source_.contains(u'&'))) {
        plain_ = source_;
        return;
    }
    plain_.clear();
    plain_.reserve(source_.size());
    std::vector<Style> stack{Style{}};
    Style runStyle;
    qsizetype runStart = 0;
    // Ends the current run and opens the next in the style on top of the stack, so it must run
    // after the stack changes and before more text is added. "a <b>bc</b> d" becomes "a bc d" with
    // one bold range, start 2, length 2.
    auto flush = [&] {
        if (plain_.size() > runStart && !(runStyle == Style{})) {
            QTextCharFormat f;
            if (runStyle.bold) f.setFontWeight(QFont::Bold);
            if (runStyle.colour.isValid()) f.setForeground(runStyle.colour);
            if (!runStyle.family.isEmpty()) f.setFontFamilies(QStringList{runStyle.family});
            formats_.append({int(runStart), int(plain_.size() - runStart), f});
        }
        runStart = plain_.size();
        runStyle = stack.back();
    };
    const QStringView s(source_);
    for (qsizetype i = 0; i < s.size();) {
        const QChar ch = s[i];
        if (ch == u'<') {
            const qsizetype end = s.indexOf(u'>', i);
            if (end < 0) {
                plain_ += s.mid(i);
                break;
            }
            const QStringView tag = s.mid(i + 1, end - i - 1).trimmed();
            i = end + 1;
            if (tag.startsWith(u'/')) {
                // The bottom entry, the label's own style, stays even after stray end tags, so
                // back() is valid. Tag names are not matched: an end tag closes the latest open
                // style.
                if (stack.size() > 1) stack.pop_back();
            } else if (tag == u"br" || tag == u"br/" || tag == u"br /") {
                plain_ += QChar::LineSeparator;
                continue;
            } else {
                stack.push_back(styleOf(tag, stack.back()));
            }
            if (!(stack.back() == runStyle)) flush();
            continue;
        }
        if (ch == u'&') {
            const qsizetype semi = s.indexOf(u';', i);
            // A semicolon further off cannot end an entity. In "A & B; C" it is near enough, but "
            // B" is no known name, so the ampersand stays.
            if (semi > i && semi - i <= 8) {
                const QChar e = entity(s.mid(i + 1, semi - i - 1));
                if (!e.isNull()) {
                    plain_ += e;
                    i = semi + 1;
                    continue;
                }
            }
        }
        plain_ += ch;
        ++i;
    }
    flush();
}

QString FlowLabel::plainText() const {
    parse();
    return plain_;
}

const QTextLayout& FlowLabel::layoutFor(int w) const {
    parse();
    w = std::max(1, w);
    if (layout_ && layoutWidth_ == w) return *layout_;
    // A new width alone keeps this object and only breaks its lines again.
    if (!layout_) {
        layout_ = std::make_unique<QTextLayout>(plain_, font());
        layout_->setFormats(formats_);
        layout_->setCacheEnabled(true);
    }
    QTextOption opt(alignment() & Qt::AlignHorizontal_Mask);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(opt);
    layout_->beginLayout();
    double y = 0;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(w);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_->endLayout();
    layoutWidth_ = w;
    // Rounded up so the last line is not cut: three lines of 18.4 make 55.2, stored as 56.
    layoutHeight_ = int(std::ceil(y));
    natural_ = int(std::ceil(layout_->maximumWidth()));
    heights_[nextHeight_] = {w, layoutHeight_};
    // The slots form a ring, so a seventh width overwrites the oldest of the six.
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
    return *layout_;
}

int FlowLabel::heightForWidth(int w) const {
    const QMargins m = contentsMargins();
    const int extra = 2 * margin();
    const int inner = std::max(1, w - m.left() - m.right() - extra);
    parse();
    int h = -1;
    if (layout_ && layoutWidth_ == inner) h = layoutHeight_;
    // A height found here leaves the current layout at its width, so a trial measure need not
    // force the next paint to lay out again. Empty slots have width 0 and are passed over.
    for (const auto& [width, height] : heights_)
        if (h < 0 && width == inner && width > 0) h = height;
    if (h < 0) {
        layoutFor(inner);
        h = layoutHeight_;
    }
    return h + m.top() + m.bottom() + extra;
}

QSize FlowLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    const int extra = 2 * margin();
    if (natural_ < 0) layoutFor(layoutWidth_ > 0 ? layoutWidth_ : 400);
    // As wide as the text on one line, up to a comfortable reading width; the
    // layout gives the real width and asks the height for it.
    const int w = std::min(natural_, 400);
    // Division rounded up: a natural width of 900 at 400 gives 3 lines. The test on w avoids
    // dividing by zero for an empty text.
    const int lines = w > 0 ? (natural_ + w - 1) / w : 1;
    return QSize(w + m.left() + m.right() + extra,
                 std::max(1, lines) * fontMetrics().lineSpacing() + m.top() + m.bottom() + extra);
}

QSize FlowLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    const int extra = 2 * margin();
    if (natural_ < 0) layoutFor(layoutWidth_ > 0 ? layoutWidth_ : 400);
    // Lines can break inside words, so about ten average characters are enough; a shorter text
    // asks only for its own width.
    const int w = std::min(natural_, 10 * fontMetrics().averageCharWidth());
    return QSize(w + m.left() + m.right() + extra, fontMetrics().height() + m.top() + m.bottom() + extra);
}

void FlowLabel::paintEvent(QPaintEvent*) {
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QTextLayout& l = layoutFor(r.width());
    double y = r.top();
    // layoutHeight_ is current because layoutFor() ran just above. Text taller than the label
    // starts at the top instead of above it.
    if (alignment() & Qt::AlignVCenter) y += std::max(0, r.height() - layoutHeight_) / 2.0;
    else if (alignment() & Qt::AlignBottom) y += std::max(0, r.height() - layoutHeight_);
    QPainter p(this);
    p.setPen(colour_.isValid() ? colour_
                               : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    l.draw(&p, QPointF(r.left(), y));
}

void FlowLabel::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // The parsed text and formats do not depend on these changes, so only the layout and its
        // measurements go.
        layout_.reset();
        layoutWidth_ = -1;
        natural_ = -1;
        heights_.fill({});
        updateGeometry();
        break;
    default:
        break;
    }
    QLabel::changeEvent(e);
}

}  // namespace nak::app
