#include "app/pages/text_grid.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/theme.h"

namespace nak::app {
namespace {

constexpr int kColGap = 16;
constexpr int kRowGap = 6;
constexpr int kBarWidth = 120;

QFont fontOf(const QFont& base, int weight) {
    QFont f = base;
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont headerFont(const QFont& base) {
    QFont f = base;
    f.setPixelSize(std::max(1, int(12 * fontScale() + 0.5)));
    f.setWeight(QFont::Bold);
    return f;
}

}  // namespace

QString GridCell::readerText() const {
    if (!spoken.isEmpty()) return spoken;
    if (bar >= 0) return QString::number(std::lround(std::clamp(bar, 0.0, 1.0) * 100)) + QStringLiteral("%");
    return text;
}

QString TextGrid::columnName(int column) const {
    const QStringList& h = header_.isEmpty() ? spokenHeader_ : header_;
    QString name = column >= 0 && column < h.size() ? h[column] : QString();
    if (name.isEmpty() && column >= 0 && column < int(spokenHeader_.size())) name = spokenHeader_[column];
    return name;
}

QRect TextGrid::cellRect(int row, int column) const {
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount()) return {};
    const auto widths = widthsFor(width());
    int x = 0;
    for (int c = 0; c < column; ++c) x += widths[size_t(c)] + kColGap;
    const std::vector<int>& hs = rowHeights(width());
    int y = 0;
    if (row >= 0) {
        if (!header_.isEmpty()) y += hs[0] + kRowGap;
        for (int r = 0; r < row; ++r) y += hs[size_t(r) + 1] + kRowGap;
    }
    return QRect(x, y, widths[size_t(column)], row < 0 ? hs[0] : hs[size_t(row) + 1]);
}

TextGrid::TextGrid(std::vector<GridColumn> columns, QWidget* parent) : QWidget(parent), columns_(std::move(columns)) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void TextGrid::setHeader(const QStringList& header) {
    header_ = header;
    measured_ = false;
    heights_.clear();
    updateGeometry();
}

void TextGrid::addRow(std::vector<GridCell> cells) {
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
    measured_ = false;
    heights_.clear();
    updateGeometry();
}

void TextGrid::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        measured_ = false;
        heights_.clear();
    }
    QWidget::changeEvent(e);
}

void TextGrid::measure() const {
    if (measured_) return;
    natural_.assign(columns_.size(), 0);
    const QFontMetrics hm(headerFont(font()));
    for (size_t c = 0; c < columns_.size(); ++c) {
        int w = std::max(columns_[c].minWidth, c < size_t(header_.size()) ? hm.horizontalAdvance(header_[int(c)]) : 0);
        for (const auto& row : rows_) {
            const GridCell& cell = row[c];
            w = std::max(w, cell.bar >= 0 ? kBarWidth
                                          : QFontMetrics(fontOf(font(), cell.weight)).horizontalAdvance(cell.text));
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
        const int spare = std::max(60, (total - fixed) / stretchCount);
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].stretch) w[c] = spare;
    }
    return w;
}

int TextGrid::rowHeight(const std::vector<GridCell>& row, const std::vector<int>& widths, bool header) const {
    int h = QFontMetrics(header ? headerFont(font()) : font()).height();
    if (header) return h;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (!columns_[c].stretch || row[c].bar >= 0 || row[c].text.isEmpty()) continue;
        const QFontMetrics fm(fontOf(font(), row[c].weight));
        h = std::max(h, fm.boundingRect(QRect(0, 0, widths[c], 100000), Qt::TextWordWrap, row[c].text).height());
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
        hs.push_back(header_.isEmpty() ? 0 : rowHeight({}, widths, true));
        for (const auto& row : rows_) hs.push_back(rowHeight(row, widths, false));
        return hs;
    });
}

int TextGrid::heightForWidth(int width) const {
    const std::vector<int>& hs = rowHeights(width);
    int h = header_.isEmpty() ? 0 : hs[0] + kRowGap;
    for (size_t i = 1; i < hs.size(); ++i) h += hs[i] + kRowGap;
    return std::max(0, h - kRowGap);
}

QSize TextGrid::sizeHint() const {
    measure();
    int w = kColGap * std::max(0, int(columns_.size()) - 1);
    for (int n : natural_) w += n;
    return {w, heightForWidth(w)};
}

QSize TextGrid::minimumSizeHint() const {
    measure();
    int w = kColGap * std::max(0, int(columns_.size()) - 1);
    for (size_t c = 0; c < columns_.size(); ++c) w += columns_[c].stretch ? 60 : natural_[c];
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
        for (size_t c = 0; c < columns_.size() && c < size_t(header_.size()); ++c)
            p.drawText(QRect(xs[c], y, widths[c], h), int(columns_[c].align | Qt::AlignVCenter), header_[int(c)]);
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
                const QRectF bar(r.left(), r.top() + (line - 6) / 2.0, r.width(), 6);
                p.setBrush(hc.outline);
                p.drawRoundedRect(bar, 3, 3);
                if (cell.bar > 0) {
                    p.setBrush(cell.colour);
                    p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * std::min(cell.bar, 1.0), 6), 3, 3);
                }
                if (cell.tick >= 0) {
                    p.setBrush(hc.text);
                    p.drawRect(QRectF(bar.left() + bar.width() * std::min(cell.tick, 1.0) - 1, bar.top() - 2, 2, 10));
                }
                continue;
            }
            if (cell.text.isEmpty()) continue;
            p.setFont(fontOf(font(), cell.weight));
            p.setPen(cell.colour.isValid() ? cell.colour : cell.muted ? hc.muted : hc.text);
            const int flags = int(columns_[c].align | Qt::AlignTop) | (columns_[c].stretch ? Qt::TextWordWrap : 0);
            p.drawText(r, flags, cell.text);
        }
        y += h + kRowGap;
    }
}

}  // namespace nak::app
