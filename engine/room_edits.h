#pragma once
// Hand edits of a dissected plan: two rooms swapped, a shared wall moved, a
// room's use changed, a door moved. Each edit rewrites the room rects it
// touches with every field the dissection writes (zone code from the centre,
// feet sizes and area, door, furniture), then the ground floor's schedule,
// circulation and the carpet area; the later stages of the pipeline then run
// on the edited record (finishHouse, engine/pipeline.h).
//
// Edits (a list of maps, applied in order; each sees the plan as the ones
// before it left it):
//   {"op": "swap", "floor": F, "a": ROOM, "b": ROOM}
//   {"op": "wall", "floor": F, "room": ROOM, "side": "L"|"R"|"T"|"B", "by": feet}
//       the room's side moves outward by `by` feet (negative: inward); the
//       rooms on the other side of that wall shrink or grow with it
//   {"op": "use", "floor": F, "room": ROOM, "label": text}
//   {"op": "door", "floor": F, "room": ROOM, "side": "L"|"R"|"T"|"B", "at": 0 … 1}
//       "at" is the door's centre along the side (from the top or left end)
// F is a floor name ("Ground Floor", the default) or an index into
// "rooms_floors"; ROOM is a room label (the first room with it), [label, n]
// (the n-th room with that label, from 1) or an index into the floor's rects.
#include <optional>
#include <string>

#include "engine/dyn.h"

namespace nak {

// The reasons an edit is refused, in English (translated when shown).
namespace edit_reason {
inline constexpr const char* kNoRooms = "This plan has no room rectangles to edit";
inline constexpr const char* kBadEdit = "Not a room edit";
inline constexpr const char* kNoFloor = "No such floor";
inline constexpr const char* kNoRoom = "No such room on this floor";
inline constexpr const char* kSame = "A room cannot be swapped with itself";
inline constexpr const char* kEntrance = "The entrance stays at the main door";
inline constexpr const char* kNoOtherSide = "This wall has no room on its other side";
inline constexpr const char* kStill = "The wall does not move";
inline constexpr const char* kNarrow = "A room would be narrower than 3 ft";
inline constexpr const char* kMinArea = "A room would fall below its minimum area";
inline constexpr const char* kOverlap = "The rooms would overlap";
inline constexpr const char* kNoName = "A room needs a name";
inline constexpr const char* kCourtDoor = "A courtyard has no door";
inline constexpr const char* kDoorOff = "The door would leave its wall";
}  // namespace edit_reason

struct RoomEditsResult {
    Dyn plan;     // the edited plan record
    Dyn reasons;  // one per edit: null when it applied, else the reason it was refused
};

// Applies the edits in order; a refused edit changes nothing and the next
// one goes on from the plan as it was.
RoomEditsResult applyRoomEdits(Dyn plan, const Dyn& edits);
// One edit in place; the reason when it is refused (the plan is then untouched).
std::optional<std::string> applyRoomEdit(Dyn& plan, const Dyn& edit);

// How far the wall on `side` of a room may move outward (max, feet) and
// inward (min, a negative number or 0) before a room gets too small:
// {"min": feet, "max": feet}; null when the wall cannot move at all.
Dyn wallLimits(const Dyn& plan, const Dyn& floor, const Dyn& room, const std::string& side);

// The eight-point zone a room rect is read in: its centre (or its "zx", "zy"
// point on narrow plots) seen from the footprint's centre at the true angle;
// "C" stays "C".
std::string roomZoneOf(const Dyn& rect, double L, double B, int tilt);

}  // namespace nak
