// The main window's own key handler: Esc cancels what runs on the tab shown
// and leaves the toolbar idle. No key is ever consumed here, so every key
// goes on to the framework's own handling.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>

bool mainWindow::Event_KeyDown(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape)
        return false;
    if (equityTP->currentIndex() == 0) {
        globalStuff::KillFetch = true;
        globalStuff::done = true;
        globalStuff::qwkOn = false;
        fetchPW0->hide();
        fetchEsc0->hide();
        globalStuff::EscapeFetch();
    } else {
        // The run, if one waits for a page, ends through the flags this
        // sets; the status line keeps its progress text.
        EscFetch();
    }
    idleToolbar();
    return false;
}

void mainWindow::idleToolbar()
{
    TBmain1->TI2->setEnabled(true);
    TBmain1->TI7->setEnabled(true);
    if (equityTP->currentIndex() == 1) {
        const int row = fetchLB->ListIndex();
        const bool oneEquity = fetchLB->SelCount() == 1 && !bogus(1, row);
        TBmain1->TI1->setEnabled(oneEquity);
        TBmain1->TI4->setEnabled(oneEquity);
        TBmain1->TI3->setEnabled(SaveOn());
        TBmain1->TI5->setEnabled(!globalStuff::countRecords.empty() && Reachability::networkUp());
    } else {
        TBmain1->TI3->setEnabled(!ed[0]->text().trimmed().isEmpty() && !ed[1]->text().trimmed().isEmpty());
        TBmain1->TI5->setEnabled(equityLB->ListCount() > 0 && Reachability::networkUp());
    }
}
