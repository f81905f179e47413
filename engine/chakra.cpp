/*
 * Divides a plot outline into sixteen compass sectors around its centre of area and compares their
 * shares with those of a square. measure scales the outline to feet, finds the centre, clips the
 * sectors and grades them; chakraZones returns just those grades, while chakra also builds the
 * drawing record with boundary lines and 32 padas along the perimeter. Geometry is worked in feet
 * and divided by the plot's extent again on output. chakraSmall reads the grades back from a
 * finished record.
 */
#include "engine/chakra.h"

#include <algorithm>
#include <cmath>

#include "engine/compass.h"
#include "engine/numerics.h"

namespace nak {

namespace {

Dyn xy(double x, double y) {
    Dyn::array_t v;
    v.reserve(2);
    v.emplace_back(x);
    v.emplace_back(y);
    return Dyn(std::move(v));
}

// A new map's key list with room for n keys; each key appended is new to the
// map (no search).
Dyn::object_t::Container& keysOf(Dyn& map, size_t n) {
    // The map is stored as a vector of pairs, and this cast reaches it directly. Nothing checks
    // for duplicate keys on this path, and the reference must not be used once the map has been
    // moved from.
    auto& keys = static_cast<Dyn::object_t::Container&>(map.get_ref<Dyn::object_t&>());
    keys.reserve(n);
    return keys;
}

Dyn newList(size_t n) {
    Dyn d = Dyn::array();
    d.get_ref<Dyn::array_t&>().reserve(n);
    return d;
}

}  // namespace

std::array<ZonePiece, 16> _zoneAreas(const Poly& outline, double cx, double cy, int tilt) {
    std::array<ZonePiece, 16> out;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!outline.empty()) {
        minX = maxX = outline[0].x;
        minY = maxY = outline[0].y;
        for (const auto& p : outline) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // The wedge must reach past the outline so that its straight far side cuts nothing off. For a
    // unit square R is (1 + 1) * 4 + 10 = 18.
    const double R = ((maxX - minX) + (maxY - minY)) * 4 + 10;
    for (int g = 0; g < 16; ++g) {
        // Sector g is centred on g * 22.5 degrees, and the tilt is subtracted to turn a compass
        // bearing into a page angle. At tilt 10, North runs from -21.25 to 1.25.
        const double t1 = rad(g * 22.5 - 11.25 - tilt), t2 = rad(g * 22.5 + 11.25 - tilt);
        // y grows downward on the page, so North is minus the cosine.
        Poly wedge = {{cx, cy}, {cx + R * std::sin(t1), cy - R * std::cos(t1)}, {cx + R * std::sin(t2), cy - R * std::cos(t2)}};
        Poly piece = _clipConvex(outline, wedge);
        // A sector that misses the outline keeps area 0 and takes the centre as its own middle, so
        // it still has a position to report.
        if (piece.size() < 3) {
            out[g] = {std::move(piece), 0.0, cx, cy};
        } else {
            PolyProps pr = _polyProps(piece);
            out[g] = {std::move(piece), pr.area, pr.cx, pr.cy};
        }
    }
    return out;
}

// The unit square has area 1, so area times 100 is a percentage: about 4.97 for N, 5.87 for NNE
// and 8.30 for NE, whose sector reaches into a corner.
const std::array<double, 16>& _chakraRef() {
    static const std::array<double, 16> ref = [] {
        std::array<double, 16> r{};
        auto pieces = _zoneAreas({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.5, 0.5, 0);
        for (int i = 0; i < 16; ++i) r[i] = pieces[i].area * 100;
        return r;
    }();
    return ref;
}

namespace {

struct Measured {
    Poly outline;
    double sx, sy;
    PolyProps props;
    std::array<ZonePiece, 16> pieces;
    std::array<ZoneShare, 16> shares;
};

// Outline in feet, centre of area, zone pieces and their shares: the part of
// the chakra that both the record and the balance need.
Measured measure(double W, double H, int tilt, const Poly* poly) {
    Measured m;
    // A zero extent becomes 1, because later steps divide by sx and sy.
    m.sx = W == 0 ? 1.0 : W;
    m.sy = H == 0 ? 1.0 : H;
    m.outline = poly ? *poly : Poly{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto& p : m.outline) { p.x *= m.sx; p.y *= m.sy; }
    m.props = _polyProps(m.outline);
    const auto& ref = _chakraRef();
    m.pieces = _zoneAreas(m.outline, m.props.cx, m.props.cy, tilt);
    for (int i = 0; i < 16; ++i) {
        double pct = m.props.area == 0 ? 0.0 : m.pieces[i].area * 100 / m.props.area;
        if (!std::isfinite(pct)) pct = 0.0;
        // The grade uses the unrounded shares. North at 2 percent gives 2 / 4.97 = 0.402, "small";
        // at 8 percent it gives 1.61, "large"; exactly 0.5 or 1.5 is still "even".
        const double ratio = ref[i] == 0 ? 1.0 : pyRound(pct / ref[i], 3);
        const double area = m.pieces[i].area;
        ZoneShare& z = m.shares[i];
        // 9.2e18 stands in for an infinite area because it still fits a long long.
        z.area = std::isnan(area) ? 0 : pyInt(std::isinf(area) ? 9.2e18 : area);
        z.pct = pyRound(pct, 1);
        z.ref = pyRound(ref[i], 1);
        z.size = ratio < 0.5 ? "small" : (ratio > 1.5 ? "large" : "even");
    }
    return m;
}

}  // namespace

std::array<ZoneShare, 16> chakraZones(double W, double H, int tilt, const Poly* poly) {
    return measure(W, H, tilt, poly).shares;
}

Dyn chakra(double W, double H, int tilt, const Dyn& poly) {
    Poly given;
    if (poly.is_array()) given = polyFromDyn(poly);
    const Measured m = measure(W, H, tilt, poly.is_array() ? &given : nullptr);
    const Poly& outline = m.outline;
    const double sx = m.sx, sy = m.sy, cx = m.props.cx, cy = m.props.cy;
    const auto& pieces = m.pieces;

    Dyn zones = newList(16);
    for (int i = 0; i < 16; ++i) {
        const ZonePiece& pc = pieces[i];
        const ZoneShare& sh = m.shares[i];
        Dyn pts = newList(pc.poly.size());
        for (const auto& p : pc.poly) pts.push_back(xy(pyRound(p.x / sx, 4), pyRound(p.y / sy, 4)));
        Dyn z = Dyn::object();
        auto& zk = keysOf(z, 9);
        zk.emplace_back("code", zones16[i]);
        zk.emplace_back("element", kZones[i].element);
        zk.emplace_back("area", sh.area);
        zk.emplace_back("pct", sh.pct);
        zk.emplace_back("ref", sh.ref);
        zk.emplace_back("size", sh.size);
        zk.emplace_back("x", pyRound(pc.cx / sx, 4));
        zk.emplace_back("y", pyRound(pc.cy / sy, 4));
        zk.emplace_back("pts", std::move(pts));
        zones.push_back(std::move(z));
    }

    // Unit vector on the page for a compass bearing, with the same tilt and downward y as the
    // wedges, so lines and padas agree with the zones.
    auto dirOf = [&](double bearing) {
        const double th = rad(bearing - tilt);
        return Pt{std::sin(th), -std::cos(th)};
    };
    auto at = [&](double bearing) {
        const Pt d = dirOf(bearing);
        const RayHit h = _rayExitS(cx, cy, d.x, d.y, outline);
        return xy(_r4(h.x / sx), _r4(h.y / sy));
    };
    Dyn lines = newList(16);
    // Line i is the starting edge of zone i, the first one at -11.25 degrees.
    for (int i = 0; i < 16; ++i) lines.push_back(at(22.5 * i - 11.25));

    const size_t n = outline.size();
    // L[k] is the distance along the outline from corner 0 to corner k, and L[n] the whole
    // perimeter. A 40 x 30 rectangle gives 0, 40, 70, 110, 140.
    std::vector<double> L(n + 1, 0.0);
    for (size_t k = 0; k < n; ++k) {
        const Pt& a = outline[k];
        const Pt& b = outline[(k + 1) % n];
        L[k + 1] = L[k] + _hyp(b.x - a.x, b.y - a.y);
    }
    const double P = (n == 0 || L[n] == 0) ? 1.0 : L[n];
    std::vector<Pt> normals(n);
    for (size_t k = 0; k < n; ++k) normals[k] = _edgeNormal(outline, static_cast<int>(k));
    auto normalOf = [&](int e) { return n == 0 ? Pt{0, 0} : normals[static_cast<size_t>(e) % n]; };

    std::array<RayHit, 32> rays;
    for (int l = 0; l < 32; ++l) {
        // The rays start at 315 degrees, so eight steps of 11.25 cover one side: North from 315 to
        // 45, then East.
        const Pt d = dirOf(315 + 11.25 * l);
        rays[l] = _rayExitS(cx, cy, d.x, d.y, outline, &L);
    }
    auto pathPoint = [&](double x, double y, const Pt& nrm) {
        Dyn::array_t v;
        v.reserve(4);
        v.emplace_back(_r4(x / sx));
        v.emplace_back(_r4(y / sy));
        v.emplace_back(pyRound(nrm.x, 3));
        v.emplace_back(pyRound(nrm.y, 3));
        return Dyn(std::move(v));
    };
    Dyn padas = newList(32);
    for (int i = 0; i < 32; ++i) {
        const RayHit& st = rays[i];
        const RayHit& en = rays[(i + 1) % 32];
        const double a = st.s;
        double b = en.s;
        // A pada that runs past corner 0 ends at a smaller distance than it starts. With a
        // perimeter of 140, a start of 135 and an end of 3, b becomes 143.
        if (b <= a + 1e-9) b += P;
        Dyn path = newList(4);
        path.push_back(pathPoint(st.x, st.y, normalOf(st.edge)));
        // The second lap finds corners beyond that wrap: corner 0 counts as 140 there and falls
        // between 135 and 143. The 1e-9 margins keep out corners that coincide with an end point,
        // which is added separately.
        for (int lap = 0; lap < 2; ++lap) {
            for (size_t k = 0; k < n; ++k) {
                const double q = L[k] + lap * P;
                if (q > a + 1e-9 && q < b - 1e-9) {
                    const Pt n1 = normals[(k + n - 1) % n], n2 = normals[k];
                    // A corner's normal is the unit sum of the normals of its two edges. Opposite
                    // normals cancel to zero length, and dividing by 1 then avoids NaN.
                    double sxn = n1.x + n2.x, syn = n1.y + n2.y;
                    double len = _hyp(sxn, syn);
                    if (len == 0) len = 1;
                    path.push_back(pathPoint(outline[k].x, outline[k].y, Pt{sxn / len, syn / len}));
                }
            }
        }
        path.push_back(pathPoint(en.x, en.y, normalOf(en.edge)));
        const Pt dm = dirOf(315 + 11.25 * i + 5.625);
        const RayHit mid = _rayExitS(cx, cy, dm.x, dm.y, outline, &L);
        const Pt mn = normalOf(mid.edge);
        Dyn p = Dyn::object();
        auto& pk = keysOf(p, 9);
        // Index 0 is N1, 8 is E1 and 31 is W8; the same split picks the row and column of kPadas.
        pk.emplace_back("code", std::string(sides4[i / 8]) + std::to_string(i % 8 + 1));
        pk.emplace_back("q", kPadas[i / 8][i % 8].quality);
        pk.emplace_back("x", pyRound(st.x / sx, 4));
        pk.emplace_back("y", pyRound(st.y / sy, 4));
        pk.emplace_back("mx", pyRound(mid.x / sx, 4));
        pk.emplace_back("my", pyRound(mid.y / sy, 4));
        pk.emplace_back("nx", pyRound(mn.x, 3));
        pk.emplace_back("ny", pyRound(mn.y, 3));
        pk.emplace_back("path", std::move(path));
        padas.push_back(std::move(p));
    }

    Dyn rec = Dyn::object();
    rec["cx"] = _r4(cx / sx);
    rec["cy"] = _r4(cy / sy);
    rec["tilt"] = tilt;
    rec["zones"] = std::move(zones);
    rec["lines"] = std::move(lines);
    rec["padas"] = std::move(padas);
    return rec;
}

// Input that is not a record, or has no zone list, gives an empty list instead of an error.
Dyn chakraSmall(const Dyn& rec) {
    Dyn out = Dyn::array();
    if (!rec.is_object()) return out;
    auto it = rec.find("zones");
    if (it == rec.end() || !it->is_array()) return out;
    for (const auto& z : *it) {
        if (z.is_object() && z.value("size", "") == std::string("small")) out.push_back(z.value("code", ""));
    }
    return out;
}

}  // namespace nak
