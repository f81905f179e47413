#pragma once
// The one rule for the canvas a drawing is laid out on, in the window, on
// export and on the command line: its proportions stay within 0.45 … 2.4
// (width over height) and neither side goes beyond 12,000 pixels.
#include <QSize>

namespace nak::draw {

inline constexpr double kMinCanvasAspect = 0.45;
inline constexpr double kMaxCanvasAspect = 2.4;
inline constexpr int kMaxCanvasSide = 12000;

// The aspect a canvas takes: a ratio that is not a positive number counts as
// 1, then it is held within 0.45 … 2.4.
double canvasAspect(double aspect);

// width × (width / canvasAspect(aspect)), the height at least minHeight.
QSize canvasFor(int width, double aspect, int minHeight = 1);

// The size shrunk, in its proportions, until neither side is beyond 12,000.
QSize cappedCanvas(QSize size);

}  // namespace nak::draw
