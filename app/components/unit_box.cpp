// Number boxes in the chosen units: a box shows its feet value converted and
// rounded for display, and a typed number is converted once, exactly, into
// feet; the range is checked in feet, so it converts with the box.
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "app/components/inputs.h"
#include "engine/numerics.h"
#include "app/text.h"
#include "i18n/units.h"

namespace nak::app {

void NumBox::setMeasure(NumMeasure m) {
    measure_ = m;
    field_->setText(textOf(value_));
    range_->setText(rangeShown());
}

QString NumBox::rangeShown() const {
    const Units& u = appUnits();
    switch (measure_) {
        case NumMeasure::Length:
            if (u.metres())
                return rangeText(lengthToUnit(min_, u.length), lengthToUnit(max_, u.length), qs(lengthUnit()));
            break;
        case NumMeasure::Area:
            if (u.area != AreaUnit::SqFt)
                return rangeText(roundArea(areaToUnit(min_, u.area), u.area), roundArea(areaToUnit(max_, u.area), u.area),
                                 qs(areaUnit()));
            break;
        case NumMeasure::Rate:
            if (u.area != AreaUnit::SqFt)
                return rangeText(roundRate(rateToUnit(min_, u.area), u.area), roundRate(rateToUnit(max_, u.area), u.area),
                                 QStringLiteral("₹/") + qs(areaUnit()));
            break;
        case NumMeasure::Plain: break;
    }
    return rangeText(min_, max_, unit_);
}

std::optional<double> NumBox::stored(std::optional<double> typed) const {
    if (!typed || measure_ == NumMeasure::Plain) return typed;
    const Units& u = appUnits();
    double v = *typed;
    switch (measure_) {
        case NumMeasure::Length: v = lengthFromUnit(v, u.length); break;
        case NumMeasure::Area: v = areaFromUnit(v, u.area); break;
        case NumMeasure::Rate: v = rateFromUnit(v, u.area); break;
        case NumMeasure::Plain: break;
    }
    // A range end typed in other units may come back an ulp beside it.
    for (double end : {min_, max_})
        if (std::fabs(v - end) <= 1e-9 * std::max(1.0, std::fabs(end))) v = end;
    return v;
}

QString NumBox::textOf(double v) const {
    const Units& u = appUnits();
    switch (measure_) {
        case NumMeasure::Length:
            if (u.metres()) return QString::fromStdString(decimalText(roundLength(lengthToUnit(v, u.length), u.length), 2));
            break;
        case NumMeasure::Area:
            if (u.area != AreaUnit::SqFt) return QString::fromStdString(decimalText(roundArea(areaToUnit(v, u.area), u.area), 1));
            break;
        case NumMeasure::Rate:
            if (u.area != AreaUnit::SqFt) return QString::fromStdString(decimalText(roundRate(rateToUnit(v, u.area), u.area), 0));
            break;
        case NumMeasure::Plain: break;
    }
    return QString::fromStdString(gFmt(v));
}

}  // namespace nak::app
