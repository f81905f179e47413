// Estate grounds: the house toward the South-West, the grounds around it, the
// plot's Brahmasthan kept clear on request.
#include "engine/sites/estate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/chakra.h"
#include "engine/compass.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/plan.h"
#include "engine/sites/business_home.h"
#include "engine/sites/family_doors.h"
#include "engine/sites/site_parts.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// Lays out a bungalow or villa on its own grounds and returns the site record, or null when no
// house fits. planEstate works in feet, x from the West edge and y from the North edge: it fixes
// the margins, plans the house, lets brahmaPass re-plan it if asked, then fills the margins with
// grounds. The balance is computed from the finished rectangles, so they must be complete before
// that step and are moved into the sheet after it. estatePlan is the entry point and turns
// exceptions into a null record.
std::string intText(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

Dyn planEstate(bool basement, int bedrooms, bool brahma, std::string_view facing, int floors,
               std::optional<bool> pool, double length, double breadth, const Dyn& roads, int tilt,
               std::optional<int> toilets, std::string_view biz) {
    // 1. Kind and pool.
    const std::string kind = (biz == "bungalow" || biz == "villa") ? std::string(biz) : std::string("villa");
    const bool bungalow = kind == "bungalow";
    // A choice passed in beats the default for the kind, but the size check further down can still
    // withdraw the pool.
    bool withPool = pool.value_or(!bungalow);
    const std::string name = bungalow ? "Bungalow" : "Villa";

    // 2. Margins and the house.
    const double n = std::max(8.0, _r1(0.25 * breadth));
    // The North and East margins take a quarter of the plot, the South and West 8 percent, each
    // with a minimum. On 100 × 80 ft this gives n 20, e 25, s 6.4 and w 8, so the house is 67 ×
    // 53.6 ft.
    const double e = std::max(8.0, _r1(0.25 * length));
    const double s = std::max(4.0, _r1(0.08 * breadth));
    const double w = std::max(4.0, _r1(0.08 * length));
    const double hw = _r1(length - e - w), hd = _r1(breadth - n - s);
    const double xe = length - e;
    // Written as a negated comparison so that a size that is not a number is refused too. A 30 ft
    // length leaves 30 - 8 - 4 = 18 ft and gives null; 32 ft leaves exactly 20 and passes.
    if (!(hw >= 20) || !(hd >= 20)) return Dyn();

    // 3. Roads.
    const Dyn rr = roadReport(roads, facing, tilt, length, breadth);

    // 4. The house, re-planned with its central zones light when the plot's
    // Brahmasthan is to be kept clear.
    auto make = [&](const Dyn& lightZones, const Dyn& zoneMap) {
        // Builds the house as a part whose place and size are fractions of the plot, the form
        // brahmaPass reads. It is called once without zones and again for each rebuild the pass
        // asks for.
        HousePlanArgs a;
        a.basement = basement;
        a.toilets = toilets;
        a.roads = rr["roads"];
        a.unit = kind;
        a.lightZones = lightZones;
        a.zoneMap = zoneMap;
        a.tilt = tilt;
        Dyn plan = housePlan(hw, hd, bedrooms, facing, floors, a);
        if (plan.is_object()) {
            _full(plan);
            // The house's own site utilities are emptied because the grounds get theirs from
            // _utils, laid out for the whole plot.
            plan["site_utils"] = Dyn::array();
        }
        Dyn part = Dyn::object();
        part["x"] = w / length;
        part["y"] = n / breadth;
        part["w"] = hw / length;
        part["h"] = hd / breadth;
        part["plan"] = std::move(plan);
        return part;
    };
    Dyn parts = Dyn::array({make(Dyn(), Dyn())});
    Dyn moved = Dyn::array();
    if (brahma)
        moved = brahmaPass(
            parts, [&](std::size_t, const Dyn& light, const Dyn& zoneMap) { return make(light, zoneMap); },
            Dyn::array({length, breadth, tilt}));
    // This reference must be taken after brahmaPass, which may replace parts[0] with a rebuilt
    // part.
    Dyn& plan = parts[0]["plan"];
    if (!plan.is_object()) return Dyn();

    // 5. The house's rooms, the grounds, the site utilities.
    const bool nw = rr["main"] == "N" || rr["main"] == "W";
    const double P = std::min(0.35 * xe, 22.0);
    const double Q = std::min(0.4 * (breadth - n), 22.0);
    Dyn rects = _roomsOn(plan, "home", w, n, hw, hd, length, breadth);
    auto add = [&](const char* label, const char* k, double x, double y, double rw, double rh) {
        rects.push_back(_r(label, k, x, y, rw, rh, length, breadth));
    };
    // The pieces fill the margins edge to edge around the house. On the 100 × 80 ft plot P and Q
    // are both capped at 22, so the East garden runs from y 20 for 80 - 20 - 22 = 38 ft and ends
    // at 58, where the corner piece starts.
    add(nw ? "Car porch / parking" : "Servant quarter", nw ? "pave" : "service", 0, 0, P, n);
    add("Front lawn", "open", P, 0, xe - P, n);
    add(bungalow ? "Garden / sit-out" : "Deck / lawn", "open", xe, n, e, breadth - n - Q);
    add(nw ? "Servant quarter" : "Car porch / parking", nw ? "service" : "pave", xe, breadth - Q, e, Q);
    add("Tall trees", "trees", 0, breadth - s, xe, s);
    add("Tall trees", "trees", 0, n, w, breadth - n - s);
    // The pool must measure at least 6 ft both ways, so e must reach 16 and n 14. With e 25 and n
    // 20 it is 15 × 12 ft. The flag is updated here so that the note below matches what was laid
    // out.
    withPool = withPool && e - 10 >= 6 && n - 8 >= 6;
    if (withPool) {
        add("Lawn", "open", xe, 0, e, n);
        add("Swimming pool", "water", xe + 2, 6, e - 10, n - 8);
    } else {
        add("Lawn / fountain", "open", xe, 0, e, n);
    }
    for (auto& r : _utils(length, breadth)) rects.push_back(std::move(r));

    // 6. Notes.
    Dyn notes = Dyn::array();
    notes.push_back("The " + lower(name) +
                    " sits toward the South-West of its grounds — more open land on the North and East for light, the "
                    "lawn and water.");
    notes.push_back(withPool ? "Swimming pool in the North-East — water there brings health and prosperity; never in "
                               "the South-West or the centre."
                             : "A fountain or small water feature in the North-East lawn.");
    notes.push_back(nw ? "Car porch and parking in the North-West, by the gate; the servant quarter in the South-East, "
                         "apart from the house."
                       : "Car porch and parking in the South-East, by the gate; the servant quarter in the "
                         "North-West, apart from the house.");
    notes.push_back("Tall trees along the South and West; only low shrubs, lawn and flowers on the North and East.");
    notes.push_back("The compound wall is highest and thickest on the South and West, lowest on the North and East.");
    if (brahma) {
        // The Brahmasthan notes follow the five, in the order brahmaNotes gives them.
        Dyn extra = Dyn::array();
        brahmaNotes(extra, moved, false);
        for (auto& t : extra) notes.push_back(std::move(t));
    }

    // 7. Stats.
    const Dyn totalBuilt = plan["total_built"];
    // The floor count of the finished plan wins over the requested one; the request, limited to 1
    // to 4, is used when the plan gives none.
    const int storeys = plan.contains("n_floors") ? plan["n_floors"].get<int>() : std::clamp(floors, 1, 4);
    Dyn stats = Dyn::array();
    stats.push_back(_stat("Plot area", intText(length * breadth) + " sq ft"));
    stats.push_back(_stat("House footprint", gFmt(hw) + "×" + gFmt(hd) + " ft"));
    stats.push_back(_stat("Total built-up", totalBuilt.dump() + " sq ft"));
    // For a 67 × 53.6 ft house on 100 × 80 ft, 3591.2 of 8000 sq ft are covered, which shows as
    // 55% open.
    stats.push_back(_stat("Open grounds", std::to_string(pyInt((1 - hw * hd / (length * breadth)) * 100)) + "%"));
    stats.push_back(_stat("Floors", storeys == 1 ? std::string("G") : "G+" + std::to_string(storeys - 1)));

    // 8. The sheet, the balance, and the note on a centre that still holds heavy uses.
    Dyn outlines = Dyn::array({_ol(name, "home", w, n, hw, hd, length, breadth)});
    Dyn balance = _balance(rects, Dyn::array({length, breadth, tilt}));
    if (brahma) {
        // _heldNote expects a record with notes and a balance, so a temporary one carries them.
        // The balance is copied because the site record still needs it, while the notes are moved
        // in and back out.
        Dyn held = Dyn::object();
        held["notes"] = std::move(notes);
        held["balance"] = balance;
        _heldNote(held, std::nullopt, std::nullopt);
        notes = std::move(held["notes"]);
    }
    Dyn sheets = Dyn::array(
        {_sheetOf("Site plan — whole plot", std::move(rects), std::move(outlines), length, breadth, _gates(rr), rr["roads"])});

    const double built = _d(totalBuilt);
    Dyn entry = Dyn::object();
    entry["title"] = name;
    entry["role"] = "home";
    entry["road"] = rr["main"];
    // The plan is moved away here; the built-up total was copied from it earlier for the stats and
    // the ratio.
    entry["plan"] = std::move(plan);
    Dyn extras = Dyn::object();
    extras["total_built"] = totalBuilt;
    extras["fsi"] = pyRound(built / (length * breadth), 2);
    extras["chakra"] = chakra(length, breadth, tilt);
    return _site(kind, name, rr, std::move(sheets), Dyn::array({std::move(entry)}), std::move(stats), length, breadth,
                 std::move(notes), std::move(balance), std::move(extras));
}

}  // namespace

// A null result does not imply a reason: fault is written only when an exception was caught, and
// stays untouched when the house is too small or could not be planned.
Dyn estatePlan(const EstateArgs& a, std::string* fault) {
    try {
        return planEstate(a.basement, a.bedrooms, a.brahma, a.facing, a.floors, a.pool, a.length, a.breadth, a.roads,
                          a.tilt, a.toilets, a.biz);
    } catch (const std::exception& e) {
        // Sizes past what a number can hold make no site.
        if (fault) *fault = e.what();
        return Dyn();
    }
}

}  // namespace nak
