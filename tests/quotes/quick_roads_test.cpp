// The quick fetch's roads: which page a request opens in the browser or
// asks of a service, with which flags, caption and wheel, and what a second
// request does while one is in flight.

#include "QuickFixture.h"

#include "support/QuotePages.h"

#include "platform/system/Wait.h"

#include <QFont>
#include <QTimer>
#include <utility>

namespace {

// Drives the quick fetch through SetFetch, SingleFetch and FetchInfo, then checks what came out:
// an address opened in the browser, or a request logged by the local server, along with caption,
// values and flags. The roads share the globalStuff flags and eqsymbol, so a test that calls
// SingleFetch directly first sets the flags it depends on. Tables of cases clear the server's
// request log before each request, because the checks read entry 0. The last test starts new
// requests from inside a fetch that is still waiting for its answer.
class QuickRoadsTest : public QuickTest {
protected:
    // Cuts as many characters as the base URL has, without comparing them. An address on another
    // host therefore comes out garbled and fails the comparison with the expected page.
    QString path(const QString &address) const { return address.mid(server.baseUrl().size()); }
};

TEST_F(QuickRoadsTest, InformationPagesOpenInTheBrowser)
{
    const struct {
        int row;
        const char *page;
    } cases[] = {
        {kQuickIbm, "/q?s=IBM"},
        {kQuickAbc, "/servlet/Page/document/v5/data/stock?id=ABC-T"},
        {kQuickBhp, "/asx/markets/equityPrices.do?by=asxCodes&asxCodes=BHP"},
        {kQuickVod, "/q?s=VOD.L"},
        {kQuickFlagged, "/servlet/Page/document/v5/data/stock?id=XYZ-X"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        select(c.row);
        // Cleared before each call, so that finding it true afterwards shows this call set it and
        // not the case before.
        globalStuff::done = false;
        w->SetFetch(0, false);
        EXPECT_EQ(path(openedAddress()), QString::fromLatin1(c.page));
        EXPECT_TRUE(globalStuff::done);
        EXPECT_FALSE(globalStuff::qwkOn);
        EXPECT_EQ(caption(), QStringLiteral("Quick Fetch"));
        EXPECT_TRUE(w->fetchPW0->isHidden());
    }
    // The update list's icon takes the same road.
    select(kQuickVod);
    w->FetchInfo();
    EXPECT_EQ(path(openedAddress()), QStringLiteral("/q?s=VOD.L"));
    EXPECT_FALSE(globalStuff::qwkOn);
    // A caller's symbol is used as given.
    globalStuff::qwkOn = globalStuff::InfoOn = true;
    // The symbol keeps its lower case and its dots, and only "-T" is added: "bce.pr.a" becomes
    // "bce.pr.a-T".
    w->SingleFetch(QStringLiteral("bce.pr.a"), QStringLiteral("0"));
    EXPECT_EQ(path(openedAddress()), QStringLiteral("/servlet/Page/document/v5/data/stock?id=bce.pr.a-T"));
    // Holds for the whole test: none of the calls above may have asked the server for anything,
    // since these pages belong to the browser alone.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(QuickRoadsTest, CompanySearchByMarket)
{
    // Each special character has a job here: a raw "&" would start a new parameter and a raw "#"
    // would cut off the rest of the query as a fragment.
    const QString name = QStringLiteral("O'Neil & Sons #1");
    // Markets -1 and 1 expect the same page. NAME marks where the company name goes and is
    // replaced before comparing.
    const struct {
        int market;
        const char *page;
    } cases[] = {
        {-1, "/invest/investSQL/gx.company_search?pi_mode=INVEST&pi_pname=&pi_call_from=&pi_comp_name=NAME"
             "&pi_search_type=CONTAINS&pi_symbol_type=ALL&pi_exchange=All&iaction=Look+it+up!"},
        {1, "/invest/investSQL/gx.company_search?pi_mode=INVEST&pi_pname=&pi_call_from=&pi_comp_name=NAME"
            "&pi_search_type=CONTAINS&pi_symbol_type=ALL&pi_exchange=All&iaction=Look+it+up!"},
        {4, "/lookup?s=NAME"},
        {6, "/search/search.cgi?query=NAME&Search.x=10&Search.y=10&Search=Go&collection=asx&form=simple&num_ranks=10"},
        {7, "/uk/?s=uk_sort&tp=S&nm=NAME"},
    };
    // The blanks around the name must be gone from the address, as the expected pages hold the
    // bare name.
    w->ed[1]->setText(QStringLiteral("  ") + name + QStringLiteral(" "));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.market);
        w->editCB[0]->setCurrentIndex(c.market);
        w->SetFetch(7, true);
        // This comparison has the name in plain, unescaped form, so it cannot show whether "&" was
        // escaped. The encoded query is checked separately for that.
        EXPECT_EQ(path(openedAddress()), QString::fromLatin1(c.page).replace(QStringLiteral("NAME"), name));
        // The name cannot add a parameter or end the query.
        EXPECT_FALSE(opened.last().query(QUrl::FullyEncoded).contains(QStringLiteral("&Sons")));
        EXPECT_EQ(caption(), QStringLiteral("Quick Fetch"));
        EXPECT_FALSE(globalStuff::qwkOn);
    }
}

TEST_F(QuickRoadsTest, EquityQuoteAsksTheCsvByMarket)
{
    const struct {
        int row;
        const char *caption, *csv;
    } cases[] = {
        {kQuickIbm, "IBM", "IBM"},
        {kQuickAbc, "ABC", "ABC.TO"},
        {kQuickFlagged, "XYZ", "XYZ.V"},
        {kQuickBhp, "BHP", "BHP.AX"},
        {kQuickVod, "VOD", "VOD.L"},
    };
    // Every field after the symbol is N/A and any other address gets a 404, so each case ends with
    // nothing found, whichever service is asked.
    server.serve(QStringLiteral("/d/quotes.csv"), "\"X\",N/A,N/A,N/A,N/A,N/A\r\n");
    server.setFallback({404, "<html>No symbol found</html>", {}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        server.clearRequests();
        select(c.row);
        w->SetFetch(5, false);
        ASSERT_FALSE(server.requests().isEmpty());
        // Only the first request is pinned down. The caption keeps the bare symbol while the
        // request carries the market's suffix, such as ABC against ABC.TO.
        EXPECT_EQ(requested(0), QStringLiteral("/d/quotes.csv?s=%1&f=sl1d1t1c1ohgv&e=.csv").arg(QLatin1String(c.csv)));
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(w->quickGB->font().bold());
        EXPECT_FALSE(globalStuff::qwkOn);
        EXPECT_TRUE(w->fetchPW0->isHidden());
        EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
        EXPECT_FALSE(dataFileExists("quotes.csv"));
    }
}

TEST_F(QuickRoadsTest, IndexAndCurrencyPages)
{
    // Captions drop what follows the first space, so "S&&P/ASX 200-I" gives "S&&P/ASX". "^FTSE-I"
    // loses its caret and "-I" in the caption, but the request keeps the caret. The doubled "&" is
    // how Qt titles show a single one.
    const struct {
        const char *symbol, *caption, *page;
    } cases[] = {
        {"S&&P/TSX TSX-I", "S&&P/TSX",
         "/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go"},
        {"Amex XAX-I", "Amex", "/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go"},
        {"Nasdaq COMP-I", "Nasdaq",
         "/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go"},
        {"DJIA DJIA-I", "DJIA", "/globe-investor/markets/indexes/summary/?q=DJIA-I"},
        {"S&&P/ASX 200-I", "S&&P/ASX", "/asx/statistics/indexInfo.do"},
        {"^FTSE-I", "FTSE", "/q?s=^FTSE"},
        {"GBP.CAD - Exchange Quote", "GBP £ =", "/markets/currencies/fxc.html"},
        {"CAD.GBP - Exchange Quote", "CAD $ =", "/markets/currencies/fxc.html"},
    };
    server.setFallback({200, "<html>nothing here</html>", {}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbol);
        server.clearRequests();
        globalStuff::eqsymbol = QString::fromUtf8(c.symbol);
        // These flags outlive a fetch, so each case starts with all of them down.
        globalStuff::InfoOn = globalStuff::qwkOn = globalStuff::KillFetch = globalStuff::gthist = globalStuff::done = false;
        // No symbol is passed, so the road is chosen from eqsymbol, which must come back
        // unchanged.
        w->SingleFetch(QString(), QString());
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(requested(0), QString::fromLatin1(c.page));
        EXPECT_EQ(caption(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(globalStuff::done);
        EXPECT_EQ(globalStuff::eqsymbol, QString::fromUtf8(c.symbol));
        EXPECT_TRUE(opened.isEmpty());
        // The clean-up a second after an index or a cross rate.
        EXPECT_TRUE(plat::WaitUntil([this] { return w->fetchPW0->isHidden() && !globalStuff::qwkOn; }, 2000));
    }
}

TEST_F(QuickRoadsTest, WithoutNetworkNothingStarts)
{
    Reachability::setTestNetworkUp(false);
    select(kQuickIbm);
    // Left-overs of an earlier quote, set once before the loop. Only the first pass, mode 5,
    // therefore shows the caption being put back; the later modes show that it stays so.
    w->quickGB->setTitle(QStringLiteral("IBM"));
    globalStuff::quickVars[0] = QStringLiteral("$1.00");
    for (int mode : {5, 6, 0}) {
        SCOPED_TRACE(mode);
        messages.clear();
        w->SetFetch(mode, false);
        // One message for each mode, so a failed start is not reported twice.
        EXPECT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.last().contains(QStringLiteral("Communications Error")));
        EXPECT_TRUE(messages.last().contains(QStringLiteral("The internet connection has been lost.  Please check your setup.")));
        EXPECT_EQ(caption(), QStringLiteral("Quick Fetch"));
        EXPECT_EQ(value(0), QString());
        EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(QuickRoadsTest, ASecondRequestDuringADelayedAnswerStartsNothing)
{
    const QString djia = QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I");
    // The answer is held until release() is called, which keeps the first fetch in flight while
    // the other requests are tried.
    server.serveHeld(djia, pages::djiaPage());
    w->ed[0]->setText(QStringLiteral("NEW"));
    select(kQuickIbm);
    bool tried = false;
    // Once the index page is asked for, while its answer is on its way.
    bool asked = false;
    QObject::connect(&server, &LocalHttpServer::requestReceived, w, [&](const QString &) {
        // exchange() returns the old value, so only the first request schedules the attempts.
        // Without this, a request wrongly started by an attempt would schedule them again.
        if (std::exchange(asked, true))
            return;
        // Runs on the next turn of the event loop, which is the one SingleFetch spins while it
        // waits. That is why tried can be checked as soon as SingleFetch returns.
        QTimer::singleShot(0, w, [&] {
            tried = true;
            w->SetFetch(5, false); // another quote
            w->SetFetch(6, false); // a symbol check
            globalStuff::eqsymbol = QStringLiteral("DJIA DJIA-I");
            w->SetFetch(0, false); // a browser page still opens
            // Comes last, so that all three attempts meet a fetch still waiting. Without it the
            // index page would never be answered.
            server.release(djia);
        });
    });
    globalStuff::eqsymbol = QStringLiteral("DJIA DJIA-I");
    globalStuff::InfoOn = globalStuff::qwkOn = globalStuff::KillFetch = globalStuff::gthist = globalStuff::done = false;
    w->SingleFetch(QString(), QString());
    EXPECT_TRUE(tried);
    // The one entry is the index page itself, so neither the quote nor the symbol check reached
    // the server.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I")});
    // The browser page follows the selected row, IBM, and not the eqsymbol of the fetch in flight.
    EXPECT_EQ(path(openedAddress()), QStringLiteral("/q?s=IBM"));
    // Caption, price and eqsymbol all belong to the first request, so the attempts did not disturb
    // its result.
    EXPECT_EQ(caption(), QStringLiteral("DJIA"));
    EXPECT_EQ(value(0), QStringLiteral("$13,000.12"));
    EXPECT_EQ(globalStuff::eqsymbol, QStringLiteral("DJIA DJIA-I"));
}

} // namespace
