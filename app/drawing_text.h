#pragma once
// The text alternatives of the drawings: what a screen reader steps through
// in place of the picture. The blueprint and the zone map list the floor's
// rooms with their zone, size and verdict, the good and the avoided padas and
// the entrance; a room's close-up its room; a site sheet its buildings and
// areas; the zone wheel each zone's status. Read from the records only.
#include <QStringList>
#include <string>

#include "engine/dyn.h"

namespace nak::app {

struct RoomItem;

// One room as a reader hears it: "Kitchen · SE · 12×10 ft · Ideal zone — best: SE".
QString roomLine(const Dyn& plan, const RoomItem& room);
QStringList floorDrawingLines(const Dyn& plan, const std::string& floor);
QStringList closeUpLines(const Dyn& plan, const RoomItem& room);
// Buildings ("Tower A · 40×60 ft") then the labelled areas ("Garden · 30×20 ft · 600 sq ft").
QStringList siteSheetLines(const Dyn& sheet);
// "NE · North-East — Balanced · 240 sq ft (10%)" per zone of a balance record's "zones".
QStringList zoneWheelLines(const Dyn& zones);

}  // namespace nak::app
