// The main window's routines that start-up, quit, sleep and the error report
// call. Each does the part of its work those callers rely on; the batch
// update, the equity list and the editor complete them.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "charts/ChartOpeners.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/TBmain.h"
#include "platform/db/Database.h"
#include "quotes/CFReadStream.h"
#include "platform/system/Date.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

namespace {

// Automatic-fetch periods: the setting's index 1 to 4 is 15 to 60 minutes.
int autofetchPeriodMs()
{
    return std::clamp(globalStuff::settimeperiod, 1, 4) * 15 * 60 * 1000;
}

plat::Date atSeconds(qint64 seconds)
{
    plat::Date d = plat::Clock::now();
    d.setTotalSeconds(seconds);
    return d;
}

} // namespace

// Stand-in until the main toolbar's commands (only Close so far).
void mainWindow::TBmain1_Action(QAction *item)
{
    if (item == TBmain1->TI7) {
        App::CloseActions();
        globalStuff::realClose = true;
        // The tick closes the window, once the close actions have shown.
        FetchTimer->setMode(plat::Timer::ModeSingle);
        FetchTimer->setPeriod(500);
    }
}

// Stand-in until the batch update's page time-out.
void mainWindow::internetTimer_Action()
{
    if (internetTimer->period() != 500) {
        globalStuff::ResetTimer();
        globalStuff::onSleep = false;
        globalStuff::resetSleep();
    }
    timeOver = true;
}

// Stand-in until the automatic fetch and the deferred close.
void mainWindow::FetchTimer_Action()
{
    if (FetchTimer->period() == 500)
        close();
}

// Stand-in until the batch update.
void mainWindow::ChangeButtons(bool on)
{
    if (on) {
        fetchPW1->show();
        fetchEsc1->show();
    }
    for (QAction *a : {TBmain1->TI1, TBmain1->TI2, TBmain1->TI3, TBmain1->TI4,
                       TBmain1->TI5, TBmain1->TI7})
        a->setEnabled(false);
    TBmain1->update();
}

// Stand-in until the batch update.
void mainWindow::ResetManual()
{
    dt->setText(QString());
    globalStuff::autofetch = false;
    FetchTimer->setMode(plat::Timer::ModeOff);
    internetTimer->setMode(plat::Timer::ModeOff);
    globalStuff::done = true;
    CFReadStream::releaseCurrent();
    globalStuff::onSleep = false;
    globalStuff::setupFetch = false;
    globalStuff::localstream = false;
    fetchPW1->hide();
    fetchEsc1->hide();
    plat::ArrowCursor();
    for (QAction *a : TBmain1->actions())
        a->setEnabled(true);
}

// Stand-in until the batch update's sleep handling.
void mainWindow::DemandSleep()
{
    FetchTimer->setMode(plat::Timer::ModeOff);
    if (equityTP->currentIndex() != 1)
        return;
    if (!fetchRunning()) {
        if (globalStuff::autofetch && globalStuff::storetime[0]) {
            // The time left until the next automatic fetch.
            const qint64 left = globalStuff::storetime[0]->TotalSeconds()
                - plat::Clock::now().TotalSeconds();
            globalStuff::storetime[1] = atSeconds(std::max<qint64>(0, left));
        }
        globalStuff::onSleep = true;
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
    } else {
        globalStuff::stopexchange = false;
        dt->setText(App::cr + QStringLiteral("Incomplete Fetch: Sleep demanded while fetching..."));
        globalStuff::KillFetch = true;
        if (globalStuff::autofetch)
            StartAutofetch();
        EscFetch();
    }
}

// Stand-in until the batch update.
void mainWindow::EscFetch()
{
    internetTimer->setMode(plat::Timer::ModeOff);
    globalStuff::done = true;
    CFReadStream::releaseCurrent();
    fetchPW1->hide();
    fetchEsc1->hide();
    plat::ArrowCursor();
    TBmain1->TI7->setEnabled(true);
}

// Stand-in until the automatic fetch.
void mainWindow::StartAutofetch()
{
    globalStuff::storetime[0] = atSeconds(plat::Clock::now().TotalSeconds()
                                          + autofetchPeriodMs() / 1000);
    FetchTimer->setMode(plat::Timer::ModeMultiple);
    FetchTimer->setPeriod(autofetchPeriodMs());
}

// Stand-in until the batch update's daily save.
void mainWindow::SaveDaily()
{
    if (globalStuff::mDb)
        globalStuff::GetBase();
}

// Stand-in until the batch update's price download.
void mainWindow::FetchPrices()
{
    if (globalStuff::mDb)
        globalStuff::GetBase();
}

// Stand-in until the equity editor's removal.
void mainWindow::RemoveEquity()
{
    Waitwindow *ww = Waitwindow::instance();
    ww->setWindowTitle(QStringLiteral("Removing an Equity and its associated Records"));
    ww->setContentHeight(0);
    ww->st1->hide();
    ww->ShowModal();
    RemoveFinal();
}

// Stand-in until the equity editor's removal. It records the equity it
// was handed (charts::openerCalls).
void mainWindow::RemoveFinal()
{
    charts::openerCalls() << QStringLiteral("RemoveFinal|") + globalStuff::EditRecID;
    if (!globalStuff::EditRecID.isEmpty()) {
        App::dotrue = true;
        if (!globalStuff::bulkRemove && globalStuff::mDb)
            globalStuff::GetBase();
    }
    plat::ArrowCursor();
}
