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
// The pipeline in two halves, buildHouse being the one after the other: the
// plan record up to its rooms (plan, blueprint, dissection; null when no plan
// can be made), and from there on (openings, then the analyses) for a record
// whose rooms may have been edited by hand since.
std::optional<Dyn> dissectHouse(const PlanInput& input);
HousePlan finishHouse(Dyn plan, const PlanInput& input);

// A PlanInput from a JSON object keyed by the field names above; a missing
// field keeps its default. Points are a list of [x, y] pairs, toilets null or
// an integer, custom a map or null. Raises std::invalid_argument, with a
// message naming the field, on an unknown field or a value of the wrong kind.
PlanInput planInputFromDyn(const Dyn& in);

// The bundle as {"plan", "compliance", "massing", "cost", "services", "balance"}.
Dyn housePlanToDyn(const HousePlan& hp);
Dyn housePlanToDyn(HousePlan&& hp);

}  // namespace nak
