/*
 * Paints a table of text and bar cells and works out its size. Column widths come first, from the
 * widest unwrapped texts and the spare room, and row heights follow, since a stretching column
 * wraps at the width it is given. Measuring, painting and cellRect share those widths and heights,
 * and every text goes through laidOut, which takes its layout from a store common to all grids. A
 * change of header, rows, font or style must drop the cached results through forget before
 * anything is measured again.
 */
#include "app/pages/text_grid.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/theme.h"

namespace nak::app {
namespace {

// The gaps lie between columns and between rows, with none after the last. Measuring, painting and
// cellRect each add them up on their own, so a change in how they are applied has to be made in
// all of them.
constexpr int kColGap = 16;
constexpr int kRowGap = 6;
constexpr int kBarWidth = 120;

QFont fontOf(const QFont& base, int weight) {
    QFont f = base;
    f.setWeight(QFont::Weight(weight));
    return f;
}

// Where a line of text this wide starts in a cell, by the cell's alignment.
qreal offsetIn(Qt::Alignment align, int cellWidth, qreal textWidth) {
    // A text 70 wide in a cell of 100 starts at 30 when right-aligned and at 15 when centred.
    if (align & Qt::AlignRight) return cellWidth - textWidth;
    if (align & Qt::AlignHCenter) return (cellWidth - textWidth) / 2;
    return 0;
}

QFont headerFont(const QFont& base) {
    QFont f = base;
    // Adding 0.5 rounds to the nearest pixel: a scale of 1.25 gives 15, 1.1 gives 13. The floor of
    // 1 is there because Qt refuses a pixel size of zero or less.
    f.setPixelSize(std::max(1, int(12 * fontScale() + 0.5)));
    f.setWeight(QFont::Bold);
    return f;
}

}  // namespace

QString GridCell::readerText() const {
    if (!spoken.isEmpty()) return spoken;
    // The fill is clamped before rounding: 0.456 reads "46%" and 1.3 reads "100%".
    if (bar >= 0) return QString::number(std::lround(std::clamp(bar, 0.0, 1.0) * 100)) + QStringLiteral("%");
    return text;
}

QString TextGrid::columnName(int column) const {
    const QStringList& h = header_.isEmpty() ? spokenHeader_ : header_;
    QString name = column >= 0 && column < h.size() ? h[column] : QString();
    // A painted header may be blank or too short for this column; the spoken name then fills in. A
    // column outside both lists gives an empty string.
    if (name.isEmpty() && column >= 0 && column < int(spokenHeader_.size())) name = spokenHeader_[column];
    return name;
}

QRect TextGrid::cellRect(int row, int column) const {
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount()) return {};
    // Must add up widths, heights and gaps just as paintEvent does, or the rectangle drifts from
    // what is on screen.
    const auto widths = widthsFor(width());
    int x = 0;
    for (int c = 0; c < column; ++c) x += widths[size_t(c)] + kColGap;
    const std::vector<int>& hs = rowHeights(width());
    int y = 0;
    if (row >= 0) {
        if (!header_.isEmpty()) y += hs[0] + kRowGap;
        // heights[0] belongs to the header, so row r sits at r + 1. With a header of 15 and rows
        // of 20, row 1 starts at 15 + 6 + 20 + 6 = 47.
        for (int r = 0; r < row; ++r) y += hs[size_t(r) + 1] + kRowGap;
    }
    return QRect(x, y, widths[size_t(column)], row < 0 ? hs[0] : hs[size_t(row) + 1]);
}

TextGrid::TextGrid(std::vector<GridColumn> columns, QWidget* parent) : QWidget(parent), columns_(std::move(columns)) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

// The three caches depend on the same texts and font, so they go together. The store in shapedText
// can stay, because its keys carry the text and the font.
void TextGrid::forget() {
    measured_ = false;
    heights_.clear();
    shaped_.clear();
}

void TextGrid::setHeader(const QStringList& header) {
    header_ = header;
    forget();
    updateGeometry();
}

void TextGrid::addRow(std::vector<GridCell> cells) {
    // Pads a short row with blank cells and cuts a long one, so that the loops over columns_ can
    // index any row without a check.
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
    forget();
    updateGeometry();
}

void TextGrid::changeEvent(QEvent* e) {
    // Done before the base class handles the event, since that asks for new geometry and a
    // repaint, which must not use sizes of the old font.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) forget();
    QWidget::changeEvent(e);
}

// One text shaped and laid out: its lines, height and width on one line.
struct TextGrid::Shaped {
    QTextLayout layout;
    // Whole pixels, rounded up, so that rows start on whole pixels.
    int height = 0;
    // Width of the widest line without alignment padding; offsetIn needs it to place the text.
    qreal natural = 0;
    Shaped(const QString& text, const QFont& font) : layout(text, font) {}
};

// Kept until there are many, then all let go.
std::shared_ptr<const TextGrid::Shaped> TextGrid::shapedText(const QString& text, const QFont& font,
                                                             Qt::Alignment align, int wrapWidth) {
    static QHash<QString, std::shared_ptr<const TextGrid::Shaped>> kept;
    // The separators stop neighbouring parts, such as the digits of the alignment and of the
    // width, from running together into the key of another layout. Colour is left out because the
    // painter's pen supplies it, so one layout serves a word in several colours.
    QString key = text;
    key += QChar(0x1f) + font.key() + QChar(0x1f) + QString::number(int(align)) + QChar(0x1f) +
           QString::number(wrapWidth);
    if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;
    // Grids still showing a dropped layout hold it through their own shared_ptr, so clearing here
    // does not pull it from under them.
    if (kept.size() >= 4096) kept.clear();
    auto s = std::make_shared<TextGrid::Shaped>(text, font);
    // Wrapped text is aligned by the layout itself. One-line text gets a huge line width, where
    // right alignment would push it far out of the cell, so it stays left and is moved when
    // painted.
    QTextOption opt(wrapWidth >= 0 ? align : Qt::AlignLeft);
    opt.setWrapMode(wrapWidth >= 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    s->layout.setTextOption(opt);
    // Each line a leading below the last, on a whole pixel, as a word-wrapped
    // text box places them.
    const qreal leading = QFontMetricsF(font).leading();
    qreal y = 0;
    s->layout.beginLayout();
    for (QTextLine line = s->layout.createLine(); line.isValid(); line = s->layout.createLine()) {
        line.setLineWidth(wrapWidth >= 0 ? wrapWidth : 1e6);
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
        s->natural = std::max(s->natural, line.naturalTextWidth());
    }
    s->layout.endLayout();
    s->height = int(std::ceil(y));
    kept.insert(key, s);
    return s;
}

const TextGrid::Shaped& TextGrid::laidOut(int row, int column, int width) const {
    // The sizes differ on first use and after forget, which is when the table of slots is built
    // anew. Slot 0 is the header's, hence row + 1 below.
    if (shaped_.size() != rows_.size() + 1) {
        shaped_.clear();
        shaped_.resize(rows_.size() + 1);
        for (auto& r : shaped_) r.resize(columns_.size());
    }
    const bool head = row < 0;
    const GridColumn& col = columns_[size_t(column)];
    // Only the cells of the column that takes the spare width wrap.
    const int wrap = !head && col.stretch && width >= 0 ? width : -1;
    auto& [madeFor, s] = shaped_[size_t(row + 1)][size_t(column)];
    // A slot holds one layout, for the wrap width last asked. The reference returned is good until
    // the same cell is asked at another wrap width or forget runs.
    if (!s || madeFor != wrap) {
        const QString text = head ? (column < header_.size() ? header_[column] : QString())
                                  : rows_[size_t(row)][size_t(column)].text;
        const QFont f = head ? headerFont(font()) : fontOf(font(), rows_[size_t(row)][size_t(column)].weight);
        s = shapedText(text, f, col.align & Qt::AlignHorizontal_Mask, wrap);
        madeFor = wrap;
    }
    return *s;
}

void TextGrid::measure() const {
    if (measured_) return;
    natural_.assign(columns_.size(), 0);
    const QFontMetrics hm(headerFont(font()));
    for (size_t c = 0; c < columns_.size(); ++c) {
        int w = std::max(columns_[c].minWidth, c < size_t(header_.size()) ? hm.horizontalAdvance(header_[int(c)]) : 0);
        for (size_t r = 0; r < rows_.size(); ++r) {
            if (rows_[r][c].bar >= 0) {
                // A bar has no natural width, so it asks for a fixed least one.
                w = std::max(w, kBarWidth);
                continue;
            }
            w = std::max(w, int(std::lround(laidOut(int(r), int(c), -1).natural)));
        }
        natural_[c] = w;
    }
    measured_ = true;
}

std::vector<int> TextGrid::widthsFor(int total) const {
    measure();
    std::vector<int> w = natural_;
    int fixed = kColGap * std::max(0, int(columns_.size()) - 1);
    int stretchCount = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].stretch) ++stretchCount;
        else fixed += w[c];
    }
    if (stretchCount) {
        // With a total of 600, three columns and fixed ones of 100 and 80, the gaps take 32 and
        // the stretching column gets 388. At 200 the rest would be negative, so it gets 60 and the
        // table runs past its widget. minimumSizeHint uses the same 60.
        const int spare = std::max(60, (total - fixed) / stretchCount);
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].stretch) w[c] = spare;
    }
    return w;
}

int TextGrid::rowHeight(int index, const std::vector<int>& widths, bool header) const {
    int h = QFontMetrics(header ? headerFont(font()) : font()).height();
    // Returns before index is used, as the header passes -1.
    if (header) return h;
    const std::vector<GridCell>& row = rows_[size_t(index)];
    for (size_t c = 0; c < columns_.size(); ++c) {
        // Other columns stay on one line, so only wrapped text can make a row taller than that.
        if (!columns_[c].stretch || row[c].bar >= 0 || row[c].text.isEmpty()) continue;
        h = std::max(h, laidOut(index, int(c), widths[c]).height);
    }
    return h;
}

// Kept for the last few widths asked: layouts ask at the natural width and
// at the real one, and painting reads the real one's again.
const std::vector<int>& TextGrid::rowHeights(int width) const {
    return heights_.get(width, [&] {
        const auto widths = widthsFor(width);
        std::vector<int> hs;
        hs.reserve(rows_.size() + 1);
        // Slot 0 stays in place without a header, as 0, so row indexes do not shift.
        hs.push_back(header_.isEmpty() ? 0 : rowHeight(-1, widths, true));
        for (size_t r = 0; r < rows_.size(); ++r) hs.push_back(rowHeight(int(r), widths, false));
        return hs;
    });
}

int TextGrid::heightForWidth(int width) const {
    const std::vector<int>& hs = rowHeights(width);
    int h = header_.isEmpty() ? 0 : hs[0] + kRowGap;
    for (size_t i = 1; i < hs.size(); ++i) h += hs[i] + kRowGap;
    // Each part added a gap, so the last is taken off: a header of 15 and two rows of 20 give 67.
    // An empty table would come to -6, hence the floor.
    return std::max(0, h - kRowGap);
}

QSize TextGrid::sizeHint() const {
    measure();
    int w = kColGap * std::max(0, int(columns_.size()) - 1);
    for (int n : natural_) w += n;
    // At this width a single stretching column of at least 60 gets its natural width back from
    // widthsFor, so its text need not wrap.
    return {w, heightForWidth(w)};
}

QSize TextGrid::minimumSizeHint() const {
    measure();
    int w = kColGap * std::max(0, int(columns_.size()) - 1);
    for (size_t c = 0; c < columns_.size(); ++c) w += columns_[c].stretch ? 60 : natural_[c];
    // No least height is given, because the height needed depends on the width and comes from
    // heightForWidth.
    return {w, 0};
}

void TextGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const HudColors hc = colorsOf(this);
    const auto widths = widthsFor(width());
    auto xs = [&] {
        std::vector<int> x(columns_.size());
        int at = 0;
        for (size_t c = 0; c < columns_.size(); ++c) {
            x[c] = at;
            at += widths[c] + kColGap;
        }
        return x;
    }();
    const std::vector<int> heights = rowHeights(width());
    int y = 0;
    if (!header_.isEmpty()) {
        p.setFont(headerFont(font()));
        p.setPen(hc.muted);
        const int h = heights[0];
        for (size_t c = 0; c < columns_.size() && c < size_t(header_.size()); ++c) {
            const Shaped& s = laidOut(-1, int(c), widths[c]);
            s.layout.draw(&p, QPointF(xs[c] + offsetIn(columns_[c].align, widths[c], s.natural), y + (h - s.height) / 2));
        }
        y += h + kRowGap;
    }
    const int line = QFontMetrics(font()).height();
    for (size_t ri = 0; ri < rows_.size(); ++ri) {
        const auto& row = rows_[ri];
        const int h = heights[ri + 1];
        for (size_t c = 0; c < columns_.size(); ++c) {
            const GridCell& cell = row[c];
            const QRect r(xs[c], y, widths[c], h);
            if (cell.bar >= 0) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                // Centred on the first text line and not on the row, so the bar stays level with
                // the first line of a wrapped neighbour.
                const QRectF bar(r.left(), r.top() + (line - 6) / 2.0, r.width(), 6);
                p.setBrush(hc.outline);
                p.drawRoundedRect(bar, 3, 3);
                if (cell.bar > 0) {
                    p.setBrush(cell.colour);
                    p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * std::min(cell.bar, 1.0), 6), 3, 3);
                }
                if (cell.tick >= 0) {
                    p.setBrush(hc.text);
                    // Two pixels wide, centred on its value, and standing out two pixels above and
                    // below the bar.
                    p.drawRect(QRectF(bar.left() + bar.width() * std::min(cell.tick, 1.0) - 1, bar.top() - 2, 2, 10));
                }
                continue;
            }
            if (cell.text.isEmpty()) continue;
            // A cell's own colour wins over muted.
            p.setPen(cell.colour.isValid() ? cell.colour : cell.muted ? hc.muted : hc.text);
            // On one line unless its column wraps, placed in the cell by the column's alignment.
            const Shaped& s = laidOut(int(ri), int(c), widths[c]);
            // A wrapped layout already holds its alignment; shifting it here would apply it twice.
            const qreal dx = columns_[c].stretch ? 0 : offsetIn(columns_[c].align, r.width(), s.natural);
            s.layout.draw(&p, QPointF(r.left() + dx, r.top()));
        }
        y += h + kRowGap;
    }
}

}  // namespace nak::app
