// Site re-planning: the premise types that hold more than one building get
// a site record from their site planner before a single building is planned.
#include <cmath>

#include "engine/padas.h"
#include "engine/sites/apartment.h"
#include "engine/sites/business_home.h"
#include "engine/sites/estate.h"
#include "engine/sites/society.h"
#include "store/plan_store.h"

namespace nak {

namespace {

Dyn textList(const std::vector<std::string>& v) {
    Dyn out = Dyn::array();
    for (const auto& s : v) out.push_back(s);
    return out;
}

}  // namespace

Dyn PlanStore::_buildSite() {
    siteError_.clear();
    const SavedInput& in = in_;
    // Free-form plots never get a site; neither does a plot without a size.
    if (in.points.is_array() && in.points.size() >= 3) return Dyn();
    if (!(in.length > 0) || !(in.breadth > 0)) return Dyn();

    auto sideRoadList = [&in]() { return textList(sideRoads(textList(in.sides), in.facing, in.tilt)); };

    if (in.biz == "bungalow" || in.biz == "villa") {
        return estatePlan(in.basement, in.bedrooms, in.brahma, in.facing, in.floors, in.pool, in.length, in.breadth,
                          sideRoadList(), in.tilt, in.toilets, in.biz);
    }
    if (in.biz == "apartment") {
        Dyn site = apartmentPlan(in.bhk, in.facing, in.flats, in.aptFloors, in.lifts, sideRoadList(), in.length,
                                 in.breadth, in.setback, in.stilt, in.tilt);
        if (site.is_null()) siteError_ = "Plot too small for an apartment building — it needs about 50×50 ft or more.";
        return site;
    }
    if (in.biz == "society") {
        Dyn site = societyPlan(in.bhk, in.facing, in.flats, sideRoadList(), in.stilt, in.tilt, in.length, in.breadth,
                               in.villaH, in.villaW, in.towerFloors, in.towers, in.villas);
        if (site.is_null()) siteError_ = "A gated society needs a large plot — at least 150×150 ft.";
        return site;
    }
    if (splitPlot()) {
        // The business's ticked sides, relative to the facing, as walls.
        const Dyn dirs = sideDirs(in.facing, in.tilt);
        Dyn walls = Dyn::array();
        for (const std::string& letter : in.comSides) {
            auto it = dirs.find(letter);
            if (it != dirs.end()) walls.push_back((*it)[1]);
        }
        auto [plan, roads] = businessHome(textList(openRoads()), walls, in.biz, in.access, in.basement, in.bedrooms,
                                          in.length, in.breadth, in.comDepth, in.gap, in.passage, in.brahma,
                                          in.comShare, custom(), in.floors, in.homeAbove, in.homeFloors, in.link,
                                          in.tilt, in.toilets);
        if (plan.is_null()) return Dyn();
        return mixedSite(plan, roads, in.facing, in.tilt);
    }
    return Dyn();
}

}  // namespace nak
