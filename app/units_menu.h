#pragma once
// View ▸ Units: lengths in feet, feet and inches or metres; areas in square
// feet, square metres or square yards. The choice is remembered in the
// settings and the whole window shows it at once.
namespace nak {
class Settings;
}

namespace nak::app {

class AppMenus;

void addUnitsMenu(AppMenus& menus, Settings& settings);

}  // namespace nak::app
