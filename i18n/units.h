#pragma once
// The units a user reads and types in: lengths in feet (dimensions optionally
// as feet and inches, 16′-6″) or metres; areas in square feet, square metres
// or square yards. Plans, saved inputs and plan files stay in feet and square
// feet: these functions convert at the edge, for what is shown and for the
// number boxes, exactly (1 ft = 0.3048 m, 1 sq yd = 9 sq ft).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nak {

class Settings;

enum class LengthUnit { Feet, FeetInches, Metres };
enum class AreaUnit { SqFt, SqM, SqYd };

struct Units {
    LengthUnit length = LengthUnit::Feet;
    AreaUnit area = AreaUnit::SqFt;
    bool operator==(const Units&) const = default;
    bool metres() const { return length == LengthUnit::Metres; }
    // Lengths and areas read as they always have: feet (plain) and square
    // feet. Every text is then byte for byte the feet text.
    bool allFeet() const { return length == LengthUnit::Feet && area == AreaUnit::SqFt; }
};

// The settings key of the chosen units; its text is unitsCode's.
inline constexpr const char* kUnitsKey = "app_units";

// "ft sqft", "ftin sqyd", "m sqm" …: the length code, a space, the area code.
std::string unitsCode(const Units& u);
// Reads unitsCode's text; also the command's short forms "ft" (feet and
// square feet) and "m" (metres and square metres). Anything else: nullopt.
std::optional<Units> parseUnits(std::string_view code);

// ---- the current units (the UI thread's, like the language) ----
const Units& appUnits();
// Switches, tells the listeners and saves under "app_units" (failures
// ignored; settings may be null).
void setUnits(const Units& u, Settings* settings = nullptr);
// The saved units, when the setting holds a readable code; otherwise the
// current units stay.
void loadUnits(Settings* settings);
int addUnitsListener(std::function<void()> fn);
void removeUnitsListener(int id);

// ---- exact conversions ----
double feetToMetres(double ft);  // × 0.3048
double metresToFeet(double m);   // ÷ 0.3048
double sqftToSqm(double sqft);   // × 0.09290304
double sqmToSqft(double sqm);
double sqftToSqyd(double sqft);  // ÷ 9
double sqydToSqft(double sqyd);

// A length in feet into the unit and back (feet and feet-and-inches are feet).
double lengthToUnit(double ft, LengthUnit u);
double lengthFromUnit(double v, LengthUnit u);
// An area in square feet into the unit and back.
double areaToUnit(double sqft, AreaUnit u);
double areaFromUnit(double v, AreaUnit u);
// A rate in rupees per square foot into rupees per the unit's area and back.
double rateToUnit(double perSqft, AreaUnit u);
double rateFromUnit(double v, AreaUnit u);

// ---- display rounding (the shown value only; nothing is written back) ----
// Metres to 0.01; feet unchanged.
double roundLength(double v, LengthUnit u);
// Square metres and square yards to 0.1; square feet unchanged.
double roundArea(double v, AreaUnit u);
// Rupees per square metre or square yard to whole rupees; per square foot unchanged.
double roundRate(double v, AreaUnit u);
// v with at most `decimals` decimals (exact ties away from zero), trailing
// zeros and a bare point dropped, no grouping: 12, 12.5, 12.19, -0.3.
std::string decimalText(double v, int decimals);

// A length in feet moved to the nearest step a hand edit snaps to in the
// units: 0.5 ft in feet (and feet and inches), 0.1 m in metres; in feet.
double snapLength(double ft, LengthUnit u);

// ---- unit words: English, translated where they are shown ----
std::string_view lengthWord(LengthUnit u);  // "ft", "m"
std::string_view areaWord(AreaUnit u);      // "sq ft", "sq m", "sq yd"

// ---- texts in the current units and language ----
// The translated words of the current units.
std::string lengthUnit();  // t("m") …
std::string areaUnit();    // t("sq m") …
// The number of a length or area in the current units, rounded for display:
// in feet `feetText` when given (the caller's own form), else up to two decimals.
std::string lengthNumber(double ft, std::optional<std::string_view> feetText = std::nullopt);
std::string areaNumber(double sqft, std::optional<std::string_view> feetText = std::nullopt);
// Rupees per unit area as a whole number (Indian grouping): "1,937".
std::string rateNumber(double perSqft);
// Number, a space, the unit word: "12.19 m", "40 ft", "148.6 sq m".
std::string showLength(double ft, std::optional<std::string_view> feetText = std::nullopt);
std::string showArea(double sqft, std::optional<std::string_view> feetText = std::nullopt);
// "₹1,937/sq m"; in square feet "₹" + the rate + "/" + t("sq ft").
std::string showRate(double perSqft);
// Feet and inches to the nearest inch: 16.5 → "16′-6″", 9.99 → "10′-0″".
std::string feetInches(double ft);
// One dimension: "16′-6″" in feet and inches, "5.03 m" in metres, else the
// feet number (or `feetText`) and " ft".
std::string showDimension(double ft, std::optional<std::string_view> feetText = std::nullopt);
// A size: "3.66×4.27 m", "12′-0″×14′-6″", or in feet the two feet numbers
// (or texts) and " ft" as the drawings always wrote them ("12×14 ft").
std::string showSize(double wft, double hft, std::optional<std::string_view> wText = std::nullopt,
                     std::optional<std::string_view> hText = std::nullopt);
// The same size without the unit word: "3.66×4.27", "12′-0″×14′-6″", "12×14".
std::string sizeNumbers(double wft, double hft, std::optional<std::string_view> wText = std::nullopt,
                        std::optional<std::string_view> hText = std::nullopt);

// The English label for the current units of a label that names feet or
// square feet ("Length (ft)" → "Length (m)", "Build rate ₹/sq ft" →
// "Build rate ₹/sq yd"); any other label as it is.
std::string_view unitLabel(std::string_view feetLabel);

// A text the engine wrote in feet ("1800 sq ft", "40×60 ft", "12 ft") with
// its lengths and areas in the current units and their unit words
// translated; unchanged in feet and square feet.
std::string unitsInText(std::string_view text);

// ---- land units: how plots are quoted ----
inline constexpr double kSqftPerCent = 435.6;
inline constexpr double kSqftPerGuntha = 1089.0;
inline constexpr double kSqftPerAcre = 43560.0;
// The plot in square yards (gaj), cents and guntha, and acres above an acre:
// "177.8 sq yd (gaj) · 3.67 cents · 1.47 guntha", translated.
std::string landAreas(double sqft);

}  // namespace nak
