#pragma once
// The home plan pipeline: inputs in, plan and analyses out.
#include <optional>
#include <string>

#include "engine/dyn.h"

namespace nak {

struct PlanInput {
    double length = 40, breadth = 60, setback = 0;
    double maxFsi = 1.75, maxCov = 65, minSetback = 3, rate = 1800;
    std::string facing = "E";
    int floors = 2, bedrooms = 3, tilt = 0;
    std::optional<int> toilets;
    bool basement = false, stilt = false;
    Dyn corners = Dyn::object();
    Dyn points = Dyn::array();
    Dyn targets = Dyn::object();
    std::string biz;
    int homeAbove = 0;
    Dyn custom = Dyn::object();
    Dyn roads = Dyn::array();
};

struct HousePlan {
    Dyn plan, compliance, massing, cost, services, balance;
};

std::optional<HousePlan> buildHouse(const PlanInput& input);

}  // namespace nak
