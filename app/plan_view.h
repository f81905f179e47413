#pragma once
// What the Plan tab shows, read from a plan record: floors and their chip
// labels, the caption, the six summary figures, the entrance pada, the rooms
// of a floor with their guidance, the zone groups of the size editor and the
// targets a resize asks for. Everything here only reads the records it is
// given; the widgets turn the results into cards.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak {
struct HousePlan;
struct SavedInput;
}  // namespace nak

namespace nak::app {

// A record's number as the program prints it: integers in plain digits,
// reals in their shortest form with a point when whole ("40.0"); "" when
// the value is not a number.
QString numberText(const Dyn& v);
// The text with every run of four or more digits (not a decimal fraction)
// grouped the Indian way: "5000000 sq ft" reads "50,00,000 sq ft".
QString groupDigits(const QString& text);

// The floor names of the plan's "floors", in plan order.
std::vector<std::string> floorNames(const Dyn& plan);
// The floor that is shown: `wanted` when the plan has it, else "Ground Floor".
std::string shownFloor(const Dyn& plan, const std::string& wanted);
// A floor chip's label: the use sign (only when "home_above" ≥ 1), then the
// translated floor label.
QString floorChipLabel(const Dyn& plan, const std::string& floor);
// "↑ North · 40×60 ft", "🧭 True North -12° · footprint 34×54 ft · plot 40×60".
QString planCaption(const Dyn& plan);

struct StatValue {
    QString title, value, sub;
};
// The six summary figures: plot area, recommended type, built-up, carpet, FSI, cost.
std::vector<StatValue> summaryStats(const Dyn& plan, const Dyn& cost);
QString coverageNote(const Dyn& plan);
// The best entrance pada line, or "" when the plan has none.
QString entranceText(const Dyn& plan);

// Titles of the drawing card in either mode.
QString drawingTitle(bool zoneMode);
// The legend lines under the drawing.
// `editable`: the blueprint's rooms take clicks (a double click zooms).
QStringList legendLines(const Dyn& plan, bool zoneMode, bool editable = false);
// Width to height of the sheet: the zone map's, the blueprint's, and the
// room close-up's zoom.
double zoneAspect(const Dyn& plan);
double blueprintAspect(const Dyn& plan);
double closeUpAspect(const Dyn& plan);

// Whether the plan carries the dissection's rooms: a "rooms_floors" list.
// A plan whose dissection was not made (a cut corner) holds null there and
// counts as having none.
bool hasRoomsFloors(const Dyn& plan);

// One room of a floor: from "rooms_floors" (courts left out) or, without
// them, from the blueprint cells (the centre cell left out).
struct RoomItem {
    std::string label, code;
    double x = 0, y = 0, w = 0, h = 0;  // fractions of the footprint
};
std::vector<RoomItem> roomsOf(const Dyn& plan, const std::string& floor);

// What one room card says.
struct RoomCardText {
    QString icon;      // the guide's icon, or "▫️"
    QString name;      // the translated label
    QString size;      // "SE · 12×10 ft"
    QString verdict;   // "✅ Ideal zone  — best: SE"; "" without a guide
    QString note;      // translated guide note; "" without a guide
    QString remedy;    // "🪔 …" when the zone is to be avoided, else ""
    struct Fixture {
        QString item, where, tip;
    };
    std::vector<Fixture> fixtures;
};
RoomCardText roomCardText(const Dyn& plan, const RoomItem& room);

// The underground sump and septic tank lines of the ground floor.
struct UtilityText {
    QString head;  // "💧 Sump"
    QString line;  // "  NE · 6×4 ft · below ground"
    QString note;
};
std::vector<UtilityText> utilityTexts(const Dyn& plan);

// A zone group of the size editor: the ground-floor rects sharing a code.
struct ZoneGroup {
    std::string code;
    QStringList labels;
    long long area = 0;
    // The area the plan aimed at for the zone ("zone_target"), 0 when unknown.
    double target = 0;
};
std::vector<ZoneGroup> zoneGroups(const Dyn& plan);
// The sum of the areas of the ground floor's rects that are not courts.
long long roomsTotal(const Dyn& plan);
// Whether a group may shrink (its area is at least 26 sq ft).
inline bool canShrink(const ZoneGroup& g) { return g.area >= 26; }
// One line of the Plan tab's warning strip: a request the plan could not
// meet (from its notes) or a bylaw check it fails, and the Details card that
// tells more.
struct PlanWarning {
    enum Card { Notes, Bylaw };
    QString text;
    Card card = Notes;
};
// The notes that say a request was not met (the plan's, then the site's),
// then every failed bylaw check, translated.
std::vector<PlanWarning> planWarnings(const Dyn& plan, const Dyn& compliance, const Dyn& site);

// The empty state's text: why there is no plan (the site planner's reason,
// translated), or what to enter first.
QString emptyPlanText(const std::string& siteError);

// The targets a resize sets: the targets already set, and the chosen group's
// (its current target, or the target the plan aimed at, or its shown area)
// grown or shrunk by factor (±0.1),
// rounded half away from zero and clamped to 20 … 5000.
Dyn resizedTargets(const Dyn& targets, const std::vector<ZoneGroup>& groups, size_t group, double factor);

// The room labels a room's use can change to: every label of the plan's
// floor programmes, in programme order, once each, without "Entrance" and
// "Open".
std::vector<std::string> useLabels(const Dyn& plan);
// The line said once when a re-plan drops hand edits that no longer fit.
QString droppedEditsText(int n);

// The file name an exported drawing is offered under, without extension:
// "nakshara-40x60-E-ground-blueprint".
QString exportStem(const SavedInput& in, const std::string& floor, const QString& what);

}  // namespace nak::app
