// The Tables menu: the price table of the equity in front, and the table
// window's own previous-year, next-year, remove and close actions.

#include "app/App.h"

#include "controls/NoteTab.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/FrontEquity.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"
#include "windows/TableWindow.h"

#include <QTabWidget>

namespace {

QString defaultYear() { return QString::number(globalStuff::mSetyear); }

void tableFromList(mainWindow *w)
{
    const int row = w->equityLB->ListIndex();
    if (row < 0)
        return;
    if (!globalStuff::IsNumericTitle(w->equityLB->Cell(row, EquityCell::Text))) {
        w->OpenDataWin();
        return;
    }
    plat::MsgBox(QStringLiteral("Brackwell") + App::cr + QStringLiteral("Missing Information:") + App::cr + App::cr
                 + QStringLiteral("Please select (highlight) an equity before attempting to open the Table Window."));
}

void tableFromUpdates(mainWindow *w)
{
    const int row = frontEquity::fetchedEquityRow(w);
    if (row < 0)
        return;
    globalStuff::SetTableText(row);
    globalStuff::DoDynTablesETP(globalStuff::properdatatext, w->fetchLB->Cell(row, FetchCell::EquityId),
                                defaultYear(), w->fetchLB->Cell(row, FetchCell::Market),
                                w->fetchLB->Cell(row, FetchCell::Note));
}

void tableFromNote()
{
    // The journal's tab has no title: the opener refuses it.
    const NoteTab *tab = frontEquity::activeNoteTab();
    if (tab)
        globalStuff::DoDynTablesETP(tab->labelContent.toString(), tab->labelID.toString(), defaultYear(),
                                    tab->labelMkt, tab->labelEditField);
}

void tableFromFront()
{
    const QStringList &chart = globalStuff::graphinfo;
    switch (globalStuff::focuswindow) {
    case menus::front::Main: {
        mainWindow *w = mainWindow::instance();
        if (w->equityTP->currentIndex() == 0)
            tableFromList(w);
        else
            tableFromUpdates(w);
        break;
    }
    case menus::front::Chart:
        // The chart's year, and its note text as the note marker.
        globalStuff::DoDynTablesETP(chart.value(0), chart.value(1), chart.value(4), chart.value(2), chart.value(3));
        break;
    case menus::front::NotePad:
        tableFromNote();
        break;
    default:
        break;
    }
}

} // namespace

bool App::_tableM_Action(int index)
{
    if (index == 0)
        tableFromFront();
    else if (TableWindow::exists()) // none is made to act on
        TableWindow::instance()->tDoCanvasControls(index);
    return true;
}
