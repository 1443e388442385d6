// Adding the highlighted equities to the update list: each one not yet on
// it gets a checked row at the top, waiting for the next fetch of the
// checked equities.

#include "menus/MultipleSelection.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Yield.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <algorithm>

namespace multisel {

namespace {

// A row of the update list already stands for the equity, unless it only
// says that nothing was found for it.
bool onFetchList(const plat::Listbox &fetch, const QString &id)
{
    for (int row = 0; row < fetch.ListCount(); ++row) {
        const bool same = fetch.Cell(row, FetchCell::EquityId) == id
                          && plat::InStrB(fetch.Cell(row, FetchCell::Text), QStringLiteral("No information was found..."))
                                 == 0;
        plat::YieldToEvents();
        if (same)
            return true;
    }
    return false;
}

QString nameOf(const QString &text)
{
    const int filler = plat::InStrB(text, QStringLiteral("....."));
    const QString name = filler > 0 ? plat::Left(text, filler - 1) : text;
    return plat::Trim(plat::ReplaceAllB(name, QStringLiteral("*"), QString()));
}

void addRow(plat::Listbox &fetch, const plat::Listbox &equities, int row)
{
    const auto cell = [&](int column) { return equities.Cell(row, column); };
    QStringList cells(FetchCell::Count);
    cells[FetchCell::Text] = nameOf(cell(EquityCell::Text)) + QStringLiteral(" (yet to be fetched)");
    cells[FetchCell::EquityId] = cell(EquityCell::EquityId);
    cells[FetchCell::Market] = cell(EquityCell::Market);
    cells[FetchCell::Dividend] = cell(EquityCell::Dividend);
    cells[FetchCell::Target] = cell(EquityCell::Target);
    cells[FetchCell::SectorLetter] = plat::Left(cell(EquityCell::SortKey), 1);
    cells[FetchCell::SortKey] = cell(EquityCell::SortKey);
    // The check set counts equity-list rows in sector order, whatever order
    // the list shows now.
    cells[FetchCell::ListRow] =
        globalStuff::alphabetical ? cell(EquityCell::GroupedIndex) : QString::number(row);
    cells[FetchCell::Fetched] = QStringLiteral("T");
    fetch.InsertRow(0, cells);
    globalStuff::countRecords.push_back(plat::ToInt32(plat::Val(cells[FetchCell::ListRow])));
    fetch.setCellCheck(0, FetchCell::Check, true);
}

} // namespace

void addToFetchList(mainWindow &w)
{
    plat::Listbox &equities = *w.equityLB;
    plat::Listbox &fetch = *w.fetchLB;
    for (int row = 0; row < equities.ListCount(); ++row) {
        if (equities.Selected(row) && !onFetchList(fetch, equities.Cell(row, EquityCell::EquityId)))
            addRow(fetch, equities, row);
        equities.setSelected(row, false);
        plat::YieldToEvents();
    }
    std::sort(globalStuff::countRecords.begin(), globalStuff::countRecords.end());
}

} // namespace multisel
