// Pictures of the Details and 3D & services tabs for the default home and a
// retail shop with a home above, in English and Tamil, dark and light.
#include <QDir>

#include "app/app_window.h"
#include "tools/offscreen.h"
#include "app/shell.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace nak::app {

int saveTabScreenshots(QSettingsStore& settings, const QDir& dir) {
    int saved = 0;
    for (const char* lang : {"en", "ta"}) {
        setLang(lang, &settings);
        for (bool dark : {true, false}) {
            for (int kind = 0; kind < 4; ++kind) {
                // The home, the retail shop, and the home in a narrow window
                // and in the narrowest one.
                const bool retail = kind == 1;
                const QSize size = kind == 2 ? QSize(700, 900) : kind == 3 ? QSize(360, 760) : QSize(1280, 800);
                PlanStore store(&settings);
                TarviLink tarvi;
                NaksharaApp w(store, settings, tarvi, {});
                w.setDark(dark);
                w.resize(size);
                startShown(w);
                store.reset();
                if (retail)
                    store.update([](SavedInput& in) {
                        in.biz = "retail";
                        in.floors = 3;
                        in.homeAbove = 1;
                    });
                const QString stem = QStringLiteral("%1_%2_%3")
                                         .arg(kind == 0 ? "home" : kind == 1 ? "retail" : kind == 2 ? "home700" : "home360", lang,
                                              dark ? "dark" : "light");
                for (int tab : {int(HomeShell::DetailsTab), int(HomeShell::ServicesTab)}) {
                    w.shell()->setTab(tab);
                    w.shell()->finishPage(tab);
                    settleFor(30);
                    const QString name = tab == HomeShell::DetailsTab ? "details" : "build";
                    saved += w.grab().save(dir.filePath(name + "_window_" + stem + ".png"));
                    saved += w.shell()->page(tab)->grab().save(dir.filePath(name + "page_" + stem + ".png"));
                }
            }
        }
    }
    return saved;
}

}  // namespace nak::app
