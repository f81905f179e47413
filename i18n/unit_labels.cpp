// Labels that name a unit: the feet label as the program writes it and its
// forms in the other units.
#include <array>

#include "i18n/units.h"

namespace nak {
namespace {

// Marks an English text for the inventory of texts; translated where shown.
constexpr const char* TN(const char* s) { return s; }

struct UnitLabel {
    std::string_view feet;
    const char* other;  // the label in metres, or in square metres
    const char* yards;  // the label in square yards (areas and rates only)
};

constexpr std::array<UnitLabel, 18> kLabels = {{
    {"Length (ft)", TN("Length (m)"), nullptr},
    {"Breadth (ft)", TN("Breadth (m)"), nullptr},
    {"Setback (ft)", TN("Setback (m)"), nullptr},
    {"Min setback (ft)", TN("Min setback (m)"), nullptr},
    {"Business block depth (ft)", TN("Business block depth (m)"), nullptr},
    {"Gap (ft)", TN("Gap (m)"), nullptr},
    {"Passage width (ft)", TN("Passage width (m)"), nullptr},
    {"Villa plot (ft)", TN("Villa plot (m)"), nullptr},
    {"Canvas span (ft across)", TN("Canvas span (m across)"), nullptr},
    {"Size (ft)", TN("Size (m)"), nullptr},
    {"Corners typed (ft) — x, y; x, y …", TN("Corners typed (m) — x, y; x, y …"), nullptr},
    {"Area (sq ft)", TN("Area (sq m)"), TN("Area (sq yd)")},
    {"Build rate ₹/sq ft", TN("Build rate ₹/sq m"), TN("Build rate ₹/sq yd")},
    {"sq ft built-up", TN("sq m built-up"), TN("sq yd built-up")},
    {"through the business when the plot is under 18 ft wide",
     TN("through the business when the plot is under 5.49 m wide"), nullptr},
    {"Plot too small for an apartment building — it needs about 50×50 ft or more.",
     TN("Plot too small for an apartment building — it needs about 15.24×15.24 m or more."), nullptr},
    {"A gated society needs a large plot — at least 150×150 ft.",
     TN("A gated society needs a large plot — at least 45.72×45.72 m."), nullptr},
    {"Target/Achieved in sq ft — a least-squares solver sizes each room to its target within the plot.",
     TN("Target/Achieved in sq m — a least-squares solver sizes each room to its target within the plot."),
     TN("Target/Achieved in sq yd — a least-squares solver sizes each room to its target within the plot.")},
}};

}  // namespace

std::string_view unitLabel(std::string_view feetLabel) {
    const Units& u = appUnits();
    for (const UnitLabel& l : kLabels) {
        if (l.feet != feetLabel) continue;
        if (!l.yards) return u.metres() ? std::string_view(l.other) : l.feet;
        return u.area == AreaUnit::SqM ? std::string_view(l.other) : u.area == AreaUnit::SqYd ? std::string_view(l.yards) : l.feet;
    }
    return feetLabel;
}

}  // namespace nak
