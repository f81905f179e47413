/*
 * Builds the menu bar once and keeps it in step with the language. Each translatable entry carries
 * its English text as a property; the constructor creates the entries without labels, and
 * retranslate() then fills them in from that property, as it does again on each language change.
 * Entries added later are labelled at once and picked up by the same pass. Their positions come
 * from anchor actions that the constructor leaves in the menus, so it must have run before
 * anything is added.
 */
#include "app/menu_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/text.h"

namespace nak::app {
namespace {

// Name of the property holding an entry's English text. An action without it, such as a separator
// or a language name, keeps its text through retranslate().
constexpr const char* kEnglish = "nakEnglish";

// The platform's key for a standard command, or the common one where the
// platform names none (Quit and Save as under some desktops).
QKeySequence standard(QKeySequence::StandardKey key, const char* otherwise) {
    const QKeySequence k(key);
    return k.isEmpty() ? QKeySequence(QString::fromLatin1(otherwise)) : k;
}

// Counts from 0: i = 0 gives Ctrl+1 and i = 3 gives Ctrl+4.
QKeySequence ctrlDigit(int i) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)); }

// Depth first, in menu order: a submenu's own action is handed to fn before the entries inside it,
// so titles of submenus are visited too.
void visitActions(QMenu* menu, const std::function<void(QAction*)>& fn) {
    for (QAction* a : menu->actions()) {
        fn(a);
        if (a->menu()) visitActions(a->menu(), fn);
    }
}

}  // namespace

AppMenus::AppMenus(QMainWindow* window) : QObject(window), window_(window) {
    QMenuBar* bar = window->menuBar();
    auto top = [&](const char* english) {
        QMenu* m = bar->addMenu(QString());
        m->menuAction()->setProperty(kEnglish, QString::fromUtf8(english));
        return m;
    };
    auto set = [this](MenuCommand c, QAction* a) { actions_[static_cast<size_t>(c)] = a; };

    // File
    file_ = top(TN("File"));
    set(MenuCommand::NewPlan, make(file_, nullptr, TN("New plan"), standard(QKeySequence::New, "Ctrl+N")));
    set(MenuCommand::Open, make(file_, nullptr, TN("Open…"), standard(QKeySequence::Open, "Ctrl+O")));
    recent_ = menuIn(file_, nullptr, TN("Open recent"));
    file_->addSeparator();
    set(MenuCommand::Save, make(file_, nullptr, TN("Save"), standard(QKeySequence::Save, "Ctrl+S")));
    set(MenuCommand::SaveAs, make(file_, nullptr, TN("Save as…"), standard(QKeySequence::SaveAs, "Ctrl+Shift+S")));
    file_->addSeparator();
    set(MenuCommand::ExportDrawing, make(file_, nullptr, TN("Export drawing…"), QKeySequence()));
    fileExportEnd_ = file_->addSeparator();
    fileExportEnd_->setVisible(false);  // only a place to insert before
    // Sits before the hidden separator and stays hidden itself until add() or addMenu() puts
    // something in it, so no empty submenu is shown.
    export_ = menuIn(file_, fileExportEnd_, TN("Export"));
    export_->menuAction()->setVisible(false);
    set(MenuCommand::Print, make(file_, nullptr, TN("Print…"), standard(QKeySequence::Print, "Ctrl+P")));
    file_->addSeparator();
    set(MenuCommand::Quit, make(file_, nullptr, TN("Quit"), standard(QKeySequence::Quit, "Ctrl+Q")));
    // On macOS the role moves the entry into the application menu; setting it outright avoids a
    // guess from the text, which changes with the language.
    action(MenuCommand::Quit)->setMenuRole(QAction::QuitRole);

    // Edit
    edit_ = top(TN("Edit"));
    set(MenuCommand::Undo, make(edit_, nullptr, TN("Undo"), standard(QKeySequence::Undo, "Ctrl+Z")));
    set(MenuCommand::Redo, make(edit_, nullptr, TN("Redo"), standard(QKeySequence::Redo, "Ctrl+Shift+Z")));
    edit_->addSeparator();
    set(MenuCommand::CopyTable, make(edit_, nullptr, TN("Copy table"), QKeySequence()));
    // A hidden anchor: later Edit entries are inserted before it and so follow one another in the
    // order they were added.
    editEnd_ = edit_->addSeparator();
    editEnd_->setVisible(false);

    // View
    view_ = top(TN("View"));
    const std::array<const char*, 4> tabs = {TN("Plot"), TN("Plan"), TN("Details"), TN("3D & services")};
    // Relies on Tab1 to Tab4 being consecutive in MenuCommand: i = 2 gives Tab3, "Details" and
    // Ctrl+3.
    for (int i = 0; i < 4; ++i) set(MenuCommand(int(MenuCommand::Tab1) + i), make(view_, nullptr, tabs[size_t(i)], ctrlDigit(i)));
    view_->addSeparator();
    set(MenuCommand::Theme, make(view_, nullptr, TN("Toggle theme"), QKeySequence()));
    language_ = menuIn(view_, nullptr, TN("Language"));
    fillLanguages();
    viewEnd_ = view_->addSeparator();
    viewEnd_->setVisible(false);

    // Help
    help_ = top(TN("Help"));
    set(MenuCommand::Shortcuts, make(help_, nullptr, TN("Keyboard shortcuts"), standard(QKeySequence::HelpContents, "F1")));
    // Unlike the other end marks this separator stays visible, so added Help entries stand above
    // the line and "About" below it.
    helpEnd_ = help_->addSeparator();
    set(MenuCommand::About, make(help_, nullptr, TN("About"), QKeySequence()));
    action(MenuCommand::About)->setMenuRole(QAction::AboutRole);

    // Comes after all the entries exist, because it gives them their first labels and ticks the
    // current language.
    retranslate();
    langListener_ = addLangListener([this] { retranslate(); });
}

// The listener captures this object, so it must be removed before the object is gone.
AppMenus::~AppMenus() { removeLangListener(langListener_); }

// Leaves the text empty for the caller: the constructor relies on retranslate(), while add() and
// addTo() set it themselves. A null before appends to the end of the menu. The menu owns the
// action.
QAction* AppMenus::make(QMenu* menu, QAction* before, const char* english, const QKeySequence& key) {
    auto* a = new QAction(menu);
    a->setProperty(kEnglish, QString::fromUtf8(english));
    if (!key.isEmpty()) a->setShortcut(key);
    // Shortcuts work wherever the focus is in the window, menus closed.
    a->setShortcutContext(Qt::WindowShortcut);
    menu->insertAction(before, a);
    return a;
}

QMenu* AppMenus::menuIn(QMenu* parent, QAction* before, const char* english) {
    auto* m = new QMenu(parent);
    m->menuAction()->setProperty(kEnglish, QString::fromUtf8(english));
    parent->insertMenu(before, m);
    return m;
}

void AppMenus::fillLanguages() {
    // Action groups are exclusive by default, so choosing one language unticks the last.
    auto* group = new QActionGroup(language_);
    for (const LangRow& l : kLangs) {
        QAction* a = language_->addAction(plain(qs(l.name)));
        a->setCheckable(true);
        // The code is what retranslate() compares with the current language to set the tick.
        a->setData(qs(l.code));
        group->addAction(a);
        const std::string code(l.code);
        connect(a, &QAction::triggered, this, [code] { setLang(code, nullptr); });
    }
}

// May be called more than once for a command; the callbacks then all run, in the order they were
// connected. An empty fn is ignored. Count is not a command and has no slot in the array.
void AppMenus::connectCommand(MenuCommand c, std::function<void()> fn) {
    connect(action(c), &QAction::triggered, this, [fn = std::move(fn)] {
        if (fn) fn();
    });
}

QAction* AppMenus::anchor(MenuPlace place) const {
    switch (place) {
    // Added entries go ahead of the Export submenu, whether or not it is showing, and so directly
    // after "Export drawing…".
    case MenuPlace::FileExport: return export_->menuAction();
    case MenuPlace::Edit: return editEnd_;
    case MenuPlace::View: return viewEnd_;
    case MenuPlace::Help: return helpEnd_;
    case MenuPlace::FileExportMenu: break;
    }
    return nullptr;
}

QAction* AppMenus::add(MenuPlace place, const char* english, std::function<void()> fn, const QKeySequence& key) {
    if (place == MenuPlace::FileExportMenu) {
        export_->menuAction()->setVisible(true);
        return addTo(export_, english, std::move(fn), key);
    }
    QMenu* menu = place == MenuPlace::FileExport ? file_
                  : place == MenuPlace::Edit     ? edit_
                  : place == MenuPlace::View     ? view_
                                                 : help_;
    QAction* a = make(menu, anchor(place), english, key);
    // The constructor's labelling pass is already over, so the text is set here; later language
    // changes reach it through the stored English.
    a->setText(plain(T(english)));
    connect(a, &QAction::triggered, this, [fn = std::move(fn)] {
        if (fn) fn();
    });
    return a;
}

QMenu* AppMenus::addMenu(MenuPlace place, const char* english) {
    if (place == MenuPlace::FileExportMenu) {
        export_->menuAction()->setVisible(true);
        QMenu* m = menuIn(export_, nullptr, english);
        m->setTitle(T(english));
        return m;
    }
    QMenu* parent = place == MenuPlace::FileExport ? file_
                    : place == MenuPlace::Edit     ? edit_
                    : place == MenuPlace::View     ? view_
                                                   : help_;
    QMenu* m = menuIn(parent, anchor(place), english);
    m->setTitle(T(english));
    return m;
}

// Appends without touching the menu's visibility; showing the Export submenu is left to add() and
// addMenu().
QAction* AppMenus::addTo(QMenu* menu, const char* english, std::function<void()> fn, const QKeySequence& key) {
    QAction* a = make(menu, nullptr, english, key);
    a->setText(plain(T(english)));
    connect(a, &QAction::triggered, this, [fn = std::move(fn)] {
        if (fn) fn();
    });
    return a;
}

QString AppMenus::englishOf(const QAction* a) { return a ? a->property(kEnglish).toString() : QString(); }

void AppMenus::retranslate() {
    auto label = [](const QString& english) { return plain(T(english.toStdString())); };
    for (QAction* top : window_->menuBar()->actions()) {
        // The menus open with Alt and their first letter where it is a Latin
        // one; a title in another script keeps its word whole (a mark inside
        // an Indic word would break its shaping) and carries the English
        // initial after it, "फ़ाइल (F)", which Alt opens it with.
        const QString e = englishOf(top);
        if (!e.isEmpty()) {
            const QString shown = label(e);
            // An empty label is tested first, as shown[0] needs a character. Accented Latin
            // letters lie above 0x80 and so take the bracketed form as well.
            const bool latin = !shown.isEmpty() && shown[0].unicode() < 0x80 && shown[0].isLetter();
            top->setText(latin        ? QStringLiteral("&") + shown
                         : shown.isEmpty() ? shown
                                           : shown + QStringLiteral(" (&") + e.left(1).toUpper() + QStringLiteral(")"));
        }
        if (!top->menu()) continue;
        visitActions(top->menu(), [&](QAction* a) {
            const QString en = englishOf(a);
            if (!en.isEmpty()) a->setText(label(en));
        });
    }
    // Ticks are set from the language in force, not from the click, so a change made elsewhere
    // shows here too.
    const std::string now = appLang();
    for (QAction* a : language_->actions()) a->setChecked(a->data().toString().toStdString() == now);
    // Last, so that a refresher can replace the plain label just set with its own text.
    for (const auto& fn : refreshers_) fn();
}

std::vector<std::pair<QString, QString>> AppMenus::shortcutList() const {
    std::vector<std::pair<QString, QString>> out;
    for (QAction* top : window_->menuBar()->actions()) {
        if (!top->menu()) continue;
        visitActions(top->menu(), [&](QAction* a) {
            // Menu labels write a literal ampersand doubled, so it is halved for reading: "3D &&
            // services" becomes "3D & services". Names come out in the current language.
            if (!a->shortcut().isEmpty() && !a->menu())
                out.emplace_back(QString(a->text()).replace(QStringLiteral("&&"), QStringLiteral("&")),
                                 a->shortcut().toString(QKeySequence::NativeText));
        });
    }
    return out;
}

}  // namespace nak::app
