#include "app/components/hud.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/components/recent_cache.h"

namespace nak::app {

std::vector<Shadow> neonGlow(const QColor& color, double strength) {
    return {{withAlpha(color, 0.28 * strength), 18 * strength}, {withAlpha(color, 0.12 * strength), 36 * strength}};
}

TextStyle glowText(const QColor& color) {
    return {uiFont(22, 800), color, {withAlpha(color, 0.55), 14}};
}

namespace {

// The alpha of img blurred by three box passes each way (close to a Gaussian
// of sigma radius / 3, as tight as a drop shadow of that radius), tinted
// with colour.
QImage blurredTint(const QImage& img, const QColor& colour, double radius) {
    const int w = img.width(), h = img.height();
    const double sigma = radius / 3;
    const int r = std::max(1, int(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5)));
    std::vector<float> a(size_t(w) * size_t(h)), t(a.size());
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = float(qAlpha(line[x]));
    }
    const float scale = 1.f / float(2 * r + 1);
    // A box pass along each row, then one down the columns, row by row.
    auto across = [&](const float* from, float* to) {
        for (int y = 0; y < h; ++y) {
            const float* a = from + size_t(y) * w;
            float* o = to + size_t(y) * w;
            float sum = 0;
            for (int i = 0; i <= r && i < w; ++i) sum += a[i];
            for (int i = 0; i < w; ++i) {
                o[i] = sum * scale;
                if (i + r + 1 < w) sum += a[i + r + 1];
                if (i - r >= 0) sum -= a[i - r];
            }
        }
    };
    std::vector<float> sums(static_cast<size_t>(w));
    auto down = [&](const float* from, float* to) {
        std::fill(sums.begin(), sums.end(), 0.f);
        for (int y = 0; y <= r && y < h; ++y)
            for (int x = 0; x < w; ++x) sums[size_t(x)] += from[size_t(y) * w + x];
        for (int y = 0; y < h; ++y) {
            float* o = to + size_t(y) * w;
            for (int x = 0; x < w; ++x) o[x] = sums[size_t(x)] * scale;
            if (y + r + 1 < h)
                for (int x = 0; x < w; ++x) sums[size_t(x)] += from[size_t(y + r + 1) * w + x];
            if (y - r >= 0)
                for (int x = 0; x < w; ++x) sums[size_t(x)] -= from[size_t(y - r) * w + x];
        }
    };
    for (int k = 0; k < 3; ++k) {
        across(a.data(), t.data());
        down(t.data(), a.data());
    }
    // The colour at each of the 256 strengths, premultiplied.
    QRgb tint[256];
    const double ca = colour.alphaF();
    for (int i = 0; i < 256; ++i) {
        const double k = i / 255.0 * ca;
        tint[i] = qRgba(int(colour.red() * k), int(colour.green() * k), int(colour.blue() * k), int(255 * k));
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(img.devicePixelRatio());
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const float* row = a.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) line[x] = tint[std::clamp(int(row[x] + 0.5f), 0, 255)];
    }
    return out;
}

// The glow of a big value: the label and its blurred halo drawn once and
// kept until the label's text, size, font or colours change, where a drop
// shadow effect blurs again on every paint.
class GlowEffect : public QGraphicsEffect {
public:
    explicit GlowEffect(QLabel* label) : QGraphicsEffect(label), label_(label) {}
    void setGlow(const QColor& colour, double blur) {
        colour_ = colour;
        blur_ = blur;
        key_.clear();
        updateBoundingRect();
        update();
    }
    QRectF boundingRectFor(const QRectF& r) const override { return r.adjusted(-blur_, -blur_, blur_, blur_); }

protected:
    void draw(QPainter* painter) override {
        const QString key = label_->text() + QChar(0) + label_->font().key() +
                            QStringLiteral("/%1x%2/%3/%4/%5/%6")
                                .arg(label_->width())
                                .arg(label_->height())
                                .arg(label_->palette().color(QPalette::WindowText).rgba())
                                .arg(colour_.rgba())
                                .arg(blur_)
                                .arg(painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
        if (key != key_ || cache_.isNull()) {
            const QPixmap src = sourcePixmap(Qt::LogicalCoordinates, &offset_, QGraphicsEffect::PadToEffectiveBoundingRect);
            if (src.isNull()) return;
            const QImage img = src.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage composed = blurredTint(img, colour_, blur_ * img.devicePixelRatio());
            QPainter p(&composed);
            p.drawImage(QPointF(0, 0), img);
            p.end();
            cache_ = QPixmap::fromImage(std::move(composed));
            key_ = key;
        }
        painter->drawPixmap(offset_, cache_);
    }

private:
    QLabel* label_;
    QColor colour_;
    double blur_ = 0;
    QString key_;
    QPixmap cache_;
    QPoint offset_;
};

}  // namespace

void applyTextStyle(QLabel* label, const TextStyle& style) {
    label->setFont(style.font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, style.color);
    label->setPalette(pal);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(style.color.name()));
    auto* fx = dynamic_cast<GlowEffect*>(label->graphicsEffect());
    if (!fx) {
        fx = new GlowEffect(label);
        label->setGraphicsEffect(fx);
    }
    fx->setGlow(style.glow.color, style.glow.blur);
}

namespace {

constexpr double kRadius = 16;

// A blurred halo approximated by rings of falling alpha, kept within `reach`.
// Each ring is stroked as a band outside the panel (the panel's body covers
// the inside), its alpha that of the nested halos over it: the same picture
// as filling every halo whole, at the cost of the outline only.
void paintHalo(QPainter& p, const QRectF& r, const Shadow& s, double reach, QPointF offset = {}) {
    constexpr int steps = 6;
    double alpha[steps + 1] = {};
    for (int i = 1; i <= steps; ++i) {
        const double fall = 1.0 - double(i) / (steps + 1);
        alpha[i] = s.color.alphaF() * fall * fall * std::min(1.0, s.blur / 18.0) / 2.2;
    }
    const double band = reach / steps;
    p.setBrush(Qt::NoBrush);
    if (!offset.isNull()) {
        // A shifted halo also shows inside its own outline, past the panel's edge.
        double clear = 1.0;
        for (int j = 1; j <= steps; ++j) clear *= 1.0 - alpha[j];
        QColor c = s.color;
        c.setAlphaF(float(1.0 - clear));
        const double w = 2 * std::max(std::abs(offset.x()), std::abs(offset.y()));
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawRoundedRect(r.translated(offset), kRadius, kRadius);
    }
    for (int i = 1; i <= steps; ++i) {
        // Band i lies between the halos i - 1 and i; every halo j ≥ i covers it.
        double clear = 1.0;
        for (int j = i; j <= steps; ++j) clear *= 1.0 - alpha[j];
        QColor c = s.color;
        c.setAlphaF(float(1.0 - clear));
        const double mid = band * (i - 0.5);
        p.setPen(QPen(c, band, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawRoundedRect(r.adjusted(-mid, -mid, mid, mid).translated(offset), kRadius + mid, kRadius + mid);
    }
}

// The halo is the same at every corner and along every edge, so it is drawn
// once around a small rounded square and cut in parts: the four corners are
// copied around a panel of any size, and each edge is filled with its
// one-pixel slice as a repeating texture.
void paintHaloNine(QPainter& p, const QRectF& r, const std::vector<Shadow>& shadows, double reach,
                   QPointF offset = {}) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int ext = int(std::ceil(reach + std::abs(offset.x()) + std::abs(offset.y()))) + 2;
    const int corner = ext + int(kRadius) + 2;  // one corner part, logical pixels
    const int side = 2 * corner + 1;
    if (r.width() < 2 * (corner - ext) + 1 || r.height() < 2 * (corner - ext) + 1 || r.x() != std::floor(r.x()) ||
        r.y() != std::floor(r.y())) {
        for (const Shadow& s : shadows) paintHalo(p, r, s, reach, offset);  // too small (or between pixels) to cut
        return;
    }
    struct Key {
        std::vector<std::pair<QRgb, double>> shadows;
        double reach, dx, dy, dpr;
        bool operator==(const Key&) const = default;
    };
    struct Parts {
        QImage corners[4];  // top-left, top-right, bottom-left, bottom-right
        QImage edges[4];    // top, bottom, left, right
    };
    static RecentCache<Key, Parts> cache(32);
    Key key{{}, reach, offset.x(), offset.y(), dpr};
    for (const Shadow& s : shadows) key.shadows.emplace_back(s.color.rgba(), s.blur);
    const Parts& ps = cache.get(key, [&] {
        QImage img(int(std::ceil(side * dpr)), int(std::ceil(side * dpr)), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        // Every halo of the glow in one picture: laid over each other here as
        // they would be on the page.
        for (const Shadow& s : shadows) paintHalo(ip, QRectF(ext, ext, side - 2 * ext, side - 2 * ext), s, reach, offset);
        ip.end();
        auto part = [&](double x, double y, double w, double h) {
            QImage im = img.copy(QRectF(x * dpr, y * dpr, w * dpr, h * dpr).toAlignedRect());
            im.setDevicePixelRatio(dpr);
            return im;
        };
        const double c = corner;
        Parts made;
        made.corners[0] = part(0, 0, c, c);
        made.corners[1] = part(c + 1, 0, c, c);
        made.corners[2] = part(0, c + 1, c, c);
        made.corners[3] = part(c + 1, c + 1, c, c);
        made.edges[0] = part(c, 0, 1, c);
        made.edges[1] = part(c, c + 1, 1, c);
        made.edges[2] = part(0, c, c, 1);
        made.edges[3] = part(c + 1, c, c, 1);
        return made;
    });
    const QRectF out = r.adjusted(-ext, -ext, ext, ext);
    const double c = corner, midW = out.width() - 2 * c, midH = out.height() - 2 * c;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPointF corners[4] = {out.topLeft(), QPointF(out.right() - c, out.top()), QPointF(out.left(), out.bottom() - c),
                                QPointF(out.right() - c, out.bottom() - c)};
    for (int k = 0; k < 4; ++k) p.drawImage(corners[k], ps.corners[k]);
    const QRectF edges[4] = {QRectF(out.left() + c, out.top(), midW, c), QRectF(out.left() + c, out.bottom() - c, midW, c),
                             QRectF(out.left(), out.top() + c, c, midH), QRectF(out.right() - c, out.top() + c, c, midH)};
    for (int k = 0; k < 4; ++k) {
        p.setBrushOrigin(edges[k].topLeft());
        p.fillRect(edges[k], QBrush(ps.edges[k]));
    }
    p.restore();
}

void paintBody(QPainter& p, const QRectF& r, const QColor& from, const QColor& to, const QColor& edge) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setBrush(g);
    p.setPen(QPen(edge, 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

// A panel's body, a gradient over a large rounded area, costs more to fill
// than to copy; the same cards come back at the same sizes after every
// change, so the last few bodies are kept as pictures.
void paintBodyCached(QPainter& p, const QRectF& r, const QColor& from, const QColor& to, const QColor& edge) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (r.x() != std::floor(r.x()) || r.y() != std::floor(r.y()) || r.width() != std::floor(r.width()) ||
        r.height() != std::floor(r.height()) || r.width() * r.height() > 4e6 || !p.transform().isIdentity()) {
        paintBody(p, r, from, to, edge);
        return;
    }
    struct Key {
        int w, h;
        qreal dpr;
        QRgb from, to, edge;
        bool operator==(const Key&) const = default;
    };
    static RecentCache<Key, QImage> cache(12);
    const Key key{int(r.width()), int(r.height()), dpr, from.rgba(), to.rgba(), edge.rgba()};
    p.drawImage(r.topLeft(), cache.get(key, [&] {
        QImage img(int(std::ceil(r.width() * dpr)), int(std::ceil(r.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        paintBody(ip, QRectF(0, 0, r.width(), r.height()), from, to, edge);
        ip.end();
        return img;
    }));
}

}  // namespace

void hudPanel(QPainter& p, const QRectF& r, const HudColors& c, QColor tint, bool glow) {
    if (!tint.isValid()) tint = c.accent;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (glow) {
        if (c.dark) {
            paintHaloNine(p, r, neonGlow(tint, 0.6), kPanelHalo);
        } else {
            paintHaloNine(p, r, {{QColor(20, 30, 60, 28), 12}}, kPanelHalo - 1, QPointF(0, 2));
        }
    }
    paintBodyCached(p, r, mix(c.surface, tint, c.dark ? 0.10 : 0.06), c.surface, withAlpha(tint, c.dark ? 0.38 : 0.30));
    p.restore();
}

HudPanel::HudPanel(QWidget* parent, QColor tint, bool glow) : QWidget(parent), tint_(tint), glow_(glow) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void HudPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    hudPanel(p, QRectF(rect()).adjusted(kPanelHalo, kPanelHalo, -kPanelHalo, -kPanelHalo), colorsOf(this), tint_,
             glow_);
}

}  // namespace nak::app
