#pragma once
// The sheets' and report's lengths, areas and rates in the units the user
// reads (i18n's current units): plans carry feet and square feet, these turn
// them into the shown numbers and words. In feet and square feet every
// number is the caller's own text, so the pages read as they always have.
#include <QString>

#include "drawings/translate.h"

namespace nak::sheets {

// Lengths shown in metres (else feet, plain or as feet and inches).
bool metricLengths();
// Areas (and rates) shown in square feet.
bool squareFeet();

// The unit words of the current units through tr: "ft" or "m"; "sq ft",
// "sq m" or "sq yd".
QString lengthWordIn(const draw::Translate& tr);
QString areaWordIn(const draw::Translate& tr);

// A length, area or rate (rupees per square foot) of a record in the
// current units, rounded for display; `feetText` where nothing changes.
QString lengthShown(double ft, const QString& feetText);
QString areaShown(double sqft, const QString& feetText);
QString rateShown(double perSqft, const QString& feetText);
// "12×14", "3.66×4.27" or "12′-0″×14′-6″" (no unit word).
QString sizeShown(double wft, double hft, const QString& wText, const QString& hText);

}  // namespace nak::sheets
