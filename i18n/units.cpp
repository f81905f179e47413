// Units: the chosen setting, exact conversions, display rounding and the
// texts of lengths, areas, rates and dimensions.
#include "i18n/units.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <utility>
#include <vector>

#include "i18n/i18n.h"
#include "settings/settings.h"

namespace nak {

namespace {

// The one set of units for the whole program, with the callbacks to run when it changes. Ids start
// at 1 and go up, so an id is not handed out again after its listener is removed.
struct UnitsState {
    Units units;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int next = 1;
};

// Built on first call, so code that runs during static initialisation can already ask for the
// units. Later reads and writes take no lock.
UnitsState& state() {
    static UnitsState s;
    return s;
}

struct Code {
    std::string_view text;
    LengthUnit length;
};
// No code may contain a space, because parseUnits splits the saved text at its first one.
constexpr Code kLengthCodes[] = {{"ft", LengthUnit::Feet}, {"ftin", LengthUnit::FeetInches}, {"m", LengthUnit::Metres}};

struct AreaCode {
    std::string_view text;
    AreaUnit area;
};
constexpr AreaCode kAreaCodes[] = {{"sqft", AreaUnit::SqFt}, {"sqm", AreaUnit::SqM}, {"sqyd", AreaUnit::SqYd}};

// 1 ft = 0.3048 m = 381/1250 m; each conversion multiplies by the exact
// integer numerator first and divides once, so a whole number of metres
// becomes the double nearest its exact value in feet.
constexpr double kFtNum = 381.0, kFtDen = 1250.0;
constexpr double kSqNum = 145161.0, kSqDen = 1562500.0;  // (381/1250)²

}  // namespace

// Writes the two codes with one space between them, for example "m sqyd", which parseUnits reads
// back to the same pair.
std::string unitsCode(const Units& u) {
    std::string out;
    for (const auto& c : kLengthCodes)
        if (c.length == u.length) out = std::string(c.text);
    out += ' ';
    for (const auto& c : kAreaCodes)
        if (c.area == u.area) out += std::string(c.text);
    return out;
}

// Accepts a lone "ft" or "m" as well as the two-word form; these must be tested before the split,
// since they hold no space. Matching is exact, so other case or extra spaces give nullopt, and so
// does "ftin" alone.
std::optional<Units> parseUnits(std::string_view code) {
    if (code == "ft") return Units{};
    if (code == "m") return Units{LengthUnit::Metres, AreaUnit::SqM};
    const size_t sp = code.find(' ');
    if (sp == std::string_view::npos) return std::nullopt;
    const std::string_view l = code.substr(0, sp), a = code.substr(sp + 1);
    std::optional<LengthUnit> length;
    std::optional<AreaUnit> area;
    for (const auto& c : kLengthCodes)
        if (c.text == l) length = c.length;
    for (const auto& c : kAreaCodes)
        if (c.text == a) area = c.area;
    if (!length || !area) return std::nullopt;
    return Units{*length, *area};
}

const Units& appUnits() { return state().units; }

// The new units are stored before the listeners run, so a listener that calls appUnits() already
// sees them. Saving comes last, and a failed write does not undo the change.
void setUnits(const Units& u, Settings* settings) {
    auto& st = state();
    st.units = u;
    // The loop runs over a copy because a listener may add or remove listeners, which would
    // invalidate iterators into the live vector. One removed during the round is still called; one
    // added waits for the next change.
    const auto now = st.listeners;
    for (const auto& l : now)
        if (l.second) l.second();
    if (settings) {
        try {
            settings->writeText(kUnitsKey, unitsCode(u));
        } catch (...) {
            // the units stay chosen for this run
        }
    }
}

// Goes through setUnits so that listeners hear of the loaded units. A missing or unknown code
// changes nothing and calls nobody.
void loadUnits(Settings* settings) {
    if (!settings) return;
    try {
        const auto code = settings->readText(kUnitsKey);
        if (!code) return;
        if (const auto u = parseUnits(*code)) setUnits(*u);
    } catch (...) {
        // an unreadable setting leaves the units as they are
    }
}

// Keep the returned id: it is the only handle for removal, which must happen before anything the
// callback refers to is destroyed.
int addUnitsListener(std::function<void()> fn) {
    auto& st = state();
    const int id = st.next++;
    st.listeners.emplace_back(id, std::move(fn));
    return id;
}

void removeUnitsListener(int id) {
    std::erase_if(state().listeners, [id](const auto& l) { return l.first == id; });
}

namespace {

// v × num / den as the double nearest the exact value of v's shortest decimal
// text (what the user typed: 34.77 is 3477 / 100) times num / den; integer
// num and den. Falls back to two roundings when the digits are too many.
double scaled(double v, double num, double den) {
    if (!std::isfinite(v)) return v * num / den;
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double.
    // The sign is dropped here and put back at the return.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v));
    if (ec != std::errc()) return v * num / den;
    const std::string_view text(buf, size_t(end - buf));
    if (text.find('e') == std::string_view::npos) {
        // 34.77 becomes digits 3477 and scale 100. In metres that is 3477 × 381 = 1324737 over 100
        // × 1250 = 125000, or 10.597896.
        double digits = 0, scale = 1;
        bool point = false, ok = true;
        for (char c : text) {
            if (c == '.') {
                point = true;
                continue;
            }
            if (c < '0' || c > '9') ok = false;
            digits = digits * 10 + (c - '0');
            if (point) scale *= 10;
        }
        const double top = digits * num, bottom = scale * den;
        constexpr double kExact = 9007199254740992.0;  // 2^53: integers below it are exact
        // With both products exact, the division is the only step that rounds.
        if (ok && digits < kExact && top < kExact && bottom < kExact) return (v < 0 ? -top : top) / bottom;
    }
    return v * num / den;
}

}  // namespace

double feetToMetres(double ft) { return scaled(ft, kFtNum, kFtDen); }
// Same factors swapped: 15.24 m is 1524 × 1250 / (100 × 381), exactly 50 ft.
double metresToFeet(double m) { return scaled(m, kFtDen, kFtNum); }
double sqftToSqm(double sqft) { return scaled(sqft, kSqNum, kSqDen); }
double sqmToSqft(double sqm) { return scaled(sqm, kSqDen, kSqNum); }
double sqftToSqyd(double sqft) { return sqft / 9.0; }
double sqydToSqft(double sqyd) { return sqyd * 9.0; }

// Feet-and-inches values are plain feet as numbers, so only metres convert here and in the inverse
// below.
double lengthToUnit(double ft, LengthUnit u) { return u == LengthUnit::Metres ? feetToMetres(ft) : ft; }
double lengthFromUnit(double v, LengthUnit u) { return u == LengthUnit::Metres ? metresToFeet(v) : v; }

double areaToUnit(double sqft, AreaUnit u) {
    return u == AreaUnit::SqM ? sqftToSqm(sqft) : u == AreaUnit::SqYd ? sqftToSqyd(sqft) : sqft;
}
double areaFromUnit(double v, AreaUnit u) {
    return u == AreaUnit::SqM ? sqmToSqft(v) : u == AreaUnit::SqYd ? sqydToSqft(v) : v;
}

// Rupees per square foot are rupees per square metre × (square metres per
// square foot): the rate scales as the inverse of the area.
double rateToUnit(double perSqft, AreaUnit u) { return areaFromUnit(perSqft, u); }
// 900 per square yard is 900 / 9 = 100 per square foot.
double rateFromUnit(double v, AreaUnit u) { return areaToUnit(v, u); }

namespace {

double roundTo(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    const double p = std::pow(10.0, decimals);
    const double r = std::round(v * p) / p;  // halves away from zero
    // For a huge v the product overflows to infinity; v is then returned as it was.
    return std::isfinite(r) ? r : v;
}

}  // namespace

double roundLength(double v, LengthUnit u) { return u == LengthUnit::Metres ? roundTo(v, 2) : v; }
double roundArea(double v, AreaUnit u) { return u == AreaUnit::SqFt ? v : roundTo(v, 1); }
double roundRate(double v, AreaUnit u) { return u == AreaUnit::SqFt ? v : roundTo(v, 0); }

// Takes and returns feet whatever the unit; only the grid differs, 0.1 m or half a foot. 10.3 ft
// snaps to 10.5, while in metres 10 ft is 3.048, snaps to 3.0 and returns as about 9.8425 ft.
double snapLength(double ft, LengthUnit u) {
    if (!std::isfinite(ft)) return ft;
    if (u == LengthUnit::Metres) return metresToFeet(roundTo(feetToMetres(ft), 1));
    return std::round(ft * 2.0) / 2.0;
}

std::string decimalText(double v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-∞" : "∞");
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    // The largest double has 309 digits before the point, so sign, point and six decimals still
    // fit.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, roundTo(v, decimals));
    std::string s = buf;
    // Trimming needs the point: without this test "100" would shrink to "1".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // -0.001 at two decimals prints as "-0.00" and trims to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string_view lengthWord(LengthUnit u) { return u == LengthUnit::Metres ? "m" : "ft"; }
std::string_view areaWord(AreaUnit u) {
    return u == AreaUnit::SqM ? "sq m" : u == AreaUnit::SqYd ? "sq yd" : "sq ft";
}

std::string lengthUnit() { return appUnits().metres() ? t("m") : t("ft"); }
std::string areaUnit() {
    switch (appUnits().area) {
        case AreaUnit::SqM: return t("sq m");
        case AreaUnit::SqYd: return t("sq yd");
        case AreaUnit::SqFt: break;
    }
    return t("sq ft");
}

// feetText is the caller's own wording of the feet figure, so it is used only while feet are
// shown. Feet-and-inches also gets decimal feet here; showDimension gives the inches form.
std::string lengthNumber(double ft, std::optional<std::string_view> feetText) {
    const LengthUnit u = appUnits().length;
    if (u != LengthUnit::Metres) return feetText ? std::string(*feetText) : decimalText(ft, 2);
    return decimalText(roundLength(lengthToUnit(ft, u), u), 2);
}

std::string areaNumber(double sqft, std::optional<std::string_view> feetText) {
    const AreaUnit u = appUnits().area;
    if (u == AreaUnit::SqFt) return feetText ? std::string(*feetText) : decimalText(sqft, 2);
    return decimalText(roundArea(areaToUnit(sqft, u), u), 1);
}

std::string rateNumber(double perSqft) {
    const AreaUnit u = appUnits().area;
    const double v = roundRate(rateToUnit(perSqft, u), u);
    // llround has no defined result for values outside long long, so these go out as plain digits.
    if (!std::isfinite(v) || std::fabs(v) > 9e15) return decimalText(v, 0);
    return _inr(std::llround(v));
}

std::string showLength(double ft, std::optional<std::string_view> feetText) {
    return lengthNumber(ft, feetText) + " " + lengthUnit();
}

std::string showArea(double sqft, std::optional<std::string_view> feetText) {
    return areaNumber(sqft, feetText) + " " + areaUnit();
}

std::string showRate(double perSqft) { return "₹" + rateNumber(perSqft) + "/" + areaUnit(); }

std::string feetInches(double ft) {
    if (!std::isfinite(ft) || std::fabs(ft) > 1e15) return decimalText(ft, 0) + "′";
    // Rounding to whole inches before splitting keeps the inches below 12: 5.99 ft is 71.88,
    // rounds to 72 and shows as 6′-0″.
    const long long inches = std::llround(std::fabs(ft) * 12.0);
    // A small negative that rounds to zero inches gets no minus sign.
    const std::string sign = ft < 0 && inches > 0 ? "-" : "";
    return sign + std::to_string(inches / 12) + "′-" + std::to_string(inches % 12) + "″";
}

std::string showDimension(double ft, std::optional<std::string_view> feetText) {
    switch (appUnits().length) {
        case LengthUnit::FeetInches: return feetInches(ft);
        case LengthUnit::Metres: return showLength(ft);
        case LengthUnit::Feet: break;
    }
    return (feetText ? std::string(*feetText) : decimalText(ft, 2)) + " " + lengthUnit();
}

std::string sizeNumbers(double wft, double hft, std::optional<std::string_view> wText,
                        std::optional<std::string_view> hText) {
    switch (appUnits().length) {
        case LengthUnit::FeetInches: return feetInches(wft) + "×" + feetInches(hft);
        case LengthUnit::Metres: return lengthNumber(wft) + "×" + lengthNumber(hft);
        case LengthUnit::Feet: break;
    }
    return (wText ? std::string(*wText) : decimalText(wft, 2)) + "×" + (hText ? std::string(*hText) : decimalText(hft, 2));
}

std::string showSize(double wft, double hft, std::optional<std::string_view> wText,
                     std::optional<std::string_view> hText) {
    const std::string n = sizeNumbers(wft, hft, wText, hText);
    // Feet-and-inches text carries its own marks, so no unit word follows.
    return appUnits().length == LengthUnit::FeetInches ? n : n + " " + lengthUnit();
}

std::string unitsInText(std::string_view text) {
    const Units& u = appUnits();
    const bool lengths = u.metres(), areas = u.area != AreaUnit::SqFt;
    if (!lengths && !areas) return std::string(text);
    // The lookahead rejects a unit followed by a slash or a word character, so "5 ft/s" stays as
    // written.
    static const std::regex re(R"((\d+(?:\.\d+)?)(?:×(\d+(?:\.\d+)?))? (sq ft|ft)(?![/\w]))");
    // The match iterators point into this copy, so it must outlive the loop.
    const std::string s(text);
    std::string out;
    auto from = s.cbegin();
    for (std::sregex_iterator it(s.begin(), s.end(), re), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(from, m[0].first);
        from = m[0].second;
        const bool area = m[3] == "sq ft";
        const double a = std::strtod(m[1].str().c_str(), nullptr);
        // Only a single number converts as an area; "10×12 sq ft" is copied unchanged by the last
        // branch, as is any unit kind still set to feet.
        if (area && !m[2].matched && areas) {
            out += areaNumber(a) + " " + areaUnit();
        } else if (!area && lengths) {
            out += m[2].matched ? showSize(a, std::strtod(m[2].str().c_str(), nullptr)) : showLength(a);
        } else {
            out += m[0].str();
        }
    }
    // Adds the text after the last match, or the whole text when nothing matched.
    out.append(from, s.cend());
    return out;
}

// Ignores the chosen units: 1200 sq ft always starts with 133.3 square yards. Acres appear only
// above one full acre.
std::string landAreas(double sqft) {
    std::string out = decimalText(sqftToSqyd(sqft), 1) + " " + t("sq yd (gaj)");
    out += " · " + decimalText(sqft / kSqftPerCent, 2) + " " + t("cents");
    out += " · " + decimalText(sqft / kSqftPerGuntha, 2) + " " + t("guntha");
    if (sqft > kSqftPerAcre) out += " · " + decimalText(sqft / kSqftPerAcre, 2) + " " + t("acres");
    return out;
}

}  // namespace nak
