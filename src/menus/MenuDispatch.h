#pragma once
// How a chosen item or a typed shortcut reaches its command: the command
// bound to the item's name (compared without regard to case) is called with
// the item's index. Before a menu opens, before a shortcut is matched and
// when the front window changes, the menus are refreshed from the program's
// state.

#include <QString>

#include <functional>

class QAction;
class QWidget;

// The menu refresh: every item enabled, then the application's rules, then
// the front window's own adjustments. It serves the window focuswindow
// names; only RefreshForWindow changes that.
void EnableMenuItems();

namespace menus {

// A command: takes the item's index (-1 for an item outside an array) and
// tells whether it carried the command out.
using Handler = std::function<bool(int)>;

// Binds a name to a command; a later binding of the same name replaces it.
void AddMenuHandler(const QString &name, Handler handler);
// Tests: no command bound.
void ClearMenuHandlers();
bool HasMenuHandler(const QString &name);

// Runs the command bound to the item's name; false when none is bound.
bool Dispatch(QAction *item);

// Installs the application-wide filter for the menu keys, the presses on
// menu bars and the changes of the front window (once).
void InstallMenuEvents();

// Whether a top-level window shows the shared menus (or is the wait window,
// whose keys reach them too).
bool WindowWithMenus(const QWidget *window);

// The number focuswindow gives each window of the program's that the menus'
// rules and commands tell apart. focuswindow holds it as a plain number, so
// the values stay as they are (4 names no window).
namespace front {
enum Number : int {
    Unnumbered = -1, // any other window, or none
    Main = 0,
    Table = 1,
    Chart = 2,
    NotePad = 3,
    Archive = 5,
    PriceEntry = 6,
};
} // namespace front

// The number of a shown window of the program's, Unnumbered for any other
// window or none.
front::Number FrontNumber(const QWidget *window);

// The refresh for the window the menus serve now, and the one writer of
// focuswindow: it takes that window's number before the rules run (Main
// for a window without one, such as a box, or none). Runs after every change
// of the active window and every close of a window (for the window then
// active, in whatever order the window system reported the change), on a
// press on a window's own menu bar (for that window, whether or not its
// activation has been reported yet) and when the archive window opens.
// Asked for while a refresh runs, it follows that one, whose rules read
// one number to their end.
void RefreshForWindow(QWidget *window);

// Refreshes run so far (the benchmark and tests read it).
int RefreshCount();

} // namespace menus

// The items' triggered signal comes here.
void DispatchMenuItem(QAction *item);
