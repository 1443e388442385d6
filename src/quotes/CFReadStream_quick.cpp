// The end of a quick-quote page: which reader turns it into the quick-quote
// values, and the reader of the investor-information stock page.

#include "quotes/CFReadStream.h"

#include "quotes/PageText.h"
#include "quotes/QuickQuote.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QGroupBox>

using namespace quotes;

static bool endsWith(const QString &text, const char *tail)
{
    return text.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}

void CFReadStream::eventEndFetchEncountered()
{
    qCDebug(lcStream).noquote() << "EndEncountered Event";
    const QByteArray received = htmltext; // the readers rewrite htmltext
    globalStuff::done = true;
    if (globalStuff::KillFetch)
        return;
    readQuickPage(received);
    // The panel shows what the page's reader wrote.
    if (mainWindow::exists())
        mainWindow::instance()->cv1->update();
}

void CFReadStream::readQuickPage(const QByteArray &received)
{
    globalStuff::quickVars = QStringList{QString(), QString(), QString(), QString(), QString(), QString()};
    const QString &symbol = globalStuff::eqsymbol;
    if (plat::InStrB(symbol, QStringLiteral("Exchange Quote")) > 0) {
        htmltext = StripSpaces(received);
        // The rates' time is read from the page with its blanks.
        GetCurrency(received);
        return;
    }
    if (endsWith(symbol, "-I")) {
        if (endsWith(symbol, "A-I")) {
            getDJIA(); // reads the page's date line word by word, blanks kept
            return;
        }
        htmltext = StripSpaces(received);
        if (endsWith(symbol, "200-I"))
            getASX();
        else if (endsWith(symbol, "FTSE-I"))
            getFTSE();
        else
            getExch();
        return;
    }
    if (symbol.isEmpty())
        return;
    quickStockPage(received);
}

void CFReadStream::quickStockPage(const QByteArray &received)
{
    htmltext = StripSpaces(received);
    mainWindow *w = mainWindow::instance();
    quick::StockContext ctx;
    ctx.requestSymbol = globalStuff::eqsymbol;
    const int row = w->equityLB->ListIndex();
    if (row >= 0)
        ctx.row = quick::SelectedRow{w->equityLB->Cell(row, EquityCell::Text), w->equityLB->Cell(row, EquityCell::Cost)};
    const Calendar cal = programCalendar();
    ctx.zone = globalStuff::daylightTime.value(0);
    ctx.monthNames = cal.monthNames;
    ctx.now = plat::Clock::now();
    ctx.formatCurrency = cal.formatCurrency;
    const quick::StockResult r = quick::readStockPage(received, htmltext, ctx);
    globalStuff::quickVars = r.values;
    if (r.cv1value)
        globalStuff::cv1value = *r.cv1value;
    if (r.notFoundCaption) {
        w->fetchPW0->hide();
        w->fetchEsc0->hide();
        w->quickGB->setTitle(*r.notFoundCaption);
    }
}
