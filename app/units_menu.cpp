/*
 * Builds a submenu with two groups of checkable entries, one for lengths and one for areas, from
 * constant tables. A click copies the current units, replaces one field and passes the result to
 * setUnits. The check marks are read back from appUnits(), once while building and again from a
 * units listener that is removed with the menu.
 */
#include "app/units_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <array>

#include "app/menu_bar.h"
#include "app/text.h"
#include "i18n/units.h"

namespace nak::app {
namespace {

template <typename Unit>
struct Choice {
    const char* english;
    Unit unit;
};

constexpr std::array<Choice<LengthUnit>, 3> kLengths = {{{TN("Feet"), LengthUnit::Feet},
                                                        {TN("Feet and inches (16′-6″)"), LengthUnit::FeetInches},
                                                        {TN("Metres"), LengthUnit::Metres}}};
constexpr std::array<Choice<AreaUnit>, 3> kAreas = {{{TN("Square feet"), AreaUnit::SqFt},
                                                    {TN("Square metres"), AreaUnit::SqM},
                                                    {TN("Square yards (gaj)"), AreaUnit::SqYd}}};

// One group of checkable entries that sets one field of the units.
template <typename Unit>
std::array<QAction*, 3> addChoices(AppMenus& menus, QMenu* menu, const std::array<Choice<Unit>, 3>& choices,
                                   Unit Units::*field, Settings* s) {
    // Each call makes its own group, exclusive by Qt's default, so one length and one area can be
    // checked at the same time. The menu owns it.
    auto* group = new QActionGroup(menu);
    std::array<QAction*, 3> actions{};
    for (size_t i = 0; i < choices.size(); ++i) {
        const Unit unit = choices[i].unit;
        QAction* a = menus.addTo(menu, choices[i].english, [s, unit, field] {
            // The units are read at the click, not when the menu is built, so choosing Metres
            // keeps an area unit picked since then.
            Units u = appUnits();
            u.*field = unit;
            setUnits(u, s);
        });
        a->setCheckable(true);
        group->addAction(a);
        actions[i] = a;
    }
    return actions;
}

}  // namespace

void addUnitsMenu(AppMenus& menus, Settings& settings) {
    QMenu* menu = menus.addMenu(MenuPlace::View, TN("Units"));
    const auto lengthActions = addChoices(menus, menu, kLengths, &Units::length, &settings);
    menu->addSeparator();
    const auto areaActions = addChoices(menus, menu, kAreas, &Units::area, &settings);
    auto check = [lengthActions, areaActions] {
        for (size_t i = 0; i < kLengths.size(); ++i) lengthActions[i]->setChecked(appUnits().length == kLengths[i].unit);
        for (size_t i = 0; i < kAreas.size(); ++i) areaActions[i]->setChecked(appUnits().area == kAreas[i].unit);
    };
    check();
    const int id = addUnitsListener(check);
    // The listener holds plain pointers to the menu's actions, so it must go when the menu does.
    // The id is captured by value because this function has returned by then.
    QObject::connect(menu, &QObject::destroyed, [id] { removeUnitsListener(id); });
}

}  // namespace nak::app
