#pragma once
// Where the keyboard focus was inside a widget that is about to be built
// again (a theme or language change rebuilds the window's content): the
// focused control's class and name and its place in the tab order, so the
// same control of the new content takes the focus back.
#include <QString>
#include <vector>

class QWidget;

namespace nak::app {

struct FocusSpot {
    QString key;        // class and accessible name of the focused control
    int ordinal = -1;   // among the controls of the same key, in tab order
    int index = -1;     // among all the focusable controls, in tab order; -1: none had the focus
};

// The spot of the focus inside root (index -1 when the focus is elsewhere).
FocusSpot focusSpot(QWidget* root);
// Gives the focus to the control at that spot inside root: the one of the
// same key, else (names change with the language) the one at the same place.
// False when the spot was empty or nothing matches.
bool restoreFocus(QWidget* root, const FocusSpot& spot);

// The controls inside root that take the focus by Tab, in the order they
// were made (the order of a part built top to bottom).
std::vector<QWidget*> focusablesIn(QWidget* root);
// Sets the tab order to the order of the list.
void chainTabOrder(const std::vector<QWidget*>& order);

// Moves the focus to the next (or previous) control inside root, wrapping
// around, so Tab stays inside a page laid over the window. False when root
// has no control to take it.
bool cycleFocus(QWidget* root, bool next);

}  // namespace nak::app
