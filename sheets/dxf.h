#pragma once
// The plan as a DXF drawing (AutoCAD 2000) for an architect's CAD program:
// every floor side by side with its title, on the usual layers — A-WALL,
// A-DOOR, A-GLAZ, A-FURN, A-AREA-IDEN, A-ANNO-DIMS, A-ANNO-TEXT, A-SITE —
// and A-ZONE for the zone lines and the pada ring. Millimetres by default;
// $INSUNITS says the unit written.
#include <string>
#include <vector>

#include <QString>

#include "drawings/translate.h"
#include "engine/dyn.h"

namespace nak::sheets {

enum class DxfUnit { Millimetres, Feet };

struct DxfOptions {
    DxfUnit unit = DxfUnit::Millimetres;
};

// The layers written, in order.
const std::vector<std::string>& dxfLayers();
// 4 for millimetres, 2 for feet.
int insUnits(DxfUnit u);

// Writes the plan record's floors to path. "" on success, else the reason.
QString writePlanDxf(const QString& path, const Dyn& plan, const DxfOptions& o, const draw::Translate& tr);

}  // namespace nak::sheets
