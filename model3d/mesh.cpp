/*
 * Turns shapes given in plot feet into triangles in metres, stored per node and material, and
 * measures the finished model. Boxes, prisms, tiles and quads pass through at() for the change of
 * frame, then through face() or tri(), which compute a flat normal and append to the primitive
 * that prim() finds in the current node. A node must therefore be made or selected before a shape
 * is added.
 */
#include "model3d/mesh.h"

#include <cmath>

namespace nak::model3d {

namespace {

Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The branches run from the highest character range down, since in ASCII lower case lies above
// upper case and upper case above the digits. For "df" the result is 13 * 16 + 15 = 223, or about
// 0.875.
float hexByte(const std::string& s, size_t i) {
    auto nib = [](char c) { return c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0'; };
    return float(nib(s[i]) * 16 + nib(s[i + 1])) / 255.f;
}

}  // namespace

void Bounds::add(const Vec3& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

void Bounds::add(const Bounds& b) {
    if (b.empty()) return;
    add(b.lo);
    add(b.hi);
}

Bounds Model::bounds(int n) const {
    Bounds b;
    for (const Primitive& p : nodes[size_t(n)].prims)
        for (const Vec3& v : p.pos) b.add(v);
    return b;
}

Bounds Model::bounds() const {
    Bounds b;
    for (size_t i = 0; i < nodes.size(); ++i) b.add(bounds(int(i)));
    return b;
}

size_t Model::triangleCount() const {
    size_t n = 0;
    for (const Node& node : nodes)
        for (const Primitive& p : node.prims) n += p.idx.size() / 3;
    return n;
}

int Model::materialIndex(const std::string& name) const {
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == name) return int(i);
    return -1;
}

int MeshBuilder::node(const std::string& name, int parent, int level) {
    m_.nodes.push_back(Node{name, parent, level, {}});
    cur_ = int(m_.nodes.size()) - 1;
    return cur_;
}

int MeshBuilder::material(const std::string& name, const std::string& hex, float alpha) {
    // The first call for a name settles its colour and alpha; later calls get the same index and
    // their hex and alpha are ignored.
    if (int i = m_.materialIndex(name); i >= 0) return i;
    Material mat{name, {0.5f, 0.5f, 0.5f, alpha}};
    if (hex.size() == 7 && hex[0] == '#') mat.rgba = {hexByte(hex, 1), hexByte(hex, 3), hexByte(hex, 5), alpha};
    m_.materials.push_back(mat);
    return int(m_.materials.size()) - 1;
}

// Keeps one primitive per material in a node, so shapes of the same material share buffers. The
// reference points into a vector and holds only until another primitive is added to that node.
Primitive& MeshBuilder::prim(int mat) {
    auto& prims = m_.nodes[size_t(cur_)].prims;
    for (Primitive& p : prims)
        if (p.material == mat) return p;
    prims.push_back(Primitive{mat, {}, {}, {}});
    return prims.back();
}

Vec3 MeshBuilder::at(double x, double y, double h) const {
    return {float((x + ox_) * kFoot), float(h * kFoot), float((y + oy_) * kFoot)};
}

void MeshBuilder::face(int mat, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Vec3 n = cross(sub(b, a), sub(c, a));
    const float len = std::sqrt(dot(n, n));
    // Written as a negation so that a NaN length is rejected along with a zero one. Testing before
    // prim() also keeps a degenerate face from creating an empty primitive.
    if (!(len > 1e-12f)) return;
    n = {n.x / len, n.y / len, n.z / len};
    Primitive& p = prim(mat);
    // Corners are not shared with neighbouring faces, because each face needs its own normal there
    // for a hard edge. With 8 vertices already stored, the triangles become 8, 9, 10 and 8, 10,
    // 11.
    const auto base = uint32_t(p.pos.size());
    for (const Vec3* v : {&a, &b, &c, &d}) {
        p.pos.push_back(*v);
        p.nrm.push_back(n);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.idx.push_back(base + i);
}

void MeshBuilder::tri(int mat, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 n = cross(sub(b, a), sub(c, a));
    const float len = std::sqrt(dot(n, n));
    if (!(len > 1e-12f)) return;
    n = {n.x / len, n.y / len, n.z / len};
    Primitive& p = prim(mat);
    const auto base = uint32_t(p.pos.size());
    for (const Vec3* v : {&a, &b, &c}) {
        p.pos.push_back(*v);
        p.nrm.push_back(n);
    }
    for (uint32_t i : {0u, 1u, 2u}) p.idx.push_back(base + i);
}

void MeshBuilder::box(int mat, double x0, double y0, double h0, double x1, double y1, double h1) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (h1 < h0) std::swap(h0, h1);
    if (x1 - x0 < 1e-6 || y1 - y0 < 1e-6 || h1 - h0 < 1e-6) return;
    // Corners in model space; each face wound counter-clockwise seen from outside.
    const Vec3 a = at(x0, y0, h0), b = at(x1, y0, h0), c = at(x1, y1, h0), d = at(x0, y1, h0);
    const Vec3 e = at(x0, y0, h1), f = at(x1, y0, h1), g = at(x1, y1, h1), h = at(x0, y1, h1);
    face(mat, e, h, g, f);  // top (+Y)
    face(mat, a, b, c, d);  // bottom (−Y)
    face(mat, d, c, g, h);  // south (+Z)
    face(mat, b, a, e, f);  // north (−Z)
    face(mat, c, b, f, g);  // east (+X)
    face(mat, a, d, h, e);  // west (−X)
}

void MeshBuilder::prism(int mat, const std::vector<std::pair<double, double>>& poly, double h0, double h1) {
    // Unlike in box(), a reversed height range is not swapped but yields nothing.
    if (poly.size() < 3 || h1 - h0 < 1e-6) return;
    // Shoelace in the plot frame (y south): positive means clockwise seen from above.
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto& [xa, ya] = poly[i];
        const auto& [xb, yb] = poly[(i + 1) % poly.size()];
        area += xa * yb - xb * ya;
    }
    std::vector<std::pair<double, double>> pts = poly;
    // The sides below face outward only for clockwise points. The square (0,0), (1,0), (1,1),
    // (0,1) sums to +2 and is kept; listed backwards it sums to −2 and is reversed.
    if (area < 0) pts.assign(poly.rbegin(), poly.rend());
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& [xa, ya] = pts[i];
        const auto& [xb, yb] = pts[(i + 1) % n];
        face(mat, at(xb, yb, h0), at(xa, ya, h0), at(xa, ya, h1), at(xb, yb, h1));
    }
    // Caps as fans from the first point (the polygons here are convex).
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec3 p0 = at(pts[0].first, pts[0].second, h1), p1 = at(pts[i].first, pts[i].second, h1),
                   p2 = at(pts[i + 1].first, pts[i + 1].second, h1);
        // The top takes its fan points in reverse and the bottom in order, so that the caps face
        // up and down.
        tri(mat, p0, p2, p1);
        const Vec3 q0 = at(pts[0].first, pts[0].second, h0), q1 = at(pts[i].first, pts[i].second, h0),
                   q2 = at(pts[i + 1].first, pts[i + 1].second, h0);
        tri(mat, q0, q1, q2);
    }
}

void MeshBuilder::tile(int mat, double x0, double y0, double x1, double y1, double h) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (x1 - x0 < 1e-6 || y1 - y0 < 1e-6) return;
    face(mat, at(x0, y0, h), at(x0, y1, h), at(x1, y1, h), at(x1, y0, h));
}

void MeshBuilder::quad(int mat, const std::array<std::array<double, 3>, 4>& c, bool twoSided) {
    const Vec3 a = at(c[0][0], c[0][1], c[0][2]), b = at(c[1][0], c[1][1], c[1][2]), d = at(c[2][0], c[2][1], c[2][2]),
               e = at(c[3][0], c[3][1], c[3][2]);
    face(mat, a, b, d, e);
    // The same corners in reverse order give the opposite normal, so the back gets four vertices
    // of its own.
    if (twoSided) face(mat, e, d, b, a);
}

}  // namespace nak::model3d
