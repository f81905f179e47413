#include "app/tarvi_setup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/text.h"
#include "link/tarvi_service.h"
#include "app/theme.h"
#include "i18n/i18n.h"
#include "link/qsettings_store.h"
#include "link/tarvi_installer.h"
#include "link/tarvi_link.h"
#include "store/plan_store.h"
#include "settings/settings.h"
#include "store/tarvi_profile.h"

namespace nak::app {

TarviNoticeBar::TarviNoticeBar(QWidget* window) : QFrame(window) {
    setObjectName("tarviNotice");
    const HudColors c = colorsOf(window);
    // The id selector keeps the border and background off the label and buttons inside.
    setStyleSheet(QStringLiteral("#tarviNotice{background:%1;border:1px solid %2;border-radius:8px;}")
                      .arg(c.surface.name(), c.outline.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 8, 8);
    label_ = new QLabel(this);
    label_->setFont(uiFont(14));
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
    action_ = new QPushButton(this);
    action_->setFlat(true);
    connect(action_, &QPushButton::clicked, this, [this] {
        hide();
        if (run_) run_();
    });
    row->addWidget(action_);
    close_ = new QPushButton(QStringLiteral("✕"), this);
    close_->setFlat(true);
    close_->setFixedWidth(30);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    row->addWidget(close_);
    window->installEventFilter(this);
    hide();
}

void TarviNoticeBar::show(const TarviNotice& n) {
    label_->setText(qs(n.text));
    action_->setText(qs(n.actionText));
    action_->setVisible(!n.actionText.empty());
    // A notice that stays gets a close button; the others go away by timer.
    close_->setVisible(n.keepUntilDismissed);
    run_ = n.action;
    place();
    QFrame::show();
    raise();
    // Numbers each notice so that an old timer cannot hide a newer one. If A starts at 0 ms and B
    // at 3000 ms, both for 4000 ms, A's timer finds the number changed and B stays until 7000 ms.
    const int id = ++shown_;
    if (!n.keepUntilDismissed)
        QTimer::singleShot(n.durationMs, this, [this, id] {
            if (id == shown_) hide();
        });
}

QString TarviNoticeBar::text() const { return label_->text(); }

void TarviNoticeBar::place() {
    QWidget* w = parentWidget();
    // A window 800 wide gives a bar of 560 at x = 120; one 400 wide gives 376 at x = 12. The
    // height follows the wrapped text, but is at least 44.
    const int width = std::min(560, w->width() - 24);
    adjustSize();
    const int h = std::max(44, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    setGeometry((w->width() - width) / 2, w->height() - h - 16, width, h);
}

bool TarviNoticeBar::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget()) {
        if (e->type() == QEvent::Resize && isVisible()) place();
        // A new child is stacked above its siblings, so a visible bar raises itself again.
        if (e->type() == QEvent::ChildAdded && isVisible()) raise();
    }
    return QFrame::eventFilter(o, e);
}

namespace {

// Starts the installer of a waiting update when the window is asked to close.
class ExitHookFilter : public QObject {
public:
    ExitHookFilter(TarviLink& link, QObject* parent) : QObject(parent), link_(link) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close && o == parent()) tarviRunExitHook(link_);
        return false;
    }

private:
    TarviLink& link_;
};

}  // namespace

void tellSettingsFailures(QWidget* window, QSettingsStore& settings) {
    QPointer<QWidget> w(window);
    // Called on the writing thread: the message is shown on the window's.
    settings.onWriteFailure([w] {
        QMetaObject::invokeMethod(qApp, [w] {
            if (!w) return;
            if (auto* bar = w->findChild<TarviNoticeBar*>())
                bar->show(TarviNotice{t("Settings cannot be saved — your changes last only until you close the app."), "",
                                      nullptr, 8000, true});
        }, Qt::QueuedConnection);
    });
}

void installTarviLink(QWidget* window, TarviLink& link, PlanStore& store, Settings& settings) {
    TarviEnv env;
    env.settings = std::shared_ptr<Settings>(&settings, [](Settings*) {});
    env.openUrl = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    auto* bar = new TarviNoticeBar(window);
    QPointer<TarviNoticeBar> guard(bar);
    env.notify = [guard](const TarviNotice& n) {
        if (guard) guard->show(n);
    };
    link.configure(env);
    window->installEventFilter(new ExitHookFilter(link, window));
    link.setProfileOf([&store] {
        TarviDetails d;
        for (const auto& [k, v] : profileValues(store)) d[k] = v;
        return d;
    });
}

}  // namespace nak::app
