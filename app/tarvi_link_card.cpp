#include "app/tarvi_link_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_env.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_registry.h"

namespace nak::app {

TarviLinkCard::TarviLinkCard(TarviLink& link, std::string appId, std::string kind, std::function<Params()> params,
                             QWidget* parent)
    : HudPanel(parent), link_(link), appId_(std::move(appId)), kind_(std::move(kind)), params_(std::move(params)) {
    setObjectName("tarviLinkCard");
    setCursor(Qt::PointingHandCursor);
    // A button to the keyboard and to a reader: Tab reaches it, Enter, Return
    // or Space opens the app.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(qs(rt("Check this plot in the Dishava app")));
    setAccessibleDescription(qs(rt("Opens Dishava with this plot: compass, entrance padas, plot shape and Aayadi.")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    emoji_ = new QLabel(this);
    emoji_->setFont(uiFont(30));
    row->addWidget(emoji_);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(qs(rt("Check this plot in the Dishava app")), this);
    title->setFont(uiFont(15, 700));
    title->setWordWrap(true);
    auto* sub = new QLabel(qs(rt("Opens Dishava with this plot: compass, entrance padas, plot shape and Aayadi.")), this);
    sub->setFont(uiFont(13));
    sub->setWordWrap(true);
    sub->setStyleSheet(QStringLiteral("color:%1;").arg(colorsOf(this).muted.name()));
    texts->addWidget(title);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    auto* open = new QLabel(QStringLiteral("↗"), this);
    open->setFont(uiFont(18, 600));
    row->addWidget(open);
    // The catalogue may gain or lose the app while the window is open.
    connect(&tarviCounters(link_), &TarviCounters::registryVersionChanged, this, [this] { refresh(); });
    refresh();
}

void TarviLinkCard::refresh() {
    const auto app = tarviAppById(link_, appId_);
    available_ = app.has_value();
    if (app) emoji_->setText(qs(app->emoji));
    setVisible(available_);
}

void TarviLinkCard::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    openApp();
}

void TarviLinkCard::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        openApp();
        return;
    }
    HudPanel::keyPressEvent(e);
}

void TarviLinkCard::paintEvent(QPaintEvent* e) {
    HudPanel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colorsOf(this).accent, 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(kPanelHalo, kPanelHalo, -kPanelHalo, -kPanelHalo), 16, 16);
}

void TarviLinkCard::openApp() {
    const auto app = tarviAppById(link_, appId_);
    const bool ok = app && openTarviApp(link_, *app, kind_, params_ ? params_() : Params{});
    if (!ok)
        if (const auto& n = tarviEnv(link_).notify) n({rt("Could not open it."), "", nullptr, 4000, false});
}

}  // namespace nak::app
