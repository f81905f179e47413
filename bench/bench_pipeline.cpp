// The whole engine for one building, as the plan store runs it on every input change.
#include <benchmark/benchmark.h>

#include "engine/pipeline.h"

using nak::Dyn;
using nak::PlanInput;

namespace {

// The input arrives already converted, so JSON parsing stays out of the timing. hp is destroyed at
// the end of every round, so freeing the result is measured along with building it.
void runBuild(benchmark::State& st, const PlanInput& in) {
    for (auto _ : st) {
        auto hp = nak::buildHouse(in);
        benchmark::DoNotOptimize(hp);
    }
}

PlanInput fromJson(const char* json) { return nak::planInputFromDyn(Dyn::parse(json)); }

}  // namespace

static void BM_BuildHouseDefaultHome(benchmark::State& st) {
    // A plain rectangle with no tilt, cuts, roads or basement given, which makes it the baseline
    // for the cases below.
    runBuild(st, fromJson(R"({"length":40,"breadth":60,"facing":"E","floors":2,"bedrooms":3})"));
}
BENCHMARK(BM_BuildHouseDefaultHome);

static void BM_BuildHouseFourFloorsBasementTiltCuts(benchmark::State& st) {
    runBuild(st, fromJson(R"({"length":50,"breadth":70,"facing":"NE","floors":4,"bedrooms":5,"basement":true,
                              "tilt":23,"corners":{"NE":"cut","SW":"cut"},"roads":["N","E"]})"));
}
BENCHMARK(BM_BuildHouseFourFloorsBasementTiltCuts);

static void BM_BuildHouseRetailWithHomeAbove(benchmark::State& st) {
    runBuild(st, fromJson(R"({"length":30,"breadth":80,"facing":"N","floors":3,"bedrooms":2,"biz":"retail",
                              "homeAbove":1,"roads":["N"]})"));
}
BENCHMARK(BM_BuildHouseRetailWithHomeAbove);

static void BM_BuildHouseFreeFormEightCorners(benchmark::State& st) {
    // Gives an outline of eight points in place of length and breadth; the points span 54 by 60.
    runBuild(st, fromJson(R"({"facing":"E","floors":2,"bedrooms":3,
        "points":[[0,0],[24,0],[30,8],[48,6],[54,30],[46,58],[20,60],[2,40]]})"));
}
BENCHMARK(BM_BuildHouseFreeFormEightCorners);
