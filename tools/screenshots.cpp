// Pictures of the window for looking it over: every combination of language,
// theme and size, grabbed offscreen with settings in a throw-away folder.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <iostream>

#include "app/app_window.h"
#include "app/components/inputs.h"
#include "app/pages/plan_drawing_card.h"
#include "app/pages/plan_screen.h"
#include "app/pages/plan_zoom.h"
#include "app/pages/room_edit_layer.h"
#include "app/pages/plot_screen.h"
#include "app/pages/plot_section.h"
#include "app/shell.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"
#include "tools/offscreen.h"
#include "tools/shots.h"

namespace nak::app {

// Defined in other source files; each result is added to the count of saved pictures.
int saveTabScreenshots(QSettingsStore& settings, const QDir& dir);
int grabSiteScreens(const QDir& dir, QSettingsStore& settings);
int grabDocumentScreens(const QDir& dir, QSettingsStore& settings);

namespace {

void settle(int ms = 30) { settleFor(ms); }

// The Plan tab: the window on it, the whole page in either drawing mode,
// and the zoom page of its drawing.
int grabPlanTab(NaksharaApp& w, const QDir& dir, const QString& stem) {
    // save() gives true or false, so each picture written adds 1 and a failed one adds 0.
    int saved = 0;
    w.shell()->setTab(HomeShell::PlanTab);
    settle();
    saved += w.grab().save(dir.filePath("plan_" + stem + ".png"));
    auto* plan = dynamic_cast<PlanScreen*>(w.shell()->page(HomeShell::PlanTab));
    if (!plan) return saved;
    saved += plan->grab().save(dir.filePath("planpage_" + stem + ".png"));
    plan->setZoneMode(true);
    settle();
    saved += plan->drawingCard()->grab().save(dir.filePath("planzones_" + stem + ".png"));
    // Zone mode goes off again here so that the room and zoom pictures below show the ordinary
    // drawing.
    plan->setZoneMode(false);
    settle();
    // A room chosen from the keyboard: its outline, verdict and line.
    RoomEditLayer* layer = plan->drawingCard()->editLayer();
    // Without an editable layer there is no planedit picture, and the count is simply one lower.
    if (layer && layer->editable()) {
        // Focus is given with the reason Qt uses for the Tab key, so the layer can tell it from a
        // mouse click.
        layer->setFocus(Qt::TabFocusReason);
        layer->select(2);
        settle();
        saved += plan->drawingCard()->grab().save(dir.filePath("planedit_" + stem + ".png"));
    }
    PlanZoomPage* zoom = plan->drawingCard()->openZoom();
    settle();
    // The zoom page is asked for its own edit layer, so the room is selected there again.
    if (zoom->editLayer() && zoom->editLayer()->editable()) zoom->editLayer()->select(2);
    settle();
    saved += w.grab().save(dir.filePath("zoom_" + stem + ".png"));
    zoom->view()->zoomBy(1.5);
    zoom->view()->zoomBy(1.5);
    settle();
    saved += w.grab().save(dir.filePath("zoomin_" + stem + ".png"));
    zoom->closePage();
    settle();
    w.shell()->setTab(HomeShell::PlotTab);
    return saved;
}

}  // namespace

// Gives the exit code: 2 when the folder cannot be made or no picture was saved, otherwise 0. Here
// argv[0] is the command word, as main passes argv + 1.
int saveScreenshots(int, char** argv, const char* dirArg) {
    // Declared first so that it is destroyed last, after every window and the settings.
    const auto qapp = offscreenApplication(argv);
    QDir dir(QString::fromLocal8Bit(dirArg));
    if (!dir.mkpath(".")) {
        std::cerr << "nakshara-shots: screenshot: cannot make " << dirArg << "\n";
        return 2;
    }
    // The folder is deleted when tmp goes out of scope; settings is declared after it and so is
    // destroyed before its folder.
    QTemporaryDir tmp;
    QSettingsStore settings(tmp.filePath("settings.ini"));
    initI18n(&settings);
    int saved = 0;
    for (const char* lang : {"en", "hi", "ta"}) {
        setLang(lang, &settings);
        for (bool dark : {true, false}) {
            for (QSize size : {QSize(1280, 800), QSize(700, 900)}) {
                // Each combination gets its own store and window, 3 languages x 2 themes x 2 sizes
                // = 12 in all. The window is declared last because it uses the store and the link,
                // and so is destroyed before them.
                PlanStore store(&settings);
                TarviLink tarvi;
                NaksharaApp w(store, settings, tarvi, {});
                w.setDark(dark);
                w.resize(size);
                startShown(w);
                settle();
                // For Hindi, dark, at the first size this gives "hi_dark_1280x800", so the first
                // picture is window_hi_dark_1280x800.png.
                const QString stem = QStringLiteral("%1_%2_%3x%4")
                                         .arg(lang, dark ? "dark" : "light")
                                         .arg(size.width())
                                         .arg(size.height());
                saved += w.grab().save(dir.filePath("window_" + stem + ".png"));
                // The whole Plot page, top to bottom.
                QWidget* page = w.shell()->page(HomeShell::PlotTab);
                saved += page->grab().save(dir.filePath("plotpage_" + stem + ".png"));
                // A length the box does not take: its outline and range.
                if (auto* plot = dynamic_cast<PlotScreen*>(page)) {
                    QLineEdit* length = plot->plotSection()->lengthBox()->field();
                    length->setFocus();
                    length->setText(QStringLiteral("3"));
                    // setText() does not emit textEdited, which Qt keeps for typing by the user,
                    // so it is emitted by hand to make the box react as if 3 had been typed.
                    emit length->textEdited(length->text());
                    settle();
                    saved += plot->plotSection()->grab().save(dir.filePath("plotbox_" + stem + ".png"));
                    // The field loses focus and the event loop runs before the Plan tab is
                    // grabbed, so the box has handled being left by then.
                    length->clearFocus();
                    settle();
                }
                saved += grabPlanTab(w, dir, stem);
            }
        }
    }
    saved += saveTabScreenshots(settings, dir);
    // The loop above ends in Tamil, and grabSiteScreens sets no language of its own, so English is
    // chosen before it runs.
    setLang("en", &settings);
    saved += grabSiteScreens(dir, settings);
    saved += grabDocumentScreens(dir, settings);
    std::cout << saved << " pictures in " << dir.absolutePath().toStdString() << "\n";
    // A single saved picture is enough for 0; the printed count shows whether some are absent.
    return saved ? 0 : 2;
}

}  // namespace nak::app
