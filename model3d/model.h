#pragma once
// The 3D model of a plan or a site: triangles grouped by material into
// nodes (one per floor, one per building, the ground), in metres with Y up.
// The plot's North-West corner is the origin; X runs east along the North
// wall, Z south along the West wall (so the plot frame of the drawings maps
// onto X and Z directly, and the model's bounds are the plot in metres).
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak::model3d {

inline constexpr double kFoot = 0.3048;  // metres per foot

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Material {
    std::string name;                 // "Exterior wall", "Floor NE (Water)", "Furniture bed" …
    std::array<float, 4> rgba{1, 1, 1, 1};
};

// Triangles of one material: three indices per triangle into pos/nrm.
struct Primitive {
    int material = 0;
    std::vector<Vec3> pos, nrm;
    std::vector<uint32_t> idx;
};

// A level that is always shown, whatever floor the view cuts at.
inline constexpr int kAlwaysShown = std::numeric_limits<int>::min();

struct Node {
    std::string name;
    int parent = -1;            // index of the parent node, -1 for a root
    int level = kAlwaysShown;   // −1 basement, 0 ground floor, n floor n, the roof above the top floor
    std::vector<Primitive> prims;
};

struct Bounds {
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    bool empty() const { return lo.x > hi.x; }
    void add(const Vec3& p);
    void add(const Bounds& b);
};

// One floor level the view can cut above: its number and the floor's name.
struct Level {
    int level = 0;
    std::string name;  // "Basement", "Ground Floor", "Floor 1 (Upper)", "Terrace / Roof"
};

struct Model {
    std::vector<Material> materials;
    std::vector<Node> nodes;
    std::vector<Level> levels;  // lowest first
    double tilt = 0;            // compass bearing of the plot frame's up direction (−Z)
    double plotW = 0, plotD = 0;  // the plot's east–west and north–south size in metres

    Bounds bounds() const;
    Bounds bounds(int node) const;
    size_t triangleCount() const;
    int materialIndex(const std::string& name) const;  // −1 when absent
};

struct ModelOptions {
    bool zoneTint = true;   // every room's floor in its zone colour
    bool furniture = true;  // furniture as simple solids
};

// The model of one building's plan record (as the pipeline finishes it).
// Reads only the plan record; an empty model when it has no footprint.
Model modelOfPlan(const Dyn& plan, const ModelOptions& options = {});
// The model of a site record: the site ground with its roads, paths, lawns
// and water, every building from its plan where the site has one, else as
// a block of storeys.
Model modelOfSite(const Dyn& site, const ModelOptions& options = {});

}  // namespace nak::model3d
