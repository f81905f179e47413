/*
 * Runs one paint callback against a different paint device for each output, giving it the same
 * logical rectangle every time so that a single layout serves them all. A file export picks the
 * format from the path, builds the encoded bytes in memory and opens the file last, so an unknown
 * extension or a failed PNG encoding leaves an existing file untouched. SVG output takes a second
 * pass that rewrites its font families. Painting onto a caller's page device is a separate route
 * that writes no file itself.
 */
#include "drawings/export.h"

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "drawings/kit.h"
#include "drawings/recorder.h"

namespace nak::draw {

ExportFormat formatOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "png") return ExportFormat::Png;
    if (ext == "svg") return ExportFormat::Svg;
    if (ext == "pdf") return ExportFormat::Pdf;
    if (ext == "json") return ExportFormat::Json;
    return ExportFormat::Unknown;
}

QImage renderImage(const PaintFn& paint, QSize size, qreal ratio) {
    QImage img(size * ratio, QImage::Format_ARGB32_Premultiplied);
    // The ratio must be set before the painter starts: an 800 × 600 drawing at ratio 2 gets 1600 ×
    // 1200 pixels, while the callback still draws in 800 × 600 units.
    img.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so the fill must come before any painting.
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return img;
}

QByteArray renderSvg(const PaintFn& paint, QSize size, const QString& title) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    gen.setSize(size);
    gen.setViewBox(QRect(QPoint(0, 0), size));
    gen.setResolution(96);
    if (!title.isEmpty()) gen.setTitle(title);
    QPainter p(&gen);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    // The generator writes its document when painting ends, so the bytes are complete only after
    // this call.
    p.end();
    return withFontLists(bytes);
}

bool holdsEmoji(const QString& text) {
    // QString stores characters above U+FFFF as surrogate pairs; converting to UCS-4 first lets
    // each be compared as one code point.
    for (char32_t c : text.toUcs4())
        if (c >= 0x1F000 || c == 0xFE0F || (c >= 0x2600 && c <= 0x27BF)) return true;
    return false;
}

QByteArray withFontLists(const QByteArray& svg) {
    // The generator names only the first family; a viewer without Roboto's
    // Indic companions should fall back to the same faces the program uses.
    // The colour emoji face is named only for a text that holds an emoji:
    // common SVG readers space the digits of any text whose list names it.
    QStringList all, plain;
    for (const QString& f : fontFamilies()) {
        // Names with spaces take single quotes because the attribute around the list uses double
        // quotes.
        const QString name = f.contains(' ') ? "'" + f + "'" : f;
        all << name;
        if (f != QStringLiteral("Noto Color Emoji")) plain << name;
    }
    const QByteArray key = "font-family=\"Roboto\"";
    const QByteArray withEmoji = ("font-family=\"" + all.join(", ") + "\"").toUtf8();
    const QByteArray without = ("font-family=\"" + plain.join(", ") + "\"").toUtf8();
    QByteArray out;
    out.reserve(svg.size() + svg.size() / 2);
    qsizetype from = 0;
    for (qsizetype at = svg.indexOf(key); at >= 0; at = svg.indexOf(key, from)) {
        out += svg.mid(from, at - from);
        // The text this element holds: from the end of its tag to its close.
        const qsizetype open = svg.indexOf('>', at);
        const qsizetype close = open < 0 ? -1 : svg.indexOf("</text>", open);
        // Without a closing tag, close is -1 and the plain list is used.
        const bool emoji = close > open && holdsEmoji(QString::fromUtf8(svg.mid(open + 1, close - open - 1)));
        out += emoji ? withEmoji : without;
        // The search resumes in the source just after the replaced attribute, so inserted lists
        // are not scanned again.
        from = at + key.size();
    }
    out += svg.mid(from);
    return out;
}

QByteArray renderPdf(const PaintFn& paint, QSize size, const QString& title) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buf);
    pdf.setResolution(96);
    // Pixels at 96 to the inch become points at 72: 960 pixels make 720 points. With the
    // resolution also at 96 and no margins, one painter unit is one canvas pixel, counted from the
    // page corner.
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!title.isEmpty()) pdf.setTitle(title);
    pdf.setCreator("Vediza Nakshara");
    QPainter p(&pdf);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return bytes;
}

void paintOnPage(const PaintFn& paint, QSize size, QPagedPaintDevice& device) {
    if (size.width() <= 0 || size.height() <= 0) return;
    QPainter p(&device);
    if (!p.isActive()) return;
    const QRectF page(0, 0, device.width(), device.height());
    const double s = std::min(page.width() / size.width(), page.height() / size.height());
    // The painter applies the last transform first: the drawing's centre goes to the origin, is
    // scaled there, then moves to the page centre. An 800 × 400 drawing on a 1000 × 1000 page
    // scales by 1.25 and leaves 250 above and below.
    p.translate(page.center());
    p.scale(s, s);
    p.translate(-size.width() / 2.0, -size.height() / 2.0);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
}

Dyn recordDrawing(const PaintFn& paint, QSize size) {
    RecordingDevice dev(size);
    {
        // The inner scope ends the painter before the recorded items are taken from the device.
        QPainter p(&dev);
        paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return {{"width", size.width()}, {"height", size.height()}, {"items", dev.takeItems()}};
}

QString exportDrawing(const PaintFn& paint, QSize size, const QString& path, const QString& title) {
    if (size.width() <= 0 || size.height() <= 0) return "the drawing size must be positive";
    const ExportFormat fmt = formatOf(path);
    QByteArray bytes;
    switch (fmt) {
        case ExportFormat::Png: {
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            if (!renderImage(paint, size).save(&buf, "PNG")) return "could not encode the PNG image";
            break;
        }
        case ExportFormat::Svg: bytes = renderSvg(paint, size, title); break;
        case ExportFormat::Pdf: bytes = renderPdf(paint, size, title); break;
        case ExportFormat::Json: bytes = QByteArray::fromStdString(writeJson(recordDrawing(paint, size)) + "\n"); break;
        case ExportFormat::Unknown: return "the output file must end in .png, .svg, .pdf or .json";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write " + path + ": " + f.errorString();
    // A short write counts as a failure too, not just an error return.
    if (f.write(bytes) != bytes.size()) return "cannot write " + path + ": " + f.errorString();
    return {};
}

}  // namespace nak::draw
