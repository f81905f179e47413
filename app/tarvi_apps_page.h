#pragma once
// The family apps page: connect card (share the profile), updates card, and
// one tile per sibling app. It follows the registry's changes while open.
#include <QPointer>
#include <QWidget>
#include <optional>
#include <set>
#include <string>

#include "link/tarvi_link.h"
#include "link/tarvi_update.h"

class QVBoxLayout;
class QScrollArea;

namespace nak::app {

class TarviAppsPage : public QWidget {
    Q_OBJECT
public:
    explicit TarviAppsPage(TarviLink& link, QWidget* parent = nullptr);

    bool checking() const { return checking_; }
    const TarviDetails& details() const { return details_; }
    const std::optional<TarviUpdate>& selfUpdate() const { return self_; }
    // Checks for updates again (the refresh button, and each return to the foreground).
    void checkForUpdates();

    // Closes the page and gives the focus back to what opened it.
    void closePage();
    void setOpener(QWidget* w) { opener_ = w; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void load();
    void rebuild();
    QWidget* connectCard();
    QWidget* updatesCard();
    QWidget* appTile(const TarviApp& app, bool available);
    void connectApps();
    TarviLink& link_;

    std::optional<std::set<std::string>> available_;
    TarviDetails details_;
    bool connecting_ = false, checking_ = false;
    std::optional<TarviUpdate> self_;
    std::vector<TarviUpdate> others_;
    QVBoxLayout* list_ = nullptr;
    int generation_ = 0;
    QPointer<QWidget> opener_;  // drops answers for a page that was rebuilt or closed
};

}  // namespace nak::app
