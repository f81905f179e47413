#pragma once
// What a screen reader meets in the window beyond the toolkit's own widgets:
// the painted tables read as tables (rows, columns, header cells, cell text),
// each drawing as its title with a list of lines a reader steps through,
// labels as plain text (never their markup), and short announcements of what
// changed. installAccessibility() hands the toolkit these interfaces; the
// window calls it before its first widget is made.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QWidget;

namespace nak::app {

// Installs the interfaces for the painted tables, the drawings and the
// labels (once; later calls do nothing).
void installAccessibility();

// The text alternative of a drawing widget: the lines a reader steps through
// (rooms, zones, padas, figures). Setting it tells a listening reader.
void setTextAlternative(QWidget* drawing, const QStringList& lines);
QStringList textAlternative(const QWidget* drawing);

// The role a widget shows a reader instead of its class's own (a rail button
// is a page tab, a segment a radio button), and a group's name for its
// buttons ("Floors"). Set before the widget's interface is first asked for.
void setAccessibleRole(QWidget* w, QAccessible::Role role);

// A button that opens and closes a section below it: a reader hears it as
// expandable, expanded while it is checked.
void setExpander(QAbstractButton* b);
// A row of buttons a reader meets as one named group: radio buttons when only
// one can be chosen, check boxes otherwise ("Floors": G, G+1 …).
void setChoiceGroup(QWidget* group, const QString& name, const std::vector<QAbstractButton*>& buttons,
                    bool exclusive = true);

// The part of the window a reader is told with the window's title ("Plan"):
// the window reads as its title, " · " and the place.
void setWindowPlace(QWidget* window, const QString& place);

// Tells a listening reader that a widget's value or text changed (a
// stepper's number, a re-plan's headline figures), as a live region does.
void announce(QWidget* source, const QString& text);
// The last text announced (for the window's tests and its status line).
QString lastAnnouncement();

// Plain text of the little markup labels carry ("<b>Pooja room</b> → NNE&nbsp;…").
QString plainOf(const QString& markup);

}  // namespace nak::app
