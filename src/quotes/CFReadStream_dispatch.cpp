// The end of a batch-update page: which parser reads it, the not-found row
// of a symbol a service does not know, and the index rows the batch appends
// when it ends.

#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QDebug>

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
    qDebug().noquote() << "EndEncountered Event";
    const QByteArray received = htmltext;
    const QString symbol = globalStuff::eqsymbol;

    if (symbol.isEmpty()) {
        htmltext = StripSpaces(received);
        GetASXFTSEIndex();
        globalStuff::done = true;
        return;
    }
    if (endsWith(symbol, QStringLiteral("-I"))) {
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
        return;
    }

    htmltext = StripSpaces(received);
    if (globalStuff::yahoo) {
        const bool refused = Has(received, "There are no All Markets results for")
            || Has(received, "The document has moved");
        if (refused) {
            if (endsWith(symbol, globalStuff::marketCode[0][6]) || endsWith(symbol, globalStuff::marketCode[0][7]))
                appendNotFoundRow(symbol.section(QLatin1Char('.'), 0, 0));
            else
                globalStuff::checkGlobe = true;
            globalStuff::done = true;
            return;
        }
        getdataYahoo();
        // The parser may wait for the trade-date lookup; a stream released
        // meanwhile (Esc, time-out) has nothing more to do.
        if (!isCurrent())
            return;
        if (globalStuff::eqsymbol.contains(QLatin1String(".PR.")) && lists::hasLastRow()
            && Value(lists::lastRowCell(FetchCell::Low52)) == 0)
            globalStuff::checkGlobe = true;
    } else {
        globalStuff::yahoo = true;
        QByteArray tail = symbol.mid(1).toLatin1();
        tail.replace(' ', QByteArray());
        const bool refused = Has(received, "Symbol(s)" + tail + "not found") || Has(received, "No symbol found")
            || Has(received, "Sorry, we could not find the requested stock symbol");
        if (refused) {
            const int dash = symbol.indexOf(QLatin1Char('-'));
            appendNotFoundRow(dash < 0 ? symbol.mid(1) : symbol.mid(1, dash - 1));
            globalStuff::checkGlobe = true;
        } else {
            getdataGlobe();
            if (!isCurrent())
                return;
        }
    }

    if (!globalStuff::checkGlobe && lists::hasLastRow()) {
        const int entry = indexEntryOfMarket(int(Value(lists::lastRowCell(FetchCell::Market))));
        if (entry >= 0 && size_t(entry) < globalStuff::marketupdate.size())
            globalStuff::marketupdate[size_t(entry)] = true;
    }
    globalStuff::done = true;
}
