#pragma once
// Keyboard routes the toolkit leaves out: Enter and Return press the focused
// button (a push button outside a dialog, a tool button, a chip, a segment,
// a switch) as Space does. Installed once for the whole application.
namespace nak::app {

void installKeyboardRoutes();

}  // namespace nak::app
