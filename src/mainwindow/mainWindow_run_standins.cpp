// Stand-ins for the update list's routines that a fetch run calls. Each does
// what the run relies on; the line above each names what replaces it.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

// Replaced by the update list's check set (its work list of a run).
bool mainWindow::CheckOn()
{
    globalStuff::starTrack.clear();
    globalStuff::howmany.assign(1, 0);
    countHowmany = 0;
    globalStuff::whereis = 0;
    for (int r : globalStuff::countRecords) {
        const bool starred = equityLB->Cell(r, EquityCell::SortKey).contains(QLatin1Char('*'));
        globalStuff::whereis += starred ? 1 : 0;
        globalStuff::starTrack << (starred ? QStringLiteral("*") : QStringLiteral("#"));
        globalStuff::howmany.push_back(r);
        ++countHowmany;
    }
    if (!saveAttempt && !HistOn)
        globalStuff::countRecords.clear();
    return countHowmany > 0;
}

// Replaced by the update list's progress and elapsed-time status.
void mainWindow::DoTime(int index, int total)
{
    dt->setText(App::cr + QStringLiteral("  Elapsed - Fetching ") + QString::number(index) + QLatin1Char('/')
                + QString::number(total));
}

// Replaced by the update list's grouping by industry.
void mainWindow::DoIndustries() {}
