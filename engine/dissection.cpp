// Room dissection: every floor of a regular rectangular plan laid out as
// sized rooms with a corridor, and the ground floor's room schedule.
#include "engine/dissection.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/compass.h"
#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/radial.h"
#include "engine/sizes.h"

namespace nak {

namespace {

// The row-by-row order sets the key order of the room and target maps in dissect. A name repeated
// here would give those maps two entries under one key, as nothing checks for duplicates.
constexpr const char* kGridZones[9] = {"NW", "N", "NE", "W", "C", "E", "SW", "S", "SE"};

// A zone's labels as a list of texts (anything else is dropped).
Dyn labelList(const Dyn& v) {
    // Order and duplicates are kept, and a value that is not a list gives an empty one, so the
    // text conversion in usualZoneTarget meets only texts.
    Dyn out = Dyn::array();
    if (v.is_array())
        for (const auto& l : v)
            if (l.is_string()) out.push_back(l);
    return out;
}

// The usual area of a zone when the user set none.
double usualZoneTarget(const char* zone, const Dyn& labels, RoomCache& cache) {
    // The centre gets a fixed 45 with no labels or the single label "Open"; "Open" beside another
    // label is sized through the cache like any other zone.
    if (std::string_view(zone) == "C" &&
        (labels.empty() || (labels.size() == 1 && labels[0] == "Open")))
        return 45.0;
    RoomCache::Labels ls;
    for (const auto& l : labels) ls.push_back(l.get<std::string>());
    return cache.zonesTarget(ls);
}

// The text after the last separator, or the whole text without one: "Bedroom / Toilet" gives
// "Toilet". The shortfall sum in dissect sizes a joined label by this final part.
std::string lastPiece(const std::string& room) {
    const std::string sep = " / ";
    const auto at = room.rfind(sep);
    return at == std::string::npos ? room : room.substr(at + sep.size());
}

}  // namespace

// A floor entry is a list of name and zone map. Only zones present in the map come back, while
// dissect fills in all nine; an entry of another shape gives an empty map.
Dyn _cellsOf(const Dyn& floorEntry) {
    Dyn out = Dyn::object();
    if (!floorEntry.is_array() || floorEntry.size() < 2 || !floorEntry[1].is_object()) return out;
    for (const auto& [zone, labels] : floorEntry[1].items()) out[zone] = labelList(labels);
    return out;
}

// Courts add their area to circulation and the other rects become rows. Raw targets are scaled to
// the area really built, so a row's delta compares a room with its share of that area, not with
// its raw target.
std::pair<Dyn, double> _groundSchedule(const Dyn& rects, const Dyn& corridor, double L, double B) {
    std::vector<const Dyn*> rooms;
    double circulation = 0;
    if (rects.is_array())
        for (const auto& r : rects) {
            if (!r.is_object()) continue;
            if (flagOf(r, "court")) circulation += toNumber(field(r, "area"), 0);
            else rooms.push_back(&r);
        }
    if (corridor.is_object()) {
        // The corridor's w and h are fractions of the plan: 1 by 0.1 on a 40 by 30 plan gives 40 ×
        // 3 = 120. An overflowing product is left out before the integer conversion.
        const double c = toNumber(field(corridor, "w"), 0) * L * toNumber(field(corridor, "h"), 0) * B;
        if (std::isfinite(c)) circulation += static_cast<double>(pyInt(c));
    }
    double builtSum = 0, rawSum = 0;
    for (const Dyn* r : rooms) {
        builtSum += toNumber(field(*r, "area"), 0);
        rawSum += toNumber(field(*r, "tgt_raw"), 0);
    }
    if (builtSum == 0) builtSum = 1;
    if (rawSum == 0) rawSum = 1;
    const double footprint = L * B;
    Dyn rows = Dyn::array();
    for (const Dyn* r : rooms) {
        const Dyn& areaV = field(*r, "area");
        const long long area = areaV.is_number_integer() ? areaV.get<long long>() : pyInt(toNumber(areaV, 0));
        const double pctV = footprint > 0 ? static_cast<double>(area) / footprint * 100 : 0.0;
        // Raw targets of 100 and 300 with 200 built in total become 50 and 150; a first room of 60
        // then has a delta of 10.
        const double tgtV = toNumber(field(*r, "tgt_raw"), 0) / rawSum * builtSum;
        const long long target = std::isfinite(tgtV) ? pyInt(tgtV) : 0;
        Dyn row = Dyn::object();
        row["room"] = field(*r, "label");
        row["zone"] = field(*r, "code");
        row["w"] = field(*r, "wft");
        row["h"] = field(*r, "hft");
        row["area"] = area;
        row["pct"] = std::isfinite(pctV) ? pyInt(pctV) : 0;
        row["target"] = target;
        row["delta"] = area - target;
        rows.push_back(std::move(row));
    }
    return {_stableSortDesc(rows), circulation};
}

namespace {

// With shared null, a cache local to the call serves all its floors; lean leaves out schedule,
// circulation and note. A map that cannot be laid out gets a null "rooms_floors", which callers
// must expect.
Dyn& dissect(Dyn& plan, const Dyn& targets, RoomCache* shared, bool lean) {
    if (!plan.is_object()) return plan;
    // 1.-2. Irregular and free-form plans keep the blueprint.
    if (flagOf(plan, "irregular") || flagOf(plan, "freeform")) {
        reserveKeys(plan, 1);
        plan["rooms_floors"] = nullptr;
        return plan;
    }
    const Dyn user = targets.is_object() ? targets : Dyn::object();
    const double L = toNumber(field(plan, "length"), 0), B = toNumber(field(plan, "breadth"), 0);
    if (!(L > 0) || !(B > 0)) {
        reserveKeys(plan, 1);
        plan["rooms_floors"] = nullptr;
        return plan;
    }
    // The nearest half foot, ties to even.
    const auto snap = [](double x) { return pyRound(x / 0.5) * 0.5; };
    const Dyn& tiltV = field(plan, "tilt");
    double tiltD = toNumber(tiltV, 0);
    // Clamped before the cast, since converting a real outside the range of int is undefined; the
    // cast then drops the fraction, so 12.7 becomes 12.
    tiltD = std::max(-100000.0, std::min(100000.0, tiltD));
    const int tilt = static_cast<int>(tiltD);

    // 4. Entrance edge and door point.
    std::string entEdge;
    Dyn entPt;
    const Dyn& entPos = field(plan, "ent_pos");
    // Edge and point are read separately: an "ent_pos" of just two numbers still gives a point,
    // while the edge then comes from "front".
    if (entPos.is_array() && entPos.size() >= 3 && entPos[2].is_string()) entEdge = entPos[2].get<std::string>();
    else if (field(plan, "front").is_string()) entEdge = std::string(edgeLetter(field(plan, "front").get<std::string>()));
    if (entPos.is_array() && entPos.size() >= 2 && entPos[0].is_number() && entPos[1].is_number())
        entPt = Dyn::array({toNumber(entPos[0], 0), toNumber(entPos[1], 0)});

    Dyn roomsFloors = Dyn::array();
    Dyn schedule;
    double circulation = 0;
    bool hasGround = false;
    // Floors are gathered in a local list, so an exception on a later floor leaves none of the
    // earlier ones in the plan.
    try {
        RoomCache own;
        RoomCache& cache = shared ? *shared : own;
        const Dyn& floors = field(plan, "floors");
        if (floors.is_array())
            for (const auto& entry : floors) {
                if (!entry.is_array() || entry.empty()) continue;
                // 5.1-5.2 Rooms and targets of the floor: each zone's labels
                // as _cellsOf gives them.
                const Dyn* prog = entry.size() >= 2 && entry[1].is_object() ? &entry[1] : nullptr;
                // The nine zones are distinct: their keys are appended without a search.
                Dyn rooms = Dyn::object(), tg = Dyn::object();
                auto& roomKeys = static_cast<Dyn::object_t::Container&>(rooms.get_ref<Dyn::object_t&>());
                auto& tgKeys = static_cast<Dyn::object_t::Container&>(tg.get_ref<Dyn::object_t&>());
                roomKeys.reserve(9);
                tgKeys.reserve(9);
                for (const char* z : kGridZones) {
                    auto it = prog ? prog->find(z) : Dyn::const_iterator();
                    const Dyn& labels =
                        roomKeys.emplace_back(z, prog && it != prog->end() ? labelList(*it) : Dyn::array()).second;
                    const Dyn& u = field(user, z);
                    // Zero or a negative number falls back to the usual area, yet its entry still
                    // makes the user map non-empty, which suppresses the shortfall note.
                    if (u.is_number() && std::isfinite(u.get<double>()) && u.get<double>() > 0)
                        tgKeys.emplace_back(z, u.get<double>());
                    else
                        tgKeys.emplace_back(z, usualZoneTarget(z, labels, cache));
                }
                // 5.3 The floor's rooms.
                RadialResult rr = _radialRects(tilt, tg, rooms, snap, entEdge, entPt, L, B, cache, lean);
                // 5.4 The ground floor's schedule.
                if (!lean && entry[0] == "Ground Floor" && !hasGround) {
                    // Must run before the rects and corridor are moved into the floor's record
                    // below. A later entry with the same name still gets its rooms but no
                    // schedule.
                    auto [rows, circ] = _groundSchedule(rr.rects, rr.corridor, L, B);
                    schedule = std::move(rows);
                    circulation = circ;
                    hasGround = true;
                }
                Dyn fl = Dyn::object();
                reserveKeys(fl, 2);
                fl["rects"] = std::move(rr.rects);
                fl["corridor"] = std::move(rr.corridor);
                Dyn pair = Dyn::array();
                pair.push_back(entry[0]);
                pair.push_back(std::move(fl));
                roomsFloors.push_back(std::move(pair));
            }
    } catch (const std::exception&) {
        reserveKeys(plan, 1);
        plan["rooms_floors"] = nullptr;
        return plan;
    }

    // This rebuilds the plan's entries, so references taken from it earlier, such as entPos, must
    // not be used from here on.
    reserveKeys(plan, 3);
    plan["rooms_floors"] = std::move(roomsFloors);
    if (!hasGround) return plan;
    // 8. Shortfall against the usual room sizes.
    double usual = 0, built = 0;
    for (const auto& row : schedule) {
        const Dyn& room = field(row, "room");
        usual += targetFor(lastPiece(toText(room)));
        built += toNumber(field(row, "area"), 0);
    }
    plan["schedule"] = std::move(schedule);
    plan["circulation"] = std::isfinite(circulation) ? pyInt(circulation) : 0;
    long long pct = 0;
    if (usual != 0) {
        // 750 built against a usual 1000 gives 25, enough for the note; a plan above the usual
        // sizes gives a negative figure and no note.
        const double v = (1 - built / usual) * 100;
        pct = std::isfinite(v) ? pyInt(v) : 0;
    }
    if (pct >= 20 && user.empty()) {
        Dyn& notes = plan["notes"];
        if (!notes.is_array()) notes = Dyn::array();
        notes.push_back("Rooms are about " + std::to_string(pct) +
                        "% below their usual sizes on this plot — add a floor or plan fewer rooms for comfortable sizes.");
    }
    return plan;
}

}  // namespace

Dyn& solveDissection(Dyn& plan, const Dyn& targets) { return dissect(plan, targets, nullptr, false); }

Dyn& solveDissection(Dyn& plan, const Dyn& targets, RoomCache& cache) { return dissect(plan, targets, &cache, false); }

Dyn& _layRooms(Dyn& plan, RoomCache& cache) { return dissect(plan, Dyn(), &cache, true); }

}  // namespace nak
