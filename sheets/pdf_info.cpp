/*
 * Adds a subject to a finished PDF by editing its bytes: the trailer leads to the information
 * dictionary, the entry goes in right after the dictionary opens, and the byte offsets behind it
 * are then moved on. The checks that can refuse a PDF come before the insertion, which is what
 * keeps a refused one intact.
 */
#include "sheets/pdf_info.h"

namespace nak::sheets {

namespace {

// A text as a PDF string in UTF-16 with its byte-order mark.
QByteArray pdfText(const QString& s) {
    QByteArray out = "<FEFF";
    // Four hex digits per UTF-16 unit: "A" becomes 0041.
    for (QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + ">";
}

}  // namespace

bool addPdfSubject(QByteArray& pdf, const QString& subject) {
    // The trailer names the information dictionary: "/Info N 0 R".
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype xref = pdf.lastIndexOf("\nxref\n", startxref);
    if (trailer < 0 || startxref < 0 || xref < 0) return false;
    const qsizetype info = pdf.indexOf("/Info ", trailer);
    if (info < 0) return false;
    bool ok = false;
    // "/Info 12 0 R" gives 12, the digits up to the next space.
    const int obj = pdf.mid(info + 6, pdf.indexOf(' ', info + 6) - info - 6).toInt(&ok);
    if (!ok) return false;
    const QByteArray head = "\n" + QByteArray::number(obj) + " 0 obj";
    qsizetype at = pdf.indexOf(head);
    if (at < 0 || at > xref) return false;
    const qsizetype dict = pdf.indexOf("<<", at);
    if (dict < 0 || dict > xref) return false;
    const QByteArray insert = "\n/Subject " + pdfText(subject);
    const qsizetype where = dict + 2;
    pdf.insert(where, insert);
    const qsizetype delta = insert.size();
    // Offsets past the insertion move by its length: the table's entries and startxref.
    const qsizetype table = xref + delta + 6;
    qsizetype line = pdf.indexOf('\n', table) + 1;  // after "0 N"
    const qsizetype end = pdf.indexOf("trailer", line);
    // An entry such as "0000000123 00000 n" takes 18 characters, its type letter at index 17.
    while (line > 0 && line + 18 <= end) {
        const QByteArray entry = pdf.mid(line, 10);
        const long long off = entry.toLongLong(&ok);
        // The dictionary's own object starts before the insertion, so its offset stays.
        if (ok && pdf.at(line + 17) == 'n' && off > where) {
            pdf.replace(line, 10, QByteArray::number(off + delta).rightJustified(10, '0'));
        }
        line = pdf.indexOf('\n', line) + 1;
    }
    const qsizetype sx = pdf.lastIndexOf("startxref");
    const qsizetype numAt = pdf.indexOf('\n', sx) + 1;
    const qsizetype numEnd = pdf.indexOf('\n', numAt);
    // xref points at the newline before the keyword, hence the 1.
    pdf.replace(numAt, numEnd - numAt, QByteArray::number(xref + 1 + delta));
    return true;
}

}  // namespace nak::sheets
