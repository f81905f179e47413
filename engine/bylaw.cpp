/*
 * Scores a house plan against building limits and prices it from its built area. complianceCheck
 * turns plan figures into uniform records through check, adds one for each schedule room that
 * roomMin has a rule for, and counts the passes from the finished records. boqEstimate multiplies
 * the built area by the rate, then spreads the total and the quantities over fixed tables. Both
 * read plan figures through numberOr, so a value that is not a number falls back to a default.
 */
#include "engine/bylaw.h"

#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "engine/balance.h"
#include "engine/compass.h"
#include "engine/numerics.h"

namespace nak {

namespace {

constexpr double kStoreyHeight = 10.5;  // ft per floor
constexpr double kMaxHeight = 45.0;     // ft
constexpr double kTol = 0.000001;

// nWords must equal the number of words filled in: the unused slots are empty views, and searching
// for an empty view succeeds in every name.
struct MinRow {
    std::array<std::string_view, 11> words;
    size_t nWords;
    RoomMin rule;
};

// Row order decides, because roomMin takes the first hit: "Master Bath" holds both "bath" and
// "master" and gets the 30 sq ft rule, not the 100.
constexpr std::array<MinRow, 3> kMinRows = {{
    {{"toilet", "bath", "wash", "wc"}, 4, {"Bath/WC", 30}},
    {{"kitchen"}, 1, {"Kitchen", 50}},
    {{"bedroom", "master", "children", "guest", "living", "drawing", "dining", "study", "lounge", "family", "hall"},
     11,
     {"Habitable", 100}},
}};

struct CostHead {
    std::string_view head;
    int pct;
};
// The percentages add up to 100; keep that sum when changing a row, or the split no longer covers
// the total.
constexpr std::array<CostHead, 9> kCostHeads = {{
    {"RCC / structure", 22},
    {"Brick masonry", 10},
    {"Flooring & tiling", 12},
    {"Doors & windows", 12},
    {"Painting & finishes", 14},
    {"Plumbing & sanitary", 8},
    {"Electrical", 7},
    {"Waterproofing", 3},
    {"Misc / contingency", 12},
}};

struct Material {
    std::string_view item;
    double perSqFt;
    std::string_view unit;
};
constexpr std::array<Material, 5> kMaterials = {{
    {"Cement", 0.4, "bags"},
    {"Steel (TMT)", 4.0, "kg"},
    {"Bricks", 8.0, "nos"},
    {"Sand", 1.8, "cft"},
    {"Aggregate", 1.35, "cft"},
}};

// The numeric value of a key, kept as it is (integer or real), or the default.
Dyn numberOr(const Dyn& m, const char* key, const Dyn& def) {
    const Dyn& v = field(m, key);
    return v.is_number() ? v : def;
}

// pyInt that saturates instead of raising on an overflowed product.
long long safeInt(double v) {
    // NaN and the infinities are settled here, so pyInt receives finite values only.
    if (std::isnan(v)) return 0;
    if (std::isinf(v)) return v > 0 ? LLONG_MAX : LLONG_MIN;
    return pyInt(v);
}

// Truncation toward zero that saturates.
long long truncInt(double v) {
    if (std::isnan(v)) return 0;
    // The bound is 2^63. Casting a double outside the long long range is undefined in C++, so both
    // ends are tested before the cast.
    if (v >= 9.2233720368547758e18) return LLONG_MAX;
    if (v <= -9.2233720368547758e18) return LLONG_MIN;
    return static_cast<long long>(v);
}

Dyn objectOf(size_t n) {
    Dyn d = Dyn::object();
    d.get_ref<Dyn::object_t&>().reserve(n);
    return d;
}

Dyn check(std::string_view rule, Dyn value, Dyn limit, bool ok, std::string_view unit, std::string_view note) {
    Dyn c = objectOf(6);
    c["rule"] = rule;
    c["value"] = std::move(value);
    c["limit"] = std::move(limit);
    c["ok"] = ok;
    c["unit"] = unit;
    c["note"] = note;
    return c;
}

}  // namespace

// Matches by substring on the lowered name, so the words in kMinRows must be lower case.
std::optional<RoomMin> roomMin(std::string_view room) {
    const std::string low = lower(room);
    for (const auto& row : kMinRows)
        for (size_t i = 0; i < row.nWords; ++i)
            if (low.find(row.words[i]) != std::string::npos) return row.rule;
    return std::nullopt;
}

Dyn complianceCheck(const Dyn& plan, double maxCov, double maxFsi, double minSetback) {
    Dyn checks = Dyn::array();

    // The Dyn is kept beside its double so that the record shows the plan's own integer or real.
    const Dyn fsi = numberOr(plan, "fsi", Dyn(0));
    const double f = toNumber(fsi);
    checks.push_back(check("FSI (built-up ÷ plot)", fsi, maxFsi, f <= maxFsi + kTol, "",
                           f > maxFsi ? "reduce floors / footprint" : ""));

    const Dyn cov = numberOr(plan, "coverage", Dyn(0));
    checks.push_back(check("Ground coverage", cov, maxCov, toNumber(cov) <= maxCov, "%", ""));

    const double s = toNumber(numberOr(plan, "setback", Dyn(0)));
    // Rounding is for display and the test uses the exact value: 2.96 ft against a minimum of 3
    // shows 3.0 and still fails.
    checks.push_back(check("Setback (all sides)", pyRound(s, 1), minSetback, s >= minSetback - kTol, "ft",
                           s == 0 ? "no setback entered" : ""));

    const double storeys = toNumber(numberOr(plan, "n_floors", Dyn(1)));
    // Four floors give 42 ft and pass the 45 ft limit; five give 52.5 and fail.
    const double height = pyRound(storeys * kStoreyHeight, 1);
    static const std::string heightNote = [] {
        std::string n(1, '@');
        n.append(gFmt(kStoreyHeight)).append(" ft/floor");
        return n;
    }();
    checks.push_back(check("Building height", height, kMaxHeight, height <= kMaxHeight, "ft", heightNote));

    for (const auto& row : listOf(plan, "schedule")) {
        const std::string name = textOf(row, "room");
        const auto rule = roomMin(name);
        // A room without a rule adds no record, so it counts neither as passed nor in the total.
        if (!rule) continue;
        const Dyn area = numberOr(row, "area", Dyn(0));
        checks.push_back(check("Min area · " + name, area, rule->minimum, toNumber(area) >= rule->minimum, "sq ft",
                               rule->category));
    }

    const Dyn circ = numberOr(plan, "circulation", Dyn(0));
    checks.push_back(check("Open / Brahmasthan space", circ, 1, toNumber(circ) > 0, "sq ft", ""));

    long long passed = 0;
    for (const auto& c : checks)
        if (c["ok"].get<bool>()) ++passed;
    const long long total = static_cast<long long>(checks.size());

    Dyn limits = Dyn::object();
    limits["max_fsi"] = maxFsi;
    limits["max_cov"] = maxCov;
    limits["min_setback"] = minSetback;
    limits["max_ht"] = kMaxHeight;

    Dyn out = Dyn::object();
    // The list is moved away here, so passed and total have to be counted before this point.
    out["checks"] = std::move(checks);
    out["ok"] = passed == total;
    out["passed"] = passed;
    out["total"] = total;
    out["limits"] = std::move(limits);
    return out;
}

Dyn boqEstimate(const Dyn& plan, double rate) {
    if (!(rate > 0)) rate = 0;  // negative, zero (and NaN) rates cost nothing
    const Dyn built = numberOr(plan, "total_built", Dyn(0));
    const double b = toNumber(built);
    const long long total = safeInt(b * rate);

    Dyn split = Dyn::array();
    for (const auto& h : kCostHeads) {
        // total * pct is exact in integers; one division then rounds it once.
        long long prod;
        // A total of 1000000 at 22 percent gives 22000000 / 100 = 220000. If the product does not
        // fit 64 bits, the share is worked out in doubles instead.
        const double share = __builtin_mul_overflow(total, static_cast<long long>(h.pct), &prod)
                                 ? static_cast<double>(total) * h.pct / 100.0
                                 : static_cast<double>(prod) / 100.0;
        Dyn m = objectOf(3);
        m["head"] = h.head;
        m["pct"] = h.pct;
        m["amount"] = safeInt(share);
        split.push_back(std::move(m));
    }

    Dyn materials = Dyn::array();
    for (const auto& mt : kMaterials) {
        Dyn m = objectOf(3);
        m["item"] = mt.item;
        m["qty"] = safeInt(b * mt.perSqFt);
        m["unit"] = mt.unit;
        materials.push_back(std::move(m));
    }

    long long doors = 1;  // the main door
    bool blueprint = false;
    // One door per ground entry that is not a court: six entries with one court give 1 + 5 = 6.
    for (const Dyn* r : _groundRefs(plan, blueprint))
        if (!_isCourt(*r, blueprint)) ++doors;

    Dyn out = objectOf(9);
    out["built"] = built;
    // The rate is reported without its fraction, while the total was computed from the full rate.
    out["rate"] = truncInt(rate);
    out["total"] = total;
    out["split"] = std::move(split);
    out["materials"] = std::move(materials);
    out["doors"] = doors;
    out["carpet"] = numberOr(plan, "carpet", Dyn(0));
    out["per_floor"] = numberOr(plan, "ground_built", Dyn(0));
    out["floors"] = numberOr(plan, "n_floors", Dyn(1));
    return out;
}

}  // namespace nak
