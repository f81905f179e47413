// The plan store's cycle and the translation of a plan's notes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "store/plan_store.h"
#include "settings/settings.h"

namespace {

// The notes of the default home's plan, translated into Hindi one by one,
// as the Details page shows them.
void BM_TNoteDefaultHomeHindi(benchmark::State& st) {
    nak::PlanStore store;
    store.init();
    std::vector<std::string> notes;
    for (const auto& n : store.current()->plan["notes"]) notes.push_back(n.get<std::string>());
    if (!nak::loadCatalog(nak::defaultCatalogPath())) {
        st.SkipWithError("no catalogue beside the benchmark");
        return;
    }
    nak::setLang("hi");
    for (auto _ : st) {
        for (const auto& n : notes) {
            auto out = nak::tNote(n);
            benchmark::DoNotOptimize(out);
        }
    }
    st.counters["notes"] = static_cast<double>(notes.size());
    nak::setLang("en");
}
BENCHMARK(BM_TNoteDefaultHomeHindi)->Unit(benchmark::kMicrosecond);

// Notes that only match a template late in the list, the slowest kind.
void BM_TNoteTemplatesHindi(benchmark::State& st) {
    nak::loadCatalog(nak::defaultCatalogPath());
    nak::setLang("hi");
    const std::vector<std::string> notes = {
        "Only 3 of 4 bedrooms fit on 2 floor(s) — add a floor for more.",
        "Still in the plot's Brahmasthan: Stairs, Store — keep them light (no water, pits or pillars) and place a "
        "Brahma yantra or copper pyramid at the plot's centre.",
        "NE cut: keep this corner light and place a copper strip along the cut.",
        "A note nobody wrote a template for, of an ordinary length for a note."};
    for (auto _ : st) {
        for (const auto& n : notes) {
            auto out = nak::tNote(n);
            benchmark::DoNotOptimize(out);
        }
    }
    nak::setLang("en");
}
BENCHMARK(BM_TNoteTemplatesHindi)->Unit(benchmark::kMicrosecond);

// One setter cycle on the default home: change, re-plan, notify (no settings).
void BM_StoreUpdateDefaultHome(benchmark::State& st) {
    nak::PlanStore store;
    store.init();
    int calls = 0;
    store.addListener([&calls] { ++calls; });
    int floors = 2;
    for (auto _ : st) {
        store.update([floors](nak::SavedInput& in) { in.floors = floors; });
        benchmark::DoNotOptimize(store.current());
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_StoreUpdateDefaultHome)->Unit(benchmark::kMicrosecond);

// The same with the inputs saved to settings held in memory.
void BM_StoreUpdateDefaultHomeSaved(benchmark::State& st) {
    nak::MemorySettings settings;
    nak::PlanStore store(&settings);
    store.init();
    for (auto _ : st) {
        store.update([](nak::SavedInput& in) { in.floors = 2; });
        benchmark::DoNotOptimize(store.current());
    }
}
BENCHMARK(BM_StoreUpdateDefaultHomeSaved)->Unit(benchmark::kMicrosecond);

}  // namespace
