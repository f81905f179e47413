/*
 * Turns a table of strings into tab-separated text for the clipboard or a CSV file, behind a small
 * row of two buttons. Both formats share one join routine and differ in their cell rule, separator
 * and line end. The table is fetched from source_ at the moment of each action, so the result
 * reflects what it returns then.
 */
#include "app/components/table_export.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/text.h"
#include "app/theme.h"

namespace nak::app {
namespace {

QString tsvCell(QString s) {
    // The pair goes first so that a Windows line break becomes one space, not two. TSV cells are
    // not quoted here, so a tab or line break left inside one would split the row.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar ch : {QChar('\t'), QChar('\n'), QChar('\r')}) s.replace(ch, QLatin1Char(' '));
    return s;
}

// Quotes only where needed: 1,00,000 becomes "1,00,000", and a quote inside a quoted cell is
// doubled. Cells with outer spaces are quoted too, so that a reader does not trim them.
QString csvCell(const QString& s) {
    const bool quote = s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) ||
                       s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) ||
                       (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()));
    if (!quote) return s;
    QString q = s;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// An empty header writes no line at all, and each line, the last included, is closed with end.
template <class Cell>
QString join(const TableText& t, Cell cell, const QString& sep, const QString& end) {
    QString out;
    auto line = [&](const QStringList& cells) {
        QStringList done;
        for (const QString& c : cells) done << cell(c);
        out += done.join(sep) + end;
    };
    if (!t.header.isEmpty()) line(t.header);
    for (const QStringList& r : t.rows) line(r);
    return out;
}

}  // namespace

QString toTsv(const TableText& table) { return join(table, tsvCell, QStringLiteral("\t"), QStringLiteral("\n")); }

QString toCsv(const TableText& table) { return join(table, csvCell, QStringLiteral(","), QStringLiteral("\r\n")); }

bool writeCsvFile(const QString& path, const TableText& table) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The leading bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of non-ASCII text.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + toCsv(table).toUtf8();
    // A short write or a failed flush reports false, but by then any earlier content of the file
    // has been truncated.
    return f.write(bytes) == bytes.size() && f.flush();
}

// Returns a reference to one shared function, so assigning to it replaces the file dialog for all
// instances.
std::function<QString(QWidget*, const QString&)>& TableActions::askPath() {
    static std::function<QString(QWidget*, const QString&)> ask = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, T("Save CSV…"), suggested, T("CSV files") + " (*.csv)");
    };
    return ask;
}

TableActions::TableActions(QString fileStem, QWidget* leading, QWidget* parent)
    : QWidget(parent), stem_(std::move(fileStem)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (leading) {
        // The row takes over the given widget, which is from then on deleted with it.
        leading->setParent(this);
        row->addWidget(leading);
        row->addSpacing(6);
    }
    auto button = [this, row](const QString& text, const QString& tip) {
        auto* b = new QPushButton(plain(text), this);
        b->setProperty("flat", true);
        b->setFont(uiFont(12, 600));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
        return b;
    };
    copy_ = button(T("Copy"), T("Copy the table (pastes into a spreadsheet)"));
    save_ = button(T("Save CSV…"), T("Save the table as a CSV file"));
    connect(copy_, &QPushButton::clicked, this, [this] { copy(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveCsv(); });
}

void TableActions::copy() const {
    if (!source_) return;
    QApplication::clipboard()->setText(toTsv(source_()));
}

bool TableActions::saveCsv() {
    if (!source_) return false;
    const QString suggested = QDir::home().filePath(stem_ + QStringLiteral(".csv"));
    const QString path = askPath()(window(), suggested);
    // An empty path means the dialog was cancelled, so false covers both a cancel and a failed
    // write.
    if (path.isEmpty()) return false;
    return writeCsvFile(path, source_());
}

}  // namespace nak::app
