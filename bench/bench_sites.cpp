// Site planners as the plan store runs them on every input change.
#include <benchmark/benchmark.h>

#include "engine/sites/business_home.h"

using nak::Dyn;

namespace {

nak::MixedArgs retail(double length, double breadth, bool brahma) {
    nak::MixedArgs a;
    a.biz = "retail";
    a.access = "auto";
    a.bedrooms = 3;
    a.length = length;
    a.breadth = breadth;
    a.brahma = brahma;
    a.floors = 2;
    a.homeFloors = 2;
    a.link = "connected";
    return a;
}

}  // namespace

// The most layouts tried: automatic share (four shares) and automatic road
// (both roads), each re-planned while heavy rooms hold the plot's centre.
static void BM_BusinessHomeAutoShareAutoRoad60x90(benchmark::State& st) {
    const Dyn roads = Dyn::array({"N", "E"});
    const nak::MixedArgs a = retail(60, 90, true);
    for (auto _ : st) {
        auto r = nak::businessHome(roads, Dyn::array(), a);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BusinessHomeAutoShareAutoRoad60x90)->Unit(benchmark::kMillisecond);

static void BM_BusinessHomeOneRoad30x60(benchmark::State& st) {
    const Dyn roads = Dyn::array({"N"});
    const nak::MixedArgs a = retail(30, 60, false);
    for (auto _ : st) {
        auto r = nak::businessHome(roads, Dyn::array(), a);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BusinessHomeOneRoad30x60)->Unit(benchmark::kMillisecond);

static void BM_MixedSite60x90(benchmark::State& st) {
    const Dyn roads = Dyn::array({"N", "E"});
    const Dyn plan = nak::businessHome(roads, Dyn::array(), retail(60, 90, true)).first;
    for (auto _ : st) {
        auto s = nak::mixedSite(plan, roads, "N", 0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_MixedSite60x90)->Unit(benchmark::kMillisecond);
