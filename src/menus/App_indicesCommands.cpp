// The Indices and Currency menus: a quick quote of an index or a cross
// rate, and the information page of the index last quoted or selected.

#include "app/App.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Browser.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "quotes/QuoteUrls.h"
#include "store/globalStuff.h"

#include <QGroupBox>
#include <QTabWidget>

#include <array>

namespace {

using quotes::urls::IndexInfo;

// The requests in their stored form: the panel caption shows "&&" as one
// ampersand, and item 6 compares the caption as stored.
const std::array<const char *, 6> kIndexRequests = {"S&&P/TSX TSX-I", "DJIA DJIA-I", "Amex XAX-I",
                                                    "Nasdaq COMP-I",  "S&&P/ASX 200-I", "^FTSE-I"};

struct Caption {
    const char *caption;
    IndexInfo page;
};
const std::array<Caption, 6> kCaptions = {{{"S&&P/TSX", IndexInfo::TsxComposite},
                                           {"DJIA", IndexInfo::Djia},
                                           {"Amex", IndexInfo::AmexComposite},
                                           {"Nasdaq", IndexInfo::NasdaqComposite},
                                           {"S&&P/ASX", IndexInfo::Asx200},
                                           {"FTSE", IndexInfo::Ftse100}}};

// The update list writes these names with one ampersand; the first found
// decides, and a row naming none is the S&P/TSX row.
const std::array<Caption, 5> kRowNames = {{{"FTSE", IndexInfo::Ftse100},
                                           {"S&P/ASX 200", IndexInfo::Asx200},
                                           {"Dow Jones Industrial Average", IndexInfo::Djia},
                                           {"NASDAQ", IndexInfo::NasdaqComposite},
                                           {"AMEX", IndexInfo::AmexComposite}}};

// In index order, not the menu's.
const std::array<const char *, 12> kCrossRates = {"CAD.USD", "CAD.AUD", "USD.CAD", "USD.AUD", "AUD.CAD", "AUD.USD",
                                                  "CAD.GBP", "USD.GBP", "AUD.GBP", "GBP.CAD", "GBP.USD", "GBP.AUD"};

void quickQuote(mainWindow *w, const QString &request)
{
    globalStuff::eqsymbol = request;
    globalStuff::InfoOn = false;
    globalStuff::qwkOn = false;
    globalStuff::KillFetch = false;
    globalStuff::gthist = false;
    globalStuff::done = false;
    w->SingleFetch(QString(), QString());
}

void openQuotedIndexPage(const mainWindow *w)
{
    const QString caption = plat::Trim(w->quickGB->title());
    for (const Caption &c : kCaptions)
        if (caption.compare(QLatin1String(c.caption), Qt::CaseInsensitive) == 0) {
            plat::OpenURL(quotes::urls::indexInfoPage(c.page));
            return;
        }
}

void openSelectedIndexPage(const mainWindow *w)
{
    const int row = w->fetchLB->ListIndex();
    if (row < 0)
        return;
    const QString text = w->fetchLB->Cell(row, FetchCell::Text);
    IndexInfo page = IndexInfo::TsxComposite;
    for (const Caption &name : kRowNames)
        if (plat::InStrB(text, QString::fromLatin1(name.caption)) > 0) {
            page = name.page;
            break;
        }
    plat::OpenURL(quotes::urls::indexInfoPage(page));
}

} // namespace

bool App::_indM_Action(int index)
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() != 0) {
        openSelectedIndexPage(w); // the row decides, not the item
        return true;
    }
    if (!w->fetchPW0->isHidden())
        return true;
    if (index >= 0 && index < int(kIndexRequests.size()))
        quickQuote(w, QString::fromLatin1(kIndexRequests[size_t(index)]));
    else if (index == 6)
        openQuotedIndexPage(w);
    return true;
}

bool App::_curM_Action(int index)
{
    mainWindow *w = mainWindow::instance();
    if (w->equityTP->currentIndex() == 1 && w->fetchPW0->isHidden())
        w->equityTP->setCurrentIndex(0);
    if (w->fetchPW0->isHidden() && w->fetchPW1->isHidden() && index >= 0 && index < int(kCrossRates.size()))
        quickQuote(w, QString::fromLatin1(kCrossRates[size_t(index)]) + QStringLiteral(" - Exchange Quote"));
    return true;
}
