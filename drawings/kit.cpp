#include "drawings/kit.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QTextLayout>
#include <QVarLengthArray>

#include "drawings/recorder.h"
#include "drawings/translate.h"
#include "engine/compass.h"

namespace nak::draw {

QString Translate::pieces(const std::string& s) const {
    static const std::string sep = " / ";
    QString out;
    size_t at = 0;
    while (true) {
        const size_t next = s.find(sep, at);
        out += text(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        out += QString::fromStdString(sep);
        at = next + sep.size();
    }
    return out;
}

Fit Fit::of(QSizeF size, double a, double b, double pad, double marginFracX, double marginFracY) {
    Fit f;
    const double ratio = a / b;
    f.w = (size.width() - 2 * pad) / (2 * marginFracX + 1);
    f.h = f.w / ratio;
    if (f.h * (2 * marginFracY + 1) > size.height() - 2 * pad) {
        f.h = (size.height() - 2 * pad) / (2 * marginFracY + 1);
        f.w = ratio * f.h;
    }
    f.ox = (size.width() - f.w) / 2;
    f.oy = (size.height() - f.h) / 2;
    f.u = std::max(f.w, f.h) / 360;
    return f;
}

double _ringPad(QSizeF size) { return std::max(size.width(), size.height()) * 15 / 360 + 14; }

QColor hexC(const std::string& text) {
    std::string s = text;
    if (const size_t hash = s.find('#'); hash != std::string::npos) s.erase(hash, 1);
    bool ok = false;
    const uint v = QString::fromStdString("FF" + s).toUInt(&ok, 16);
    if (!ok) return QColor(0, 0, 0);
    return QColor::fromRgba(v);
}

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

QPen _stroke(const QColor& c, double width, Qt::PenJoinStyle join) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(join);
    return pen;
}

QBrush _fill(const QColor& c) { return QBrush(c); }

double _d(const Dyn& v) { return v.is_number() ? v.get<double>() : 0.0; }

std::string _s(const Dyn& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

const Dyn& _at(const Dyn& m, const char* key) {
    static const Dyn null;
    if (!m.is_object()) return null;
    auto it = m.find(key);
    return it == m.end() ? null : *it;
}

const QStringList& fontFamilies() {
    static const QStringList list = {"Roboto",
                                     "Noto Sans Devanagari",
                                     "Noto Sans Bengali",
                                     "Noto Sans Gurmukhi",
                                     "Noto Sans Gujarati",
                                     "Noto Sans Oriya",
                                     "Noto Sans Tamil",
                                     "Noto Sans Telugu",
                                     "Noto Sans Kannada",
                                     "Noto Sans Malayalam",
                                     "Noto Color Emoji"};
    return list;
}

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

Measured measureText(const QString& text, double size, const TextStyle& st, const QPaintDevice* device) {
    Measured m;
    m.font = drawingFont(size, st.weight, st.italic, device);
    const QFontMetricsF fm = device ? QFontMetricsF(m.font, device) : QFontMetricsF(m.font);
    const double maxW = std::max(st.maxWidth, 10.0);
    const double natural = fm.horizontalAdvance(text);
    m.boxW = natural;
    if (natural <= maxW || text.isEmpty()) {
        m.lines = {text};
    } else {
        m.boxW = maxW;
        QTextLayout tl(text, m.font, const_cast<QPaintDevice*>(device));
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        QTextLine first = tl.createLine();
        first.setLineWidth(maxW);
        const int cut = first.isValid() ? first.textStart() + first.textLength() : 0;
        tl.endLayout();
        if (cut <= 0 || cut >= text.size()) {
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

const Measured& measured(const QString& text, double size, const TextStyle& st, const QPaintDevice* device) {
    thread_local QHash<QString, Measured> cache;
    const int dpi = device ? device->logicalDpiY() : 96;
    const QString key = text + QChar(0x1f) + QString::number(size, 'g', 12) + QChar(0x1f) +
                        QString::number(st.maxWidth, 'g', 12) + QChar(0x1f) + QString::number(st.weight) +
                        (st.italic ? "i" : "n") + QString::number(dpi);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (cache.size() > 4000) cache.clear();
    return *cache.insert(key, measureText(text, size, st, device));
}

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
    const QRectF bounds = path.boundingRect().adjusted(-width, -width, width, width);
    const QPoint corner(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
    Halo h;
    h.offset = corner;
    h.image = QImage(int(std::ceil(bounds.right())) - corner.x() + 1, int(std::ceil(bounds.bottom())) - corner.y() + 1,
                     QImage::Format_ARGB32_Premultiplied);
    h.image.fill(Qt::transparent);
    {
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
    const bool upright = tx.type() <= QTransform::TxScale && std::abs(tx.m11() - tx.m22()) < 1e-9 && tx.m11() > 0;
    if (rasterDevice(c.device()) && upright) {
        const double ratio = c.device()->devicePixelRatioF();
        const Halo& h = haloImage(text, font, size, tx.m11() * ratio, ratio);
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

TextLayout _text(QPainter& c, const QString& text, QPointF anchor, double size, const TextStyle& st) {
    const Measured& m = measured(text, size, st, c.device());
    const TextLayout lay = placed(m, anchor, size, st);
    const QFont& font = m.font;
    RecordingDevice* rec = recorderOf(c);
    if (rec && !rec->muted()) {
        const QTransform& tx = c.worldTransform();
        const QPointF a = tx.map(anchor);
        const QRectF b = tx.mapRect(lay.box);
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
        rec->setMuted(true);
    }
    c.save();
    c.setFont(font);
    const double ascent = m.ascent, descent = m.descent;
    std::vector<QPointF> origins;
    for (int i = 0; i < lay.lines.size(); ++i) {
        const double lw = m.widths[size_t(i)];
        double x = lay.box.left();
        if (st.align & Qt::AlignRight) x += lay.box.width() - lw;
        else if (!(st.align & Qt::AlignLeft)) x += (lay.box.width() - lw) / 2;
        origins.emplace_back(x, lay.box.top() + i * lay.lineHeight + (lay.lineHeight - ascent - descent) / 2 + ascent);
    }
    if (st.halo)
        for (int i = 0; i < lay.lines.size(); ++i) drawHalo(c, lay.lines[i], origins[i], font, size);
    c.setPen(st.color);
    for (int i = 0; i < lay.lines.size(); ++i) c.drawText(origins[i], lay.lines[i]);
    c.restore();
    if (rec) rec->setMuted(false);
    return lay;
}

void dashedLine(QPainter& c, QPointF from, QPointF to, const QPen& pen, double dash, double gap) {
    const QPointF v = to - from;
    const double len = std::hypot(v.x(), v.y());
    if (len == 0 || dash <= 0) return;
    const QPointF d = v / len;
    QVarLengthArray<QLineF, 64> dashes;
    for (double s = 0; s < len;) {
        const double e = std::min(s + dash, len);
        dashes.append(QLineF(from + d * s, from + d * e));
        s = e + std::max(gap, 0.0);
    }
    c.save();
    c.setPen(pen);
    c.drawLines(dashes.constData(), int(dashes.size()));
    c.restore();
}

void dashedPath(QPainter& c, const std::vector<QPointF>& pts, const QPen& pen, double dash, double gap,
                bool close) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) dashedLine(c, pts[i], pts[i + 1], pen, dash, gap);
    if (close && pts.size() > 1) dashedLine(c, pts.back(), pts.front(), pen, dash, gap);
}

void roundRect(QPainter& c, const QRectF& r, double radius) {
    if (RecordingDevice* rec = recorderOf(c)) rec->hintRoundRect(radius);
    c.drawRoundedRect(r, radius, radius);
}

std::string elementOf(const std::string& zone) {
    const DirectionRow* row = directionRow(zone);
    return row ? std::string(row->element) : std::string();
}

QColor zoneFill(const std::string& zone) {
    if (zone == "C") return hexC("#fef9c3");
    const std::string el = elementOf(zone);
    if (el == "Water") return hexC("#e0f2fe");
    if (el == "Fire") return hexC("#fee2e2");
    if (el == "Earth") return hexC("#fef3c7");
    if (el == "Air") return hexC("#d1fae5");
    return hexC("#f8fafc");
}

QColor padaColor(const std::string& quality) {
    if (quality == "Excellent") return hexC("#10b981");
    if (quality == "Good") return hexC("#84cc16");
    if (quality == "Neutral") return hexC("#f59e0b");
    if (quality == "Avoid") return hexC("#f43f5e");
    return hexC("#9ca3af");
}

const Dyn* _floorOf(const Dyn& floors, const std::string& name) {
    if (!floors.is_array()) return nullptr;
    for (const Dyn& f : floors)
        if (f.is_array() && !f.empty() && f[0].is_string() && f[0].get<std::string>() == name) return &f;
    return nullptr;
}

std::set<std::string> _bestsOf(const Dyn& plan) {
    std::set<std::string> out;
    if (!plan.is_object()) return out;
    if (auto e = plan.find("entrance_pada"); e != plan.end() && e->is_object() && e->contains("code"))
        if (const std::string code = _s((*e)["code"]); !code.empty()) out.insert(code);
    if (auto g = plan.find("gates"); g != plan.end() && g->is_array())
        for (const Dyn& gate : *g)
            if (gate.is_object() && gate.contains("pada") && gate["pada"].is_object())
                if (const std::string code = _s(_at(gate["pada"], "code")); !code.empty()) out.insert(code);
    return out;
}

void _north(QPainter& c, QPointF centre, double tilt, double u) {
    const QColor red = hexC("#b91c1c");
    c.save();
    c.translate(centre);
    c.rotate(-tilt);
    c.setPen(_stroke(red, 1.2 * u));
    c.drawLine(QPointF(0, 7 * u), QPointF(0, -7 * u));
    c.setPen(Qt::NoPen);
    c.setBrush(red);
    const QPointF tri[3] = {{0, -10 * u}, {-3.2 * u, -4 * u}, {3.2 * u, -4 * u}};
    c.drawPolygon(tri, 3);
    _text(c, "N", QPointF(0, -13 * u), 7 * u, {.color = red, .weight = 700});
    c.restore();
}

void _padaRing(QPainter& c, const Fit& fit, const std::set<std::string>& bests, double u) {
    const double t = 5 * u, cw = fit.w / 8, ch = fit.h / 8;
    const QColor ink = hexC("#111827"), grey = hexC("#6b7280");
    c.save();
    for (int s = 0; s < 4; ++s) {
        const std::string side(sides4[s]);
        for (int i = 0; i < 8; ++i) {
            QRectF cell;
            QPointF at;
            Qt::Alignment align = Qt::AlignHCenter;
            if (side == "N") {
                cell = QRectF(fit.ox + i * cw, fit.oy - t - 1, cw, t);
                at = QPointF(cell.center().x(), cell.top() - 4 * u);
            } else if (side == "E") {
                cell = QRectF(fit.ox + fit.w + 1, fit.oy + i * ch, t, ch);
                at = QPointF(cell.right() + 2 * u, cell.center().y());
                align = Qt::AlignLeft;
            } else if (side == "S") {
                cell = QRectF(fit.ox + (7 - i) * cw, fit.oy + fit.h + 1, cw, t);
                at = QPointF(cell.center().x(), cell.bottom() + 4.5 * u);
            } else {
                cell = QRectF(fit.ox - t - 1, fit.oy + (7 - i) * ch, t, ch);
                at = QPointF(cell.left() - 2 * u, cell.center().y());
                align = Qt::AlignRight;
            }
            const std::string code = side + std::to_string(i + 1);
            const bool best = bests.count(code) > 0;
            c.setPen(Qt::NoPen);
            c.setBrush(padaColor(std::string(kPadas[s][i].quality)));
            c.drawRect(cell);
            if (best) {
                c.setPen(_stroke(ink, 1.2 * u));
                c.setBrush(Qt::NoBrush);
                c.drawRect(cell);
            }
            _text(c, QString::fromStdString(code), at, 5 * u,
                  {.align = align, .color = best ? ink : grey, .weight = best ? 700 : 400});
        }
    }
    c.restore();
}

void _chakraRing(QPainter& c, const Fit& fit, const Dyn& chakra, const std::set<std::string>& bests, double u) {
    if (!chakra.is_object() || !chakra.contains("padas") || !chakra["padas"].is_array()) return;
    const QColor ink = hexC("#111827"), grey = hexC("#6b7280");
    c.save();
    c.setBrush(Qt::NoBrush);
    for (const Dyn& pada : chakra["padas"]) {
        const std::string code = _s(_at(pada, "code"));
        const bool best = bests.count(code) > 0;
        const Dyn& path = pada.contains("path") ? pada["path"] : Dyn::array();
        QPolygonF poly;
        for (const Dyn& q : path)
            if (q.is_array() && q.size() >= 4)
                poly << fit.p(_d(q[0]), _d(q[1])) + QPointF(_d(q[2]), _d(q[3])) * 3.5 * u;
        if (poly.size() >= 2) {
            c.setPen(_stroke(padaColor(_s(_at(pada, "q"))), best ? 5 * u : 4 * u, Qt::RoundJoin));
            c.drawPolyline(poly);
        }
        if (!path.empty() && path[0].is_array() && path[0].size() >= 4) {
            const QPointF p0 = fit.p(_d(path[0][0]), _d(path[0][1]));
            const QPointF n(_d(path[0][2]), _d(path[0][3]));
            c.setPen(_stroke(Qt::white, 0.8 * u));
            c.drawLine(p0 + n * 1.5 * u, p0 + n * 6.5 * u);
        }
        const QPointF n(_d(_at(pada, "nx")), _d(_at(pada, "ny")));
        const QPointF at = fit.p(_d(_at(pada, "mx")), _d(_at(pada, "my"))) + n * 10.5 * u;
        _text(c, QString::fromStdString(code), at, best ? 5.5 * u : 4.6 * u,
              {.color = best ? ink : grey, .weight = best ? 700 : 400});
    }
    c.restore();
}

void _chakraLines(QPainter& c, const Fit& fit, const Dyn& chakra, double u, bool padLines, bool strong) {
    if (!chakra.is_object()) return;
    const QPointF centre = fit.p(_d(_at(chakra, "cx")), _d(_at(chakra, "cy")));
    const QColor red = hexC("#dc2626");
    c.save();
    if (padLines && chakra.contains("padas") && chakra["padas"].is_array()) {
        c.setPen(_stroke(withAlpha(hexC("#9333ea"), 0.55), 0.45 * u));
        QVarLengthArray<QLineF, 32> spokes;
        for (const Dyn& pada : chakra["padas"])
            spokes.append(QLineF(centre, fit.p(_d(_at(pada, "x")), _d(_at(pada, "y")))));
        c.drawLines(spokes.constData(), int(spokes.size()));
    }
    if (chakra.contains("lines") && chakra["lines"].is_array()) {
        const QPen pen = _stroke(withAlpha(red, strong ? 0.85 : 0.35), strong ? 0.9 * u : 0.5 * u);
        c.setPen(pen);
        QVarLengthArray<QLineF, 16> spokes;
        for (const Dyn& q : chakra["lines"]) {
            if (!q.is_array() || q.size() < 2) continue;
            const QPointF to = fit.p(_d(q[0]), _d(q[1]));
            if (strong) spokes.append(QLineF(centre, to));
            else dashedLine(c, centre, to, pen, 3 * u, 2 * u);
        }
        if (!spokes.isEmpty()) c.drawLines(spokes.constData(), int(spokes.size()));
    }
    c.setPen(Qt::NoPen);
    c.setBrush(red);
    const double r = strong ? 2.2 * u : 1.5 * u;
    c.drawEllipse(centre, r, r);
    c.restore();
}

void _roads(QPainter& c, const Fit& fit, const Dyn& sides, double u, double gap) {
    if (!sides.is_array()) return;
    c.save();
    c.setPen(Qt::NoPen);
    c.setBrush(hexC("#a8a29e"));
    const double t = 4 * u, over = 12 * u;
    for (const Dyn& sd : sides) {
        const std::string s = _s(sd);
        if (s == "N") c.drawRect(QRectF(QPointF(fit.ox - over, fit.oy - gap - t), QPointF(fit.ox + fit.w + over, fit.oy - gap)));
        else if (s == "S")
            c.drawRect(QRectF(QPointF(fit.ox - over, fit.oy + fit.h + gap), QPointF(fit.ox + fit.w + over, fit.oy + fit.h + gap + t)));
        else if (s == "E")
            c.drawRect(QRectF(QPointF(fit.ox + fit.w + gap, fit.oy - over), QPointF(fit.ox + fit.w + gap + t, fit.oy + fit.h + over)));
        else if (s == "W") c.drawRect(QRectF(QPointF(fit.ox - gap - t, fit.oy - over), QPointF(fit.ox - gap, fit.oy + fit.h + over)));
    }
    c.restore();
}

}  // namespace nak::draw
