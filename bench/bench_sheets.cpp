// The plan report and the sheets at scale, as File ▸ Export report… and
// `nakshara report` make them: a four-floor home and the largest society.
#include <benchmark/benchmark.h>

#include "engine/pipeline.h"
#include <QDir>
#include <QFile>

#include "sheets/dxf.h"
#include "sheets/plan_sheets.h"
#include "sheets/report.h"
#include "store/plan_store.h"

using nak::Dyn;

namespace {

// Times the PDF report, one A3 blueprint and a DXF file, starting from saved inputs. A throw-away
// store turns each set of inputs into a bundle (the house plan) and a site, kept in a static on
// first use. That first call comes before the timed loop, so planning is never in the figures, and
// the three home benchmarks share one result.
struct Planned {
    Dyn bundle, site;
};

Planned planned(const Dyn& saved) {
    nak::PlanStore store(nullptr);
    store._fromJson(saved);
    store._replan();
    Planned p;
    // Without a current plan the bundle stays a null Dyn, while the site is taken either way.
    if (store.current()) p.bundle = nak::housePlanToDyn(*store.current());
    p.site = store.site();
    return p;
}

const Planned& fourFloors() {
    static const Planned p =
        planned({{"length", 45.0}, {"breadth", 70.0}, {"facing", "NE"}, {"floors", 4}, {"bedrooms", 5}, {"basement", true}});
    return p;
}

const Planned& society() {
    static const Planned p = planned(
        {{"biz", "society"}, {"length", 300.0}, {"breadth", 300.0}, {"towers", 8}, {"towerFloors", 20}, {"villas", 24}});
    return p;
}

}  // namespace

// Target: under 1.5 s.
static void BM_ReportFourFloorHome(benchmark::State& st) {
    const Planned& p = fourFloors();
    for (auto _ : st) {
        QByteArray pdf = nak::sheets::planReportPdf(p.bundle, p.site, {}, {});
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_ReportFourFloorHome)->Unit(benchmark::kMillisecond);

// Target: under 3 s.
static void BM_ReportLargestSociety(benchmark::State& st) {
    const Planned& p = society();
    for (auto _ : st) {
        QByteArray pdf = nak::sheets::planReportPdf(p.bundle, p.site, {}, {});
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_ReportLargestSociety)->Unit(benchmark::kMillisecond);

static void BM_BlueprintSheetA3(benchmark::State& st) {
    const Planned& p = fourFloors();
    // Copies the plan out of the shared const bundle, as the sheet takes it by shared pointer.
    // Copy and sheet description are made once, so a round times only layout and PDF.
    auto plan = std::make_shared<const Dyn>(p.bundle["plan"]);
    const auto d = nak::sheets::blueprintSheet(plan, "Ground Floor", {});
    for (auto _ : st) {
        const auto l = nak::sheets::layoutSheet(d, {nak::sheets::Paper::A3, nak::sheets::Orientation::Automatic, 100});
        QByteArray pdf = nak::sheets::sheetPdf(l, d, {}, {});
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_BlueprintSheetA3)->Unit(benchmark::kMillisecond);

// Target: under 100 ms.
static void BM_DxfFourFloorHome(benchmark::State& st) {
    const Planned& p = fourFloors();
    const QString path = QDir::temp().filePath("nakshara_bench.dxf");
    for (auto _ : st) {
        // Each round writes the same path, so file output is part of the time and one removal
        // after the loop is enough.
        QString err = nak::sheets::writePlanDxf(path, p.bundle["plan"], {}, {});
        benchmark::DoNotOptimize(err);
    }
    QFile::remove(path);
}
BENCHMARK(BM_DxfFourFloorHome)->Unit(benchmark::kMillisecond);
