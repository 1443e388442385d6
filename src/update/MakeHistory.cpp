/*
 * Fetches about four years of daily prices for one equity and stores them under its id. The CSV
 * request is tried first, through the shared socket and a working file; when the transfer or the
 * merge fails, markets 0 to 5 go on to the investor page, which is fetched, waited for and saved.
 * KillFetch is tested before each request and again after the page wait, where it stops the
 * saving.
 */
#include "update/History.h"

#include "update/HistSocket.h"
#include "update/HistoryCsv.h"
#include "update/HistoryUrls.h"

#include "mainwindow/SupportRoutines.h"
#include "platform/net/Http.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "quotes/CFReadStream.h"
#include "store/currency.h"
#include "store/globalStuff.h"

#include <QFile>

namespace globalStuff {

namespace {

struct Symbols {
    QString request;  // the quote service's form
    QString fallback; // the investor-information service's; empty: none
};

Symbols symbolsFor(const QString &symbol, int market)
{
    const QString request = update::HistoryCsvSymbol(symbol, market);
    // Markets 6 and 7 get no fallback symbol, in step with the 0 to 5 test in front of
    // makeHistory2.
    return {request, market == 6 || market == 7 ? QString() : symbol};
}

// The transfer's time-out: 15, 30 or 45 seconds by the setting.
int timeoutSeconds()
{
    return (plat::ToInt32(plat::Val(svInt)) + 1) * 15;
}

} // namespace

void MakeHistory(const QString &symbol, int market, const QString &equityID, bool)
{
    const plat::Date today = plat::Clock::now();
    // Marking the file invisible has no counterpart here.
    const QString file = plat::DataFile(QStringLiteral("history.csv"));
    if (KillFetch)
        return;
    const Symbols symbols = symbolsFor(symbol, market);
    plat::Date start = today;
    start.setDate(today.Year() - 4, today.Month(), today.Day());

    update::HistSocket &socket = update::histSocket();
    const bool transferred =
        socket.Get(update::HistoryCsvRequest(symbols.request, start, today), file, timeoutSeconds(),
                   plat::net::cap::History);
    socket.Close();
    // A refused merge stores nothing, so the fallback starts from untouched months. The file is
    // removed only after a successful merge.
    if (transferred && update::MergeHistoryCsv(file, equityID)) {
        QFile::remove(file);
        return;
    }
    if (market >= 0 && market <= 5)
        makeHistory2(symbols.fallback, equityID);
}

void makeHistory2(const QString &symbol, const QString &equityID)
{
    const QString url = update::InvestorHistoryPage(symbol.isEmpty() ? eqsymbol : symbol);
    if (KillFetch)
        return;
    gthist = true;
    done = false;
    histMarked = false;
    CFReadStream::replaceCurrent()->fetchUrl(url);
    CallWait();
    if (KillFetch) {
        EscapeFetch();
        return;
    }
    SaveSingleHistory(equityID, 1);
}

} // namespace globalStuff
