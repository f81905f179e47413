#pragma once
// Bylaw check and cost estimate.
#include <optional>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

Dyn complianceCheck(const Dyn& plan, double maxCov, double maxFsi, double minSetback);
Dyn boqEstimate(const Dyn& plan, double rate);

// Minimum area rule of a room name: its category ("Bath/WC", "Kitchen",
// "Habitable") and minimum in sq ft; none when the room has no minimum.
struct RoomMin {
    std::string_view category;
    int minimum;
};
std::optional<RoomMin> roomMin(std::string_view room);

}  // namespace nak
