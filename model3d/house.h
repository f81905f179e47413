#pragma once
// One building of a plan record into a model: per floor a node with its
// slab, walls with doors and windows, room floors, stairs and furniture;
// the roof terrace with its parapet.
#include <vector>

#include "model3d/mesh.h"

namespace nak::model3d {

inline constexpr double kStorey = 10.5;   // feet, floor to floor
inline constexpr double kSlab = 0.5;      // feet
inline constexpr double kParapet = 3.0;   // feet
inline constexpr double kDoorW = 3.0, kDoorH = 7.0;  // feet
inline constexpr double kSill = 2.5, kWindowH = 4.0; // feet

// The floor level of a floor name in a plan of nFloors storeys above ground:
// "Basement" −1, "Ground Floor" 0, "Floor n (Upper)" n, "Terrace / Roof" nFloors.
int levelOf(const std::string& floorName, int index, int nFloors, bool basement);

// Adds the building's floor nodes under `parent`; (ox, oy) is the
// building's North-West corner in feet of the plot. Levels met are added to
// `levels` (kept sorted, one entry per level).
void buildHouse(MeshBuilder& mb, const Dyn& plan, double ox, double oy, int parent, const ModelOptions& options,
                std::vector<Level>& levels);

// Adds a plain block of storeys (a building the site has no plan for).
void buildBlock(MeshBuilder& mb, const std::string& name, double x, double y, double w, double d, int storeys,
                int parent, std::vector<Level>& levels);

void addLevel(std::vector<Level>& levels, int level, const std::string& name);

}  // namespace nak::model3d
