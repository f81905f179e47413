/*
 * Times chakra on a rectangle and on a ten-point outline, and bestOnWall. Each result goes to
 * DoNotOptimize, so the compiler cannot drop the call.
 */
#include <benchmark/benchmark.h>

#include "engine/chakra.h"
#include "engine/padas.h"

using nak::Dyn;

static void BM_ChakraRect40x60Tilt17(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(nak::chakra(40, 60, 17));
}
BENCHMARK(BM_ChakraRect40x60Tilt17);

static void BM_ChakraTenCorners(benchmark::State& st) {
    // Parsed once before the loop, so only chakra is timed.
    const Dyn poly = Dyn::parse(
        "[[0,0],[0.4,0],[0.5,0.1],[0.6,0],[1,0],[1,0.6],[0.85,0.75],[1,1],[0.2,1],[0,0.7]]");
    for (auto _ : st) benchmark::DoNotOptimize(nak::chakra(50, 70, 9, poly));
}
BENCHMARK(BM_ChakraTenCorners);

static void BM_BestOnWall(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(nak::bestOnWall(40, 60, 17, "N"));
}
BENCHMARK(BM_BestOnWall);
