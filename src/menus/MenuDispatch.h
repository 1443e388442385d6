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
// the front window's own adjustments.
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

// The number focuswindow gives a shown window of the program's: 0 the main
// window, 1 the table window, 2 a chart, 3 the NotePad, 5 the archive
// window, 6 the manual price entry; -1 for any other window or none.
int FrontNumber(const QWidget *window);

// focuswindow after a window of the program's lost the front: the number
// of the window now active, or 0 when that is none of the program's. A
// window activated before the old one's deactivation arrives stays named.
void FollowFrontWindow();

// The refresh for a window whose own menu bar was pressed: the menus serve
// that window, whether or not its activation has been reported yet.
void RefreshForWindow(QWidget *window);

// Refreshes run so far (the benchmark and tests read it).
int RefreshCount();

} // namespace menus

// The items' triggered signal comes here.
void DispatchMenuItem(QAction *item);
