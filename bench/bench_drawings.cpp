// Repainting the plan drawings, as the plan sheet does after every re-plan:
// the default home's ground floor blueprint and zone map at 1000 × 1500
// pixels into an image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "drawings/blueprint.h"
#include "drawings/kit.h"
#include "drawings/schematics.h"
#include "drawings/zonemap.h"
#include "engine/pipeline.h"

using nak::Dyn;

namespace {

// The application and warm fonts come from the benchmark main.
void ensureApp() {}

// The house is planned on the first call and kept for the rest of the process, so the returned
// reference stays valid. The result of buildHouse is dereferenced untested: the default input has
// to yield a plan.
const Dyn& defaultPlan() {
    static const Dyn plan = nak::housePlanToDyn(*nak::buildHouse(nak::PlanInput{}))["plan"];
    return plan;
}

template <typename Paint>
void repaint(benchmark::State& st, Paint paint) {
    ensureApp();
    // One image serves all iterations and is not cleared between them, so each paint goes over the
    // previous one. Creating and ending the painter is part of the measured time.
    QImage img(1000, 1500, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QPainter p(&img);
        paint(p, QRectF(0, 0, 1000, 1500));
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}

}  // namespace

static void BM_BlueprintGroundFloor1000x1500(benchmark::State& st) {
    repaint(st, [](QPainter& p, const QRectF& a) { nak::draw::paintBlueprint(p, a, defaultPlan(), "Ground Floor"); });
}
// Five repetitions are run, and the report shows their aggregates, such as mean and median,
// instead of the single runs.
BENCHMARK(BM_BlueprintGroundFloor1000x1500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_ZoneMapGroundFloor1000x1500(benchmark::State& st) {
    repaint(st, [](QPainter& p, const QRectF& a) { nak::draw::paintZoneMap(p, a, defaultPlan(), "Ground Floor"); });
}
BENCHMARK(BM_ZoneMapGroundFloor1000x1500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_ZoneWheel440(benchmark::State& st) {
    // Planned before the loop and kept static, so the timing covers painting alone and repeated
    // calls of this function do not plan again.
    static const Dyn zones = nak::housePlanToDyn(*nak::buildHouse(nak::PlanInput{}))["balance"]["zones"];
    ensureApp();
    QImage img(440, 440, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QPainter p(&img);
        nak::draw::paintZoneWheel(p, QRectF(0, 0, 440, 440), zones, "Centre");
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_ZoneWheel440)->Unit(benchmark::kMillisecond);

// The 3D & services tab's four sheets at the size they have in a wide window.
static void BM_SchematicSheets420(benchmark::State& st) {
    // Static because plan refers into it, as do the sheets painted below.
    static const Dyn rec = nak::housePlanToDyn(*nak::buildHouse(nak::PlanInput{}));
    const Dyn& plan = rec["plan"];
    // The sides fall back to 40 and 60 when the plan lacks the keys.
    const double l = plan.value("length", 40.0), b = plan.value("breadth", 60.0);
    QImage img(420, 420, QImage::Format_ARGB32_Premultiplied);
    const int which = int(st.range(0));
    for (auto _ : st) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF a(0, 0, 420, 420);
        // The painter objects are built inside the loop, so their construction is timed along with
        // the painting. The two services sheets differ just in the last flag.
        switch (which) {
        case 0: nak::draw::MassingPainter(rec["massing"]).paint(p, a); break;
        case 1: nak::draw::ElevationPainter(plan["elevation"]).paint(p, a); break;
        case 2: nak::draw::ServicesPainter(rec["services"], l, b, false).paint(p, a); break;
        default: nak::draw::ServicesPainter(rec["services"], l, b, true).paint(p, a); break;
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
// Both ends of the range count, giving four runs, 0 to 3; the value 3 reaches the default branch.
BENCHMARK(BM_SchematicSheets420)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A room card's close-up: the ground floor's blueprint zoomed onto one room
// (the dining room), 300 × 150 pixels, as each card paints after an edit.
static void BM_BlueprintCloseUp300x150(benchmark::State& st) {
    // The search below runs before the timed loop. If several rectangles are labelled "Dining" the
    // last one wins, and if none is, focus stays a null rectangle.
    const Dyn& plan = defaultPlan();
    QRectF focus;
    for (const Dyn& e : plan["rooms_floors"])
        if (e[0] == "Ground Floor")
            for (const Dyn& r : e[1]["rects"])
                if (r["label"] == "Dining")
                    focus = QRectF(r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(),
                                   r["h"].get<double>());
    QImage img(300, 150, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        nak::draw::paintBlueprint(p, QRectF(0, 0, 300, 150), plan, "Ground Floor", {}, focus);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_BlueprintCloseUp300x150)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
