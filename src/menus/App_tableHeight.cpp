// The Settings item "Synchronize Table Window Height": turns over whether
// the table window takes its height from the main window. The setting holds
// until the program quits; only the preferences window stores it.

#include "app/App.h"
#include "menus/MenuItems.h"
#include "store/globalStuff.h"
#include "windows/TableWindow.h"

bool App::_sscrn_Action()
{
    // The mark the last menu refresh set shows the setting in force; Qt's
    // own check state has already flipped with the choice.
    globalStuff::setsynchtable = !menus::checkMark(menus::sscrn());
    if (globalStuff::tablewinopen && TableWindow::exists())
        TableWindow::instance()->RepaintTable();
    return false;
}
