#pragma once
// A table painted in one widget: columns of plain text cells, each with its
// own colour and weight, one column that takes the spare width and wraps,
// and cells that are bars. Each text is shaped once for the whole program
// (per font, and per width where it wraps) and that layout measures and
// paints it: a table built again after a re-plan mostly shows the same words.
// A page of tables stays quick to lay out and paint where a label per cell
// would not.
#include <QColor>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/components/recent_cache.h"

namespace nak::app {

struct GridCell {
    GridCell(QString t = {}, QColor c = {}, int w = 400) : text(std::move(t)), colour(c), weight(w) {}
    QString text;
    QColor colour;      // invalid: the theme's text colour
    int weight = 400;
    bool muted = false;
    double bar = -1;    // 0 … 1: a bar filled to it instead of text
    double tick = -1;   // 0 … 1: the thin tick along a bar
    QString spoken;     // what a screen reader says for it, when not its text (a bar, a coloured square)
    // The cell's text for a reader: spoken, else the text, else a bar's fill in per cent.
    QString readerText() const;
};

struct GridColumn {
    Qt::Alignment align = Qt::AlignLeft;
    bool stretch = false;  // takes the spare width; its text wraps
    int minWidth = 0;
};

class TextGrid : public QWidget {
public:
    TextGrid(std::vector<GridColumn> columns, QWidget* parent = nullptr);
    void setHeader(const QStringList& header);
    void addRow(std::vector<GridCell> cells);
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columns_.size()); }
    const GridCell& cell(int row, int column) const { return rows_[size_t(row)][size_t(column)]; }
    // The column headers a reader hears: the painted header, or, for a
    // table painted without one, the names given here.
    void setSpokenHeader(const QStringList& header) { spokenHeader_ = header; }
    QString columnName(int column) const;
    bool hasColumnNames() const { return !header_.isEmpty() || !spokenHeader_.isEmpty(); }
    // Where a cell is painted (row -1: the header), in the widget's coordinates.
    QRect cellRect(int row, int column) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    std::vector<int> widthsFor(int total) const;
    int rowHeight(int row, const std::vector<int>& widths, bool header) const;
    const std::vector<int>& rowHeights(int width) const;
    void measure() const;
    struct Shaped;
    // The text of a cell (row -1: the header) laid out as a word-wrapped
    // text box lays it out, at width where its column wraps, else on one line.
    const Shaped& laidOut(int row, int column, int width) const;
    // A text shaped once for the program, per font, alignment and wrap width
    // (-1: one line).
    static std::shared_ptr<const Shaped> shapedText(const QString& text, const QFont& font, Qt::Alignment align,
                                                    int wrapWidth);
    void forget();

    std::vector<GridColumn> columns_;
    QStringList header_, spokenHeader_;
    std::vector<std::vector<GridCell>> rows_;
    mutable std::vector<int> natural_;  // widest text of each column
    mutable bool measured_ = false;
    // Each row's height (the header's first) for the last few widths asked.
    mutable RecentCache<int, std::vector<int>> heights_{4};
    // The cells' shaped texts (and the wrap width each is for), the
    // header's first, row by row.
    mutable std::vector<std::vector<std::pair<int, std::shared_ptr<const Shaped>>>> shaped_;
};

}  // namespace nak::app
