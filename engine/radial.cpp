// Radial room placement: one floor of a rectangular footprint cut into bands
// along its long side, a corridor between them, each band cut into segments at
// the true zone boundaries, and the zone programmes' rooms handed to the
// rectangles of their own zone or to the best other rectangle.
#include "engine/radial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/bands.h"
#include "engine/compass.h"
#include "engine/guide.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/plan.h"
#include "engine/sizes.h"

namespace nak {

namespace {

using Labels = std::vector<std::string>;

// A strip that runs the full long side. start and end are measured across the short side, while
// the positions in segs run along the long one. door is the wall its rooms open through; the court
// band has none, because there it depends on the side of the court.
struct Band {
    double start, end;
    std::optional<std::string> door;
    bool court = false;  // the middle band that holds the courtyard
    Segs segs;
};

// An end piece that crosses every band and the corridor. p is its inner edge along the long side.
struct Column {
    bool start;  // start side (along 0 ... p) or end side (p ... long)
    std::string zone;
    double p;
};

// A rectangle in the units of L and B, before it is split into rooms. zone is where it lies; pz is
// the zone whose programme first gave it rooms, which can differ. flag is set for footprints under
// 26 across.
struct LayoutRect {
    std::string zone;
    double x, y, w, h;
    std::optional<std::string> door;
    std::optional<bool> flag;
    Labels labels;
    std::optional<std::string> pz;
};

// A missing zone or one that isn't a list gives no labels, and entries that aren't text are
// skipped.
Labels getLabels(const Dyn& rooms, std::string_view zone) {
    Labels out;
    if (!rooms.is_object()) return out;
    auto it = rooms.find(std::string(zone));
    if (it == rooms.end() || !it->is_array()) return out;
    for (const auto& l : *it)
        if (l.is_string()) out.push_back(l.get<std::string>());
    return out;
}

Dyn toDyn(const Labels& ls) {
    Dyn a = Dyn::array();
    for (const auto& l : ls) a.push_back(l);
    return a;
}

bool holdsEntrance(const Labels& ls) { return std::find(ls.begin(), ls.end(), "Entrance") != ls.end(); }

std::string joinFirstTwo(const Labels& ls) {
    if (ls.empty()) return "";
    if (ls.size() == 1) return ls[0];
    return ls[0] + " / " + ls[1];
}

// A candidate's key: verdict score, angular distance, minus its room, index.
using Key = std::array<double, 4>;

// Lexicographic order of two keys, as _cmpKey orders lists.
int cmpKey(const Key& a, const Key& b) {
    // Keys built here end in the candidate's index, so two different candidates don't compare
    // equal and the choice doesn't hang on chance.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i]) return -1;
        if (a[i] > b[i]) return 1;
    }
    return 0;
}

// The result lies between 0 and 180. A bearing of 350 against a zone middle of 10 differs by 340,
// which folds to 20.
double angDist(double bear, std::string_view zone) {
    double d = pyMod(std::fabs(bear - _z8Mid(zone)), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

// C takes slot 8, after the eight directions of zones8, the same layout that verdicts fills.
// Callers must deal with a negative result for an unknown zone.
int RoomCache::zoneIndex(std::string_view zone) {
    if (zone == "C") return 8;
    return indexOf8(zone);
}

// Asks the guide about the nine zones once per label and keeps the answers, so later questions
// about any zone are array reads.
const RoomCache::Verdicts& RoomCache::verdicts(const std::string& label) {
    auto it = guides_.find(label);
    if (it != guides_.end()) return it->second;
    Verdicts v;
    // The fill matters for a label without a guide: the loop breaks at its first zone and the
    // entries stay kVerdictNone. That is why verdict can test slot 0 alone.
    v.fill(kVerdictNone);
    for (int i = 0; i < 9; ++i) {
        const std::string_view w = roomVerdict(label, i < 8 ? zones8[i] : std::string_view("C"));
        if (w.empty()) break;  // no guide for the label
        v[i] = w == "ideal" ? kVerdictIdeal : w == "good" ? kVerdictGood : w == "avoid" ? kVerdictAvoid : kVerdictNeutral;
    }
    return guides_.emplace(label, v).first->second;
}

int RoomCache::verdict(const std::string& label, std::string_view zone) {
    const int i = zoneIndex(zone);
    const Verdicts& v = verdicts(label);
    // An unknown zone is neutral for a label that has a guide, and none for one that hasn't.
    if (i < 0) return v[0] == kVerdictNone ? kVerdictNone : kVerdictNeutral;
    return v[i];
}

// Remembers the targetFor figure for the label, so it is worked out once per cache.
double RoomCache::usual(const std::string& label) {
    auto it = usual_.find(label);
    if (it == usual_.end()) it = usual_.emplace(label, targetFor(label)).first;
    return it->second;
}

// Splits a label list into the groups that roomParts makes, remembered by the whole list in its
// order.
const std::vector<RoomCache::Labels>& RoomCache::parts(const Labels& ls) {
    std::string key;
    for (const auto& l : ls) {
        key += l;
        // Closing each label with a separator keeps ["ab", "c"] and ["a", "bc"] from sharing a
        // key.
        key += '\x1f';
    }
    auto it = parts_.find(key);
    if (it != parts_.end()) return it->second;
    std::vector<Labels> out;
    const Dyn parts = roomParts(toDyn(ls));
    if (parts.is_array())
        for (const auto& p : parts) {
            Labels part;
            if (p.is_array())
                for (const auto& l : p)
                    if (l.is_string()) part.push_back(l.get<std::string>());
            // A part that isn't a list is kept as an empty one, so the count and positions match
            // roomParts; weight gives such a part 40.
            out.push_back(std::move(part));
        }
    return parts_.emplace(std::move(key), std::move(out)).first->second;
}

// The labels of one part share a room, so the part counts as its largest label and not as their
// sum: 120 and 40 weigh 120.
double RoomCache::weight(const Labels& part) {
    if (part.empty()) return 40.0;
    double best = -std::numeric_limits<double>::infinity();
    for (const auto& l : part) best = std::max(best, usual(l));
    return best;
}

// The sum of the parts' weights with two or more parts; otherwise the one
// part (or the empty list) is the whole list.
double RoomCache::zonesTarget(const Labels& ls) {
    const auto& ps = parts(ls);
    if (ps.size() < 2) return weight(ls);
    double sum = 0;
    for (const auto& p : ps) sum += weight(p);
    return sum;
}

RadialResult _radialRects(int tilt, const Dyn& targets, const Dyn& rooms, const std::function<double(double)>& snap,
                          std::string_view entEdge, const Dyn& entPt, double L, double B) {
    // This cache lives for one call. A caller with many footprints gains by passing its own to the
    // other overload.
    RoomCache cache;
    return _radialRects(tilt, targets, rooms, snap, entEdge, entPt, L, B, cache);
}

// Cuts the footprint into bands, segments and end columns, hands out the rooms by zone, moves
// badly placed ones, and lets _zoneRectsOf split each rectangle. The steps build on one another:
// loads need the handed-out labels, and the output needs the rebalanced ones.
RadialResult _radialRects(int tilt, const Dyn& targets, const Dyn& rooms, const std::function<double(double)>& snap,
                          std::string_view entEdge, const Dyn& entPt, double L, double B, RoomCache& cache,
                          bool lean) {
    RadialResult res{Dyn::array(), Dyn()};
    // The sides are divisors further down, so a zero, negative, infinite or NaN side returns no
    // rectangles and a null corridor.
    if (!std::isfinite(L) || !std::isfinite(B) || L <= 0 || B <= 0) return res;

    // 1. Axes.
    const bool landscape = L >= B;
    // From here lng is the side along the bands and s the side across them. A square counts as
    // landscape.
    const double lng = landscape ? L : B;
    const double s = landscape ? B : L;
    const double half = lng / 2;

    auto tgt = [&](const char* z) { return numberOf(targets, z, 0.0); };

    // 2. Bands and corridor.
    std::vector<Band> bands;
    // The corridor's two edges, measured across the bands.
    double corrA = 0, corrB = 0;
    // Set for the single-band layout alone. It replaces the band's middle as the line on which
    // zones are read.
    std::optional<double> fixedLine;
    // The first band opens towards its far edge and the last towards its near edge, so both face
    // the corridor or, in the last of three bands, the middle band.
    const std::string firstDoor = landscape ? "B" : "R";
    const std::string lastDoor = landscape ? "T" : "L";
    if (s >= 36) {
        // From 36 up, 0.12 * s is at least 4.32, so the cap holds and k is 3.5.
        const double k = std::min(0.12 * s, 3.5);
        double total = 0;
        if (targets.is_object())
            for (const auto& [key, v] : targets.items())
                if (v.is_number() && std::isfinite(v.get<double>())) total += v.get<double>();
        // Avoids dividing by zero when no usable target was given.
        if (total == 0) total = 1;
        double t0, t1;
        // Bands are sized by the targets of the zone rows, or of the zone columns in portrait. The
        // turn of the plot isn't considered here; _bandSegs gets tilt for that.
        if (landscape) {
            t0 = tgt("NW") + tgt("N") + tgt("NE");
            t1 = tgt("W") + tgt("C") + tgt("E");
        } else {
            t0 = tgt("NW") + tgt("W") + tgt("SW");
            t1 = tgt("N") + tgt("C") + tgt("S");
        }
        // Before snapping, with s = 40 and shares of 0.3 and 0.4 for the first two rows: a = 0.3 *
        // 36.5 = 10.95, b = 14.45 and c = 14.45 + 14.6 = 29.05. The last band takes what remains,
        // up to s.
        const double a = snap(t0 * (s - k) / total);
        const double b = snap(a + k);
        const double c = snap(b + (s - k) * t1 / total);
        bands.push_back({0, a, firstDoor, false, {}});
        bands.push_back({b, c, std::nullopt, true, {}});
        bands.push_back({c, s, lastDoor, false, {}});
        corrA = a;
        corrB = b;
    } else if (s >= 20) {
        const double k = s >= 26 ? 3.5 : 3.0;
        // Two bands of about equal depth. With s = 30 and no change by snapping, a is 13.25 and
        // the second band runs from 16.75 to 30.
        const double a = snap((s - k) / 2);
        bands.push_back({0, a, firstDoor, false, {}});
        bands.push_back({a + k, s, lastDoor, false, {}});
        corrA = a;
        corrB = a + k;
    } else {
        // A narrow footprint gets one band, with the corridor along one long wall.
        const double k = s >= 12 ? 3.0 : 2.5;
        if (landscape) {
            bands.push_back({k, s, std::string("T"), false, {}});
            corrA = 0;
            corrB = k;
            // Three quarters of the way into the band, on the side away from the corridor. With s
            // = 16 and k = 3 the line is at 12.75, while the band's middle is 9.5.
            fixedLine = (k + 3 * s) / 4;
        } else {
            bands.push_back({0, s - k, std::string("R"), false, {}});
            corrA = s - k;
            corrB = s;
            // The portrait corridor lies at the far edge, so a quarter of the way in is again the
            // side away from it.
            fixedLine = (s - k) / 4;
        }
    }

    // 3. Shortest segment kept.
    const double minLen = s < 26 ? 3.0 : 4.0;

    // 4. Segments of each band.
    for (auto& band : bands) {
        const double depth = band.end - band.start;
        // The targets' keys are distinct: appended without a search.
        Dyn weights = Dyn::object();
        if (targets.is_object()) {
            auto& keys = static_cast<Dyn::object_t::Container&>(weights.get_ref<Dyn::object_t&>());
            keys.reserve(targets.size());
            for (const auto& [key, v] : targets.items()) {
                const double t = toNumber(v);
                // A target area divided by the depth is the length that area needs along this
                // band: 120 at a depth of 12 asks for 10. A band without depth uses minLen to
                // avoid the division.
                keys.emplace_back(key, depth <= 0 ? minLen : t / depth);
            }
        }
        const double line = fixedLine ? *fixedLine : (band.start + band.end) / 2;
        if (band.court) {
            double u = depth <= 0 ? 4.0 : numberOf(targets, "C", 45.0) / depth;
            // The court takes at most a third of the length and at least 4. A target of 45 at a
            // depth of 15 gives 3, raised to 4.
            u = std::max(std::min(u, lng / 3), 4.0);
            const double U = snap(half - u / 2), V = snap(half + u / 2);
            // The stretches before and after the court are cut separately, so no zone segment runs
            // through it. Adding them around the C entry keeps segs in order along the band, which
            // the later steps rely on.
            band.segs = _bandSegs(tilt, landscape, weights, L, B, line, 0, U, minLen);
            band.segs.push_back({U, V, "C"});
            Segs rest = _bandSegs(tilt, landscape, weights, L, B, line, V, lng, minLen);
            band.segs.insert(band.segs.end(), rest.begin(), rest.end());
        } else {
            band.segs = _bandSegs(tilt, landscape, weights, L, B, line, 0, lng, minLen);
        }
    }

    // 5. End columns.
    std::vector<Column> columns;
    // A column replaces the end segments of the bands, so it needs at least two bands, each with a
    // segment to spare.
    bool columnsOk = bands.size() >= 2;
    for (const auto& band : bands)
        if (band.segs.size() < 2) columnsOk = false;
    if (columnsOk) {
        // The start side goes first, and the end side then works on the trimmed segments.
        for (int side = 0; side < 2; ++side) {
            const bool startSide = side == 0;
            bool same = true;
            std::string Z;
            for (size_t i = 0; i < bands.size(); ++i) {
                const Segs& sg = bands[i].segs;
                if (sg.empty()) { same = false; break; }
                const std::string& z = startSide ? sg.front().zone : sg.back().zone;
                if (i == 0) Z = z;
                else if (z != Z) { same = false; break; }
            }
            // A column forms where the end segments of the bands share one zone, and then that
            // zone gets one rectangle over the full width.
            if (!same || Z == "C") continue;
            double p;
            if (startSide) {
                double m = std::numeric_limits<double>::infinity();
                // The shortest end segment sets the column's edge, so the column stays inside its
                // zone in each band, apart from snapping.
                for (const auto& band : bands) m = std::min(m, band.segs.front().to);
                p = snap(m);
                for (auto& band : bands) {
                    Segs& sg = band.segs;
                    sg[0].from = p;
                    // What is left of the end segment joins its neighbour when it is too short.
                    // With ends at 12 and 14 and minLen 4, p is 12, and the remainders of 0 and 2
                    // are both absorbed.
                    if (sg[0].to - sg[0].from < minLen && sg.size() >= 2) {
                        sg[1].from = p;
                        sg.erase(sg.begin());
                    }
                }
            } else {
                // The mirror of the start side: the end segment that begins furthest along sets
                // the edge.
                double m = -std::numeric_limits<double>::infinity();
                for (const auto& band : bands) m = std::max(m, band.segs.back().from);
                p = snap(m);
                for (auto& band : bands) {
                    Segs& sg = band.segs;
                    sg.back().to = p;
                    // A band left with a single segment by the start column
                    // keeps it (cut to nothing, it is skipped as a rectangle).
                    if (sg.back().to - sg.back().from < minLen && sg.size() >= 2) {
                        sg[sg.size() - 2].to = p;
                        sg.pop_back();
                    }
                }
            }
            columns.push_back({startSide, Z, p});
        }
    }

    // 6. Boundary snapping.
    for (auto& band : bands)
        for (size_t i = 1; i < band.segs.size(); ++i) {
            // Both neighbours get the same snapped value, so no gap or overlap opens between them.
            // The outer ends of the band are not touched.
            const double q = snap(band.segs[i].from);
            band.segs[i - 1].to = q;
            band.segs[i].from = q;
        }

    // 7. Layout rectangles.
    std::vector<LayoutRect> rects;
    const double acrossStart = bands.front().start, acrossEnd = bands.back().end;
    const double span = acrossEnd - acrossStart;
    for (const auto& col : columns) {
        const double len = col.start ? col.p : lng - col.p;
        // Skips slivers that would give rectangles of no size.
        if (len < 0.000001 || span < 0.000001) continue;
        const double along0 = col.start ? 0.0 : col.p;
        LayoutRect r;
        r.zone = col.zone;
        if (landscape) {
            r.x = along0; r.y = acrossStart; r.w = len; r.h = span;
            // A column opens inward, towards the middle of the long side, where the corridor ends
            // against it.
            r.door = col.start ? "R" : "L";
        } else {
            r.x = acrossStart; r.y = along0; r.w = span; r.h = len;
            r.door = col.start ? "B" : "T";
        }
        rects.push_back(std::move(r));
    }
    for (const auto& band : bands) {
        const double depth = band.end - band.start;
        for (const auto& sg : band.segs) {
            if (sg.to - sg.from < 0.000001) continue;
            LayoutRect r;
            r.zone = sg.zone;
            if (landscape) {
                r.x = sg.from; r.y = band.start; r.w = sg.to - sg.from; r.h = depth;
            } else {
                r.x = band.start; r.y = sg.from; r.w = depth; r.h = sg.to - sg.from;
            }
            if (band.court) {
                if (sg.zone != "C") {
                    // Rooms in the court band open towards the court: those past the middle
                    // through their near wall, the others through their far wall. The court itself
                    // gets no door.
                    const bool beyond = (sg.from + sg.to) / 2 >= half;
                    r.door = landscape ? (beyond ? "L" : "R") : (beyond ? "T" : "B");
                }
            } else {
                r.door = band.door;
            }
            if (s < 26) r.flag = landscape;
            rects.push_back(std::move(r));
        }
    }

    // 8. Corridor rect.
    {
        double e = 0, f = lng;
        // The corridor stops at the columns' inner edges, and runs from 0 to lng where there is
        // none. It is written as fractions of L and B.
        for (const auto& col : columns) (col.start ? e : f) = col.p;
        Dyn corr = Dyn::object();
        if (landscape) {
            corr["x"] = _r4(e / L);
            corr["y"] = _r4(corrA / B);
            corr["w"] = _r4((f - e) / L);
            corr["h"] = _r4((corrB - corrA) / B);
        } else {
            corr["x"] = _r4(corrA / L);
            corr["y"] = _r4(e / B);
            corr["w"] = _r4((corrB - corrA) / L);
            corr["h"] = _r4((f - e) / B);
        }
        res.corridor = std::move(corr);
    }

    // 9. Room lists.
    const size_t n = rects.size();
    std::vector<double> areas(n), bear(n);
    std::vector<int> zi(n);  // zone index into a label's verdicts
    // An unknown zone would give a negative index, so it is raised to 0 to stay inside the verdict
    // array.
    for (size_t i = 0; i < n; ++i) zi[i] = std::max(0, RoomCache::zoneIndex(rects[i].zone));
    for (size_t i = 0; i < n; ++i) {
        const auto& r = rects[i];
        areas[i] = r.w * r.h;
        // The bearing of the rectangle's centre as seen from the centre of the footprint.
        bear[i] = _bearingFt(tilt, r.x + r.w / 2 - L / 2, r.y + r.h / 2 - B / 2);
    }
    bool anyC = false, allC = n > 0;
    for (auto& r : rects) {
        if (r.zone == "C") {
            anyC = true;
            r.labels = getLabels(rooms, "C");
            r.pz = "C";
        } else {
            allC = false;
        }
    }
    // Without a court, the centre's rooms go to the rectangle whose middle lies closest to that of
    // the footprint. "Open" names no room and is left out.
    if (!anyC && n > 0) {
        Labels cl;
        for (auto& l : getLabels(rooms, "C"))
            if (l != "Open") cl.push_back(std::move(l));
        if (!cl.empty()) {
            size_t best = 0;
            double bestD = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i < n; ++i) {
                const auto& r = rects[i];
                const double d = _hyp(r.x + r.w / 2 - L / 2, r.y + r.h / 2 - B / 2);
                // The small margin keeps rounding noise from deciding between equal distances, so
                // the earlier rectangle wins.
                if (i == 0 || d < bestD - 0.000000001) { best = i; bestD = d; }
            }
            auto& r = rects[best];
            r.labels.insert(r.labels.end(), cl.begin(), cl.end());
            if (!r.pz) r.pz = "C";
        }
    }
    std::optional<size_t> entRect;
    if (entPt.is_array() && entPt.size() >= 2 && entPt[0].is_number() && entPt[1].is_number()) {
        const double px = entPt[0].get<double>() * L, py = entPt[1].get<double>() * B;
        // The gate point can lie exactly on an edge, where rounding might put it just outside. Of
        // several matches the first counts, and columns stand before band segments in rects.
        const double tol = 0.000001;
        for (size_t i = 0; i < n; ++i) {
            const auto& r = rects[i];
            if (r.zone == "C") continue;
            if (px >= r.x - tol && px <= r.x + r.w + tol && py >= r.y - tol && py <= r.y + r.h + tol) {
                entRect = i;
                break;
            }
        }
    }
    // Adds rooms to a rectangle. The first zone to give any fixes pz, and later ones leave it
    // alone.
    auto give = [&](size_t i, const Labels& part, const std::string& pz) {
        auto& r = rects[i];
        r.labels.insert(r.labels.end(), part.begin(), part.end());
        if (!r.pz) r.pz = pz;
    };
    for (std::string_view zv : zones8) {
        const std::string Z(zv);
        Labels R;
        for (auto& l : getLabels(rooms, Z))
            if (l != "Open") R.push_back(std::move(l));
        if (R.empty() || n == 0) continue;
        std::vector<size_t> own;
        for (size_t i = 0; i < n; ++i)
            if (rects[i].zone == Z) own.push_back(i);
        // The cached parts, copied only when the entrance's part leaves them.
        const std::vector<Labels>* cached = &cache.parts(R);
        // Declared outside the branch because cached may point at it until the end of this turn of
        // the loop.
        std::vector<Labels> rest;
        if (entRect && holdsEntrance(R)) {
            rest = *cached;
            cached = &rest;
            auto it = std::find_if(rest.begin(), rest.end(), [](const Labels& p) { return holdsEntrance(p); });
            if (it != rest.end()) {
                // The entrance goes where the gate point lies, even if that rectangle belongs to
                // another zone.
                give(*entRect, *it, Z);
                rest.erase(it);
            }
            if (rest.empty()) continue;
        }
        const std::vector<Labels>& parts = *cached;
        if (own.empty()) {
            std::vector<size_t> cands;
            // The court is passed over unless there is nothing but C rectangles.
            for (size_t i = 0; i < n; ++i)
                if (allC || rects[i].zone != "C") cands.push_back(i);
            for (const auto& part : parts) {
                // The last label speaks for the part when its verdict is looked up, here and in
                // the rebalancing.
                const std::string last = part.empty() ? std::string() : part.back();
                std::optional<size_t> best;
                Key bestKey{};
                const RoomCache::Verdicts& lv = cache.verdicts(last);
                for (size_t i : cands) {
                    // The smallest key wins. Area is negated so that, at equal verdict and angle,
                    // 150 beats 120. Rounding keeps tiny differences in angle or area from
                    // deciding.
                    const Key key{static_cast<double>(RoomCache::scoreOf(lv[zi[i]])), pyRound(angDist(bear[i], Z), 6),
                                  -pyRound(areas[i], 4), static_cast<double>(i)};
                    if (!best || cmpKey(key, bestKey) < 0) { best = i; bestKey = key; }
                }
                if (best) give(*best, part, Z);
            }
        } else {
            std::stable_sort(own.begin(), own.end(), [&](size_t a, size_t b) { return areas[a] > areas[b]; });
            if (own.size() > 1 && parts.size() > 1) {
                std::vector<double> left(own.size());
                for (size_t j = 0; j < own.size(); ++j) left[j] = areas[own[j]];
                // Each part goes to the rectangle with the most area left. With areas 200 and 150
                // and parts of 120 and 60, the first goes to the 200, leaving 80, and the second
                // to the 150.
                for (const auto& part : parts) {
                    size_t bj = 0;
                    for (size_t j = 1; j < own.size(); ++j)
                        if (left[j] > left[bj]) bj = j;
                    give(own[bj], part, Z);
                    left[bj] -= cache.weight(part);
                }
            } else {
                Labels all;
                for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
                // With one rectangle or one part there is nothing to spread, so the largest
                // rectangle takes it.
                give(own.front(), all, Z);
            }
        }
    }

    // 10. Loads.
    std::vector<double> load(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        if (rects[i].zone == "C" || rects[i].labels.empty()) continue;
        // Labels from different zones can meet in one rectangle, so the parts are formed again
        // from the combined list.
        for (const auto& part : cache.parts(rects[i].labels)) load[i] += cache.weight(part);
    }

    // 11. Rebalancing.
    for (size_t k = 0; k < n; ++k) {
        // The court takes no part in rebalancing, neither as giver nor, below, as receiver.
        if (rects[k].zone == "C" || rects[k].labels.empty()) continue;
        // The cache keeps its entries in place: no copy needed while the loop
        // edits the rect's own labels.
        const std::vector<Labels>& parts = cache.parts(rects[k].labels);
        const std::string kZone = rects[k].zone;
        const int kzi = zi[k];
        for (const auto& part : parts) {
            // The entrance must stay where the gate is.
            if (part.empty() || holdsEntrance(part)) continue;
            const double v = cache.weight(part);
            const double need = 0.6 * v;
            // A part's share of the area follows its weight and must reach 60 percent of it. With
            // area 150, load 240 and v = 120 the share is 75 against a need of 72, so it fits; at
            // area 140 it is 70 and doesn't. The test for zero load avoids a division by zero.
            const bool fits = load[k] <= 0 || areas[k] * v / load[k] >= need;
            const RoomCache::Verdicts& pv = cache.verdicts(part.back());
            if (fits && pv[kzi] != RoomCache::kVerdictAvoid) continue;
            std::optional<size_t> best;
            Key bestKey{};
            for (size_t m = 0; m < n; ++m) {
                if (m == k || rects[m].zone == "C") continue;
                const double room = areas[m] - load[m];
                // Written as a negated test so that a NaN is turned away too.
                if (!(room >= need)) continue;
                const int verdict = pv[zi[m]];
                // A room moves only to a zone rated ideal or good for it. If there is none with
                // enough space, it stays where it is.
                if (verdict != RoomCache::kVerdictIdeal && verdict != RoomCache::kVerdictGood) continue;
                const Key key{static_cast<double>(RoomCache::scoreOf(verdict)), pyRound(angDist(bear[m], kZone), 6),
                              -pyRound(room, 4), static_cast<double>(m)};
                if (!best || cmpKey(key, bestKey) < 0) { best = m; bestKey = key; }
            }
            if (!best) continue;
            Labels& kl = rects[k].labels;
            // Looked up in the present list, because earlier moves may have shifted the positions.
            auto it = std::find(kl.begin(), kl.end(), part.front());
            if (it == kl.end()) continue;
            const size_t at = static_cast<size_t>(it - kl.begin());
            const size_t cnt = std::min(part.size(), kl.size() - at);
            kl.erase(kl.begin() + static_cast<std::ptrdiff_t>(at), kl.begin() + static_cast<std::ptrdiff_t>(at + cnt));
            auto& mr = rects[*best];
            mr.labels.insert(mr.labels.end(), part.begin(), part.end());
            // Later parts and rectangles are judged by the updated loads. A part moved to a
            // rectangle further on is looked at again when its turn comes.
            load[k] -= v;
            load[*best] += v;
            if (!mr.pz) mr.pz = rects[k].pz;
        }
    }

    // 12. Output.
    const double cTarget = numberOf(targets, "C", 45.0);
    const Labels open{"Open"};
    for (const auto& r : rects) {
        const bool empty = r.labels.empty();
        const Labels& S = empty ? open : r.labels;
        // A lean plan uses the centre's figure throughout and skips adding up the parts.
        const double target = r.zone == "C" || lean ? cTarget : cache.zonesTarget(S);
        ZoneRooms zr;
        zr.court = r.zone == "C" && S.size() == 1 && S[0] == "Open";
        zr.first = S.front();
        if (!zr.court) {
            // Points into the cache, so the cache must outlive zr. weights runs parallel to these
            // parts.
            zr.parts = &cache.parts(S);
            for (const auto& p : *zr.parts) zr.weights.push_back(cache.weight(p));
        }
        std::optional<std::string> edge;
        // The gate's wall is passed on only for a rectangle that holds the entrance and touches
        // that wall.
        if (holdsEntrance(S) && _touches(entEdge, r.x, r.y, r.w, r.h, L, B)) edge = std::string(entEdge);
        const Dyn door = r.door ? Dyn(*r.door) : Dyn();
        Dyn out = _zoneRectsOf(r.zone, zr, joinFirstTwo(S), door, edge, r.flag, target, r.x, r.y, r.w, r.h, L, B, lean);
        if (!out.is_array()) continue;
        const std::string pz = r.pz ? *r.pz : r.zone;
        for (auto& rr : out) {
            // Room for "pz", plus "zx" and "zy" in the single-band layout.
            reserveKeys(rr, fixedLine ? 3 : 1);
            rr["pz"] = pz;
            if (empty) {
                // A rectangle that received no rooms is shown as open space, without door or
                // furniture.
                rr["court"] = true;
                if (!lean) {
                    rr["door"] = nullptr;
                    rr["furn"] = Dyn::array();
                }
            }
            if (fixedLine && r.zone != "C") {
                if (landscape) {
                    // In the single-band layout the zone is read on fixedLine, not at the
                    // rectangle's centre, so that point is stored too, as fractions of the sides.
                    // A line at 12.75 with B = 16 gives 0.7969.
                    rr["zx"] = pyRound(_d0(rr["x"]) + _d0(rr["w"]) / 2, 4);
                    rr["zy"] = pyRound(*fixedLine / B, 4);
                } else {
                    rr["zx"] = pyRound(*fixedLine / L, 4);
                    rr["zy"] = pyRound(_d0(rr["y"]) + _d0(rr["h"]) / 2, 4);
                }
            }
            res.rects.push_back(std::move(rr));
        }
    }
    return res;
}

}  // namespace nak
