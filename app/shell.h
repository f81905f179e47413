#pragma once
// The window's content: title bar (language menu, theme toggle, overflow
// menu), the four tabs as a rail or a bottom bar, and the current page on the
// page background.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QStackedWidget;
class QToolButton;
class QFrame;
class QMenu;
class QScrollArea;

namespace nak {
class PlanStore;
class TarviLink;
}

namespace nak::app {

class NavBar;
class StoreListener;
class ElidedLabel;

// What the shell needs from the window that holds it.
struct ShellHost {
    std::function<bool()> dark;
    std::function<void()> toggleTheme;
    std::function<void(const std::string&)> setLanguage;
    // The family's web service address, for the about box (may be empty).
    std::function<QString()> serviceBase;
    // The window's New plan, which the overflow menu's "Start a new plot"
    // runs (the store's reset when not given).
    std::function<void()> newPlan;
};

class HomeShell : public QWidget {
public:
    static constexpr int kWideWidth = 800;
    // The narrowest the window gets: the title bar and the bottom bar fit.
    static constexpr int kMinWidth = 360;
    enum Tab { PlotTab = 0, PlanTab = 1, DetailsTab = 2, ServicesTab = 3 };

    HomeShell(PlanStore& store, TarviLink& link, ShellHost host, bool openOnPlan, QWidget* parent = nullptr);
    ~HomeShell() override;

    int currentTab() const { return tab_; }
    void setTab(int index);
    bool isWide() const { return wide_; }
    QString titleText() const;
    // Builds every label and page again (after a language or theme change);
    // the selected tab stays.
    void rebuild();
    // A later link was applied: show the plan.
    void linkApplied() { setTab(PlanTab); }

    // The page of a tab, built now if it has not been yet: at start only the
    // tab in front is built; the others follow in idle turns after its first
    // paint, or at once when they are asked for.
    QWidget* page(int index) const;
    // Whether every page has been built and laid out for the window's size.
    bool pagesReady() const { return warmed_ == 4; }
    // Completes a page that builds in steps (the Details page after a
    // change), for pictures and checks of the whole page.
    void finishPage(int index) const;
    NavBar* rail() const { return rail_; }
    NavBar* bottomBar() const { return bottom_; }
    QToolButton* languageButton() const { return langButton_; }
    QToolButton* themeButton() const { return themeButton_; }
    QToolButton* overflowButton() const { return moreButton_; }
    // The family apps button's place in the title bar.
    QWidget* appsSlot() const { return appsSlot_; }
    void startNewPlot();
    // Puts the keyboard focus on the first control of the current page.
    void focusPage();
    void showAbout();
    QString aboutText() const;
    // "Version 1.0.0 (425140) · Build date 23-10-2026", for the about box.
    static QString versionText();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void build();
    void showTab(int index);
    void applyWidth();
    void updateTitle();
    void tellHeadline();
    QWidget* makeTitleBar();
    QWidget* makePage(int index);
    QWidget* ensurePage(int index);
    // One idle turn of the warm-up: builds, or lays out and paints off
    // screen, the next page not in front.
    void warmNext();
    bool eventFilter(QObject* o, QEvent* e) override;

    PlanStore& store_;
    TarviLink& link_;
    ShellHost host_;
    int tab_;
    bool wide_ = true;
    QWidget* content_ = nullptr;
    ElidedLabel* titleLabel_ = nullptr;
    QWidget* appsSlot_ = nullptr;
    QToolButton *langButton_ = nullptr, *themeButton_ = nullptr, *moreButton_ = nullptr;
    NavBar *rail_ = nullptr, *bottom_ = nullptr;
    QFrame* divider_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::array<QWidget*, 4> pageWidgets_{};
    std::array<QScrollArea*, 4> scrolls_{};
    std::array<bool, 4> laidOut_{};
    std::array<int, 4> paintedTo_{-1, -1, -1, -1};  // how far down a hidden page was painted
    int warmed_ = 0;       // pages built and laid out
    bool warming_ = false;  // a warm-up turn is queued
    bool fontsWarm_ = false;
    struct PageState {
        std::string floor = "Ground Floor";
        bool zoneMode = false;
        double canvasSpan = 60;
    } pageState_;
    std::unique_ptr<StoreListener> listener_;
    QString headline_;  // the last re-plan's figures a reader was told
};

}  // namespace nak::app
