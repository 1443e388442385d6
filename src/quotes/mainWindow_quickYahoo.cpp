// The quick quote of one equity from the quote CSV service, with the date
// and time of an Australian quote from the quote-detail page, and the
// investor-information stock page when the CSV knows nothing.

#include "mainwindow/mainWindow.h"

#include "quotes/CFReadStream.h"
#include "quotes/QuickQuote.h"
#include "quotes/QuoteUrls.h"
#include "quotes/TradeDate.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/HTTPSocket.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/net/Http.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/currency.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"

#include <QFile>
#include <QGroupBox>

using namespace quotes;

namespace {

// Five seconds less than the page wait, so the download gives up first.
int csvTimeoutSeconds()
{
    // A setting of 0 gives 10 seconds, 1 gives 25 and 2 gives 40.
    return (plat::ToInt32(plat::Val(globalStuff::svInt)) + 1) * 15 - 5;
}

bool endsWith(const QString &text, const QString &tail)
{
    // Every string ends with an empty one, so without the first test a market code missing from
    // the table would match any symbol and choose the wrong time zone.
    return !tail.isEmpty() && text.endsWith(tail, Qt::CaseInsensitive);
}

void showServerBusy()
{
    plat::MsgBox(plat::MessageText(
        QStringLiteral("Information"),
        {QStringLiteral("The server you are attempting to reach seems to be unavailable or is busy. This is not a "
                        "Time Out issue, try again.")}));
}

void nothingFound()
{
    globalStuff::quickVars[0] = quick::kNothingFound;
    globalStuff::quickVars[5] = quick::kDelayed;
}

} // namespace

// The result is left in quickVars, cv1value and the title of quickGB. The downloaded file is only
// a carrier between Get and readCsv and is removed on both ways out.
void mainWindow::SingleFetchYahoo(const QString &symbolIn, int market)
{
    plat::Date working = plat::Clock::now();
    plat::EnsureDataFolder();
    const QString file = plat::DataFile(QStringLiteral("quotes.csv"));

    QString symbol = symbolIn;
    QString service = symbol;
    // The lookup takes the bare symbol, so it must run before the suffix is added. When it returns
    // nothing, the suffixed symbol is asked for instead: "ABC" in market 0 becomes "ABC.TO".
    if (market == 0 || market == 1) {
        service = globalStuff::getCanadaEq(symbol, market);
        symbol += market == 0 ? QStringLiteral(".TO") : QStringLiteral(".V");
        if (service.isEmpty())
            service = symbol;
    }
    const QString url = urls::quoteCsv(market == 0 || market == 1 ? service : symbol, market == 7);
    const bool ok = histSocket->Get(url, file, csvTimeoutSeconds(), plat::net::cap::Page);
    // Market 6 keeps the socket open because the detail page is fetched over it further down; it
    // is closed after that.
    if (market != 6)
        histSocket->Close();
    // A failed download returns here without reaching the common ending below, and this function
    // has written no quickVars entry by then.
    if (!ok) {
        histSocket->Disconnect();
        globalStuff::EscapeFetch();
        showServerBusy();
        QFile::remove(file);
        return;
    }
    // A file that cannot be opened leaves the answer empty, and readCsv judges that like any other
    // answer. The inner scope closes the file before it is removed at the end.
    QByteArray answer;
    {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            answer = f.readAll();
    }
    const std::optional<quick::CsvFields> fields = quick::readCsv(answer, market);
    if (!fields) {
        // Canadian and US symbols get a second chance on the stock page,
        // unless the quick fetch was reset meanwhile.
        const QString bare = market == 0 ? plat::Left(symbol, symbol.size() - 3)
            : market == 1               ? plat::Left(symbol, symbol.size() - 2)
                                        : symbol;
        // The title is compared without the market suffix, so "ABC.TO" in market 0 is tested as
        // "ABC". Markets 6 and 7, and a title that no longer matches, go to nothingFound.
        if (market >= 0 && market < 6 && plat::Trim(quickGB->title()).compare(bare, Qt::CaseInsensitive) == 0) {
            SingleFetchGlobe(symbol, market);
            if (globalStuff::KillFetch)
                globalStuff::EscapeFetch();
        } else {
            nothingFound();
        }
    } else {
        const Calendar cal = CFReadStream::programCalendar();
        const quick::CsvValues v = quick::csvValues(*fields, market, cal.formatCurrency);
        QStringList &q = globalStuff::quickVars;
        // Fields that were read can still give no quote. Then entry 0 is set here and entry 5
        // below, while entries 1 and 4 are not written.
        if (!v.found) {
            fetchPW0->hide();
            fetchEsc0->hide();
            q[0] = quick::kNothingFound;
        } else {
            q[0] = v.entry0;
            globalStuff::cv1value = *v.cv1value;
            q[1] = v.entry1;
            q[4] = v.entry4;
        }
        const QString bare = quick::csvCaption(*fields, symbol, market);
        if (plat::Trim(quickGB->title()).compare(bare, Qt::CaseInsensitive) != 0)
            quickGB->setTitle(bare);
        if (!v.found) {
            q[5] = quick::kDelayed;
        } else {
            // The zone is an index into daylightTime: 1 or 2 for a symbol ending in market code 6
            // or 7 of the first list, otherwise 0.
            const int zone = endsWith(symbol, globalStuff::marketCode[0].value(6)) ? 1
                : endsWith(symbol, globalStuff::marketCode[0].value(7))        ? 2
                                                                                : 0;
            // The CSV time goes in first, because australianDate is handed this value and its
            // result then replaces it whole.
            quick::applyCsvTime(working, fields->time);
            QString date;
            // The code is eqsymbol less its last three characters. When the page yields no date,
            // the text stays empty and the date from the CSV is used below.
            if (market == 6) {
                const QString code = plat::Left(globalStuff::eqsymbol, globalStuff::eqsymbol.size() - 3);
                const QByteArray page = histSocket->GetText(urls::quoteDetail(code), csvTimeoutSeconds());
                histSocket->Close();
                if (const auto d = tradedate::australianDate(page, code, working, cal.monthNames)) {
                    working = *d;
                    date = quick::dateText(working);
                }
            }
            if (date.isEmpty())
                date = quick::csvDateText(fields->date);
            q[5] = date + QLatin1Char(' ') + globalStuff::MakeAbbreviatedTime(working) + QLatin1Char(' ')
                + globalStuff::daylightTime.value(zone);
        }
        // yieldText works from entry 0, so this has to follow the filling of that entry. A
        // negative index leaves no row to take the cells from.
        const int row = equityLB->ListIndex();
        q[3] = row < 0 ? QStringLiteral("No Dividend")
                       : quick::yieldText({equityLB->Cell(row, EquityCell::Text), equityLB->Cell(row, EquityCell::Cost)},
                                          q[0], market == 7);
    }
    // Both the CSV quote and the second chance end here, after quickVars is filled, so the redraw
    // of cv1 finds the new entries.
    fetchPW0->hide();
    fetchEsc0->hide();
    globalStuff::qwkOn = false;
    cv1->update();
    mbuttonSet();
    QFile::remove(file);
}
