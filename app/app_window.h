#pragma once
// The one window: owns the store for the whole run, shows a progress
// indicator until the saved inputs are loaded, then the shell; keeps the theme
// mode (every start is dark) and remembers its size and position.
#include <QMainWindow>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QStackedWidget;

namespace nak {
class PlanStore;
class Settings;
class TarviLink;
}

namespace nak::app {

class HomeShell;
class AppMenus;
class PlanUndo;
class PlanFiles;

// The rectangle moved and shrunk as little as it takes to lie inside avail.
QRect fitInto(const QRect& wanted, const QRect& avail);

using Link = std::map<std::string, std::string>;

class NaksharaApp : public QMainWindow {
public:
    // `store` is created with its defaults and not yet initialised; `settings`
    // keeps the language and the window's size and position.
    // `tarvi` is the family link the apps button, the apps page and the
    // Details page's sibling-app card use.
    NaksharaApp(PlanStore& store, Settings& settings, TarviLink& tarvi, Link link, QWidget* parent = nullptr);
    ~NaksharaApp() override;

    // Loads the saved inputs and the link into the store (on the next turn of
    // the event loop), then shows the shell; `afterInit` runs once it has.
    void start(std::function<void()> afterInit = {});
    // A link that arrives while the program runs (asking first to save
    // changes); a link under kOpenKey opens that plan file.
    void applyNewLink(const Link& link);

    PlanStore& store() { return store_; }
    Settings& settings() { return settings_; }
    TarviLink& tarvi() { return tarvi_; }
    HomeShell* shell() const { return shell_; }
    // The menu bar and the undo history; made when the shell is.
    AppMenus* menus() const { return menus_; }
    PlanUndo* undo() const { return undo_; }
    // The plan's file, its title and the questions before it is replaced.
    PlanFiles* files() const { return files_; }
    // The link key a second start hands a plan file's path over in.
    static constexpr const char* kOpenKey = "nakshara.open";
    // File ▸ New plan (and the overflow menu's "Start a new plot"): every
    // input back to its default, one undo step; the tab stays.
    void newPlan();
    // Help ▸ Keyboard shortcuts: (entry, keys) pairs.
    void showShortcuts(const std::vector<std::pair<QString, QString>>& list);
    bool isDark() const { return dark_; }
    void setDark(bool dark);
    void toggleTheme() { setDark(!dark_); }
    void setLanguage(const std::string& code);
    int linkCounter() const { return linkCounter_; }
    // The settings key of the window's size and position.
    static constexpr const char* kGeometryKey = "window.geometry";
    QString serviceBase() const;

protected:
    void closeEvent(QCloseEvent*) override;
    // Ctrl+Z and its like undo the plan, also while a text box has the focus.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyTheme();
    // A size or position that does not fit the screen is moved and shrunk onto it.
    void fitOnScreen();

    PlanStore& store_;
    Settings& settings_;
    TarviLink& tarvi_;
    Link link_;
    bool dark_ = true;
    int linkCounter_ = 0;
    int langListener_ = -1;
    int unitsListener_ = -1;
    QStackedWidget* stack_;
    HomeShell* shell_ = nullptr;
    AppMenus* menus_ = nullptr;
    PlanUndo* undo_ = nullptr;
    PlanFiles* files_ = nullptr;
};

}  // namespace nak::app
