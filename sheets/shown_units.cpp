/*
 * Chooses between the caller's ready feet text and a number converted from the plan's feet. The
 * units are read anew on each call, so a change of units shows at the next call.
 */
#include "sheets/shown_units.h"

#include "i18n/units.h"

namespace nak::sheets {

bool metricLengths() { return appUnits().metres(); }
bool squareFeet() { return appUnits().area == AreaUnit::SqFt; }

QString lengthWordIn(const draw::Translate& tr) {
    return tr.text(std::string(lengthWord(metricLengths() ? LengthUnit::Metres : LengthUnit::Feet)));
}
QString areaWordIn(const draw::Translate& tr) { return tr.text(std::string(areaWord(appUnits().area))); }

QString lengthShown(double ft, const QString& feetText) {
    return metricLengths() ? QString::fromStdString(lengthNumber(ft)) : feetText;
}
// Tests for square feet, not metres, because square yards need a converted number too.
QString areaShown(double sqft, const QString& feetText) {
    return squareFeet() ? feetText : QString::fromStdString(areaNumber(sqft));
}
QString rateShown(double perSqft, const QString& feetText) {
    return squareFeet() ? feetText : QString::fromStdString(rateNumber(perSqft));
}
// Makes no choice here: sizeNumbers gets both the feet and the caller's texts.
QString sizeShown(double wft, double hft, const QString& wText, const QString& hText) {
    return QString::fromStdString(sizeNumbers(wft, hft, wText.toStdString(), hText.toStdString()));
}

}  // namespace nak::sheets
