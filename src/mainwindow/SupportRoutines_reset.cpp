// The main window back to idle after a single-page fetch, the quick-fetch
// box's looks, and the Clear command.

#include "mainwindow/SupportRoutines.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace globalStuff {

namespace {

// The group box's font is copied, stripped of bold and set back, since a widget's font cannot be
// changed in place.
void setPlainCaption(QGroupBox *box, const QString &caption)
{
    QFont f = box->font();
    f.setBold(false);
    box->setFont(f);
    box->setTitle(caption);
}

// An index outside the box's entries leaves the selection as it is: a box with three entries
// ignores index 3.
void selectEntry(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

// The editor as a fresh equity: empty symbol and name, "0" amounts, no
// help tags, "Not Rated", no sector, the default market.
void resetEditor(mainWindow *w)
{
    w->ed[0]->setReadOnly(false);
    // A reset editor holds no loaded equity: what is typed next is saved as
    // a new equity, never over the one loaded before.
    EditRecID.clear();
    // Entries 0 and 1 are emptied and 2 to 4 get "0". The loop stops short of quickVars[5], which
    // the callers set themselves, and touches CheckEquity and editCB only at 0 to 2.
    for (int i = 0; i <= 4; ++i) {
        quickVars[i].clear();
        w->ed[size_t(i)]->setText(i >= 2 ? QStringLiteral("0") : QString());
        w->ed[size_t(i)]->setToolTip(QString());
        if (i < 3) {
            CheckEquity[i].clear();
            w->editCB[size_t(i)]->setToolTip(QString());
        }
    }
}

} // namespace

// Setting done is what lets CallWait leave its loop after a cancel or a time-out, so the flags are
// reset even when there is no main window to tidy.
void EscapeFetch()
{
    const plat::Date now = plat::Clock::now();
    if (!mainWindow::exists()) {
        done = true;
        qwkOn = false;
        return;
    }
    mainWindow *w = mainWindow::instance();
    TBmain *bar = w->TBmain1;
    bar->TI1->setEnabled(false);
    bar->TI2->setEnabled(true);
    bar->TI3->setEnabled(false);
    bar->TI4->setEnabled(false);
    // Fetch needs both a row in the equity list and a working network.
    bar->TI5->setEnabled(w->equityLB->ListCount() > 0 && Reachability::networkUp());
    done = true;
    qwkOn = false;
    bar->TI7->setEnabled(true);
    w->IndustryName.clear();
    mSetyear = now.Year();
    resetEditor(w);
    w->internetTimer->setMode(plat::Timer::ModeOff);
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    w->fetchPW0->hide();
    w->fetchEsc0->hide();
    w->targCB->setChecked(false);
    // CallWait reads this title after its loop. "Quick Fetch" matches no index or currency
    // caption, so the FetchTimer stopped above is not started again.
    setPlainCaption(w->quickGB, QStringLiteral("Quick Fetch"));
    quickVars[5] = QStringLiteral("delayed @ source");
    cv1value.clear();
    w->cv1->update();
    selectEntry(w->editCB[2], 0);
    selectEntry(w->editCB[1], 3);
    // The third character of holidays picks the entry: "2" there selects index 2.
    selectEntry(w->editCB[0], plat::ToInt32(plat::Val(plat::Mid(holidays, 3, 1))));
    w->ed[0]->setFocus();
}

// Only switching off clears gthist and hides fetchPW0 and fetchEsc0; switching on changes just the
// caption and quickVars[5]. Both ways empty cv1value and repaint cv1.
void setQuickFetch(bool on)
{
    mainWindow *w = mainWindow::instance();
    if (on) {
        setPlainCaption(w->quickGB, QStringLiteral("Fetching History"));
        quickVars[5] = QStringLiteral("<esc> to Cancel");
    } else {
        gthist = false;
        w->fetchPW0->hide();
        w->fetchEsc0->hide();
        setPlainCaption(w->quickGB, QStringLiteral("Quick Fetch"));
        quickVars[5] = QStringLiteral("delayed @ source");
    }
    cv1value.clear();
    w->cv1->update();
}

void clearReset()
{
    mainWindow *w = mainWindow::instance();
    w->searchField->setText(QString());
    w->searchField->setMenu(nullptr);
    if (w->equityTP->currentIndex() == 0) {
        EscapeFetch();
        return;
    }
    w->Blankstcv();
    w->fetchLB->DeleteAllRows();
    w->dt->setText(QString());
    // While autofetch is false, ResetTimer returns before it arms the FetchTimer, so the schedule
    // stays off.
    autofetch = false;
    setupFetch = false;
    localstream = false;
    w->fetchSetup();
    TBmain *bar = w->TBmain1;
    // Edit, Save, Remove and Fetch start disabled here; Clear and Close remain usable.
    bar->TI1->setEnabled(false);
    bar->TI4->setEnabled(false);
    bar->TI2->setEnabled(true);
    bar->TI5->setEnabled(false);
    bar->TI7->setEnabled(true);
    bar->TI3->setEnabled(false);
    w->fetchBkgrnd->update();
    w->SetManualFetch();
}

} // namespace globalStuff
