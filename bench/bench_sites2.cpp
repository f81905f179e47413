// Site planners as the plan store runs them on every input change: the
// largest gated society, a tall apartment building, an estate with the
// Brahmasthan pass.
#include <benchmark/benchmark.h>

#include "engine/sites/apartment.h"
#include "engine/sites/estate.h"
#include "engine/sites/society.h"

using nak::Dyn;

static void BM_SocietyPlan1200Square24Towers200Villas(benchmark::State& st) {
    const Dyn roads = Dyn::array({"E", "N"});
    for (auto _ : st) {
        Dyn site = nak::societyPlan(2, "E", 4, roads, true, 0, 1200, 1200, 40, 30, 10, 24, 200);
        benchmark::DoNotOptimize(site);
    }
}
BENCHMARK(BM_SocietyPlan1200Square24Towers200Villas)->Unit(benchmark::kMillisecond);

static void BM_ApartmentPlan120x150EightFlatsTwentyFloors(benchmark::State& st) {
    const Dyn roads = Dyn::array({"E"});
    for (auto _ : st) {
        Dyn site = nak::apartmentPlan(3, "E", 8, 20, 0, roads, 120, 150, 0, true, 0);
        benchmark::DoNotOptimize(site);
    }
}
BENCHMARK(BM_ApartmentPlan120x150EightFlatsTwentyFloors)->Unit(benchmark::kMillisecond);

static void BM_EstatePlan100x120Brahma(benchmark::State& st) {
    const Dyn roads = Dyn::array({"N"});
    for (auto _ : st) {
        Dyn site = nak::estatePlan(false, 4, true, "N", 2, std::nullopt, 100, 120, roads, 0, std::nullopt, "villa");
        benchmark::DoNotOptimize(site);
    }
}
BENCHMARK(BM_EstatePlan100x120Brahma)->Unit(benchmark::kMillisecond);
