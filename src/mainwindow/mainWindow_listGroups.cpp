// The update list after a run: its rows sorted and grouped under industry
// rows and "Exchange Indices...", and the price table opened from a row.

#include "mainwindow/mainWindow.h"

#include "charts/ChartOpeners.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/Icons.h"
#include "mainwindow/WindowOpeners.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

namespace {

const QString kIndicesRow = QStringLiteral("Exchange Indices...");

} // namespace

void mainWindow::DoIndustries()
{
    plat::Listbox &lb = *fetchLB;
    const int w = globalStuff::whereis;
    if (w < 0 || w >= lb.ListCount())
        return;
    // Byte by byte: the list's own sort ignores case, which would put an
    // unsectored equity whose symbol starts with "Z" after the "zz" index
    // rows.
    lb.SortOn(FetchCell::SortKey, Qt::CaseSensitive);
    QString current = lb.Cell(w, FetchCell::SectorName);
    if (current.isEmpty()) {
        for (int r = 0; r < lb.ListCount(); ++r) {
            if (!bogus(2, r)) {
                lb.InsertRow(r, kIndicesRow);
                break;
            }
        }
        return;
    }
    lb.InsertRow(w, current + QStringLiteral("..."));
    for (int r = w + 1; r < lb.ListCount(); ++r) {
        if (!bogus(2, r)) {
            lb.InsertRow(r, kIndicesRow);
            break;
        }
        const QString industry = lb.Cell(r, FetchCell::SectorName);
        if (industry.compare(current, Qt::CaseInsensitive) != 0) {
            current = industry;
            lb.InsertRow(r, current + QStringLiteral("..."));
        }
        plat::ProcessEventsFor(0);
    }
    globalStuff::whereis = -1;
}

void mainWindow::Opentables()
{
    const plat::Listbox &lb = *fetchLB;
    const int r = lb.ListIndex();
    if (r < 0)
        return;
    if (plat::InStrB(lb.Cell(r, FetchCell::Text), QStringLiteral("(yet to be fetched)")) > 0 || bogus(1, r))
        return;
    globalStuff::SetTableText(r);
    globalStuff::DoDynTablesETP(globalStuff::properdatatext, lb.Cell(r, FetchCell::EquityId),
                                QString::number(plat::Clock::now().Year()), lb.Cell(r, FetchCell::Market),
                                lb.Cell(r, FetchCell::Note));
}
