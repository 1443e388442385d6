/*
 * Copies an equity's row from the equity list to the update list and ticks it. Add searches the
 * update list for the id before it changes anything, so an equity already there leaves both the
 * list and the set of checked numbers as they were.
 */
#include "mainwindow/FetchPlaceholder.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "store/globalStuff.h"

namespace FetchPlaceholder {

QString Title(const QString &equityText)
{
    // Five dots in a row start the filler: "*Acme.....12" gives "Acme". Text without them is kept
    // whole, and text that begins with them gives an empty title.
    const int filler = equityText.indexOf(QStringLiteral("....."));
    QString title = filler < 0 ? equityText : equityText.left(filler);
    return title.remove(QLatin1Char('*')).trimmed();
}

bool Add(int row)
{
    mainWindow *w = mainWindow::instance();
    plat::Listbox &equities = *w->equityLB;
    plat::Listbox &fetches = *w->fetchLB;
    const QString id = equities.Cell(row, EquityCell::EquityId);
    for (int r = 0; r < fetches.ListCount(); ++r)
        if (fetches.Cell(r, FetchCell::EquityId) == id)
            return false;

    const QString sortKey = equities.Cell(row, EquityCell::SortKey);
    fetches.InsertRow(0, Title(equities.Cell(row, EquityCell::Text)) + QStringLiteral(" (yet to be fetched)"));
    // Taken right after the insertion, since every cell below is written through this index.
    const int added = fetches.LastIndex();
    fetches.setCell(added, FetchCell::EquityId, id);
    fetches.setCell(added, FetchCell::Market, equities.Cell(row, EquityCell::Market));
    fetches.setCell(added, FetchCell::Dividend, equities.Cell(row, EquityCell::Dividend));
    fetches.setCell(added, FetchCell::Target, equities.Cell(row, EquityCell::Target));
    fetches.setCell(added, FetchCell::SectorLetter, sortKey.left(1));
    fetches.setCell(added, FetchCell::SortKey, sortKey);
    fetches.setCell(added, FetchCell::ListRow, QString::number(row));
    // The same number as in the ListRow cell, so the row and the checked set agree.
    globalStuff::countRecords.push_back(fetches.Cell(added, FetchCell::ListRow).toInt());
    fetches.setCell(added, FetchCell::Fetched, QStringLiteral("T"));
    fetches.setCellCheck(added, FetchCell::Check, true);
    return true;
}

} // namespace FetchPlaceholder
