// Stand-ins for the main window's support routines: each does what start-up,
// quit, sleep and the wait window rely on.

#include "mainwindow/SupportRoutines.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QTabWidget>
#include <limits>

namespace globalStuff {

// Stand-in until the main window's sizing and placement.
void SetPrefs()
{
    mainWindow *w = mainWindow::instance();
    const int screen = std::clamp(whichscreen, 0, std::max(0, plat::ScreenCount() - 1));
    const QRect avail = plat::ScreenAvailableRect(screen);
    whichsize[0] = avail.width();
    whichsize[1] = avail.height();
    pixelheight = avail.height();
    w->setContentWidth(mainWindow::onSmallScreen() ? mainWindow::kSmallContentWidth
                                                   : mainWindow::kContentWidth);
    // The display text takes the rest; the icon strip and the cost show.
    w->equityLB->setColumnWidths(QStringLiteral("*,54,70")
                                 + QStringLiteral(",0").repeated(EquityCell::Count - 3));
}

} // namespace globalStuff
