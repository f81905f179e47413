// businessHome over a fixed, seeded sample of random plots: each input is
// timed on its own (thread CPU time, best of the runs), and the slowest one is
// reported, with the median and how many of them take longer than 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

#include "engine/sites/business_home.h"

using nak::Dyn;

namespace {

struct Input {
    Dyn roads, walls;
    nak::MixedArgs a;
};

// Draws from the raw generator only, so the sample is the same on every library.
struct Draw {
    std::mt19937 g{29};
    double unit() { return static_cast<double>(g()) / 4294967296.0; }
    int between(int lo, int hi) { return lo + static_cast<int>(g() % static_cast<uint32_t>(hi - lo + 1)); }
    bool chance(double p) { return unit() < p; }
};

std::vector<Input> sample(int n) {
    static const char* const kSides[] = {"N", "E", "S", "W"};
    static const char* const kBiz[] = {"retail", "mall",    "showroom", "restaurant", "grocery",
                                       "office", "factory", "clinic",   "salon",      "jewellery"};
    static const char* const kAccess[] = {"auto", "auto", "passage", "shop"};
    static const int kShareChoices[] = {30, 40, 50, 60, 67, 70};
    Draw d;
    std::vector<Input> out;
    for (int i = 0; i < n; ++i) {
        Input in;
        in.roads = Dyn::array();
        in.walls = Dyn::array();
        const bool four = d.chance(0.15);
        for (const char* s : kSides)
            if (four || d.chance(0.55)) in.roads.push_back(s);
        if (in.roads.empty()) in.roads.push_back(kSides[d.between(0, 3)]);
        if (d.chance(0.25))
            for (const char* s : kSides)
                if (d.chance(0.4)) in.walls.push_back(s);
        nak::MixedArgs& a = in.a;
        a.biz = kBiz[d.between(0, 9)];
        a.access = kAccess[d.between(0, 3)];
        a.basement = d.chance(0.2);
        a.bedrooms = d.between(1, 5);
        a.length = d.between(20, 120);
        a.breadth = d.between(20, 120);
        a.comDepth = d.chance(0.8) ? 0 : d.between(10, 40);
        a.gap = d.chance(0.6) ? 0 : d.between(3, 12);
        a.passage = d.chance(0.7) ? 0 : d.between(3, 8);
        a.brahma = d.chance(0.7);
        a.share = d.chance(0.6) ? 0 : kShareChoices[d.between(0, 5)];
        a.floors = d.between(1, 4);
        a.homeAbove = d.chance(0.5) ? 0 : d.between(1, 2);
        a.homeFloors = d.between(1, 3);
        a.link = d.chance(0.5) ? "connected" : "gap";
        a.tilt = d.chance(0.7) ? 0 : d.between(-15, 15);
        if (d.chance(0.3)) a.toilets = d.between(1, 3);
        out.push_back(std::move(in));
    }
    return out;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

// One iteration plans all 300 inputs; the counters name the slowest input
// (its index in the sample) and its best time over the iterations.
static void BM_BusinessHomeSample300Slowest(benchmark::State& st) {
    static const std::vector<Input> inputs = sample(300);
    std::vector<double> best(inputs.size(), 1e300);
    for (auto _ : st) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            const double t0 = threadCpuMs();
            auto r = nak::businessHome(inputs[i].roads, inputs[i].walls, inputs[i].a);
            benchmark::DoNotOptimize(r);
            best[i] = std::min(best[i], threadCpuMs() - t0);
        }
    }
    const auto worst = std::max_element(best.begin(), best.end());
    st.counters["slowest_ms"] = *worst;
    st.counters["slowest_input"] = static_cast<double>(worst - best.begin());
    std::vector<double> sorted = best;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    st.counters["median_ms"] = sorted[sorted.size() / 2];
    st.counters["over_5ms"] = static_cast<double>(std::count_if(best.begin(), best.end(), [](double t) { return t > 5; }));
}
BENCHMARK(BM_BusinessHomeSample300Slowest)->Unit(benchmark::kMillisecond)->Iterations(5);
