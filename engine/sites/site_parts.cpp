// The security cabin by the main gate; sheets from lists handed over.
#include "engine/sites/site_parts.h"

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

Dyn _sheetOf(std::string_view title, Dyn&& rects, Dyn&& outlines, double w, double h, const Dyn& markers,
             const Dyn& roads) {
    Dyn sheet = _sheet(title, Dyn::array(), Dyn::array(), w, h, markers, roads);
    sheet["rects"] = rects.is_array() ? std::move(rects) : Dyn::array();
    sheet["outlines"] = outlines.is_array() ? std::move(outlines) : Dyn::array();
    return sheet;
}

}  // namespace nak
