// Mixed plan layouts: the shared helpers and the two-road layout.
#include "engine/sites/mixed_plan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/balance.h"
#include "engine/compass.h"
#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/irregular.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/plan.h"
#include "engine/programs.h"
#include "engine/sites/family_doors.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// The two letters must stand in alphabetical order, as in "EN" or "SW"; a key such as "NE" matches
// nothing and gives an empty note.
const char* roadPairNote(std::string_view key) {
    if (key == "EN")
        return "North + East roads — the best two-road plot: the business draws the North (Kubera) flow while the "
               "home stays anchored in the South-West.";
    if (key == "NW")
        return "North + West roads — good for trade: sales and money from the North, movement from the North-West; "
               "keep the home in the South-West.";
    if (key == "ES")
        return "South + East roads — workable: the business along the East with its fire and machinery in the "
               "South-East; keep the home heavy in the South-West.";
    if (key == "SW")
        return "South + West roads — the weakest pair: keep the South-West heavy and tall, and give the business "
               "glass and openness toward its North-East.";
    if (key == "NS")
        return "North + South roads (through plot) — the business on the North road, the home on the South road "
               "with its door on an auspicious South pada.";
    if (key == "EW") return "East + West roads (through plot) — the business on the East road, the home on the West road.";
    return "";
}

}  // namespace

const char* const kSharedUtilsNote =
    "One underground sump in the North-East and one septic tank in the North-West of the whole plot serve both "
    "buildings.";

// North is preferred, then East; only the South and West pair falls to West. An unknown key gives
// an empty string, which is no road.
std::string _naturalComRoad(std::string_view key) {
    if (key == "EN" || key == "NW" || key == "NS") return "N";
    if (key == "ES" || key == "EW") return "E";
    if (key == "SW") return "W";
    return "";
}

// Takes a fraction or a percentage: 0.4 and 40 both give 0.4. Zero, a negative or a NaN falls back
// to 0.4, and the rest is held to 0.1 to 0.9, so exactly 1 counts as a fraction and becomes 0.9.
double _share(double s) {
    double v = s;
    if (v > 1) v = v / 100;
    if (!(v > 0)) return 0.4;
    return std::clamp(v, 0.1, 0.9);
}

// Returns a function from road coordinates (depth d, distance s from the edge side, and the two
// sizes) to x, y, width and height in feet, with the origin at the plot's North-West corner. The
// strings are copied so that the function does not depend on the caller's views.
Placer _placer(std::string_view road, std::string_view edge, double L, double B) {
    const std::string r(road), e(edge);
    return [r, e, L, B](double d, double s, double dl, double sl) -> FtRect {
        double x = 0, y = 0, w = 0, h = 0;
        // From the East or South the rectangle's own size is taken off too, because x and y name
        // its North-West corner. On a 40 ft length with an East road, a block 16 ft deep at depth
        // 0 starts at x = 24.
        if (r == "E") x = L - d - dl, w = dl;
        else if (r == "W") x = d, w = dl;
        else if (r == "N") y = d, h = dl;
        else y = B - d - dl, h = dl;
        // The edge is the side from which s counts. On an East or West road, whatever is not "N"
        // counts from the South; on the others, whatever is not "W" counts from the East.
        if (r == "E" || r == "W") {
            y = e == "N" ? s : B - s - sl;
            h = sl;
        } else {
            x = e == "W" ? s : L - s - sl;
            w = sl;
        }
        return {x, y, w, h};
    };
}


// Turns the ground floor rooms of each building into balance items placed on the whole plot. Parts
// without a plan are passed over, and courts are left out.
Dyn _partItems(const Dyn& parts) {
    Dyn items = Dyn::array();
    if (!parts.is_array()) return items;
    for (const Dyn& part : parts) {
        const double px = numberOf(part, "x"), py = numberOf(part, "y"), pw = numberOf(part, "w"), ph = numberOf(part, "h");
        bool bp = false;
        const Dyn* plan = part.is_object() && part.contains("plan") ? &part["plan"] : nullptr;
        if (!plan) continue;
        // _groundRefs hands back pointers to the rooms rather than copies, so the plan must stay
        // untouched during the loop. It also sets bp, which decides whether the plain keys or
        // those beginning with "b" hold the rectangle.
        for (const Dyn* rp : _groundRefs(*plan, bp)) {
            const Dyn& r = *rp;
            if (_isCourt(r, bp)) continue;
            const double rx = numberOf(r, bp ? "bx" : "x"), ry = numberOf(r, bp ? "by" : "y");
            const double rw = numberOf(r, bp ? "bw" : "w"), rh = numberOf(r, bp ? "bh" : "h");
            // A room's place is a fraction of its building, so it is scaled by the building's size
            // and shifted by its corner. A room at 0.2, 0.4 wide, in a building at 0.5 that is 0.5
            // wide has its centre at 0.4 * 0.5 + 0.5 = 0.7.
            const double cx = (rx + rw / 2) * pw + px, cy = (ry + rh / 2) * ph + py;
            Dyn it = Dyn::object();
            // Writes straight into the map's storage, without the search for an existing key that
            // operator[] makes. Nothing guards against repeats here, so the five keys must stay
            // distinct.
            auto& keys = static_cast<Dyn::object_t::Container&>(it.get_ref<Dyn::object_t&>());
            keys.reserve(5);
            const Dyn& label = field(r, "label");
            keys.emplace_back("label", r.is_object() && r.contains("label") ? label : Dyn(""));
            // The cap keeps a centre on the far edge below 1 when its zone is looked up; the x and
            // y stored below are not capped.
            keys.emplace_back("code", zoneOf(std::min(cx, 0.999), std::min(cy, 0.999)));
            keys.emplace_back("x", cx);
            keys.emplace_back("y", cy);
            // The area is a fraction of the plot, not square feet.
            keys.emplace_back("area", rw * pw * rh * ph);
            items.push_back(std::move(it));
        }
    }
    return items;
}

Dyn _fracRect(const FtRect& r, double L, double B) {
    Dyn m = Dyn::object();
    m["x"] = _r4(r[0] / L);
    m["y"] = _r4(r[1] / B);
    m["w"] = _r4(r[2] / L);
    m["h"] = _r4(r[3] / B);
    return m;
}

std::string _courtNote(double g) {
    return "A " + gFmt(g) +
           " ft open court between the two buildings — keep it light (plants, a water feature), with the through-path "
           "at its North / East end; never build heavy in it.";
}

// dims is [length, breadth, tilt]; an entry that is absent or not a number is read as 0. The
// stretch from "from" to "to" is measured along the wall from the edge side.
Dyn _bestIn(std::string_view wall, std::string_view edge, const Dyn& dims, double from, double to) {
    auto at = [&](size_t i) { return dims.is_array() && i < dims.size() && dims[i].is_number() ? dims[i].get<double>() : 0.0; };
    return bestOnWall(at(0), at(1), static_cast<int>(at(2)), wall, from, to, std::string(edge));
}

Dyn _homeGate(std::string_view homeRoad, std::string_view comRoad, int tilt, double from, double L, double B) {
    const int h = indexOfSide(homeRoad), c = indexOfSide(comRoad);
    // Opposite sides are two apart in the side order. With the roads opposite, the home has its
    // whole road wall to itself, so the gate can be sought along all of it.
    if (h >= 0 && c >= 0 && (h + 2) % 4 == c) return _gatePada(homeRoad, L, B, tilt);
    const double wall = (homeRoad == "N" || homeRoad == "S") ? L : B;
    // On a corner plot the business fills the near end of this wall, so the search starts beyond
    // it. With the business on the North, 24 ft deep, and a 6 ft court, a home on the East road is
    // searched from 30 ft south of the North corner.
    Dyn g = _bestIn(homeRoad, comRoad, Dyn::array({L, B, tilt}), from, wall);
    if (g.is_object()) g.erase("v");
    return g;
}

// The taller block belongs in the South-West. Business in the North or East with 2 floors over a
// home with 1 gives the first note; equal heights always give the second; a home taller than a
// business in the South or West gives the third.
std::string _heightsNote(bool businessNorthEast, int fb, int fh) {
    if (businessNorthEast && fh < fb)
        return "The business block is taller but sits to the North / East — Vediza wants the South-West side taller: "
               "raise the home or lower the business block.";
    if (businessNorthEast || fb >= fh)
        return "Heights step down toward the North-East — the South-West block is as tall or taller.";
    return "The home is taller but sits to the North / East — keep the South / West block (the business) as tall or "
           "taller.";
}

// A utility enters the balance as a point at its middle with no area.
Dyn _utilItem(const Dyn& u) {
    Dyn it = Dyn::object();
    it["label"] = u.contains("name") ? u["name"] : Dyn("");
    it["code"] = u.contains("code") ? u["code"] : Dyn("");
    it["x"] = numberOf(u, "x") + numberOf(u, "w") / 2;
    it["y"] = numberOf(u, "y") + numberOf(u, "h") / 2;
    it["area"] = 0.0;
    return it;
}

// The rectangle is in feet, unlike those of _utilItem, so its centre is divided by the plot's
// sides. L and B must not be zero.
Dyn _openItem(const char* label, const FtRect& r, double L, double B) {
    const double cx = r[0] + r[2] / 2, cy = r[1] + r[3] / 2;
    Dyn it = Dyn::object();
    it["label"] = label;
    it["code"] = zoneOf(std::min(cx / L, 0.999), std::min(cy / B, 0.999));
    it["x"] = cx / L;
    it["y"] = cy / B;
    it["area"] = 0.0;
    return it;
}

// Entry point for both road counts. One usable road is handed to the one-road layouts; two are
// laid out here, one block to each road. Null comes back for an unknown business, no usable road,
// too little depth, or a block that could not be planned.
Dyn mixedPlan(const Dyn& roads, const MixedArgs& a, std::string_view comRoadIn, std::string_view sideRoad,
              std::string_view mode) {
    // 1. The usable roads, in their order, without repeats, at most two.
    std::vector<std::string> l2;
    if (roads.is_array()) {
        for (const Dyn& r : roads) {
            if (!r.is_string()) continue;
            const std::string& s = r.get_ref<const std::string&>();
            // Only the one-letter codes of known sides pass; repeats are dropped next, so a list
            // of N, N, E counts as two roads.
            if (indexOfSide(s) < 0 || s.size() != 1) continue;
            if (std::find(l2.begin(), l2.end(), s) == l2.end()) l2.push_back(s);
        }
    }
    // The first two roads given win; later ones are ignored.
    if (l2.size() > 2) l2.resize(2);
    if (!isPremise(a.biz) || l2.empty()) return Dyn();
    // sideRoad matters only for "beside", and the requested business road is not needed, since
    // both blocks share the one road.
    if (l2.size() == 1) return mode == "beside" ? _mixedAlongRoad(l2[0], a, sideRoad) : _mixedOneRoad(l2[0], a);

    const double L = a.length, B = a.breadth;
    // 4a. The business road and the home road.
    const std::string key = roadKey(l2);
    std::string comRoad(comRoadIn);
    // A requested business road counts only if it is one of the two; otherwise the pair's usual
    // one is taken. The home then gets the other road, so the two can never be the same.
    if (std::find(l2.begin(), l2.end(), comRoad) == l2.end()) comRoad = _naturalComRoad(key);
    const std::string homeRoad = l2[0] == comRoad ? l2[1] : l2[0];
    const bool ns = comRoad == "N" || comRoad == "S";
    // 4b–g. Depths along the axis away from the business road.
    const double d0 = ns ? B : L;
    const bool court = a.link == "gap";
    // Same rule as behind a one-road business: at most 30% of the depth, but never under 3 ft.
    const double g = court ? std::max(std::min(a.gap, 0.3 * d0), 3.0) : 0.0;
    const double rest = d0 - g;
    if (!(rest >= 24)) return Dyn();
    // Both blocks span the plot's full width, so a share of the depth is also a share of area. On
    // 60 ft without a share the business gets 24; with a 6 ft court and a share of 0.5 it gets 27.
    double d = a.comDepth != 0 ? a.comDepth : _r1((a.share == 0 ? d0 : rest) * _share(a.share));
    // Centres the court on the plot, overriding the depth asked for; the clamp that follows keeps
    // 12 ft for each block.
    if (a.brahma && g != 0) d = d0 / 2 - g / 2;
    d = std::max(12.0, std::min(d, rest - 12));
    const double I = _r1(d), J = _r1(d0 - I - g);

    // 4h. Rectangles in feet.
    FtRect com{}, home{}, crt{};
    // The business lies against its own road, the home against the opposite side, and the court
    // between them. When g is 0 the court has no thickness and is not written to the record.
    if (comRoad == "N") com = {0, 0, L, I}, home = {0, I + g, L, J}, crt = {0, I, L, g};
    else if (comRoad == "S") com = {0, B - I, L, I}, home = {0, 0, L, J}, crt = {0, J, L, g};
    else if (comRoad == "E") com = {L - I, 0, I, B}, home = {0, 0, J, B}, crt = {J, 0, g, B};
    else com = {0, 0, I, B}, home = {I + g, 0, J, B}, crt = {I, 0, g, B};

    // 4i–k. The blocks, re-planned while heavy rooms stand in the plot's centre.
    const int fb = std::clamp(a.floors, 1, 4), fh = std::clamp(a.homeFloors, 1, 4);
    // Called again by brahmaPass, so the index must match the order of parts. The home gets an
    // empty door here, where the one-road layouts pass the road.
    auto build = [&](size_t i, const Dyn& light, const Dyn& zm) {
        if (i == 0) return _layoutPart(a, com, comRoad, fb, "commercial", "", light, zm);
        return _layoutPart(a, home, homeRoad, fh, "home", "", light, zm);
    };
    Dyn parts = Dyn::array({build(0, Dyn(), Dyn()), build(1, Dyn(), Dyn())});
    if (parts[0].is_null() || parts[1].is_null()) return Dyn();
    const Dyn dims = Dyn::array({L, B, a.tilt});
    Dyn moved = Dyn::array();
    if (a.brahma) {
        // A re-plan can fail and leave a null part, hence the second test.
        moved = brahmaPass(parts, build, dims);
        if (parts[0].is_null() || parts[1].is_null()) return Dyn();
    }

    // 4l. The connector.
    Dyn conn = Dyn::object();
    conn["type"] = court ? "gap" : "connected";
    conn["gap"] = _r1(g);
    if (ns) {
        // Where the line between the blocks begins, from the North: the business's depth if it is
        // in the North, otherwise the home's. With B = 60, a North business of 24 and a court of
        // 6, the wall runs from 0.4 to 0.5 and the door sits at y = 0.45, in the East half.
        const double w0 = (comRoad == "N" ? I : J) / B;
        conn["door"] = Dyn::object({{"x", 0.75}, {"y", _r4(w0 + (g != 0 ? g / B / 2 : 0.0))}});
        conn["wall"] = Dyn::object({{"x0", 0.0}, {"y0", _r4(w0)}, {"x1", 1.0}, {"y1", _r4(w0 + g / B)}});
    } else {
        const double w0 = (comRoad == "E" ? J : I) / L;
        // The same along the length: the line is counted from the West, and the door goes at y =
        // 0.25, in the North half.
        conn["door"] = Dyn::object({{"x", _r4(w0 + (g != 0 ? g / L / 2 : 0.0))}, {"y", 0.25}});
        conn["wall"] = Dyn::object({{"x0", _r4(w0)}, {"y0", 0.0}, {"x1", _r4(w0 + g / L)}, {"y1", 1.0}});
    }
    conn["horizontal"] = ns;
    conn["court"] = g != 0 ? _fracRect(crt, L, B) : Dyn();

    // 4m. Notes.
    Dyn notes = Dyn::array();
    if (comRoad == _naturalComRoad(key)) {
        notes.push_back(roadPairNote(key));
    } else {
        // The sides are named in the fixed order of sides4, so the note reads the same whichever
        // road was given first.
        std::vector<std::string> ordered;
        for (std::string_view s : sides4)
            if (std::find(l2.begin(), l2.end(), s) != l2.end()) ordered.emplace_back(s);
        notes.push_back(std::string(sideName(ordered[0])) + " + " + std::string(sideName(ordered[1])) +
                        " roads — the business on the " + std::string(sideName(comRoad)) + " road, the home on the " +
                        std::string(sideName(homeRoad)) + " road.");
    }
    if (!court)
        notes.push_back(ns ? "Connecting door in the East half of the shared wall — never at its South-West end or "
                             "centre; keep it lockable for privacy."
                           : "Connecting door in the North half of the shared wall — never at its South-West end or "
                             "centre; keep it lockable for privacy.");
    else
        notes.push_back(_courtNote(g));
    notes.push_back(_heightsNote(comRoad == "N" || comRoad == "E", fb, fh));
    // Pushed last on purpose: the door and Brahmasthan notes are inserted before the final note.
    notes.push_back(kSharedUtilsNote);
    familyDoors(parts, conn, notes, false);
    if (a.brahma) brahmaNotes(notes, moved, g != 0);

    // 4n. Balance items.
    const Dyn utils = siteUtilities(L, B);
    // Must come after familyDoors and the re-planning, which change parts, and before parts is
    // moved into the record.
    Dyn items = _partItems(parts);
    for (const Dyn& u : utils) items.push_back(_utilItem(u));
    if (g != 0) {
        Dyn it = Dyn::object();
        it["label"] = "Open court";
        it["code"] = zoneOf(0.5, 0.5);
        it["x"] = (crt[0] + crt[2] / 2) / L;
        it["y"] = (crt[1] + crt[3] / 2) / B;
        it["area"] = 0.0;
        items.push_back(std::move(it));
    }

    // 4o. Entrance padas.
    Dyn padas = Dyn::array();
    // With opposite roads each block owns the whole wall on its road, so both gates come from
    // _layoutPada. On a corner the home's gate is sought only on its own stretch, beyond the
    // business and the court.
    const bool through = (indexOfSide(homeRoad) + 2) % 4 == indexOfSide(comRoad);
    padas.push_back(Dyn::object({{"road", comRoad}, {"role", "commercial"}, {"pada", _layoutPada(a, comRoad)}}));
    padas.push_back(Dyn::object({{"road", homeRoad},
                                 {"role", "home"},
                                 {"pada", through ? _layoutPada(a, homeRoad)
                                                  : _homeGate(homeRoad, comRoad, a.tilt, I + g, L, B)}}));

    long long total = 0;
    for (const Dyn& p : parts) total += static_cast<long long>(numberOf(p["plan"], "total_built"));
    const long long area = pyInt(L * B);

    Dyn rec = Dyn::object();
    reserveKeys(rec, kMixedKeys);
    rec["mixed"] = true;
    rec["length"] = L;
    rec["breadth"] = B;
    rec["area"] = area;
    rec["roads"] = l2;
    rec["com_road"] = comRoad;
    rec["home_road"] = homeRoad;
    rec["biz"] = a.biz;
    rec["premise_name"] = bizName(a.biz, a.custom);
    rec["parts"] = std::move(parts);
    rec["connector"] = std::move(conn);
    rec["site_utils"] = utils;
    rec["notes"] = std::move(notes);
    rec["padas"] = std::move(padas);
    rec["total_built"] = total;
    // Guards against dividing by an area of 0.
    rec["fsi"] = area == 0 ? Dyn(0) : Dyn(pyRound(static_cast<double>(total) / static_cast<double>(area), 2));
    if (a.probe) {
        // A probing search compares only scores and centres; the chosen
        // record's full balance is made from the same items (_completeParts).
        rec["balance"] =
            _balanceScore(items, Dyn::object(), Dyn::array(), g != 0, dims, a.memo ? &a.memo->balance : nullptr);
        // Moved only after the score has read them. _completeParts takes this key out again when
        // it makes the full balance, so it is a working key of the search and not part of a
        // finished record.
        rec["_balance_items"] = std::move(items);
    } else {
        rec["balance"] = balanceOf(items, Dyn::object(), Dyn::array(), g != 0, dims);
    }
    return rec;
}

}  // namespace nak
