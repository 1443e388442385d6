// The end of a daily price-history page: the investor-information service's
// page, or the quote service's table of an Australian or London symbol. The
// days go into the price-history lines (marked as this request's, so the save
// that follows stores them), or the user is told that the symbol has none.

#include "quotes/CFReadStream.h"

#include "quotes/HistoryPages.h"
#include "quotes/PageText.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QComboBox>
#include <QDebug>
#include <QTabWidget>

using namespace quotes;

namespace {

// The lines' first entries get the days; the lines are emptied first.
void fillHistory(const std::vector<history::Day> &days)
{
    globalStuff::hist.assign(3, QStringList(30));
    for (size_t k = 0; k < days.size() && k < 30; ++k) {
        globalStuff::hist[0][qsizetype(k)] = days[k].date;
        globalStuff::hist[1][qsizetype(k)] = days[k].values;
        globalStuff::hist[2][qsizetype(k)] = days[k].range;
    }
    globalStuff::histMarked = true;
}

// The symbol loses its market suffix (so the batch history run stores
// nothing for it) and the user is told.
void noHistory(QChar suffixStart)
{
    QString &symbol = globalStuff::eqsymbol;
    const qsizetype at = symbol.indexOf(suffixStart);
    if (at >= 0)
        symbol.truncate(at);
    plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                   {QStringLiteral("There is no history available for..."), QString(),
                                    QLatin1Char('\'') + symbol + QStringLiteral("'."), QString(),
                                    QStringLiteral("Check this share issue using the main Brackwell window "
                                                   "to see if it is still a valid issue.")}));
    globalStuff::done = true;
}

int fetchedMarket()
{
    const mainWindow *w = mainWindow::instance();
    return plat::ToInt32(plat::Val(w->equityLB->Cell(globalStuff::archlbrow, EquityCell::Market)));
}

// Spaces removed; false (with the stream released) when the fetch was
// abandoned meanwhile.
bool beginHistoryPage(CFReadStream *stream)
{
    qCDebug(lcStream).noquote() << "EndEncountered Event";
    stream->htmltext = StripSpaces(stream->htmltext);
    if (!globalStuff::KillFetch)
        return true;
    CFReadStream::releaseCurrent();
    globalStuff::done = true;
    return false;
}

} // namespace

void CFReadStream::EventEndHistEncountered(int, int)
{
    if (!beginHistoryPage(this))
        return;
    const mainWindow *w = mainWindow::instance();
    const bool portfolioTab = w->equityTP->currentIndex() == 0;
    const int count = portfolioTab ? 30 : globalStuff::retrvdays;
    const int market = portfolioTab ? w->editCB[0]->currentIndex() : fetchedMarket();
    const auto days = history::investorDays(htmltext, plat::Clock::now(), count, market, programCalendar());
    if (!days) {
        noHistory(QLatin1Char('-'));
        return;
    }
    fillHistory(*days);
    globalStuff::done = true;
}

void CFReadStream::EventEndAuxHistEncountered(int, int)
{
    if (!beginHistoryPage(this))
        return;
    const auto days = history::auxDays(htmltext, plat::Clock::now(), globalStuff::retrvdays, fetchedMarket(),
                                       programCalendar());
    if (!days) {
        noHistory(QLatin1Char('.'));
        return;
    }
    fillHistory(*days);
    globalStuff::checkGlobe = false;
    globalStuff::done = true;
}
