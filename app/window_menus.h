#pragma once
// Connects the menu bar's entries to what they do in the window. A feature
// that adds menu entries adds them here, in wireMenus (see app/menu_bar.h).
namespace nak::app {

class AppMenus;
class NaksharaApp;

void wireMenus(AppMenus& menus, NaksharaApp& window);

}  // namespace nak::app
