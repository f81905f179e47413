#pragma once
// The window on the default home with throw-away settings, shown at
// 1280 × 800 and started, as the window benchmarks begin. Needs a running
// QApplication.
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app_window.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

struct StartedWindow {
    QTemporaryDir dir;
    nak::QSettingsStore settings{dir.filePath("settings.ini")};
    nak::PlanStore store{nullptr};  // nothing saved: the engine, the page and the paint
    nak::TarviLink tarvi;
    std::unique_ptr<nak::app::NaksharaApp> window;

    StartedWindow() {
        nak::initI18n(&settings);
        window = std::make_unique<nak::app::NaksharaApp>(store, settings, tarvi, nak::app::Link{});
        window->resize(1280, 800);
        window->show();
        bool ready = false;
        window->start([&] { ready = true; });
        while (!ready) QTest::qWait(5);
    }
};
