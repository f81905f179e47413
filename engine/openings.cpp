#include "engine/openings.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compass.h"
#include "engine/numerics.h"
#include "engine/openings_util.h"

namespace nak {

using namespace openutil;

namespace {

constexpr double kFloorHt = 10.5;  // storey height, ft
constexpr double kWinHt = 4.0;     // window height, ft
constexpr double kDoorW = 3.0;     // main door width, ft
constexpr double kParapet = 3.0;   // parapet height, ft
constexpr double kEdgeTol = 0.02;  // a room within this share of a wall is on it

struct Room {
    double x = 0, y = 0, w = 0, h = 0;
    std::string code, label;
    bool court = false;
};
struct Floor {
    std::string name;
    std::vector<Room> rooms;
};
struct Win {
    bool horiz;  // "H": along x on the north or south wall; "V": along y on the west or east wall
    double x, y, len;
};

const Dyn* listAt(const Dyn& rec, const char* key) {
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_array()) return nullptr;
    return &*it;
}

// One floor entry [name, payload]; false when it is not shaped like one.
bool floorEntry(const Dyn& e, std::string& name, const Dyn*& payload) {
    if (!e.is_array() || e.size() < 2 || !e[0].is_string()) return false;
    name = e[0].get<std::string>();
    payload = &e[1];
    return true;
}

// The rooms of every floor: the dissection's rects when there are any, else
// the blueprint's zone rectangles (a court there is the centre zone).
std::vector<Floor> floorRooms(const Dyn& plan) {
    std::vector<Floor> out;
    if (!plan.is_object()) return out;
    if (const Dyn* rf = listAt(plan, "rooms_floors")) {
        for (const auto& e : *rf) {
            Floor f;
            const Dyn* fm = nullptr;
            if (!floorEntry(e, f.name, fm)) continue;
            if (fm->is_object()) {
                auto it = fm->find("rects");
                if (it != fm->end() && it->is_array()) {
                    f.rooms.reserve(it->size());
                    for (const auto& r : *it) {
                        if (!r.is_object()) continue;
                        RectView v = readRect(r, false);
                        f.rooms.push_back({v.x, v.y, v.w, v.h, std::move(v.code), std::move(v.label), v.court});
                    }
                }
            }
            out.push_back(std::move(f));
        }
    } else if (const Dyn* bf = listAt(plan, "bp_floors")) {
        for (const auto& e : *bf) {
            Floor f;
            const Dyn* cells = nullptr;
            if (!floorEntry(e, f.name, cells)) continue;
            if (cells->is_array()) {
                f.rooms.reserve(cells->size());
                for (const auto& c : *cells) {
                    if (!c.is_object()) continue;
                    RectView v = readRect(c, true);
                    bool court = v.code == "C";
                    f.rooms.push_back({v.x, v.y, v.w, v.h, std::move(v.code), std::move(v.label), court});
                }
            }
            out.push_back(std::move(f));
        }
    }
    return out;
}

// One window centred on each outside wall of the room, north, south, west, east.
void roomWindows(const Room& r, std::vector<Win>& out) {
    double g = containsAny(lower(r.label), {"toilet", "bath", "wash", "wc", "store", "stair"}) ? 0.32 : 0.5;
    double hx = fin(pyRound(r.x + (1 - g) * r.w / 2, 4));
    double hLen = fin(pyRound(r.w * g, 4));
    double vy = fin(pyRound(r.y + (1 - g) * r.h / 2, 4));
    double vLen = fin(pyRound(r.h * g, 4));
    if (r.y <= kEdgeTol) out.push_back({true, hx, 0.0, hLen});
    if (r.y + r.h >= 1 - kEdgeTol) out.push_back({true, hx, 1.0, hLen});
    if (r.x <= kEdgeTol) out.push_back({false, 0.0, vy, vLen});
    if (r.x + r.w >= 1 - kEdgeTol) out.push_back({false, 1.0, vy, vLen});
}

Dyn winDyn(const Win& w) {
    Dyn d = newMap(4);
    put(d, "o", w.horiz ? "H" : "V");
    put(d, "x", w.x);
    put(d, "y", w.y);
    put(d, "len", w.len);
    return d;
}

// The front wall of a facing: N unless the code also names S, then S, E, W.
char frontOf(const std::string& facing) {
    bool n = facing.find('N') != std::string::npos;
    bool s = facing.find('S') != std::string::npos;
    if (n && !s) return 'N';
    if (s) return 'S';
    if (facing.find('E') != std::string::npos) return 'E';
    return 'W';
}

}  // namespace

std::optional<std::array<double, 2>> _entryPoint(const Dyn& plan) {
    if (!plan.is_object()) return std::nullopt;
    auto it = plan.find("ent_pos");
    if (it != plan.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        double fx = (*it)[0].get<double>(), fy = (*it)[1].get<double>();
        if (std::isfinite(fx) && std::isfinite(fy)) return std::array<double, 2>{fx, fy};
    }
    struct Entry {
        std::string_view ent;
        double fx, fy;
    };
    static constexpr Entry kTable[] = {
        {"N", 0.5, 0.0},  {"S", 0.5, 1.0},   {"E", 1.0, 0.5},  {"W", 0.0, 0.5},
        {"NE", 1.0, 0.16}, {"NW", 0.0, 0.16}, {"SE", 1.0, 0.84}, {"SW", 0.0, 0.84},
    };
    std::string ent = textOf(plan, "ent");
    for (const auto& e : kTable)
        if (e.ent == ent) return std::array<double, 2>{e.fx, e.fy};
    return std::nullopt;
}

Dyn _allFloorRects(const Dyn& plan) {
    Dyn out = Dyn::array();
    for (const auto& f : floorRooms(plan)) {
        Dyn rooms = newList(f.rooms.size());
        for (const auto& r : f.rooms) {
            Dyn d = newMap(7);
            put(d, "x", r.x);
            put(d, "y", r.y);
            put(d, "w", r.w);
            put(d, "h", r.h);
            put(d, "code", r.code);
            put(d, "court", r.court);
            put(d, "label", r.label);
            rooms.push_back(std::move(d));
        }
        out.push_back(Dyn::array({f.name, std::move(rooms)}));
    }
    return out;
}

Dyn& buildingOpenings(Dyn& plan) {
    if (!plan.is_object()) return plan;
    const double length = numberOf(plan, "length"), breadth = numberOf(plan, "breadth");

    // Windows of every floor; the ground floor's feed the elevation and the ventilation.
    Dyn winFloors = Dyn::object();
    std::vector<Win> ground, wins;
    for (const auto& f : floorRooms(plan)) {
        wins.clear();
        for (const auto& r : f.rooms)
            if (!r.court) roomWindows(r, wins);
        Dyn list = newList(wins.size());
        for (const auto& w : wins) list.push_back(winDyn(w));
        winFloors[f.name] = std::move(list);
        if (f.name == "Ground Floor") ground = wins;
    }

    // The plan's facing is a normalised zone code; anything without N, S or E fronts west.
    const char front = frontOf(textOf(plan, "facing"));
    const bool ns = front == 'N' || front == 'S';
    const double frontW = ns ? length : breadth;
    const std::string frontCode(1, front);

    Dyn cols = Dyn::array();
    for (const auto& w : ground) {
        bool onFront = (front == 'N' && w.horiz && w.y == 0.0) || (front == 'S' && w.horiz && w.y == 1.0) ||
                       (front == 'E' && !w.horiz && w.x == 1.0) || (front == 'W' && !w.horiz && w.x == 0.0);
        if (!onFront) continue;
        double start = w.horiz ? w.x : w.y;
        cols.push_back(realPair(fin(pyRound(start * frontW, 1)), fin(pyRound(w.len * frontW, 1))));
    }

    double doorC = frontW / 2;
    if (auto e = _entryPoint(plan)) doorC = ns ? (*e)[0] * length : (*e)[1] * breadth;

    // Storeys: the record's integer count; a real count is taken whole, a missing one is one storey.
    const long long floors = countAt(plan, "n_floors", 1);

    const DirectionRow* dir = directionRow(frontCode);
    Dyn elev = newMap(10);
    put(elev, "w", fin(_r1(frontW)));
    put(elev, "h", fin(_r1(static_cast<double>(floors) * kFloorHt)));
    put(elev, "floor_ht", kFloorHt);
    put(elev, "floors", floors);
    put(elev, "front", frontCode);
    put(elev, "front_name", dir ? std::string(dir->name) : frontCode);
    put(elev, "cols", std::move(cols));
    put(elev, "door", realPair(fin(_r1(doorC)), kDoorW));
    put(elev, "win_ht", kWinHt);
    put(elev, "parapet", kParapet);

    double area = 0;
    for (const auto& w : ground) area += w.len * (w.horiz ? length : breadth) * kWinHt;
    area = fin(area);
    double g = numberOf(plan, "ground_built");
    if (g == 0) g = 1;
    double pct = fin(pyRound(area / g * 100, 1));
    Dyn vent = newMap(4);
    put(vent, "windows", static_cast<long long>(ground.size()));
    put(vent, "area", pyInt(area));
    put(vent, "pct", pct);
    put(vent, "ok", pct >= 10);

    plan["win_floors"] = std::move(winFloors);
    plan["elevation"] = std::move(elev);
    plan["vent"] = std::move(vent);
    return plan;
}

}  // namespace nak
