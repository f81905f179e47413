// The site planners' texts: site records of apartment buildings, gated
// societies, estates and business-and-home plots over a representative set
// of inputs.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "cli/texts_harvest.h"
#include "engine/compass.h"
#include "engine/sites/apartment.h"
#include "engine/sites/business_home.h"
#include "engine/sites/estate.h"
#include "engine/sites/mixed_plan.h"
#include "engine/sites/society.h"
#include "engine/pipeline.h"
#include "store/plan_store.h"

namespace nak::cli {

namespace {

// Starts from an array so that an empty list gives [] and not null.
Dyn sidesList(std::initializer_list<const char*> s) {
    Dyn out = Dyn::array();
    for (const char* x : s) out.push_back(x);
    return out;
}

}  // namespace

// Runs the planners over nested loops of options and records what they return. Harvest::record()
// also keeps the room labels it meets, so this has to run before Harvest::guides() for those
// labels to get their guide and furniture texts.
void harvestSites(Harvest& h) {
    auto walkRecord = [&](const Dyn& rec, const std::string& kind) { h.record(rec, kind); };
    // The loops below pick sets by position: 0 is no road, 1 is N, 2 is E, 5 is N and E, 10 is E
    // and W, 12 is all four. Add new sets at the end, or those cases change without notice.
    const std::vector<Dyn> roadSets = {sidesList({}),         sidesList({"N"}),           sidesList({"E"}),
                                       sidesList({"S"}),      sidesList({"W"}),           sidesList({"N", "E"}),
                                       sidesList({"E", "S"}), sidesList({"S", "W"}),      sidesList({"N", "W"}),
                                       sidesList({"N", "S"}), sidesList({"E", "W"}),      sidesList({"N", "E", "S"}),
                                       sidesList({"N", "E", "S", "W"})};
    // Apartment buildings.
    for (int bhk : {1, 2, 3, 4})
        for (const char* f : {"E", "N", "S", "W", "NE", "SW"})
            for (int flats : {2, 4, 6}) {
                // Options that need no loop of their own ride on bhk: 2 gets two lifts, and the
                // even values 2 and 4 get a stilt. The road stays on the North while the facing
                // varies.
                walkRecord(apartmentPlan({.bhk = bhk, .facing = f, .flats = flats, .floors = 8, .lifts = bhk == 2 ? 2 : 0,
                                          .roads = roadSets[1], .length = 60, .breadth = 80, .stilt = bhk % 2 == 0}),
                           "site");
                // A small, tilted plot with a setback, so that up to six flats are asked for on 30
                // by 40.
                walkRecord(apartmentPlan({.bhk = bhk, .facing = f, .flats = flats, .floors = 4, .roads = roadSets[5],
                                          .length = 30, .breadth = 40, .setback = 5, .tilt = 12}),
                           "site");
                // A plot wider than deep: the core at the West end.
                walkRecord(apartmentPlan({.bhk = bhk, .facing = f, .flats = flats, .floors = 6, .roads = roadSets[2],
                                          .length = 140, .breadth = 60}),
                           "site");
            }
    // Gated societies: towers, villas, both; plots too small for what is asked.
    for (int towers : {0, 2, 8})
        for (int villas : {0, 4, 12})
            for (const Dyn* roads : {&roadSets[0], &roadSets[5], &roadSets[12]}) {
                // Takes towers, villas and roads from the current pass of the loops, so its
                // parameters are just what differs between the three calls below.
                auto society = [&](int bhk, const char* f, bool stilt, int tilt, double l, double b, int floors) {
                    return societyPlan({.bhk = bhk, .facing = f, .flats = 4, .roads = *roads, .stilt = stilt,
                                        .tilt = tilt, .length = l, .breadth = b, .villaW = 30, .villaH = 50,
                                        .towerFloors = floors, .towers = towers, .villas = villas});
                };
                walkRecord(society(2, "E", false, 0, 300, 400, 12), "site");
                // The tight case: 12 villas of 30 by 50 come to 18000, while a 90 by 120 plot has
                // 10800.
                walkRecord(society(3, "N", true, 8, 90, 120, 20), "site");
                walkRecord(society(2, "E", false, 0, 400, 400, 8), "site");
            }
    // Estates: bungalows and villas in their grounds, with and without a pool.
    for (const char* biz : {"bungalow", "villa"})
        for (std::optional<bool> pool : {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)})
            for (const char* f : {"E", "N", "W", "S"})
                for (const Dyn* roads : {&roadSets[0], &roadSets[5], &roadSets[10]}) {
                    // pool has three states here: unset, yes and no. Unset is passed on as its own
                    // case, not turned into no.
                    walkRecord(estatePlan({.bedrooms = 4, .brahma = true, .facing = f, .floors = 2, .pool = pool,
                                           .length = 100, .breadth = 150, .roads = *roads, .biz = biz}),
                               "site");
                    walkRecord(estatePlan({.basement = true, .bedrooms = 3, .facing = f, .floors = 3, .pool = pool,
                                           .length = 50, .breadth = 70, .roads = *roads, .tilt = 10, .toilets = 2,
                                           .biz = biz}),
                               "site");
                }
    // A business with the home as its own block: every road set, each access
    // and link, the business on each of its walls.
    for (const Dyn& roads : roadSets) {
        if (roads.empty()) continue;
        // The first entry names no wall, then comes each road side alone, then all of them
        // together. For N and E that is [], [N], [E] and [N, E]. The size check keeps a single
        // road from being listed twice.
        std::vector<Dyn> walls = {Dyn::array()};
        for (const Dyn& r : roads) walls.push_back(Dyn::array({r}));
        if (roads.size() > 1) walls.push_back(roads);
        // One argument record is changed in place by all the calls for this road set, so a value
        // set for one case stays until it is overwritten. The cases below reset what they rely on.
        MixedArgs a;
        a.biz = "retail";
        a.length = 40;
        a.breadth = 60;
        a.floors = 2;
        a.homeFloors = 2;
        a.gap = 6;
        a.passage = 4;
        a.brahma = true;
        for (const Dyn& bw : walls)
            for (const char* access : {"auto", "passage", "shop"})
                for (const char* link : {"connected", "gap"}) {
                    a.access = access;
                    a.link = link;
                    // Three accesses and two links make six records per wall choice, so 24 for a
                    // plot with roads on N and E.
                    walkRecord(businessHome(roads, bw, a).first, "site");
                }
        // Blocks of unequal height: the taller one on either side.
        for (auto [fb, fh] : std::vector<std::pair<int, int>>{{3, 1}, {1, 3}}) {
            // The loops above end on "shop" and "gap", so both fields are set back before the
            // heights vary.
            a.access = "auto";
            a.link = "connected";
            a.floors = fb;
            a.homeFloors = fh;
            walkRecord(businessHome(roads, walls[0], a).first, "site");
        }
        // Undoes the last pair, which left one business floor and three home floors.
        a.floors = 2;
        a.homeFloors = 2;
        // A shallow, wide plot; an office with a set share and a home above it.
        a.access = "auto";
        a.link = "connected";
        a.length = 100;
        a.breadth = 25;
        walkRecord(businessHome(roads, walls[0], a).first, "site");
        // Back from 100 by 25 to the usual plot for the office case. The office values need no
        // undoing, since the next road set starts with a new MixedArgs.
        a.length = 40;
        a.breadth = 60;
        a.biz = "office";
        a.brahma = false;
        a.share = 40;
        a.homeAbove = 1;
        walkRecord(businessHome(roads, walls[0], a).first, "site");
    }
}

// Goes through PlanStore instead of calling the planners, so it also gathers the store's own
// messages and the plans of the separate buildings.
void harvestStore(Harvest& h) {
    using Change = PlanStore::Change;
    // The first two put an apartment on 30 by 30 and a society on 60 by 60; the next two give the
    // same types far more room.
    std::vector<Change> changes = {
        [](SavedInput& in) { in.biz = "apartment", in.length = 30, in.breadth = 30; },
        [](SavedInput& in) { in.biz = "society", in.length = 60, in.breadth = 60; },
        [](SavedInput& in) { in.biz = "apartment", in.length = 80, in.breadth = 100, in.sides = {"R"}; },
        [](SavedInput& in) { in.biz = "society", in.length = 300, in.breadth = 400, in.villas = 6; },
        [](SavedInput& in) { in.biz = "bungalow", in.length = 100, in.breadth = 150; },
        [](SavedInput& in) { in.biz = "villa", in.length = 80, in.breadth = 120, in.pool = true; },
    };
    // Four businesses, four sets of sides and two links add 32 changes to the six above.
    for (const char* biz : {"retail", "office", "restaurant", "clinic"})
        for (std::vector<std::string> sides : {std::vector<std::string>{}, {"R"}, {"B"}, {"R", "L"}})
            for (const char* link : {"connected", "gap"})
                changes.push_back([=](SavedInput& in) {
                    // The values are captured by copy because the change runs after these loops
                    // have ended; references would dangle.
                    in.biz = biz, in.split = true, in.sides = sides, in.link = link, in.comSides = {"F"};
                });
    for (const Change& change : changes) {
        // A new store for each change keeps the fields set by one from carrying over into the
        // next.
        PlanStore store(nullptr);
        store.init();
        store.update(change);
        // A site that is null adds nothing, as the record walk skips values that are not strings,
        // arrays or objects.
        h.record(store.site(), "site");
        // Goes straight to the inventory, past the template matching and label splitting that
        // record() applies.
        h.inv.add(store.siteError(), "store.message");
        // Each building of the site as the pages show it, with its analyses.
        const Dyn& plans = store.site().is_object() ? store.site()["plans"] : Dyn();
        // Without a list of plans there is still one pass, for the store's current plan; an empty
        // list gives none. plans is a copy, so selecting parts below cannot change it.
        const int parts = plans.is_array() ? static_cast<int>(plans.size()) : 1;
        for (int i = 0; i < parts; ++i) {
            // Part 0 is not selected: the first pass takes whatever is current after the update.
            if (i > 0) store.selectPart(i);
            if (store.current()) h.record(housePlanToDyn(*store.current()), "plan");
        }
    }
}

}  // namespace nak::cli
