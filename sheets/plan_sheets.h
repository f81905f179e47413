#pragma once
// The drawings of a plan as sheets: a floor's blueprint (with its dimension
// chains) or zone map, a site sheet, and the title block made from the plan
// record. The record is shared so that a sheet outlives its caller's copy.
#include <memory>
#include <string>

#include <QDate>
#include <QString>

#include "drawings/dimensions.h"
#include "drawings/translate.h"
#include "engine/dyn.h"
#include "sheets/sheet.h"

namespace nak::sheets {

using PlanPtr = std::shared_ptr<const Dyn>;

// A floor's blueprint at scale, with the footprint's overall dimensions and
// the rooms' chains along the top and left walls in the given unit.
SheetDrawing blueprintSheet(const PlanPtr& plan, const std::string& floor, const draw::Translate& tr,
                            draw::LengthUnit unit = draw::LengthUnit::Feet);
SheetDrawing zoneMapSheet(const PlanPtr& plan, const std::string& floor, const draw::Translate& tr);
// One sheet of a site record ("sheets"[index]) with the site's gates.
SheetDrawing siteSheet(const PlanPtr& site, size_t index, const draw::Translate& tr);

// The title block of a plan's sheet: its name, "40 × 60 ft · 2400 sq ft",
// the facing and bearing, the premise, the floor and drawing, the date and
// the program.
TitleBlock planTitle(const Dyn& plan, const QString& name, const QString& drawing, const draw::Translate& tr,
                     const QDate& date, const QString& program);
// The record a site sheet's title block is made from: the plan's facing
// with the site's plot, area and kind.
Dyn siteTitleRecord(const Dyn& site, const Dyn& plan);
// The name a plan goes by when it has none of its own: "Plan 40×60 ft, East".
QString defaultPlanName(const Dyn& plan, const draw::Translate& tr);
// The date as the sheets write it: 2027-01-02.
QString sheetDate(const QDate& d);

}  // namespace nak::sheets
