// A tower's typical floor: core, corridor, two rows of flats and their types.
#include "engine/sites/tower.h"

#include <algorithm>
#include <string_view>

#include "engine/dissection.h"
#include "engine/grid.h"
#include "engine/numerics.h"
#include "engine/openings.h"
#include "engine/plan.h"
#include "engine/sites/site_parts.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// The order of the six entries is a contract: _floorSheet reads them back by index, 0 and 1 as
// text and 2 to 5 as numbers.
Dyn tuple(std::string_view label, std::string_view kind, double x, double y, double w, double h) {
    return Dyn::array({label, kind, x, y, w, h});
}

// One row of flats along the long side.
struct Row {
    int count;
    double depth;
    const char* door;
};

}  // namespace

// The last slice is computed as what the first two leave, so the three rects fill the core without
// a gap. With d = 40 a horizontal core splits into 12, 16 and 12 ft; with c = 20 the other layout
// splits into 7, 6 and 7 ft.
Dyn _coreRects(bool horizontal, int lifts, double b, double c, double d) {
    const char* label = lifts == 1 ? "Lift" : "Lifts";
    Dyn out = Dyn::array();
    if (horizontal) {
        out.push_back(tuple(label, "core", 0, b, c, 0.3 * d));
        out.push_back(tuple("Lift lobby", "core", 0, b + 0.3 * d, c, 0.4 * d));
        out.push_back(tuple("Stairs", "core", 0, b + 0.3 * d + 0.4 * d, c, d - 0.3 * d - 0.4 * d));
    } else {
        out.push_back(tuple("Stairs", "core", 0, b, 0.35 * c, d));
        out.push_back(tuple("Lift lobby", "core", 0.35 * c, b, 0.3 * c, d));
        out.push_back(tuple(label, "core", 0.35 * c + 0.3 * c, b, c - 0.35 * c - 0.3 * c, d));
    }
    return out;
}

// Sizes are worked out along the long and short side, then mapped to x and y. A horizontal tower
// has its core at the West end and its flats from x = m on; otherwise the core is at the South end
// and the flats run from y = 0 down to it.
Dyn _tower(int n, int bedrooms, int lifts, int tilt, double fw, double fh) {
    const bool horiz = fw >= fh;
    const double lng = horiz ? fw : fh;
    const double shrt = horiz ? fh : fw;

    // Core length along the long side, 12 to 18 ft.
    const double m = _r1(std::min(std::max(0.18 * lng, 12.0), 18.0));
    n = std::clamp(n, 1, 8);
    // A single flat opens straight off the core, so no corridor depth is set aside.
    const double c = n == 1 ? 0.0 : 6.0;

    // The meaning of the arguments swaps with the layout: the core's length m is the width c when
    // horizontal and the depth d otherwise.
    Dyn core = horiz ? _coreRects(true, lifts, 0, m, fh) : _coreRects(false, lifts, fh - m, fw, m);

    std::vector<Row> rows;
    if (n == 1) {
        // The door is on the side that touches the core.
        rows.push_back({1, shrt, horiz ? "W" : "S"});
    } else {
        // Only the first row's depth is rounded; the second takes the remainder, so both rows and
        // the corridor add up to the short side.
        const double t = _r1((shrt - c) / 2);
        // An odd count puts the extra flat in the first row: n = 5 gives 3 and 2.
        const int k = (n + 1) / 2;
        // Each row's door faces the corridor between the rows.
        rows.push_back({k, t, horiz ? "S" : "W"});
        rows.push_back({n - k, shrt - c - t, horiz ? "N" : "E"});
        core.push_back(horiz ? tuple("Corridor", "corridor", m, t, lng - m, c)
                             : tuple("Corridor", "corridor", fw - t - c, 0, c, lng - m));
    }

    // Flats, numbered row by row; the first row along the North (or East) edge.
    Dyn flats = Dyn::array();
    int no = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (row.count <= 0) continue;
        // Each row shares the same length, so the shorter row gets wider flats. With a long side
        // of 100 ft, m is 18 and five flats come out 82 / 3 = 27.33 ft and 82 / 2 = 41 ft wide.
        const double u = (lng - m) / row.count;
        for (int j = 0; j < row.count; ++j) {
            Dyn f = Dyn::object();
            f["no"] = ++no;
            if (horiz) {
                // The position uses the unrounded u, so the rounding of the stored sizes doesn't
                // add up along the row.
                f["x"] = m + j * u;
                f["y"] = r == 0 ? 0.0 : shrt - row.depth;
                f["w"] = pyRound(u, 1);
                f["h"] = pyRound(row.depth, 1);
            } else {
                f["x"] = r == 0 ? fw - row.depth : 0.0;
                f["y"] = j * u;
                f["w"] = pyRound(row.depth, 1);
                f["h"] = pyRound(u, 1);
            }
            f["door"] = row.door;
            flats.push_back(std::move(f));
        }
    }

    // Types: one per distinct (whole width, whole depth, door), in order of first appearance.
    static constexpr std::string_view kLetters = "ABCDEFGH";
    Dyn types = Dyn::array();
    std::vector<std::string> keys;
    bool small = false;
    for (auto& f : flats) {
        const double w = f["w"].get<double>(), h = f["h"].get<double>();
        const std::string door = f["door"].get<std::string>();
        // Flats of one row have equal sizes and the same door, while the two rows differ in door,
        // so each row ends up with one type.
        const std::string key = std::to_string(pyInt(w)) + "|" + std::to_string(pyInt(h)) + "|" + door;
        size_t idx = std::find(keys.begin(), keys.end(), key) - keys.begin();
        if (idx == keys.size()) {
            keys.push_back(key);
            HousePlanArgs a;
            a.door = door;
            a.unit = "flat";
            a.tilt = tilt;
            Dyn plan = housePlan(w, h, bedrooms, door, 1, a);
            // A plan that is not an object is still stored, so the type keeps its letter and flat
            // list; _floorSheet then draws no rooms for it.
            if (plan.is_object()) {
                reserveKeys(plan, 10);
                attachBlueprint(plan);
                solveDissection(plan);
                buildingOpenings(plan);
            }
            Dyn rec = Dyn::object();
            rec["type"] = std::string(1, kLetters[std::min(idx, kLetters.size() - 1)]);
            rec["plan"] = std::move(plan);
            rec["flats"] = Dyn::array();
            types.push_back(std::move(rec));
        }
        types[idx]["flats"].push_back(f["no"]);
        // This letter is the link _planOf follows from a flat back to its type record.
        f["type"] = types[idx]["type"];
        // One flat with a side under 16 ft marks the whole tower.
        if (std::min(w, h) < 16) small = true;
    }

    Dyn t = Dyn::object();
    t["horiz"] = horiz;
    t["core"] = m;
    t["core_rects"] = std::move(core);
    t["flats"] = std::move(flats);
    t["types"] = std::move(types);
    t["small"] = small;
    t["fw"] = fw;
    t["fh"] = fh;
    t["n"] = n;
    return t;
}

namespace {

// Reads only the type and the flat numbers from rec, so the caller may already have moved the plan
// out of it. Flats 1, 2 and 3 give the sub text "1, 2, 3".
Dyn planEntry(const Dyn& rec, Dyn plan) {
    std::string sub;
    for (const auto& no : rec["flats"]) sub += (sub.empty() ? "" : ", ") + std::to_string(no.get<long long>());
    Dyn e = Dyn::object();
    e["title"] = "Flat type";
    e["tag"] = rec["type"];
    e["sub"] = std::move(sub);
    e["role"] = "flat";
    e["road"] = "";
    e["plan"] = std::move(plan);
    return e;
}

// A static null gives _planOf something to refer to after it returns.
const Dyn& nullDyn() {
    static const Dyn none;
    return none;
}

}  // namespace

Dyn _flatTypePlans(const Dyn& tower) {
    Dyn out = Dyn::array();
    for (const auto& rec : tower["types"]) out.push_back(planEntry(rec, rec["plan"]));
    return out;
}

// Leaves the tower's plans moved from, so anything that draws them, such as _floorSheet, has to
// run first; societyPlan keeps that order.
Dyn _flatTypePlans(Dyn&& tower) {
    Dyn out = Dyn::array();
    for (auto& rec : tower["types"]) out.push_back(planEntry(rec, std::move(rec["plan"])));
    return out;
}

// The result refers into the tower record, so it must not outlive it.
const Dyn& _planOf(const Dyn& tower, const Dyn& flat) {
    auto it = flat.find("type");
    if (it == flat.end()) return nullDyn();
    for (const auto& rec : tower["types"])
        if (rec["type"] == *it) return rec;
    return nullDyn();
}

Dyn _floorSheet(const Dyn& tower, const std::string& title) {
    const double fw = tower["fw"].get<double>(), fh = tower["fh"].get<double>();
    Dyn rects = Dyn::array();
    for (const auto& c : tower["core_rects"])
        rects.push_back(_r(c[0].get<std::string>(), c[1].get<std::string>(), _d(c[2]), _d(c[3]), _d(c[4]), _d(c[5]),
                           fw, fh));
    Dyn outlines = Dyn::array();
    for (const auto& f : tower["flats"]) {
        const double x = _d(f["x"]), y = _d(f["y"]), w = _d(f["w"]), h = _d(f["h"]);
        const Dyn& type = _planOf(tower, f);
        // With no matching type this refers to the null itself, and the flat gets its outline
        // without rooms.
        const Dyn& plan = type.is_object() ? type["plan"] : type;
        if (plan.is_object())
            for (auto& r : _roomsOn(plan, "flat", x, y, w, h, fw, fh)) rects.push_back(std::move(r));
        // The tag reads like "3 · A"; it needs the type letter that _tower sets on every flat.
        outlines.push_back(_ol("Flat", "flat", x, y, w, h, fw, fh,
                               std::to_string(f["no"].get<long long>()) + " · " + f["type"].get<std::string>()));
    }
    return _sheetOf(title, std::move(rects), std::move(outlines), fw, fh);
}

}  // namespace nak
