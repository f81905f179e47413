#pragma once
// Line icons drawn as vectors, so they stay crisp at every screen scale.
#include <QColor>
#include <QIcon>
#include <functional>

class QPainter;

namespace nak::app {

enum class Icon { Crop, Architecture, Table, Box3D, Translate, Sun, Moon, More, Apps, Zoom, Sparkle, Inbox };

// Draws an icon in a 24 × 24 box with the given colour.
using IconDrawing = std::function<void(QPainter&, const QColor&)>;
// An icon of any line drawing: `color` for the normal state, `onColor` (when
// valid) for a checked button; dimmed when disabled.
QIcon vectorIcon(IconDrawing draw, const QColor& color, const QColor& onColor = QColor());

// `color` for the normal state; `onColor` (when valid) for a checked button.
QIcon hudIcon(Icon kind, const QColor& color, const QColor& onColor = QColor());

}  // namespace nak::app
