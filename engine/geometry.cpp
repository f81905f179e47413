/*
 * Measures, clips and tests outlines held as point lists, where an edge joins the last point back
 * to the first. polyFromDyn turns a record's list into such an outline, and the other functions
 * read theirs without changing it. No state is shared, so calls need no order. Winding decides the
 * direction of an edge normal, but not the results of clipping, area, centroid or inside test.
 */
#include "engine/geometry.h"

#include <cmath>
#include <stdexcept>

namespace nak {

// Sutherland–Hodgman clipping: the subject is cut by one clip edge after another, so clip must be
// convex. The result is empty when nothing remains.
Poly _clipConvex(const Poly& subject, const Poly& clip) {
    double a2 = 0;
    const size_t nc = clip.size();
    for (size_t k = 0; k < nc; ++k) {
        const Pt& p = clip[k];
        const Pt& q = clip[(k + 1) % nc];
        a2 += p.x * q.y - q.x * p.y;
    }
    // Flips the side test for a clockwise clip, so that inside is zero or more for both windings.
    const double o = a2 > 0 ? 1.0 : -1.0;
    Poly work = subject;
    Poly next;
    for (size_t k = 0; k < nc && !work.empty(); ++k) {
        const Pt b = clip[k];
        const Pt e = clip[(k + 1) % nc];
        auto side = [&](const Pt& p) { return ((p.y - b.y) * (e.x - b.x) - (p.x - b.x) * (e.y - b.y)) * o; };
        next.clear();
        const size_t n = work.size();
        for (size_t i = 0; i < n; ++i) {
            const Pt& cur = work[i];
            const Pt& prev = work[(i + n - 1) % n];
            const double sc = side(cur), sp = side(prev);
            auto crossing = [&] {
                // The two distances lie on different sides, so the divisor is never zero: sp = -1
                // and sc = 3 give f = 0.25.
                const double f = sp / (sp - sc);
                return Pt{prev.x + (cur.x - prev.x) * f, prev.y + (cur.y - prev.y) * f};
            };
            if (sc >= 0) {
                if (sp < 0) next.push_back(crossing());
                next.push_back(cur);
            } else if (sp >= 0) {
                next.push_back(crossing());
            }
        }
        work.swap(next);
    }
    return work;
}

PolyProps _polyProps(const Poly& poly) {
    const size_t n = poly.size();
    if (n == 0) return {0, 0, 0};
    double S = 0, sx = 0, sy = 0;
    for (size_t k = 0; k < n; ++k) {
        const Pt& p = poly[k];
        const Pt& q = poly[(k + 1) % n];
        const double d = p.x * q.y - q.x * p.y;
        S += d;
        sx += (p.x + q.x) * d;
        sy += (p.y + q.y) * d;
    }
    // S is twice the signed area, and its sign cancels in the centroid. An outline without area
    // reports its first point.
    if (std::fabs(S) >= 1e-12) return {std::fabs(S) / 2, sx / (3 * S), sy / (3 * S)};
    return {0, poly[0].x, poly[0].y};
}

Pt _edgeNormal(const Poly& poly, int k) {
    const size_t n = poly.size();
    if (n == 0) return {0, 0};
    const Pt& a = poly[static_cast<size_t>(k) % n];
    const Pt& b = poly[(static_cast<size_t>(k) + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) len = 1;
    return {dy / len, -dx / len};
}

// Finds the nearest edge crossed ahead of the origin; without a hit, the origin itself comes back
// with edge 0.
RayHit _rayExitS(double ox, double oy, double dx, double dy, const Poly& poly, const std::vector<double>* running) {
    const size_t n = poly.size();
    double bestT = 0, bestU = 0;
    int bestK = -1;
    for (size_t k = 0; k < n; ++k) {
        const Pt& A = poly[k];
        const Pt& B = poly[(k + 1) % n];
        const double ex = B.x - A.x, ey = B.y - A.y;
        const double r = dx * ey - dy * ex;
        if (std::fabs(r) < 1e-12) continue;
        const double t = (ey * (A.x - ox) - ex * (A.y - oy)) / r;
        if (!(t > 1e-9)) continue;
        const double u = ((A.x - ox) * dy - (A.y - oy) * dx) / r;
        if (!(u >= -1e-9 && u <= 1.000000001)) continue;
        if (bestK < 0 || t < bestT) {
            bestT = t;
            bestU = std::min(1.0, std::max(0.0, u));
            bestK = static_cast<int>(k);
        }
    }
    if (bestK < 0) { bestT = 0; bestU = 0; bestK = 0; }
    double s = 0;
    // Reaching the last edge needs one more running entry than points; otherwise s stays 0.
    // Entries 10 and 30 with bestU = 0.25 give 15.
    if (running && static_cast<size_t>(bestK) + 1 < running->size())
        s = (*running)[bestK] + bestU * ((*running)[bestK + 1] - (*running)[bestK]);
    return {ox + dx * bestT, oy + dy * bestT, s, bestK};
}

Poly polyFromDyn(const Dyn& pts) {
    if (!pts.is_array()) throw std::invalid_argument("an outline must be a list of [x, y] pairs");
    Poly p;
    p.reserve(pts.size());
    for (const auto& q : pts) {
        if (!q.is_array() || q.size() < 2 || !q[0].is_number() || !q[1].is_number())
            throw std::invalid_argument("an outline point must be an [x, y] pair of numbers");
        p.push_back({q[0].get<double>(), q[1].get<double>()});
    }
    return p;
}

bool insidePoly(const Poly& poly, double x, double y) {
    bool in = false;
    const size_t n = poly.size();
    if (n == 0) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
        // Counting an end point on one side only makes a ray through a shared corner toggle
        // correctly, and skips horizontal edges.
        if ((y < yi) != (y < yj)) {
            double dy = yj - yi;
            if (dy == 0) dy = 0.000000001;
            const double xc = (xj - xi) * (y - yi) / dy + xi;
            if (x < xc) in = !in;
        }
    }
    return in;
}

}  // namespace nak
