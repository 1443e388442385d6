// Stand-ins for the main window's handlers whose work belongs to later parts
// of the program: each is bound to its event already and does nothing yet
// (a handler that answers false leaves the control its usual behaviour).

#include "mainwindow/mainWindow.h"

#include "mainwindow/cvInfo.h"
#include "platform/ui/Graphics.h"
#include "store/globalStuff.h"

// Stand-in: the window's keyboard shortcuts (Esc cancels a quick quote) replace it.
bool mainWindow::Event_KeyDown(int, Qt::KeyboardModifiers) { return false; }
// Stand-in: the window's activation (menus, Esc watcher) replaces it.
void mainWindow::Event_Activate() {}
// Stand-in: the window's deactivation (Esc watcher released) replaces it.
void mainWindow::Event_Deactivate() {}
// Stand-in: the window's placement on screens replaces it.
void mainWindow::Event_Moved() {}
// Stand-in: the window's resize handling replaces it.
void mainWindow::Event_Resized() {}
// Stand-in: the update list's keys replace it.
bool mainWindow::fetchLB_KeyDown(int, Qt::KeyboardModifiers) { return false; }
// Stand-in: the update list's contextual press replaces it.
bool mainWindow::fetchLB_MouseDown(int, int) { return false; }
// Stand-in: the fetch-button strip's painting replaces it.
void mainWindow::fetchBkgrnd_Paint(plat::Graphics &) {}
// Stand-in: the fetch-button strip's clicks replace it.
bool mainWindow::fetchBkgrnd_MouseDown(int, int) { return false; }
// Stand-in: the fetch-button strip's hover replaces it.
void mainWindow::fetchBkgrnd_MouseMove(int, int) {}
// Stand-in: the toolbar's captions and help tags at opening replace it.
void mainWindow::TBmain1_Open() {}

// Stand-in: the equity list's icon canvas replaces it (drawing its backdrop only).
cvInfo::cvInfo(QWidget *parent)
    : plat::Canvas(parent)
{
    Paint = [this](plat::Graphics &g) {
        if (!Backdrop.isNull())
            g.DrawPicture(Backdrop, 0, 0);
    };
}
