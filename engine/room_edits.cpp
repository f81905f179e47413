// Hand edits of a dissected plan. The rects an edit touches are written again
// through the functions the dissection writes them with: the zone from the
// centre, sizes rounded as the dissection rounds them, furniture from
// furnitureFor and the ground floor's schedule from _groundSchedule.
#include "engine/room_edits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/bylaw.h"
#include "engine/compass.h"
#include "engine/dissection.h"
#include "engine/furniture.h"
#include "engine/numerics.h"
#include "engine/plan.h"
#include "engine/sizes.h"

namespace nak {

namespace {

namespace why = edit_reason;

// Neighbouring tiles agree on a shared edge only to this much: an edge kept as x + w carries two
// roundings and the neighbour's own x a third. With x 0.3333 and w 0.3333 the sum is 0.6666 while
// the next tile may start at 0.6667, and both still count as one wall.
constexpr double kTol = 0.00015;   // two four-decimal roundings of a fraction
constexpr double kMinSide = 3.0;   // feet: the smallest sensible side of a room
constexpr double kDoorHalf = 1.5;  // feet: half a door's width
constexpr size_t kMaxEdits = 1000;
constexpr size_t kMaxLabel = 80;

// L is the footprint's length in feet along x and B along y. Rects are kept as fractions of these
// two, so each conversion has to pick the one that belongs to its axis.
struct Frame {
    double L, B;
    int tilt;
};

bool isCourt(const Dyn& r) { return flagOf(r, "court"); }

// Splits at each " / " and always yields at least one piece, even for an empty label, which is why
// callers may take back() and front() unchecked. "Entrance / Living" gives "Entrance" and
// "Living".
std::vector<std::string> pieces(const std::string& label) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t n = label.find(" / ", at);
        out.push_back(label.substr(at, n == std::string::npos ? std::string::npos : n - at));
        if (n == std::string::npos) return out;
        at = n + 3;
    }
}

std::string lastPiece(const std::string& label) { return pieces(label).back(); }

// Matches anywhere in the label and in any case, so a room that merely shares its rect with the
// entrance counts too. Swaps and changes of use are refused for such rooms.
bool holdsEntrance(const Dyn& r) { return lower(textOf(r, "label")).find("entrance") != std::string::npos; }

std::array<double, 4> fracs(const Dyn& r) { return {numberOf(r, "x"), numberOf(r, "y"), numberOf(r, "w"), numberOf(r, "h")}; }

// Feet of a fraction (or of a sum of two): on the half-foot grid when the rounding
// allows it (the dissection snaps most walls to half feet), else as it is.
double feetOf(double f, double len) {
    // A wall 8.5 ft along a 30 ft side is stored as 0.2833, which reads back as 8.499. That lies
    // within 0.003 ft of 8.5 and snaps to it, while 0.29 gives 8.7, too far from the grid, and
    // stays 8.7. Without the snap, repeated edits would gather rounding drift.
    const double v = f * len;
    const double h = std::round(v * 2) / 2;
    return std::fabs(v - h) <= 0.0001 * len + 1e-9 ? h : v;  // a sum of two roundings
}

// What the pieces of a furniture list are, to tell which label made them.
Dyn shapeOf(const Dyn& furn) {
    // Just these three texts are compared, so whatever else a piece carries has no say in the
    // match. Anything but an array gives an empty shape, equal to that of an empty list.
    Dyn out = Dyn::array();
    if (furn.is_array())
        for (const auto& p : furn) out.push_back(Dyn::array({p.value("g", ""), p.value("head", ""), p.value("note", "")}));
    return out;
}

// The label the dissection furnished a rect by: the whole label, or one of
// its " / " pieces (an entrance shares its room, and a split room is
// furnished by its last label).
std::string furnLabelOf(const Dyn& r) {
    // Works by trial: each candidate label is furnished at the rect's present size and code, and
    // the first whose shape equals the stored furniture wins. It must therefore run before the
    // edit touches the label, code or geometry, or the trial would no longer reproduce the stored
    // list.
    if (isCourt(r)) return {};
    const std::string label = textOf(r, "label");
    const auto ps = pieces(label);
    if (ps.size() < 2) return label;
    const Dyn have = shapeOf(r.contains("furn") ? r["furn"] : Dyn());
    const std::string code = textOf(r, "code");
    for (const std::string& c : {label, ps.back(), ps.front()})
        if (shapeOf(furnitureFor(c, code, fracs(r))) == have) return c;
    // No candidate matched, so fall back on the last piece, the one that furnishes a split room.
    return ps.back();
}

// Reads the rect's code, size and court flag as they stand now, so these must be final before the
// call. A court gets an empty list whatever label is passed.
void refurnish(Dyn& r, const std::string& furnLabel) {
    r["furn"] = isCourt(r) ? Dyn::array() : furnitureFor(furnLabel, textOf(r, "code"), fracs(r));
}

// A rect's new place and size in feet, written as the dissection writes it.
void setGeometry(Dyn& r, double xf, double yf, double wf, double hf, const Frame& fr) {
    // The fractions come first because the zone point and the zone code below are worked out from
    // them. The whole-number feet and area come from the unrounded feet passed in, not from the
    // stored fractions.
    r["x"] = _r4(xf / fr.L);
    r["y"] = _r4(yf / fr.B);
    r["w"] = _r4(wf / fr.L);
    r["h"] = _r4(hf / fr.B);
    r["wft"] = pyInt(wf);
    r["hft"] = pyInt(hf);
    r["area"] = pyInt(wf * hf);
    // Narrow plots read the zone on the band's fixed line: only the point
    // along the band follows the room.
    if (r.contains("zx") && r.contains("zy")) {
        // The band runs along the longer side. On a 60 by 20 ft plot zx follows the room's middle
        // and zy stays fixed; on a 20 by 60 ft plot it is the other way round.
        if (fr.L >= fr.B) r["zx"] = pyRound(numberOf(r, "x") + numberOf(r, "w") / 2, 4);
        else r["zy"] = pyRound(numberOf(r, "y") + numberOf(r, "h") / 2, 4);
    }
    // A centre room keeps its "C" wherever its walls go. Other rects get their code again from the
    // new middle, after zx and zy are up to date because roomZoneOf prefers those.
    if (textOf(r, "code") != "C") r["code"] = roomZoneOf(r, fr.L, fr.B, fr.tilt);
}

// ---- finding floors and rooms ----

Dyn* floorOf(Dyn& plan, const Dyn& ref) {
    // Returns the [name, floor] entry inside the plan itself, so writing through the pointer
    // changes the plan. A null reference means the ground floor, a string is compared with the
    // name and an integer is the position in the list.
    Dyn& rf = plan["rooms_floors"];
    if (!rf.is_array()) return nullptr;
    const Dyn name = ref.is_null() ? Dyn("Ground Floor") : ref;
    for (size_t i = 0; i < rf.size(); ++i) {
        Dyn& e = rf[i];
        if (!e.is_array() || e.size() < 2 || !e[1].is_object()) continue;
        const bool hit = name.is_string() ? e[0] == name
                         : name.is_number_integer() ? name.get<long long>() == static_cast<long long>(i)
                                                    : false;
        // The first match decides: if it has no list of rects the search ends with null and does
        // not go on to a later entry of the same name.
        if (hit) return e[1].contains("rects") && e[1]["rects"].is_array() ? &e : nullptr;
    }
    return nullptr;
}

// Accepts an index from 0, an exact label, or a pair of label and count from 1. ["Bedroom", 2] is
// the second rect labelled "Bedroom", and a plain label means the first. Anything else, or a count
// beyond the matches, gives -1.
long roomIndex(const Dyn& rects, const Dyn& ref) {
    const long n = static_cast<long>(rects.size());
    if (ref.is_number_integer()) {
        const long long i = ref.get<long long>();
        return i >= 0 && i < n ? static_cast<long>(i) : -1;
    }
    std::string label;
    long long nth = 1;
    if (ref.is_string()) label = ref.get<std::string>();
    else if (ref.is_array() && ref.size() == 2 && ref[0].is_string() && ref[1].is_number_integer()) {
        label = ref[0].get<std::string>();
        nth = ref[1].get<long long>();
    } else {
        return -1;
    }
    if (nth < 1) return -1;
    // The count goes down only on a matching label, because && skips the decrement otherwise.
    for (long i = 0; i < n; ++i)
        if (textOf(rects[static_cast<size_t>(i)], "label") == label && --nth == 0) return i;
    return -1;
}

// ---- doors ----

// The side of a rect that meets the corridor, else the side that faces the
// footprint's centre: where a room that moves into a door-less rect opens.
std::string doorSideFor(const Dyn& r, const Dyn& corridor, const Frame& fr) {
    const auto [x, y, w, h] = fracs(r);
    if (corridor.is_object()) {
        const auto [cx, cy, cw, ch] = fracs(corridor);
        // Length shared with the corridor along y and along x. It has to exceed the tolerance,
        // otherwise a room touching the corridor at just a corner would be given a door there.
        const double ovY = std::min(y + h, cy + ch) - std::max(y, cy);
        const double ovX = std::min(x + w, cx + cw) - std::max(x, cx);
        if (ovY > kTol && std::fabs(x + w - cx) <= kTol) return "R";
        if (ovY > kTol && std::fabs(cx + cw - x) <= kTol) return "L";
        if (ovX > kTol && std::fabs(y + h - cy) <= kTol) return "B";
        if (ovX > kTol && std::fabs(cy + ch - y) <= kTol) return "T";
    }
    // Compared in feet, since equal fractions are different distances on an oblong plot. A room
    // whose middle lies mostly to the east has dx > 0 and opens on its L side, towards the centre.
    // A tie goes to L or R.
    const double dx = (x + w / 2 - 0.5) * fr.L, dy = (y + h / 2 - 0.5) * fr.B;
    if (std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? "L" : "R";
    return dy > 0 ? "T" : "B";
}

// ---- walls ----

// A rect of the floor's tiling: a room rect or the corridor.
struct Tile {
    Dyn* d;
    bool corridor;
};

// One straight wall with the tiles on both of its sides. A tile enters at most one of the two
// lists, so a move rewrites it once.
struct Wall {
    bool vertical;        // a wall along y (the L or R side of a room)
    // The fraction is for matching against the edges of other tiles, the feet for moving the wall
    // and measuring depths.
    double at, atFt;      // its position across, as a fraction and in feet
    std::vector<size_t> before, after;  // tiles ending at the wall, tiles starting at it
};

// Lets one set of formulas serve both directions. For a vertical wall lo and hi are a tile's x
// edges, across the wall, and spanLo and spanHi its y edges, along it; for a horizontal wall the
// axes trade places.
double lo(const Dyn& t, bool vertical) { return numberOf(t, vertical ? "x" : "y"); }
double hi(const Dyn& t, bool vertical) { return lo(t, vertical) + numberOf(t, vertical ? "w" : "h"); }
double spanLo(const Dyn& t, bool vertical) { return lo(t, !vertical); }
double spanHi(const Dyn& t, bool vertical) { return hi(t, !vertical); }

// The tiles point into the floor, so rects must not be added or removed while they are in use.
// Entries that are not objects are left out, which means a tile's number can differ from its
// rect's index.
std::vector<Tile> tilesOf(Dyn& floor) {
    std::vector<Tile> out;
    for (auto& r : floor["rects"])
        if (r.is_object()) out.push_back({&r, false});
    if (floor.contains("corridor") && floor["corridor"].is_object()) out.push_back({&floor["corridor"], true});
    return out;
}

// Every tile on either side of the wall that the room's side lies on,
// followed along the wall as far as tiles keep meeting it.
std::optional<std::string> findWall(const std::vector<Tile>& tiles, size_t room, const std::string& side,
                                    const Frame& fr, Wall& w) {
    w.vertical = side == "L" || side == "R";
    const bool end = side == "R" || side == "B";
    const Dyn& r = *tiles[room].d;
    w.at = end ? hi(r, w.vertical) : lo(r, w.vertical);
    w.atFt = feetOf(w.at, w.vertical ? fr.L : fr.B);
    // A side on the footprint's edge has nothing beyond it to give or take space.
    if (w.at <= kTol || w.at >= 1 - kTol) return why::kNoOtherSide;
    double s0 = spanLo(r, w.vertical), s1 = spanHi(r, w.vertical);
    std::vector<bool> in(tiles.size(), false);
    in[room] = true;
    (end ? w.before : w.after).push_back(room);
    // Each tile that joins can lengthen the stretch and so bring in others, in whatever order the
    // list has them; hence the passes repeat until one adds nothing. If the room spans y 0 to 0.5
    // and the tile opposite 0.2 to 1, the stretch grows to 0 to 1 and a tile on the room's side at
    // 0.5 to 1 joins too. Leaving it out would break the straight wall.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (in[i]) continue;
            const Dyn& t = *tiles[i].d;
            const double ov = std::min(s1, spanHi(t, w.vertical)) - std::max(s0, spanLo(t, w.vertical));
            if (ov <= kTol) continue;
            const bool ends = std::fabs(hi(t, w.vertical) - w.at) <= kTol;
            const bool starts = std::fabs(lo(t, w.vertical) - w.at) <= kTol;
            if (!ends && !starts) continue;
            (ends ? w.before : w.after).push_back(i);
            in[i] = true;
            s0 = std::min(s0, spanLo(t, w.vertical));
            s1 = std::max(s1, spanHi(t, w.vertical));
            grew = true;
        }
    }
    // The corridor alone does not make a side: a wall with a room on one side and just the
    // corridor on the other cannot be moved. Success thus means neither list is empty.
    auto hasRoom = [&](const std::vector<size_t>& side) {
        return std::any_of(side.begin(), side.end(), [&](size_t i) { return !tiles[i].corridor; });
    };
    if (!hasRoom(w.before) || !hasRoom(w.after)) return why::kNoOtherSide;
    return std::nullopt;
}

// The range of moves of the wall (feet along x or y, positive east or south)
// that leave every tile at least 3 ft deep and every room at its minimum area.
std::pair<double, double> wallRange(const std::vector<Tile>& tiles, const Wall& w, const Frame& fr) {
    // Both limits start open and each tile narrows one of them. Tiles before the wall shrink as it
    // moves west or north, so they raise dMin; tiles after it lower dMax. Since findWall leaves
    // neither list empty, both limits end up finite.
    const double len = w.vertical ? fr.L : fr.B, other = w.vertical ? fr.B : fr.L;
    double dMin = -1e18, dMax = 1e18;
    auto limit = [&](size_t i, bool before) {
        const Dyn& t = *tiles[i].d;
        const double depth = before ? w.atFt - feetOf(lo(t, w.vertical), len) : feetOf(hi(t, w.vertical), len) - w.atFt;
        const double across = feetOf(spanHi(t, w.vertical), other) - feetOf(spanLo(t, w.vertical), other);
        // How far the wall may come towards this tile. A room 10 ft deep and 12 ft across with a
        // minimum of 100 sq ft has 7 ft left by depth but 10 - 100 / 12 = 1.67 ft by area, so 1.67
        // counts. A tile already too small gives 0, which keeps 0 inside the range.
        double room = std::max(0.0, depth - kMinSide);
        if (!tiles[i].corridor && !isCourt(t) && across > 0)
            if (auto rule = roomMin(textOf(t, "label")))
                room = std::min(room, std::max(0.0, depth - rule->minimum / across));
        if (before) dMin = std::max(dMin, -room);
        else dMax = std::min(dMax, room);
    };
    for (size_t i : w.before) limit(i, true);
    for (size_t i : w.after) limit(i, false);
    return {dMin, dMax};
}

// Tests all pairs of the floor, not just the moved tiles, because a growing tile can run into one
// that does not touch the wall. Both axes must overlap by more than 0.0003, so edges that differ
// by rounding pass as touching.
bool overlaps(const std::vector<Tile>& tiles) {
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const auto a = fracs(*tiles[i].d), b = fracs(*tiles[j].d);
            const double ox = std::min(a[0] + a[2], b[0] + b[2]) - std::max(a[0], b[0]);
            const double oy = std::min(a[1] + a[3], b[1] + b[3]) - std::max(a[1], b[1]);
            if (ox > 2 * kTol && oy > 2 * kTol) return true;
        }
    return false;
}

// Finds the whole wall, checks all its tiles, and only then writes them. The overlap test comes
// last because it reads the new rects, so a refusal can leave this floor half changed.
std::optional<std::string> moveWall(Dyn& floor, const Dyn& edit, const Frame& fr) {
    const std::string side = textOf(edit, "side");
    if (side != "L" && side != "R" && side != "T" && side != "B") return why::kBadEdit;
    if (!edit.contains("by") || !edit["by"].is_number() || !std::isfinite(edit["by"].get<double>()))
        return why::kBadEdit;
    const double by = edit["by"].get<double>();
    if (std::fabs(by) < 1e-9) return why::kStill;
    const long room = roomIndex(floor["rects"], edit.contains("room") ? edit["room"] : Dyn());
    if (room < 0) return why::kNoRoom;
    std::vector<Tile> tiles = tilesOf(floor);
    size_t ti = 0;
    while (ti < tiles.size() && tiles[ti].d != &floor["rects"][static_cast<size_t>(room)]) ++ti;
    Wall w;
    if (auto no = findWall(tiles, ti, side, fr, w)) return no;
    // "by" counts outward from the named room. 2 on side R moves the wall 2 ft east, 2 on side L
    // moves it 2 ft west, and a negative value shrinks the room.
    const double delta = (side == "R" || side == "B") ? by : -by;
    const double len = w.vertical ? fr.L : fr.B, other = w.vertical ? fr.B : fr.L;
    const double to = w.atFt + delta;

    // Every tile that shrinks stays 3 ft deep and at its minimum area.
    auto check = [&](size_t i, bool before) -> std::optional<std::string> {
        const Dyn& t = *tiles[i].d;
        const double now = before ? w.atFt - feetOf(lo(t, w.vertical), len) : feetOf(hi(t, w.vertical), len) - w.atFt;
        const double next = before ? to - feetOf(lo(t, w.vertical), len) : feetOf(hi(t, w.vertical), len) - to;
        // Tiles that grow or stay as they are pass at once, so a room already under its minimum
        // can still be enlarged.
        if (next >= now) return std::nullopt;
        if (next < kMinSide - 1e-9) return why::kNarrow;
        if (tiles[i].corridor || isCourt(t)) return std::nullopt;
        const double across = feetOf(spanHi(t, w.vertical), other) - feetOf(spanLo(t, w.vertical), other);
        if (auto rule = roomMin(textOf(t, "label")))
            if (pyInt(next * across) < rule->minimum) return why::kMinArea;
        return std::nullopt;
    };
    for (size_t i : w.before)
        if (auto no = check(i, true)) return no;
    for (size_t i : w.after)
        if (auto no = check(i, false)) return no;

    // Taken for all tiles before the first one is placed, because furnLabelOf recognises the label
    // by the old size and code.
    std::vector<std::string> furn(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        if (!tiles[i].corridor) furn[i] = furnLabelOf(*tiles[i].d);
    auto place = [&](size_t i, bool before) {
        Dyn& t = *tiles[i].d;
        // The far edge stays where it was and just the edge on the wall goes to its new place.
        // Along the wall the tile keeps its extent.
        const double a = before ? feetOf(lo(t, w.vertical), len) : to;
        const double b = before ? to : feetOf(hi(t, w.vertical), len);
        const double s0 = feetOf(spanLo(t, w.vertical), other), s1 = feetOf(spanHi(t, w.vertical), other);
        // The corridor has only its two fractions across the wall rewritten; zone, sizes in feet
        // and furniture are handled for rooms alone.
        if (tiles[i].corridor) {
            t[w.vertical ? "x" : "y"] = _r4(a / len);
            t[w.vertical ? "w" : "h"] = _r4((b - a) / len);
            return;
        }
        if (w.vertical) setGeometry(t, a, s0, b - a, s1 - s0, fr);
        else setGeometry(t, s0, a, s1 - s0, b - a, fr);
        refurnish(t, furn[i]);
    };
    for (size_t i : w.before) place(i, true);
    for (size_t i : w.after) place(i, false);
    if (overlaps(tiles)) return why::kOverlap;  // the caller drops the copy it handed in
    return std::nullopt;
}

// ---- swap, use, door ----

std::optional<std::string> swapRooms(Dyn& floor, const Dyn& edit, const Frame& fr) {
    Dyn& rects = floor["rects"];
    const long a = roomIndex(rects, edit.contains("a") ? edit["a"] : Dyn());
    const long b = roomIndex(rects, edit.contains("b") ? edit["b"] : Dyn());
    if (a < 0 || b < 0) return why::kNoRoom;
    if (a == b) return why::kSame;
    Dyn& A = rects[static_cast<size_t>(a)];
    Dyn& B = rects[static_cast<size_t>(b)];
    if (holdsEntrance(A) || holdsEntrance(B)) return why::kEntrance;
    // Read before the swap, while each rect still holds the label its furniture was made for.
    const std::string furnA = furnLabelOf(A), furnB = furnLabelOf(B);
    // The use moves and the place stays: geometry, code and door remain with the rect, while the
    // label, its target area and the court flag change over. Each rect is then furnished by the
    // label name that came from the other one.
    for (const char* k : {"label", "tgt_raw", "pz", "court"}) std::swap(A[k], B[k]);
    const Dyn& corridor = floor.contains("corridor") ? floor["corridor"] : Dyn();
    for (auto [r, fl] : {std::pair<Dyn*, const std::string*>{&A, &furnB}, {&B, &furnA}}) {
        // The flag has already changed over, so this asks what the rect is now. A new court loses
        // its door, and a room that lands in a former court without one is given a side.
        if (isCourt(*r)) {
            (*r)["door"] = nullptr;
            r->erase("door_at");
        } else if (!(*r)["door"].is_string()) {
            (*r)["door"] = doorSideFor(*r, corridor, fr);
        }
        refurnish(*r, *fl);
    }
    return std::nullopt;
}

std::optional<std::string> changeUse(Dyn& floor, const Dyn& edit, const Frame& fr) {
    Dyn& rects = floor["rects"];
    const long i = roomIndex(rects, edit.contains("room") ? edit["room"] : Dyn());
    if (i < 0) return why::kNoRoom;
    std::string label = textOf(edit, "label");
    const auto b = label.find_first_not_of(" \t"), e = label.find_last_not_of(" \t");
    label = b == std::string::npos ? std::string() : label.substr(b, e - b + 1);
    // The length is counted in bytes. The cast to unsigned matters where char is signed: bytes of
    // accented letters would be negative there and be refused as control characters.
    if (label.empty() || label.size() > kMaxLabel ||
        std::any_of(label.begin(), label.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return why::kNoName;
    Dyn& r = rects[static_cast<size_t>(i)];
    if (holdsEntrance(r)) return why::kEntrance;
    const double usual = targetFor(lastPiece(label));
    // A court has no earlier room target to scale, so it takes the usual area as it is. The flag
    // must be cleared before refurnish, which would otherwise leave the room empty.
    if (isCourt(r)) {
        r["tgt_raw"] = usual;
        r["court"] = false;
    } else {
        const double before = targetFor(lastPiece(textOf(r, "label")));
        // Keeps the room's ratio to its usual area. A target of 150 where 120 is usual becomes 125
        // for a use whose usual area is 100. With no usual area for the old label the new one is
        // taken directly, which also avoids dividing by zero.
        r["tgt_raw"] = before > 0 ? numberOf(r, "tgt_raw") * usual / before : usual;
    }
    r["label"] = label;
    if (!r["door"].is_string()) r["door"] = doorSideFor(r, floor.contains("corridor") ? floor["corridor"] : Dyn(), fr);
    refurnish(r, label);
    return std::nullopt;
}

std::optional<std::string> moveDoor(Dyn& floor, const Dyn& edit, const Frame& fr) {
    Dyn& rects = floor["rects"];
    const long i = roomIndex(rects, edit.contains("room") ? edit["room"] : Dyn());
    if (i < 0) return why::kNoRoom;
    const std::string side = textOf(edit, "side");
    if (side != "L" && side != "R" && side != "T" && side != "B") return why::kBadEdit;
    // Without "at", or with null, the door goes to the middle of the side.
    double at = 0.5;
    if (edit.contains("at") && !edit["at"].is_null()) {
        if (!edit["at"].is_number() || !std::isfinite(edit["at"].get<double>())) return why::kBadEdit;
        at = edit["at"].get<double>();
    }
    Dyn& r = rects[static_cast<size_t>(i)];
    if (isCourt(r)) return why::kCourtDoor;
    const bool vertical = side == "L" || side == "R";
    const double len = vertical ? feetOf(numberOf(r, "y") + numberOf(r, "h"), fr.B) - feetOf(numberOf(r, "y"), fr.B)
                                : feetOf(numberOf(r, "x") + numberOf(r, "w"), fr.L) - feetOf(numberOf(r, "x"), fr.L);
    // Half the door must fit on both sides of its middle. On a 10 ft side 0.15 is just allowed,
    // 1.5 ft from the end, and 0.1 is refused; a 3 ft side takes only 0.5. Values below 0 or above
    // 1 fail the same test.
    if (!(at * len >= kDoorHalf - 1e-9) || !((1 - at) * len >= kDoorHalf - 1e-9)) return why::kDoorOff;
    r["door"] = side;
    r["door_at"] = pyRound(at, 4);
    return std::nullopt;
}

Frame frameOf(const Dyn& plan) {
    double tilt = numberOf(plan, "tilt");
    // Limited before the cast, since converting a double outside the range of int is undefined.
    tilt = std::clamp(tilt, -100000.0, 100000.0);
    return {numberOf(plan, "length"), numberOf(plan, "breadth"), static_cast<int>(tilt)};
}

}  // namespace

std::string roomZoneOf(const Dyn& r, double L, double B, int tilt) {
    if (textOf(r, "code") == "C") return "C";
    // The fixed point zx, zy wins over the room's middle, each axis on its own. The offset from
    // the centre is turned into feet before the bearing: on a 40 by 30 ft plot the point 0.75,
    // 0.75 lies 10 ft east and 7.5 ft south, not on the diagonal.
    const double px = r.contains("zx") && r["zx"].is_number() ? numberOf(r, "zx") : numberOf(r, "x") + numberOf(r, "w") / 2;
    const double py = r.contains("zy") && r["zy"].is_number() ? numberOf(r, "zy") : numberOf(r, "y") + numberOf(r, "h") / 2;
    return _z8At(_bearingFt(tilt, (px - 0.5) * L, (py - 0.5) * B));
}

// Returns nothing when the edit was applied, otherwise the reason for the refusal. Form, operation
// and floor are checked before the copy is made, and the plan's totals are renewed only after the
// edited floor is back in place.
std::optional<std::string> applyRoomEdit(Dyn& plan, const Dyn& edit) {
    if (!plan.is_object() || !plan.contains("rooms_floors") || !plan["rooms_floors"].is_array())
        return why::kNoRooms;
    const Frame fr = frameOf(plan);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // later steps divide by both.
    if (!(fr.L > 0) || !(fr.B > 0)) return why::kNoRooms;
    if (!edit.is_object() || !edit.contains("op") || !edit["op"].is_string()) return why::kBadEdit;
    const std::string op = edit["op"].get<std::string>();
    if (op != "swap" && op != "wall" && op != "use" && op != "door") return why::kBadEdit;
    Dyn* entry = floorOf(plan, edit.contains("floor") ? edit["floor"] : Dyn());
    if (!entry) return why::kNoFloor;
    Dyn floor = (*entry)[1];  // edited as a copy: a refusal leaves the plan as it was
    std::optional<std::string> no;
    try {
        if (op == "swap") no = swapRooms(floor, edit, fr);
        else if (op == "wall") no = moveWall(floor, edit, fr);
        else if (op == "use") no = changeUse(floor, edit, fr);
        else no = moveDoor(floor, edit, fr);
    } catch (const std::exception&) {
        no = why::kBadEdit;
    }
    if (no) return no;
    // Decided by the entry's name, so a ground floor that was named by its index has its schedule
    // renewed as well.
    const bool ground = (*entry)[0] == "Ground Floor";
    (*entry)[1] = std::move(floor);
    if (ground && plan.contains("schedule")) {
        const Dyn& fl = (*entry)[1];
        auto [rows, circulation] = _groundSchedule(fl["rects"], fl.contains("corridor") ? fl["corridor"] : Dyn(),
                                                   fr.L, fr.B);
        plan["schedule"] = std::move(rows);
        plan["circulation"] = std::isfinite(circulation) ? pyInt(circulation) : 0;
    }
    if (plan.contains("carpet") && plan.contains("total_built") && plan["total_built"].is_number())
        plan["carpet"] = pyInt(numberOf(plan, "total_built") * 0.85);
    return std::nullopt;
}

// Edits apply in order, each to the result of those before it, so a label or index refers to the
// plan as it stands by then. A refused edit does not stop the rest. There is one entry in reasons
// per edit, null where it was applied, so positions match the input even past the limit.
RoomEditsResult applyRoomEdits(Dyn plan, const Dyn& edits) {
    RoomEditsResult out{std::move(plan), Dyn::array()};
    if (!edits.is_array()) return out;
    for (size_t i = 0; i < edits.size(); ++i) {
        if (i >= kMaxEdits) {
            out.reasons.push_back(why::kBadEdit);
            continue;
        }
        auto no = applyRoomEdit(out.plan, edits[i]);
        out.reasons.push_back(no ? Dyn(*no) : Dyn());
    }
    return out;
}

// Gives the range of "by" that wallRange allows for this side, or null if the floor, room or wall
// cannot be found.
Dyn wallLimits(const Dyn& planIn, const Dyn& floorRef, const Dyn& roomRef, const std::string& side) {
    if (side != "L" && side != "R" && side != "T" && side != "B") return Dyn();
    if (!planIn.is_object() || !planIn.contains("rooms_floors")) return Dyn();
    Dyn plan = Dyn::object();
    // A copy of the floors, because floorOf and the tiles need a plan they may write to and the
    // caller's is const.
    plan["rooms_floors"] = planIn["rooms_floors"];
    const Frame fr = frameOf(planIn);
    if (!(fr.L > 0) || !(fr.B > 0)) return Dyn();
    Dyn* entry = floorOf(plan, floorRef);
    if (!entry) return Dyn();
    Dyn& floor = (*entry)[1];
    const long room = roomIndex(floor["rects"], roomRef);
    if (room < 0) return Dyn();
    std::vector<Tile> tiles = tilesOf(floor);
    size_t ti = 0;
    while (ti < tiles.size() && tiles[ti].d != &floor["rects"][static_cast<size_t>(room)]) ++ti;
    Wall w;
    if (findWall(tiles, ti, side, fr, w)) return Dyn();
    auto [dMin, dMax] = wallRange(tiles, w, fr);
    // Outward for the named room: east or south for its R and B sides.
    const bool end = side == "R" || side == "B";
    Dyn out = Dyn::object();
    // For L and T outward is the negative direction, so the limits change sign and places. With
    // dMin -2 and dMax 5, side R gives -2 to 5 and side L gives -5 to 2.
    out["min"] = end ? dMin : -dMax;
    out["max"] = end ? dMax : -dMin;
    return out;
}

}  // namespace nak
