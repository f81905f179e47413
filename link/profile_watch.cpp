// The shared profile, synced at start and on every return to the foreground.
#include "link/profile_watch.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace nak {

ProfileWatch::ProfileWatch(Settings* settings, std::function<void(const TextMap&)> callback, QObject* parent)
    : QObject(parent), settings_(settings), callback_(std::move(callback)) {
    // The application's state exists only for a GUI application; this
    // library stays on Qt Core, so it connects by name when it can.
    if (QCoreApplication* app = QCoreApplication::instance();
        app && app->metaObject()->indexOfSignal("applicationStateChanged(Qt::ApplicationState)") >= 0)
        connect(app, SIGNAL(applicationStateChanged(Qt::ApplicationState)), this,
                SLOT(stateChanged(Qt::ApplicationState)));
    sync();
}

void ProfileWatch::stateChanged(Qt::ApplicationState state) {
    const bool resumed = state == Qt::ApplicationActive && last_ != Qt::ApplicationActive;
    last_ = state;
    if (resumed) sync();
}

bool ProfileWatch::sync() { return syncTarviProfile(settings_, callback_); }

ProfileWatch* watchTarviProfile(Settings* settings, std::function<void(const TextMap&)> callback, QObject* parent) {
    return new ProfileWatch(settings, std::move(callback), parent);
}

ProfileWatch* hookUpTarvi(PlanStore& store, Settings* settings, QObject* parent) {
    return watchTarviProfile(settings, [&store](const TextMap& p) { applyTarviProfile(store, p); }, parent);
}

}  // namespace nak
