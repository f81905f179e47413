#include "app/start.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <QUrl>
#include <iostream>

#include "app/app_window.h"
#include "app/first_plan_mark.h"
#include "app/tarvi_setup.h"
#include "app/components/icons.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/incoming_link.h"
#include "link/profile_watch.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

bool haveDisplay() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// A plan file among the arguments ("PLAN.nakshara" or a file:// address of
// one, as a file manager passes it), as an absolute path; empty when none.
QString planFileArg(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("file://"))) a = QUrl(a).toLocalFile();
        if (a.endsWith(QLatin1String(".nakshara"), Qt::CaseInsensitive)) return QFileInfo(a).absoluteFilePath();
    }
    return QString();
}

// The link arguments, a bare query text ("l=40&b=60") taken as "?l=40&b=60".
QStringList linkArgs(int argc, char** argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("file://")) || a.endsWith(QLatin1String(".nakshara"), Qt::CaseInsensitive))
            continue;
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
    markFirstPlanPaint(qapp);
    // The user's system font size sets the scale of every font of the window.
    setFontScale(fontScaleFor(QApplication::font()));
    QApplication::setFont(uiFont(14));
    // The desktop entry the window belongs to, and its icon (the installed
    // one, or the title bar's architecture mark).
    QGuiApplication::setDesktopFileName(QStringLiteral("nakshara"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("nakshara"), hudIcon(Icon::Architecture, hudColors(true).accent)));
    // The fonts load as the first screen needs them; the rest of the
    // language's fonts warm up after the first paint (the window's shell).

    // 2. The catalogue and the saved language.
    QSettingsStore settings;
    initI18n(&settings);

    // 3. The start-up link, or a plan file to open; a running window takes
    // either over when there is one.
    const Link link = initialLink(linkArgs(argc, argv));
    const QString planFile = planFileArg(argc, argv);
    IncomingLink incoming;
    // A plan file to open travels as a link of its own key.
    const LinkMap handed = planFile.isEmpty() ? LinkMap(link) : LinkMap{{NaksharaApp::kOpenKey, planFile.toStdString()}};
    if (!handed.empty()) {
        switch (incoming.offer(handed)) {
            case HandOff::delivered: return 0;
            case HandOff::refused:
                std::cerr << "nakshara: the running window did not take the plot link (more than "
                          << (kMaxHandedLink >> 10) << " KB, or not readable); nothing was changed there\n";
                return 2;
            case HandOff::none: break;
        }
    }
    incoming.listen();

    // 4. The store, the family link and the window; init, then the shared profile.
    PlanStore store(&settings);
    TarviLink tarvi;
    NaksharaApp window(store, settings, tarvi, link);
    installTarviLink(&window, tarvi, store, settings);
    // A save the disk does not take is told once; the inputs stay in the window.
    tellSettingsFailures(&window, settings);
    incoming.onNewLink([&window](const LinkMap& l) { window.applyNewLink(l); });
    window.show();
    window.start([&window, &store, &settings, planFile] {
        hookUpTarvi(store, &settings, &window);
        if (!planFile.isEmpty()) window.applyNewLink({{NaksharaApp::kOpenKey, planFile.toStdString()}});
    });
    return qapp.exec();
}

}  // namespace nak::app
