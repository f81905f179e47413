// Pictures of every premise type that makes a site: the Plot page with its
// form, and the Plan page with the site card and its drawings, dark and light.
#include <QDir>

#include "app/app_window.h"
#include "tools/offscreen.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/site_card.h"
#include "app/shell.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace nak::app {

int grabSiteScreens(const QDir& dir, QSettingsStore& settings) {
    int saved = 0;
    for (bool dark : {true, false}) {
        for (const PremiseCase& c : sitePremises()) {
            PlanStore store(&settings);
            TarviLink tarvi;
            NaksharaApp w(store, settings, tarvi, {});
            showPlan(w, store, dark, QSize(1280, 800), c.set);
            settleFor(300);
            const QString stem = QStringLiteral("%1_%2").arg(c.name, dark ? "dark" : "light");
            saved += w.shell()->page(HomeShell::PlotTab)->grab().save(dir.filePath("siteplot_" + stem + ".png"));
            w.shell()->setTab(HomeShell::PlanTab);
            settleFor(300);
            saved += w.shell()->page(HomeShell::PlanTab)->grab().save(dir.filePath("siteplan_" + stem + ".png"));
            // The first sheet on the zoom page, as a tap opens it.
            SiteCard* card = nullptr;
            for (QWidget* c : w.shell()->page(HomeShell::PlanTab)->findChildren<QWidget*>())
                if (!card) card = dynamic_cast<SiteCard*>(c);
            if (card && !card->sheets().empty()) {
                PlanSheet* sheet = card->sheets().front();
                if (sheet->onZoom) sheet->onZoom(sheet->zoomTitle(), SheetPainter());
                settleFor(100);
                saved += w.grab().save(dir.filePath("sitezoom_" + stem + ".png"));
                if (auto* zoom = w.findChild<PlanZoomPage*>()) zoom->closePage();
                settleFor(30);
            }
            store.reset();
        }
    }
    return saved;
}

}  // namespace nak::app
