#pragma once
// Dimension lines an architect expects around a blueprint: the footprint's
// overall length along the top and breadth along the left, and a chain of
// each room's width along those outer walls. Drawn outside the plan, at
// the canvas positions the caller gives (a sheet puts them in its margin).
#include <string>
#include <vector>

#include <QPainter>

#include "drawings/kit.h"
#include "engine/dyn.h"

namespace nak::draw {

enum class LengthUnit { Feet, Metres };

// A length in feet as an architect writes it: 12'-6" in feet and inches
// (to the nearest inch), 3.81 in metres (two decimals).
QString lengthText(double feet, LengthUnit unit);

struct DimensionStyle {
    double chainY = -20, overallY = -40;  // canvas y of the top chain and overall lines
    double chainX = -20, overallX = -40;  // canvas x of the left chain and overall lines
    double edgeY = -2, edgeX = -2;        // where the extension lines start (top, left)
    double px = 3.78;                     // canvas pixels to the millimetre: line widths and texts
    LengthUnit unit = LengthUnit::Feet;
};

// The cuts along the top wall (x fractions) and the left wall (y fractions)
// made by the rooms of a floor that touch them, first 0 and last 1.
std::vector<double> topWallCuts(const Dyn& plan, const std::string& floor);
std::vector<double> leftWallCuts(const Dyn& plan, const std::string& floor);

void paintDimensions(QPainter& c, const Fit& fit, const Dyn& plan, const std::string& floor, const DimensionStyle& st);

}  // namespace nak::draw
