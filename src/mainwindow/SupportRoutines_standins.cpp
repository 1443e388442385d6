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

// Stand-in until the main window's idle reset.
void EscapeFetch()
{
    done = true;
    qwkOn = false;
    if (!mainWindow::exists())
        return;
    mainWindow *w = mainWindow::instance();
    w->internetTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    w->fetchPW0->hide();
    w->fetchEsc0->hide();
    for (QAction *a : w->TBmain1->actions())
        a->setEnabled(true);
    for (QString &s : CheckEquity)
        s.clear();
    mSetyear = plat::Clock::now().Year();
}

// Stand-in until the main-window support routines: the re-arm of the timed
// fetch on the update tab as they document it.
void ResetTimer()
{
    if (!mainWindow::exists() || mainWindow::instance()->equityTP->currentIndex() != 1)
        return;
    onSleep = false;
    if (!autofetch)
        return;
    mainWindow *w = mainWindow::instance();
    w->internetTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->reset();
    const qint64 now = plat::Clock::now().TotalSeconds();
    const qint64 next = storetime[0] ? storetime[0]->TotalSeconds() : now;
    int period = 3000;
    if (now < next) {
        w->runAfetch = true;
        plat::Date left = plat::Clock::now();
        left.setTotalSeconds(next - now);
        storetime[1] = left;
        period = int(std::min<qint64>((next - now) * 1000, std::numeric_limits<int>::max()));
    } else {
        for (QAction *a : {w->TBmain1->TI1, w->TBmain1->TI2, w->TBmain1->TI3, w->TBmain1->TI4,
                           w->TBmain1->TI5, w->TBmain1->TI7})
            a->setEnabled(false);
        w->dt->setText(QStringLiteral("Timer period lapsed...") + App::cr
                       + QStringLiteral(" Fetching will begin in 3 seconds,"));
    }
    w->FetchTimer->setPeriod(period);
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
}

// Stand-in until the batch update's wake handling.
void resetSleep()
{
    netconnected = Reachability::networkUp();
    if (mainWindow::exists())
        mainWindow::instance()->TBmain1->TI5->setEnabled(netconnected);
}

} // namespace globalStuff
