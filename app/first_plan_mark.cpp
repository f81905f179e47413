#include "app/first_plan_mark.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/components/layout.h"
#include "app/pages/plan_drawing_card.h"

namespace nak::app {
namespace {

// Watches paints until the first one of a plan drawing's sheet; the mark is
// written on the next turn of the loop, after the window has been flushed.
class FirstPlanMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || done_) return false;
        auto* sheet = dynamic_cast<PlanSheet*>(o);
        if (!sheet) return false;
        bool onPlanCard = false;
        for (QObject* p = sheet->parent(); p && !onPlanCard; p = p->parent()) onPlanCard = dynamic_cast<DrawingCard*>(p);
        if (!onPlanCard) return false;
        done_ = true;
        QTimer::singleShot(0, this, [this] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
            std::fprintf(stderr, "first plan painted %lld\n", static_cast<long long>(ns));
            std::fflush(stderr);
            qApp->removeEventFilter(this);
            // "quit": the process ends here, so its whole CPU time up to the
            // first plan can be read from outside.
            if (qEnvironmentVariable("NAKSHARA_MARK_FIRST_PLAN") == QLatin1String("quit")) std::_Exit(0);
        });
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

void markFirstPlanPaint(QApplication& qapp) {
    if (!qEnvironmentVariableIsSet("NAKSHARA_MARK_FIRST_PLAN")) return;
    qapp.installEventFilter(new FirstPlanMark(&qapp));
}

}  // namespace nak::app
