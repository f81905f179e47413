// Pictures of the menus and of the question asked before a plan with
// changes is replaced: the window with each menu open, Open recent, the
// keyboard shortcuts and the Save / Discard / Cancel question, in English and
// Hindi, dark and light.
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include "app/app_window.h"
#include "app/menu_bar.h"
#include "tools/offscreen.h"
#include "app/plan_files.h"
#include "app/shell.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_service.h"
#include "store/plan_store.h"

namespace nak::app {
namespace {

// The window with menu open below its title in the menu bar, drawn together.
QImage withMenu(NaksharaApp& w, QMenu* menu, QPoint at) {
    menu->popup(w.mapToGlobal(at));
    settleFor(50);
    QImage img = w.grab().toImage();
    QPainter p(&img);
    p.drawPixmap(at, menu->grab());
    p.end();
    menu->hide();
    return img;
}

QPoint below(NaksharaApp& w, QMenu* menu) {
    const QRect r = w.menuBar()->actionGeometry(menu->menuAction());
    return w.menuBar()->mapTo(&w, r.bottomLeft());
}

}  // namespace

int grabDocumentScreens(const QDir& dir, QSettingsStore& settings) {
    int saved = 0;
    for (const char* lang : {"en", "hi"}) {
        setLang(lang, &settings);
        for (bool dark : {true, false}) {
            PlanStore store(&settings);
            TarviLink tarvi;
            NaksharaApp w(store, settings, tarvi, {});
            showPlan(w, store, dark, QSize(1280, 800), [](SavedInput& s) { s.length = 52; });
            w.files()->writeTo(dir.filePath("sample plot.nakshara"));
            store.update([](SavedInput& s) { s.breadth = 70; });
            settleFor(50);
            const QString stem = QStringLiteral("%1_%2").arg(lang, dark ? "dark" : "light");
            AppMenus* m = w.menus();
            for (auto [menu, name] : {std::pair{m->fileMenu(), "file"}, std::pair{m->editMenu(), "edit"},
                                      std::pair{m->viewMenu(), "view"}, std::pair{m->helpMenu(), "help"}})
                saved += withMenu(w, menu, below(w, menu)).save(dir.filePath(QStringLiteral("menu_%1_%2.png").arg(name, stem)));
            emit m->recentMenu()->aboutToShow();
            saved += m->recentMenu()->grab().save(dir.filePath("menu_recent_" + stem + ".png"));
            // The question, shown and grabbed, then answered Cancel.
            QTimer::singleShot(100, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    QImage img = w.grab().toImage();
                    QPainter p(&img);
                    p.drawPixmap(w.rect().center() - box->rect().center(), box->grab());
                    p.end();
                    saved += img.save(dir.filePath("question_" + stem + ".png"));
                    box->reject();
                }
            });
            w.files()->maySetAside();
        }
    }
    setLang("en", &settings);
    QFile::remove(dir.filePath("sample plot.nakshara"));
    return saved;
}

}  // namespace nak::app
