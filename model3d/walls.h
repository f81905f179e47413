#pragma once
// The walls of one floor: from the rooms' edges, each piece of wall line
// either exterior (rooms on one side only) or interior, with door and
// window openings cut into it.
#include <string>
#include <vector>

#include "model3d/mesh.h"

namespace nak::model3d {

// A room, court or corridor of a floor, in feet of the building.
struct FloorRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool court = false;     // open: no walls of its own
    bool walled = true;     // false for courts and corridors
    std::string label, code, door;
};

// One straight piece of wall: along x at y = c (horiz) or along y at x = c.
struct WallLine {
    bool horiz = true;
    double c = 0, a = 0, b = 0;
    bool exterior = false;
    int inside = 0;  // exterior only: +1 when the building lies on the +y (+x) side, −1 otherwise
};

struct Opening {
    enum Kind { Doorway, Window, MainDoor };
    bool horiz = true;
    double c = 0, a = 0, b = 0;  // the line and the span along it (feet)
    double h0 = 0, h1 = 0;       // above the floor level (feet)
    Kind kind = Doorway;
};

inline constexpr double kExteriorWall = 0.75;  // 9 in
inline constexpr double kInteriorWall = 0.375;  // 4.5 in

// The wall lines of the walled rects, classified against all rects.
std::vector<WallLine> wallLines(const std::vector<FloorRect>& rects);
// The exterior outline of all the rects (walled or not), for parapets.
std::vector<WallLine> outlineLines(const std::vector<FloorRect>& rects);
// The exterior pieces of the edges of `of`, classified against `all`.
std::vector<WallLine> exteriorEdges(const std::vector<FloorRect>& of, const std::vector<FloorRect>& all);

struct WallMaterials {
    int exterior = 0, interior = 0, glass = 0, door = 0;
};

// One wall piece from h0 to h1 (absolute feet) with the openings that lie on
// it; openings' heights are above `floor`.
void buildWall(MeshBuilder& mb, const WallLine& w, double h0, double h1, double floor,
               const std::vector<Opening>& openings, const WallMaterials& mats);

}  // namespace nak::model3d
