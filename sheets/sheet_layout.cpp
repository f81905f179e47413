// Where everything goes on a sheet, and the scale the drawing is drawn at.
#include <algorithm>
#include <cmath>

#include "sheets/sheet.h"

namespace nak::sheets {

namespace {

constexpr double kMargin = 8;       // paper edge to frame
constexpr double kInset = 3;        // frame to drawing area
constexpr double kTitleH = 28;      // the title block's height
constexpr double kBarStripH = 15;   // scale bars and north arrow

struct Boxes {
    QRectF frame, draw, bars, title;
    QRectF room;  // where the canvas may go (the drawing area less the dimension band)
};

Boxes boxesFor(QSizeF page, double dimBand) {
    Boxes b;
    b.frame = QRectF(kMargin, kMargin, page.width() - 2 * kMargin, page.height() - 2 * kMargin);
    b.title = QRectF(b.frame.left(), b.frame.bottom() - kTitleH, b.frame.width(), kTitleH);
    b.bars = QRectF(b.frame.left() + kInset, b.title.top() - kBarStripH, b.frame.width() - 2 * kInset, kBarStripH);
    b.draw = QRectF(b.frame.left() + kInset, b.frame.top() + kInset, b.frame.width() - 2 * kInset,
                    b.bars.top() - b.frame.top() - kInset);
    b.room = b.draw.adjusted(dimBand, dimBand, 0, 0);
    return b;
}

double safeAspect(double a) { return std::isfinite(a) && a > 0 ? std::clamp(a, 0.05, 20.0) : 1.0; }

// The canvas (in pixels, of the drawing's proportions) on which the painter
// draws `feetWide` feet as targetPx pixels.
QSizeF canvasForWidth(const SheetDrawing& d, double targetPx) {
    const double a = safeAspect(d.aspect);
    auto drawnW = [&](double t) { return d.fitFor(QSizeF(t * a, t)).w; };
    double lo = 1, hi = 1;
    while (drawnW(hi) < targetPx && hi < 1e7) hi *= 2;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (drawnW(mid) < targetPx ? lo : hi) = mid;
    }
    return {hi * a, hi};
}

bool fitsIn(QSizeF px, const QRectF& room);

// The canvas at 1:scale that leaves the most of the room free: painters pad
// their plan by a share of the canvas's longer side, so a canvas a little
// off the drawing's own proportions can hold the same plan in less paper.
QSizeF canvasAt(const SheetDrawing& d, int scale, const QRectF& room) {
    const double target = feetToPaperMm(d.feetWide, scale) / kMmPerPx;
    SheetDrawing probe = d;
    QSizeF best;
    double bestNeed = 1e300;
    for (int k = -12; k <= 12; ++k) {
        probe.aspect = safeAspect(d.aspect) * std::pow(2.0, k / 40.0);
        const QSizeF px = canvasForWidth(probe, target);
        const double need = std::max(px.width() * kMmPerPx / room.width(), px.height() * kMmPerPx / room.height());
        if (need < bestNeed) bestNeed = need, best = px;
    }
    return best;
}

bool fitsIn(QSizeF px, const QRectF& room) {
    return px.width() * kMmPerPx <= room.width() + 1e-6 && px.height() * kMmPerPx <= room.height() + 1e-6;
}

// The exact scale at which the canvas fills the room, rounded up to a whole number.
int fittedScale(const SheetDrawing& d, const QRectF& room) {
    const double a = safeAspect(d.aspect);
    const double t = std::min(room.width() / (a * kMmPerPx), room.height() / kMmPerPx);
    if (t <= 1) return 100000;
    const double wMm = d.fitFor(QSizeF(t * a, t)).w * kMmPerPx;
    if (wMm <= 0 || d.feetWide <= 0) return 100;
    return std::max(1, int(std::ceil(d.feetWide * 304.8 / wMm - 1e-9)));
}

SheetLayout layoutIn(const SheetDrawing& d, const SheetOptions& o, bool landscape) {
    SheetLayout l;
    l.paper = o.paper;
    l.landscape = landscape;
    l.page = paperSizeMm(o.paper, landscape);
    const Boxes b = boxesFor(l.page, d.dimBandMm);
    l.frame = b.frame;
    l.drawArea = b.draw;
    l.barStrip = b.bars;
    l.titleBlock = b.title;
    if (!d.fitFor || d.feetWide <= 0) {
        l.fits = false;
        return l;
    }
    if (o.scale && *o.scale > 0) {
        l.scale = *o.scale;
    } else if (!o.scale) {
        const auto best = largestFittingScale(d, o.paper, landscape);
        l.scale = best ? *best : fittedScale(d, b.room);
        l.standard = best.has_value();
    } else {
        l.scale = fittedScale(d, b.room);
        l.standard = false;
    }
    if (l.standard) {
        const auto& all = standardScales();
        l.standard = std::find(all.begin(), all.end(), l.scale) != all.end();
    }
    l.canvasPx = canvasAt(d, l.scale, b.room);
    l.fits = fitsIn(l.canvasPx, b.room);
    const QSizeF mm = l.canvasPx * kMmPerPx;
    l.canvas = QRectF(b.room.center().x() - mm.width() / 2, b.room.center().y() - mm.height() / 2, mm.width(),
                      mm.height());
    return l;
}

}  // namespace

std::optional<int> largestFittingScale(const SheetDrawing& d, Paper paper, bool landscape) {
    if (!d.fitFor || d.feetWide <= 0) return std::nullopt;
    const Boxes b = boxesFor(paperSizeMm(paper, landscape), d.dimBandMm);
    for (int s : standardScales())
        if (fitsIn(canvasAt(d, s, b.room), b.room)) return s;
    return std::nullopt;
}

SheetLayout layoutSheet(const SheetDrawing& d, const SheetOptions& o) {
    if (o.orientation == Orientation::Portrait) return layoutIn(d, o, false);
    if (o.orientation == Orientation::Landscape) return layoutIn(d, o, true);
    const SheetLayout p = layoutIn(d, o, false), q = layoutIn(d, o, true);
    if (p.fits != q.fits) return p.fits ? p : q;
    if (p.scale != q.scale) return p.scale < q.scale ? p : q;
    return safeAspect(d.aspect) > 1 ? q : p;
}

BarChoice metricBar(int scale, double maxMm) {
    static const BarChoice options[] = {{100, 5}, {50, 5}, {20, 4}, {10, 5}, {5, 5}, {2, 4}, {1, 5}, {0.5, 5}};
    for (const BarChoice& c : options)
        if (c.length * 1000 / scale <= maxMm) return c;
    return options[std::size(options) - 1];
}

BarChoice feetBar(int scale, double maxMm) {
    static const BarChoice options[] = {{250, 5}, {200, 4}, {100, 5}, {50, 5}, {25, 5}, {20, 4}, {10, 5}, {5, 5}, {2, 4}};
    for (const BarChoice& c : options)
        if (feetToPaperMm(c.length, scale) <= maxMm) return c;
    return options[std::size(options) - 1];
}

QString scaleText(const SheetLayout& l, const draw::Translate& tr) {
    (void)tr;
    return "1:" + QString::number(l.scale) + " · " + paperName(l.paper);
}

}  // namespace nak::sheets
