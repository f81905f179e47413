// The blueprint grid: a 3 x 3 zone grid sized by a rank-one least-squares
// fit, cut along the plot outline, with one rectangle per zone and floor.
#include "engine/grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/bands.h"
#include "engine/furniture.h"
#include "engine/geometry.h"
#include "engine/numerics.h"
#include "engine/sizes.h"

namespace nak {

namespace {

// Row 0 is north and column 0 is west, so y grows to the south and x to the east. Every row and
// column index in this file relies on that layout.
constexpr std::array<std::array<const char*, 3>, 3> kGrid = {{{"NW", "N", "NE"}, {"W", "C", "E"}, {"SW", "S", "SE"}}};

// An empty map with room for n keys (saves the regrowth of small records).
Dyn objectFor(size_t n) {
    Dyn d = Dyn::object();
    d.get_ref<Dyn::object_t&>().reserve(n);
    return d;
}

// First two labels of a list joined with " / ".
std::string firstTwo(const Dyn& labels) {
    std::string s;
    for (size_t k = 0; k < labels.size() && k < 2; ++k) {
        if (k) s += " / ";
        s += toText(labels[k]);
    }
    return s;
}

// The plan's outline as points; the unit square when it is missing, malformed
// or has fewer than three points.
Poly outlineOf(const Dyn& plan) {
    Poly out;
    auto it = plan.find("poly");
    if (it != plan.end() && it->is_array()) {
        for (const auto& p : *it) {
            if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
                out.clear();
                break;
            }
            const double x = p[0].get<double>(), y = p[1].get<double>();
            // A NaN coordinate would later reach std::sort among the cut lines, where it breaks
            // the ordering the sort requires.
            if (!std::isfinite(x) || !std::isfinite(y)) {
                out.clear();
                break;
            }
            out.push_back(Pt{x, y});
        }
    }
    if (out.size() < 3) out = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return out;
}

// One rectangle between neighbouring cut lines: i and j are its column and row among the cuts,
// code is its zone. The wall flags are filled in a later pass, once all neighbours are known.
struct Cell {
    int i, j;
    double x, y, w, h;
    std::string code;
    bool wl = true, wr = true, wt = true, wb = true;
};

}  // namespace

GridSolution solveGrid(const Dyn& cells, double area) {
    const double A = area == 0 ? 1.0 : area;
    double T[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const char* z = kGrid[r][c];
            if (r == 1 && c == 1) {
                T[r][c] = std::max(0.045 * A, 28.0);
                continue;
            }
            const Dyn& labels = listOf(cells, z);
            // One label is always one part; only longer lists need grouping.
            Dyn parts = labels.size() < 2 ? Dyn::array() : roomParts(labels);
            if (parts.size() < 2) {
                T[r][c] = labels.empty() ? 55.0 : targetFor(toText(labels[0]));
            } else {
                double s = 0;
                for (const auto& p : parts) s += _zoneTarget(p);
                T[r][c] = s;
            }
        }
    }
    double u[3] = {0.3333333333333333, 0.3333333333333333, 0.3333333333333333};
    double v[3] = {0.3333333333333333, 0.3333333333333333, 0.3333333333333333};
    for (int it = 0; it < 48; ++it) {
        double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        double den = A * vv;
        if (den == 0) den = 0.000000001;
        for (int c = 0; c < 3; ++c) {
            double s = 0;
            for (int r = 0; r < 3; ++r) s += T[r][c] * v[r];
            u[c] = std::max(s / den, 0.07);
        }
        double su = u[0] + u[1] + u[2];
        if (su == 0) su = 1;
        for (double& x : u) x /= su;
        double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
        den = A * uu;
        if (den == 0) den = 0.000000001;
        for (int r = 0; r < 3; ++r) {
            double s = 0;
            for (int c = 0; c < 3; ++c) s += T[r][c] * u[c];
            v[r] = std::max(s / den, 0.07);
        }
        double sv = v[0] + v[1] + v[2];
        if (sv == 0) sv = 1;
        for (double& x : v) x /= sv;
    }
    GridSolution g;
    const double x1 = _r4(u[0]), x2 = _r4(x1 + u[1]);
    const double y1 = _r4(v[0]), y2 = _r4(y1 + v[1]);
    g.xs = {0.0, x1, x2, 1.0};
    g.ys = {0.0, y1, y2, 1.0};
    g.zoneTargets = Dyn::object();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.zoneTargets[kGrid[r][c]] = pyInt(T[r][c]);
    return g;
}

// Takes the first entry named exactly "Ground Floor" that has an object as its programme, and
// returns a copy. Without one, the empty object makes solveGrid use its default of 55 for all
// eight outer zones.
Dyn _groundCells(const Dyn& plan) {
    if (plan.is_object()) {
        auto it = plan.find("floors");
        if (it != plan.end() && it->is_array()) {
            for (const auto& f : *it) {
                if (f.is_array() && f.size() >= 2 && f[0].is_string() && f[0] == "Ground Floor" && f[1].is_object())
                    return f[1];
            }
        }
    }
    return Dyn::object();
}

// A point exactly on a cut belongs to the zone after it, and points beyond the grid fall into the
// outermost row or column. Both lists need at least three values, because only the two inner cuts
// are read.
std::string _zoneOf(const std::vector<double>& xs, const std::vector<double>& ys, double x, double y) {
    const int col = x < xs[1] ? 0 : (x < xs[2] ? 1 : 2);
    const int row = y < ys[1] ? 0 : (y < ys[2] ? 1 : 2);
    return kGrid[row][col];
}

// Uses equal thirds instead of a fitted grid: (0.5, 0.1) falls in column 1, row 0, which is "N".
std::string zoneOf(double x, double y) {
    static const std::vector<double> thirds = {0.0, 0.3333333333333333, 0.6666666666666666, 1.0};
    return _zoneOf(thirds, thirds, x, y);
}

bool pointInPoly(const Dyn& poly, double x, double y) {
    return insidePoly(polyFromDyn(poly), x, y);
}

Dyn _stableSortDesc(const Dyn& rows) {
    if (!rows.is_array()) return Dyn::array();
    std::vector<std::pair<double, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(numberOf(rows[i], "area"), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Dyn out = Dyn::array();
    for (const auto& k : keys) out.push_back(rows[k.second]);
    return out;
}

namespace {

// The blueprint's cells: every rectangle between two neighbouring cut lines
// whose centre lies inside the outline, with the index of each by position.
struct CellGrid {
    std::vector<Cell> cells;
    std::vector<int> at;  // cell index at (i, j), -1 outside
    int nx = 0, ny = 0;

    const Cell* cellAt(int i, int j) const {
        if (i < 0 || j < 0 || i >= nx || j >= ny) return nullptr;
        int k = at[static_cast<size_t>(j) * nx + i];
        return k < 0 ? nullptr : &cells[static_cast<size_t>(k)];
    }
};

// One box per zone: its largest cell (the first on equal areas).
struct Zone {
    std::string code;
    const Cell* cell;
    double area;      // w * h of the zone cell
    double zoneArea;  // all cells of the zone
    Dyn door;
};

// Step 1. Cut lines: the grid lines and every outline coordinate, distinct and sorted.
void cutLines(const GridSolution& g, const Poly& outline, std::vector<double>& X, std::vector<double>& Y) {
    for (double v : g.xs) X.push_back(_r4(v));
    for (double v : g.ys) Y.push_back(_r4(v));
    for (const auto& p : outline) {
        X.push_back(_r4(p.x));
        Y.push_back(_r4(p.y));
    }
    std::sort(X.begin(), X.end());
    X.erase(std::unique(X.begin(), X.end()), X.end());
    std::sort(Y.begin(), Y.end());
    Y.erase(std::unique(Y.begin(), Y.end()), Y.end());
}

// Step 2. The cells inside the outline, each named by the zone of its centre.
CellGrid cellsInside(const std::vector<double>& X, const std::vector<double>& Y, const GridSolution& g,
                     const Poly& outline) {
    CellGrid grid;
    grid.nx = static_cast<int>(X.size()) - 1;
    grid.ny = static_cast<int>(Y.size()) - 1;
    const int nx = grid.nx, ny = grid.ny;
    grid.at.assign(static_cast<size_t>(std::max(nx, 0)) * static_cast<size_t>(std::max(ny, 0)), -1);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const double w = X[i + 1] - X[i], h = Y[j + 1] - Y[j];
            if (w < 0.001 || h < 0.001) continue;
            const double cx = (X[i] + X[i + 1]) / 2, cy = (Y[j] + Y[j + 1]) / 2;
            if (!insidePoly(outline, cx, cy)) continue;
            std::string code =
                _zoneOf(g.xs, g.ys, std::clamp(cx, 0.0, 0.999), std::clamp(cy, 0.0, 0.999));
            grid.at[static_cast<size_t>(j) * nx + i] = static_cast<int>(grid.cells.size());
            grid.cells.push_back(Cell{i, j, pyRound(X[i], 4), pyRound(Y[j], 4), pyRound(w, 4), pyRound(h, 4),
                                      std::move(code)});
        }
    }
    return grid;
}

// Step 3. A wall on every side whose neighbour is outside or in another zone;
// the cells as records.
Dyn wallCells(CellGrid& grid) {
    auto wall = [&](const Cell& c, int i, int j) {
        const Cell* o = grid.cellAt(i, j);
        return o == nullptr || o->code != c.code;
    };
    Dyn bpCells = Dyn::array();
    for (auto& c : grid.cells) {
        c.wl = wall(c, c.i - 1, c.j);
        c.wr = wall(c, c.i + 1, c.j);
        c.wt = wall(c, c.i, c.j - 1);
        c.wb = wall(c, c.i, c.j + 1);
        Dyn d = objectFor(11);
        d["i"] = c.i;
        d["j"] = c.j;
        d["x"] = c.x;
        d["y"] = c.y;
        d["w"] = c.w;
        d["h"] = c.h;
        d["code"] = c.code;
        d["wl"] = c.wl;
        d["wr"] = c.wr;
        d["wt"] = c.wt;
        d["wb"] = c.wb;
        bpCells.push_back(std::move(d));
    }
    return bpCells;
}

// Step 4. The zones in the order of their first cell; a zone's area sums
// every cell of the zone.
std::vector<Zone> zonesOf(const std::vector<Cell>& cells) {
    std::vector<Zone> zones;
    for (const auto& c : cells) {
        const double a = c.w * c.h;
        auto it = std::find_if(zones.begin(), zones.end(), [&](const Zone& z) { return z.code == c.code; });
        if (it == zones.end()) {
            zones.push_back(Zone{c.code, &c, a, a, Dyn()});
        } else {
            it->zoneArea += a;
            if (a > it->area) {
                it->area = a;
                it->cell = &c;
            }
        }
    }
    return zones;
}

// Step 5. Each zone but the courtyard opens on the side facing the plot's
// centre, when that side is a wall.
void placeDoors(std::vector<Zone>& zones) {
    for (auto& z : zones) {
        if (z.code == "C") continue;
        const Cell& c = *z.cell;
        const double dx = 0.5 - (c.x + c.w / 2), dy = 0.5 - (c.y + c.h / 2);
        std::optional<std::string> door;
        if (std::fabs(dx) >= std::fabs(dy)) {
            if (dx > 0 && c.wr) door = "R";
            else if (c.wl) door = "L";
        }
        if (!door) {
            if (dy > 0 && c.wb) door = "B";
            else if (c.wt) door = "T";
        }
        if (door) z.door = *door;
    }
}

// Step 6. The blueprint rects of one floor: a zone with one part fills its
// box; a zone with several parts splits its box by the parts' targets.
Dyn floorRects(const Dyn& prog, const std::vector<Zone>& zones) {
    Dyn rects = Dyn::array();
    for (const auto& z : zones) {
        const Cell& c = *z.cell;
        auto rect = [&](double bx, double by, double bw, double bh, std::string label, const Dyn& door, bool split,
                        Dyn furn) {
            Dyn r = objectFor(9);
            r["code"] = z.code;
            r["bx"] = bx;
            r["by"] = by;
            r["bw"] = bw;
            r["bh"] = bh;
            r["label"] = std::move(label);
            r["door"] = door;
            if (split) r["split"] = true;
            r["furn"] = std::move(furn);
            rects.push_back(std::move(r));
        };
        if (z.code == "C") {
            rect(c.x, c.y, c.w, c.h, "Courtyard", Dyn(), false, Dyn::array());
            continue;
        }
        const Dyn& labels = listOf(prog, z.code.c_str());
        Dyn parts = labels.size() < 2 ? Dyn::array() : roomParts(labels);
        if (parts.size() < 2) {
            std::string label = labels.empty() ? z.code : firstTwo(labels);
            std::string first = labels.empty() ? std::string() : toText(labels[0]);
            rect(c.x, c.y, c.w, c.h, std::move(label), z.door, false,
                 furnitureFor(first, z.code, {c.x, c.y, c.w, c.h}));
        } else {
            std::vector<double> weights;
            weights.reserve(parts.size());
            for (const auto& p : parts) weights.push_back(_zoneTarget(p));
            const auto boxes = _splitBbox(weights, c.x, c.y, c.w, c.h);
            for (size_t k = 0; k < parts.size(); ++k) {
                const Box& b = boxes[k];
                const double bx = pyRound(b.x, 4), by = pyRound(b.y, 4), bw = pyRound(b.w, 4), bh = pyRound(b.h, 4);
                const std::string last = parts[k].empty() ? std::string() : toText(parts[k].back());
                rect(bx, by, bw, bh, firstTwo(parts[k]), z.door, true, furnitureFor(last, z.code, {bx, by, bw, bh}));
            }
        }
    }
    return rects;
}

// The blueprint rects of every floor, in the plan's floor order.
Dyn floorsRects(const Dyn& plan, const std::vector<Zone>& zones) {
    Dyn bpFloors = Dyn::array();
    auto fl = plan.find("floors");
    if (fl != plan.end() && fl->is_array()) {
        for (const auto& f : *fl) {
            std::string name = f.is_array() && !f.empty() ? toText(f[0]) : std::string();
            static const Dyn kNone = Dyn::object();
            const Dyn& prog = f.is_array() && f.size() >= 2 ? f[1] : kNone;
            bpFloors.push_back(Dyn::array({std::move(name), floorRects(prog, zones)}));
        }
    }
    return bpFloors;
}

// Step 7. The first schedule: the ground floor's rooms with their areas and
// their shares of the zone targets, largest first (equal areas in rect order).
Dyn scheduleOf(const Dyn* groundRects, const std::vector<Zone>& zones, const Dyn& targets, double len, double bre) {
    const double F = len * bre;
    auto zoneArea = [&](const std::string& code) {
        for (const auto& z : zones)
            if (z.code == code) return z.zoneArea;
        return 0.0;
    };
    auto targetOf = [&](const std::string& code) {
        auto it = targets.find(code);
        return it != targets.end() && it->is_number() ? it->get<double>() : 100.0;
    };
    Dyn rows = Dyn::array();
    if (groundRects != nullptr) {
        std::vector<std::string> codes;
        for (const auto& r : *groundRects) {
            std::string code = toText(r["code"]);
            if (code != "C" && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
        double total = 0, weightSum = 0;
        for (const auto& code : codes) {
            total += zoneArea(code) * F;
            weightSum += targetOf(code);
        }
        if (weightSum == 0) weightSum = 1;
        for (const auto& r : *groundRects) {
            std::string code = toText(r["code"]);
            if (code == "C") continue;
            const bool split = r.contains("split");
            const double bw = numberOf(r, "bw"), bh = numberOf(r, "bh");
            const double s = split ? bw * bh : zoneArea(code);
            double same = 0;
            for (const auto& o : *groundRects)
                if (o["code"] == r["code"]) same += numberOf(o, "bw") * numberOf(o, "bh");
            if (same == 0) same = 1;
            const double partShare = split ? bw * bh / same : 1.0;
            const long long area = pyInt(s * F);
            const long long target = pyInt(targetOf(code) / weightSum * total * partShare);
            Dyn row = objectFor(8);
            row["room"] = r["label"];
            row["zone"] = code;
            row["w"] = pyInt(bw * len);
            row["h"] = pyInt(bh * bre);
            row["area"] = area;
            row["pct"] = pyInt(s * 100);
            row["target"] = target;
            row["delta"] = area - target;
            rows.push_back(std::move(row));
        }
    }
    // Largest area first, equal areas in rect order (the rows are ours to move).
    std::vector<size_t> order(rows.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return rows[a]["area"].get<long long>() > rows[b]["area"].get<long long>();
    });
    Dyn sorted = Dyn::array();
    for (size_t k : order) sorted.push_back(std::move(rows[k]));
    return sorted;
}

}  // namespace

Dyn& attachBlueprint(Dyn& plan) {
    if (!plan.is_object()) return plan;
    const Poly outline = outlineOf(plan);
    const double len = numberOf(plan, "length"), bre = numberOf(plan, "breadth");
    const double F = len * bre;

    GridSolution g = solveGrid(_groundCells(plan), F);
    plan["zone_target"] = std::move(g.zoneTargets);

    std::vector<double> X, Y;
    cutLines(g, outline, X, Y);
    CellGrid grid = cellsInside(X, Y, g, outline);
    plan["bp_cells"] = wallCells(grid);
    std::vector<Zone> zones = zonesOf(grid.cells);
    placeDoors(zones);

    plan["bp_floors"] = floorsRects(plan, zones);
    const Dyn* groundRects = nullptr;
    for (const auto& f : plan["bp_floors"])
        if (f[0] == "Ground Floor") {
            groundRects = &f[1];
            break;
        }
    Dyn schedule = scheduleOf(groundRects, zones, plan["zone_target"], len, bre);
    plan["schedule"] = std::move(schedule);  // after the read: a new key may move the rects

    double circulation = 0;
    for (const auto& z : zones)
        if (z.code == "C") {
            circulation = z.zoneArea;
            break;
        }
    plan["circulation"] = pyInt(circulation * F);
    plan["carpet"] = pyInt(numberOf(plan, "total_built") * 0.85);
    return plan;
}

}  // namespace nak
