// The equity list's loading: every equity but the journal as one row, the
// held and target-marked ones first, the others grouped by sector under a
// header row each. Also the list's heading and its refusal to re-sort on a
// heading click.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

namespace {

// Inserts the sector header rows into the sorted list; returns the letter
// of the last header inserted (unchanged when none is).
QString insertHeaders(plat::Listbox &lb, const QString &last)
{
    QStringList keys;
    keys.reserve(lb.ListCount());
    for (int row = 0; row < lb.ListCount(); ++row)
        keys << lb.Cell(row, EquityCell::SortKey);
    const std::vector<equityrows::Header> places = equityrows::headerPlaces(keys);
    // From the bottom up, so the places found stay valid.
    for (auto it = places.rbegin(); it != places.rend(); ++it)
        lb.InsertRow(it->before, equityrows::headerText(it->letter));
    return places.empty() ? last : places.back().letter;
}

} // namespace

void mainWindow::LoadBase(plat::db::Cursor &rs)
{
    equityLB->DeleteAllRows();
    if (rs.RecordCount() > 0) {
        rs.FirstRecord();
        bool added = false;
        {
            // One layout of the list for all its rows.
            plat::Listbox::RowBatch batch(*equityLB);
            for (int i = 0; i != rs.RecordCount(); ++i) {
                const equityrows::Record record = equityrows::fromCursor(rs);
                if (!equityrows::isJournal(record)) {
                    equityLB->AddRow(equityrows::buildRow(record));
                    added = true;
                }
                rs.NextRecord();
            }
        }
        // The header pass needs the sector order; an alphabetical list is
        // made from it again afterwards, so cell 12 keeps sector-order
        // numbers.
        if (globalStuff::alphabetical)
            equityLB->setSortedColumn(EquityCell::SortKey);
        equityLB->Sort();
        equityLB->setScrollPosition(0);
        globalStuff::EscapeFetch();
        // Each load groups afresh: the first group gets its header even when
        // it has the letter the previous load ended with.
        IndustryName.clear();
        if (added) {
            plat::Listbox::RowBatch batch(*equityLB);
            IndustryName = insertHeaders(*equityLB, IndustryName);
        }
        if (globalStuff::alphabetical)
            AlphabeticalOrder();
    }
    globalStuff::netconnected = Reachability::networkUp();
}

void mainWindow::equityLB_Open()
{
    equityLB->setHeading(EquityCell::Text, QStringLiteral("Symbol - Company Name    High(52wk)    Low(52wk)"
                                                          "   Target    Dividend    Performance"));
    for (int column : {EquityCell::Text, EquityCell::Cost, EquityCell::Unused})
        equityLB->setColumnAlignment(column, plat::Listbox::AlignCenter);
    for (int column : {EquityCell::Icons, EquityCell::Cost, EquityCell::Unused})
        equityLB->setHeading(column, QStringLiteral(" "));
    equityLB->setSortedColumn(EquityCell::SortKey);
    equityLB->setColumnSortDirection(EquityCell::Text, 1);
}

bool mainWindow::equityLB_HeaderPressed(int)
{
    // The grouped order is the list's only order: a heading never re-sorts.
    return true;
}
