#include "engine/sites/site_edits.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/grid.h"
#include "engine/irregular.h"
#include "engine/numerics.h"
#include "engine/sites/mixed_plan.h"
#include "engine/sites/site_record.h"

namespace nak {

namespace {

// One room of a ground floor: fractions of the building and its kind on a sheet.
struct Room {
    std::string label;
    bool court;
    double x, y, w, h;
};

std::vector<Room> groundRooms(const Dyn& plan) {
    bool bp = false;
    std::vector<Room> out;
    for (const Dyn* r : _groundRefs(plan, bp))
        out.push_back({textOf(*r, "label"), _isCourt(*r, bp), numberOf(*r, bp ? "bx" : "x"),
                       numberOf(*r, bp ? "by" : "y"), numberOf(*r, bp ? "bw" : "w"), numberOf(*r, bp ? "bh" : "h")});
    return out;
}

// The map s = a·p + b, fitted by least squares through both ends of every
// room along one axis.
struct Axis {
    double a = 0, b = 0;
    double at(double p) const { return a * p + b; }
};

Axis fit(const std::vector<double>& p, const std::vector<double>& s) {
    const double n = double(p.size());
    double sp = 0, ss = 0, spp = 0, sps = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        sp += p[i];
        ss += s[i];
        spp += p[i] * p[i];
        sps += p[i] * s[i];
    }
    const double d = n * spp - sp * sp;
    if (n < 2 || std::fabs(d) < 1e-12) return {};
    const double a = (n * sps - sp * ss) / d;
    return {a, (ss - a * sp) / n};
}

// Where the sheet's rects from `at` on are the rooms of `old` drawn through
// one map per axis (as the site planner draws a building), that map; else
// nothing. The fractions on the sheet are rounded to four places.
bool placement(const Dyn& rects, size_t at, const std::vector<Room>& old, Axis& ax, Axis& ay) {
    if (at + old.size() > rects.size()) return false;
    const Dyn& role = field(rects[at], "role");
    if (!role.is_string()) return false;
    std::vector<double> px, sx, py, sy;
    for (size_t i = 0; i < old.size(); ++i) {
        const Dyn& r = rects[at + i];
        if (field(r, "role") != role || textOf(r, "label") != old[i].label ||
            (textOf(r, "kind") == "court") != old[i].court || textOf(r, "kind") == "")
            return false;
        px.insert(px.end(), {old[i].x, old[i].x + old[i].w});
        sx.insert(sx.end(), {numberOf(r, "x"), numberOf(r, "x") + numberOf(r, "w")});
        py.insert(py.end(), {old[i].y, old[i].y + old[i].h});
        sy.insert(sy.end(), {numberOf(r, "y"), numberOf(r, "y") + numberOf(r, "h")});
    }
    ax = fit(px, sx);
    ay = fit(py, sy);
    if (!(ax.a > 0) || !(ay.a > 0)) return false;
    for (size_t i = 0; i < px.size(); ++i)
        if (std::fabs(ax.at(px[i]) - sx[i]) > 0.0006 || std::fabs(ay.at(py[i]) - sy[i]) > 0.0006) return false;
    return true;
}

// Draws the edited rooms over every placement of the old ones on a sheet.
void redraw(Dyn& rects, const std::vector<Room>& old, const std::vector<Room>& now) {
    if (!rects.is_array() || old.empty()) return;
    for (size_t i = 0; i + old.size() <= rects.size();) {
        Axis ax, ay;
        if (!placement(rects, i, old, ax, ay)) {
            ++i;
            continue;
        }
        for (size_t k = 0; k < now.size(); ++k) {
            Dyn& r = rects[i + k];
            const Room& m = now[k];
            const double x = ax.at(m.x), y = ay.at(m.y), w = ax.at(m.x + m.w) - x, h = ay.at(m.y + m.h) - y;
            Dyn d = _r(m.label, m.court ? "court" : "room", x, y, w, h, 1.0, 1.0, textOf(r, "tag"));
            d["role"] = r["role"];
            r = std::move(d);
        }
        i += old.size();
    }
}

// The centre of the first rect of a sheet with this label and kind, as a
// point item of the balance.
void pointItem(Dyn& items, const Dyn& rects, const char* label, const char* kind) {
    for (const Dyn& r : rects)
        if (textOf(r, "label") == label && textOf(r, "kind") == kind) {
            const double cx = numberOf(r, "x") + numberOf(r, "w") / 2, cy = numberOf(r, "y") + numberOf(r, "h") / 2;
            items.push_back(Dyn::object({{"label", label},
                                         {"code", zoneOf(std::min(cx, 0.999), std::min(cy, 0.999))},
                                         {"x", cx},
                                         {"y", cy},
                                         {"area", 0.0}}));
            return;
        }
}

// A business and home site balances its blocks' rooms, the plot's utilities
// and the open court and passage between the blocks.
Dyn mixedBalance(const Dyn& site, const Dyn& dims) {
    const Dyn& plans = field(site, "plans");
    const Dyn& sheets = field(site, "sheets");
    if (!sheets.is_array() || sheets.empty()) return field(site, "balance");
    const Dyn& outlines = field(sheets[0], "outlines");
    const Dyn& rects = field(sheets[0], "rects");
    Dyn parts = Dyn::array();
    for (size_t i = 0; i < plans.size() && i < outlines.size(); ++i) {
        const Dyn& o = outlines[i];
        parts.push_back(Dyn::object({{"x", field(o, "x")},
                                     {"y", field(o, "y")},
                                     {"w", field(o, "w")},
                                     {"h", field(o, "h")},
                                     {"plan", field(plans[i], "plan")}}));
    }
    Dyn items = _partItems(parts);
    for (const Dyn& u : siteUtilities(numberOf(site, "length"), numberOf(site, "breadth"))) items.push_back(_utilItem(u));
    const size_t before = items.size();
    pointItem(items, rects, "Open court", "open");
    const bool court = items.size() > before;
    pointItem(items, rects, "Passage", "pave");
    return balanceOf(items, Dyn::object(), Dyn::array(), court, dims);
}

}  // namespace

Dyn siteAfterEdits(Dyn site, size_t part, const Dyn& editedPlan, int tilt) {
    if (!site.is_object() || !site.contains("plans") || !site["plans"].is_array() || part >= site["plans"].size())
        return site;
    Dyn& entry = site["plans"][part];
    if (!entry.is_object() || !entry.contains("plan")) return site;
    const std::vector<Room> old = groundRooms(entry["plan"]), now = groundRooms(editedPlan);
    if (old.size() != now.size()) return site;
    bool same = true;
    for (size_t i = 0; same && i < old.size(); ++i)
        same = old[i].label == now[i].label && old[i].court == now[i].court && old[i].x == now[i].x &&
               old[i].y == now[i].y && old[i].w == now[i].w && old[i].h == now[i].h;
    if (same) {
        // A door moved: the site's drawing and balance stay as they are.
        entry["plan"] = editedPlan;
        return site;
    }
    if (site.contains("sheets") && site["sheets"].is_array())
        for (Dyn& sheet : site["sheets"])
            if (sheet.is_object() && sheet.contains("rects")) redraw(sheet["rects"], old, now);
    entry["plan"] = editedPlan;
    site["balance"] = siteBalanceOf(site, tilt);
    return site;
}

Dyn siteBalanceOf(const Dyn& site, int tilt) {
    const Dyn dims = Dyn::array({numberOf(site, "length"), numberOf(site, "breadth"), tilt});
    if (textOf(site, "kind") == "mixed") return mixedBalance(site, dims);
    const Dyn& sheets = field(site, "sheets");
    if (!sheets.is_array() || sheets.empty()) return field(site, "balance");
    return _balance(field(sheets[0], "rects"), dims);
}

}  // namespace nak
