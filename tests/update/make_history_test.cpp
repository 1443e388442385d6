// The four-year history download: its request, the merge of a good reply,
// the fallback to the investor-information service, and what is left after
// a refusal, a cancel or a hanging server.

#include "HistoryFixture.h"

#include "support/FixedClock.h"
#include "support/HistoryPageBuilder.h"
#include "support/TransferLog.h"

#include "platform/net/Http.h"
#include "update/History.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace {

// Both days lie in January 2009 and give one row. Volumes 123400 and 5600 are stored as 1234 and
// 56.
const QByteArray kGoodCsv = "Date,Open,High,Low,Close,Volume,Adj Close\n"
                            "2009-01-14,1,2.5,1.5,2.00,123400,2\n"
                            "2009-01-13,1,2.5,1.5,2.25,5600,2\n";
// Path only: the server matches answers and counts requests by path, while the recorded requests
// also carry the query.
const QString kSecondService = QStringLiteral("/invest/investSQL/gx.price_history");

// A page without any price row, so a fallback request gets an answer but leaves nothing to store.
QByteArray noHistoryPage()
{
    return "<html><body>No data for this symbol.</body></html>";
}

} // namespace

// By default the first service answers with a good history and the second with a page that has
// none. A test that wants the fallback replaces the first answer, and any stored row then has to
// come from the service under test.
class MakeHistoryTest : public HistoryTest {
protected:
    void SetUp() override
    {
        // Runs first because it opens the database, points both history hosts at the local server
        // and resets the shared flags that the calls read.
        HistoryTest::SetUp();
        server.serve(QStringLiteral("/table.csv"), kGoodCsv);
        server.serve(kSecondService, noHistoryPage());
        globalStuff::eqsymbol = QStringLiteral("IBM-N");
    }
    int csvRequests() const { return server.requestCount(QStringLiteral("/table.csv")); }
    int secondServiceRequests() const { return server.requestCount(kSecondService); }
};

// The months a and d count from zero, so January is 00 and December 11, while the days are not
// padded. The start year is four years back, which turns 29 February 2008 into the existing 29
// February 2004. The market picks the suffix: 0 gives .TO, 1 gives .V, 6 gives .AX, 7 gives .L,
// and 2, 3 and 4 give none. A class dot becomes a dash, ".PR.A" becomes "-PA", and & and = are
// escaped so that they do not split the query.
TEST_F(MakeHistoryTest, TheRequestCarriesFourYearsAndTheMarketsSymbol)
{
    struct Case {
        plat::Date today;
        const char *symbol;
        int market;
        const char *target;
    } cases[] = {
        {{2009, 1, 15}, "IBM", 2, "/table.csv?s=IBM&a=00&b=15&c=2005&d=00&e=15&f=2009&&g=d&ignore=.csv"},
        {{2008, 2, 29}, "MSFT", 4, "/table.csv?s=MSFT&a=01&b=29&c=2004&d=01&e=29&f=2008&&g=d&ignore=.csv"},
        {{2009, 12, 3}, "ABC.B", 0, "/table.csv?s=ABC-B.TO&a=11&b=3&c=2005&d=11&e=3&f=2009&&g=d&ignore=.csv"},
        {{2009, 12, 3}, "XYZ.PR.A", 0, "/table.csv?s=XYZ-PA.TO&a=11&b=3&c=2005&d=11&e=3&f=2009&&g=d&ignore=.csv"},
        {{2009, 12, 3}, "QQ", 1, "/table.csv?s=QQ.V&a=11&b=3&c=2005&d=11&e=3&f=2009&&g=d&ignore=.csv"},
        {{2009, 12, 3}, "BHP", 6, "/table.csv?s=BHP.AX&a=11&b=3&c=2005&d=11&e=3&f=2009&&g=d&ignore=.csv"},
        {{2009, 12, 3}, "VOD", 7, "/table.csv?s=VOD.L&a=11&b=3&c=2005&d=11&e=3&f=2009&&g=d&ignore=.csv"},
        {{2009, 12, 3}, "A&B=C", 3, "/table.csv?s=A%26B%3DC&a=11&b=3&c=2005&d=11&e=3&f=2009&&g=d&ignore=.csv"},
    };
    for (const Case &c : cases) {
        // Replaces today's date for this one case; it goes out of scope before the next case sets
        // its own.
        FixedClock clock(c.today);
        server.clearRequests();
        globalStuff::MakeHistory(QString::fromLatin1(c.symbol), c.market, kIbmId, false);
        // Comparing the whole list also proves that a good reply causes no request to the second
        // service.
        EXPECT_EQ(server.requests(), QStringList{QString::fromLatin1(c.target)}) << c.symbol;
    }
}

// The second round merges the same days into the row the first one made, so the slots must come
// out unchanged and the row count stays 1. The result does not depend on the flag.
TEST_F(MakeHistoryTest, AGoodReplyIsMergedAndItsFileDeleted)
{
    for (bool flag : {true, false}) {
        globalStuff::MakeHistory(QStringLiteral("IBM"), 2, kIbmId, flag);
        EXPECT_EQ(days(kIbmId, 1, 2009), filled(31, {{13, "2.25*56"}, {14, "2.00*1234"}}));
        EXPECT_EQ(days(kIbmId, 1, 2009, true), filled(31, {{13, "1.5*2.5"}, {14, "1.5*2.5"}}));
        EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
    }
    EXPECT_EQ(priceRows(), 1);
    EXPECT_EQ(secondServiceRequests(), 0);
}

// The cancel flag is looked at before the first request, not just between the two services.
TEST_F(MakeHistoryTest, ACancelBeforeTheCallRequestsNothing)
{
    globalStuff::KillFetch = true;
    globalStuff::MakeHistory(QStringLiteral("IBM"), 2, kIbmId, false);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(priceRows(), 0);
}

// Markets 0, 1, 2 and 5 go on to the second service; 6 and 7 stop after the first. The second
// service gets the symbol as passed in, "ABC.B", and not the "ABC-B.TO" form made for the first.
TEST_F(MakeHistoryTest, ARefusedReplyFallsBackForNorthAmericaOnly)
{
    struct Case {
        const char *symbol;
        int market;
        const char *secondServiceTarget; // nullptr: no second request
    } cases[] = {
        {"ABC.B", 0, "/invest/investSQL/gx.price_history?pi_symbol=ABC.B"},
        {"QQ", 1, "/invest/investSQL/gx.price_history?pi_symbol=QQ"},
        {"IBM", 2, "/invest/investSQL/gx.price_history?pi_symbol=IBM"},
        {"MSFT", 5, "/invest/investSQL/gx.price_history?pi_symbol=MSFT"},
        {"BHP", 6, nullptr},
        {"VOD", 7, nullptr},
    };
    server.serve(QStringLiteral("/table.csv"), "<html><head><title>Error</title></head>\n");
    for (const Case &c : cases) {
        server.clearRequests();
        messages.clear();
        // A refused reply leaves history.csv behind, so without this the file of one case could
        // satisfy the check of the next.
        data.clear();
        globalStuff::MakeHistory(QString::fromLatin1(c.symbol), c.market, kIbmId, false);
        // Takes the first request as it came, since its exact form is tested above. If nothing was
        // requested, value(0) gives an empty string and the comparison fails instead of reading
        // out of range.
        QStringList expected{server.requests().value(0)};
        if (c.secondServiceTarget)
            expected << QString::fromLatin1(c.secondServiceTarget);
        EXPECT_EQ(server.requests(), expected) << c.symbol;
        EXPECT_TRUE(data.exists(QStringLiteral("history.csv"))) << "kept after a refusal: " << c.symbol;
        // The one message comes from the second service's page without history. The markets that
        // do not fall back end silently.
        EXPECT_EQ(messages.texts().size(), c.secondServiceTarget ? 1 : 0) << c.symbol;
        // A call can leave this flag set for its caller, so it is cleared here to give each case
        // the same start.
        globalStuff::gthist = false;
    }
    EXPECT_EQ(priceRows(), 0);
}

// The page's volumes have thousands separators and are stored in hundreds: "20,000" becomes 200
// and "1,234,500" becomes 12345. The range is stored low first, so 12.90 and 12.25 become
// "12.25*12.90".
TEST_F(MakeHistoryTest, TheSecondServicesHistoryIsStoredForTheEquity)
{
    FixedClock clock(2009, 1, 20, 10);
    server.serve(QStringLiteral("/table.csv"), "Not Found\n", 404);
    server.serve(kSecondService, historypages::globePage("Jan 16, 2009", {
        {"Jan 16, 2009", "12.90", "12.25", "12.30", "12.50", "1,234,500"},
        {"Jan 15, 2009", "11.90", "11.25", "11.30", "11.50", "20,000"},
    }));
    w->editCB[0]->clear();
    w->editCB[0]->addItems({"TSX", "TSX Venture", "NYSE"});
    w->editCB[0]->setCurrentIndex(2);
    globalStuff::MakeHistory(QStringLiteral("IBM"), 2, kIbmId, true);

    const QString january = days(kIbmId, 1, 2009);
    // Slot 15 with its content is followed directly by slot 16, which shows both days in order in
    // one string. January has 12 weekdays up to the 16th, so the other 18 of the thirty fall in
    // December, which gets a row although the page lists no day of it.
    EXPECT_TRUE(january.contains(QStringLiteral("/1511.50*200/1612.50*12345/"))) << january.toStdString();
    EXPECT_TRUE(days(kIbmId, 1, 2009, true).contains(QStringLiteral("/1612.25*12.90/")));
    EXPECT_FALSE(days(kIbmId, 12, 2008).isEmpty()) << "thirty weekdays reach back into December";
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(globalStuff::gthist) << "left set for the caller";
}

// The mark of the earlier request has to be dropped before the new page is parsed. If it survived,
// the save after the fallback would store 14 January with "5.00*5" under ABC.
TEST_F(MakeHistoryTest, APageWithoutHistoryStoresNoEarlierRequestsLines)
{
    server.serve(QStringLiteral("/table.csv"), "Not Found\n", 404);
    globalStuff::eqsymbol = QStringLiteral("ABC-T");
    // An earlier request's parsed lines, still marked.
    globalStuff::hist[0][0] = QStringLiteral("01 14 2009");
    globalStuff::hist[1][0] = QStringLiteral("5.00*5");
    globalStuff::histMarked = true;
    globalStuff::MakeHistory(QStringLiteral("ABC"), 0, kAbcId, false);
    EXPECT_EQ(priceRows(), 0);
    ASSERT_EQ(messages.texts().size(), 1);
    // The message is split at its carriage returns and the sixth piece names the symbol, without
    // the "-T" of the current one.
    EXPECT_EQ(messages.last().split(QLatin1Char('\r')).value(5), "'ABC'.");
}

// Three waits are expected: one for BHP, which has no fallback, and two for IBM. At 150 ms each
// they take about half a second, whereas a single unscaled wait of 15 seconds would break the
// bound.
TEST_F(MakeHistoryTest, AHangingServerEndsWithinTheScaledTimeOut)
{
    plat::Timer::setScale(0.01); // 15 seconds become 150 ms
    server.serveHanging(QStringLiteral("/table.csv"));
    server.serveHanging(kSecondService);
    QElapsedTimer clock;
    clock.start();
    globalStuff::MakeHistory(QStringLiteral("BHP"), 6, kIbmId, false);
    EXPECT_TRUE(messages.texts().isEmpty()) << "an Australian symbol ends without a word";

    globalStuff::MakeHistory(QStringLiteral("IBM"), 2, kIbmId, false);
    // The time-outs under test: load only lengthens the calls, so it can
    // fail this bound, never pass it.
    EXPECT_LT(clock.elapsed(), 5000);
    // Counted over both calls, so it also shows that BHP did not reach the second service.
    EXPECT_EQ(secondServiceRequests(), 1);
    ASSERT_EQ(messages.texts().size(), 1);
    // The text gives the setting itself, 15 seconds, and not the scaled wait.
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The 'Timeout Setting' of 15 seconds has been reached")));
    EXPECT_EQ(priceRows(), 0);
}

// A history answer without end fails as a refused transfer does: the
// second service is asked, nothing is stored and no file of it is left. The
// cap ends the answers that come fast (their time-out left at 15 s, so that
// the cap and not the clock ends them on a busy machine too); the time-out
// (150 ms here) bounds the whole transfer of the one that drips.
TEST_F(MakeHistoryTest, AnAnswerWithoutEndFailsAndFallsBack)
{
    const qint64 past = LocalHttpServer::fillPast(plat::net::cap::History);
    const QString csv = QStringLiteral("/table.csv");
    // Has to exist before the first call so that it records the transfers of all three cases.
    TransferLog transfers;
    struct Case {
        const char *name;
        std::function<void()> serve;
        double timeScale;
    };
    // The dripped body is good CSV, so only its unfinished transfer can make it fail; days that
    // had arrived by then must not be merged. The scale is part of each case because the first two
    // have to end at the cap and the third at the time-out.
    const Case cases[] = {
        {"endless body", [&] { server.serveEndless(csv, past); }, 1.0},
        {"huge length", [&] { server.serveHugeLength(csv, past); }, 1.0},
        {"slow drip", [&] { server.serveChunked(csv, kGoodCsv.repeated(10), 10, 20); }, 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plat::Timer::setScale(c.timeScale);
        c.serve();
        server.clearRequests();
        messages.clear();
        data.clear();
        QElapsedTimer clock;
        clock.start();
        globalStuff::MakeHistory(QStringLiteral("IBM"), 2, kIbmId, false);
        // The bound lies below the unscaled 15 seconds, so the first two cases cannot pass by
        // waiting for their time-out.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(csvRequests(), 1);
        EXPECT_EQ(secondServiceRequests(), 1);
        // Unlike a complete reply that is refused, whose file is kept, a transfer that breaks off
        // leaves no file.
        EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
        EXPECT_EQ(messages.texts().size(), 1);
        globalStuff::gthist = false;
    }
    EXPECT_EQ(priceRows(), 0);
    // Each transfer against the history cap: the endless body read to the
    // cap, the huge length refused before a byte of it.
    const QList<plat::net::TransferTaken> taken = transfers.to(csv);
    // One transfer per case, in the order of the cases; the count is asserted because they are
    // indexed next. The third, the drip, is not measured against the cap since the clock ends it.
    ASSERT_EQ(taken.size(), 3);
    EXPECT_TRUE(LeftAtTheCap(taken[0], plat::net::cap::History));
    EXPECT_TRUE(RefusedUnread(taken[1], plat::net::cap::History));
}

// An empty symbol is replaced by the current one with its "-T" suffix intact. The second half
// shows that the cancel flag also stops a direct call to this service, not just one that comes
// through MakeHistory.
TEST_F(MakeHistoryTest, TheSecondServiceWithoutASymbolAsksForTheCurrentOne)
{
    globalStuff::eqsymbol = QStringLiteral("XYZ-T");
    globalStuff::makeHistory2(QString(), kIbmId);
    EXPECT_EQ(server.requests(), QStringList{"/invest/investSQL/gx.price_history?pi_symbol=XYZ-T"});

    server.clearRequests();
    globalStuff::KillFetch = true;
    globalStuff::makeHistory2(QStringLiteral("XYZ"), kIbmId);
    EXPECT_TRUE(server.requests().isEmpty());
}
