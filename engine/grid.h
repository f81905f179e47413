#pragma once
// The blueprint grid: cut lines, per-floor blueprint rects, schedule.
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak {

struct GridSolution {
    std::vector<double> xs, ys;  // grid lines
    Dyn zoneTargets;             // map zone code -> integer
};

Dyn& attachBlueprint(Dyn& plan);  // extends the record in place and returns it
GridSolution solveGrid(const Dyn& cells, double area);
Dyn _groundCells(const Dyn& plan);
std::string _zoneOf(const std::vector<double>& xs, const std::vector<double>& ys, double x, double y);
std::string zoneOf(double x, double y);
bool pointInPoly(const Dyn& poly, double x, double y);
Dyn _stableSortDesc(const Dyn& rows);

}  // namespace nak
