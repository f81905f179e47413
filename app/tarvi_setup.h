#pragma once
// Joins the family link to the window: the service base and settings, the
// default browser, short messages at the bottom of the window, the exit hook
// of a waiting update, and this program's details for the shared profile.
#include <QFrame>
#include <memory>

#include "link/tarvi_env.h"

class QLabel;
class QPushButton;

namespace nak {
class PlanStore;
class QSettingsStore;
class Settings;
class TarviLink;
}

namespace nak::app {

// A short message at the bottom of a window, with an optional action.
class TarviNoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit TarviNoticeBar(QWidget* window);
    void show(const TarviNotice& n);
    QString text() const;
    QPushButton* actionButton() const { return action_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void place();
    QLabel* label_;
    QPushButton* action_;
    QPushButton* close_;
    std::function<void()> run_;
    int shown_ = 0;
};

// Configures `link` for `window`: the window's messages, the browser, the
// program's settings and this plan's details for the shared profile.
void installTarviLink(QWidget* window, TarviLink& link, PlanStore& store, Settings& settings);

// The first time a save of `settings` fails (the settings cannot be written
// at all), `window` says so once in a short message; the inputs stay in the
// window for the rest of the run.
void tellSettingsFailures(QWidget* window, QSettingsStore& settings);

}  // namespace nak::app
