// One-road mixed layouts: the home behind the business (its own passage or
// through the shop), or the two blocks side by side along the road.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/compass.h"
#include "engine/balance.h"
#include "engine/irregular.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/programs.h"
#include "engine/sites/family_doors.h"
#include "engine/sites/mixed_plan.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// The two plot sides that bound a road's frontage, the first preferred on ties.
std::array<std::string, 2> frontageSides(std::string_view road) {
    // An East or West road runs north to south, so its frontage ends at the North and South sides;
    // the other roads end at East and West.
    if (road == "E" || road == "W") return {"N", "S"};
    return {"E", "W"};
}

// The pada may be null, when no pada was found on the wall; the entry is still made, so a role
// keeps its place in the list.
Dyn padaEntry(std::string_view road, const char* role, Dyn pada) {
    Dyn e = Dyn::object();
    e["road"] = std::string(road);
    e["role"] = role;
    e["pada"] = std::move(pada);
    return e;
}

std::string name(std::string_view side) { return std::string(sideName(side)); }

const char* kDoorNorthHalf =
    "Connecting door in the North half of the shared wall — never at its South-West end or centre; keep it lockable "
    "for privacy.";
const char* kDoorEastHalf =
    "Connecting door in the East half of the shared wall — never at its South-West end or centre; keep it lockable "
    "for privacy.";

}  // namespace

// Works in road coordinates: depth is measured from the road inward, and distance along the
// frontage from a chosen edge side; _placer turns both into plot feet at the end. A null result
// means that the plot cannot hold the two blocks, or that one of them could not be planned.
Dyn _mixedOneRoad(std::string_view road, const MixedArgs& a) {
    const double L = a.length, B = a.breadth;
    // 1–2. Depth and frontage; a shallow, wide plot puts the blocks side by side.
    const bool along = road == "E" || road == "W";
    // Length runs West to East and breadth North to South. With L = 40 and B = 60, an East road
    // gives a depth of 40 and a frontage of 60; a North road gives the reverse.
    const double d0 = along ? L : B, w0 = along ? B : L;
    // Tested before the access is looked at, so a 28 by 40 ft plot goes side by side even when a
    // passage was asked for. The empty side road leaves the choice of end to the padas.
    if (d0 < 30 && w0 >= 36) return _mixedAlongRoad(road, a, "");
    // 3. How the home is entered.
    std::string access = a.access;
    // Set only when "auto" falls back to the shop, so that the note explaining the merge is left
    // out when the caller chose the shop.
    bool merged = false;
    if (access == "auto") {
        if (w0 < 18) access = "shop", merged = true;
        else access = "passage";
    }
    // 4–6. Court, passage and what is left for the blocks.
    const bool gapLink = a.link == "gap";
    // The cap comes first and the 3 ft floor last, so the floor wins: 20 ft asked on a 50 ft depth
    // becomes 15, and a gap of 0 with a "gap" link still gives 3.
    const double g = gapLink ? std::max(std::min(a.gap, 0.3 * d0), 3.0) : 0.0;
    double v = 0;
    if (access == "passage") {
        // Zero stands for "not given" and becomes 4 ft. The width is then held between 3 ft and
        // 35% of the frontage: 10 ft asked on a 20 ft frontage becomes 7. From here on, v == 0
        // means that there is no passage.
        double p = a.passage == 0 ? 4.0 : a.passage;
        p = std::max(std::min(p, 0.35 * w0), 3.0);
        v = _r1(p);
    }
    const double rest = d0 - g;
    // Each block needs 12 ft of depth, so less than 24 cannot be divided and the clamp on d below
    // would leave the home too shallow. Written as a negation, the test also turns away a NaN.
    if (!(rest >= 24)) return Dyn();
    const double front = w0 - v;
    // The passage narrows only the business; the home behind it keeps the whole frontage.
    if (!(front >= 8)) return Dyn();
    // 7. Business depth.
    double d;
    if (a.comDepth != 0) {
        d = a.comDepth;
    } else if (a.share == 0) {
        d = _r1(0.4 * d0);
    } else {
        // The share is one of built-over area, and the business is narrower than the home, so d
        // solves d * front = s * (d * front + (rest - d) * w0). With w0 = 30, front = 26, rest =
        // 50 and s = 0.5, d = 750 / 28, about 26.8 ft: both blocks then cover about 696 sq ft.
        const double s = _share(a.share);
        d = _r1(s * w0 * rest / (front * (1 - s) + s * w0));
    }
    // Puts the middle of the court on the middle of the plot's depth, over any depth or share
    // asked for: a depth of 60 with a 6 ft court gives 27, so the court spans 27 to 33. As this is
    // half of rest, the clamp below leaves it alone.
    if (a.brahma && g != 0) d = d0 / 2 - g / 2;
    // Keeps 12 ft for each block; the upper bound cannot fall below 12 because rest is at least
    // 24.
    d = std::max(12.0, std::min(d, rest - 12));
    const double F = _r1(d), H = _r1(d0 - F - g);

    // 8. The passage's side and the home's door pada.
    const auto sides = frontageSides(road);
    const Dyn dims = Dyn::array({L, B, a.tilt});
    std::string edge = sides[0];
    Dyn homePada;
    if (v != 0) {
        int kept = -1;
        // Looks for the best pada that the passage's width can reach from either end of the
        // frontage. Only a strictly better rank replaces the one kept, so a tie stays with the
        // first side; the null test lets the first pada found in whatever its rank.
        for (const std::string& s : sides) {
            Dyn m = bestOnWall(L, B, a.tilt, road, 0.0, v, s);
            if (!m.is_object()) continue;
            const int rank = qualityRank(textOf(m, "quality"));
            if (homePada.is_null() || rank > kept) {
                kept = rank;
                homePada = std::move(m);
                edge = s;
            }
        }
        // Neither end has a pada within the passage, so the search widens to an eighth of the
        // frontage (5 ft of 40) at the first side, which edge still names. The result may still be
        // null.
        if (homePada.is_null()) homePada = _bestIn(road, sides[0], dims, 0, w0 / 8);
    }
    // 9. The business's door beyond the passage.
    Dyn comPada = _bestIn(road, edge, dims, v, w0);

    // 10. Rectangles.
    const Placer place = _placer(road, edge, L, B);
    // The business starts beyond the passage, at v along the frontage, while the home takes the
    // full width behind the court.
    const FtRect com = place(0, v, F, front), home = place(F + g, 0, H, w0);
    const FtRect court = g != 0 ? place(F, v, g, front) : FtRect{};
    // The lane runs past the court as well, for F + g, so that it ends at the home's front wall,
    // where the home's door is placed.
    const FtRect lane = v != 0 ? place(0, 0, F + g, v) : FtRect{};
    auto point = [&](double dd, double s) {
        // A rectangle of no size gives a bare point in plot feet, which is then scaled to
        // fractions of the plot.
        const FtRect p = place(dd, s, 0, 0);
        return Dyn::object({{"x", _r4(p[0] / L)}, {"y", _r4(p[1] / B)}});
    };

    // 11. The blocks.
    const int fb = std::clamp(a.floors, 1, 4), fh = std::clamp(a.homeFloors, 1, 4);
    // Used for the first planning and again by brahmaPass, so the index must follow the order of
    // parts: 0 the business, 1 the home. The rectangles, roads and floors stay the same on a
    // re-plan; only the light zones and the zone map change.
    auto build = [&](size_t i, const Dyn& light, const Dyn& zm) {
        if (i == 0) return _layoutPart(a, com, road, fb, "commercial", "", light, zm);
        return _layoutPart(a, home, road, fh, "home", road, light, zm);
    };
    Dyn parts = Dyn::array({build(0, Dyn(), Dyn()), build(1, Dyn(), Dyn())});
    if (parts[0].is_null() || parts[1].is_null()) return Dyn();
    Dyn moved = Dyn::array();
    if (a.brahma) {
        // The pass replaces parts in place with whatever build returns, which can be null, so both
        // are tested again before anything reads their plans.
        moved = brahmaPass(parts, build, dims);
        if (parts[0].is_null() || parts[1].is_null()) return Dyn();
    }

    // 12–13. The door and the connector.
    Dyn conn = Dyn::object();
    Dyn door;
    if (v != 0) {
        // The pada's middle along the wall, measured from the passage's side.
        const Dyn& pv = homePada.is_object() && homePada.contains("v") ? homePada["v"] : Dyn();
        // Without a usable position in the pada, the door takes the middle of the passage.
        door = point(F + g, pv.is_number() ? pv.get<double>() : v / 2);
        conn["type"] = "passage";
    } else {
        // A quarter of the frontage from sides[0], which is North or East, so the door starts in
        // the favoured half: 10 ft from that side on a 40 ft frontage. Half the gap puts it in
        // mid-court, or on the shared wall when g is 0.
        door = point(F + g / 2, 0.25 * w0);
        conn["type"] = gapLink ? "gap" : "connected";
    }
    conn["gap"] = _r1(g);
    conn["passage"] = v;
    conn["edge"] = v != 0 ? edge : std::string();
    conn["door"] = std::move(door);
    // Whether the line between the blocks runs west to east: it lies parallel to the road here,
    // unlike in the side-by-side layout.
    conn["horizontal"] = road == "N" || road == "S";
    // A null court is how _oneRoadResult knows that there is none, so an empty rectangle must not
    // be written instead.
    conn["court"] = g != 0 ? _fracRect(court, L, B) : Dyn();
    conn["lane"] = v != 0 ? _fracRect(lane, L, B) : Dyn();

    // 14. Notes.
    Dyn notes = Dyn::array();
    notes.push_back("One road, on the " + name(road) +
                    ": the business takes the road frontage; the home sits behind it on the same plot.");
    if (v != 0) {
        notes.push_back("A " + gFmt(v) + " ft passage along the " + name(edge) +
                        " side leads from the road to the home — keep it open to the sky, light and clean; the home's "
                        "door opens at its end on the " +
                        textOf(homePada, "name") + " (" + textOf(homePada, "code") + ") pada.");
        if (textOf(homePada, "quality") == "Avoid")
            notes.push_back("No auspicious pada falls at the passage end — fix a copper strip and a Swastik at the "
                            "home's threshold, or widen the passage to reach a good pada.");
    } else {
        if (merged)
            notes.push_back("At " + gFmt(w0) +
                            " ft wide, a separate passage would leave the business too narrow — it is merged into the "
                            "business; choose 'Own passage from the road' to keep one.");
        notes.push_back("The home is entered through the shop — Vediza prefers a separate entrance: keep the "
                        "connecting door lockable, in the North / East half of the shared wall.");
    }
    if (g != 0) notes.push_back(_courtNote(g));
    notes.push_back(_heightsNote(road == "N" || road == "E", fb, fh));
    // Has to stay the last note pushed: familyDoors and brahmaNotes put theirs before the last
    // one.
    notes.push_back(kSharedUtilsNote);
    // Without a passage the family reaches the home through the shop, which is what makes the
    // business's corridor the common passage.
    familyDoors(parts, conn, notes, v == 0);
    if (a.brahma) brahmaNotes(notes, moved, g != 0);

    // 15–17. Open areas, padas and the record.
    Dyn extra = Dyn::array();
    if (g != 0) extra.push_back(_openItem("Open court", court, L, B));
    if (v != 0) extra.push_back(_openItem("Passage", lane, L, B));
    Dyn padas = Dyn::array({padaEntry(road, "commercial", std::move(comPada))});
    if (v != 0) padas.push_back(padaEntry(road, "home", std::move(homePada)));
    return _oneRoadResult(road, a.biz, std::move(parts), std::move(conn), std::move(notes),
                          v != 0 ? "passage" : "shop", L, B, std::move(padas), extra, a.custom, a.tilt);
}

// Builds the record for both one-road layouts. The totals, the balance items and the court flag
// are read first, because parts, connector, notes and padas are moved into the record afterwards.
Dyn _oneRoadResult(std::string_view road, std::string_view biz, Dyn parts, Dyn connector, Dyn notes,
                   std::string_view access, double L, double B, Dyn padas, const Dyn& extraItems, const Dyn& custom,
                   int tilt) {
    const Dyn utils = siteUtilities(L, B);
    Dyn items = _partItems(parts);
    for (const Dyn& u : utils) items.push_back(_utilItem(u));
    if (extraItems.is_array())
        for (const Dyn& it : extraItems) items.push_back(it);
    long long total = 0;
    if (parts.is_array())
        for (const Dyn& p : parts)
            if (p.is_object() && p.contains("plan")) total += static_cast<long long>(numberOf(p["plan"], "total_built"));
    const long long area = pyInt(L * B);
    // "v" is only the position used to place the home's door, so it is dropped from the padas that
    // go into the record.
    if (padas.is_array())
        for (Dyn& e : padas)
            if (e.is_object() && e.contains("pada") && e["pada"].is_object()) e["pada"].erase("v");
    const bool court = connector.is_object() && connector.contains("court") && !connector["court"].is_null();

    Dyn rec = Dyn::object();
    reserveKeys(rec, kMixedKeys);
    rec["mixed"] = true;
    rec["length"] = L;
    rec["breadth"] = B;
    rec["area"] = area;
    rec["roads"] = Dyn::array({std::string(road)});
    rec["com_road"] = std::string(road);
    rec["home_road"] = std::string(road);
    rec["biz"] = std::string(biz);
    rec["premise_name"] = bizName(biz, custom);
    rec["parts"] = std::move(parts);
    rec["connector"] = std::move(connector);
    rec["site_utils"] = utils;
    rec["notes"] = std::move(notes);
    rec["access"] = std::string(access);
    rec["padas"] = std::move(padas);
    rec["total_built"] = total;
    // An area of 0 would divide by zero, so the ratio is then 0. A built total of 2400 on an area
    // of 1200 gives 2.
    rec["fsi"] = area == 0 ? Dyn(0) : Dyn(pyRound(static_cast<double>(total) / static_cast<double>(area), 2));
    // The full balance is made here even for a probing search. No "_balance_items" are stored, so
    // _completeParts keeps this balance and only completes the parts.
    rec["balance"] = balanceOf(items, Dyn::object(), Dyn::array(), court, Dyn::array({L, B, tilt}));
    return rec;
}

// Both blocks stand on the road at full depth and divide its frontage. sideRoad may name the side
// that the business must take; a null result means the frontage is too short or a block could not
// be planned.
Dyn _mixedAlongRoad(std::string_view road, const MixedArgs& a, std::string_view sideRoad) {
    const double L = a.length, B = a.breadth;
    // 1. The frontage must hold two blocks side by side.
    const bool along = road == "E" || road == "W";
    const double d0 = along ? L : B, w0 = along ? B : L;
    if (!(w0 >= 36)) return Dyn();
    // 2–3. Court and widths.
    const bool gapLink = a.link == "gap";
    // Capped at a fifth of the frontage, so on the smallest one, 36 ft, at least 28.8 ft is left
    // and each block can still have its 12.
    const double g = gapLink ? std::max(std::min(a.gap, 0.2 * w0), 3.0) : 0.0;
    // The depths are equal, so a share of the width is also the share of area. With a frontage of
    // 50 and a gap of 5, a share of 40 gives 18 ft; no share gives 40% of the whole 50, which is
    // 20.
    double f = a.comDepth != 0 ? a.comDepth : _r1((a.share == 0 ? w0 : w0 - g) * _share(a.share));
    if (a.brahma && g != 0) f = w0 / 2 - g / 2;
    f = std::max(12.0, std::min(f, w0 - g - 12));
    const double bw = _r1(f), hw = _r1(w0 - bw - g);

    // 4. Which end of the frontage the business takes.
    const auto sides = frontageSides(road);
    std::string edge = sides[0];
    int best = -1;
    // The business takes the end whose stretch of wall, bw wide, holds the better pada; a tie, or
    // no pada at either end, leaves it at the first side.
    for (const std::string& s : sides) {
        const Dyn m = bestOnWall(L, B, a.tilt, road, 0.0, bw, s);
        if (!m.is_object()) continue;
        const int rank = qualityRank(textOf(m, "quality"));
        if (rank > best) best = rank, edge = s;
    }
    // A side road that bounds the frontage overrides the padas; an empty or other value matches
    // neither side and changes nothing.
    if (sideRoad == sides[0] || sideRoad == sides[1]) edge = std::string(sideRoad);

    // 5–6. Rectangles and blocks.
    const Placer place = _placer(road, edge, L, B);
    // Both start at depth 0, so each has its own front on the road; the home begins where the
    // business and the court end.
    const FtRect com = place(0, 0, d0, bw), home = place(0, bw + g, d0, hw);
    const FtRect court = g != 0 ? place(0, bw, d0, g) : FtRect{};
    const int fb = std::clamp(a.floors, 1, 4), fh = std::clamp(a.homeFloors, 1, 4);
    auto build = [&](size_t i, const Dyn& light, const Dyn& zm) {
        if (i == 0) return _layoutPart(a, com, road, fb, "commercial", "", light, zm);
        return _layoutPart(a, home, road, fh, "home", road, light, zm);
    };
    Dyn parts = Dyn::array({build(0, Dyn(), Dyn()), build(1, Dyn(), Dyn())});
    if (parts[0].is_null() || parts[1].is_null()) return Dyn();
    const Dyn dims = Dyn::array({L, B, a.tilt});
    Dyn moved = Dyn::array();
    if (a.brahma) {
        moved = brahmaPass(parts, build, dims);
        if (parts[0].is_null() || parts[1].is_null()) return Dyn();
    }

    // 7–8. Door and connector.
    const double t = (road == "N" || road == "E") ? 0.25 : 0.75;
    const FtRect dp = place(t * d0, bw + g / 2, 0, 0);
    Dyn conn = Dyn::object();
    conn["type"] = gapLink ? "gap" : "connected";
    conn["gap"] = _r1(g);
    conn["passage"] = 0.0;
    conn["edge"] = "";
    conn["door"] = Dyn::object({{"x", _r4(dp[0] / L)}, {"y", _r4(dp[1] / B)}});
    // The dividing line runs away from the road here, so it is an East or West road that makes it
    // run west to east.
    conn["horizontal"] = along;
    conn["court"] = g != 0 ? _fracRect(court, L, B) : Dyn();
    conn["lane"] = Dyn();

    // 9. Padas.
    Dyn padas = Dyn::array({padaEntry(road, "commercial", _bestIn(road, edge, dims, 0, bw)),
                            padaEntry(road, "home", _bestIn(road, edge, dims, bw + g, w0))});

    // 10. Notes.
    Dyn notes = Dyn::array();
    notes.push_back("One road, on the " + name(road) +
                    ": the business takes the road frontage; the home sits beside it on the same plot.");
    notes.push_back("The road runs along the long side: the business takes the " + name(edge) +
                    " end of the frontage (" + gFmt(bw) + " ft) and the home the rest, each with its own door on the road.");
    if (g != 0) notes.push_back(_courtNote(g));
    else notes.push_back(along ? kDoorEastHalf : kDoorNorthHalf);
    notes.push_back(fh < fb ? "The business block is taller but sits to the North / East — Vediza wants the South-West "
                              "side taller: raise the home or lower the business block."
                            : "Heights step down toward the North-East — the South-West block is as tall or taller.");
    notes.push_back(kSharedUtilsNote);
    // The home has its own door on the road, so the business's corridor is not turned into a
    // common passage.
    familyDoors(parts, conn, notes, false);
    if (a.brahma) brahmaNotes(notes, moved, g != 0);

    // 11–12. Balance items and the record.
    Dyn extra = Dyn::array();
    if (g != 0) extra.push_back(_openItem("Open court", court, L, B));
    return _oneRoadResult(road, a.biz, std::move(parts), std::move(conn), std::move(notes), "road", L, B,
                          std::move(padas), extra, a.custom, a.tilt);
}

}  // namespace nak
