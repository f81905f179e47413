/*
 * Builds one checkable tool button per destination and lays them out as a column or a row. An
 * exclusive button group keeps one of them checked and numbers them by their place in the item
 * list. That number is what the callback receives, what setCurrent takes and what current returns.
 */
#include "app/components/nav.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/components/accessible.h"
#include "app/theme.h"

namespace nak::app {

NavBar::NavBar(bool vertical, const std::vector<NavItem>& items, std::function<void(int)> onChosen, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName(vertical ? "navRail" : "bottomBar");
    setAttribute(Qt::WA_StyledBackground, true);
    QBoxLayout* box = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    box->setContentsMargins(vertical ? QMargins(8, 12, 8, 12) : QMargins(6, 4, 6, 4));
    box->setSpacing(vertical ? 10 : 2);
    const HudColors c = colorsOf(this);
    for (int i = 0; i < int(items.size()); ++i) {
        auto* b = new QToolButton(this);
        // A single ampersand in button text marks a shortcut letter and is not drawn, so "A & B"
        // is passed as "A && B". The tooltip and accessible name take the label unchanged.
        b->setText(QString(items[i].label).replace('&', QStringLiteral("&&")));
        b->setToolTip(items[i].label);
        b->setAccessibleName(items[i].label);
        setAccessibleRole(b, QAccessible::PageTab);
        b->setIcon(items[i].icon);
        b->setIconSize(QSize(24, 24));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(uiFont(12, 600));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setSizePolicy(vertical ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumWidth(vertical ? 88 : 60);
        b->setStyleSheet(QStringLiteral("QToolButton { padding: 6px 4px; border-radius: 12px; }"
                                        "QToolButton:checked { color: %1; background: %2; }")
                             .arg(readableOn(c.accent, mix(c.bar, c.accent, 0.14)).name(),
                                  withAlpha(c.accent, 0.14).name(QColor::HexArgb)));
        // The id equals the index into buttons_, so ids and positions must stay in step.
        group_->addButton(b, i);
        box->addWidget(b);
        buttons_.push_back(b);
    }
    if (vertical) box->addStretch(1);
    setAccessibleRole(this, QAccessible::PageTabList);
    group_->setExclusive(true);
    // idClicked comes from a click, not from setChecked, so setCurrent can follow a page change
    // without calling onChosen back.
    connect(group_, &QButtonGroup::idClicked, this, [onChosen](int id) {
        if (onChosen) onChosen(id);
    });
}

void NavBar::setCurrent(int index) {
    if (index >= 0 && index < count()) buttons_[index]->setChecked(true);
}

// The group reports -1 while no button is checked, as before the first setCurrent or click.
int NavBar::current() const { return group_->checkedId(); }

}  // namespace nak::app
