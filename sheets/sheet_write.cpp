// A sheet onto a page device, a PDF or an SVG sized in millimetres.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "sheets/sheet.h"

namespace nak::sheets {

// A paper other than Letter, A4 or A3 becomes A2. With zero margins the painter's origin is the
// paper's own corner, which the millimetre positions of SheetLayout rely on.
QPageLayout pageLayoutFor(Paper paper, bool landscape) {
    const QPageSize size = paper == Paper::Letter ? QPageSize(QPageSize::Letter)
                           : paper == Paper::A4   ? QPageSize(QPageSize::A4)
                           : paper == Paper::A3   ? QPageSize(QPageSize::A3)
                                                  : QPageSize(QPageSize::A2);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void setPageFor(QPagedPaintDevice& dev, const SheetLayout& l) { dev.setPageLayout(pageLayoutFor(l.paper, l.landscape)); }

// Multiplies the painter's current transform, so call it once on a fresh painter. At 1200 dots to
// the inch a millimetre becomes about 47.24 dots.
void toMillimetres(QPainter& p, const QPaintDevice& dev) {
    p.scale(dev.logicalDpiX() / 25.4, dev.logicalDpiY() / 25.4);
}

bool paintSheetOn(QPagedPaintDevice& dev, const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title,
                  const draw::Translate& tr) {
    // The page is set before the painter begins, because a layout changed during painting does not
    // reshape the page already started.
    setPageFor(dev, l);
    QPainter p(&dev);
    if (!p.isActive()) return false;
    toMillimetres(p, dev);
    paintSheet(p, l, d, title, tr);
    return true;
}

QByteArray sheetPdf(const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title, const draw::Translate& tr,
                    const QString& docTitle) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // The painter inside paintSheetOn ends before that call returns, which completes the PDF in
    // the buffer, so the bytes can be returned while the writer still exists.
    QPdfWriter pdf(&buf);
    pdf.setResolution(1200);
    if (!docTitle.isEmpty()) pdf.setTitle(docTitle);
    pdf.setCreator("Vediza Nakshara");
    paintSheetOn(pdf, l, d, title, tr);
    return bytes;
}

QByteArray sheetSvg(const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title, const draw::Translate& tr,
                    const QString& docTitle) {
    // 254 dots to the inch: ten to the millimetre, so the size is written in whole millimetres.
    constexpr double kDotsPerMm = 10;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    gen.setResolution(254);
    // A landscape A3 page of 420 × 297 mm gives 4200 × 2970 dots. The view box has the same
    // numbers, so one SVG unit is a tenth of a millimetre.
    const QSize dots = (l.page * kDotsPerMm).toSize();
    gen.setSize(dots);
    gen.setViewBox(QRect(QPoint(0, 0), dots));
    if (!docTitle.isEmpty()) gen.setTitle(docTitle);
    {
        // The block ends the painter, and with it the SVG document, before the bytes are edited
        // below.
        QPainter p(&gen);
        p.scale(kDotsPerMm, kDotsPerMm);
        paintSheet(p, l, d, title, tr);
    }
    QStringList names;
    // Names with a space get single quotes, since the attribute itself is delimited by double
    // quotes.
    for (const QString& f : draw::fontFamilies()) names << (f.contains(' ') ? "'" + f + "'" : f);
    // Swaps the single family for the whole list, so a viewer lacking the first font can fall back
    // to the next. Only attributes naming exactly Roboto are changed.
    bytes.replace("font-family=\"Roboto\"", ("font-family=\"" + names.join(", ") + "\"").toUtf8());
    return bytes;
}

QString writeSheet(const QString& path, const SheetLayout& l, const SheetDrawing& d, const TitleBlock& title,
                   const draw::Translate& tr, const QString& docTitle) {
    // The case of the extension does not matter, and only the part after the last dot counts:
    // "plan.v2.SVG" is written as SVG.
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (ext == "pdf") bytes = sheetPdf(l, d, title, tr, docTitle);
    else if (ext == "svg") bytes = sheetSvg(l, d, title, tr, docTitle);
    else return "a sheet is written as .pdf or .svg";
    // The sheet is complete in memory before the file is opened, so an unsupported extension
    // returns without touching an existing file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write " + path + ": " + f.errorString();
    if (f.write(bytes) != bytes.size()) return "cannot write " + path + ": " + f.errorString();
    return {};
}

}  // namespace nak::sheets
