// The blocks of a mixed layout: each planned through the whole pipeline, or,
// for the road and share searches, on its ground floor only and completed
// once the search has chosen.
#include <cmath>

#include "engine/balance.h"
#include "engine/dissection.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/plan.h"
#include "engine/sites/mixed_plan.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// Keys the pipeline stages add to a block's plan, and the family door's two.
// A map that grows past its room copies every value it holds, plans included.
constexpr size_t kStageKeys = 14;

Dyn blockPlan(const FtRect& rect, std::string_view road, int floors, std::string_view role, std::string_view biz,
              int bedrooms, std::optional<int> toilets, bool basement, int homeAbove, std::string_view door,
              const Dyn& lightZones, const Dyn& zoneMap, const Dyn& custom, int tilt, bool probe = false,
              LayoutMemo* memo = nullptr) {
    HousePlanArgs a;
    a.lean = probe;
    if (memo) {
        a.rooms = &memo->rooms;
        a.gateOf = [memo](double l, double b, int t, const std::string& wall) {
            auto [it, fresh] = memo->gates.try_emplace({l, b, t, wall});
            if (fresh) it->second = bestOnWall(l, b, t, wall);
            return it->second;
        };
    }
    a.toilets = toilets;
    a.lightZones = lightZones;
    a.zoneMap = zoneMap;
    a.tilt = tilt;
    if (role == "commercial") {
        a.basement = basement;
        a.biz = std::string(biz);
        a.homeAbove = homeAbove;
        a.custom = custom;
    } else {
        a.door = std::string(door);
    }
    Dyn plan = housePlan(rect[2], rect[3], bedrooms, road, floors, a);
    if (plan.is_object()) reserveKeys(plan, kStageKeys);
    return plan;
}

// Keeps the rectangle twice: as plot fractions to four decimals and as feet to one. For rect {0,
// 20, 40, 30} on a 40 by 50 plot, y is 0.4, h is 0.6, wft is 40 and hft is 30.
Dyn partRecord(const FtRect& rect, std::string_view road, std::string_view role, double L, double B, Dyn plan) {
    Dyn p = Dyn::object();
    // Nine keys are written here; the tenth place is for the "_build" entry that _layoutPart may
    // add.
    reserveKeys(p, 10);
    p["role"] = std::string(role);
    p["road"] = std::string(road);
    p["x"] = _r4(rect[0] / L);
    p["y"] = _r4(rect[1] / B);
    p["w"] = _r4(rect[2] / L);
    p["h"] = _r4(rect[3] / B);
    p["wft"] = _r1(rect[2]);
    p["hft"] = _r1(rect[3]);
    p["plan"] = std::move(plan);
    return p;
}

// The ground floor entry of a plan's list under key, or null.
const Dyn* groundOf(const Dyn& plan, const char* key) {
    auto it = plan.find(key);
    if (it == plan.end() || !it->is_array()) return nullptr;
    for (const Dyn& f : *it)
        if (f.is_array() && f.size() >= 2 && f[0] == "Ground Floor") return &f[1];
    return nullptr;
}

// Whether a full plan's ground floor is the one its probe laid out: the same
// programme, the same corridor, and the same rooms in the same order, each
// full room holding every key of its probe with the same value (the probe
// leaves the rest out).
bool sameGround(const Dyn& full, const Dyn& probe) {
    const Dyn* p1 = groundOf(full, "floors");
    const Dyn* p0 = groundOf(probe, "floors");
    if (!p1 || !p0 || *p1 != *p0) return false;
    const Dyn* g1 = groundOf(full, "rooms_floors");
    const Dyn* g0 = groundOf(probe, "rooms_floors");
    if (!g1 || !g0 || !g1->is_object() || !g0->is_object() || g1->size() != g0->size()) return false;
    for (auto i1 = g1->begin(), i0 = g0->begin(); i1 != g1->end(); ++i1, ++i0) {
        if (i1.key() != i0.key()) return false;
        if (i1.key() != "rects") {
            if (*i1 != *i0) return false;
            continue;
        }
        if (!i1->is_array() || !i0->is_array() || i1->size() != i0->size()) return false;
        for (size_t k = 0; k < i1->size(); ++k) {
            const Dyn& r1 = (*i1)[k];
            const Dyn& r0 = (*i0)[k];
            if (!r1.is_object() || !r0.is_object()) {
                if (r1 != r0) return false;
                continue;
            }
            for (auto b = r0.begin(); b != r0.end(); ++b) {
                auto a = r1.find(b.key());
                if (a == r1.end() || *a != *b) return false;
            }
        }
    }
    return true;
}

}  // namespace

Dyn _mixedPart(const FtRect& rect, std::string_view road, int floors, std::string_view role, std::string_view biz,
               int bedrooms, double L, double B, std::optional<int> toilets, bool basement, int homeAbove,
               std::string_view door, const Dyn& lightZones, const Dyn& zoneMap, const Dyn& custom, int tilt) {
    Dyn plan = blockPlan(rect, road, floors, role, biz, bedrooms, toilets, basement, homeAbove, door, lightZones,
                         zoneMap, custom, tilt);
    // Null tells the layout that the block could not be planned; the layouts then return null as a
    // whole.
    if (!plan.is_object()) return Dyn();
    _full(plan);
    // Sump and septic tank serve the whole plot and are listed in the mixed record, so the block
    // carries an empty list.
    plan["site_utils"] = Dyn::array();
    return partRecord(rect, road, role, L, B, std::move(plan));
}

namespace {

Dyn planLayoutPart(const MixedArgs& a, const FtRect& rect, std::string_view road, int floors, std::string_view role,
                   std::string_view door, const Dyn& lightZones, const Dyn& zoneMap) {
    if (!a.probe)
        return _mixedPart(rect, road, floors, role, a.biz, a.bedrooms, a.length, a.breadth, a.toilets, a.basement,
                          a.homeAbove, door, lightZones, zoneMap, a.custom, a.tilt);
    Dyn plan = blockPlan(rect, road, floors, role, a.biz, a.bedrooms, a.toilets, a.basement, a.homeAbove, door,
                         lightZones, zoneMap, a.custom, a.tilt, true, a.memo.get());
    if (!plan.is_object()) return Dyn();
    // The dissection lays out each floor on its own: the ground floor alone
    // comes out as it would among the others.
    // Only the ground floor is kept (moved, not copied).
    Dyn ground;
    auto fl = plan.find("floors");
    if (fl != plan.end() && fl->is_array())
        for (Dyn& f : *fl)
            if (f.is_array() && !f.empty() && f[0] == "Ground Floor") {
                ground = std::move(f);
                break;
            }
    if (ground.is_null())
        return _mixedPart(rect, road, floors, role, a.biz, a.bedrooms, a.length, a.breadth, a.toilets, a.basement,
                          a.homeAbove, door, lightZones, zoneMap, a.custom, a.tilt);
    Dyn only = Dyn::array();
    only.push_back(std::move(ground));
    *fl = std::move(only);
    if (a.memo) {
        _layRooms(plan, a.memo->rooms);
    } else {
        RoomCache rooms;
        _layRooms(plan, rooms);
    }
    plan["site_utils"] = Dyn::array();
    Dyn p = partRecord(rect, road, role, a.length, a.breadth, std::move(plan));
    Dyn how = Dyn::object();
    how["rect"] = Dyn::array({rect[0], rect[1], rect[2], rect[3]});
    how["floors"] = floors;
    how["door"] = std::string(door);
    how["light"] = lightZones;
    how["zones"] = zoneMap;
    p["_build"] = std::move(how);
    return p;
}

// Everything that varies between the blocks of one search; reals by their
// shortest exact text, so two keys match only for the very same rectangle.
std::string memoKey(const MixedArgs& a, const FtRect& rect, std::string_view road, int floors, std::string_view role,
                    std::string_view door, const Dyn& lightZones, const Dyn& zoneMap) {
    std::string key;
    key.reserve(160);
    key.push_back(a.probe ? 'p' : 'f');
    for (double v : rect) key.append("|").append(writeJson(Dyn(v)));
    key.append("|").append(road).append("|").append(std::to_string(floors));
    key.append("|").append(role).append("|").append(door);
    key.append("|").append(writeJson(lightZones)).append("|").append(writeJson(zoneMap));
    return key;
}

}  // namespace

Dyn _layoutPart(const MixedArgs& a, const FtRect& rect, std::string_view road, int floors, std::string_view role,
                std::string_view door, const Dyn& lightZones, const Dyn& zoneMap) {
    if (!a.memo) return planLayoutPart(a, rect, road, floors, role, door, lightZones, zoneMap);
    std::string key = memoKey(a, rect, road, floors, role, door, lightZones, zoneMap);
    auto [it, first] = a.memo->parts.try_emplace(std::move(key));
    if (it->second) return *it->second;
    Dyn p = planLayoutPart(a, rect, road, floors, role, door, lightZones, zoneMap);
    if (!first) it->second = p;
    return p;
}

Dyn _layoutPada(const MixedArgs& a, std::string_view road) {
    if (!a.memo) return _gatePada(road, a.length, a.breadth, a.tilt);
    auto it = a.memo->padas.find(road);
    if (it == a.memo->padas.end())
        it = a.memo->padas.emplace(std::string(road), _gatePada(road, a.length, a.breadth, a.tilt)).first;
    return it->second;
}

namespace {

// _mixedPart with the layout's inputs, sharing the search's room knowledge
// and gates when it has them.
Dyn fullPart(const MixedArgs& a, const FtRect& rect, std::string_view road, int floors, std::string_view role,
             std::string_view door, const Dyn& lightZones, const Dyn& zoneMap) {
    if (!a.memo)
        return _mixedPart(rect, road, floors, role, a.biz, a.bedrooms, a.length, a.breadth, a.toilets, a.basement,
                          a.homeAbove, door, lightZones, zoneMap, a.custom, a.tilt);
    Dyn plan = blockPlan(rect, road, floors, role, a.biz, a.bedrooms, a.toilets, a.basement, a.homeAbove, door,
                         lightZones, zoneMap, a.custom, a.tilt, false, a.memo.get());
    if (!plan.is_object()) return Dyn();
    _full(plan, &a.memo->rooms);
    plan["site_utils"] = Dyn::array();
    return partRecord(rect, road, role, a.length, a.breadth, std::move(plan));
}

}  // namespace

bool _completeParts(Dyn& record, const MixedArgs& a) {
    if (!record.is_object()) return true;
    if (auto it = record.find("_balance_items"); it != record.end()) {
        const Dyn items = std::move(*it);
        record.erase("_balance_items");
        const bool court = flagOf(field(record, "balance"), "courtyard");
        record["balance"] =
            balanceOf(items, Dyn::object(), Dyn::array(), court, Dyn::array({a.length, a.breadth, a.tilt}));
    }
    if (!record.contains("parts") || !record["parts"].is_array()) return true;
    for (Dyn& part : record["parts"]) {
        if (!part.is_object() || !part.contains("_build")) continue;
        const Dyn how = std::move(part["_build"]);
        part.erase("_build");
        const Dyn& r = how["rect"];
        const FtRect rect{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
        Dyn full = fullPart(a, rect, part["road"].get<std::string>(), how["floors"].get<int>(),
                            part["role"].get<std::string>(), how["door"].get<std::string>(), how["light"],
                            how["zones"]);
        if (!full.is_object()) return false;
        Dyn& plan = full["plan"];
        Dyn& probe = part["plan"];
        if (!sameGround(plan, probe)) return false;
        // What the layout wrote into the block after it was planned.
        for (const char* key : {"side_doors", "corridor_label"})
            if (auto it = probe.find(key); it != probe.end()) plan[key] = std::move(*it);
        probe = std::move(plan);
    }
    return true;
}

}  // namespace nak
