// The quick quote of an equity from the quote CSV: values by market, the
// Australian quote-detail time, the stock-page fall-back, failures and
// time-outs.

#include "QuickFixture.h"

#include "support/FixedClock.h"
#include "support/QuotePages.h"

#include <QElapsedTimer>

namespace {

// Runs whole quick quotes against the test server and checks the caption, the entries, the colour
// key and the clean-up. quote() serves a CSV answer, selects a row and starts the fetch, which
// returns only when the quote has ended, so the checks can follow at once. The server's list of
// requests tells whether a second page was asked for after the CSV. Results live in globalStuff
// and outlast a case, so an old key is cleared where it could satisfy a check.
class QuickCsvTest : public QuickTest {
protected:
    void SetUp() override
    {
        QuickTest::SetUp();
        server.setFallback({404, "<html>No symbol found</html>", {}});
    }
    // The quick-fetch command on a row, with the CSV's answer.
    void quote(int row, const QByteArray &answer)
    {
        server.serve(QStringLiteral("/d/quotes.csv"), answer);
        select(row);
        w->SetFetch(5, false);
    }
    void expectIdle()
    {
        EXPECT_FALSE(globalStuff::qwkOn);
        EXPECT_TRUE(w->fetchPW0->isHidden());
        EXPECT_TRUE(w->fetchEsc0->isHidden());
        // The downloaded CSV must not outlive the fetch, whether that ended with a quote, with
        // nothing found or with an error.
        EXPECT_FALSE(dataFileExists("quotes.csv"));
    }
};

TEST_F(QuickCsvTest, ValuesByMarket)
{
    FixedClock clock(2007, 3, 7, 17, 0);
    const struct {
        int row;
        const char *answer;
        const char *caption, *entry0, *entry1, *entry3, *entry4, *entry5, *key;
    } cases[] = {
        {kQuickIbm, "\"IBM\",125.50,\"3/7/2007\",\"4:05pm\",-0.25,125.00,126.50,124.00,1234567\r\n", "IBM",
         "$125.50 USD (-.25)", "$124.00 - $126.50", "1.27% (2.00)", "1234567", "07/03/07 4:05pm EDT", "255"},
        {kQuickAbc, "\"ABC.TO\",12.00,\"3/7/2007\",\"10:15am\",+1.50,11.00,12.10,11.90,500\r\n", "ABC",
         "$12.00 CAD (1.50)", "$11.90 - $12.10", "No Dividend", "500", "07/03/07 10:15am EDT", "9"},
        {kQuickVod, "VOD.L,1500.00,4:30pm,3/7/2007,5.00,1490,1510.00,1480.00,9876\r\n", "VOD",
         "1,500p GBX (5.00)", "1,480p - 1,510p", ".40% (.50)", "9876", "07/03/07 4:30pm BST", "9"},
        {kQuickIbm, "\"IBM\",999.99,\"3/7/2007\",\"12:05am\",0.00,1,1001.20,998.50,N/A\r\n", "IBM", "$999.99 USD",
         "$998.50 - $1,001", ".16% (2.00)", "N/A", "07/03/07 12:05am EDT", "0"},
        {kQuickIbm, "\"IBM\",1500,\"3/7/2007\",\"12:30pm\",-0.25,1,1,1,1\r\n", "IBM", "$1,500 USD (-.25)",
         "$1.00 - $1.00", ".11% (2.00)", "1", "07/03/07 12:30pm EDT", "255"},
        {kQuickIbm, "\"IBM\",10,\"3/7/2007\",\"1:15pm\",0.5,1,1,1,1\r\n", "IBM", "$10.00 USD (.50)", "$1.00 - $1.00",
         "16.00% (2.00)", "1", "07/03/07 1:15pm EDT", "9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        globalStuff::cv1value.clear();
        // The VOD record is unquoted and gives the time before the date; both orders must end as
        // day/month/year and then the time.
        quote(c.row, c.answer);
        EXPECT_EQ(caption(), QString::fromLatin1(c.caption));
        // The p in the expected text stands for the currency symbol at index 2; entry 1 keeps a
        // plain p and is compared as written.
        EXPECT_EQ(value(0), QString::fromUtf8(c.entry0).replace(QLatin1Char('p'), globalStuff::curSymbol.value(2)));
        EXPECT_EQ(value(1), QString::fromLatin1(c.entry1));
        EXPECT_EQ(value(2), QString());
        EXPECT_EQ(value(3), QString::fromLatin1(c.entry3));
        EXPECT_EQ(value(4), QString::fromLatin1(c.entry4));
        EXPECT_EQ(value(5), QString::fromLatin1(c.entry5));
        EXPECT_EQ(globalStuff::cv1value, QString::fromLatin1(c.key));
        expectIdle();
    }
}

// The detail page's stamp takes the place of the CSV's 4:10pm. A stamp of 08:59 becomes 6:50pm of
// the same day, one of the day before at 16:10 is shown as it is, and zero volume alone does not
// change 10:20. Once the Div Currency marker is gone, the CSV's date and time are used.
TEST_F(QuickCsvTest, AustralianTimeFromTheQuoteDetailPage)
{
    FixedClock clock(2008, 3, 7, 20, 0);
    const struct {
        const char *from, *to;
        const char *entry5;
    } cases[] = {
        {nullptr, nullptr, "07/03/08 10:20am EDST"},
        {"07Mar2008 10:20", "07Mar2008 08:59", "07/03/08 6:50pm EDST"},
        {"07Mar2008 10:20", "06Mar2008 16:10", "06/03/08 4:10pm EDST"},
        {"8,765,400", "0", "07/03/08 10:20am EDST"},
        {"Div Currency", "Currency", "07/03/08 4:10pm EDST"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to ? c.to : "as served");
        QByteArray page = pages::ausQuoteDetail();
        if (c.from)
            page.replace(c.from, c.to);
        server.serve(QStringLiteral("/apps/qt/quote.ac"), page);
        quote(kQuickBhp, "\"BHP.AX\",41.20,\"3/7/2008\",\"4:10pm\",0.00,1,41.50,40.80,100\r\n");
        EXPECT_EQ(value(0), QStringLiteral("$41.20 AUD"));
        EXPECT_EQ(value(5), QString::fromLatin1(c.entry5));
        // The CSV is request 0 and the detail page request 1, with the .AX ending dropped from the
        // code.
        EXPECT_EQ(requested(1), QStringLiteral("/apps/qt/quote.ac?section=quotedetail&sy=tpl&type=delayedquote&code=BHP"));
        server.clearRequests();
    }
    // Another day with no volume: the closing time on the page's date.
    QByteArray page = pages::ausQuoteDetail();
    page.replace("07Mar2008 10:20", "06Mar2008 16:10").replace("8,765,400", "0");
    server.serve(QStringLiteral("/apps/qt/quote.ac"), page);
    quote(kQuickBhp, "\"BHP.AX\",41.20,\"3/7/2008\",\"4:10pm\",0.00,1,41.50,40.80,100\r\n");
    // With zero volume the stamp of the 6th at 16:10 is not shown: the text gives 6:50pm on the
    // 7th.
    EXPECT_EQ(value(5), QStringLiteral("07/03/08 6:50pm EDST"));
}

// The IBM, ABC and flagged rows go on to the stock page, with -N, -T or -X after the symbol; the
// BHP and VOD rows make no second request. An answer with status 500 is treated like an empty CSV,
// unlike a refused connection, which ends with a message.
TEST_F(QuickCsvTest, NothingInTheCsv)
{
    server.serve(QStringLiteral("/servlet/Page/document/v5/data/stock"), pages::globePage());
    const struct {
        int row;
        QByteArray answer;
        int status;
        const char *fallback; // the stock page asked for, if any
    } cases[] = {
        {kQuickIbm, "\"IBM\",N/A,N/A,N/A,N/A,N/A\r\n", 200, "/servlet/Page/document/v5/data/stock?id=IBM-N"},
        {kQuickAbc, "\"ABC.TO\",N/A,N/A,N/A,N/A,N/A\r\n", 200, "/servlet/Page/document/v5/data/stock?id=ABC-T"},
        {kQuickFlagged, "Internal Server Error\r\n", 500, "/servlet/Page/document/v5/data/stock?id=XYZ-X"},
        {kQuickIbm, "", 200, "/servlet/Page/document/v5/data/stock?id=IBM-N"},
        {kQuickBhp, "\"BHP.AX\",N/A,N/A,N/A,N/A,N/A\r\n", 200, nullptr},
        {kQuickVod, "", 200, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.constData());
        server.clearRequests();
        server.serve(QStringLiteral("/d/quotes.csv"), c.answer, c.status);
        select(c.row);
        w->SetFetch(5, false);
        if (c.fallback) {
            ASSERT_EQ(server.requests().size(), 2);
            EXPECT_EQ(requested(1), QString::fromLatin1(c.fallback));
            EXPECT_EQ(value(0), QStringLiteral("$42.10 CAD (-.35)"));
            EXPECT_EQ(value(1), QStringLiteral("not available"));
        } else {
            EXPECT_EQ(server.requests().size(), 1);
            EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
            EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
        }
        expectIdle();
    }
    // A quick fetch reset meanwhile (caption "Quick Fetch") takes no
    // fall-back.
    server.clearRequests();
    server.serve(QStringLiteral("/d/quotes.csv"), "\"IBM\",N/A,N/A,N/A,N/A,N/A\r\n");
    // Calls the reader directly, with the running flag and the reset caption set by hand.
    globalStuff::qwkOn = true;
    w->quickGB->setTitle(QStringLiteral("Quick Fetch"));
    w->SingleFetchYahoo(QStringLiteral("IBM"), 2);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
    expectIdle();
}

// An unusable last trade voids the quote although the other columns are filled: no range, no yield
// and no key.
TEST_F(QuickCsvTest, ZeroOrTextLastTrade)
{
    for (const char *last : {"0.00", "N/A"}) {
        SCOPED_TRACE(last);
        globalStuff::cv1value.clear();
        quote(kQuickIbm, QByteArray("\"IBM\",") + last + ",\"3/7/2007\",\"4:05pm\",-0.25,1,2,3,4\r\n");
        EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
        EXPECT_EQ(value(1), QString());
        EXPECT_EQ(value(3), QStringLiteral("No Dividend"));
        EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
        EXPECT_TRUE(globalStuff::cv1value.isEmpty());
        expectIdle();
    }
}

TEST_F(QuickCsvTest, FailedDownloadsEndWithTheMessage)
{
    TestHosts refused({QString::fromLatin1(quotes::urls::kQuoteCsvHost)}, server.refusedBaseUrl());
    select(kQuickIbm);
    w->SetFetch(5, false);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("This is not a Time Out issue, try again.")));
    EXPECT_EQ(caption(), QStringLiteral("Quick Fetch"));
    EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
    expectIdle();
}

TEST_F(QuickCsvTest, HangingAnswerAtEachTimeOutSetting)
{
    server.serveHanging(QStringLiteral("/d/quotes.csv"));
    plat::Timer::setScale(0.01);
    for (const char *setting : {"0", "1", "2"}) {
        SCOPED_TRACE(setting);
        messages.clear();
        globalStuff::svInt = QString::fromLatin1(setting);
        // Settings 0, 1 and 2 mean 10, 25 and 40 seconds, as (0 + 1) * 15 - 5 is 10; at a scale of
        // 0.01 the waits are 100, 250 and 400 ms.
        const int limitMs = plat::Timer::scaled(((QString::fromLatin1(setting).toInt() + 1) * 15 - 5) * 1000);
        select(kQuickIbm);
        QElapsedTimer t;
        t.start();
        w->SetFetch(5, false);
        // The wait's timer is a coarse one, which may end up to 5% early. A
        // wait that ended at once passes only by a stall of the whole limit.
        EXPECT_GE(t.elapsed(), limitMs * 95 / 100 - 5);
        EXPECT_EQ(messages.texts().size(), 1);
        expectIdle();
    }
}

} // namespace
