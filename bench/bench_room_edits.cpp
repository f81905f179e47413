// Hand edits of rooms: the engine's part alone, and in the window from the
// drop on the blueprint to the repainted window (target: one frame, 16.7 ms),
// and one pointer move of a wall drag with the drop's plan painted live.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/app_window.h"
#include "bench/started_window.h"
#include "app/components/nav.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/room_edit_layer.h"
#include "app/shell.h"
#include "engine/pipeline.h"
#include "engine/room_edits.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace {

using nak::Dyn;
using nak::app::HomeShell;

// The default home's ground floor: a swap and a wall move, then the later
// stages of the pipeline.
void BM_ApplyRoomEditsAndFinish(benchmark::State& st) {
    const nak::PlanInput in;
    const Dyn plan = *nak::dissectHouse(in);
    const Dyn edits = Dyn::array({{{"op", "swap"}, {"a", "Dining"}, {"b", "Store"}},
                                  {{"op", "wall"}, {"room", "Kitchen"}, {"side", "T"}, {"by", 2}}});
    for (auto _ : st) {
        auto r = nak::applyRoomEdits(plan, edits);
        benchmark::DoNotOptimize(nak::finishHouse(std::move(r.plan), in));
    }
}
BENCHMARK(BM_ApplyRoomEditsAndFinish)->Unit(benchmark::kMicrosecond);

struct EditWindow : StartedWindow {
    EditWindow() {
        QTest::mouseClick(window->shell()->rail()->button(HomeShell::PlanTab), Qt::LeftButton);
        window->repaint();
    }
    nak::app::RoomEditLayer* layer() const {
        return static_cast<nak::app::PlanScreen*>(window->shell()->page(HomeShell::PlanTab))->drawingCard()->editLayer();
    }
    QPoint centreOf(const std::string& label) const {
        for (const auto& e : store.current()->plan["rooms_floors"])
            if (e[0] == "Ground Floor")
                for (const auto& r : e[1]["rects"])
                    if (r["label"] == label)
                        return layer()
                            ->pointOf(r["x"].get<double>() + r["w"].get<double>() / 2,
                                      r["y"].get<double>() + r["h"].get<double>() / 2)
                            .toPoint();
        return {};
    }
    void moveHeld(QPoint to) {
        QMouseEvent e(QEvent::MouseMove, QPointF(to), layer()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(layer(), &e);
    }
};

// The drop of a swap (Dining onto Store): the edit made in the store, the
// page rebuilt and the window repainted. The drag before it is not timed.
void BM_RoomSwapDropToRepaint(benchmark::State& st) {
    EditWindow w;
    for (auto _ : st) {
        st.PauseTiming();
        w.store.resetEdits();
        w.window->repaint();
        const QPoint from = w.centreOf("Dining"), to = w.centreOf("Store");
        QTest::mousePress(w.layer(), Qt::LeftButton, {}, from);
        for (int k = 1; k <= 4; ++k) w.moveHeld(from + (to - from) * k / 4);
        st.ResumeTiming();
        QTest::mouseRelease(w.layer(), Qt::LeftButton, {}, to);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.window->repaint();
    }
    if (w.store.roomEdits().empty()) st.SkipWithError("the swap was not made");
}
BENCHMARK(BM_RoomSwapDropToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move of a wall drag (Dining's south wall, a foot further each
// time): the drop's plan worked out and the window repainted with it.
void BM_WallDragMoveToRepaint(benchmark::State& st) {
    EditWindow w;
    const QPoint at = w.centreOf("Dining");
    const double foot = (w.layer()->pointOf(0, 1).y() - w.layer()->pointOf(0, 0).y()) / 60.0;
    // Just inside the wall under the dining room (12.5 ft deep).
    const QPoint wall = at + QPoint(0, int(6.25 * foot) - 2);
    QTest::mousePress(w.layer(), Qt::LeftButton, {}, wall);
    w.moveHeld(wall + QPoint(0, int(2 * foot)));
    int k = 0;
    for (auto _ : st) {
        w.moveHeld(wall + QPoint(0, int((1 + k % 4) * foot)));
        w.window->repaint();
        ++k;
    }
    if (!w.layer()->dragging()) st.SkipWithError("the wall was not grabbed");
    QTest::keyClick(w.layer(), Qt::Key_Escape);
    QTest::mouseRelease(w.layer(), Qt::LeftButton, {}, wall);
}
BENCHMARK(BM_WallDragMoveToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
