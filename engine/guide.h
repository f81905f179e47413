#pragma once
// The room guide: a verdict, notes and remedies for a room in a zone.
#include <string_view>

#include "engine/dyn.h"

namespace nak {

// Room guide record for a label judged in an eight-point zone (or "C"), or null.
Dyn roomGuide(std::string_view label, std::string_view zone);

// The "verdict" that roomGuide(label, zone) would give ("ideal", "good",
// "avoid", "neutral"), without building the record; empty when the label
// has no guide (roomGuide gives null).
std::string_view roomVerdict(std::string_view label, std::string_view zone);

}  // namespace nak
