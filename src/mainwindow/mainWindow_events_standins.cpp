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
// Stand-in: the equity editor's field checks replace it.
void mainWindow::ed_TextChange(int) {}
// Stand-in: the equity editor's keys replace it.
bool mainWindow::ed_KeyDown(int, int) { return false; }
// Stand-in: the equity editor's symbol check replaces it.
void mainWindow::checkBV_Action() {}
// Stand-in: the equity list's painting replaces it.
bool mainWindow::equityLB_CellTextPaint(plat::Graphics &, int, int, int, int) { return false; }
// Stand-in: the equity list's sorting by heading replaces it.
bool mainWindow::equityLB_HeaderPressed(int) { return false; }
// Stand-in: the equity list's keys replace it.
bool mainWindow::equityLB_KeyDown(int, Qt::KeyboardModifiers) { return false; }
// Stand-in: the equity list's contextual menu replaces it.
bool mainWindow::equityLB_MouseDown(int, int) { return false; }
// Stand-in: the equity list's headings and columns replace it.
void mainWindow::equityLB_Open() {}
// Stand-in: the equity list's icon clicks replace it.
bool mainWindow::equityLB_CellClick(int, int, int, int) { return false; }
// Stand-in: the equity list's selection handling replaces it.
void mainWindow::equityLB_Change() {}
// Stand-in: the quick-quote panel replaces it.
void mainWindow::cv1_Open() {}
// Stand-in: the quick-quote panel's painting replaces it.
void mainWindow::cv1_Paint(plat::Graphics &) {}
// Stand-in: the quick-quote panel's clicks replace it.
bool mainWindow::cv1_MouseDown(int, int) { return false; }
// Stand-in: the fetch-button strip's clicks replace it.
bool mainWindow::fetchBkgrnd_MouseDown(int, int) { return false; }
// Stand-in: the fetch-button strip's hover replaces it.
void mainWindow::fetchBkgrnd_MouseMove(int, int) {}
// Stand-in: the equity list's contextual menu commands replace it.
void mainWindow::CM1_Action(const QString &) {}

// Stand-in: the equity list's icon canvas replaces it (drawing the information icon only).
cvInfo::cvInfo(QWidget *parent)
    : plat::Canvas(parent)
{
    Paint = [this](plat::Graphics &g) {
        if (!Backdrop.isNull())
            g.DrawPicture(Backdrop, 0, 0);
        else if (!globalStuff::infoicon.empty() && !globalStuff::infoicon[0].isNull())
            g.DrawPicture(globalStuff::infoicon[0], 0, 0);
    };
}
