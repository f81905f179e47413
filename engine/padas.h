#pragma once
// Entrance padas, roads and gates.
#include <optional>
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak {

struct PadaPiece {
    int side;   // index in sides4 of the pada's own side
    int index;  // 0 ... 7
    double from, to;  // feet along the wall from its clockwise start
};

Dyn bestPada(std::string_view side);
Dyn bestOnWall(double W, double H, int tilt, std::string_view side, std::optional<double> lo = std::nullopt,
               std::optional<double> hi = std::nullopt, std::optional<std::string> fromEdge = std::nullopt);
Dyn _gatePada(std::string_view side, double W, double H, int tilt);
std::vector<PadaPiece> _wallPadas(int tilt, std::string_view side, double W, double H);
std::pair<double, double> _wallPoint(double s, double W, double H);
int _cmpKey(const std::vector<double>& a, const std::vector<double>& b);

std::string frontRoad(std::string_view facing, int tilt);
// (main side, road sides in N, E, S, W order); roads may be null.
std::pair<std::string, std::vector<std::string>> plotRoads(const Dyn& roads, std::string_view facing, int tilt);
std::vector<std::string> sideRoads(const Dyn& ticks, std::string_view facing, int tilt);
Dyn sideDirs(std::string_view facing, int tilt);
std::string roadKey(const std::vector<std::string>& sides);
Dyn roadReport(const Dyn& roads, std::string_view facing, int tilt, double W, double H);
const Dyn& roadNotes();

}  // namespace nak
