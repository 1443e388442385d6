// Stand-ins for the batch update's and the equity list's routines that tab
// switching calls, each with the effect those parts document; the menus'
// refresh by state comes with the menus.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/TBmain.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>


// Stand-in: the menus' enabling by the front window and the program's state
// replaces it; until then a request is only counted.
void mainWindow::refreshMenus() { ++menuRefreshRequests; }
