// The gated society: ring and internal roads, towers on the heavy side,
// villas on the light side, amenities by zone, the campus figures and notes.
#include "engine/sites/society.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bands.h"
#include "engine/chakra.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/plan.h"
#include "engine/sites/site_parts.h"
#include "engine/sites/site_record.h"
#include "engine/sites/tower.h"

namespace nak {

namespace {

// The nine zones, by rows from the North.
enum Zone { NW, N, NE, W, C, E, SW, S, SE };
constexpr std::array<const char*, 9> kZoneCodes = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};

// The kind has effects beyond colour: "open" and "water" count towards the green share, while
// "amenity" and "service" carry weight in the zone balance. The weight is a share for _splitBbox,
// not an area.
struct Amenity {
    const char* label;
    const char* kind;
    double weight;
};

struct AmenityRow {
    Zone zone;
    std::vector<Amenity> full;
    std::vector<Amenity> strip;  // empty: the zone keeps nothing once taken
};

// Built once and then shared. SW, S and W have no row, so those zones get no amenities even when
// they stay free. Row order is also the order in which the rects are added.
const std::vector<AmenityRow>& amenityTable() {
    static const std::vector<AmenityRow> rows = {
        {NE, {{"Temple", "amenity", 1}, {"Swimming pool", "water", 2}, {"Garden", "open", 2}}, {}},
        {NW,
         {{"Community hall", "amenity", 2}, {"Clubhouse / Gym", "amenity", 2}, {"Visitor parking", "pave", 1.5}},
         {{"Community hall", "amenity", 1}, {"Visitor parking", "pave", 1}}},
        {SE,
         {{"DG / Transformer", "service", 1}, {"Maintenance / Staff", "service", 1}, {"Sports court", "open", 2}},
         {{"DG / Transformer", "service", 1}}},
        {N,
         {{"Society office", "amenity", 1}, {"Shops / convenience", "amenity", 1.5}, {"Lawn", "open", 2}},
         {{"Society office", "amenity", 1}}},
        {E,
         {{"Kids play area", "open", 1.5}, {"Jogging track / lawn", "open", 2}, {"Senior citizens' garden", "open", 1}},
         {}},
        {C, {{"Central park", "open", 1}}, {}},
    };
    return rows;
}

// Flat area by bedrooms, 1 … 5.
double unitArea(int bedrooms) {
    static constexpr std::array<double, 5> kArea = {550, 900, 1300, 1800, 2400};
    // The clamp keeps the index inside the table: 0 bedrooms count as 1 (550) and 7 count as 5
    // (2400).
    return kArea[static_cast<size_t>(std::clamp(bedrooms, 1, 5) - 1)];
}

// The plot's nine zones: a 20 ft ring road and two 16 ft internal roads each way.
struct ZoneGrid {
    double cw, ch, strip;  // zone width and depth, amenity strip depth G
    std::array<Box, 9> full, building;

    // The 72 ft are two ring road widths and two internal roads, 2 × 20 + 2 × 16. A 300 ft side
    // leaves zones of 76 ft starting at 20, 112 and 204, the last ending at 280 where the ring
    // road begins. Sides must exceed 72 ft; planSociety asks for 150, which gives zones of at
    // least 26 ft.
    ZoneGrid(double length, double breadth) {
        cw = (length - 72) / 3;
        ch = (breadth - 72) / 3;
        strip = std::min(0.25 * ch, 28.0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) full[static_cast<size_t>(i * 3 + j)] = {20 + j * (cw + 16), 20 + i * (ch + 16), cw, ch};
        // Buildings are placed in these boxes and amenities in the full ones, so the two sets
        // differ only where a strip is held back.
        building = full;
        // The top strip of NW and N and the bottom strip of SE stay for amenities.
        const double keep = strip + 6;
        for (Zone z : {NW, N}) {
            building[z].y += keep;
            building[z].h -= keep;
        }
        building[SE].h -= keep;
    }
};

// Tags run A to Z for 0 to 25, then go on as numbers, 26 giving "27".
std::string towerTag(int i) { return i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i + 1); }

// Rounds up, so 21 gives 3 and 20 gives 2.
long long tenthUp(long long n) { return n <= 0 ? 0 : (n + 9) / 10; }

// The first `want` cells of _grid over a box, in its order. Only the rows
// (and, in a very wide box, the columns) that those cells need are laid out,
// so a tiny cell on a large plot costs no more than the cells taken.
std::vector<std::pair<double, double>> firstCells(const Box& b, double w, double h, double gap, int want) {
    const double sw = w + gap, sh = h + gap;
    if (want <= 0 || !(sw > 0) || !(sh > 0)) return {};
    const double cols = _floorDiv(b.w + gap, sw), rows = _floorDiv(b.h + gap, sh);
    // Written as negated comparisons so that a NaN is turned away too, before it reaches the
    // arithmetic below.
    if (!(cols >= 1) || !(rows >= 1) || !std::isfinite(cols) || !std::isfinite(rows)) return {};
    double W = b.w, H = b.h, useCols = cols;
    // A quarter cell past the last one wanted keeps the floor division clear of ties.
    if (cols > want) {
        // _grid adds the gap back before dividing, so the quotient is want + 0.25 and floors to
        // want. For 3 cells of 30 ft with a 4 ft gap, W is 3.25 × 34 - 4 = 106.5, and 110.5 / 34 =
        // 3.25.
        W = (want + 0.25) * sw - gap;
        useCols = want;
    }
    // Whole rows are laid out, so 7 cells at 3 a row take 3 rows, and the resize below drops the
    // last 2.
    const double needRows = std::ceil(want / useCols);
    if (rows > needRows) H = (needRows + 0.25) * sh - gap;
    auto cells = _grid(b.x, b.y, W, H, w, h, gap);
    if (cells.size() > static_cast<size_t>(want)) cells.resize(static_cast<size_t>(want));
    return cells;
}

std::string intText(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// Towers are placed first, villas next and amenities last, because each stage reads which zones
// the earlier ones took. Note that villaH comes before villaW in the parameters.
Dyn planSociety(int bhk, std::string_view facing, int flats, const Dyn& roads, bool stilt, int tilt, double length,
                double breadth, double villaH, double villaW, int towerFloors, int towers, int villas) {
    // The negated test also turns away a NaN side, and it must stay ahead of ZoneGrid, which would
    // make negative zones on a small plot.
    if (!(length >= 150) || !(breadth >= 150)) return Dyn();
    const Dyn rr = roadReport(roads, facing, tilt, length, breadth);
    const int towersWanted = std::clamp(towers, 0, 24);
    const int villasWanted = std::clamp(villas, 0, 200);
    const ZoneGrid zg(length, breadth);
    const double cw = zg.cw, ch = zg.ch, G = zg.strip;

    auto rectOn = [&](const std::string& label, const char* kind, double x, double y, double w, double h,
                      const std::string& tag = "") { return _r(label, kind, x, y, w, h, length, breadth, tag); };

    // 1. Ring road and the internal roads.
    Dyn rects = Dyn::array();
    // The North and South roads run the full length; the other two start 20 ft in and are 40 ft
    // shorter, so the corners are not covered twice.
    rects.push_back(rectOn("Internal road", "road", 0, 0, length, 20));
    rects.push_back(rectOn("Internal road", "road", 0, breadth - 20, length, 20));
    rects.push_back(rectOn("Internal road", "road", 0, 20, 20, breadth - 40));
    rects.push_back(rectOn("Internal road", "road", length - 20, 20, 20, breadth - 40));
    for (int k = 1; k <= 2; ++k) {
        // These strips fill the 16 ft left between zones: with 76 ft zones the first covers 96 to
        // 112 and the second 188 to 204. The offsets must change together with those in ZoneGrid.
        rects.push_back(rectOn("Internal road", "road", k * cw + 20 + (k - 1) * 16, 20, 16, breadth - 40));
        rects.push_back(rectOn("Internal road", "road", 20, k * ch + 20 + (k - 1) * 16, length - 40, 16));
    }

    // 2. Towers, about two to one, to the heavy zones first.
    const int bedrooms = std::clamp(bhk, 1, 5);
    const int n = std::clamp(flats, 1, 8);
    // Four flats of two bedrooms need 4 × 900 / 0.78 + 350, about 4965 sq ft. Length sqrt(2a)
    // makes the tower twice as long as deep, here 99.7 × 49.8 ft; the depth is divided from the
    // rounded length to keep the area close.
    const double a = n * unitArea(bedrooms) / 0.78 + 350;
    const double Lt = _r1(std::sqrt(2 * a));
    const double Mt = _r1(a / Lt);
    const int F = std::clamp(towerFloors, 2, 40);
    // The distance grows with the floors, 42 ft at 12, and 20 ft is the least, which holds up to 5
    // floors.
    const double spacing = std::max(20.0, 10.5 * F / 3);

    std::array<bool, 9> taken{};
    std::array<bool, 9> towerZone{};
    Dyn outlines = Dyn::array();
    int towersPlaced = 0;
    // A zone is filled as far as it goes before the next is tried. NE and C are in neither this
    // order nor the villas', so they stay free for their amenities.
    for (Zone z : {SW, S, W, SE, NW}) {
        if (towersPlaced >= towersWanted) break;
        const Box& b = zg.building[z];
        for (const auto& [x, y] : firstCells(b, Lt, Mt, spacing, towersWanted - towersPlaced)) {
            const std::string tag = towerTag(towersPlaced);
            rects.push_back(rectOn("Tower", "tower", x, y, Lt, Mt, tag));
            outlines.push_back(_ol("Tower", "tower", x, y, Lt, Mt, length, breadth, tag));
            ++towersPlaced;
            // Two marks are kept: towerZone bars villas from the zone, while taken, which villas
            // set as well, reduces its amenities to the strip.
            taken[z] = towerZone[z] = true;
        }
    }

    // 3. Villas: the light zones first, then the heavy ones the towers left.
    // A villa plot without a positive size fits nowhere.
    const bool villaFits = villaW > 0 && villaH > 0 && std::isfinite(villaW) && std::isfinite(villaH);
    int villasPlaced = 0;
    // N is just a starting value; it is replaced when the first villa is placed and read only if
    // there is one.
    Zone firstVillaZone = N;
    if (villaFits) {
        for (Zone z : {N, E, S, W, SW, NW, SE}) {
            if (villasPlaced >= villasWanted) break;
            if (towerZone[z]) continue;
            const Box& b = zg.building[z];
            for (const auto& [x, y] : firstCells(b, villaW, villaH, 4, villasWanted - villasPlaced)) {
                // Must run before the count is raised on the next line, or the first villa would
                // not be recognised.
                if (villasPlaced == 0) firstVillaZone = z;
                const std::string tag = std::to_string(++villasPlaced);
                rects.push_back(rectOn("Villa", "block", x, y, villaW, villaH, tag));
                outlines.push_back(_ol("Villa", "villa", x, y, villaW, villaH, length, breadth, tag));
                taken[z] = true;
            }
        }
    }

    // 4. Amenities: the full set in a free zone, the strip's share in a taken one.
    for (const AmenityRow& row : amenityTable()) {
        const Box& R = zg.full[row.zone];
        const bool keepsAll = !taken[row.zone] || row.zone == NE || row.zone == C;
        // A taken zone without a strip list, such as E, loses its amenities altogether.
        if (!keepsAll && row.strip.empty()) continue;
        const std::vector<Amenity>& list = keepsAll ? row.full : row.strip;
        std::vector<double> weights;
        for (const Amenity& am : list) weights.push_back(am.weight);
        // The strip lies where ZoneGrid held ground back: along the top for NW and N, along the
        // bottom for SE. In an SE zone 76 ft deep it starts 57 ft down, while the building box
        // ends at 51.
        const std::vector<Box> pieces =
            keepsAll ? _splitBbox(weights, R.x, R.y, R.w, R.h)
                     : _splitBbox(weights, R.x, row.zone == SE ? R.y + R.h - G : R.y, R.w, G, true);
        // Relies on one piece per weight, in the order of the list.
        for (size_t i = 0; i < list.size(); ++i)
            rects.push_back(rectOn(list[i].label, list[i].kind, pieces[i].x, pieces[i].y, pieces[i].w, pieces[i].h));
    }

    // 5. STP in the North-West zone, the security cabin by the main gate.
    rects.push_back(rectOn("STP (underground)", "util", 22, 22, std::min(0.3 * cw, 30.0), std::min(0.3 * ch, 20.0)));
    // With these numbers the cabin reaches from 1 to 11 ft inside the wall, within the width of
    // the ring road. Without a pada for the first gate none is added.
    if (Dyn cabin = _securityCabin(rr, length, breadth, 10, 4, 1); !cabin.is_null()) rects.push_back(std::move(cabin));

    // Open and green share, before the utilities join the rects.
    double open = 0;
    for (const auto& r : rects) {
        const Dyn& kind = r["kind"];
        // Widths and heights are fractions of the plot, so their products add up directly to a
        // share of it. Paved areas are left out.
        if (kind == "open" || kind == "water") open += _d(r["w"]) * _d(r["h"]);
    }
    for (auto& r : _utils(length, breadth)) rects.push_back(std::move(r));

    Dyn sheets = Dyn::array();
    // Has to be computed before the next statement, which moves the rects into the sheet.
    Dyn balance = _balance(rects, Dyn::array({length, breadth, tilt}));
    sheets.push_back(
        _sheetOf("Nakshara — whole campus", std::move(rects), std::move(outlines), length, breadth, _gates(rr), rr["roads"]));

    // 6. The tower's typical floor and the villa: one plan per flat type, one villa plan.
    Dyn plans = Dyn::array();
    long long T = 0;
    if (towersPlaced > 0) {
        // Towers under 6 floors get one lift, the others two.
        Dyn tw = _tower(n, bedrooms, F < 6 ? 1 : 2, tilt, Lt, Mt);
        // The sheet is drawn first, because _flatTypePlans then moves the plans out of the tower
        // record.
        sheets.push_back(_floorSheet(tw, "Tower — typical floor"));
        for (auto& p : _flatTypePlans(std::move(tw))) plans.push_back(std::move(p));
        // Stilts take one floor of flats from each tower: 4 flats on 12 floors in 4 towers make
        // 192, or 176 with stilts.
        T = static_cast<long long>(n) * towersPlaced * (stilt ? F - 1 : F);
    }
    if (villasPlaced > 0) {
        // One plan serves all villas, so the zone of the first one placed decides the road side
        // even when others stand elsewhere.
        const char* side = (firstVillaZone == N || firstVillaZone == NW || firstVillaZone == NE) ? "N" : "E";
        HousePlanArgs va;
        va.unit = "villa";
        va.tilt = tilt;
        Dyn plan = housePlan(villaW, villaH, 4, side, 2, va);
        // A result that is not a record skips this step and is stored in the entry as it came.
        if (plan.is_object()) _full(plan);
        Dyn e = Dyn::object();
        e["title"] = "Villa";
        e["sub"] = gFmt(villaW) + "×" + gFmt(villaH) + " ft";
        e["role"] = "home";
        e["road"] = side;
        e["plan"] = std::move(plan);
        plans.push_back(std::move(e));
    }

    // 7. Figures.
    const double villaBuilt = villasPlaced > 0 ? villasPlaced * villaW * villaH * 0.6 * 2 : 0.0;
    const long long built = pyInt(towersPlaced * Lt * Mt * F + villaBuilt);
    const double plot = length * breadth;
    // Four people to a flat and five to a villa: 176 flats and 12 villas give 764, and at 135
    // litres each the water figure below is 103 kL.
    const long long residents = 4 * T + 5LL * villasPlaced;
    const std::string dash = "—";

    Dyn stats = Dyn::array();
    stats.push_back(_stat("Plot area", intText(plot) + " sq ft (" + _fixed(2, plot / 43560) + " acres)"));
    stats.push_back(
        _stat("Towers", towersPlaced ? std::to_string(towersPlaced) + " × G+" + std::to_string(F - 1) : dash));
    stats.push_back(_stat("Flats", towersPlaced ? std::to_string(T) : dash));
    stats.push_back(_stat("Villas", villasPlaced ? std::to_string(villasPlaced) : dash));
    stats.push_back(_stat("Residents (est.)", std::to_string(residents)));
    stats.push_back(_stat("Open & green", std::to_string(pyInt(open * 100)) + "%"));
    stats.push_back(_stat("Total built-up", std::to_string(built) + " sq ft"));
    stats.push_back(_stat("FSI (approx.)", _fixed(2, built / plot)));
    // One space per flat, two per villa and a tenth of all homes on top, rounded up: 176 + 24 + 19
    // = 219.
    stats.push_back(_stat("Car parking",
                          std::to_string(T + 2LL * villasPlaced + tenthUp(T + villasPlaced)) + " ECS"));
    stats.push_back(_stat("Water / day", _fixed(0, residents * 135 / 1000.0) + " kL"));

    // 8. Notes.
    Dyn notes = Dyn::array();
    notes.push_back(
        "Tall towers on the South, West and South-West — the heavy, high side; villas and low buildings on the North "
        "and East; the centre is an open park (Brahmasthan).");
    notes.push_back(
        "Temple, swimming pool and garden in the North-East; the society office and shops in the North; play areas "
        "and lawns in the East.");
    notes.push_back(
        "Community hall, clubhouse and visitor parking in the North-West — the zone of gatherings and movement; the "
        "STP below ground in the North-West.");
    notes.push_back(
        "DG set, transformer and the maintenance yard in the South-East (fire); the underground sump in the "
        "North-East.");
    notes.push_back("An internal ring road all round; towers kept a fire-safe distance apart.");
    // Compared with the clamped wish, so a request for 30 towers is reported as "of 24".
    if (towersPlaced < towersWanted)
        notes.push_back("Only " + std::to_string(towersPlaced) + " of " + std::to_string(towersWanted) +
                        " towers fit on the heavy side — a bigger plot or fewer, taller towers.");
    if (villasPlaced < villasWanted)
        notes.push_back("Only " + std::to_string(villasPlaced) + " of " + std::to_string(villasWanted) +
                        " villas fit — a bigger plot or smaller villa plots.");

    Dyn extras = Dyn::object();
    extras["total_built"] = built;
    extras["fsi"] = pyRound(built / plot, 2);
    extras["flats_total"] = T;
    extras["villas_total"] = villasPlaced;
    // Having this entry makes _site add a wheel to the sheets, the tower floor included, with the
    // same tilt.
    extras["chakra"] = chakra(length, breadth, tilt);
    return _site("society", "Gated society", rr, std::move(sheets), std::move(plans), std::move(stats), length,
                 breadth, std::move(notes), std::move(balance), std::move(extras));
}

}  // namespace

// Null has two causes: a plot under the least size returns it with fault untouched, an exception
// returns it with the message in fault. Since fault is not cleared on success, a caller should
// pass in an empty string.
Dyn societyPlan(const SocietyArgs& a, std::string* fault) {
    try {
        return planSociety(a.bhk, a.facing, a.flats, a.roads, a.stilt, a.tilt, a.length, a.breadth, a.villaH, a.villaW,
                           a.towerFloors, a.towers, a.villas);
    } catch (const std::exception& e) {
        // Sizes past what a number can hold make no site.
        if (fault) *fault = e.what();
        return Dyn();
    }
}

}  // namespace nak
