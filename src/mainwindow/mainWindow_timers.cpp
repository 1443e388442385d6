// The two timers' ticks. Neither timer notes who armed it: the period and
// the tab shown tell the purposes apart. FetchTimer: 500 ms closes the main
// window; otherwise the portfolio tab completes a quick quote and the update
// tab runs the timed update. internetTimer: 500 ms closes the archive
// window; any other period (a page time-out, the resume after a wake)
// re-arms the schedule and re-tests the network; every tick marks the
// current page wait as timed out.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/HTTPSocket.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "platform/system/Wait.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "quotes/CFReadStream.h"
#include "store/globalStuff.h"
#include "windows/ArchiveWindow.h"

#include <QAction>
#include <QProgressBar>
#include <QTabWidget>

namespace {

// The period that marks an internetTimer tick as the deferred close of the
// archive window: no page time-out or wake resume is that short.
constexpr int kDeferredArchiveClose = 500;

} // namespace

void mainWindow::FetchTimer_Action()
{
    if (FetchTimer->period() == 500) {
        close();
        // Closed: the program ends, and the tick does nothing more.
        if (m_closing)
            return;
    }
    if (equityTP->currentIndex() == 0)
        quickQuoteTick();
    else
        timedUpdateTick();
}

void mainWindow::quickQuoteTick()
{
    if (globalStuff::done) {
        FetchTimer->setMode(plat::Timer::ModeOff);
        globalStuff::qwkOn = false;
        fetchPW0->hide();
        fetchEsc0->hide();
        CFReadStream::releaseCurrent();
        cv1->update();
        return;
    }
    plat::Pause(0.02);
    if (globalStuff::KillFetch)
        globalStuff::EscapeFetch();
    // counter starts at 0 and nothing else sets it, so only timeOver ends
    // the wait here; a count of ticks would make it a second limit.
    --counter;
    if (timeOver || counter == 0) {
        FetchTimer->setMode(plat::Timer::ModeOff);
        histSocket->Disconnect();
        globalStuff::EscapeFetch();
        globalStuff::ShowTimeoutBox();
    }
}

void mainWindow::timedUpdateTick()
{
    // A tick that comes while a run, a save or another tick's pauses are
    // under way starts nothing: the run's finish re-arms the schedule, and a
    // save ends timed fetching itself. A run started from a save's pauses
    // would read rows the save is still changing.
    if (runActive() || m_tickActive || saveAttempt || !pbA->isHidden())
        return;
    m_tickActive = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_tickActive};

    runAfetch = true;
    if (!CheckOn()) {
        fetchPW1->hide();
        fetchEsc1->hide();
        // Nothing to fetch: the schedule ends as every unusable one does,
        // by the one decision, and the tick's own box says why.
        endUnusableAutofetch();
        plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                       {QStringLiteral("There are no records selected (checked) to be fetched.")}));
        return;
    }
    if (globalStuff::onSleep) {
        globalStuff::onSleep = false;
        plat::Pause(2);
        ChangeButtons(true);
    }
    globalStuff::onSleep = false;
    plat::Pause(0.5);
    if (Reachability::networkUp()) {
        runChecked();
        return;
    }
    // Nothing runs: the wheel a wake showed goes again, or the window would
    // count as busy and refuse every close; without the network the
    // schedule ends by the one decision.
    fetchPW1->hide();
    fetchEsc1->hide();
    endUnusableAutofetch();
    idleToolbar();
}

void mainWindow::internetTimer_Action()
{
    if (internetTimer->period() == kDeferredArchiveClose) {
        if (ArchiveWindow::exists())
            ArchiveWindow::instance()->close();
    } else {
        globalStuff::ResetTimer();
        globalStuff::resetSleep();
    }
    timeOver = true;
}
