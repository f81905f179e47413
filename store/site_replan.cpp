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

// Chooses a site planner from the biz input and returns its record, or null when there is no site.
// The checks run in order and the first match returns: bungalow or villa, apartment, society, then
// a split plot through businessHome and mixedSite. A null from the apartment or society planner
// also sets siteError_, while the other null returns leave it empty. Faults reported by the first
// three planners reach _noteReplanError through a shared string. textList turns lists of strings
// into the JSON lists the planners take.
Dyn textList(const std::vector<std::string>& v) {
    Dyn out = Dyn::array();
    for (const auto& s : v) out.push_back(s);
    return out;
}

}  // namespace

Dyn PlanStore::_buildSite() {
    // Cleared before the early returns, so a message about earlier inputs cannot outlast a change
    // to a plot that gets no site.
    siteError_.clear();
    const SavedInput& in = in_;
    // Free-form plots never get a site; neither does a plot without a size.
    if (in.points.is_array() && in.points.size() >= 3) return Dyn();
    // The negated comparisons refuse zero and negative sizes and also NaN, which a test for <= 0
    // would let through.
    if (!(in.length > 0) || !(in.breadth > 0)) return Dyn();

    // A lambda, so the work is done only in the branches that pass road sides. It reads the ticked
    // letters together with the facing and tilt, and converts the result back to a JSON list.
    auto sideRoadList = [&in]() { return textList(sideRoads(textList(in.sides), in.facing, in.tilt)); };
    // A planner's own fault (sizes past what a number can hold) leaves a trace.
    std::string fault;
    // The planner call is this lambda's argument, so it has finished and filled fault before the
    // body tests it. The record is passed on unchanged, whether or not a fault was noted.
    auto traced = [this, &fault](Dyn site) {
        if (!fault.empty()) _noteReplanError(fault);
        return site;
    };

    if (in.biz == "bungalow" || in.biz == "villa") {
        // Designated initialisers must follow the order in which the members are declared, so a
        // new argument has to go in its proper place. A null result is returned without setting
        // siteError_.
        return traced(estatePlan({.basement = in.basement,
                                  .bedrooms = in.bedrooms,
                                  .brahma = in.brahma,
                                  .facing = in.facing,
                                  .floors = in.floors,
                                  .pool = in.pool,
                                  .length = in.length,
                                  .breadth = in.breadth,
                                  .roads = sideRoadList(),
                                  .tilt = in.tilt,
                                  .toilets = in.toilets,
                                  .biz = in.biz},
                                 &fault));
    }
    if (in.biz == "apartment") {
        // The number of floors comes from aptFloors, not from the floors field used for houses.
        Dyn site = traced(apartmentPlan({.bhk = in.bhk,
                                         .facing = in.facing,
                                         .flats = in.flats,
                                         .floors = in.aptFloors,
                                         .lifts = in.lifts,
                                         .roads = sideRoadList(),
                                         .length = in.length,
                                         .breadth = in.breadth,
                                         .setback = in.setback,
                                         .stilt = in.stilt,
                                         .tilt = in.tilt},
                                        &fault));
        // Any null sets the message, including one that came with a noted fault.
        if (site.is_null()) siteError_ = "Plot too small for an apartment building — it needs about 50×50 ft or more.";
        return site;
    }
    if (in.biz == "society") {
        // The flats, bhk and stilt inputs are shared with the apartment branch, but the height
        // comes from towerFloors. Villa plot sizes go in as typed.
        Dyn site = traced(societyPlan({.bhk = in.bhk,
                                       .facing = in.facing,
                                       .flats = in.flats,
                                       .roads = sideRoadList(),
                                       .stilt = in.stilt,
                                       .tilt = in.tilt,
                                       .length = in.length,
                                       .breadth = in.breadth,
                                       .villaW = in.villaW,
                                       .villaH = in.villaH,
                                       .towerFloors = in.towerFloors,
                                       .towers = in.towers,
                                       .villas = in.villas},
                                      &fault));
        if (site.is_null()) siteError_ = "A gated society needs a large plot — at least 150×150 ft.";
        return site;
    }
    // Reached only when biz is none of the names above, since each of those branches returns.
    if (splitPlot()) {
        // The business's ticked sides, relative to the facing, as walls.
        const Dyn dirs = sideDirs(in.facing, in.tilt);
        Dyn walls = Dyn::array();
        for (const std::string& letter : in.comSides) {
            auto it = dirs.find(letter);
            // The second element of the entry is taken as the wall. Letters that sideDirs does not
            // list are skipped, so walls can be shorter than comSides or empty.
            if (it != dirs.end()) walls.push_back((*it)[1]);
        }
        // The roads go in as compass sides from openRoads, while walls was looked up from relative
        // letters. This call takes no fault string, so it leaves no trace through traced.
        auto [plan, roads] = businessHome(textList(openRoads()), walls,
                                          MixedArgs{.biz = in.biz,
                                                    .access = in.access,
                                                    .basement = in.basement,
                                                    .bedrooms = in.bedrooms,
                                                    .brahma = in.brahma,
                                                    .length = in.length,
                                                    .breadth = in.breadth,
                                                    .comDepth = in.comDepth,
                                                    .gap = in.gap,
                                                    .passage = in.passage,
                                                    .share = in.comShare,
                                                    .custom = custom(),
                                                    .floors = in.floors,
                                                    .homeAbove = in.homeAbove,
                                                    .homeFloors = in.homeFloors,
                                                    .link = in.link,
                                                    .tilt = in.tilt,
                                                    .toilets = in.toilets});
        // mixedSite needs a plan, so a null one ends here, with siteError_ still empty.
        if (plan.is_null()) return Dyn();
        return mixedSite(plan, roads, in.facing, in.tilt);
    }
    return Dyn();
}

}  // namespace nak
