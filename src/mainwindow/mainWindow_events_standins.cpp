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


// Stand-in: the equity list's icon canvas replaces it (drawing its backdrop only).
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
