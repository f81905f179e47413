/*
 * Builds the main window and ties the plan store, its file, undo history, menus and shell
 * together. The constructor puts up only a busy bar and registers for language and unit changes;
 * start() then loads the store on the next turn of the event loop and creates the undo, file, menu
 * and shell objects. Until then those pointers are null, which is why the other methods test them.
 * Theme, language and unit changes end in a rebuild of the shell. Closing the window or applying a
 * link's inputs first asks the file object whether the plan may be set aside.
 */
#include "app/app_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/components/wheel_guard.h"
#include "app/menu_bar.h"
#include "app/plan_files.h"
#include "app/plan_undo.h"
#include "app/components/keyboard.h"
#include "app/shell.h"
#include "app/window_menus.h"
#include "app/text.h"
#include "app/theme.h"
#include "settings/settings.h"
#include "store/plan_store.h"

namespace nak::app {

NaksharaApp::NaksharaApp(PlanStore& store, Settings& settings, TarviLink& tarvi, Link link, QWidget* parent)
    : QMainWindow(parent), store_(store), settings_(settings), tarvi_(tarvi), link_(std::move(link)) {
    installAccessibility();
    WheelGuard::install();
    installKeyboardRoutes();
    setWindowTitle(T("Vediza Nakshara"));
    applyTheme();
    stack_ = new QStackedWidget(this);
    auto* loading = new QWidget(stack_);
    auto* col = new QVBoxLayout(loading);
    auto* bar = new QProgressBar(loading);
    // A range of 0 to 0 makes Qt show a moving busy bar with no percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(220);
    col->addStretch(1);
    col->addWidget(bar, 0, Qt::AlignCenter);
    col->addStretch(1);
    stack_->addWidget(loading);
    setCentralWidget(stack_);
    QByteArray geometry;
    try {
        if (auto text = settings_.readText(kGeometryKey)) geometry = QByteArray::fromBase64(QByteArray::fromStdString(*text));
    } catch (...) {
        // unreadable settings: the default size
    }
    // restoreGeometry() returns false on bytes it cannot use, so a missing, unreadable or damaged
    // value ends in the default size. The fit runs in either case, since a stored position may
    // belong to a screen that is gone.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) resize(1280, 800);
    fitOnScreen();
    // A language chosen anywhere rebuilds the window in it; the tab stays.
    // Units chosen anywhere rebuild the window in them; the plan stays.
    unitsListener_ = addUnitsListener([this] {
        if (shell_) shell_->rebuild();
    });
    // The id is kept for the destructor: the callback captures this and must not outlive the
    // window. Before start() has run there is no file object to compose the title, so the program
    // name is set again.
    langListener_ = addLangListener([this] {
        if (files_) files_->refresh();
        else setWindowTitle(T("Vediza Nakshara"));
        if (shell_) shell_->rebuild();
    });
}

// Shrinks first, so the later moves can always succeed. Example: 1280x800 at (1800, 100) on a
// 1920x1080 area at the origin has its right edge at 3079; moving that to 1919 puts the left edge
// at 640, and the top stays at 100.
QRect fitInto(const QRect& wanted, const QRect& avail) {
    if (avail.isEmpty()) return wanted;
    QRect r(wanted.topLeft(), wanted.size().boundedTo(avail.size()));
    // Moved onto the area: the far edges first, then the near ones win.
    if (r.right() > avail.right()) r.moveRight(avail.right());
    if (r.bottom() > avail.bottom()) r.moveBottom(avail.bottom());
    if (r.left() < avail.left()) r.moveLeft(avail.left());
    if (r.top() < avail.top()) r.moveTop(avail.top());
    return r;
}

// Picks the screen under the window's centre, or the primary one when the centre lies on none. The
// fit is done on the outer frame, so a title bar stays reachable too, and the margins are taken
// off again because setGeometry() expects the content rectangle.
void NaksharaApp::fitOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    // The frame around the window's content, where the system draws one.
    const QRect frame = frameGeometry(), inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QRect fitted = fitInto(inner.marginsAdded(margins), avail).marginsRemoved(margins);
    if (fitted != inner) setGeometry(fitted);
}

NaksharaApp::~NaksharaApp() {
    removeLangListener(langListener_);
    removeUnitsListener(unitsListener_);
}

// The timer is bound to this window, so the work is dropped if the window is destroyed first. The
// store is initialised before anything that uses it is built.
void NaksharaApp::start(std::function<void()> afterInit) {
    QTimer::singleShot(0, this, [this, afterInit] {
        store_.init(link_);
        const bool onPlan = link_.count("l") || link_.count("length");
        ShellHost host{[this] { return dark_; }, [this] { toggleTheme(); },
                       [this](const std::string& code) { setLanguage(code); },
                       [this] { return serviceBase(); }, [this] { newPlan(); }};
        // The order matters: the event filter tests undo_, PlanFiles takes a reference to it, and
        // wireMenus() runs once files, menus and shell are all set.
        undo_ = new PlanUndo(store_, this);
        qApp->installEventFilter(this);
        files_ = new PlanFiles(store_, *undo_, settings_, this);
        files_->reopenLast();
        menus_ = new AppMenus(this);
        shell_ = new HomeShell(store_, tarvi_, host, onPlan, stack_);
        wireMenus(*menus_, *this);
        stack_->addWidget(shell_);
        stack_->setCurrentWidget(shell_);
        shell_->focusPage();
        if (afterInit) afterInit();
    });
}

// An open request is handled alone: other keys in the same link are ignored. For other links, a
// refusal to set the plan aside leaves the store and linkCounter_ untouched.
void NaksharaApp::applyNewLink(const Link& link) {
    if (auto it = link.find(kOpenKey); it != link.end()) {
        if (files_) files_->openPath(QString::fromStdString(it->second));
        raise();
        activateWindow();
        return;
    }
    if (files_ && !files_->maySetAside()) return;
    store_.applyLink(link);
    ++linkCounter_;
    if (shell_) shell_->linkApplied();
}

// A focused text box claims its editing keys by accepting ShortcutOverride. Swallowing that event
// here leaves the key to the window's shortcuts. The filter sits on the whole application, so
// isAncestorOf() limits it to widgets inside this window, and dialogs keep their own undo.
bool NaksharaApp::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && undo_) {
        auto* key = static_cast<QKeyEvent*>(e);
        auto* w = qobject_cast<QWidget*>(watched);
        if ((key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) && w && isAncestorOf(w))
            return true;  // not taken by the box: the window's Undo and Redo entries get it
    }
    return QMainWindow::eventFilter(watched, e);
}

void NaksharaApp::newPlan() {
    if (files_) files_->newPlan();
    else store_.reset();
}

void NaksharaApp::showShortcuts(const std::vector<std::pair<QString, QString>>& list) {
    QString html = QStringLiteral("<table cellspacing='6'>");
    auto row = [&html](const QString& what, const QString& keys) {
        // Both texts are escaped because the box renders HTML, and passing them in one arg() call
        // keeps a percent sign in the first from being taken for a placeholder.
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    };
    for (const auto& [what, keys] : list) row(what, keys);
    row(T("Copy"), QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    html += QStringLiteral("</table>");
    QMessageBox box(this);
    box.setWindowTitle(T("Keyboard shortcuts"));
    box.setTextFormat(Qt::RichText);
    box.setText(html);
    box.exec();
}

// A missing or unreadable setting gives an empty string instead of an exception.
QString NaksharaApp::serviceBase() const {
    try {
        if (auto base = settings_.readText("tarvi.service_base")) return QString::fromStdString(*base);
    } catch (...) {
    }
    return QString();
}

void NaksharaApp::setDark(bool dark) {
    if (dark == dark_) return;
    // The old look fades out over the new one in 200 ms.
    QLabel* fade = nullptr;
    // The picture must be grabbed before the theme changes, or it would show the new look. The
    // label ignores the mouse so the rebuilt shell can be used during the fade.
    if (isVisible() && centralWidget()) {
        fade = new QLabel(this);
        fade->setPixmap(centralWidget()->grab());
        fade->setGeometry(centralWidget()->geometry());
        fade->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    dark_ = dark;
    applyTheme();
    if (shell_) shell_->rebuild();
    if (fade) {
        auto* opacity = new QGraphicsOpacityEffect(fade);
        fade->setGraphicsEffect(opacity);
        fade->show();
        fade->raise();
        auto* anim = new QPropertyAnimation(opacity, "opacity", fade);
        anim->setDuration(200);
        anim->setStartValue(1.0);
        anim->setEndValue(0.0);
        // Deleting the label also deletes the effect and the animation, which are its children.
        connect(anim, &QPropertyAnimation::finished, fade, &QObject::deleteLater);
        anim->start();
    }
}

// No rebuild is needed here, as the language listener from the constructor does it.
void NaksharaApp::setLanguage(const std::string& code) { setLang(code, &settings_); }

void NaksharaApp::applyTheme() {
    const HudTheme theme = buildHudTheme(dark_);
    qApp->setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
    setPalette(theme.palette);
}

// Ignoring the event keeps the window open. A failed write of the geometry does not stop the
// close; the bytes go through base64 because the settings hold text, and the constructor decodes
// them.
void NaksharaApp::closeEvent(QCloseEvent* e) {
    if (files_ && !files_->maySetAside()) {
        e->ignore();
        return;
    }
    try {
        settings_.writeText(kGeometryKey, saveGeometry().toBase64().toStdString());
    } catch (...) {
        // not remembered this time
    }
    QMainWindow::closeEvent(e);
}

}  // namespace nak::app
