#pragma once
// Watching the family's shared profile: sync now, and again each time the
// application returns to the foreground. hookUpTarvi joins it to the store.
#include <QObject>
#include <functional>

#include "store/tarvi_profile.h"

namespace nak {

class Settings;

class ProfileWatch : public QObject {
    Q_OBJECT
public:
    // Syncs once now; listens to the application's state changes when the
    // application has them (a GUI application).
    ProfileWatch(Settings* settings, std::function<void(const TextMap&)> callback, QObject* parent = nullptr);

public slots:
    // The application's state changed; a return to the foreground syncs.
    void stateChanged(Qt::ApplicationState state);
    // Syncs the profile now; true when a new foreign profile was applied.
    bool sync();

private:
    Settings* settings_;
    std::function<void(const TextMap&)> callback_;
    Qt::ApplicationState last_ = Qt::ApplicationActive;
};

// Starts watching with callback (parented to parent).
ProfileWatch* watchTarviProfile(Settings* settings, std::function<void(const TextMap&)> callback, QObject* parent);
// Joins the shared profile to the store: each new foreign profile is applied
// with applyLink (saved). Called once, after store.init.
ProfileWatch* hookUpTarvi(PlanStore& store, Settings* settings, QObject* parent);

}  // namespace nak
