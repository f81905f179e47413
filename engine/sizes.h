#pragma once
// Usual room areas and the grouping of a zone's labels into room parts.
#include <string_view>

#include "engine/dyn.h"

namespace nak {

double targetFor(std::string_view label);   // usual area, sq ft
Dyn roomParts(const Dyn& labels);           // list of parts (each a list of labels)
double _zoneTarget(const Dyn& part);        // largest targetFor of its labels, 40 when empty
double _zonesTarget(const Dyn& labels);

}  // namespace nak
