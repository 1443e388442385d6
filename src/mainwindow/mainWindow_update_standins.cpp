// Stand-ins for the batch update's and the equity list's routines that tab
// switching calls, each with the effect those parts document; the menus'
// refresh by state comes with the menus.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/TBmain.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>


// Stand-in: the equity list's toolbar enabling replaces it.
void mainWindow::mbuttonSet()
{
    if (globalStuff::bulkRemove)
        return;
    globalStuff::netconnected = Reachability::networkUp();
    const bool net = globalStuff::netconnected;
    if (equityTP->currentIndex() == 0) {
        const int row = equityLB->ListIndex();
        const bool equity = row >= 0
            && !equityLB->Cell(row, EquityCell::Text).endsWith(QStringLiteral("Sector..."));
        TBmain1->TI1->setEnabled(equityLB->SelCount() == 1 && equity);
        const bool checked = ed[0]->text().trimmed().toUpper() == quickGB->title().trimmed()
            || !globalStuff::EditRecID.isEmpty();
        TBmain1->TI3->setEnabled(checked && !ed[0]->text().isEmpty() && !ed[1]->text().isEmpty()
                                 && globalStuff::quickVars.value(0) != QStringLiteral("Nothing found..."));
        TBmain1->TI4->setEnabled(equity);
        TBmain1->TI5->setEnabled(equityLB->ListCount() > 0 && net);
    } else {
        const int row = fetchLB->ListIndex();
        const bool one = fetchLB->SelCount() == 1 && !bogus(1, row);
        const bool checked = !globalStuff::countRecords.empty();
        TBmain1->TI1->setEnabled(one);
        TBmain1->TI4->setEnabled(one);
        TBmain1->TI3->setEnabled(SaveOn() && checked);
        TBmain1->TI5->setEnabled(checked && net);
    }
    TBmain1->TI2->setEnabled(true);
    TBmain1->TI7->setEnabled(true);
}

// Stand-in: the menus' enabling by the front window and the program's state
// replaces it; until then a request is only counted.
void mainWindow::refreshMenus() { ++menuRefreshRequests; }
