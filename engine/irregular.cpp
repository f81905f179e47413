// The plot as Vediza sees it: the outline of cut and extended corners, what
// each corner defect means, the two underground utilities, and moving heavy
// and service rooms out of zones that lie in a site's Brahmasthan.
#include "engine/irregular.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/compass.h"
#include "engine/guide.h"
#include "engine/numerics.h"
#include "engine/radial.h"

namespace nak {

namespace {

// One row per corner and state. "normal" has no row, so such a corner yields no text. The views
// point at string literals, which outlive every caller.
struct CornerText {
    std::string_view corner, state, verdict, remedy;
};

const std::array<CornerText, 8> kCornerTexts = {{
    {"NE", "cut", "North-East cut — the gravest corner defect; drains health, wealth and progeny.",
     "Square the NE by extending the boundary; if you can't, keep the cut area as open garden or a water feature — "
     "never build heavy or a toilet there."},
    {"NE", "extended", "North-East extension — highly auspicious; magnifies prosperity, clarity and growth.",
     "Keep the extended NE light and open — place water, Tulsi or the pooja here."},
    {"SE", "cut", "South-East cut — disturbs the fire zone; money-flow and health hiccups, disputes.",
     "Regularise the SE; keep the kitchen fire in the true SE and avoid any pit or underground water there."},
    {"SE", "extended", "South-East extension — brings conflict, aggression and fire/accident risk.",
     "Avoid it — wall it off, or use the SE projection only as a store or utility, never a bedroom."},
    {"SW", "cut", "South-West cut — instability, weak finances and poor health of elders.",
     "Square the SW and load it heavy — master bedroom, thick walls, cupboards; never keep it open, low or "
     "watery."},
    {"SW", "extended", "South-West extension — adds strength but can bring stubbornness / stagnation.",
     "Acceptable only if the whole SW is heavy and closed; keep the master bedroom here."},
    {"NW", "cut", "North-West cut — restlessness, weak cash-liquidity and thin social support.",
     "Square the NW; use it for a store, toilet or guest room — keep it a touch heavier than the NE."},
    {"NW", "extended", "North-West extension — restlessness, but can aid movement and connections.",
     "Acceptable for a store, garage or guest room; never place the master bedroom in a NW projection."},
}};

// The zones stand in order of preference and n says how many are filled. "boiler" has n = 2, so
// zones[2] and zones[3] are empty views and must not be read; change n together with the list.
struct ClearRule {
    std::string_view keyword;
    std::array<std::string_view, 4> zones;
    size_t n;
};

// Tried in order; the first keyword that the lower-cased label contains wins.
const std::array<ClearRule, 16> kClearRules = {{
    {"toilet", {"NW", "W", "S", "SE"}, 4},
    {"stair", {"SW", "S", "W", "NW"}, 4},
    {"pantry", {"SE", "NW", "E"}, 3},
    {"kitchen", {"SE", "NW", "E"}, 3},
    {"electrical", {"SE", "NW"}, 2},
    {"boiler", {"SE", "S"}, 2},
    {"store", {"SW", "S", "W"}, 3},
    {"godown", {"SW", "S", "W"}, 3},
    {"stock", {"SW", "S", "W"}, 3},
    {"heavy", {"SW", "S", "W"}, 3},
    {"raw material", {"SW", "S", "W"}, 3},
    {"workshop", {"S", "SW", "W"}, 3},
    {"garage", {"S", "SW", "W"}, 3},
    {"warehouse", {"SW", "S", "W"}, 3},
    {"spare", {"SW", "S", "W"}, 3},
    {"generator", {"SE", "NW"}, 2},
}};

// The match is on substrings, so table order decides labels with two keywords: "Toilet under
// stair" follows the toilet rule. Null means the room may stay where it is.
const ClearRule* clearRule(std::string_view label) {
    const std::string s = lower(label);
    for (const ClearRule& r : kClearRules)
        if (s.find(r.keyword) != std::string::npos) return &r;
    return nullptr;
}

// A label with no guide ranks like a neutral one.
int verdictScore(std::string_view verdict) {
    // Lower is better. The gap matters to _clearZones, which accepts scores up to 2: neutral
    // passes, "avoid" at 4 does not.
    if (verdict == "ideal") return 0;
    if (verdict == "good") return 1;
    if (verdict == "avoid") return 4;
    return 2;
}

bool holdsText(const Dyn& list, std::string_view text) {
    if (!list.is_array()) return false;
    for (const Dyn& v : list)
        if (v.is_string() && v.get_ref<const std::string&>() == text) return true;
    return false;
}

// The text value of a map key, or null when absent or not a text.
const std::string* textAt(const Dyn& map, std::string_view key) {
    // The pointer refers into the map itself, so it holds only while that entry is neither changed
    // nor moved.
    if (!map.is_object()) return nullptr;
    auto it = map.find(key);
    if (it == map.end() || !it->is_string()) return nullptr;
    return &it->get_ref<const std::string&>();
}

Dyn pt(double x, double y) { return Dyn::array({x, y}); }

// Turns a size in the unit of L and B into fractions of the plot, 0.6 units off the top and off
// the left or right side. With L = 40, B = 30 and a 6 x 4 box on the right: w = 0.15, h = 0.1333,
// x = 1 - 0.15 - 0.015 = 0.835, y = 0.02.
Dyn utility(const char* name, const char* shortName, const char* code, int wft, int hft, bool right, double L,
            double B) {
    // The cap keeps the box within 0.3 of a short side: 6 on L = 10 would be 0.6 and becomes 0.3.
    // The recorded wft and hft stay uncapped.
    const double w = std::min(wft / L, 0.3);
    const double h = std::min(hft / B, 0.3);
    double x = right ? 1 - w - 0.6 / L : 0.6 / L;
    if (x < 0) x = 0;
    const double y = 0.6 / B;
    // The keys are new to the record: appended without a search.
    Dyn u = Dyn::object();
    // Writing to the underlying container bypasses the map's key check, so a name repeated below
    // would be stored twice.
    auto& keys = static_cast<Dyn::object_t::Container&>(u.get_ref<Dyn::object_t&>());
    keys.reserve(9);
    keys.emplace_back("name", name);
    keys.emplace_back("short", shortName);
    keys.emplace_back("code", code);
    keys.emplace_back("x", _r4(x));
    keys.emplace_back("y", _r4(y));
    keys.emplace_back("w", _r4(w));
    keys.emplace_back("h", _r4(h));
    keys.emplace_back("wft", wft);
    keys.emplace_back("hft", hft);
    return u;
}

}  // namespace

// Both texts are matched exactly, case included; an unknown pair gives two empty strings.
std::pair<std::string, std::string> cornerText(std::string_view corner, std::string_view state) {
    for (const CornerText& c : kCornerTexts)
        if (c.corner == corner && c.state == state) return {std::string(c.verdict), std::string(c.remedy)};
    return {};
}

// Walks the unit square from NW over NE and SE to SW, with y growing southwards. A corner that is
// absent, not a text or any other word than "cut" or "extended" stays square. A cut adds a point,
// so the outline has four to eight.
Dyn plotPoly(const Dyn& corners) {
    auto state = [&](std::string_view corner) -> std::string_view {
        const std::string* s = textAt(corners, corner);
        return s ? std::string_view(*s) : std::string_view("normal");
    };
    const double c = 0.18, in = 1 - 0.18;  // in = 0.8200000000000001
    Dyn poly = Dyn::array();
    std::string_view nw = state("NW"), ne = state("NE"), se = state("SE"), sw = state("SW");
    // A cut's two points follow the walk: the west side ends at (0, 0.18) and the north side
    // starts at (0.18, 0). Swapping them would make the outline cross itself.
    if (nw == "cut") { poly.push_back(pt(0.0, c)); poly.push_back(pt(c, 0.0)); }
    else if (nw == "extended") poly.push_back(pt(-c, -c));
    else poly.push_back(pt(0.0, 0.0));
    // An extended corner is one point outside the unit square, here (1.18, -0.18), so readers of
    // the outline must accept coordinates below 0 and above 1.
    if (ne == "cut") { poly.push_back(pt(in, 0.0)); poly.push_back(pt(1.0, c)); }
    else if (ne == "extended") poly.push_back(pt(1 + c, -c));
    else poly.push_back(pt(1.0, 0.0));
    if (se == "cut") { poly.push_back(pt(1.0, in)); poly.push_back(pt(in, 1.0)); }
    else if (se == "extended") poly.push_back(pt(1 + c, 1 + c));
    else poly.push_back(pt(1.0, 1.0));
    if (sw == "cut") { poly.push_back(pt(c, 1.0)); poly.push_back(pt(0.0, in)); }
    else if (sw == "extended") poly.push_back(pt(-c, 1 + c));
    else poly.push_back(pt(0.0, 1.0));
    return poly;
}

// The guard is written as !(L > 0) so that NaN is refused as well as zero and negative sizes.
Dyn siteUtilities(double L, double B) {
    Dyn out = Dyn::array();
    // A footprint without length or breadth has no room for them (and the
    // fractions would divide by zero).
    if (!(L > 0) || !(B > 0) || !std::isfinite(L) || !std::isfinite(B)) return out;
    out.push_back(utility("Underground water tank (sump)", "UG sump", "NE", 6, 4, true, L, B));
    out.push_back(utility("Septic tank", "Septic", "NW", 7, 4, false, L, B));
    return out;
}

// Edits floors in place and returns the moved labels, each once across all floors. Each floor must
// be a map from zone to labels; other entries are skipped. zoneMap gives the site zone for a plan
// zone: with it, candidates are ranked by the room's verdict there; without it, the rule's first
// permitted zone wins.
Dyn _clearZones(Dyn& floors, const Dyn& lightZones, const Dyn& zoneMap, RoomCache* rooms) {
    Dyn moved = Dyn::array();
    if (!floors.is_array() || !lightZones.is_array()) return moved;
    const bool withMap = zoneMap.is_object();

    std::vector<std::string> light;
    for (const Dyn& z : lightZones)
        if (z.is_string()) light.push_back(z.get<std::string>());
    auto isLight = [&](std::string_view z) { return std::find(light.begin(), light.end(), z) != light.end(); };

    struct Cand {
        std::string zone;
        int score;
    };
    std::vector<Cand> cands;

    for (Dyn& floor : floors) {
        if (!floor.is_object()) continue;
        for (const std::string& z : light) {
            auto zit = floor.find(z);
            if (zit == floor.end()) continue;
            // Copy: appending to other zones may grow the map under the iterator.
            const Dyn labels = zit->is_array() ? *zit : Dyn::array();
            Dyn keep = Dyn::array();
            for (const Dyn& item : labels) {
                const ClearRule* rule = item.is_string() ? clearRule(item.get_ref<const std::string&>()) : nullptr;
                if (!rule) {
                    keep.push_back(item);
                    continue;
                }
                // Refers into the copied list, so it stays valid when the floor map grows below.
                const std::string& label = item.get_ref<const std::string&>();

                // Candidates: the rule's zones, then the rest of the zone map in its order.
                cands.clear();
                // Refusing light zones means a moved room cannot land in a zone this loop also
                // clears. A zone whose site zone is "C" is refused too, as the room would still
                // lie in the centre.
                auto consider = [&](std::string_view c) {
                    if (isLight(c) || c == "C") return;
                    const std::string* site = withMap ? textAt(zoneMap, c) : nullptr;
                    if (site && *site == "C") return;
                    // A zone absent from the map counts as neutral.
                    int score = 2;
                    if (site)
                        score = rooms ? RoomCache::scoreOf(rooms->verdict(label, *site))
                                      : verdictScore(roomVerdict(label, *site));
                    cands.push_back({std::string(c), score});
                };
                for (size_t i = 0; i < rule->n; ++i) consider(rule->zones[i]);
                // The rule's own zones are skipped here, since they have already been considered.
                if (withMap)
                    for (auto it = zoneMap.begin(); it != zoneMap.end(); ++it) {
                        const std::string& key = it.key();
                        if (std::find(rule->zones.begin(), rule->zones.begin() + rule->n, key) ==
                            rule->zones.begin() + rule->n)
                            consider(key);
                    }

                // Points into cands, which is cleared for the next item, so it must be used within
                // this pass.
                const Cand* target = nullptr;
                if (!cands.empty()) {
                    if (withMap) {
                        // Stability keeps the rule's preference among equals: NW, W, S scoring 1,
                        // 0, 0 gives W.
                        std::stable_sort(cands.begin(), cands.end(),
                                         [](const Cand& a, const Cand& b) { return a.score < b.score; });
                        // If even the best zone is one to avoid, the room stays put.
                        if (cands.front().score <= 2) target = &cands.front();
                    } else {
                        target = &cands.front();
                    }
                }
                if (!target) {
                    keep.push_back(item);
                    continue;
                }
                // Creates the zone as null when absent, which the next line turns into a list.
                // This may grow the map, so zit must not be used from here on.
                Dyn& dest = floor[target->zone];
                if (dest.is_null()) dest = Dyn::array();
                if (!dest.is_array()) {  // a malformed zone entry is left alone
                    keep.push_back(item);
                    continue;
                }
                dest.push_back(item);
                if (!holdsText(moved, label)) moved.push_back(label);
            }
            // Looks the zone up afresh for that reason. A zone left with no labels reads "Open", a
            // text no rule matches, so a repeated light zone does no further moves.
            floor[z] = keep.empty() ? Dyn::array({"Open"}) : std::move(keep);
        }
    }
    return moved;
}

}  // namespace nak
