#pragma once
// Line icons drawn as vectors, so they stay crisp at every screen scale.
#include <QColor>
#include <QIcon>

namespace nak::app {

enum class Icon { Crop, Architecture, Table, Box3D, Translate, Sun, Moon, More, Apps, Zoom, Sparkle, Inbox };

// `color` for the normal state; `onColor` (when valid) for a checked button.
QIcon hudIcon(Icon kind, const QColor& color, const QColor& onColor = QColor());

}  // namespace nak::app
