// Family doors and the shared Brahmasthan.
#include "engine/sites/family_doors.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/balance.h"
#include "engine/compass.h"
#include "engine/numerics.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// Clamped to 0 … 1; a value that is not a number counts as 0.
double unit(double v) { return v > 0 ? std::min(v, 1.0) : 0.0; }

// Gives a list holding one door, at fractions of the block's own width and height. Clamping keeps
// a door that falls slightly outside through rounding on the block's edge.
Dyn sideDoor(double fx, double fy, const char* to) {
    Dyn d = Dyn::object();
    d["x"] = pyRound(unit(fx), 4);
    d["y"] = pyRound(unit(fy), 4);
    d["to"] = to;
    return Dyn::array({std::move(d)});
}

}  // namespace

// Each floor is a pair of name and content. The first pair named "Ground Floor" is used, and null
// is returned when none is found, which familyDoors takes as having no corridor to follow.
Dyn _groundCorridor(const Dyn& plan) {
    const Dyn& floors = field(plan, "rooms_floors");
    if (!floors.is_array()) return Dyn();
    for (const Dyn& f : floors) {
        if (f.is_array() && f.size() >= 2 && f[0].is_string() && f[0].get_ref<const std::string&>() == "Ground Floor")
            return field(f[1], "corridor");
    }
    return Dyn();
}

// Expects the business as parts[0] and the home as parts[1], both in fractions of the plot. It
// settles one door position, then writes it to the connector and, converted to each block's own
// fractions, to both plans. Other connector types leave everything unchanged, notes included.
void familyDoors(Dyn& parts, Dyn& connector, Dyn& notes, bool throughShop) {
    const std::string type = textOf(connector, "type");
    if (type != "connected" && type != "gap") return;
    if (!parts.is_array() || parts.size() < 2) return;
    Dyn& biz = parts[0];
    Dyn& home = parts[1];
    const double bx = numberOf(biz, "x"), by = numberOf(biz, "y"), bw = numberOf(biz, "w"), bh = numberOf(biz, "h");
    const double hx = numberOf(home, "x"), hy = numberOf(home, "y"), hw = numberOf(home, "w"), hh = numberOf(home, "h");
    // Blocks with equal top and bottom edges stand side by side, so the door slides along y;
    // otherwise it slides along x.
    const bool side = std::fabs(by - hy) < 0.001 && std::fabs((by + bh) - (hy + hh)) < 0.001;

    // Held as a copy, because connector["door"] is overwritten further down after being rebuilt
    // from these values.
    const Dyn door = field(connector, "door");
    double bWall, hWall, m;
    if (side) {
        // Picks the two walls that face each other. With the business at x 0, width 0.4, and the
        // home at x 0.45, bWall is 0.4 and hWall 0.45, so a gap gives each block its own wall.
        bWall = bx > hx ? bx : bx + bw;
        hWall = bx > hx ? hx + hw : hx;
        m = numberOf(door, "y");
    } else {
        bWall = by > hy ? by : by + bh;
        hWall = by > hy ? hy + hh : hy;
        m = numberOf(door, "x");
    }

    // The door follows the business's ground-floor corridor where it meets the wall.
    const Dyn c = _groundCorridor(field(biz, "plan"));
    if (c.is_object()) {
        // The corridor is given in fractions of the business block and is scaled to the plot
        // first. If one of its ends lies within 0.02 of the shared wall, the door moves to its
        // middle: from y 0.45 with height 0.1 that is 0.5.
        const double cx = bx + numberOf(c, "x") * bw, cy = by + numberOf(c, "y") * bh;
        const double cw = numberOf(c, "w") * bw, ch = numberOf(c, "h") * bh;
        if (side) {
            if (std::fabs(cx - bWall) < 0.02 || std::fabs(cx + cw - bWall) < 0.02) m = cy + ch / 2;
        } else {
            if (std::fabs(cy - bWall) < 0.02 || std::fabs(cy + ch - bWall) < 0.02) m = cx + cw / 2;
        }
    }

    const double o = _r4(m);
    Dyn nd = Dyn::object();
    if (side) {
        nd["x"] = field(door, "x");
        nd["y"] = o;
    } else {
        nd["x"] = o;
        nd["y"] = field(door, "y");
    }
    connector["door"] = std::move(nd);

    auto place = [&](Dyn& part, double wall, const char* to) {
        const double px = numberOf(part, "x"), py = numberOf(part, "y"), pw = numberOf(part, "w"), ph = numberOf(part, "h");
        // Converts back to the block's own fractions: a wall at 0.4 is (0.4 - 0) / 0.4 = 1 for a
        // business from 0 to 0.4, and 0 for a home starting at 0.4. A block of zero size divides
        // by zero here, and unit brings the result back into range.
        const double fx = side ? (wall - px) / pw : (o - px) / pw;
        const double fy = side ? (o - py) / ph : (wall - py) / ph;
        if (!part.is_object() || !part.contains("plan")) return;
        Dyn& plan = part["plan"];
        if (!plan.is_object()) return;
        // Room first: a growing plan would copy every value it holds.
        reserveKeys(plan, 2);
        plan["side_doors"] = sideDoor(fx, fy, to);
    };
    place(biz, bWall, "Home");
    place(home, hWall, "Business");

    if (throughShop) {
        if (biz.is_object() && biz.contains("plan") && biz["plan"].is_object()) biz["plan"]["corridor_label"] = "Common passage";
        _beforeLast(notes, Dyn::array({"The business's corridor is the common passage — customers use its front, family "
                                       "and guests walk through it to the family door at its end; keep it clear of "
                                       "displays and stock."}));
    } else {
        _beforeLast(notes, Dyn::array({"Each block has two doors — its own on its road and the family door to the "
                                       "other; the family door is for the family only, lockable from the home side."}));
    }
}

// Finds where each ground-floor room of a part falls on the whole plot, judged by the room's
// centre. The map translates the house's zone codes into plot zones, and centre collects the codes
// with a room in the central ninth.
CoreZones _coreZones(const Dyn& part, const Dyn& dims) {
    CoreZones out;
    const double L = numberAt(dims, 0), B = numberAt(dims, 1), tilt = numberAt(dims, 2);
    const double px = numberOf(part, "x"), py = numberOf(part, "y"), pw = numberOf(part, "w"), ph = numberOf(part, "h");
    bool bp = false;
    const std::vector<const Dyn*> refs = _groundRefs(field(part, "plan"), bp);
    for (const Dyn* rp : refs) {
        const Dyn& r = *rp;
        if (_isCourt(r, bp)) continue;
        const double rx = numberOf(r, bp ? "bx" : "x"), ry = numberOf(r, bp ? "by" : "y");
        const double rw = numberOf(r, bp ? "bw" : "w"), rh = numberOf(r, bp ? "bh" : "h");
        // A room at x 0.4, width 0.2, in a part at x 0.08, width 0.67, has its centre at 0.5 *
        // 0.67 + 0.08 = 0.415, inside the middle third.
        const double cx = (rx + rw / 2) * pw + px, cy = (ry + rh / 2) * ph + py;
        std::string pz;
        if (cx >= 1.0 / 3 && cx < 2.0 / 3 && cy >= 1.0 / 3 && cy < 2.0 / 3) {
            pz = "C";
        } else {
            // Offsets are scaled to real lengths before the bearing is taken; plain fractions
            // would skew the angle on a plot that is not square.
            pz = std::string(zone8Of(bearingOf((cx - 0.5) * L, (cy - 0.5) * B, tilt)));
        }
        const Dyn& own = field(r, "pz");
        const Dyn& code = own.is_string() ? own : field(r, "code");
        const std::string key = toText(code);
        // When several rooms share a code, the first one decides its plot zone.
        if (!out.zoneMap.contains(key)) out.zoneMap[key] = pz;
        if (pz == "C") {
            out.centre.insert(key);
            if (!out.heavy) {
                const Dyn& label = field(r, "label");
                out.heavy = label.is_string() && centreHeavy(lower(label.get_ref<const std::string&>()));
            }
        }
    }
    return out;
}

// Re-plans each part until no heavy use is left in the plot's centre, at most three times, and
// returns the labels the final plans report as moved. Parts are replaced in place, so references
// into them do not survive this call.
Dyn brahmaPass(Dyn& parts, const PartRebuild& rebuild, const Dyn& dims) {
    Dyn moved = Dyn::array();
    if (!parts.is_array()) return moved;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::set<std::string> light;
        Dyn zm = Dyn::object();
        for (int attempt = 0; attempt < 3; ++attempt) {
            CoreZones cz = _coreZones(parts[i], dims);
            // Zones already mapped keep their first plot zone, so the map handed to rebuild grows
            // but does not shift between attempts.
            for (auto it = cz.zoneMap.begin(); it != cz.zoneMap.end(); ++it)
                if (!zm.contains(it.key())) zm[it.key()] = it.value();
            if (!cz.heavy) break;
            // If all codes now in the centre were already asked to be light, another rebuild would
            // add no new request, so the loop ends. With light {C}, finding {C} stops it, while
            // {C, S} leads to one more rebuild.
            if (std::includes(light.begin(), light.end(), cz.centre.begin(), cz.centre.end())) break;
            light.insert(cz.centre.begin(), cz.centre.end());
            Dyn lightZones = Dyn::array();
            for (const std::string& z : light) lightZones.push_back(z);
            parts[i] = rebuild(i, lightZones, Dyn(zm));
        }
        const Dyn& bm = field(field(parts[i], "plan"), "brahma_moved");
        if (bm.is_array())
            for (const Dyn& label : bm)
                if (std::find(moved.begin(), moved.end(), label) == moved.end()) moved.push_back(label);
    }
    return moved;
}

void brahmaNotes(Dyn& notes, const Dyn& moved, bool courtOnCentre) {
    Dyn add = Dyn::array();
    if (courtOnCentre)
        add.push_back("The open court sits on the plot's Brahmasthan — keep it open to the sky, with no pillar, pit or "
                      "water at its exact centre.");
    // _heldNote finds this note by its opening words in order to remove it, so a change to the
    // start of this text must be made there as well.
    add.push_back("The plot's Brahmasthan (its central ninth, dashed on the site plan) is kept clear — no stairs, "
                  "toilets, stores, kitchens, water or pillars there; only light, open use.");
    if (moved.is_array() && !moved.empty()) {
        std::string s = "Moved out of the plot's Brahmasthan: ";
        for (size_t i = 0; i < moved.size(); ++i) {
            if (i) s += ", ";
            if (moved[i].is_string()) s += moved[i].get<std::string>();
        }
        add.push_back(s + ".");
    }
    _beforeLast(notes, add);
}

}  // namespace nak
