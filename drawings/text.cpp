// Text labels of the drawings: the font family list, measuring and laying
// out a label (alignment, at most two lines, ellipsis), the white halo, and
// recording a label as meant on the recording device.
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QTextLayout>

#include "drawings/kit.h"
#include "drawings/recorder.h"
#include "drawings/text_places.h"

namespace nak::draw {
// The order is the fallback order: Qt takes each character from the first family that has it, so
// moving an entry can change the glyphs of scripts that two families share.
const QStringList& fontFamilies() {
    static const QStringList list = {"Roboto",
                                     "Noto Sans Devanagari",
                                     "Noto Sans Bengali",
                                     "Noto Sans Gurmukhi",
                                     "Noto Sans Gujarati",
                                     // Shapes a reph over a consonant with a vowel sign (ନିର୍ମିତ).
                                     "Lohit Odia",
                                     "Noto Sans Oriya",
                                     "Noto Sans Tamil",
                                     "Noto Sans Telugu",
                                     "Noto Sans Kannada",
                                     "Noto Sans Malayalam",
                                     "Noto Sans Symbols",
                                     "Noto Color Emoji"};
    return list;
}

// Takes pixels but sets points, converted with the device's own resolution: at 96 dpi, 8 px
// becomes 6 pt. The size is held above zero because Qt rejects a point size of zero or less, and
// the weight is clamped to 100 to 900.
QFont drawingFont(double px, int weight, bool italic, const QPaintDevice* device) {
    QFont f;
    f.setFamilies(fontFamilies());
    const int dpi = device ? device->logicalDpiY() : 96;
    f.setPointSizeF(std::max(px, 0.01) * 72.0 / (dpi > 0 ? dpi : 96));
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Draws a sample of each script in regular and bold, upright and italic, on a throwaway image, so
// that the font lookups happen here and not during the first real drawing. Like any font work in
// Qt it needs the application object to exist.
void warmFonts() {
    QImage img(64, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    static const char* samples[] = {"Kitchen 12×14 ft", "रसोई", "রান্নাঘর", "ਰਸੋਈ", "રસોડું", "ରୋଷେଇ", "சமையலறை",
                                    "వంటగది", "ಅಡುಗೆಮನೆ", "അടുക്കള", "🏡 🚪 🧭"};
    for (int w : {400, 700})
        for (bool it : {false, true}) {
            p.setFont(drawingFont(8, w, it, &img));
            for (const char* s : samples) p.drawText(QPointF(0, 12), QString::fromUtf8(s));
        }
}

namespace {

// How a label measures in one font: its visible lines, their widths, the box
// width and the font's ascent and descent. Kept per text and style: the same
// labels are measured on every repaint.
struct Measured {
    QFont font;
    QStringList lines;
    std::vector<double> widths;
    double boxW = 0, ascent = 0, descent = 0;
};

// Gives one line when the text fits, otherwise at most two, each cut to the width. The metrics are
// taken for the target device, because the font's point size was chosen for its resolution.
Measured measureText(const QString& text, double size, const TextStyle& st, const QPaintDevice* device) {
    Measured m;
    m.font = drawingFont(size, st.weight, st.italic, device);
    const QFontMetricsF fm = device ? QFontMetricsF(m.font, device) : QFontMetricsF(m.font);
    // Widths under 10 are raised to 10, so the line breaking always has some room to work with.
    const double maxW = std::max(st.maxWidth, 10.0);
    const double natural = fm.horizontalAdvance(text);
    m.boxW = natural;
    if (natural <= maxW || text.isEmpty()) {
        m.lines = {text};
    } else {
        // Once the text does not fit, the box takes the full allowed width, even if the broken
        // lines turn out narrower.
        m.boxW = maxW;
        QTextLayout tl(text, m.font, const_cast<QPaintDevice*>(device));
        QTextOption opt;
        // Lines break between words only; a word too long for the line is cut with "…".
        opt.setWrapMode(QTextOption::WordWrap);
        tl.setTextOption(opt);
        tl.beginLayout();
        QTextLine first = tl.createLine();
        first.setLineWidth(maxW);
        // Only the first line is laid out: cut is the number of characters it holds, and
        // everything after it goes to the second line. With word wrap an overlong word is not
        // broken but sticks out, which is what wordTooLong detects.
        const int cut = first.isValid() ? first.textStart() + first.textLength() : 0;
        const bool wordTooLong = first.isValid() && first.naturalTextWidth() > maxW + 0.01;
        tl.endLayout();
        // Splits at the first space. A text with no space, or one that begins with a space, falls
        // through to a single shortened line.
        const int space = text.indexOf(' ');
        if (wordTooLong && space > 0) {
            // The first word cut with "…", the rest on the second line.
            m.lines = {fm.elidedText(text.left(space), Qt::ElideRight, maxW),
                       fm.elidedText(text.mid(space + 1).trimmed(), Qt::ElideRight, maxW)};
        } else if (cut <= 0 || cut >= text.size() || wordTooLong) {
            m.lines = {fm.elidedText(text, Qt::ElideRight, maxW)};
        } else {
            const QString rest = text.mid(cut).trimmed();
            m.lines = {text.left(cut).trimmed(), fm.elidedText(rest, Qt::ElideRight, maxW)};
        }
    }
    for (const QString& l : m.lines) m.widths.push_back(fm.horizontalAdvance(l));
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    return m;
}

// The reference points into this thread's cache, and a later insertion or clear may invalidate it,
// so finish with it before measuring another label.
const Measured& measured(const QString& text, double size, const TextStyle& st, const QPaintDevice* device) {
    thread_local QHash<QString, Measured> cache;
    const int dpi = device ? device->logicalDpiY() : 96;
    // Holds every input that changes the measurement, the resolution included. Colour, halo and
    // alignment are left out as they do not affect it; a new style setting that changes widths
    // must be added, or stale results come back.
    const QString key = text + QChar(0x1f) + QString::number(size, 'g', 12) + QChar(0x1f) +
                        QString::number(st.maxWidth, 'g', 12) + QChar(0x1f) + QString::number(st.weight) +
                        (st.italic ? "i" : "n") + QString::number(dpi);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    // Emptying the cache at this size bounds the memory, as zooming makes a new key for each text
    // size.
    if (cache.size() > 4000) cache.clear();
    return *cache.insert(key, measureText(text, size, st, device));
}

// The anchor is the vertical middle of the whole block. Two lines at size 10 are 11 high each, so
// the box is 22 high and begins 11 above the anchor. Sideways the anchor is the left edge, the
// right edge or the centre, by alignment.
TextLayout placed(const Measured& m, QPointF anchor, double size, const TextStyle& st) {
    TextLayout out;
    out.lines = m.lines;
    out.lineHeight = 1.1 * size;
    const double h = out.lines.size() * out.lineHeight;
    double left = anchor.x() - m.boxW / 2;
    if (st.align & Qt::AlignRight) left = anchor.x() - m.boxW;
    else if (st.align & Qt::AlignLeft) left = anchor.x();
    out.box = QRectF(left, anchor.y() - h / 2, m.boxW, h);
    return out;
}

}  // namespace

// Measures and places without drawing, with the same two steps as _text, so a box reserved from
// here matches the label drawn later with the same arguments and device.
TextLayout layoutText(const QString& text, QPointF anchor, double size, const TextStyle& st,
                      const QPaintDevice* device) {
    return placed(measured(text, size, st, device), anchor, size, st);
}

namespace {

bool rasterDevice(const QPaintDevice* d) {
    const int t = d ? d->devType() : 0;
    return t == QInternal::Image || t == QInternal::Pixmap || t == QInternal::Widget;
}

// The white outline of one line of text, drawn once into an image in device
// pixels and kept: stroking glyph outlines is by far the dearest part of a
// label, and the same labels are drawn on every repaint.
struct Halo {
    QImage image;
    QPointF offset;  // of the image's top-left from the text origin, device pixels
};

// Returns a cached image, good until the next insertion into this thread's cache. The scale is
// part of the key because the outline is drawn at its final pixel size and not stretched
// afterwards.
const Halo& haloImage(const QString& text, const QFont& font, double size, double scale, double ratio) {
    thread_local QHash<QString, Halo> cache;
    const QString key = text + QChar(0x1f) + font.key() + QChar(0x1f) + QString::number(scale, 'g', 10) +
                        QChar(0x1f) + QString::number(ratio, 'g', 10);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() > 4000) cache.clear();
    QPainterPath path;
    path.addText(0, 0, font, text);
    path = QTransform::fromScale(scale, scale).map(path);
    const double width = 0.28 * size * scale;
    // The stroke reaches half the pen width beyond the glyphs; padding by the full width leaves
    // room for the smoothed edge.
    const QRectF bounds = path.boundingRect().adjusted(-width, -width, width, width);
    // Rounded down to whole pixels, also for negative values: a left edge of -3.4 gives -4, and
    // with a right edge of 20.2 the image is 21 + 4 + 1 = 26 wide.
    const QPoint corner(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
    Halo h;
    h.offset = corner;
    h.image = QImage(int(std::ceil(bounds.right())) - corner.x() + 1, int(std::ceil(bounds.bottom())) - corner.y() + 1,
                     QImage::Format_ARGB32_Premultiplied);
    h.image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is changed and moved into the cache.
        // The pixel ratio is set only afterwards, since setting it first would scale the painting
        // a second time.
        QPainter p(&h.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-corner);
        QPen pen(Qt::white, width);
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, pen);
    }
    h.image.setDevicePixelRatio(ratio);
    return *cache.insert(key, std::move(h));
}

void drawHalo(QPainter& c, const QString& text, QPointF origin, const QFont& font, double size) {
    const QTransform tx = c.worldTransform();
    // The cached image suits only an unrotated, unmirrored, evenly scaled painter. Any other
    // transform, or a device without pixels, takes the path below, which strokes the outline
    // directly.
    const bool upright = tx.type() <= QTransform::TxScale && std::abs(tx.m11() - tx.m22()) < 1e-9 && tx.m11() > 0;
    if (rasterDevice(c.device()) && upright) {
        const double ratio = c.device()->devicePixelRatioF();
        const Halo& h = haloImage(text, font, size, tx.m11() * ratio, ratio);
        // The position is worked out in device pixels, rounded so that the image is not resampled,
        // then divided by the ratio because the painter counts in logical units: 15.3 at ratio 2
        // becomes 15, drawn at 7.5.
        const QPointF at = tx.map(origin) * ratio + h.offset;
        c.save();
        c.resetTransform();
        c.drawImage(QPointF(std::round(at.x()), std::round(at.y())) / ratio, h.image);
        c.restore();
        return;
    }
    QPainterPath path;
    path.addText(origin, font, text);
    QPen pen(Qt::white, 0.28 * size);
    pen.setJoinStyle(Qt::RoundJoin);
    c.strokePath(path, pen);
}

}  // namespace

bool offRaster(QPainter& c, const QRectF& local, double pad) {
    const QPaintDevice* d = c.device();
    // A recorder always answers false, so labels beyond its edge are still recorded.
    if (!rasterDevice(d) || recorderOf(c)) return false;
    const QRectF onDevice = c.worldTransform().mapRect(local.adjusted(-pad, -pad, pad, pad));
    // The device in pixels: at least as large as its logical size.
    return !onDevice.intersects(QRectF(0, 0, d->width(), d->height()));
}

TextLayout _text(QPainter& c, const QString& text, QPointF anchor, double size, const TextStyle& st) {
    const Measured& m = measured(text, size, st, c.device());
    const TextLayout lay = placed(m, anchor, size, st);
    if (TextPlaces* places = TextPlaces::of(c)) places->take(c, lay.box);
    const QFont& font = m.font;
    RecordingDevice* rec = recorderOf(c);
    if (rec && !rec->muted()) {
        const QTransform& tx = c.worldTransform();
        const QPointF a = tx.map(anchor);
        const QRectF b = tx.mapRect(lay.box);
        // The determinant is the area factor, so its root is the length factor: a painter scaled
        // by 2 has determinant 4, and a size of 8 is recorded as 16. Rotation leaves it unchanged.
        const double scale = std::sqrt(std::abs(tx.determinant()));
        Dyn lines = Dyn::array();
        for (const QString& l : lay.lines) lines.push_back(l.toStdString());
        auto rd = [](double v) { return std::round(v * 1000.0) / 1000.0; };
        const char* align = (st.align & Qt::AlignLeft) ? "left" : (st.align & Qt::AlignRight) ? "right" : "centre";
        rec->noteText({{"kind", "text"},
                       {"text", text.toStdString()},
                       {"lines", std::move(lines)},
                       {"x", rd(a.x())},
                       {"y", rd(a.y())},
                       {"size", rd(size * scale)},
                       {"weight", st.weight},
                       {"italic", st.italic},
                       {"color", colourText(st.color)},
                       {"align", align},
                       {"halo", st.halo},
                       {"box", Dyn::array({rd(b.x()), rd(b.y()), rd(b.width()), rd(b.height())})}});
        // Mutes the recorder while the halo and glyphs are drawn, since the entry above already
        // stands for them. The early return below cannot leave it muted, because offRaster is
        // false for any recorder.
        rec->setMuted(true);
    }
    // A label wholly off the pixels is laid out and taken but not drawn.
    if (offRaster(c, lay.box, 0.3 * size + 2)) return lay;
    c.save();
    c.setFont(font);
    const double ascent = m.ascent, descent = m.descent;
    std::vector<QPointF> origins;
    for (int i = 0; i < lay.lines.size(); ++i) {
        const double lw = m.widths[size_t(i)];
        double x = lay.box.left();
        if (st.align & Qt::AlignRight) x += lay.box.width() - lw;
        else if (!(st.align & Qt::AlignLeft)) x += (lay.box.width() - lw) / 2;
        // Centres ascent plus descent within the line, then steps down to the baseline: with a
        // line height of 11, ascent 8 and descent 2, it lies 0.5 + 8 = 8.5 below the line's top.
        origins.emplace_back(x, lay.box.top() + i * lay.lineHeight + (lay.lineHeight - ascent - descent) / 2 + ascent);
    }
    // All halos come before any glyphs; drawn line by line, the second line's halo would eat into
    // the letters of the first.
    if (st.halo)
        for (int i = 0; i < lay.lines.size(); ++i) drawHalo(c, lay.lines[i], origins[i], font, size);
    c.setPen(st.color);
    for (int i = 0; i < lay.lines.size(); ++i) c.drawText(origins[i], lay.lines[i]);
    c.restore();
    if (rec) rec->setMuted(false);
    return lay;
}

}  // namespace nak::draw
