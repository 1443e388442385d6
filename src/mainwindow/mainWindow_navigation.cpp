// The equity list following the update list (a click on an update row, the
// Edit and Remove of the update tab) and the equity list's price table.

#include "mainwindow/mainWindow.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QTabWidget>

// Ties the update list to the equity list by equity id, not by row number. SetMainList and
// FindRecord read the id from an update row, find it through equityRowOf and select that equity
// row. OpenDataWin works from the equity list's selection alone, so that must be set first; with
// none it does nothing.
void mainWindow::OpenDataWin()
{
    const int row = equityLB->ListIndex();
    if (row < 0)
        return;
    auto cell = [&](int column) { return equityLB->Cell(row, column); };
    globalStuff::DoDynTablesETP(cell(EquityCell::Text), cell(EquityCell::EquityId), QString::number(globalStuff::mSetyear),
                                cell(EquityCell::Market), cell(EquityCell::Note));
}

// Scans from the top and returns the first match, ignoring case, or -1. An empty id matches the
// first row whose id cell is empty.
int mainWindow::equityRowOf(const QString &id) const
{
    for (int row = 0; row < equityLB->ListCount(); ++row)
        if (equityLB->Cell(row, EquityCell::EquityId).compare(id, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void mainWindow::SetMainList(int row)
{
    if (row < 0 || row >= fetchLB->ListCount())
        return;
    const int match = equityRowOf(fetchLB->Cell(row, FetchCell::EquityId));
    // Without a match the equity list keeps its earlier selection.
    if (match >= 0)
        equityLB->setListIndex(match);
}

// False means the update tab (index 1) is showing but has no selected row, or its id is not in the
// equity list; on another tab the current equity selection stands. With flag set, a match also
// brings tab 0 forward.
bool mainWindow::FindRecord(bool flag)
{
    if (equityTP->currentIndex() != 1)
        return true;
    const int selected = fetchLB->ListIndex();
    const int match = selected < 0 ? -1 : equityRowOf(fetchLB->Cell(selected, FetchCell::EquityId));
    if (match < 0)
        return false;
    equityLB->setListIndex(match);
    if (flag) {
        if (fetchLB->ColumnAlignment(0) == plat::Listbox::AlignLeft)
            fetchLB->setListIndex(-1);
        equityTP->setCurrentIndex(0);
    }
    return true;
}
