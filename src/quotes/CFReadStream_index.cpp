// The index rows of the batch update: the composite index table, the Dow
// Jones summary page and the S&P/ASX 200 and FTSE 100 pages.

#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "quotes/IndexPages.h"

#include "store/globalStuff.h"

using namespace quotes;

// Reads one index row's cells into OtherData, searching htmltext from setspot; setspot is passed
// on as it stands, so it must be set before the call.
void CFReadStream::getInxE()
{
    OtherData = index::readCompositeRow(htmltext, setspot);
}

// Expects htmltext with its spaces already stripped, as endIndexPage leaves it. A row is appended
// whatever the parse gives, and the caller then sets the done flag.
void CFReadStream::GetCompositeIndex()
{
    index::CompositeContext ctx;
    ctx.symbol = globalStuff::eqsymbol;
    ctx.displayName = globalStuff::archlbname;
    ctx.currencyPrefix = globalStuff::curSymbol.value(0);
    ctx.zone = globalStuff::daylightTime.value(0);
    ctx.currentYear = globalStuff::mSetyear;
    ctx.now = plat::Clock::now();
    const index::CompositeResult r = index::parseComposite(htmltext, ctx, programCalendar());
    globalStuff::controldate = r.postingDate;
    // Zero means the parser has no new position, so the earlier one is kept.
    if (r.setspot)
        setspot = r.setspot;
    if (r.otherData)
        OtherData = *r.otherData;
    lists::appendRow(r.row);
}

// Unlike the composite table, this page is parsed with its blanks still in place. When the parser
// returns a cut text, that replaces htmltext for later readers.
void CFReadStream::GetDJIAIndex()
{
    index::DjiaContext ctx;
    ctx.symbol = globalStuff::eqsymbol;
    ctx.displayName = globalStuff::archlbname;
    ctx.currencyPrefix = globalStuff::curSymbol.value(0);
    ctx.zone = globalStuff::daylightTime.value(0);
    const index::DjiaResult r = index::parseDjia(htmltext, ctx, programCalendar());
    if (r.cut)
        htmltext = *r.cut;
    if (r.postingDate)
        globalStuff::controldate = *r.postingDate;
    OtherData = r.otherData;
    lists::appendRow(r.row);
}

void CFReadStream::GetASXFTSEIndex()
{
    htmltext.replace(' ', QByteArray());
    const std::optional<index::AsxFtseValues> values = index::asxFtseValues(htmltext);
    // Without values the error row stands in for the index, and no trade-date lookup is started.
    if (!values) {
        lists::appendRow(index::asxFtseErrorRow(globalStuff::archlbname));
        return;
    }
    const bool asx = index::isAsxName(globalStuff::archlbname);
    const std::optional<plat::Date> trade = asx ? fetchDateTime(QStringLiteral("^AXJO"), 6)
                                                : fetchDateTime(QStringLiteral("^FTSE"), 7);
    // This test must come before any shared state is written: a released stream would otherwise
    // end the fetch or add a row for a request that is no longer current.
    if (!isCurrent())
        return; // Esc or a time-out while the lookup waited
    if (!trade) {
        // With no trade date no row is appended; the whole fetch ends here, timers and autofetch
        // included.
        catchFatalError(QStringLiteral("yahoo0"));
        return;
    }
    index::AsxFtseContext ctx;
    ctx.displayName = globalStuff::archlbname;
    // The two lists are indexed differently: the FTSE takes currency entry 1 but zone entry 2, the
    // ASX entries 0 and 1.
    ctx.currencyPrefix = globalStuff::curSymbol.value(asx ? 0 : 1);
    ctx.zone = globalStuff::daylightTime.value(asx ? 1 : 2);
    QString posting;
    const ParsedRow row = index::asxFtseRow(*values, *trade, ctx, programCalendar(), &posting);
    globalStuff::controldate = posting;
    lists::appendRow(row);
    globalStuff::done = true;
}
