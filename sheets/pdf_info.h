#pragma once
// The document information a PDF writer leaves out: its subject, added to
// the information dictionary with the cross-reference table kept true.
#include <QByteArray>
#include <QString>

namespace nak::sheets {

// False (and the bytes unchanged) when the PDF has no information
// dictionary or cross-reference table of the plain kind.
bool addPdfSubject(QByteArray& pdf, const QString& subject);

}  // namespace nak::sheets
