// The second quote service's equity page: a new row for the equity, or the
// completion of the row the first service gave it.

#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "quotes/GlobePage.h"

#include "mainwindow/FetchCells.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

using namespace quotes;

void CFReadStream::getdataGlobe()
{
    const Calendar cal = programCalendar();
    globe::Context ctx;
    ctx.requestSymbol = globalStuff::eqsymbol;
    ctx.displayName = globalStuff::archlbname;
    ctx.starMark = lists::starMark(lists::fetchList()->ListCount());
    ctx.sectorLetter = lists::equityCell(lists::EquityCell::SectorLetter);
    ctx.sectorName = lists::sectorName(ctx.sectorLetter);
    ctx.equityId = lists::equityCell(lists::EquityCell::EquityId);
    ctx.marketIndex = lists::equityCell(lists::EquityCell::Market);
    ctx.equityDividend = lists::equityCell(lists::EquityCell::Dividend);
    ctx.listRow = globalStuff::archlbrow;
    ctx.currencyPrefix = globalStuff::curSymbol.value(0);
    ctx.zone = globalStuff::daylightTime.value(0);
    ctx.now = plat::Clock::now();

    // Completion only of this equity's own row: another equity's cells are
    // never overwritten; without its row the equity gets a new one.
    const bool completion = !globalStuff::testvar && lists::hasLastRow()
        && lists::lastRowCell(FetchCell::ListRow) == QString::number(globalStuff::archlbrow);

    if (completion) {
        const globe::Completion c = globe::parseCompletion(htmltext, ctx, cal, lists::lastRowCell(FetchCell::Last),
                                                           lists::lastRowCell(FetchCell::Dividend));
        globalStuff::controldate = c.postingDate;
        if (!c.accepted) {
            globalStuff::testvar = true;
            globalStuff::done = true;
            globalStuff::checkGlobe = false;
            return;
        }
        for (const auto &cell : c.cells)
            lists::setLastRowCell(cell.first, cell.second);
        globalStuff::checkGlobe = false;
        return;
    }

    const globe::Result r = globe::parseNewRow(htmltext, ctx, cal);
    globalStuff::controldate = r.postingDate;
    if (!r.accepted) {
        catchServerError(globe::symbolBase(globalStuff::eqsymbol));
        return;
    }
    lists::appendRow(r.row);
    globalStuff::countRecords.push_back(globalStuff::archlbrow);
    globalStuff::checkGlobe = false;
}
