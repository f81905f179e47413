#include "app/start.h"

#include <QApplication>
#include <QStringList>
#include <iostream>

#include "app/app_window.h"
#include "app/tarvi_setup.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/incoming_link.h"
#include "link/profile_watch.h"
#include "link/qsettings_store.h"
#include "link/tarvi_env.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

bool haveDisplay() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// The link arguments, a bare query text ("l=40&b=60") taken as "?l=40&b=60".
QStringList linkArgs(int argc, char** argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        if (!a.contains('?') && a.contains('=')) a.prepend('?');
        out << a;
    }
    return out;
}

}  // namespace

int runWindow(int argc, char** argv) {
    if (!haveDisplay()) {
        std::cerr << "nakshara: no display to open the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n";
        return 2;
    }
    // 1. The toolkit, with crisp text and icons at fractional screen scales.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    int qtArgc = 1;
    QApplication qapp(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Vediza Nakshara"));
    QApplication::setOrganizationName(QStringLiteral("Tarvi"));
    QApplication::setFont(uiFont(14));
    warmFonts();

    // 2. The catalogue and the saved language.
    QSettingsStore settings;
    initI18n(&settings);

    // 3. The start-up link; a running window takes it over when there is one.
    const Link link = initialLink(linkArgs(argc, argv));
    IncomingLink incoming;
    if (!link.empty() && incoming.handOff(link)) return 0;
    incoming.listen();

    // 4. The store and the window; init, then the shared profile.
    PlanStore store(&settings);
    NaksharaApp window(store, settings, link);
    installTarviLink(&window, store, settings);
    // A save the disk does not take is told once; the inputs stay in the window.
    settings.onWriteFailure([] {
        QMetaObject::invokeMethod(qApp, [] {
            if (const auto& say = tarviEnv().notify)
                say(TarviNotice{t("Settings cannot be saved — your changes last only until you close the app."), "", nullptr, 8000, true});
        }, Qt::QueuedConnection);
    });
    incoming.onNewLink([&window](const LinkMap& l) { window.applyNewLink(l); });
    window.show();
    window.start([&window, &store, &settings] { hookUpTarvi(store, &settings, &window); });
    return qapp.exec();
}

}  // namespace nak::app
