#include "app/tarvi_apps_button.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include "app/components/icons.h"
#include "app/tarvi_apps_page.h"
#include "app/text.h"
#include "app/theme.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_update.h"

namespace nak::app {

TarviAppsButton::TarviAppsButton(TarviLink& link, QWidget* parent) : QToolButton(parent), link_(link) {
    setObjectName("tarviAppsButton");
    setAutoRaise(true);
    setIcon(hudIcon(Icon::Apps, colorsOf(this).text));
    setIconSize(QSize(22, 22));
    setFixedSize(38, 36);
    setCursor(Qt::PointingHandCursor);
    connect(&tarviCounters(link_), &TarviCounters::updateCountChanged, this, [this] { refresh(); });
    connect(this, &QToolButton::clicked, this, [this] { openTarviAppsPage(link_, window()); });
    refresh();
}

QString TarviAppsButton::tipFor(int count) {
    QString tip = qs(rt("Tarvi apps"));
    if (count > 0) tip += QStringLiteral(" · ") + qs(rt("Update available"));
    return tip;
}

void TarviAppsButton::refresh() {
    setToolTip(tipFor(tarviCounters(link_).updateCount()));
    setAccessibleName(toolTip());
    update();
}

void TarviAppsButton::showEvent(QShowEvent* e) {
    QToolButton::showEvent(e);
    if (checked_) return;
    checked_ = true;
    QTimer::singleShot(0, this, [this] { tarviCheckForUpdates(link_); });
}

void TarviAppsButton::paintEvent(QPaintEvent* e) {
    QToolButton::paintEvent(e);
    const int n = tarviCounters(link_).updateCount();
    if (n <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString text = n > 9 ? QStringLiteral("9+") : QString::number(n);
    const QRectF badge(width() - 17, 2, 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(colorsOf(this).danger);
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    p.setFont(uiFont(10, 700));
    p.drawText(badge, Qt::AlignCenter, text);
}

void openTarviAppsPage(TarviLink& link, QWidget* window) {
    if (!window) return;
    if (auto* old = window->findChild<TarviAppsPage*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->raise();
        return;
    }
    auto* page = new TarviAppsPage(link, window);
    page->setOpener(QApplication::focusWidget());
    page->setGeometry(window->rect());
    page->show();
    page->raise();
    // The focus starts on the back button, where the keyboard can see it.
    if (auto* back = page->findChild<QWidget*>(QStringLiteral("tarviBack"))) back->setFocus(Qt::OtherFocusReason);
    else page->setFocus();
}

void closeTarviAppsPage(QWidget* window) {
    if (!window) return;
    if (auto* page = window->findChild<TarviAppsPage*>(QString(), Qt::FindDirectChildrenOnly)) page->closePage();
}

}  // namespace nak::app
