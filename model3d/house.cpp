/*
 * Turns a plan held as dynamic data into slabs, room floors, walls, openings and furniture, level
 * by level. buildHouse reads the rooms through floorsOf, which scales fractions of the plot to
 * lengths, and levelOf then gives each floor its height. openingsOf collects the doors and windows
 * that buildWall receives with each wall line. Each level opens its own node before its shapes are
 * added, and addLevel records it in a list that several buildings can share. buildBlock makes a
 * simpler building from stacked boxes, without a plan.
 */
#include "model3d/house.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/compass.h"
#include "model3d/walls.h"

namespace nak::model3d {

namespace {



// Returns null for the centre "C" and for any code that is not a zone, such as "corridor", so test
// the result before making a string of it.
const char* elementOf(const std::string& zone) {
    if (zone == "N" || zone == "NE" || zone == "W") return "Water";
    if (zone == "E" || zone == "NW") return "Air";
    if (zone == "SE") return "Fire";
    if (zone == "S" || zone == "SW") return "Earth";
    return nullptr;
}

// The blueprint's zone colours (element colours, the centre's own).
const char* zoneHex(const std::string& zone) {
    const char* e = elementOf(zone);
    // Must come before the null test, because the centre has no element and would otherwise get
    // the neutral colour.
    if (zone == "C") return "#fef9c3";
    if (!e) return "#f8fafc";
    const std::string el = e;
    return el == "Water" ? "#e0f2fe" : el == "Fire" ? "#fee2e2" : el == "Earth" ? "#fef3c7" : "#d1fae5";
}

// One piece of furniture: its kind, the side its head points to (read for beds only) and its
// rectangle, already scaled to lengths.
struct Piece {
    std::string g, head;
    double x0, y0, x1, y1;
};

struct Floor {
    std::string name;
    std::vector<FloorRect> rects;
    std::vector<Piece> furniture;
};

// A floor's rects from "rooms_floors" (with its corridor) or "bp_floors".
std::vector<Floor> floorsOf(const Dyn& plan, double L, double B) {
    std::vector<Floor> out;
    // Positions and sizes are fractions of the plot: with L = 40, x = 0.25 and w = 0.5 give x0 =
    // 10 and x1 = 30.
    auto rectOf = [&](double x, double y, double w, double h) {
        FloorRect r;
        r.x0 = x * L, r.y0 = y * B, r.x1 = (x + w) * L, r.y1 = (y + h) * B;
        return r;
    };
    auto furnOf = [&](const Dyn& room, Floor& f) {
        if (!room.contains("furn") || !room["furn"].is_array()) return;
        for (const Dyn& p : room["furn"]) {
            if (!p.is_object()) continue;
            const double x = numberOf(p, "x"), y = numberOf(p, "y"), w = numberOf(p, "w"),
                         h = numberOf(p, "h");
            f.furniture.push_back({textOf(p, "g"), textOf(p, "head"), x * L, y * B, (x + w) * L, (y + h) * B});
        }
    };
    // "rooms_floors" wins whenever it is an array, even an empty one; "bp_floors" is then not
    // looked at.
    const bool dissection = plan.contains("rooms_floors") && plan["rooms_floors"].is_array();
    // One branch yields a temporary, which this const reference keeps alive until the function
    // returns. `rooms` below points into it.
    const Dyn& list = dissection ? plan["rooms_floors"] : plan.value("bp_floors", Dyn());
    if (!list.is_array()) return out;
    for (const Dyn& entry : list) {
        // An entry is a pair of floor name and contents. Malformed entries are skipped and leave
        // no gap, so the index that buildHouse passes to levelOf counts only the floors kept here.
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string()) continue;
        Floor f;
        f.name = entry[0].get<std::string>();
        const Dyn* rooms = nullptr;
        if (dissection && entry[1].is_object()) {
            if (entry[1].contains("rects") && entry[1]["rects"].is_array()) rooms = &entry[1]["rects"];
            const Dyn c = entry[1].value("corridor", Dyn());
            if (c.is_object()) {
                FloorRect r = rectOf(numberOf(c, "x"), numberOf(c, "y"), numberOf(c, "w"),
                                     numberOf(c, "h"));
                // Marked as not walled, so it gets no doorway of its own. buildHouse closes its
                // outer edges separately.
                r.walled = false, r.code = "corridor", r.label = "Corridor";
                if (r.x1 > r.x0 && r.y1 > r.y0) f.rects.push_back(r);
            }
        } else if (!dissection && entry[1].is_array()) {
            rooms = &entry[1];
        }
        if (rooms)
            for (const Dyn& room : *rooms) {
                if (!room.is_object()) continue;
                const char* k[4] = {"x", "y", "w", "h"};
                if (!dissection) k[0] = "bx", k[1] = "by", k[2] = "bw", k[3] = "bh";
                FloorRect r = rectOf(numberOf(room, k[0]), numberOf(room, k[1]),
                                     numberOf(room, k[2]), numberOf(room, k[3]));
                // Written as a negated "greater than", so a size that is not a number is dropped
                // along with thin and inverted rooms. The furniture of a dropped room goes with
                // it.
                if (!(r.x1 - r.x0 > 0.05 && r.y1 - r.y0 > 0.05)) continue;
                r.code = textOf(room, "code");
                r.label = textOf(room, "label");
                r.door = textOf(room, "door");
                // With "rooms_floors" a court is flagged by the room itself; with "bp_floors" the
                // centre cell is the court. Either way it stays without walls.
                r.court = dissection ? room.value("court", false) == true : r.code == "C";
                r.walled = !r.court;
                f.rects.push_back(r);
                furnOf(room, f);
            }
        // A floor without usable rooms is still kept, so it has its level and node.
        out.push_back(std::move(f));
    }
    return out;
}

// Material indices handed out by the builder, gathered once in buildHouse and used for every
// floor.
struct Mats {
    WallMaterials wall;
    int slab, parapet, column, stair, roof;
};

// `h` is the height the piece stands on, and the heights in the calls below are measured from it.
// `rise` matters only for stairs. Pieces of 0.05 or less on a side and unknown kinds add nothing.
void furniture(MeshBuilder& mb, const Piece& p, double h, int stairMat, double rise) {
    const double w = p.x1 - p.x0, d = p.y1 - p.y0;
    if (!(w > 0.05 && d > 0.05)) return;
    auto solid = [&](const char* name, const char* hex, double z0, double z1) {
        mb.box(mb.material(std::string("Furniture ") + name, hex), p.x0, p.y0, h + z0, p.x1, p.y1, h + z1);
    };
    auto round = [&](const char* name, const char* hex, double z0, double z1) {
        std::vector<std::pair<double, double>> poly;
        // Twelve corners, 30 degrees apart, on the ellipse that fits the rectangle; a square piece
        // gives a regular twelve-sided shape.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            poly.push_back({p.x0 + w / 2 + w / 2 * std::cos(a), p.y0 + d / 2 + d / 2 * std::sin(a)});
        }
        mb.prism(mb.material(std::string("Furniture ") + name, hex), poly, h + z0, h + z1);
    };
    const std::string& g = p.g;
    if (g == "bed") {
        solid("bed", "#eef2ff", 0, 1.8);
        const int pil = mb.material("Furniture pillow", "#c7d2fe");
        // The pillow takes 18 percent of the bed at its head: a strip at the y1 side for "S", at
        // the x0 side for any other value. With d = 6 the strip is 1.08 deep.
        if (p.head == "S") mb.box(pil, p.x0, p.y1 - 0.18 * d, h + 1.8, p.x1, p.y1, h + 2.2);
        else mb.box(pil, p.x0, p.y0, h + 1.8, p.x0 + 0.18 * w, p.y1, h + 2.2);
    } else if (g == "wardrobe") solid("wardrobe", "#f1efe9", 0, 7);
    else if (g == "stove") solid("stove", "#fee2e2", 0, 3);
    else if (g == "sink" || g == "basin") solid("sink", "#e0f2fe", 0, 3);
    else if (g == "fridge") solid("fridge", "#f8fafc", 0, 6);
    else if (g == "counter") solid("counter", "#f1efe9", 0, 3);
    else if (g == "sofa" || g == "sofaL") solid("sofa", "#eef2ff", 0, 2.5);
    else if (g == "tv") solid("tv", "#292524", 1.5, 4);
    else if (g == "dtable") round("dining table", "#fef3c7", 0, 2.5);
    else if (g == "temple") solid("temple", "#fde68a", 0, 4);
    else if (g == "wc") solid("wc", "#f8fafc", 0, 1.5);
    else if (g == "shower") solid("shower", "#bae6fd", 0, 0.15);
    else if (g == "desk") solid("desk", "#f1efe9", 0, 2.5);
    else if (g == "chair") solid("chair", "#f1efe9", 0, 1.5);
    else if (g == "boxes") solid("boxes", "#f5f5f4", 0, 3);
    else if (g == "car") {
        solid("car", "#e5e7eb", 0.8, 3.2);
        const int dark = mb.material("Furniture car roof", "#94a3b8");
        // The upper part is drawn in by a fifth on every side, so a car 5 wide has a top 3 wide,
        // standing on the body at 3.2.
        mb.box(dark, p.x0 + 0.2 * w, p.y0 + 0.2 * d, h + 3.2, p.x1 - 0.2 * w, p.y1 - 0.2 * d, h + 4.6);
    } else if (g == "water") round("water tank", "#e0f2fe", 0, 4);
    else if (g == "solar") solid("solar", "#93c5fd", 1.5, 1.8);
    else if (g == "stairs") {
        // One flight up to the next floor along the piece's longer side.
        const int n = 18;
        const bool alongX = w >= d;
        for (int i = 0; i < n; ++i) {
            // Every step is a solid block from the floor up to its own top. The first rises to
            // 1/18 of `rise`, the last to all of it, which is level with the room floors of the
            // next storey.
            const double f0 = double(i) / n, f1 = double(i + 1) / n, top = h + rise * f1;
            if (alongX) mb.box(stairMat, p.x0 + f0 * w, p.y0, h, p.x0 + f1 * w, p.y1, top);
            else mb.box(stairMat, p.x0, p.y1 - f1 * d, h, p.x1, p.y1 - f0 * d, top);
        }
    }
}

// The openings of one floor: a doorway on each walled room's door side, the
// windows of "win_floors", and on the ground floor the main door.
std::vector<Opening> openingsOf(const Dyn& plan, const Floor& f, double L, double B, bool windows, bool mainDoor) {
    // In each opening the first value tells whether it runs along x. Next come the fixed
    // coordinate, the span along the wall, and the heights, which are counted from the floor
    // rather than from the ground.
    std::vector<Opening> out;
    for (const FloorRect& r : f.rects) {
        if (!r.walled) continue;
        // The doorway is centred on the side named by the room. Any other door text gives no
        // doorway.
        const double cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2, hw = kDoorW / 2;
        if (r.door == "T") out.push_back({true, r.y0, cx - hw, cx + hw, 0, kDoorH, Opening::Doorway});
        else if (r.door == "B") out.push_back({true, r.y1, cx - hw, cx + hw, 0, kDoorH, Opening::Doorway});
        else if (r.door == "L") out.push_back({false, r.x0, cy - hw, cy + hw, 0, kDoorH, Opening::Doorway});
        else if (r.door == "R") out.push_back({false, r.x1, cy - hw, cy + hw, 0, kDoorH, Opening::Doorway});
    }
    const Dyn wins = plan.value("win_floors", Dyn());
    // Windows are found by floor name, so the key has to match the floor's name exactly.
    if (windows && wins.is_object() && wins.contains(f.name) && wins[f.name].is_array())
        for (const Dyn& w : wins[f.name]) {
            if (!w.is_object()) continue;
            // Scaled by the direction in which the window runs: for "H" with L = 40, x = 0.25 and
            // len = 0.1 span 10 to 14.
            const double x = numberOf(w, "x"), y = numberOf(w, "y"), len = numberOf(w, "len");
            if (textOf(w, "o") == "H")
                out.push_back({true, y * B, x * L, (x + len) * L, kSill, kSill + kWindowH, Opening::Window});
            else out.push_back({false, x * L, y * B, (y + len) * B, kSill, kSill + kWindowH, Opening::Window});
        }
    if (mainDoor) {
        Dyn pos = plan.value("ent_pos", Dyn());
        // An explicit position of two numbers comes first. Without one, the entrance zone picks a
        // place from the table, and an unknown zone leaves `pos` null, so no main door is made.
        if (!(pos.is_array() && pos.size() >= 2 && pos[0].is_number() && pos[1].is_number())) {
            // Fractions of the plot with y = 0 in the north and x = 1 in the east. The four corner
            // zones lie on the east and west sides, 16 percent in from the corner.
            static const std::pair<const char*, std::array<double, 2>> table[] = {
                {"N", {0.5, 0.0}}, {"S", {0.5, 1.0}}, {"E", {1.0, 0.5}}, {"W", {0.0, 0.5}},
                {"NE", {1.0, 0.16}}, {"NW", {0.0, 0.16}}, {"SE", {1.0, 0.84}}, {"SW", {0.0, 0.84}}};
            const std::string ent = textOf(plan, "ent");
            pos = Dyn();
            for (const auto& [k, v] : table)
                if (ent == k) pos = Dyn::array({v[0], v[1]});
        }
        if (pos.is_array()) {
            const double px = pos[0].get<double>(), py = pos[1].get<double>(), hw = kDoorW / 2;
            const double x = std::clamp(px, 0.0, 1.0) * L, y = std::clamp(py, 0.0, 1.0) * B;
            // The door is moved onto an outer side. The north and south edges are tested first;
            // any other position goes to the west or east side by its half, so {0.3, 0.6} ends up
            // on the west side at 0.6 of the breadth.
            if (py <= 0.001 || py >= 0.999)
                out.push_back({true, py <= 0.001 ? 0.0 : B, x - hw, x + hw, 0, kDoorH, Opening::MainDoor});
            else out.push_back({false, px <= 0.5 ? 0.0 : L, y - hw, y + hw, 0, kDoorH, Opening::MainDoor});
        }
    }
    return out;
}

}  // namespace

// The first name given to a level stays, so further buildings with the same storeys add nothing.
// The list is kept sorted from the lowest level up.
void addLevel(std::vector<Level>& levels, int level, const std::string& name) {
    for (const Level& l : levels)
        if (l.level == level) return;
    levels.push_back({level, name});
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
}

// Fixed names come first, then the number in "Floor N", then the position in the list. "Floor 2
// (Upper)" gives 2. An unknown name at index 0 gives -1 with a basement and 0 without.
int levelOf(const std::string& name, int index, int nFloors, bool basement) {
    if (name == "Basement") return -1;
    if (name == "Ground Floor") return 0;
    if (name == "Terrace / Roof") return nFloors;
    if (name.rfind("Floor ", 0) == 0) {
        int n = 0;
        size_t i = 6;
        // The bound on n prevents overflow with long digit runs: "Floor 12345" stops at 1234.
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n < 1000)
            n = n * 10 + (name[i++] - '0');
        if (i > 6) return n;
    }
    return index - (basement ? 1 : 0);
}

void buildHouse(MeshBuilder& mb, const Dyn& plan, double ox, double oy, int parent, const ModelOptions& options,
                std::vector<Level>& levels) {
    const double L = numberOf(plan, "length"), B = numberOf(plan, "breadth");
    // Also catches sizes that are not numbers, since every comparison with them fails. Nothing is
    // added to the builder or to `levels` in that case.
    if (!(L > 0.5 && B > 0.5) || L > 1e5 || B > 1e5) return;
    const int nFloors = std::clamp(int(numberOf(plan, "n_floors", 1)), 1, 200);
    const bool basement = plan.value("basement", false) == true, stilt = plan.value("stilt", false) == true;
    Mats m{};
    // Asked for up front whether or not a shape will use them; writeGltf leaves out the ones that
    // no primitive uses.
    m.wall.exterior = mb.material("Exterior wall", "#e8d5b5");
    m.wall.interior = mb.material("Interior wall", "#f5efe6");
    m.wall.glass = mb.material("Glass", "#7dd3fc", 0.45f);
    m.wall.door = mb.material("Main door", "#8a6d43");
    m.slab = mb.material("Slab", "#cfc6b8");
    m.parapet = mb.material("Parapet", "#d7b485");
    m.column = mb.material("Column", "#a8a29e");
    m.stair = mb.material("Stairs", "#d6d3d1");
    m.roof = mb.material("Roof", "#e7e0d2");
    const int plain = mb.material("Floor", "#f5f5f4");
    // From here on, shapes use the plan's own coordinates, from 0 to L and from 0 to B.
    mb.setOrigin(ox, oy);
    std::vector<Floor> floors = floorsOf(plan, L, B);
    const bool dissection = plan.contains("rooms_floors") && plan["rooms_floors"].is_array();
    for (size_t fi = 0; fi < floors.size(); ++fi) {
        const Floor& f = floors[fi];
        const int level = levelOf(f.name, int(fi), nFloors, basement);
        addLevel(levels, level, f.name);
        mb.node(f.name, parent, level);
        // Walls stand on the slab's upper face and end where the next level's slab begins. A
        // basement has level -1 and so lies one storey below zero.
        const double base = level * kStorey, top = base + kSlab, ceiling = base + kStorey;
        // The level counts as well as the name, so with 3 floors anything at level 3 or above is
        // built as a roof.
        const bool roof = f.name == "Terrace / Roof" || level >= nFloors;
        // 1. The slab: the footprint, or each cell of an irregular plan.
        if (dissection) mb.box(m.slab, 0, 0, base, L, B, top);
        else
            for (const FloorRect& r : f.rects) mb.box(m.slab, r.x0, r.y0, base, r.x1, r.y1, top);
        // 2. Room floors in their zone colours.
        for (const FloorRect& r : f.rects) {
            int mat = plain;
            // The corridor keeps its own colour even when zone tinting is off.
            if (r.code == "corridor") mat = mb.material("Floor corridor", "#eef2f6");
            else if (options.zoneTint) {
                const char* el = elementOf(r.code);
                const std::string name = r.code == "C" ? "Floor C (Centre)"
                                         : el           ? "Floor " + r.code + " (" + el + ")"
                                                        : "Floor";
                // The name is plain "Floor" when the code has no element and is not the centre;
                // such rooms share the untinted material.
                mat = name == "Floor" ? plain : mb.material(name, zoneHex(r.code));
            }
            // Lifted slightly above the slab, because two surfaces at the same height would
            // flicker through each other.
            mb.tile(mat, r.x0, r.y0, r.x1, r.y1, top + 0.02);
        }
        std::vector<FloorRect> courts, open;
        for (const FloorRect& r : f.rects) (r.court ? courts : open).push_back(r);
        if (roof) {
            // 3a. The roof terrace: a parapet round the outline; stair rooms enclosed and roofed.
            for (const WallLine& w : outlineLines(f.rects))
                buildWall(mb, w, top, top + kParapet, top, {}, {m.parapet, m.parapet, m.wall.glass, m.wall.door});
            std::vector<FloorRect> stairRooms;
            for (const FloorRect& r : f.rects)
                if (r.walled && containsAny(lower(r.label), {"stair"})) stairRooms.push_back(r);
            // The openings come from a floor holding just the stair rooms, so only their doorways
            // are cut. The last two arguments leave out windows and the main door.
            const auto ops = openingsOf(plan, Floor{f.name, stairRooms, {}}, L, B, false, false);
            for (const WallLine& w : wallLines(stairRooms)) buildWall(mb, w, top, ceiling, top, ops, m.wall);
            for (const FloorRect& r : stairRooms) mb.box(m.roof, r.x0, r.y0, ceiling, r.x1, r.y1, ceiling + kSlab);
        } else if (stilt && level == 0) {
            // 3b. Stilt parking: open on columns, walls only round the stairs and lifts.
            std::vector<FloorRect> core;
            for (const FloorRect& r : f.rects)
                if (r.walled && containsAny(lower(r.label), {"stair", "lift"})) core.push_back(r);
            const auto ops = openingsOf(plan, Floor{f.name, core, {}}, L, B, false, false);
            for (const WallLine& w : wallLines(core)) buildWall(mb, w, top, ceiling, top, ops, m.wall);
            // Columns stand about 12 or more apart, with at least two bays each way: L = 40 gives
            // 3 bays and 4 columns, 13.3 apart.
            const int nx = std::max(2, int(L / 12)), ny = std::max(2, int(B / 12));
            const double c = 0.5;
            for (int i = 0; i <= nx; ++i)
                for (int j = 0; j <= ny; ++j) {
                    // Clamping moves the outermost columns inwards by half their width, so with L
                    // = 40 the first is centred on 0.5 and the last on 39.5.
                    const double x = std::clamp(i * L / nx, c, L - c), y = std::clamp(j * B / ny, c, B - c);
                    mb.box(m.column, x - c, y - c, top, x + c, y + c, ceiling);
                }
        } else {
            // 3c. Walls with their doors and windows; the corridor closed at the outside;
            // open courts above the ground railed by a parapet.
            const auto ops = openingsOf(plan, f, L, B, level >= 0, level == 0);
            for (const WallLine& w : wallLines(f.rects)) buildWall(mb, w, top, ceiling, top, ops, m.wall);
            std::vector<FloorRect> corridors;
            for (const FloorRect& r : f.rects)
                if (!r.walled && !r.court) corridors.push_back(r);
            // Takes the same openings as the room walls, since a window or the main door may lie
            // on the corridor's outer side.
            for (const WallLine& w : exteriorEdges(corridors, f.rects)) buildWall(mb, w, top, ceiling, top, ops, m.wall);
            if (level > 0)
                for (const WallLine& w : exteriorEdges(courts, f.rects))
                    buildWall(mb, w, top, top + kParapet, top, {}, {m.parapet, m.parapet, m.wall.glass, m.wall.door});
        }
        // 4. Furniture and stairs.
        if (options.furniture)
            for (const Piece& p : f.furniture)
                if (!(roof && p.g == "stairs")) furniture(mb, p, top + 0.02, m.stair, kStorey);
    }
}

// `x`, `y`, `w` and `d` are lengths, not fractions as in a plan. `storeys` counts the floors below
// the terrace, which takes the level after the last of them.
void buildBlock(MeshBuilder& mb, const std::string& name, double x, double y, double w, double d, int storeys,
                int parent, std::vector<Level>& levels) {
    storeys = std::clamp(storeys, 1, 200);
    const int wall = mb.material("Exterior wall", "#e8d5b5");
    const int slab = mb.material("Slab", "#cfc6b8");
    const int glass = mb.material("Glass", "#7dd3fc", 0.45f);
    // Resets the origin, since x and y already give the block's place and buildHouse leaves its
    // own origin set.
    mb.setOrigin(0, 0);
    for (int i = 0; i < storeys; ++i) {
        // The same form of name that levelOf understands: "Floor 1 (Upper)" reads back as level 1.
        const std::string fname = i == 0 ? "Ground Floor" : "Floor " + std::to_string(i) + " (Upper)";
        addLevel(levels, i, fname);
        mb.node(name + " · " + fname, parent, i);
        const double b = i * kStorey;
        mb.box(slab, x, y, b, x + w, y + d, b + kSlab);
        // A band of glass between a plinth and a lintel on every face.
        mb.box(wall, x, y, b + kSlab, x + w, y + d, b + kSill);
        // The glass is set back by 0.3 on every side, so the wall bands above and below stand out
        // from it.
        mb.box(glass, x + 0.3, y + 0.3, b + kSill, x + w - 0.3, y + d - 0.3, b + kSill + kWindowH);
        mb.box(wall, x, y, b + kSill + kWindowH, x + w, y + d, b + kStorey);
    }
    addLevel(levels, storeys, "Terrace / Roof");
    mb.node(name + " · Terrace / Roof", parent, storeys);
    const double r = storeys * kStorey;
    mb.box(slab, x, y, r, x + w, y + d, r + kSlab);
    const int par = mb.material("Parapet", "#d7b485");
    const double t = kExteriorWall;
    // Two sides run the full width. The other two are shortened by the wall thickness at both
    // ends, so the boxes meet at the corners without overlapping.
    mb.box(par, x, y, r + kSlab, x + w, y + t, r + kSlab + kParapet);
    mb.box(par, x, y + d - t, r + kSlab, x + w, y + d, r + kSlab + kParapet);
    mb.box(par, x, y + t, r + kSlab, x + t, y + d - t, r + kSlab + kParapet);
    mb.box(par, x + w - t, y + t, r + kSlab, x + w, y + d - t, r + kSlab + kParapet);
}

}  // namespace nak::model3d
