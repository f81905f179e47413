#pragma once
// Tables a user can take away: the text of a table as tab-separated lines for
// the clipboard (pastes into a spreadsheet) or as CSV for a file, and the
// small "Copy" and "Save CSV…" buttons that do it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace nak::app {

struct TableText {
    QStringList header;
    QList<QStringList> rows;
};

// Tab-separated lines, "\n" after each; tabs and line breaks inside a cell
// become single spaces so every cell stays in its column.
QString toTsv(const TableText& table);
// RFC 4180 CSV with "\r\n" line ends: a cell holding a comma, a quote, a line
// break or a leading or trailing space is quoted, its quotes doubled.
QString toCsv(const TableText& table);
// Writes CSV as UTF-8 with a byte-order mark (so spreadsheets read the rupee
// sign and the Indic scripts right); false when the file cannot be written.
bool writeCsvFile(const QString& path, const TableText& table);

// The buttons in a card's header; an optional leading widget (a status
// text) sits before them.
class TableActions : public QWidget {
public:
    using Source = std::function<TableText()>;
    TableActions(QString fileStem, QWidget* leading = nullptr, QWidget* parent = nullptr);
    void setSource(Source source) { source_ = std::move(source); }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveButton() const { return save_; }
    // Puts the table on the clipboard as TSV.
    void copy() const;
    // Asks for a file and writes the CSV; false when cancelled or not written.
    bool saveCsv();

    // Asks where to save (the default opens a file dialog); tests replace it.
    static std::function<QString(QWidget* parent, const QString& suggested)>& askPath();

private:
    QString stem_;
    Source source_;
    QPushButton* copy_;
    QPushButton* save_;
};

}  // namespace nak::app
