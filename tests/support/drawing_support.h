#pragma once
// Shared fixtures of the drawing tests: plan records built by the engine and
// the recorded list of what a painter drew.
#include <functional>
#include <string>
#include <vector>

#include "drawings/export.h"
#include "engine/dyn.h"
#include "engine/pipeline.h"

namespace nak::testing_support {

// The whole result {"plan", …, "balance"} for engine inputs (PlanInput field names).
inline Dyn houseFor(const Dyn& input) {
    auto hp = buildHouse(planInputFromDyn(input));
    return hp ? housePlanToDyn(std::move(*hp)) : Dyn();
}

// The default home: 40 × 60 ft, facing East, two floors, three bedrooms.
inline const Dyn& defaultHouse() {
    static const Dyn house = houseFor(Dyn::object());
    return house;
}

inline Dyn recordItems(const draw::PaintFn& paint, int w, int h) {
    return draw::recordDrawing(paint, QSize(w, h))["items"];
}

// The recorded items of one kind, in order.
inline std::vector<Dyn> itemsOfKind(const Dyn& items, const std::string& kind) {
    std::vector<Dyn> out;
    for (const Dyn& i : items)
        if (i.value("kind", "") == kind) out.push_back(i);
    return out;
}

// The recorded texts whose string is `text`.
inline std::vector<Dyn> textsNamed(const Dyn& items, const std::string& text) {
    std::vector<Dyn> out;
    for (const Dyn& i : items)
        if (i.value("kind", "") == "text" && i.value("text", "") == text) out.push_back(i);
    return out;
}

// The first rectangle item whose corner and size match within tol pixels.
inline const Dyn* findRect(const Dyn& items, double x, double y, double w, double h, double tol = 0.01,
                           const std::string& kind = "rect") {
    for (const Dyn& i : items)
        if (i.value("kind", "") == kind && std::abs(i["x"].get<double>() - x) <= tol &&
            std::abs(i["y"].get<double>() - y) <= tol && std::abs(i["w"].get<double>() - w) <= tol &&
            std::abs(i["h"].get<double>() - h) <= tol)
            return &i;
    return nullptr;
}

}  // namespace nak::testing_support
