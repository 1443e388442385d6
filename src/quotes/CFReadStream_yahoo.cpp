// The first quote service's equity page, the symbol suffix trim and the
// trade date and time lookup.

#include "quotes/CFReadStream.h"

#include "quotes/FetchList.h"
#include "quotes/PageText.h"
#include "quotes/QuoteUrls.h"
#include "quotes/TradeDate.h"
#include "quotes/YahooPage.h"

#include "mainwindow/FetchCells.h"
#include "platform/net/Http.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QFile>

using namespace quotes;

// Shortens globalStuff::eqsymbol itself, so code that reads the symbol later sees it without the
// suffix; the return value is a copy.
QString CFReadStream::trimYahoo()
{
    QString &s = globalStuff::eqsymbol;
    auto is = [](const QString &part, const QString &suffix) {
        return !suffix.isEmpty() && part.compare(suffix, Qt::CaseInsensitive) == 0;
    };
    const QString three = plat::Right(s, 3), two = plat::Right(s, 2);
    // At most one suffix goes, and case is ignored: "ABC.TO" becomes "ABC" and "ABC.V" becomes
    // "ABC". The size tests come before chop(), and the comparison with three or two characters
    // means that a market code of another length does not match.
    if (s.size() >= 3 && (is(three, QStringLiteral(".TO")) || is(three, globalStuff::marketCode[0][6])))
        s.chop(3);
    else if (s.size() >= 2 && (is(two, QStringLiteral(".V")) || is(two, globalStuff::marketCode[0][7])))
        s.chop(2);
    return s;
}

// Checks the page, looks up the trade time, gathers what the row needs into a context and appends
// the row if buildRow() accepts it. Failures go to catchServerError() and add no row. A fetch that
// is no longer current leaves without reporting an error.
void CFReadStream::getdataYahoo()
{
    const Calendar cal = programCalendar();
    const yahoo::PageKind kind = yahoo::pageKind(globalStuff::eqsymbol, globalStuff::marketCode[0][6],
                                                 globalStuff::marketCode[0][7]);
    const QString market = QString::number(kind.market);
    if (!yahoo::usablePage(htmltext, kind)) {
        catchServerError(market);
        return;
    }
    // A Toronto equity is looked up under eqGlobe when that is set.
    const QString lookup = kind.market == yahoo::Toronto && !globalStuff::eqGlobe.isEmpty()
        ? globalStuff::eqGlobe : globalStuff::eqsymbol;
    std::optional<plat::Date> trade = fetchDateTime(lookup, kind.market);
    if (!isCurrent())
        return; // Esc or a time-out while the lookup waited
    if (!trade) {
        catchServerError(market);
        return;
    }
    yahoo::RowContext ctx;
    // Taken before the London branch replaces the trade date, so the time shown is the one from
    // the lookup.
    ctx.timeText = cal.abbreviatedTime(*trade);
    if (kind.market == yahoo::London)
        trade = yahoo::londonTradeDate(*trade, yahoo::londonTradeDay(htmltext), cal.monthNames);
    // This shared date is set before the row is accepted and keeps its new value even if the row
    // is refused.
    globalStuff::controldate = yahoo::postingDate(*trade, cal.monthNames);
    ctx.postingDate = globalStuff::controldate;
    ctx.dateTime = cal.abbreviatedDate(*trade) + QLatin1Char(' ') + ctx.timeText + QLatin1Char(' ')
        + globalStuff::daylightTime.value(kind.zone);
    // Must follow pageKind() and fetchDateTime(), which need the suffix, and precede the copy into
    // ctx.symbol.
    trimYahoo();

    ctx.symbol = globalStuff::eqsymbol;
    ctx.displayName = globalStuff::archlbname;
    ctx.note = globalStuff::archnote;
    ctx.target = globalStuff::targetvalue;
    // The count before the append is the index the new row will get: with 3 rows in the list, the
    // mark at index 3 is read.
    ctx.starMark = lists::starMark(lists::fetchList()->ListCount());
    ctx.sectorLetter = lists::equityCell(lists::EquityCell::SectorLetter);
    ctx.sectorName = lists::sectorName(ctx.sectorLetter);
    ctx.equityId = lists::equityCell(lists::EquityCell::EquityId);
    ctx.marketIndex = lists::equityCell(lists::EquityCell::Market);
    ctx.listRow = globalStuff::archlbrow;
    // The Australian path of fetchDateTime() fills these two texts, so the lookup has to run
    // before they are copied.
    ctx.quoteDetail = TRhtmltext;
    ctx.dividendText = TR2htmltext;
    ctx.hosts = yahoo::imageHosts();
    // Holds cal by reference, so the context must not outlive this method.
    ctx.formatCurrency = [&cal](const QString &text, int m) { return cal.formatCurrency(text, m, -1); };

    const yahoo::RowResult r = yahoo::buildRow(htmltext, kind, ctx);
    if (!r.accepted) {
        catchServerError(market);
        return;
    }
    lists::appendRow(r.row);
    globalStuff::countRecords.push_back(globalStuff::archlbrow);
    globalStuff::checkGlobe = false;
}

// The lookup's downloads wait at most these times (scaled for tests).
static int scaledMs(int ms)
{
    return plat::Timer::scaled(ms);
}

static constexpr int kDownloadMs = 10000;
static constexpr int kDividendsMs = 20000;

// m_inLookup is set just for the duration of the download. If the fetch stopped being current in
// the meantime the text is dropped, so an empty result can mean a failure or a cancelled fetch.
QByteArray CFReadStream::lookupText(const QString &url, int timeoutMs)
{
    m_inLookup = true;
    const QByteArray text = plat::net::DownloadText(QUrl(url), timeoutMs, plat::net::cap::Page);
    m_inLookup = false;
    return isCurrent() ? text : QByteArray();
}

// False covers both a failed download and a fetch that is no longer current; in the second case
// the file may have been written all the same.
bool CFReadStream::lookupToFile(const QString &url, const QString &file, int timeoutMs)
{
    m_inLookup = true;
    const bool ok = plat::net::DownloadToFile(QUrl(url), file, timeoutMs, plat::net::cap::Page);
    m_inLookup = false;
    return ok && isCurrent();
}

// Starts from the present moment and overwrites its time and date with those of the quote record.
// An empty result also covers a cancelled fetch, so callers test isCurrent() before they report an
// error.
std::optional<plat::Date> CFReadStream::fetchDateTime(const QString &symbol, int market)
{
    using namespace quotes::tradedate;
    plat::Date result = plat::Clock::now();
    const Calendar cal = programCalendar();

    switch (pathFor(symbol, market)) {
    case Path::London: {
        const QString file = plat::DataFile(QStringLiteral("quotes.csv"));
        plat::EnsureDataFolder();
        if (!lookupToFile(urls::quoteCsv(symbol, true), file, scaledMs(kDownloadMs)))
            return std::nullopt;
        QFile f(file);
        QByteArray content;
        if (f.open(QIODevice::ReadOnly))
            content = f.readAll();
        // Closed before the removal below, as some systems refuse to delete an open file.
        f.close();
        const std::optional<Stamp> stamp = ukStamp(content, symbol);
        if (!stamp)
            return std::nullopt;
        QFile::remove(file);
        if (!applyTime(result, stamp->time) || !applyDate(result, stamp->date))
            return std::nullopt;
        return result;
    }
    case Path::Csv: {
        const QByteArray answer = lookupText(urls::quoteCsv(symbol, false), scaledMs(kDownloadMs));
        const std::optional<Stamp> stamp = csvStamp(answer);
        if (!stamp)
            return std::nullopt;
        // Market 6 takes the time alone and keeps today's date.
        if (!applyTime(result, stamp->time) || (market != 6 && !applyDate(result, stamp->date)))
            return std::nullopt;
        // This index is moved to Sydney time after time and date are set; a failed shift fails the
        // lookup.
        if (symbol.compare(QStringLiteral("^AXJO"), Qt::CaseInsensitive) == 0
            && !shiftToSydney(result, globalStuff::timeDifferences, *stamp))
            return std::nullopt;
        return result;
    }
    case Path::Australian: {
        // Built from the global symbol, not from the parameter, less its three-character suffix:
        // "ABC.AX" gives "ABC". trimYahoo() must therefore not have run yet.
        const QString code = plat::Left(globalStuff::eqsymbol, globalStuff::eqsymbol.size() - 3);
        const QByteArray page = lookupText(urls::quoteDetail(code), scaledMs(kDownloadMs));
        const std::optional<plat::Date> date = australianDate(page, code, result, cal.monthNames);
        // Checked before the shared texts are touched, so a cancelled lookup does not overwrite
        // them.
        if (!date || !isCurrent())
            return std::nullopt;
        TRhtmltext = StripSpaces(page);
        // Cleared ahead of the second download so that no earlier equity's dividends remain while
        // it waits. The date is returned whether or not the dividends arrive.
        TR2htmltext.clear();
        const QByteArray dividends = lookupText(urls::asxDividends(code), scaledMs(kDividendsMs));
        TR2htmltext = dividendExtract(dividends);
        return date;
    }
    }
    return std::nullopt;
}
