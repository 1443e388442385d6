// The quick fetch's entry: the edit panel's and the lists' requests, the
// dispatcher that picks the road (a quote, a browser page, the symbol
// check, an index or a cross rate) and the stock-page request.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/system/Browser.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QUrl>

namespace {

// A browser page opened while a quick request is in flight must leave that
// request's flags and symbol as they were: its page is still to come.
class KeepRequest {
public:
    // Must be built before any flag is written, since it copies the values of that moment.
    // SetFetch and SingleFetch each hold one: the inner restores what SetFetch had set, then the
    // outer restores the running request's values.
    explicit KeepRequest(bool active)
        : m_active(active), m_qwkOn(globalStuff::qwkOn), m_infoOn(globalStuff::InfoOn), m_done(globalStuff::done),
          m_kill(globalStuff::KillFetch), m_gthist(globalStuff::gthist), m_symbol(globalStuff::eqsymbol)
    {
    }
    ~KeepRequest()
    {
        // With no request running, the flags just set belong to the new request and must stay.
        if (!m_active)
            return;
        globalStuff::qwkOn = m_qwkOn;
        globalStuff::InfoOn = m_infoOn;
        globalStuff::done = m_done;
        globalStuff::KillFetch = m_kill;
        globalStuff::gthist = m_gthist;
        globalStuff::eqsymbol = m_symbol;
    }
    // A copy would write the saved values back a second time, perhaps over newer ones.
    KeepRequest(const KeepRequest &) = delete;
    KeepRequest &operator=(const KeepRequest &) = delete;

private:
    bool m_active, m_qwkOn, m_infoOn, m_done, m_kill, m_gthist;
    QString m_symbol;
};

// The symbol suffix of a market; none outside 0 to 7.
QString suffix(int market)
{
    const QStringList &codes = globalStuff::marketCode.at(0);
    // The bounds test also covers -1, the index of a combo box with nothing chosen.
    return market >= 0 && market < codes.size() ? codes.at(market) : QString();
}

int marketValue(const QString &text)
{
    return plat::ToInt32(plat::Val(text));
}

QString firstWord(const QString &text)
{
    return plat::NthField(plat::Trim(text), QStringLiteral(" "), 1);
}

// The caption is more than display: SingleFetch compares it with "Checking" to choose its road,
// and drawCanvas chooses the panel's labels by it.
void setBoldCaption(QGroupBox *box, const QString &caption)
{
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    box->setTitle(caption);
}

void emptyValues(mainWindow *w)
{
    // The list needs all six entries because getIndustrySector assigns to entries 0 and 5 by
    // index.
    globalStuff::quickVars = QStringList{QString(), QString(), QString(), QString(), QString(), QString()};
    w->cv1->update();
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The caption of an index or a cross rate.
QString indexCaption(const QString &symbol)
{
    if (plat::InStrB(symbol, QStringLiteral("Exchange Quote")) > 0) {
        const QString from = plat::Left(symbol, 3);
        // Pounds use the second currency sign, the others the first. The result must keep the form
        // "USD $ =", sign included, or drawCanvas will not recognise it as a cross rate.
        const QString sign = globalStuff::curSymbol.value(same(from, QStringLiteral("GBP")) ? 1 : 0);
        return from + QLatin1Char(' ') + sign + QStringLiteral(" =");
    }
    // This symbol has no blank to cut at, so it is handled before the general rule.
    if (same(symbol, QStringLiteral("^FTSE-I")))
        return QStringLiteral("FTSE");
    const int blank = plat::InStrB(plat::Trim(symbol), QStringLiteral(" "));
    // For "S&&P/ASX 200-I" the blank is at position 9, so the first 8 characters, "S&&P/ASX",
    // become the caption. The doubled ampersand is needed because a group box title reads a single
    // one as a shortcut mark.
    return plat::Left(symbol, blank - 1);
}

QString indexAddress(const QString &symbol)
{
    using namespace quotes::urls;
    if (plat::InStrB(symbol, QStringLiteral("Exchange Quote")) > 0)
        return crossRatePage();
    const QString trimmed = plat::Trim(symbol);
    const int blank = plat::InStrB(trimmed, QStringLiteral(" "));
    // Here the second word decides, while the tests below compare the whole symbol. Anything
    // unmatched ends at the composite index page.
    if (blank > 0 && same(plat::Mid(trimmed, blank + 1), QStringLiteral("DJIA-I")))
        return djiaSummaryPage();
    if (same(symbol, QStringLiteral("S&&P/ASX 200-I")))
        return asxIndexInfoPage();
    if (same(symbol, QStringLiteral("^FTSE-I")))
        return ftseIndexPage();
    return compositeIndexPage();
}

// Markets 2 to 5 share the United States page, those below 2 the Canadian one, 6 is Australia and
// the rest London.
QString infoAddress(int m, const QString &symbol)
{
    using namespace quotes::urls;
    if (m > 1 && m < 6)
        return infoPageUs(symbol);
    // This road ignores the symbol argument and reads eqsymbol, so the caller must have set it,
    // suffix included.
    if (m < 2)
        return infoPageCa(globalStuff::eqsymbol);
    if (m == 6)
        return infoPageAsx(symbol);
    return infoPageUk(symbol + suffix(7));
}

} // namespace

bool mainWindow::quickFetchBusy() const
{
    // isHidden tells whether the wheel itself was hidden, not whether its window is on screen, so
    // a request still counts as running while the window is covered or closed. Showing a wheel is
    // therefore what marks a request as started.
    return !fetchPW0->isHidden() || !fetchPW1->isHidden();
}

// Turns a mode into the flags and caption that SingleFetch reads. Modes 0 and 5 work on the
// selected list row, the others on the editor or an index; 0 and 7 open a browser page and may run
// beside a quote.
void mainWindow::SetFetch(int mode, bool flag)
{
    const bool browser = mode == 0 || mode == 7;
    const bool busy = quickFetchBusy();
    if (busy && !browser)
        return;
    if (!Reachability::networkUp()) {
        // Escaping is limited to the idle case so that a request already running is not ended by a
        // second one that cannot start.
        if (!busy)
            globalStuff::EscapeFetch();
        plat::MsgBox(plat::MessageText(QStringLiteral("Communications Error"),
                                       {QStringLiteral("The internet connection has been lost.  Please check your setup.")}));
        EnableMenuItems();
        return;
    }
    KeepRequest keep(busy);
    if (mode == 5 || mode == 0) {
        globalStuff::qwkOn = true;
        globalStuff::InfoOn = mode == 0;
    } else {
        // With mode 1 or flag set the caption is left alone, and unless it already reads
        // "Checking", SingleFetch takes the index road.
        if (mode != 1 && !flag)
            setBoldCaption(quickGB, QStringLiteral("Checking"));
        globalStuff::qwkOn = false;
        globalStuff::InfoOn = mode == 7;
    }
    // A browser page brings no values, so the panel keeps the quote it shows.
    if (!browser)
        emptyValues(this);
    globalStuff::KillFetch = false;
    // The word "globeinfo" sends SingleFetch to the company search whatever the caption says.
    SingleFetch(mode == 7 ? QStringLiteral("globeinfo") : QString(), QString());
}

// Having both qwkOn and InfoOn set selects the information page of the selected row in
// SingleFetch.
void mainWindow::FetchInfo()
{
    KeepRequest keep(quickFetchBusy());
    globalStuff::gthist = false;
    globalStuff::InfoOn = true;
    globalStuff::qwkOn = true;
    globalStuff::KillFetch = false;
    SingleFetch(QString(), QString());
    // SingleFetch can return early with no row selected and leave the flag set. If a request was
    // running, keep puts its own value back after this line.
    globalStuff::qwkOn = false;
}

// Three things choose the road: qwkOn for a listed or given symbol, the caption for the symbol
// check or an index, and InfoOn for the browser instead of a download.
void mainWindow::SingleFetch(const QString &symbol, const QString &market)
{
    const bool busy = quickFetchBusy();
    if (busy && !globalStuff::InfoOn)
        return;
    KeepRequest keep(busy);
    if (!globalStuff::InfoOn) {
        emptyValues(this);
        // An empty key gives valueColour no colour, so the box stays cream and no details are
        // drawn until a new result arrives.
        globalStuff::cv1value.clear();
    }
    QString address;
    if (globalStuff::qwkOn) {
        const int row = equityLB->ListIndex();
        if (symbol.isEmpty() && row < 0)
            return; // the callers select an equity first
        const QString rowText = symbol.isEmpty() ? equityLB->Cell(row, EquityCell::Text).remove(QLatin1Char('*')) : QString();
        const QString rowSymbol = firstWord(rowText).toUpper();
        const int rowMarket = symbol.isEmpty() ? marketValue(equityLB->Cell(row, EquityCell::Market)) : 0;
        // This value is provisional: the caption below takes its first word, then the quote road
        // replaces it with the form the request needs.
        globalStuff::eqsymbol = symbol.isEmpty() ? rowText : symbol + suffix(marketValue(market));
        if (!globalStuff::InfoOn) {
            setBoldCaption(quickGB, firstWord(globalStuff::eqsymbol).toUpper());
            int m = marketValue(market);
            if (!symbol.isEmpty()) {
                globalStuff::eqsymbol = symbol;
            } else {
                m = rowMarket;
                // Only markets 6 and 7 get their suffix here; for the lower ones the bare symbol
                // is passed and m tells the market.
                globalStuff::eqsymbol = rowSymbol + (m >= 6 ? suffix(m) : QString());
            }
            fetchPW0->show();
            fetchEsc0->show();
            SingleFetchYahoo(globalStuff::eqsymbol, m);
            return;
        }
        const QString page = symbol.isEmpty() ? rowSymbol : symbol;
        const int m = symbol.isEmpty() ? rowMarket : marketValue(market);
        // Must come before infoAddress, which reads eqsymbol for the Canadian page.
        if (symbol.isEmpty())
            globalStuff::eqsymbol = rowSymbol + suffix(m);
        address = infoAddress(m, page);
    } else {
        globalStuff::qwkOn = true;
        if (same(plat::Trim(quickGB->title()), QStringLiteral("Checking")) || same(symbol, QStringLiteral("globeinfo"))) {
            int market = editCB[0]->currentIndex();
            if (!globalStuff::InfoOn) {
                // Nothing chosen: the default market, so that the symbol
                // carries a suffix of a real market.
                if (market < 0 || market > 7) {
                    const int fallback = plat::ToInt32(plat::Val(plat::Mid(globalStuff::holidays, 3, 1)));
                    // The third character of holidays is the default, used only if it is an entry
                    // of the box and at most 7; a 9, for instance, falls back to market 0.
                    market = fallback >= 0 && fallback < editCB[0]->count() && fallback <= 7 ? fallback : 0;
                    editCB[0]->setCurrentIndex(market);
                }
                // The suffix matters beyond the request itself: getIndustrySector tells the two
                // page sources apart by it.
                globalStuff::eqsymbol = plat::Trim(ed[0]->text()).toUpper() + suffix(market);
                fetchPW0->show();
                fetchEsc0->show();
                // Cleared before the download because getIndustrySector goes on to the quote only
                // while it is still false.
                globalStuff::done = false;
                getIndustrySector(globalStuff::eqsymbol);
                return;
            }
            // The search goes by the company name in the second field, not by the typed symbol.
            address = quotes::urls::companySearch(market, plat::Trim(ed[1]->text()));
        } else {
            setBoldCaption(quickGB, indexCaption(globalStuff::eqsymbol));
            address = indexAddress(globalStuff::eqsymbol);
        }
    }
    // The browser does the loading, so no stream is started and the request counts as done at
    // once. When a quote is running, keep then restores that quote's flags.
    if (globalStuff::InfoOn) {
        plat::OpenURL(QUrl(address));
        globalStuff::done = true;
        globalStuff::qwkOn = false;
        return;
    }
    globalStuff::qwkOn = true;
    globalStuff::done = false;
    fetchPW0->show();
    fetchEsc0->show();
    CFReadStream::replaceCurrent()->fetchUrl(address);
    globalStuff::CallWait();
}

// For markets 0 and 1 the symbol must arrive with an ending of three or two characters, which is
// replaced by the market's suffix: "ABC.TO" in market 0 becomes "ABC" plus suffix 0. Other markets
// must pass the bare symbol, or the suffix would stand twice.
void mainWindow::SingleFetchGlobe(const QString &symbol, int market)
{
    QString s = symbol;
    if (market == 0)
        s = plat::Left(s, s.size() - 3);
    else if (market == 1)
        s = plat::Left(s, s.size() - 2);
    s += suffix(market);
    globalStuff::qwkOn = true;
    globalStuff::done = false;
    fetchPW0->show();
    fetchEsc0->show();
    CFReadStream *stream = CFReadStream::replaceCurrent();
    // The "=" marks the stock page for the end handler.
    globalStuff::eqsymbol = QLatin1Char('=') + s;
    // The address takes s without the mark, which belongs only in eqsymbol.
    stream->fetchUrl(quotes::urls::investorStockPage(s));
    globalStuff::CallWait();
}
