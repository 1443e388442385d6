// Stand-ins for the main window's handlers whose work belongs to later parts
// of the program: each is bound to its event already and does nothing yet
// (a handler that answers false leaves the control its usual behaviour).

#include "mainwindow/mainWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "mainwindow/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QTabWidget>

// Stand-in: the update list's keys replace it.
bool mainWindow::fetchLB_KeyDown(int, Qt::KeyboardModifiers) { return false; }
// Stand-in: the update list's contextual press replaces it.
bool mainWindow::fetchLB_MouseDown(int, int) { return false; }
// Stand-in: the fetch-button strip's clicks replace it.
bool mainWindow::fetchBkgrnd_MouseDown(int, int) { return false; }
// Stand-in: the fetch-button strip's hover replaces it.
void mainWindow::fetchBkgrnd_MouseMove(int, int) {}
