// The timed fetch back on its schedule after an interruption, and the fetch
// controls brought into line with the network after a wake or a network
// change.

#include "mainwindow/SupportRoutines.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "menus/TBmain.h"
#include "mainwindow/cvInfo.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace globalStuff {

namespace {

// One auto-fetch period in milliseconds: the setting's 1 to 4 quarters of an
// hour.
qint64 autofetchPeriodMs()
{
    return qint64(std::clamp(settimeperiod, 1, 4)) * 900000;
}

void setNetworkControls(mainWindow *w, bool on)
{
    w->TBmain1->TI5->setEnabled(on);
    w->checkBV->setEnabled(on);
    if (infoicon.size() > 1)
        w->cvInfoMain->setBackdrop(infoicon[on ? 0 : 1]);
}

} // namespace

void ResetTimer()
{
    const plat::Date now = plat::Clock::now();
    if (!mainWindow::exists() || mainWindow::instance()->equityTP->currentIndex() != 1)
        return;
    onSleep = false;
    if (!autofetch)
        return;
    mainWindow *w = mainWindow::instance();
    w->internetTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->reset();
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    const qint64 next = storetime[0] ? storetime[0]->TotalSeconds() : now.TotalSeconds();
    if (now.TotalSeconds() < next) {
        w->runAfetch = true;
        plat::Date left = now;
        left.setTotalSeconds(next - now.TotalSeconds());
        storetime[1] = left;
        // A clock set back could make the time left longer than a period
        // (and overflow the timer); the next fetch is never later than one
        // period ahead.
        const qint64 ms = std::clamp<qint64>(storetime[1]->TotalSeconds() * 1000, 1, autofetchPeriodMs());
        w->FetchTimer->setPeriod(int(ms));
    } else {
        TBmain *bar = w->TBmain1;
        for (QAction *a : {bar->TI1, bar->TI2, bar->TI3, bar->TI4, bar->TI5, bar->TI7})
            a->setEnabled(false);
        w->dt->setText(QStringLiteral("Timer period lapsed...") + App::cr
                       + QStringLiteral(" Fetching will begin in 3 seconds,"));
        w->FetchTimer->setPeriod(3000);
    }
}

void resetSleep()
{
    netconnected = Reachability::networkUp();
    if (!mainWindow::exists())
        return;
    mainWindow *w = mainWindow::instance();
    TBmain *bar = w->TBmain1;
    const int tab = w->equityTP->currentIndex();
    if (tab == 0) {
        // Every row is drawn again under the new network state.
        for (int row = w->equityLB->ListCount() - 1; row >= 0; --row)
            w->equityLB->setListIndex(row);
        w->equityLB->setListIndex(-1);
        if (!(netconnected && w->equityLB->ListCount() > 0))
            netconnected = false;
        setNetworkControls(w, netconnected);
        bar->TI1->setEnabled(false);
        bar->TI4->setEnabled(false);
    } else if (tab == 1) {
        plat::Listbox *lb = w->fetchLB;
        const int selected = lb->ListIndex();
        for (int row = lb->ListCount() - 1; row >= 0; --row)
            lb->setListIndex(row);
        lb->setListIndex(selected);
        w->fetchBkgrnd->update();
        lb->setFocus();
        if (selected == -1)
            if (QWidget *f = QApplication::focusWidget())
                f->clearFocus();
        const bool equity = lb->SelCount() == 1 && !w->bogus(1, lb->ListIndex());
        bar->TI1->setEnabled(equity);
        bar->TI4->setEnabled(equity);
        bar->TI2->setEnabled(true);
        bar->TI3->setEnabled(w->SaveOn());
        setNetworkControls(w, !countRecords.empty() && netconnected && w->equityLB->ListCount() > 0);
    }
    bar->TI7->setEnabled(true);
    // A lost network ends timed auto-fetch on either tab.
    w->endUnusableAutofetch();
}

} // namespace globalStuff
