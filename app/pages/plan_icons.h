#pragma once
// The line icons of the Plan tab and its zoom page, drawn as vectors.
#include <QColor>
#include <QIcon>

namespace nak::app {

enum class PlanIcon { Home, Back, ZoomIn, ZoomOut, Fit, Turn, Export, Print, Layers };

QIcon planIcon(PlanIcon kind, const QColor& color);


}  // namespace nak::app
