// The Graphs menu's chart command and the Records menu's fetch selection.

#include "app/App.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/FrontEquity.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QTabWidget>

namespace {

// The equity the main window shows: the selected equity-list row (not while
// a quick quote runs, not a sector heading) or the selected update-list row
// that is an equity's.
void graphFromMain()
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() == 0) {
        if (!w->fetchPW0->isHidden())
            return;
        const int row = w->equityLB->ListIndex();
        if (row < 0 || frontEquity::isSectorRow(w->equityLB->Cell(row, EquityCell::Text)))
            return;
        globalStuff::SetGraph(w->equityLB->Cell(row, EquityCell::EquityId));
        return;
    }
    const int row = w->fetchLB->ListIndex();
    if (row < 0 || w->bogus(1, row))
        return;
    globalStuff::SetGraph(w->fetchLB->Cell(row, FetchCell::EquityId));
}

} // namespace

bool App::_mkgrph_Action()
{
    // The chart opener finds the id in the equity list itself and opens
    // nothing for one it does not hold (the journal, a removed equity).
    switch (globalStuff::focuswindow) {
    case menus::front::Main:
        graphFromMain();
        break;
    case menus::front::Table:
    case menus::front::NotePad:
        if (const QString id = frontEquity::graphEquity(); !id.isEmpty())
            globalStuff::SetGraph(id);
        break;
    default:
        break;
    }
    return true;
}

bool App::_fetchAuto_Action(int index)
{
    mainWindow *w = mainWindow::instance();
    if (index == 0)
        w->SelectAll();
    else if (index == 1)
        w->SelectIDV();
    else if (index >= 2 && index <= 5)
        w->SelectEquities(index - 1, false);
    return true;
}
