// Band segments cut at the true zone boundaries, grown toward the lengths
// their rooms want and cleaned of slivers; rectangles split among rooms.
#include "engine/bands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/compass.h"
#include "engine/furniture.h"
#include "engine/numerics.h"
#include "engine/sizes.h"

namespace nak {

namespace {

// a / b, with a zero divisor counted as 1 so that no fraction turns into NaN.
inline double frac(double a, double b) { return b == 0.0 ? a : a / b; }

}  // namespace

// The middle of a zone's 45-degree sector, whose edges are the angles _bandSegs cuts at: index 1
// lies between 11.25 and 56.25, so its middle is 33.75. Index 0 straddles north and gives -11.25,
// which the mod brings round to 348.75.
double _z8Mid(std::string_view zone) {
    int i = indexOf8(zone);
    return pyMod(i * 45.0 - 11.25, 360.0);
}

// Walks the line y = line (landscape) or x = line (otherwise) between from and to, cuts it where
// the zone boundary rays from the plot's centre cross it, and names each piece by the zone at its
// middle. Pieces come back in order and without gaps. On a 40 by 40 plot with tilt 0, the
// landscape line at 0 is cut at about 6.64 and 23.98.
Segs _bandSegs(int tilt, bool landscape, const Dyn& weights, double L, double B, double line, double from,
               double to, double minLen) {
    const double cx = L / 2, cy = B / 2;
    std::vector<double> cuts;
    cuts.reserve(8);
    for (int i = 0; i < 8; ++i) {
        const double beta = 45.0 * i + 11.25;
        const double th = (beta - tilt) * kPi / 180.0;
        const double s = std::sin(th), c = std::cos(th);
        // A ray's direction is (s, -c), because y grows downward. d is its part across the band;
        // near zero the ray runs parallel to the line and never meets it.
        const double d = landscape ? -c : s;
        if (std::fabs(d) < 0.000000000001) continue;
        const double m = landscape ? (line - cy) / d : (line - cx) / d;
        // A ray leaves the centre one way only, so a crossing at or behind the centre belongs to
        // the opposite side and is dropped.
        if (!(m > 0.000000001)) continue;
        const double along = landscape ? cx + m * s : cy - m * c;
        // Cuts on an end point are left out, since they would make pieces of no length.
        if (from + 0.000001 < along && along < to - 0.000001) cuts.push_back(along);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> pts;
    pts.reserve(cuts.size() + 2);
    pts.push_back(from);
    pts.insert(pts.end(), cuts.begin(), cuts.end());
    pts.push_back(to);

    Segs segs;
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        const double p = pts[k], q = pts[k + 1];
        // The zone is read at the middle, away from the cuts, where rounding could pick the zone
        // on either side.
        const double mid = (p + q) / 2;
        const double x = landscape ? mid : line, y = landscape ? line : mid;
        std::string_view zone = zone8Of(bearingOf(x - cx, y - cy, tilt));
        if (!segs.empty() && segs.back().zone == zone) segs.back().to = q;
        else segs.push_back(Seg{p, q, std::string(zone)});
    }

    // Growing comes before absorbing, so that a short piece can borrow length from its neighbours
    // and survive instead of being merged away. A zone with no numeric weight asks for minLen.
    if (weights.is_object() && !weights.empty()) {
        std::vector<double> wants;
        wants.reserve(segs.size());
        for (const auto& sg : segs) {
            auto it = weights.find(sg.zone);
            wants.push_back(it != weights.end() && it->is_number() ? it->get<double>() : minLen);
        }
        _grow(segs, wants, minLen);
    }
    _absorb(segs, minLen);
    return segs;
}

// Lengthens pieces below their wanted length by moving the borders they share with neighbours, so
// the band's ends and total length stay as they were. Pieces 0-10, 10-14 and 14-24 with wants 6, 8
// and 6 and a minLen of 6 become 0-8, 8-16 and 16-24.
void _grow(Segs& segs, const std::vector<double>& wants, double minLen) {
    const int n = static_cast<int>(segs.size());
    if (n <= 1) return;
    std::vector<double> iFrom(n), iTo(n), need(n);
    for (int i = 0; i < n; ++i) {
        // The uncut-into bounds are kept because every later limit on moving a piece's middle is
        // measured against them, whatever earlier passes shifted.
        iFrom[i] = segs[i].from;
        iTo[i] = segs[i].to;
        const double w = i < static_cast<int>(wants.size()) ? wants[i] : minLen;
        need[i] = std::max(w, minLen);
    }
    auto len = [&](int i) { return segs[i].to - segs[i].from; };
    // What neighbour i can spare: its length beyond its own need, but no more than keeps its
    // middle inside its original bounds, so that its zone name still holds there. Losing t at the
    // right end moves the middle left by t / 2, hence the doubled terms.
    auto give = [&](int i, bool fromRightEnd) {
        if (i < 0 || i >= n) return 0.0;
        const double slack = fromRightEnd ? segs[i].from + segs[i].to - 2 * iFrom[i]
                                          : 2 * iTo[i] - segs[i].from - segs[i].to;
        return std::max(0.0, std::min(len(i) - need[i], slack));
    };
    std::vector<int> order(n);
    std::vector<double> ratio(n);
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            order[i] = i;
            ratio[i] = need[i] > 0 ? len(i) / need[i] : std::numeric_limits<double>::infinity();
        }
        // The piece furthest below its need, by ratio, borrows first, while neighbours still have
        // length to spare.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ratio[a] < ratio[b]; });
        for (int c : order) {
            const double deficit = need[c] - len(c);
            if (!(deficit > 0.05)) continue;
            const double left = give(c - 1, true), right = give(c + 1, false);
            // Each side is first asked for half the deficit, which keeps the piece centred where
            // both can give.
            double takeL = std::min(left, deficit / 2), takeR = std::min(right, deficit / 2);
            const double rest = deficit - takeL - takeR;
            if (rest > 0.000000001) {
                const double mid = (segs[c].from + segs[c].to) / 2;
                // What one side could not give is sought from the right, then the left, capped so
                // that this extra does not carry the piece's middle past its original end. With
                // pieces 0-6, 6-10 and 10-20 and needs 6, 8 and 6, the left gives nothing and the
                // right gives 2 plus 2 more: 6-14, its middle just at 10.
                const double extraR =
                    std::max(0.0, std::min({right - takeR, rest, 2 * (iTo[c] - mid) + takeL - takeR}));
                const double extraL = std::max(
                    0.0, std::min({left - takeL, rest - extraR, 2 * (mid - iFrom[c]) + takeR + extraR - takeL}));
                takeR += extraR;
                takeL += extraL;
            }
            if (takeL + takeR <= 0.05) continue;
            if (takeL > 0) {
                segs[c].from -= takeL;
                segs[c - 1].to -= takeL;
            }
            if (takeR > 0) {
                segs[c].to += takeR;
                segs[c + 1].from += takeR;
            }
            changed = true;
        }
        // A pass that moved no border would repeat itself, so the loop ends early.
        if (!changed) break;
    }
}

// Merges the shortest piece into a neighbour until none is below minLen or one is left, which may
// itself be shorter. Each round removes at least one piece, so the loop ends.
void _absorb(Segs& segs, double minLen) {
    while (segs.size() >= 2) {
        size_t a = 0;
        double best = segs[0].to - segs[0].from;
        for (size_t i = 1; i < segs.size(); ++i) {
            const double l = segs[i].to - segs[i].from;
            if (l < best) {
                best = l;
                a = i;
            }
        }
        if (best >= minLen) break;
        const bool hasRight = a + 1 < segs.size();
        bool right = a == 0;
        if (!right && hasRight) {
            const double lenL = segs[a - 1].to - segs[a - 1].from;
            const double lenR = segs[a + 1].to - segs[a + 1].from;
            // The longer neighbour takes the sliver and keeps its own zone name; on a tie the left
            // one does. Lengths 5, 2 and 8 with a minLen of 3 become 5 and 10.
            right = lenL < lenR;
        }
        if (right) segs[a + 1].from = segs[a].from;
        else segs[a - 1].to = segs[a].to;
        segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(a));
        // Removing a piece can bring two of the same zone together. The index stays put after a
        // join, so a longer run also collapses into one.
        for (size_t i = 0; i + 1 < segs.size();) {
            if (segs[i].zone == segs[i + 1].zone) {
                segs[i].to = segs[i + 1].to;
                segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i + 1));
            } else {
                ++i;
            }
        }
    }
}

// Splits a box in proportion to the weights, in their order. Without a given direction it cuts
// across the longer side, and a square splits along x. Weights 1 and 3 on a 20 by 10 box give
// widths 5 and 15.
std::vector<Box> _splitBbox(const std::vector<double>& weights, double x, double y, double w, double h,
                            std::optional<bool> horizontal) {
    double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (total == 0) total = 1;
    const bool horiz = horizontal.value_or(w >= h);
    std::vector<Box> out;
    out.reserve(weights.size());
    double o = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double share = weights[i] / total;
        // The last box takes whatever remains, so rounding leaves no gap at the far edge. When all
        // weights are zero it gets the whole box and the others have no size.
        const bool last = i + 1 == weights.size();
        if (horiz) {
            out.push_back(Box{x + o, y, last ? w - o : w * share, h});
            o += w * share;
        } else {
            out.push_back(Box{x, y + o, w, last ? h - o : h * share});
            o += h * share;
        }
    }
    return out;
}

// Whether a box reaches the named plot edge, within a small tolerance for rounding. T is y = 0 and
// B is y = B; an unknown edge name gives false.
bool _touches(std::string_view edge, double x, double y, double w, double h, double L, double B) {
    if (edge == "T") return y <= 0.000001;
    if (edge == "B") return y + h >= B - 0.000001;
    if (edge == "L") return x <= 0.000001;
    if (edge == "R") return x + w >= L - 0.000001;
    return false;
}

// Turns the JSON labels into a ZoneRooms and hands over to _zoneRectsOf. Labels that are not an
// array count as none.
Dyn _zoneRects(std::string_view zone, const Dyn& labels, const std::string& label, const Dyn& door,
               const std::optional<std::string>& entEdge, std::optional<bool> horizontal, double target, double x,
               double y, double w, double h, double L, double B) {
    const bool listy = labels.is_array();
    ZoneRooms rooms;
    ZoneRooms::Parts parts;
    // rooms only points at the local parts, so it must not be kept beyond this call.
    rooms.parts = &parts;
    // The centre is an open court when it has no labels or just "Open"; any other label makes it
    // an ordinary zone with rooms.
    rooms.court = zone == "C" && (!listy || labels.empty() ||
                                  (labels.size() == 1 && labels[0].is_string() && labels[0] == "Open"));
    rooms.first = listy && !labels.empty() ? toText(labels[0]) : std::string();
    if (!rooms.court) {
        const Dyn dynParts = roomParts(listy ? labels : Dyn::array());
        for (const Dyn& p : dynParts) {
            std::vector<std::string> part;
            part.reserve(p.size());
            for (const Dyn& l : p) part.push_back(toText(l));
            parts.push_back(std::move(part));
            // Weights are pushed in step with parts, since _zoneRectsOf reads both by the same
            // index.
            rooms.weights.push_back(_zoneTarget(p));
        }
    }
    return _zoneRectsOf(zone, rooms, label, door, entEdge, horizontal, target, x, y, w, h, L, B);
}

// Two or more parts share the box by weight; otherwise one piece fills it under the given label. A
// lean record stops after the position and court flag, which spares the furniture lookup.
Dyn _zoneRectsOf(std::string_view zone, const ZoneRooms& rooms, const std::string& label, const Dyn& door,
                 const std::optional<std::string>& entEdge, std::optional<bool> horizontal, double target, double x,
                 double y, double w, double h, double L, double B, bool lean) {
    const bool court = rooms.court;
    struct Piece {
        Box box;
        std::string name, furnLabel;
        double tgt;
    };
    std::vector<Piece> pieces;
    const size_t n = court || !rooms.parts ? 0 : rooms.parts->size();
    if (n >= 2) {
        // The order of the parts: an entrance first moves last when the
        // entrance edge is the split's far end.
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i) order[i] = i;
        // This must follow the same rule as _splitBbox, or the far end would be judged along the
        // wrong axis.
        const bool orient = horizontal.value_or(w >= h);
        const auto& p0 = (*rooms.parts)[0];
        if (entEdge && !p0.empty() && p0[0].rfind("Entrance", 0) == 0 && *entEdge == (orient ? "R" : "B")) {
            order.erase(order.begin());
            order.push_back(0);
        }
        std::vector<double> weights;
        weights.reserve(n);
        // The weights are reordered like the parts, so that boxes[k] belongs to part order[k].
        for (size_t i : order) weights.push_back(rooms.weights[i]);
        const auto boxes = _splitBbox(weights, x, y, w, h, horizontal);
        double sumW = std::accumulate(weights.begin(), weights.end(), 0.0);
        if (sumW == 0) sumW = 1;
        pieces.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            const auto& p = (*rooms.parts)[order[k]];
            std::string name;
            for (size_t m = 0; m < p.size() && m < 2; ++m) name += (m ? " / " : "") + p[m];
            // The name shows at most two labels of the part, while furniture goes by its last
            // label. The target is shared by weight: 200 over weights 1 and 3 gives 50 and 150.
            pieces.push_back(Piece{boxes[k], name, p.empty() ? std::string() : p.back(), weights[k] * target / sumW});
        }
    } else {
        pieces.push_back(Piece{Box{x, y, w, h}, court ? std::string("Courtyard") : label, rooms.first, target});
    }

    Dyn out = Dyn::array();
    out.get_ref<Dyn::array_t&>().reserve(pieces.size());
    for (const auto& pc : pieces) {
        const Box& b = pc.box;
        Dyn r = Dyn::object();
        // The keys are new to the record: appended without a search, with
        // room for those the radial placement adds ("pz", "zx", "zy").
        auto& keys = static_cast<Dyn::object_t::Container&>(r.get_ref<Dyn::object_t&>());
        // Sixteen is the thirteen keys of a full record plus the three added later.
        keys.reserve(16);
        keys.emplace_back("code", std::string(zone));
        keys.emplace_back("label", pc.name);
        keys.emplace_back("x", _r4(frac(b.x, L)));
        keys.emplace_back("y", _r4(frac(b.y, B)));
        keys.emplace_back("w", _r4(frac(b.w, L)));
        keys.emplace_back("h", _r4(frac(b.h, B)));
        if (lean) {
            keys.emplace_back("court", court);
            out.push_back(std::move(r));
            continue;
        }
        keys.emplace_back("wft", pyInt(b.w));
        keys.emplace_back("hft", pyInt(b.h));
        // The area comes from the unconverted sides, so it need not equal wft times hft.
        keys.emplace_back("area", pyInt(b.w * b.h));
        keys.emplace_back("tgt_raw", pc.tgt);
        keys.emplace_back("door", court ? Dyn() : door);
        keys.emplace_back("court", court);
        keys.emplace_back("furn", court ? Dyn::array()
                                        : furnitureFor(pc.furnLabel, zone,
                                                       {frac(b.x, L), frac(b.y, B), frac(b.w, L), frac(b.h, B)}));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace nak
