// The end of a batch-update page: which parser reads it, the not-found row
// of a symbol a service does not know, and the index rows the batch appends
// when it ends.

#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

using namespace quotes;

// The index row (entry of globalStuff::marketupdate) of a market.
static int indexEntryOfMarket(int market)
{
    switch (market) {
    case 0: case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return -1;
    }
}

static bool endsWith(const QString &text, const QString &tail)
{
    return !tail.isEmpty() && text.right(tail.size()).compare(tail, Qt::CaseInsensitive) == 0;
}

void CFReadStream::appendNotFoundRow(const QString &rowSymbol)
{
    ParsedRow row;
    row.text = rowSymbol + globalStuff::archlbname + QStringLiteral("   No information was found...");
    const QString letter = lists::equityCell(lists::EquityCell::SectorLetter);
    const bool starred = lists::starMark(lists::fetchList()->ListCount()).compare(QStringLiteral("*"), Qt::CaseInsensitive) == 0;
    row.set(FetchCell::SortKey, (starred ? QStringLiteral("*") : letter) + rowSymbol + globalStuff::archlbname);
    const QString sector = lists::sectorName(letter);
    if (!sector.isEmpty())
        row.set(FetchCell::SectorName, sector);
    row.set(FetchCell::EquityId, lists::equityCell(lists::EquityCell::EquityId));
    row.set(FetchCell::ListRow, QString::number(globalStuff::archlbrow));
    row.set(FetchCell::Fetched, QString());
    lists::appendRow(row);
}

void CFReadStream::eventEndEncountered()
{
    qCDebug(lcStream).noquote() << "EndEncountered Event";
    const QByteArray received = htmltext;
    const QString &symbol = globalStuff::eqsymbol;
    if (symbol.isEmpty() || endsWith(symbol, QStringLiteral("-I"))) {
        endIndexPage(received);
        return;
    }
    htmltext = StripSpaces(received);
    if (globalStuff::yahoo) {
        if (!endYahooPage(received)) {
            globalStuff::done = true;
            return;
        }
    } else {
        globalStuff::yahoo = true;
        endGlobePage(received);
    }
    // The parser may wait for the trade-date lookup; a stream released
    // meanwhile (Esc, time-out) has nothing more to do.
    if (!isCurrent())
        return;
    if (!globalStuff::checkGlobe && lists::hasLastRow()) {
        const int entry = indexEntryOfMarket(plat::ToInt32(Value(lists::lastRowCell(FetchCell::Market))));
        if (entry >= 0 && size_t(entry) < globalStuff::marketupdate.size())
            globalStuff::marketupdate[size_t(entry)] = true;
    }
    globalStuff::done = true;
}

// An empty symbol is the S&P/ASX 200 or FTSE 100 page; a symbol ending in
// "A-I" the Dow Jones page; any other "-I" symbol the composite table.
void CFReadStream::endIndexPage(const QByteArray &received)
{
    const QString &symbol = globalStuff::eqsymbol;
    if (symbol.isEmpty()) {
        htmltext = StripSpaces(received);
        GetASXFTSEIndex();
        globalStuff::done = true;
        return;
    }
    if (endsWith(symbol, QStringLiteral("A-I"))) {
        GetDJIAIndex();
    } else {
        htmltext = StripSpaces(received);
        GetCompositeIndex();
    }
    if (lists::hasLastRow()) {
        plat::Listbox *lb = lists::fetchList();
        lb->setCellTag(lb->LastIndex(), FetchCell::Check, QString::fromLatin1(kPlainTextCellTag));
    }
    globalStuff::done = true;
}

// A page the service refuses gives the not-found row (Australia, London) or
// the retry on the second service; false then, as the page gave no quote.
bool CFReadStream::endYahooPage(const QByteArray &received)
{
    const QString &symbol = globalStuff::eqsymbol;
    const bool refused = plat::InStrB(received, "There are no All Markets results for") > 0
        || plat::InStrB(received, "The document has moved") > 0;
    if (refused) {
        if (endsWith(symbol, globalStuff::marketCode[0][6]) || endsWith(symbol, globalStuff::marketCode[0][7]))
            appendNotFoundRow(symbol.section(QLatin1Char('.'), 0, 0));
        else
            globalStuff::checkGlobe = true;
        return false;
    }
    getdataYahoo();
    if (isCurrent() && globalStuff::eqsymbol.contains(QLatin1String(".PR.")) && lists::hasLastRow()
        && Value(lists::lastRowCell(FetchCell::Low52)) == 0)
        globalStuff::checkGlobe = true;
    return true;
}

void CFReadStream::endGlobePage(const QByteArray &received)
{
    const QString &symbol = globalStuff::eqsymbol;
    QByteArray tail = symbol.mid(1).toLatin1();
    tail.replace(' ', QByteArray());
    const bool refused = plat::InStrB(received, "Symbol(s)" + tail + "not found") > 0 || plat::InStrB(received, "No symbol found") > 0
        || plat::InStrB(received, "Sorry, we could not find the requested stock symbol") > 0;
    if (!refused) {
        getdataGlobe();
        return;
    }
    const int dash = symbol.indexOf(QLatin1Char('-'));
    appendNotFoundRow(dash < 0 ? symbol.mid(1) : symbol.mid(1, dash - 1));
    globalStuff::checkGlobe = true;
}
