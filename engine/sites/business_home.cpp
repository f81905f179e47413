// Business and home split: the road and share search over mixed layouts.
#include "engine/sites/business_home.h"

#include <algorithm>
#include <array>

#include "engine/compass.h"
#include "engine/numerics.h"
#include "engine/padas.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// Chooses where a business block and a home block stand on one plot and how much of it the
// business takes. shareSearch tries business shares and calls roadSearch for them; roadSearch
// turns roads and ticked business walls into calls of mixedPlan. Around both, probed runs the
// search on probed blocks when layouts are to be compared, then has the chosen record planned in
// full. Results travel as a pair: the plan record, null when nothing fits, and the candidate road
// list. Layouts compete on their balance, and the winner gets notes that explain the choice.
constexpr std::array<int, 4> kShares = {40, 50, 60, 67};

bool holds(const Dyn& list, std::string_view side) {
    // A list that is not an array, such as null, counts as empty, and entries that are not strings
    // are passed over.
    if (!list.is_array()) return false;
    for (const Dyn& v : list)
        if (v.is_string() && v.get_ref<const std::string&>() == side) return true;
    return false;
}

bool holds(const std::vector<std::string>& list, std::string_view side) {
    return std::find(list.begin(), list.end(), side) != list.end();
}

// sides4 runs N, E, S, W, so two steps on is the facing side: "W" is index 3, and (3 + 2) % 4 = 1
// gives "E". An unknown side gives an empty string, which then matches no road in the holds
// checks.
std::string opp(std::string_view side) {
    const int i = indexOfSide(side);
    return i < 0 ? std::string() : std::string(sides4[(i + 2) % 4]);
}

std::string name(std::string_view side) { return std::string(sideName(side)); }

long long score(const Dyn& record) {
    // A record without a balance scores 0 instead of failing. The cast drops fractions, so 71.2
    // and 71.9 tie.
    if (!record.is_object() || !record.contains("balance")) return 0;
    return static_cast<long long>(numberOf(record["balance"], "score"));
}

void insertNote(Dyn& record, size_t at, const std::string& note) {
    Dyn& notes = record["notes"];
    if (!notes.is_array()) notes = Dyn::array();
    // The position is limited to the list's size, so asking for place 1 in an empty list puts the
    // note at place 0.
    notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(std::min(at, notes.size())), note);
}

Dyn sideList(const std::vector<std::string>& v) {
    Dyn out = Dyn::array();
    for (const auto& s : v) out.push_back(s);
    return out;
}

std::string joined(const std::vector<std::string>& sides, const char* sep) {
    std::string s;
    for (size_t i = 0; i < sides.size(); ++i) s += (i ? sep : "") + name(sides[i]);
    return s;
}

// Sum of the blocks' footprints and the business block's percent of it.
std::optional<long long> builtShare(const Dyn& record) {
    const Dyn& parts = record["parts"];
    if (!parts.is_array() || parts.empty()) return std::nullopt;
    double sum = 0;
    for (const Dyn& p : parts) sum += numberOf(p, "wft") * numberOf(p, "hft");
    // Blocks without area would make the percent a division by zero; returning nothing lets
    // shareSearch fall back to the share it tried. With a 30 × 40 business and a 30 × 60 home the
    // result is 1200 * 100 / 3000 = 40.
    if (sum == 0) return std::nullopt;
    return pyInt(numberOf(parts[0], "wft") * numberOf(parts[0], "hft") * 100 / sum);
}

}  // namespace

// Reduces the roads to one for the business and one for the home. A preferred side wins if it is a
// road; otherwise the first matching pair in the table goes to _naturalComRoad. With a single road
// both blocks share it, which callers detect by comparing the two names.
std::optional<std::pair<std::string, std::string>> splitPair(const Dyn& roads, std::string_view prefer) {
    std::vector<std::string> l;
    for (std::string_view s : sides4)
        if (holds(roads, s)) l.emplace_back(s);
    if (l.empty()) return std::nullopt;
    if (l.size() == 1) return std::make_pair(l[0], l[0]);
    std::string p;
    if (holds(l, prefer)) {
        p = std::string(prefer);
    } else {
        static const std::array<std::pair<const char*, const char*>, 6> pairs = {
            {{"N", "S"}, {"E", "W"}, {"N", "E"}, {"N", "W"}, {"E", "S"}, {"S", "W"}}};
        // Opposite roads come first in the table, so with N, E and W the pair E, W is taken before
        // N, E. The six pairs cover each combination of two sides, so p is set whenever two roads
        // exist.
        for (const auto& [a, b] : pairs) {
            if (holds(l, a) && holds(l, b)) {
                p = _naturalComRoad(roadKey({a, b}));
                break;
            }
        }
    }
    std::string h = opp(p);
    // The home prefers the road facing the business. With roads N, E, S and the business on E, the
    // facing W is no road, so the fallback order E, N, W, S skips E and picks N.
    if (!holds(l, h)) {
        h.clear();
        for (const char* s : {"E", "N", "W", "S"})
            if (holds(l, s) && s != p) {
                h = s;
                break;
            }
    }
    return std::make_pair(p, h);
}

// Reads the issues of the balance zone coded "C". Missing or oddly typed parts give an empty list,
// which callers take as a clear centre, and repeated issues stay in, so the size counts them too.
std::vector<std::string> _centreHeld(const Dyn& record) {
    std::vector<std::string> out;
    if (!record.is_object() || !record.contains("balance")) return out;
    const Dyn& bal = record["balance"];
    if (!bal.is_object() || !bal.contains("zones") || !bal["zones"].is_array()) return out;
    for (const Dyn& z : bal["zones"]) {
        if (!z.is_object() || !z.contains("code") || z["code"] != "C") continue;
        if (z.contains("issues") && z["issues"].is_array())
            for (const Dyn& i : z["issues"])
                if (i.is_string()) out.push_back(i.get<std::string>());
        // Stops at the first "C" zone; a later one with the same code is not read.
        break;
    }
    return out;
}

// Does nothing when the centre holds no issue, so a note saying it is clear stays. Otherwise that
// note is recognised by its opening words and left out, which ties this check to the wording
// brahmaNotes writes.
void _heldNote(Dyn& record, std::optional<int> suggestion, std::optional<int> given) {
    const std::vector<std::string> held = _centreHeld(record);
    if (held.empty()) return;
    std::vector<std::string> distinct;
    for (const auto& h : held)
        if (!holds(distinct, h)) distinct.push_back(h);
    std::string list;
    for (size_t i = 0; i < distinct.size(); ++i) list += (i ? ", " : "") + distinct[i];
    Dyn notes = Dyn::array();
    if (record.contains("notes") && record["notes"].is_array())
        for (const Dyn& n : record["notes"])
            if (!(n.is_string() && n.get_ref<const std::string&>().rfind("The plot's Brahmasthan (its central ninth", 0) == 0))
                notes.push_back(n);
    std::string text;
    // A share is proposed only when it differs from the one given. Without a suggestion, or with
    // one equal to the given share, the text advises on living with what stands there.
    if (!suggestion || suggestion == given)
        text = "Still in the plot's Brahmasthan: " + list +
               " — keep them light (no water, pits or pillars) and place a Brahma yantra or copper pyramid at the "
               "plot's centre.";
    else
        text = "Still in the plot's Brahmasthan: " + list + " — a " + std::to_string(*suggestion) +
               "% business share would keep it clear.";
    _beforeLast(notes, Dyn::array({text}));
    record["notes"] = std::move(notes);
}

namespace {

// Which road the business takes, for the share in a.share (records of probed
// blocks when a.probe is set).
std::pair<Dyn, Dyn> roadSearch(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& a) {
    // 1. Candidate roads and business walls, in the order N, E, S, W.
    std::vector<std::string> r, k;
    for (std::string_view s : sides4) {
        const bool wall = holds(bizWalls, s);
        if (wall || holds(roads, s)) r.emplace_back(s);
        if (wall) k.emplace_back(s);
    }
    const Dyn rList = sideList(r);
    auto plan = [&](std::vector<std::string> list, const std::string& com, std::string_view side, std::string_view mode) {
        return mixedPlan(sideList(list), a, com, side, mode);
    };

    // 2. Automatic road: the layout with the best balance.
    if (k.empty() && r.size() >= 2) {
        const auto pair = splitPair(rList);
        const std::string first = pair ? pair->first : r[0];
        std::vector<std::string> cands{first};
        for (const auto& s : r)
            if (s != first) cands.push_back(s);
        Dyn best;
        for (const auto& c : cands) {
            // The recursive call passes one ticked wall, so it takes the single-road branch and
            // cannot come back here.
            Dyn m = roadSearch(rList, Dyn::array({c}), a).first;
            if (m.is_null()) continue;
            // A strict comparison keeps the earlier candidate on a tie, and splitPair's natural
            // business road was put first, so it wins equal scores.
            if (best.is_null() || score(m) > score(best)) best = std::move(m);
        }
        if (!best.is_null())
            insertNote(best, 1,
                       "Auto: the business is placed on the " + name(best["com_road"].get<std::string>()) +
                           " road — of the layouts tried, the best zonal balance (" + std::to_string(score(best)) +
                           "/100).");
        return {std::move(best), rList};
    }

    // 3. One business road.
    if (k.size() <= 1) {
        const auto pair = splitPair(rList, k.empty() ? std::string_view() : std::string_view(k[0]));
        if (!pair) return {Dyn(), rList};
        const auto& [b, h] = *pair;
        Dyn m = plan(b == h ? std::vector<std::string>{b} : std::vector<std::string>{b, h}, b, "", "");
        // If no layout serves both roads, one with both blocks on the business road is tried
        // before giving up.
        if (m.is_null() && b != h) m = plan({b}, b, "", "");
        return {std::move(m), rList};
    }

    // 4. Several business roads.
    std::string w;
    // The main business road is the first ticked one in the order N, E, W, S, which differs from
    // the N, E, S, W order of the lists. With S and W ticked, w is W and o holds S.
    for (const char* s : {"N", "E", "W", "S"})
        if (holds(k, s)) {
            w = s;
            break;
        }
    std::vector<std::string> o, f;
    for (const auto& s : k)
        if (s != w) o.push_back(s);
    for (const auto& s : r)
        if (!holds(k, s)) f.push_back(s);
    Dyn m;
    bool beside = false;
    // A road that is not ticked for business is left for the home, the one facing w if possible.
    // With N and E ticked and S also a road, the plan is business N, home S.
    if (!f.empty()) {
        const std::string h = holds(f, opp(w)) ? opp(w) : f[0];
        m = plan({w, h}, w, "", "");
    } else if (k.size() == 2) {
        // Two facing business roads, or three and more, leave no road to the home alone, so the
        // blocks are to stand beside each other. Two adjoining roads still get an ordinary plan
        // over both.
        if (o[0] == opp(w)) beside = true;
        else m = plan({w, o[0]}, w, "", "");
    } else {
        beside = true;
    }
    if (m.is_null()) {
        std::string side;
        // Also reached when the plan above failed. The side handed to mixedPlan is a further
        // business road that adjoins w: with N, E and S ticked it is E, while with just N and S it
        // stays empty.
        for (const auto& s : o)
            if (s != opp(w)) {
                side = s;
                break;
            }
        m = plan({w}, w, side, "beside");
        beside = true;
    }
    if (m.is_null()) {
        // As a last resort the search runs for the main business road alone, and a note tells the
        // user why the other ticked roads were dropped.
        m = roadSearch(rList, Dyn::array({w}), a).first;
        if (m.is_null()) return {Dyn(), rList};
        insertNote(m, 1,
                   "The plot is too narrow for one business block to reach the " + joined(k, " + ") +
                       " roads — it faces the " + name(w) + " road; tick only your main road to choose it.");
        return {std::move(m), rList};
    }

    // 4g. A shop front on each further business road.
    const Dyn& p = m["parts"][0];
    const bool along = w == "E" || w == "W";
    double reach;
    std::string end;
    // reach is how far the business block runs along the wall to be searched, and end is the side
    // that stretch starts from. Beside the home on a North road, a block with x above 0 stands at
    // the East end: end is "E" and reach its width. Otherwise reach is its depth from road w.
    if (beside) {
        reach = along ? numberOf(p, "hft") : numberOf(p, "wft");
        end = along ? (numberOf(p, "y") != 0 ? "S" : "N") : (numberOf(p, "x") != 0 ? "E" : "W");
    } else {
        reach = along ? numberOf(p, "wft") : numberOf(p, "hft");
        end = w;
    }
    const Dyn dims = Dyn::array({a.length, a.breadth, a.tilt});
    std::vector<std::string> fronts{w};
    for (const auto& x : o) {
        double span = (x == "N" || x == "S") ? a.length : a.breadth;
        std::string from;
        // The wall facing w is touched by the business only when the blocks stand beside each
        // other; in other layouts that front is skipped.
        if (x == opp(w)) {
            if (!beside) continue;
            from = end;
            span = reach;
        } else if (beside) {
            // Side by side, the business touches just one of the two adjoining walls, the one at
            // its own end, and there the full wall is searched.
            if (x != end) continue;
            from = w;
        } else {
            from = w;
            span = reach;
        }
        Dyn g = _bestIn(x, from, dims, 0, span);
        if (!g.is_object()) continue;
        g.erase("v");
        Dyn entry = Dyn::object();
        entry["road"] = x;
        entry["role"] = "commercial";
        entry["pada"] = std::move(g);
        Dyn& padas = m["padas"];
        // New fronts go in behind those already listed: the first at index 1, the second at index
        // 2, or at the end of a shorter list.
        padas.insert(padas.begin() + static_cast<std::ptrdiff_t>(std::min(fronts.size(), padas.size())),
                     std::move(entry));
        fronts.push_back(x);
    }
    if (fronts.size() >= 2) {
        std::vector<std::string> ordered;
        for (std::string_view s : sides4)
            if (holds(fronts, s)) ordered.emplace_back(s);
        insertNote(m, 1,
                   "The business fronts the " + joined(ordered, " + ") + " roads — its main door on the " + name(w) +
                       " road, a second shop front on each other road at its best pada.");
        reserveKeys(m, 1);
        m["com_roads"] = sideList(ordered);
    }
    return {std::move(m), rList};
}

// The automatic share over roadSearch.
std::pair<Dyn, Dyn> shareSearch(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& in) {
    // withShare changes this copy through its reference, so the caller's arguments keep their
    // share and probe setting.
    MixedArgs a = in;
    auto withShare = [&](int s) {
        a.share = s;
        return roadSearch(roads, bizWalls, a);
    };
    const int comShare = in.share;
    // 1. No Brahmasthan wanted: the given share, no search.
    if (!in.brahma) return withShare(comShare);
    // 2. The user fixed the size: report what still stands in the centre.
    if (comShare != 0 || in.comDepth != 0) {
        auto res = withShare(comShare);
        if (res.first.is_null() || _centreHeld(res.first).empty()) return res;
        std::optional<int> suggestion;
        if (comShare != 0 && in.comDepth == 0) {
            // Only their centres are read: probed blocks do.
            const bool probe = a.probe;
            a.probe = true;
            // The shares rise, so the first that clears the centre is the smallest such share in
            // kShares. A fixed depth skips this search and gets no suggestion.
            for (int s : kShares) {
                const Dyn rec = withShare(s).first;
                if (!rec.is_null() && _centreHeld(rec).empty()) {
                    suggestion = s;
                    break;
                }
            }
            a.probe = probe;
        }
        _heldNote(res.first, suggestion, comShare);
        return res;
    }
    // 3. Automatic size: the share that keeps the centre clearest, then the best balance.
    Dyn best, bestRoads = roads;
    int bestShare = 0;
    size_t bestHeld = 0;
    for (int s : kShares) {
        auto [rec, rl] = withShare(s);
        if (rec.is_null()) continue;
        const size_t held = _centreHeld(rec).size();
        // Fewer held uses outrank any score. If 40 holds two uses at score 80 and 50 holds one at
        // score 60, 50 wins; a later share with one use and score 60 changes nothing, because ties
        // keep the earlier share.
        if (best.is_null() || held < bestHeld || (held == bestHeld && score(rec) > score(best))) {
            best = std::move(rec);
            bestRoads = std::move(rl);
            bestShare = s;
            bestHeld = held;
        }
    }
    // 4. Name the real built share of the winner.
    if (!best.is_null()) {
        // The built blocks can differ from the share asked for, so the note quotes their
        // footprints: a layout tried at 50 but built at 47 reads 47% : 53%.
        const long long p = builtShare(best).value_or(bestShare);
        insertNote(best, 1,
                   "Auto split: Business : Home " + std::to_string(p) + "% : " + std::to_string(100 - p) +
                       "% — the split that keeps the plot's Brahmasthan clearest with the best balance.");
        _heldNote(best, std::nullopt, std::nullopt);
    }
    return {std::move(best), std::move(bestRoads)};
}

// Whether the road search compares layouts: no business wall ticked and two
// or more roads.
bool comparesRoads(const Dyn& roads, const Dyn& bizWalls) {
    int n = 0;
    bool wall = false;
    for (std::string_view s : sides4) {
        wall = wall || holds(bizWalls, s);
        // A side that is both a road and a ticked wall adds one, not two.
        n += holds(bizWalls, s) || holds(roads, s);
    }
    return !wall && n >= 2;
}

// Runs a search, on probed blocks when it compares layouts, and plans the
// chosen record's blocks in full; should a full ground floor come out other
// than its probe, the search runs again with every block planned in full.
template <class Search>
std::pair<Dyn, Dyn> probed(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& in, bool compares, Search search) {
    MixedArgs a = in;
    a.probe = compares;
    // Copies of the arguments share this memo through the pointer, so the layouts of one search
    // can use the same one; each call of probed starts a fresh one.
    a.memo = std::make_shared<LayoutMemo>();
    auto res = search(roads, bizWalls, a);
    if (_completeParts(res.first, a)) return res;
    a.probe = false;
    return search(roads, bizWalls, a);
}

}  // namespace

std::pair<Dyn, Dyn> _businessHome(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& a) {
    return probed(roads, bizWalls, a, comparesRoads(roads, bizWalls), roadSearch);
}

std::pair<Dyn, Dyn> businessHome(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& a) {
    // With an automatic share several layouts compete even on a single road, so probing is
    // switched on here as well.
    const bool autoShare = a.brahma && a.share == 0 && a.comDepth == 0;
    return probed(roads, bizWalls, a, autoShare || comparesRoads(roads, bizWalls), shareSearch);
}

std::pair<Dyn, Dyn> _businessHomeFull(const Dyn& roads, const Dyn& bizWalls, const MixedArgs& in) {
    MixedArgs a = in;
    // Goes straight to shareSearch, without the memo and the completion step that probed adds.
    a.probe = false;
    return shareSearch(roads, bizWalls, a);
}

}  // namespace nak
