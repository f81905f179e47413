// The security cabin beside a site's main gate.
#include "engine/sites/cabin.h"

#include <algorithm>
#include <string>

#include "engine/sites/site_record.h"

namespace nak {

Dyn _securityCabin(const Dyn& rr, double length, double breadth, double size, double offset, double inset) {
    const Dyn& gates = rr["gates"];
    if (gates.empty() || !gates[0]["pada"].is_object()) return Dyn();
    const Dyn& pada = gates[0]["pada"];
    const std::string main = rr["main"].get<std::string>();
    const Dyn m = _gateMarker(main, pada["code"].get<std::string>(), "Main gate", pada);
    const double mx = _d(m["x"]), my = _d(m["y"]);
    // Raised to 0 first, then limited: on a plot narrower than the cabin it
    // stands at the far edge, as the limit says.
    double x, y;
    if (main == "N" || main == "S") x = std::min(std::max(mx * length + offset, 0.0), length - size);
    else x = main == "W" ? inset : length - (size + inset);
    if (main == "E" || main == "W") y = std::min(std::max(my * breadth + offset, 0.0), breadth - size);
    else y = main == "N" ? inset : breadth - (size + inset);
    return _r("Security cabin", "service", x, y, size, size, length, breadth);
}

}  // namespace nak
