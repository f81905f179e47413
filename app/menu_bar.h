#pragma once
// The window's menu bar: File, Edit, View and Help, with the standard
// shortcuts. Every entry is made from its English text and translated again
// whenever the language changes.
//
// Adding an entry from another feature: in `wireMenus` (app/window_menus.cpp)
// call, once,
//     menus.add(MenuPlace::FileExport, TN("Export report…"), [&w] { … });
//     menus.add(MenuPlace::FileExportMenu, TN("DXF…"), [&w] { … });   // File ▸ Export ▸
//     QMenu* units = menus.addMenu(MenuPlace::View, TN("Units"));      // a submenu
//     menus.addTo(units, TN("Feet"), [&w] { … })->setCheckable(true);
// Entries of one place keep the order they were added in.
#include <QKeySequence>
#include <QObject>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace nak::app {

// Where an added entry goes.
enum class MenuPlace {
    FileExport,      // File, after "Export drawing…", before "Print…"
    FileExportMenu,  // File ▸ Export ▸ (the submenu shows with its first entry)
    Edit,            // the end of Edit
    View,            // View, after the theme and the language
    Help,            // Help, before "About"
};

// The standard entries, which the window connects.
enum class MenuCommand {
    NewPlan, Open, Save, SaveAs, ExportDrawing, Print, Quit,
    Undo, Redo, CopyTable,
    Tab1, Tab2, Tab3, Tab4, Theme,
    Shortcuts, About,
    Count
};

class AppMenus : public QObject {
public:
    // Builds the menus into window's menu bar.
    explicit AppMenus(QMainWindow* window);
    ~AppMenus() override;

    QAction* action(MenuCommand c) const { return actions_[static_cast<size_t>(c)]; }
    // Calls fn when the entry is chosen (or its shortcut pressed).
    void connectCommand(MenuCommand c, std::function<void()> fn);

    QAction* add(MenuPlace place, const char* english, std::function<void()> fn, const QKeySequence& key = {});
    QMenu* addMenu(MenuPlace place, const char* english);
    QAction* addTo(QMenu* menu, const char* english, std::function<void()> fn, const QKeySequence& key = {});

    QMenu* fileMenu() const { return file_; }
    QMenu* recentMenu() const { return recent_; }
    QMenu* exportMenu() const { return export_; }
    QMenu* editMenu() const { return edit_; }
    QMenu* viewMenu() const { return view_; }
    QMenu* languageMenu() const { return language_; }
    QMenu* helpMenu() const { return help_; }

    // Labels every entry again in the current language; runs the refreshers.
    void retranslate();
    // Runs after each retranslate (for entries whose text changes, such as
    // "Undo Length").
    void onRetranslate(std::function<void()> fn) { refreshers_.push_back(std::move(fn)); }
    // The English text an entry was made from.
    static QString englishOf(const QAction* a);

    // Every shortcut of the menus as (entry text, key text), in menu order.
    std::vector<std::pair<QString, QString>> shortcutList() const;

private:
    QAction* make(QMenu* menu, QAction* before, const char* english, const QKeySequence& key);
    QMenu* menuIn(QMenu* parent, QAction* before, const char* english);
    QAction* anchor(MenuPlace place) const;
    void fillLanguages();

    QMainWindow* window_;
    QMenu *file_, *recent_, *export_, *edit_, *view_, *language_, *help_;
    QAction *fileExportEnd_, *editEnd_, *viewEnd_, *helpEnd_;
    std::array<QAction*, static_cast<size_t>(MenuCommand::Count)> actions_{};
    std::vector<std::function<void()>> refreshers_;
    int langListener_ = -1;
};

}  // namespace nak::app
