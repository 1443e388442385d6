// The symbol check: the company page of a typed symbol fills the editor's
// company name and industry sector, then the symbol is quick-quoted.

#include "mainwindow/mainWindow.h"

#include "quotes/IndustryPage.h"
#include "quotes/QuickQuote.h"
#include "quotes/QuoteUrls.h"

#include "mainwindow/HTTPSocket.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "platform/net/Http.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>

using namespace quotes;

namespace {

bool endsWith(const QString &text, const QString &tail)
{
    // Every text ends with an empty string, so without the first test a market that has no suffix
    // would match each symbol.
    return !tail.isEmpty() && text.endsWith(tail, Qt::CaseInsensitive);
}

// Removes the downloaded page whatever the road.
class TempPage {
public:
    // The file name is fixed, so two of these alive at once would share, and remove, the same
    // file.
    TempPage()
    {
        plat::EnsureDataFolder();
        path = plat::DataFile(QStringLiteral("industry.tmp"));
    }
    ~TempPage() { QFile::remove(path); }
    TempPage(const TempPage &) = delete;
    TempPage &operator=(const TempPage &) = delete;
    QString path;
};

} // namespace

// Expects SingleFetch to have put the suffixed symbol in eqsymbol, shown the progress controls and
// cleared done. The download finishes before the page is read, and the quote is requested last.
void mainWindow::getIndustrySector(const QString &s)
{
    TempPage tmp;
    const QStringList &codes = globalStuff::marketCode.at(0);
    // The suffix alone picks the source: entries 6 and 7, Australia and London, use the quote
    // service's page, the others the company page. The same flag later picks the parser.
    const bool quoteService = endsWith(s, codes.value(6)) || endsWith(s, codes.value(7));
    // The wait grows in steps of 15: a setting of 0 gives 15, a setting of 3 gives 60.
    const int timeout = (plat::ToInt32(plat::Val(globalStuff::svInt)) + 1) * 15;
    const bool ok = histSocket->Get(urls::industryPage(s, quoteService), tmp.path, timeout, plat::net::cap::Page);
    histSocket->Close();
    if (!ok) {
        histSocket->Disconnect();
        globalStuff::EscapeFetch();
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Information"),
            {QStringLiteral("The server you are attempting to reach seems to be unavailable or is busy. This is not "
                            "a Time Out issue, try again.")}));
        return;
    }
    QByteArray page;
    {
        // The inner block closes the file before tmp removes it. If it cannot be opened, page
        // stays empty and goes through the same checks.
        QFile f(tmp.path);
        if (f.open(QIODevice::ReadOnly))
            page = f.readAll();
    }
    // The editor's text is read again because s carries a market suffix that the caption must not
    // show.
    const QString typed = plat::Trim(ed[0]->text()).toUpper();
    if (industry::notFound(page, globalStuff::eqsymbol)) {
        // No quote follows on this road, so the progress controls are hidden here. Entries 5 and 0
        // are the time line and main value that drawCanvas paints.
        fetchPW0->hide();
        fetchEsc0->hide();
        quickGB->setTitle(typed);
        globalStuff::quickVars[5] = quick::kDelayed;
        globalStuff::quickVars[0] = quick::kNothingFound;
        globalStuff::qwkOn = false;
        cv1->update();
        return;
    }
    if (quoteService) {
        ed[1]->setText(industry::quoteServiceName(page, globalStuff::eqsymbol));
        globalStuff::CheckEquity[3] = QStringLiteral("No Associated");
    } else {
        const industry::GlobeCompany company = industry::globeCompany(page);
        ed[1]->setText(company.name);
        quickGB->setTitle(typed);
        // The bare symbol replaces the suffixed one before the quote below; the market travels
        // separately as the index of editCB[0].
        globalStuff::eqsymbol = typed;
        globalStuff::CheckEquity[3] = company.industry;
        // The dictionary's values end in " Sector", so "Energy" is looked up as "Energy Sector".
        // The first match stores its key; without a match the page's own industry text stays.
        const QString wanted = company.industry + QStringLiteral(" Sector");
        const auto &sectors = globalStuff::IndustryDict;
        for (int i = 0; i < sectors.Count(); ++i) {
            if (sectors.ValueAt(i).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            globalStuff::CheckEquity[3] = sectors.Key(i);
            editCB[2]->setCurrentIndex(company.hasIndustryMark ? findSector(sectors.Key(i)) : 0);
            break;
        }
    }
    if (!globalStuff::done)
        SingleFetchYahoo(globalStuff::eqsymbol, editCB[0]->currentIndex());
    else
        globalStuff::setQuickFetch(false); // Esc during the download
    // Save follows what the check and its quote found: a quote of "Nothing
    // found..." leaves it disabled.
    TBmain1->TI3->setEnabled(editorSavable());
    // While this flag is set drawCanvas shows the globe as inactive, so it must be cleared once
    // the check is over.
    globalStuff::qwkOn = false;
}
