// The apartment building: margins, the tower and its typical floor, the site's
// services in the margins, the building's figures and notes.
#include "engine/sites/apartment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/chakra.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/sites/site_parts.h"
#include "engine/sites/site_record.h"
#include "engine/sites/tower.h"

namespace nak {

namespace {

// Drops the fraction instead of rounding: 637.5 prints as "637".
std::string intText(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// ⌈n / 10⌉ for a count n ≥ 0, in whole numbers (a tenth as a double would
// push 30 up to 3.0000000000000004 and so to 4).
long long tenthUp(long long n) { return n <= 0 ? 0 : (n + 9) / 10; }

// A rect tuple of the footprint moved onto the plot.
Dyn tupleOnPlot(const Dyn& t, double ox, double oy, double L, double B) {
    // The tuple holds label, kind, x, y, width and depth. Only the corner moves; a core at (0, 10)
    // with margins 9.6 and 18 goes to (9.6, 28).
    return _r(t[0].get<std::string>(), t[1].get<std::string>(), _d(t[2]) + ox, _d(t[3]) + oy, _d(t[4]), _d(t[5]), L,
              B);
}

// Works from the outside in: margins fix the footprint, the footprint fixes the tower, and the
// tower's flats and core are then shifted by the West and North margins onto the plot. Figures and
// notes are read off the same values, and everything is handed to _site at the end.
Dyn planApartment(int bhk, std::string_view facing, int flats, int aptFloors, int lifts, const Dyn& roads,
                  double length, double breadth, double setback, bool stilt, int tilt) {
    const Dyn rr = roadReport(roads, facing, tilt, length, breadth);

    // 1. Margins: wide on the North and East, narrow on the South and West.
    const double u = std::max({10.0, setback, _r1(0.18 * breadth)});
    // The plot share rules on large plots, the fixed minimum or the setback on small ones. With
    // setback 5, a 120 by 100 ft plot gets 18 North, 21.6 East, 8 South and 9.6 West, leaving a
    // footprint of 88.8 by 74.
    const double e = std::max({10.0, setback, _r1(0.18 * length)});
    const double s = std::max({6.0, setback, _r1(0.08 * breadth)});
    const double wm = std::max({6.0, setback, _r1(0.08 * length)});

    // 2. The footprint, toward the South-West.
    const double fw = _r1(length - e - wm), fh = _r1(breadth - u - s);
    // Written as a negated test so that NaN is turned away too. With a setback up to 6, a 46 ft
    // length leaves 46 - 10 - 6 = 30 and passes; 45 ft does not.
    if (!(fw >= 30) || !(fh >= 30)) return Dyn();

    // 3. Floors, flats, lifts, bedrooms.
    const int floors = std::clamp(aptFloors, 2, 40);
    // The stilt level replaces one floor of flats; the minimum of 2 floors keeps at least one
    // residential floor.
    const int resFloors = stilt ? floors - 1 : floors;
    const int n = std::clamp(flats, 1, 8);
    // Each true test adds one lift: 12 floors with 6 flats each give 1 + 1 + 1 + 0 = 3, and the
    // rule never goes past 4.
    if (lifts == 0) lifts = 1 + (floors > 5) + (n > 4) + (floors > 15);
    const int bedrooms = std::clamp(bhk, 1, 5);

    Dyn tower = _tower(n, bedrooms, lifts, tilt, fw, fh);
    Dyn floorSheet = _floorSheet(tower, "Typical floor");
    // These two are references into the tower, so it must stay in place and unmoved until the last
    // read of them, in the figures below.
    const Dyn& coreRects = tower["core_rects"];
    const Dyn& flatList = tower["flats"];

    // 4. Site items in the margins.
    const double G = std::min(0.3 * (length - e), 30.0);
    const double H = std::min(0.3 * (breadth - u), 26.0);
    // J and G split the North strip, H cuts the foot of the East margin. For the 120 by 100 ft
    // plot G is 29.52, H 24.6 and J 13.3.
    const double J = _r1(std::min(0.45 * G, 14.0));
    Dyn rects = Dyn::array();
    auto add = [&](const char* label, const char* kind, double x, double y, double w, double h) {
        rects.push_back(_r(label, kind, x, y, w, h, length, breadth));
    };
    // The margin pieces meet edge to edge, apart from a foot left free on this one's outer, upper
    // and lower sides. Changing one piece's size means changing its neighbour's start as well.
    add("STP (underground)", "util", 1, 1, J - 1, u - 2);
    add("Visitor parking", "pave", J, 0, G - J, u);
    add("Garden / kids play", "open", G, 0, length - G - e, u);
    add("Lawn / water feature", "open", length - e, 0, e, u);
    add("Driveway", "pave", length - e, u, e, breadth - u - H);
    add("DG / Transformer", "service", length - e, breadth - H, e, H);
    add("Fire-tender path", "pave", 0, breadth - s, length - e, s);
    add("Fire-tender path", "pave", 0, u, wm, breadth - u - s);

    // 5. Security cabin by the main gate.
    if (Dyn cabin = _securityCabin(rr, length, breadth, 8, 3, 0.5); !cabin.is_null()) rects.push_back(std::move(cabin));

    // 6. The building: stilt parking with its core, or the flats and the core.
    if (stilt) {
        // On stilts the ground level shows no flats: one paved rect fills the footprint and only
        // the tuples of kind "core" are laid after it.
        add("Stilt parking", "pave", wm, u, fw, fh);
        for (const auto& t : coreRects)
            if (t[1] == "core") rects.push_back(tupleOnPlot(t, wm, u, length, breadth));
    } else {
        for (const auto& f : flatList) {
            const Dyn& type = _planOf(tower, f);
            // The flat's type may wrap its plan in an object or be something else, which is then
            // taken as it is; a flat left without a plan object draws no rooms.
            const Dyn& plan = type.is_object() ? type["plan"] : type;
            if (!plan.is_object()) continue;
            // The flat's corner is measured from the footprint, so the West and North margins are
            // added to bring it onto the plot.
            for (auto& r : _roomsOn(plan, "flat", _d(f["x"]) + wm, _d(f["y"]) + u, _d(f["w"]), _d(f["h"]), length,
                                    breadth))
                rects.push_back(std::move(r));
        }
        for (const auto& t : coreRects) rects.push_back(tupleOnPlot(t, wm, u, length, breadth));
    }
    for (auto& r : _utils(length, breadth)) rects.push_back(std::move(r));
    Dyn outlines = Dyn::array({_ol("Building", "tower", wm, u, fw, fh, length, breadth)});
    // Has to run before the sheet is built, since the rects are moved into it on the next
    // statement.
    Dyn balance = _balance(rects, Dyn::array({length, breadth, tilt}));
    Dyn siteSheet =
        _sheetOf("Site plan — whole plot", std::move(rects), std::move(outlines), length, breadth, _gates(rr), rr["roads"]);

    // 7. Figures.
    const long long T = static_cast<long long>(n) * resFloors;
    // Counts residential floors only, so a stilt level adds nothing: 88.8 × 74 × 8 floors is
    // 52569.6 sq ft before it is made whole.
    const long long built = pyInt(fw * fh * resFloors);
    // The 30 ft test above already guarantees a positive plot area. In the same example 52569 /
    // 12000 is about 4.38.
    const double fsi = built / (length * breadth);
    // Four people per flat whatever its bedrooms: 32 flats hold 128.
    const long long residents = 4 * T;
    // 135 litres a head a day, in kilolitres: 128 people need 17.28. The divisor is a double so
    // that the fraction survives.
    const double water = residents * 135 / 1000.0;
    double flatArea = 0;
    // Counts 85% of each flat's rectangle; a 30 by 25 ft flat gives 637.5 sq ft.
    for (const auto& f : flatList) flatArea += _d(f["w"]) * _d(f["h"]) * 0.85;
    const double avgFlat = flatList.empty() ? 0.0 : flatArea / static_cast<double>(flatList.size());

    Dyn stats = Dyn::array();
    stats.push_back(_stat("Plot area", intText(length * breadth) + " sq ft"));
    // The ground level is the G, stilt or not, so 8 floors read "G+7".
    stats.push_back(_stat("Floors", "G+" + std::to_string(floors - 1) + (stilt ? " (stilt)" : "")));
    stats.push_back(_stat("Flats", std::to_string(n) + " × " + std::to_string(resFloors) + " = " + std::to_string(T)));
    stats.push_back(_stat("Flat size", std::to_string(bedrooms) + " BHK · ~" + intText(avgFlat) + " sq ft"));
    stats.push_back(_stat("Total built-up", std::to_string(built) + " sq ft"));
    stats.push_back(_stat("FSI (approx.)", _fixed(2, fsi)));
    stats.push_back(_stat("Lifts", std::to_string(lifts)));
    stats.push_back(_stat("Residents (est.)", std::to_string(residents)));
    // One space per flat plus a tenth rounded up: 32 flats give 32 + 4 = 36.
    stats.push_back(_stat("Car parking", std::to_string(T + tenthUp(T)) + " ECS"));
    stats.push_back(_stat("Water / day", _fixed(0, water) + " kL"));
    stats.push_back(_stat("UG sump", _fixed(0, 1.5 * water) + " kL"));
    stats.push_back(_stat("Overhead tank", _fixed(0, 0.5 * water) + " kL"));

    // 8. Notes.
    const bool horiz = tower["horiz"].get<bool>();
    Dyn notes = Dyn::array();
    notes.push_back(std::string("Stair and lift core at the ") + (horiz ? "West" : "South") +
                    " end — the tall, heavy core anchors the building; never a lift or stairwell in the North-East "
                    "or the centre.");
    notes.push_back("Stairs rise clockwise; the overhead tank sits on the core's South-West terrace.");
    notes.push_back(
        "Flats open off a central corridor; each flat follows its own zones — master bedroom South-West, kitchen "
        "South-East, pooja North-East.");
    notes.push_back(
        "More open land on the North and East (garden, kids play, water feature); the building sits toward the "
        "South-West.");
    notes.push_back(
        "DG set and transformer in the South-East; STP and visitor parking in the North-West; underground sump in "
        "the North-East.");
    if (stilt) notes.push_back("Stilt parking on the ground floor — keep its North-East bay open and light.");
    // Compares the unrounded ratio, so 3.52 brings the note although it prints as 3.5.
    if (fsi > 3.5)
        notes.push_back("FSI about " + _fixed(1, fsi) +
                        " — above most local bylaws (often 1.5–3.5); fewer floors or a smaller block bring it down.");
    if (tower["small"].get<bool>())
        notes.push_back("Some flats are under 16 ft wide — fewer flats per floor give better rooms.");

    Dyn extras = Dyn::object();
    extras["total_built"] = built;
    extras["fsi"] = pyRound(fsi, 2);
    extras["flats_total"] = T;
    extras["chakra"] = chakra(length, breadth, tilt);
    Dyn sheets = Dyn::array();
    sheets.push_back(std::move(siteSheet));
    sheets.push_back(std::move(floorSheet));
    // The tower is moved only here, after its flats, core and flags have all been read.
    return _site("apartment", "Apartment building", rr, std::move(sheets), _flatTypePlans(std::move(tower)),
                 std::move(stats), length, breadth, std::move(notes), std::move(balance), std::move(extras));
}

}  // namespace

// A null result has two causes: a footprint that is too small leaves `fault` untouched, while an
// exception fills it. Pass in an empty string to tell them apart.
Dyn apartmentPlan(const ApartmentArgs& a, std::string* fault) {
    try {
        return planApartment(a.bhk, a.facing, a.flats, a.floors, a.lifts, a.roads, a.length, a.breadth, a.setback,
                             a.stilt, a.tilt);
    } catch (const std::exception& e) {
        // Sizes past what a number can hold make no site.
        if (fault) *fault = e.what();
        return Dyn();
    }
}

}  // namespace nak
