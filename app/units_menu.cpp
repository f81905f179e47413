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

struct LengthChoice {
    const char* english;
    LengthUnit unit;
};
struct AreaChoice {
    const char* english;
    AreaUnit unit;
};

constexpr std::array<LengthChoice, 3> kLengths = {{{TN("Feet"), LengthUnit::Feet},
                                                   {TN("Feet and inches (16′-6″)"), LengthUnit::FeetInches},
                                                   {TN("Metres"), LengthUnit::Metres}}};
constexpr std::array<AreaChoice, 3> kAreas = {{{TN("Square feet"), AreaUnit::SqFt},
                                               {TN("Square metres"), AreaUnit::SqM},
                                               {TN("Square yards (gaj)"), AreaUnit::SqYd}}};

}  // namespace

void addUnitsMenu(AppMenus& menus, Settings& settings) {
    QMenu* menu = menus.addMenu(MenuPlace::View, TN("Units"));
    auto* lengths = new QActionGroup(menu);
    auto* areas = new QActionGroup(menu);
    std::array<QAction*, 3> lengthActions{}, areaActions{};
    Settings* s = &settings;
    for (size_t i = 0; i < kLengths.size(); ++i) {
        const LengthUnit unit = kLengths[i].unit;
        QAction* a = menus.addTo(menu, kLengths[i].english, [s, unit] {
            Units u = appUnits();
            u.length = unit;
            setUnits(u, s);
        });
        a->setCheckable(true);
        lengths->addAction(a);
        lengthActions[i] = a;
    }
    menu->addSeparator();
    for (size_t i = 0; i < kAreas.size(); ++i) {
        const AreaUnit unit = kAreas[i].unit;
        QAction* a = menus.addTo(menu, kAreas[i].english, [s, unit] {
            Units u = appUnits();
            u.area = unit;
            setUnits(u, s);
        });
        a->setCheckable(true);
        areas->addAction(a);
        areaActions[i] = a;
    }
    auto check = [lengthActions, areaActions] {
        for (size_t i = 0; i < kLengths.size(); ++i) lengthActions[i]->setChecked(appUnits().length == kLengths[i].unit);
        for (size_t i = 0; i < kAreas.size(); ++i) areaActions[i]->setChecked(appUnits().area == kAreas[i].unit);
    };
    check();
    const int id = addUnitsListener(check);
    QObject::connect(menu, &QObject::destroyed, [id] { removeUnitsListener(id); });
}

}  // namespace nak::app
