// Site planners as the plan store runs them on every input change: the
// largest gated society, a tall apartment building, an estate with the
// Brahmasthan pass.
#include <benchmark/benchmark.h>

#include "engine/sites/apartment.h"
#include "engine/sites/estate.h"
#include "engine/sites/society.h"

using nak::Dyn;

// Times three site planners called directly, with no store in between. The road lists are built
// before the loops, so a round covers the argument struct, the planning and the freeing of the
// returned site, which goes out of scope inside the loop. DoNotOptimize keeps the compiler from
// dropping a result nobody reads.
static void BM_SocietyPlan1200Square24Towers200Villas(benchmark::State& st) {
    const Dyn roads = Dyn::array({"E", "N"});
    for (auto _ : st) {
        // At 30 × 40 each, 200 villas cover 240,000 of the plot's 1,440,000, a sixth, before the
        // 24 towers.
        Dyn site = nak::societyPlan({.bhk = 2, .facing = "E", .flats = 4, .roads = roads, .stilt = true, .length = 1200,
                                      .breadth = 1200, .villaW = 30, .villaH = 40, .towerFloors = 10, .towers = 24,
                                      .villas = 200});
        benchmark::DoNotOptimize(site);
    }
}
BENCHMARK(BM_SocietyPlan1200Square24Towers200Villas)->Unit(benchmark::kMillisecond);

static void BM_ApartmentPlan120x150EightFlatsTwentyFloors(benchmark::State& st) {
    const Dyn roads = Dyn::array({"E"});
    for (auto _ : st) {
        // Designated initialisers must follow the order in which the struct declares its members;
        // those left out keep their defaults.
        Dyn site = nak::apartmentPlan({.bhk = 3, .facing = "E", .flats = 8, .floors = 20, .roads = roads, .length = 120,
                                        .breadth = 150, .stilt = true});
        benchmark::DoNotOptimize(site);
    }
}
BENCHMARK(BM_ApartmentPlan120x150EightFlatsTwentyFloors)->Unit(benchmark::kMillisecond);

static void BM_EstatePlan100x120Brahma(benchmark::State& st) {
    const Dyn roads = Dyn::array({"N"});
    for (auto _ : st) {
        Dyn site = nak::estatePlan({.bedrooms = 4, .brahma = true, .facing = "N", .floors = 2, .length = 100, .breadth = 120,
                                     .roads = roads, .biz = "villa"});
        benchmark::DoNotOptimize(site);
    }
}
BENCHMARK(BM_EstatePlan100x120Brahma)->Unit(benchmark::kMillisecond);
