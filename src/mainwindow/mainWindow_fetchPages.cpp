// The pages of a batch run: the request of an equity's quote, history or
// stock-data page and of an index page, and the bounded wait for it with the
// Esc protocol and the time-out.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/HTTPSocket.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"
#include "store/currency.h"
#include "store/globalStuff.h"

#include <QCoreApplication>

namespace {

// The time-out setting in seconds: 15, 30 or 45.
int timeoutSeconds()
{
    return (plat::ToInt32(plat::Val(globalStuff::svInt)) + 1) * 15;
}

QString suffix(int market)
{
    return globalStuff::marketCode[0].value(market);
}

// Each pass of the wait lets events run for at most this long, and these
// pauses are what the counted time adds up.
constexpr int kPassMs = 20;

} // namespace

// The symbol of an equity-list row: its text without "*", trimmed, up to the
// first blank, in capitals.
static QString rowSymbol(const plat::Listbox *list, int row)
{
    const QString text = plat::Trim(list->Cell(row, EquityCell::Text).remove(QLatin1Char('*')));
    return text.section(QLatin1Char(' '), 0, 0).toUpper();
}

void mainWindow::FetchYahooStream(int row)
{
    if (!Reachability::networkUp()) {
        EnableMenuItems();
        return;
    }
    const QString sym = rowSymbol(equityLB, row);
    const int market = plat::ToInt32(plat::Val(equityLB->Cell(row, EquityCell::Market)));
    QString url;
    if (globalStuff::gthist) {
        globalStuff::eqsymbol = sym + suffix(market);
        const QString &s = globalStuff::eqsymbol;
        const bool quoteService = plat::Right(s, 3) == suffix(6) || plat::Right(s, 2) == suffix(7);
        url = quoteService ? quotes::urls::quoteHistoryPage(s) : quotes::urls::investorChartPage(s);
        // Only lines this request's page fills are stored for the equity.
        globalStuff::histMarked = false;
    } else {
        globalStuff::eqsymbol = sym;
        globalStuff::eqGlobe.clear();
        if (market == 0) {
            globalStuff::eqGlobe = globalStuff::getCanadaEq(sym, 0);
            globalStuff::eqsymbol = sym + QStringLiteral(".TO");
        } else if (market == 1) {
            globalStuff::eqsymbol = sym + QStringLiteral(".V");
        } else if (market == 6 || market == 7) {
            globalStuff::eqsymbol = sym + suffix(market);
        }
        if (market == 7)
            url = quotes::urls::quotePageUk(globalStuff::eqsymbol);
        else if (market == 0)
            url = quotes::urls::quotePageCa(globalStuff::eqGlobe);
        else
            url = quotes::urls::quotePage(globalStuff::eqsymbol);
        globalStuff::yahoo = true;
        fetchLB->setScrollPosition(row);
    }
    globalStuff::archlbrow = row;
    globalStuff::archnote = equityLB->Cell(row, EquityCell::Note);
    // No repaint of the whole window is asked for: the controls a request
    // changes (list, status line) repaint themselves, and a repaint of
    // every control for each page was most of a batch run's time.
    CFReadStream *stream = CFReadStream::replaceCurrent();
    stream->fetchUrl(url);
}

void mainWindow::FetchStream(int row)
{
    if (!Reachability::networkUp()) {
        EnableMenuItems();
        return;
    }
    const int market = plat::ToInt32(plat::Val(equityLB->Cell(row, EquityCell::Market)));
    globalStuff::eqsymbol = rowSymbol(equityLB, row) + suffix(market);
    const QString url = quotes::urls::investorStockPage(globalStuff::eqsymbol);
    fetchLB->setScrollPosition(row);
    globalStuff::archnote = equityLB->Cell(row, EquityCell::Note);
    globalStuff::archlbrow = row;
    CFReadStream *stream = CFReadStream::replaceCurrent();
    globalStuff::eqsymbol.prepend(QLatin1Char('='));
    stream->fetchUrl(url);
    // Read only by the page's end handler, which runs after this returns.
    globalStuff::yahoo = false;
}

void mainWindow::startIndexRequest(const QString &url)
{
    if (!Reachability::networkUp())
        return;
    CFReadStream::replaceCurrent()->fetchUrl(url);
}

void mainWindow::FetchExchange(int slot)
{
    startIndexRequest(slot == 1 ? quotes::urls::djiaIndexPage() : quotes::urls::compositeIndexPage());
}

void mainWindow::FetchAusExchange()
{
    startIndexRequest(quotes::urls::asxIndexPage());
}

void mainWindow::FetchBrtExchange()
{
    startIndexRequest(quotes::urls::ftseIndexPage());
}

// Esc seen by the wait: with nothing fetched yet the run ends without index
// rows; otherwise the first Esc of a run is absorbed quietly (the run winds
// down through its completion), and after an interrupted history run, or at
// a second Esc, the run is cancelled in full.
void mainWindow::escProtocol()
{
    if (!shortcircuit)
        return;
    if (fetchLB->ListCount() == 0) {
        globalStuff::stopexchange = false;
        EscFetch();
    } else if (shortonce) {
        globalStuff::done = true;
        closeall = false;
        CFReadStream::releaseCurrent();
        if (!eqfin) {
            shortonce = false;
            shortcircuit = false;
        } else {
            EscFetch();
        }
    } else {
        EscFetch();
    }
}

void mainWindow::pageTimedOut()
{
    histSocket->Disconnect();
    EscFetch();
    globalStuff::stopexchange = false;
    dt->setText(App::cr + (globalStuff::gthist ? QStringLiteral("Incomplete History: Timed Out...")
                                               : QStringLiteral("Incomplete Fetch: Timed Out...")));
    if (globalStuff::autofetch)
        StartAutofetch();
    const QString seconds = QString::number(timeoutSeconds());
    plat::MsgBox(plat::MessageText(
        QStringLiteral("Information"),
        {QStringLiteral("The server you are attempting to reach seems to be unavailable or is busy.  The "
                        "'Timeout Setting' of ")
             + seconds + QStringLiteral(" seconds has been reached and the connection terminated."),
         QStringLiteral("This setting can be increased from the Update Menu....... 'Session Settings-Internet "
                        "Timeout Setting' to a maximum of 45 seconds."),
         QStringLiteral("This preference can be permanently set to 15, 30 or 45 seconds in Brackwell-Preferences.")}));
}

void mainWindow::FetchWait()
{
    timeOver = false;
    internetTimer->setMode(plat::Timer::ModeSingle);
    internetTimer->setPeriod(timeoutSeconds() * 1000);
    // The counted time: only the pauses add to it, so it runs behind the
    // clock; the single-shot timer bounds the wait in clock time.
    qint64 countedMs = 0;
    bool escSeen = false;
    while (!globalStuff::done) {
        QCoreApplication::processEvents();
        if (shortcircuit) {
            escProtocol();
            escSeen = true;
            continue;
        }
        // A pause that ends as soon as the page's handler sets done.
        plat::WaitUntil([this] { return globalStuff::done || shortcircuit || timeOver; },
                        plat::Timer::scaled(kPassMs));
        countedMs += kPassMs;
        if (!globalStuff::done && !shortcircuit && (qint64(timeoutSeconds()) * 1000 < countedMs || timeOver))
            pageTimedOut();
    }
    // An Esc that ended this wait before a pass saw it is dealt with here,
    // so the run's next step (its index rows) finds the run wound down.
    if (!escSeen)
        escProtocol();
}
