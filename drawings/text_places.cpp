/*
 * Finds room for labels so that they do not print over each other. While a TextPlaces lives it
 * heads a per-thread chain, where _placedText finds the one belonging to its painter. That
 * function measures the label first and moves or shrinks it only when its own place is taken.
 * Boxes are stored after the painter's world transform, so those noted under different transforms
 * can still be compared.
 */
#include "drawings/text_places.h"

#include <algorithm>
#include <cmath>

namespace nak::draw {
namespace {

thread_local TextPlaces* active = nullptr;

// Overlaps of less than half a pixel do not count: edges that touch.
bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.width() > 0.5 && both.height() > 0.5;
}

}  // namespace

TextPlaces::TextPlaces(QPainter& c, const QRectF& area)
    : painter_(&c), canvas_(c.worldTransform().mapRect(area)), outer_(active) {
    // The destructor puts outer_ back, so nested objects must end in reverse order of creation, on
    // the thread that made them.
    active = this;
}

TextPlaces::~TextPlaces() { active = outer_; }

TextPlaces* TextPlaces::of(const QPainter& c) {
    for (TextPlaces* p = active; p; p = p->outer_)
        if (p->painter_ == &c) return p;
    return nullptr;
}

void TextPlaces::take(const QPainter& c, const QRectF& box) { boxes_.push_back(c.worldTransform().mapRect(box)); }

bool TextPlaces::isFree(const QPainter& c, const QRectF& box) const {
    const QRectF b = c.worldTransform().mapRect(box);
    if (!canvas_.adjusted(-0.5, -0.5, 0.5, 0.5).contains(b)) return false;
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const QRectF& o) { return overlaps(o, b); });
}

std::optional<QPointF> TextPlaces::freeShift(const QPainter& c, const QRectF& box, const QRectF& room,
                                             double step) const {
    // Written as a negation so that a NaN step is refused too.
    if (!(step > 0) || !room.isValid()) return std::nullopt;
    const double slackX = room.width() - box.width(), slackY = room.height() - box.height();
    if (slackX < 0 || slackY < 0) return std::nullopt;
    // Every shift that keeps the box inside the room, nearest first.
    const int nx = int(std::floor(std::max(std::abs(room.left() - box.left()), std::abs(room.right() - box.right())) / step));
    const int ny = int(std::floor(std::max(std::abs(room.top() - box.top()), std::abs(room.bottom() - box.bottom())) / step));
    std::vector<std::pair<double, QPointF>> shifts;
    // At most 200 steps each way bounds the search at 401 × 401 shifts; the zero shift is among
    // them.
    for (int i = -std::min(nx, 200); i <= std::min(nx, 200); ++i)
        for (int j = -std::min(ny, 200); j <= std::min(ny, 200); ++j) {
            const QPointF d(i * step, j * step);
            const QRectF moved = box.translated(d);
            if (moved.left() < room.left() - 1e-6 || moved.right() > room.right() + 1e-6 ||
                moved.top() < room.top() - 1e-6 || moved.bottom() > room.bottom() + 1e-6)
                continue;
            shifts.emplace_back(d.x() * d.x() + d.y() * d.y(), d);
        }
    // Squared distance sorts like distance and saves the root.
    std::sort(shifts.begin(), shifts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [dist, d] : shifts)
        if (isFree(c, box.translated(d))) return d;
    return std::nullopt;
}

TextLayout _placedText(QPainter& c, const QString& text, QPointF anchor, double size, const TextStyle& st,
                       const QRectF& room, double minSize, bool orLeaveOut) {
    TextPlaces* places = TextPlaces::of(c);
    if (!places) return _text(c, text, anchor, size, st);
    const TextLayout here = layoutText(text, anchor, size, st, c.device());
    if (places->isFree(c, here.box)) return _text(c, text, anchor, size, st);
    // Each round shrinks by a tenth: from 6 with a minimum of 2.7 the sizes run 6, 5.4, 4.86 and
    // so on to 2.87; the next, 2.58, ends the loop.
    for (double s = size; s >= minSize - 1e-9; s *= 0.9) {
        const TextLayout lay = layoutText(text, anchor, s, st, c.device());
        if (const auto d = places->freeShift(c, lay.box, room, std::max(0.5, 0.25 * s)))
            return _text(c, text, anchor + *d, s, st);
    }
    if (orLeaveOut) return {};
    return _text(c, text, anchor, size, st);
}

}  // namespace nak::draw
