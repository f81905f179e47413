// The 3D model: building it from a plan record or a site record (the 3D
// view does it each time the plan changes while the tab is shown), and one
// frame of the software view while orbiting (1×) and at rest (2× smoothed).
// Targets: a four-floor home under 10 ms, the largest society under 50 ms,
// an orbit frame under 16.7 ms.
#include <benchmark/benchmark.h>

#include "model3d/model.h"
#include "model3d/view.h"
#include "store/plan_store.h"

using nak::Dyn;
using namespace nak::model3d;

namespace {

Dyn planned(const Dyn& saved, bool site) {
    nak::PlanStore store(nullptr);
    store._fromJson(saved);
    store._replan();
    if (site) return store.site();
    return store.current() ? store.current()->plan : Dyn();
}

const Dyn& fourFloorHome() {
    static const Dyn p = planned({{"length", 45.0}, {"breadth", 70.0}, {"facing", "NE"}, {"floors", 4}, {"bedrooms", 5},
                                  {"basement", true}, {"tilt", 23}},
                                 false);
    return p;
}

// The society at its clamps: 24 towers and 200 villas.
const Dyn& largestSociety() {
    static const Dyn s = planned({{"biz", "society"}, {"length", 2000.0}, {"breadth", 2000.0}, {"towers", 24},
                                  {"villas", 200}, {"towerFloors", 40}},
                                 true);
    return s;
}

}  // namespace

static void BM_ModelFourFloorHome(benchmark::State& st) {
    const Dyn& plan = fourFloorHome();
    for (auto _ : st) {
        Model m = modelOfPlan(plan);
        benchmark::DoNotOptimize(m);
    }
    st.counters["triangles"] = double(modelOfPlan(plan).triangleCount());
}
BENCHMARK(BM_ModelFourFloorHome)->Unit(benchmark::kMillisecond);

static void BM_ModelLargestSociety(benchmark::State& st) {
    const Dyn& site = largestSociety();
    for (auto _ : st) {
        Model m = modelOfSite(site);
        benchmark::DoNotOptimize(m);
    }
    st.counters["triangles"] = double(modelOfSite(site).triangleCount());
}
BENCHMARK(BM_ModelLargestSociety)->Unit(benchmark::kMillisecond);

static void frame(benchmark::State& st, int supersample) {
    const Scene scene = Scene::of(modelOfPlan(fourFloorHome()));
    const QSize size(900, 560);
    ViewState v = homeView(scene, size);
    for (auto _ : st) {
        v.orbit(3, 0);
        QImage img = renderScene(scene, v, size, RenderStyle{false, INT_MAX, supersample});
        benchmark::DoNotOptimize(img);
    }
}

static void BM_ModelOrbitFrame900x560(benchmark::State& st) { frame(st, 1); }
BENCHMARK(BM_ModelOrbitFrame900x560)->Unit(benchmark::kMillisecond);

static void BM_ModelStillFrame900x560Smoothed(benchmark::State& st) { frame(st, 2); }
BENCHMARK(BM_ModelStillFrame900x560Smoothed)->Unit(benchmark::kMillisecond);
