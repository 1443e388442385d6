// The Indices and Currency menus: the quick quote of an index or a cross
// rate from the served pages, and the index information pages by the
// panel's caption or the selected update row.

#include "WindowCommandFixture.h"

#include "platform/system/Wait.h"
#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"
#include "support/LocalHttpServer.h"
#include "support/TestHosts.h"

#include <QUrlQuery>

namespace {
// Runs the index and currency items against a local HTTP server put in place of the quote sites,
// and checks the request sent or the address handed to the browser, not the content of a page. On
// the equity-list tab an index item starts a quote, and the information item later goes by the
// caption that quote left on the panel; on the update tab the selected row decides instead. A
// quote is still busy when its item returns, so the tests wait for the panel to become idle before
// they start another.
const QString kComposite =
    QStringLiteral("/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go");
} // namespace

class IndicesCommandTest : public WindowCommandTest {
protected:
    LocalHttpServer server;
    // Held by pointer because it needs the server's address and is made in SetUp, and because
    // TearDown has to end it before the base class cleans up.
    std::unique_ptr<TestHosts> hosts;

    void SetUp() override
    {
        WindowCommandTest::SetUp();
        using namespace quotes::urls;
        // Hosts used by the items under test belong in this list. A page on a host that is not
        // redirected would show its own origin in opened() instead of "local".
        hosts = std::make_unique<TestHosts>(
            QStringList{kQuotePageHost, kInvestorHost, kInvestorQueryHost, kInvestorNewsHost, kAsxHost, kCrossRateHost,
                        kFtseSiteHost, kDowJonesIndexHost, kAmexHost, kNasdaqHost},
            server.baseUrl());
        // Every path gets the same page without a quote in it, which is enough because the tests
        // look at what was asked for.
        server.setFallback({200, "<html>nothing here</html>", {}});
        // Time-outs long enough for a loaded machine, the clean-up after a
        // quote still quick.
        plat::Timer::setScale(0.05);
        // A visible wheel makes the items refuse, fetchPW0 for a quick quote and fetchPW1 for a
        // batch update, so both start hidden.
        w->fetchPW0->hide();
        w->fetchPW1->hide();
    }
    void TearDown() override
    {
        // The order matters: the current stream is released first, then objects waiting for
        // deleteLater() are really deleted, and only then do the redirected hosts go.
        CFReadStream::releaseCurrent();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hosts.reset();
        WindowCommandTest::TearDown();
    }
    // Gives the last request only, percent-decoded so that "^FTSE" can be compared as plain text,
    // or an empty string when nothing was asked.
    QString requested() const
    {
        return server.requests().isEmpty() ? QString()
                                           : QUrl::fromPercentEncoding(server.requests().last().toLatin1());
    }
    // The page opened: host, path and decoded query items.
    QString opened() const
    {
        if (browser.opened().isEmpty())
            return {};
        const QUrl url = browser.opened().last();
        QStringList items;
        for (const auto &[k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            items << k + QLatin1Char('=') + v;
        // QUrl answers -1 for an address without an explicit port, so such an origin ends in ":-1"
        // and is printed in full.
        const QString origin = url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char(':')
            + QString::number(url.port());
        return (origin == server.baseUrl() ? QStringLiteral("local") : origin) + url.path() + (items.isEmpty() ? QString() : QLatin1Char('?') + items.join(QLatin1Char('&')));
    }
    void waitIdle()
    {
        // Both signs have to clear, the wheel and the qwkOn flag. A time-out is recorded as a
        // failure, but the test goes on.
        EXPECT_TRUE(plat::WaitUntil([this] { return w->fetchPW0->isHidden() && !globalStuff::qwkOn; }, 2000));
    }
};

TEST_F(IndicesCommandTest, EachIndexItemQuotesItsIndex)
{
    showTab(0);
    // Three of the indexes ask for the same composite page, so the request cannot tell them apart;
    // the symbol and the caption do. The doubled ampersand is Qt's way to show a single one in a
    // group box title, where one alone would mark a shortcut letter.
    const struct {
        int index;
        Qt::Key k;
        const char *request, *caption;
        QString page;
    } cases[] = {
        {0, Qt::Key_T, "S&&P/TSX TSX-I", "S&&P/TSX", kComposite},
        {1, Qt::Key_J, "DJIA DJIA-I", "DJIA", "/globe-investor/markets/indexes/summary/?q=DJIA-I"},
        {2, Qt::Key_A, "Amex XAX-I", "Amex", kComposite},
        {3, Qt::Key_Q, "Nasdaq COMP-I", "Nasdaq", kComposite},
        {4, Qt::Key_X, "S&&P/ASX 200-I", "S&&P/ASX", "/asx/statistics/indexInfo.do"},
        {5, Qt::Key_K, "^FTSE-I", "FTSE", "/q?s=^FTSE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        // Without this, requested() could return the page of the previous case and hide an item
        // that sent nothing.
        server.clearRequests();
        // The flags are raised beforehand so that the checks below prove the quote clears InfoOn
        // and gthist, and that leftover values do not keep it from starting.
        globalStuff::InfoOn = globalStuff::qwkOn = globalStuff::KillFetch = globalStuff::gthist = true;
        key(c.k, Qt::ControlModifier | Qt::ShiftModifier);
        // Read before waitIdle(), so the request has to be out by the time the key press returns.
        EXPECT_EQ(requested(), c.page);
        EXPECT_EQ(globalStuff::eqsymbol, QString::fromUtf8(c.request));
        EXPECT_EQ(w->quickGB->title(), QString::fromUtf8(c.caption));
        EXPECT_FALSE(globalStuff::InfoOn) << "a quote, not a browser page";
        EXPECT_FALSE(globalStuff::gthist);
        EXPECT_TRUE(browser.opened().isEmpty());
        // The next item would be refused while this quote's wheel still shows.
        waitIdle();
    }
    // While a quick quote runs an item starts nothing.
    server.clearRequests();
    w->fetchPW0->show();
    EXPECT_TRUE(App::_indM_Action(3));
    w->fetchPW0->hide();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(IndicesCommandTest, TheQuotedIndexCaptionPicksItsPage)
{
    showTab(0);
    // Case and surrounding blanks do not matter, as "djia" and " Nasdaq " show, but the doubled
    // ampersand does: "S&P/TSX" with a single one opens nothing. Captions of equities and
    // currencies open nothing either.
    const struct {
        const char *caption, *page;
    } cases[] = {
        {"S&&P/TSX", "local/invest/investSQL/gx.index_today?pi_symbol=TSX-I-I&pi_action=Go"},
        {"djia", "local/mdsidx/index.cfm?event=showAverages"},
        {"AMEX", "local/?href=/options/mktSum/OptIndicesinit.jsp"},
        {" Nasdaq ", "local/dynamic/nasdaq100_activity.stm"},
        {"s&&p/asx", "local/asx/statistics/indexInfo.do"},
        {"FTSE", "local"},
        {"IBM", ""},
        {"CAD $ =", ""},
        {"Quick Fetch", ""},
        {"S&P/TSX", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        browser.clear();
        w->quickGB->setTitle(QString::fromUtf8(c.caption));
        EXPECT_TRUE(App::_indM_Action(6));
        EXPECT_EQ(opened(), QString::fromLatin1(c.page));
    }
    // A quote and then the information item: the page of the index quoted.
    key(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    // The information item reads the caption, so this also shows that "Nasdaq" is still there
    // after the quote's clean-up.
    waitIdle();
    browser.clear();
    EXPECT_TRUE(choose(menus::indM(6)));
    EXPECT_EQ(opened(), QStringLiteral("local/dynamic/nasdaq100_activity.stm"));
}

TEST_F(IndicesCommandTest, OnTheUpdateTabTheSelectedIndexRowPicksThePage)
{
    showTab(1);
    const struct {
        const char *row, *page;
    } cases[] = {
        {" S&P/TSX Composite Index", "local/invest/investSQL/gx.index_today?pi_symbol=TSX-I-I&pi_action=Go"},
        {" Dow Jones Industrial Average", "local/mdsidx/index.cfm?event=showAverages"},
        {" AMEX Composite Index", "local/?href=/options/mktSum/OptIndicesinit.jsp"},
        {" NASDAQ Composite Index", "local/dynamic/nasdaq100_activity.stm"},
        {" Australian S&P/ASX 200 Index", "local/asx/statistics/indexInfo.do"},
        {" FTSE 100 Index (London)", "local"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        w->fetchLB->setListIndex(indexRow(QString::fromUtf8(c.row)));
        // Any item: the row decides.
        for (int item : {0, 3, 6}) {
            browser.clear();
            EXPECT_TRUE(App::_indM_Action(item));
            // Items 0 and 3 would start a quote on the other tab; here they open the same page as
            // item 6.
            EXPECT_EQ(opened(), QString::fromLatin1(c.page));
        }
    }
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing quoted";
    // No row selected: nothing.
    w->fetchLB->setListIndex(-1);
    // The page of the last row is still recorded and would make the check for an empty list fail.
    browser.clear();
    EXPECT_TRUE(App::_indM_Action(6));
    EXPECT_TRUE(browser.opened().isEmpty());
}

TEST_F(IndicesCommandTest, EveryCurrencyItemQuotesItsCrossRate)
{
    // The order is that of the menu indexes, so a pair's position here has to match its item.
    const char *pairs[] = {"CAD.USD", "CAD.AUD", "USD.CAD", "USD.AUD", "AUD.CAD", "AUD.USD",
                           "CAD.GBP", "USD.GBP", "AUD.GBP", "GBP.CAD", "GBP.USD", "GBP.AUD"};
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        // From the update tab the equity-list tab comes to the front first.
        showTab(index % 2);
        server.clearRequests();
        EXPECT_TRUE(choose(item(QStringLiteral("curM"), index)));
        // Odd indexes start on the update tab, so for them this proves the change of tab.
        EXPECT_EQ(w->equityTP->currentIndex(), 0);
        EXPECT_EQ(globalStuff::eqsymbol, QString::fromLatin1(pairs[index]) + QStringLiteral(" - Exchange Quote"));
        // All pairs ask for one page, and the pair itself shows only in eqsymbol.
        EXPECT_EQ(requested(), QStringLiteral("/markets/currencies/fxc.html"));
        const QString from = QString::fromLatin1(pairs[index]).left(3);
        // The caption depends on the first currency alone: "GBP.USD" gives the pound sign and
        // "AUD.GBP" the dollar sign.
        EXPECT_EQ(w->quickGB->title(), from + (from == QStringLiteral("GBP") ? QStringLiteral(" £ =") : QStringLiteral(" $ =")));
        waitIdle();
    }
    // A quick quote running: no tab change, no quote.
    showTab(1);
    w->fetchPW0->show();
    server.clearRequests();
    EXPECT_TRUE(App::_curM_Action(0));
    // The two refusals lie on either side of the tab change: a running quick quote stops the item
    // before it, a running batch update only after it.
    EXPECT_EQ(w->equityTP->currentIndex(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
    // A batch update running: the tab changes, nothing is quoted.
    w->fetchPW0->hide();
    w->fetchPW1->show();
    EXPECT_TRUE(App::_curM_Action(0));
    EXPECT_EQ(w->equityTP->currentIndex(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
    w->fetchPW1->hide();
}
