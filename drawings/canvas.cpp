/*
 * Turns a width and a requested aspect into a pixel size, and shrinks sizes that have grown too
 * large.
 */
#include "drawings/canvas.h"

#include <algorithm>
#include <cmath>

namespace nak::draw {

double canvasAspect(double aspect) {
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
    return std::clamp(aspect, kMinCanvasAspect, kMaxCanvasAspect);
}

QSize canvasFor(int width, double aspect, int minHeight) {
    return QSize(width, std::max(minHeight, int(std::lround(width / canvasAspect(aspect)))));
}

QSize cappedCanvas(QSize size) {
    // For example, 24000 × 6000 becomes 12000 × 3000; the 64-bit product keeps height × 12000 from
    // overflowing an int.
    if (size.width() > kMaxCanvasSide)
        size = QSize(kMaxCanvasSide, std::max(1, int(std::int64_t(size.height()) * kMaxCanvasSide / size.width())));
    if (size.height() > kMaxCanvasSide)
        size = QSize(std::max(1, int(std::int64_t(size.width()) * kMaxCanvasSide / size.height())), kMaxCanvasSide);
    return size;
}

}  // namespace nak::draw
