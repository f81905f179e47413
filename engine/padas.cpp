/*
 * Chooses gate positions on the walls of a W by H plot and works out which roads touch it. A wall
 * position is a distance clockwise around the perimeter from the top-left corner, with y growing
 * downwards: _wallPadas cuts the walls into pieces, bestOnWall ranks them and _wallPoint turns the
 * winner into coordinates. frontRoad reduces a facing and tilt to one of four sides, from which
 * sideRoads and sideDirs count the others. roadReport joins both halves, taking the sides from
 * plotRoads and a gate for each from _gatePada.
 */
#include "engine/padas.h"

#include <algorithm>
#include <cmath>

#include "engine/compass.h"
#include "engine/geometry.h"
#include "engine/numerics.h"

namespace nak {

namespace {

// Relative sides as the user ticks them: front, right (next clockwise), back, left.
int relativeSide(std::string_view letter) {
    if (letter == "F") return 0;
    if (letter == "R") return 1;
    if (letter == "B") return 2;
    if (letter == "L") return 3;
    // Lets sideRoads skip ticks it does not know.
    return -1;
}

// Clockwise start corner of each wall, as a compass letter.
constexpr std::array<std::string_view, 4> kStartCorner = {"W", "N", "E", "S"};

// side must be 0 to 3 and index 0 to 7, as both go straight into kPadas. The code text counts from
// 1, so index 2 on the north side reads "N3".
Dyn gateRecord(int side, int index) {
    const PadaRow& row = kPadas[side][index];
    // New keys appended without a search, with room for the four a gate on a
    // wall adds ("v", "x", "y", "edge").
    Dyn g = Dyn::object();
    auto& keys = static_cast<Dyn::object_t::Container&>(g.get_ref<Dyn::object_t&>());
    keys.reserve(9);
    keys.emplace_back("side", sideName(sides4[side]));
    keys.emplace_back("name", row.name);
    keys.emplace_back("quality", row.quality);
    keys.emplace_back("effect", row.effect);
    keys.emplace_back("code", std::string(sides4[side]) + std::to_string(index + 1));
    return g;
}

}  // namespace

// Keys hold their letters in alphabetical order, as roadKey builds them: north and east roads are
// found under "EN", not "NE". A single road has no entry and gets an empty note.
const Dyn& roadNotes() {
    static const Dyn t = {
        {"EN", "North-East corner plot (North + East roads) — the most auspicious: light, wealth and health flow in; keep the North-East corner low and open."},
        {"NW", "North-West corner plot (North + West roads) — good for trade and movement, restless for a home: keep the North-West active (guest room, parking) and the South-West heavy."},
        {"ES", "South-East corner plot (South + East roads) — fair: fire-dominant; keep the kitchen / electricals in the South-East, raise the South-West and keep the North-East open."},
        {"SW", "South-West corner plot (South + West roads) — the least favoured: a high, solid South-West compound wall, heavy South-West rooms, and gates only on auspicious padas."},
        {"NS", "Through plot (North + South roads) — make the North road the main approach; a South gate only on its good padas."},
        {"EW", "Through plot (East + West roads) — make the East road the main approach; a West gate only on its good padas."},
        {"ENS", "Roads on North, East and South — good: the closed West anchors the plot; keep the West heavy and tall."},
        {"ENW", "Roads on North, East and West — very good: the closed South anchors the plot; keep the South / South-West heavy and tall."},
        {"NSW", "Roads on North, South and West — fair: the closed East cuts the morning light; keep a wide open setback on the East inside the plot."},
        {"ESW", "Roads on East, South and West — weak: the closed North blocks the Kubera flow; keep a wide open North setback, water in the North-East and a low North wall."},
        {"ENSW", "Open on all four sides — an island plot, very auspicious when the North-East is the lowest point and the South-West the highest; keep more open space on the North and East."},
    };
    return t;
}

// Ignores wall lengths and tilt: the lowest index of the best quality present wins. Null for an
// unknown side or one with none of the three qualities.
Dyn bestPada(std::string_view side) {
    const int s = indexOfSide(side);
    if (s < 0) return nullptr;
    for (std::string_view q : {"Excellent", "Good", "Neutral"}) {
        for (int i = 0; i < 8; ++i)
            if (kPadas[s][i].quality == q) return gateRecord(s, i);
    }
    return nullptr;
}

// Rays from the centre at equal angles cut the perimeter, so pieces differ in length. A piece
// carries the side of its pada, not of the wall: under a tilt, a wall can hold padas of a
// neighbouring side.
std::vector<PadaPiece> _wallPadas(int tilt, std::string_view side, double W, double H) {
    std::vector<PadaPiece> out;
    const int sd = indexOfSide(side);
    if (sd < 0) return out;
    const Poly rect = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    const double P = 2 * (W + H);
    std::array<double, 32> s{};
    for (int l = 0; l < 32; ++l) {
        // On an untilted square plot, ray 0 heads for 315 degrees and meets the top-left corner;
        // ray 4 heads for 360 and meets the top wall at W / 2.
        const double th = rad(315 + 11.25 * l - tilt);
        const RayHit h = _rayExitS(W / 2, H / 2, std::sin(th), -std::cos(th), rect);
        double pos;
        // Testing the top wall first puts the top-left corner at 0 instead of the full perimeter.
        if (h.y <= 1e-6) pos = h.x;
        else if (h.x >= W - 1e-6) pos = W + h.y;
        else if (h.y >= H - 1e-6) pos = W + H + (W - h.x);
        else pos = 2 * W + H + (H - h.y);
        s[l] = pos;
    }
    const double starts[4] = {0, W, W + H, 2 * W + H};
    const double lens[4] = {W, H, W, H};
    const double ws = starts[sd], wl = lens[sd];
    for (int i = 0; i < 32; ++i) {
        const double a = s[i];
        double b = s[(i + 1) % 32];
        // On a 10 by 10 plot P is 40, so a piece from 38 to 1 becomes 38 to 41. Unshifted it
        // covers 8 to 10 of the left wall; shifted by -P it covers 0 to 1 of the top wall.
        if (b <= a) b += P;
        for (double shift : {0.0, P, -P}) {
            const double from = std::max(a + shift, ws), to = std::min(b + shift, ws + wl);
            if (to - from > 1e-6) out.push_back({i / 8, i % 8, from - ws, to - ws});
        }
    }
    return out;
}

// With W = 40 and H = 60, s = 120 lies 20 past the bottom-right corner at 100, giving {20, 60}.
// Values outside the perimeter wrap round.
std::pair<double, double> _wallPoint(double s, double W, double H) {
    const double P = 2 * (W + H);
    s = P > 0 ? pyMod(s, P) : 0.0;
    if (s <= W) return {s, 0};
    if (s <= W + H) return {W, s - W};
    if (s <= 2 * W + H) return {W - (s - W - H), H};
    return {0, H - (s - 2 * W - H)};
}

// The first differing element decides, so keys list their criteria by importance.
int _cmpKey(const std::vector<double>& a, const std::vector<double>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] < b[i]) return -1;
        if (a[i] > b[i]) return 1;
    }
    if (a.size() < b.size()) return -1;
    if (a.size() > b.size()) return 1;
    return 0;
}

// lo, hi and the returned "v" are distances from the corner fromEdge names, or from the clockwise
// start corner without it. Null when the side is unknown or no piece lies within the range. W and
// H must not be zero, as they divide the result.
Dyn bestOnWall(double W, double H, int tilt, std::string_view side, std::optional<double> lo, std::optional<double> hi,
               std::optional<std::string> fromEdge) {
    const int sd = indexOfSide(side);
    if (sd < 0) return nullptr;
    const double L = (sd % 2 == 0) ? W : H;
    const double hiV = hi.value_or(L), loV = lo.value_or(0.0);
    const bool reversed = fromEdge.has_value() && *fromEdge != kStartCorner[sd];
    struct Cand {
        int side, index;
        double a, b;
    };
    std::vector<Cand> kept;
    for (const auto& pc : _wallPadas(tilt, side, W, H)) {
        double a = pc.from, b = pc.to;
        // On a wall of 40, a piece from 5 to 10 becomes 30 to 35. This comes before the clipping
        // because lo and hi use the reversed scale.
        if (reversed) { a = L - pc.to; b = L - pc.from; }
        a = std::max(a, loV);
        b = std::min(b, hiV);
        if (b - a > 1e-6) kept.push_back({pc.side, pc.index, a, b});
    }
    if (kept.empty()) return nullptr;
    std::vector<Cand> cands;
    for (const auto& c : kept)
        if (c.b - c.a >= 2.5) cands.push_back(c);
    // When no piece is 2.5 wide, the widest stands in whatever its quality.
    if (cands.empty()) {
        const Cand* widest = &kept[0];
        for (const auto& c : kept)
            if (c.b - c.a > widest->b - widest->a) widest = &c;
        cands.push_back(*widest);
    }
    // Higher rank wins, then greater width, then the midpoint nearer the measuring edge, negated
    // because larger keys win. Rounding keeps tiny width differences from deciding ahead of the
    // midpoint.
    auto keyOf = [](const Cand& c) {
        return std::vector<double>{static_cast<double>(qualityRank(kPadas[c.side][c.index].quality)),
                                   pyRound(c.b - c.a, 4), -pyRound((c.a + c.b) / 2, 4)};
    };
    size_t best = 0;
    std::vector<double> bestKey = keyOf(cands[0]);
    for (size_t i = 1; i < cands.size(); ++i) {
        auto k = keyOf(cands[i]);
        if (_cmpKey(k, bestKey) > 0) { best = i; bestKey = std::move(k); }
    }
    const Cand& w = cands[best];
    const double mid = (w.a + w.b) / 2;
    const double starts[4] = {0, W, W + H, 2 * W + H};
    // _wallPoint counts clockwise, so a reversed midpoint of 32.5 on a wall of 40 goes back to
    // 7.5.
    const auto [x, y] = _wallPoint(starts[sd] + (reversed ? L - mid : mid), W, H);
    Dyn g = gateRecord(w.side, w.index);
    g["v"] = pyRound(mid, 2);
    g["x"] = _r4(x / W);
    g["y"] = _r4(y / H);
    g["edge"] = edgeLetter(side);
    return g;
}

Dyn _gatePada(std::string_view side, double W, double H, int tilt) {
    // Without an area there are no walls to measure; this record has no "x", "y" or "edge".
    if (W == 0 || H == 0) return bestPada(side);
    Dyn g = bestOnWall(W, H, tilt, side);
    if (g.is_object()) g.erase("v");
    return g;
}

// The result is one of the four sides for any input, so callers use its index unchecked.
std::string frontRoad(std::string_view facing, int tilt) {
    std::string f = upper(facing.empty() ? std::string_view("N") : facing);
    const int k = indexOf16(f);
    if (k >= 0) {
        const double c = pyMod(22.5 * k - tilt, 360.0) / 90.0;
        const double d = c - std::floor(c) - 0.5;
        // c counts quarter turns: 350 degrees is 3.89, which rounds to 4 and wraps to 0. An exact
        // diagonal has no nearest side, so the letters decide: untilted "NE" gives N.
        if (std::fabs(d) > 1e-9) return std::string(sides4[pyModI(static_cast<long long>(std::floor(c + 0.5)), 4)]);
        f = to8(f);
    }
    if (indexOfSide(f) >= 0) return f;
    if (!f.empty() && indexOfSide(f.substr(0, 1)) >= 0) return f.substr(0, 1);
    return "N";
}

std::vector<std::string> sideRoads(const Dyn& ticks, std::string_view facing, int tilt) {
    const int b = indexOfSide(frontRoad(facing, tilt));
    std::vector<std::string> out{std::string(sides4[b])};
    if (ticks.is_array()) {
        for (const auto& t : ticks) {
            if (!t.is_string()) continue;
            const int r = relativeSide(t.get_ref<const std::string&>());
            // Facing east, "L" is 1 + 3, which wraps to 0, north. Repeated ticks repeat their
            // side.
            if (r >= 0) out.emplace_back(sides4[(b + r) % 4]);
        }
    }
    return out;
}

std::pair<std::string, std::vector<std::string>> plotRoads(const Dyn& roads, std::string_view facing, int tilt) {
    const std::string main = frontRoad(facing, tilt);
    // Flags drop duplicates and fix the order of the list, whatever order the roads came in.
    bool in[4] = {false, false, false, false};
    in[indexOfSide(main)] = true;
    if (roads.is_array()) {
        for (const auto& r : roads) {
            if (!r.is_string()) continue;
            const int i = indexOfSide(r.get_ref<const std::string&>());
            if (i >= 0) in[i] = true;
        }
    }
    std::vector<std::string> list;
    for (int i = 0; i < 4; ++i)
        if (in[i]) list.emplace_back(sides4[i]);
    return {main, list};
}

Dyn sideDirs(std::string_view facing, int tilt) {
    int k = indexOf16(upper(facing));
    if (k < 0) k = 0;
    const int b = indexOfSide(frontRoad(facing, tilt));
    Dyn out = Dyn::object();
    const char* letters[4] = {"F", "R", "B", "L"};
    // A quarter turn is 4 of the 16 zones: for an untilted NNE facing, "R" pairs ESE with E.
    for (int n = 0; n < 4; ++n)
        out[letters[n]] = Dyn::array({zones16[(k + 4 * n) % 16], sides4[(b + n) % 4]});
    return out;
}

std::string roadKey(const std::vector<std::string>& sides) {
    std::vector<std::string> s = sides;
    std::sort(s.begin(), s.end());
    std::string key;
    for (const auto& x : s) key += x;
    return key;
}

Dyn roadReport(const Dyn& roads, std::string_view facing, int tilt, double W, double H) {
    auto [main, list] = plotRoads(roads, facing, tilt);
    const std::string key = roadKey(list);
    std::string kind;
    switch (list.size()) {
        case 1: kind = "one"; break;
        // Two sides other than an opposite pair meet at a corner.
        case 2: kind = (key == "NS" || key == "EW") ? "through" : "corner"; break;
        case 3: kind = "three"; break;
        default: kind = "four"; break;
    }
    Dyn gates = Dyn::array();
    auto gateFor = [&](const std::string& side, bool isMain) {
        Dyn g = Dyn::object();
        g["road"] = side;
        g["main"] = isMain;
        g["pada"] = _gatePada(side, W, H, tilt);
        gates.push_back(std::move(g));
    };
    // The main road's gate comes first, and the loop skips it to avoid a second entry.
    gateFor(main, true);
    for (const auto& s : list)
        if (s != main) gateFor(s, false);
    Dyn rep = Dyn::object();
    rep["main"] = main;
    rep["roads"] = list;
    rep["kind"] = kind;
    auto it = roadNotes().find(key);
    rep["note"] = it == roadNotes().end() ? std::string() : it->get<std::string>();
    rep["gates"] = std::move(gates);
    return rep;
}

}  // namespace nak
