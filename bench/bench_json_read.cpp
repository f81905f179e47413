// The JSON reading path on the shapes hostile inputs take: an object of many
// keys (linear, not quadratic) and a typical saved-inputs text.
#include <benchmark/benchmark.h>

#include <string>

#include "outside/json_read.h"
#include "store/plan_store.h"

namespace {

void BM_ReadManyKeys(benchmark::State& state) {
    std::string t = "{";
    for (int i = 0; i < state.range(0); ++i) t += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    t += "}";
    for (auto _ : state) benchmark::DoNotOptimize(nak::readJson(t));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadManyKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

void BM_ReadSavedInputs(benchmark::State& state) {
    const std::string t = nak::writeJson(nak::PlanStore()._toJson());
    for (auto _ : state) benchmark::DoNotOptimize(nak::readJson(t, nak::kSmallRecordLimits));
}
BENCHMARK(BM_ReadSavedInputs);

}  // namespace
