// The stochastic history download: the request as sent, the replies it
// accepts and refuses with their boxes, and the wait it makes.

#include "StochFixture.h"

#include "platform/net/Http.h"
#include "support/TransferLog.h"
#include "platform/system/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>

using namespace stochtest;

namespace {

const QString kTail = QStringLiteral("&&g=d&ignore=.csv");

QString retrievalText(const QString &symbol)
{
    return QStringLiteral("Brackwell\rStochastic Retrieval Error\r\rBrackwell was unable to retrieve the "
                          "stochastic information for: ")
        + symbol;
}

QString historyText(const QString &symbol)
{
    return QStringLiteral("Brackwell\rHistory Retrieval Error\r\rThere is no stochastic information available for: ")
        + symbol;
}

class StochDownloadTest : public StochTest {
protected:
    QString download(const QString &symbol, int market)
    {
        globalStuff::stochSymbol = symbol;
        return charts::GetStochData(symbol, market);
    }
    bool leftFile() const { return data.exists(QStringLiteral("stoch.cvs")) || data.exists(QStringLiteral("stoch.cvs.part")); }
};

TEST_F(StochDownloadTest, RequestTargetsFollowTheClockAndTheMarket)
{
    struct Case {
        plat::Date now;
        QString symbol;
        int market;
        QString target;
    };
    const Case cases[] = {
        // 116 days back across the year end; months less one in two digits.
        {plat::Date(2007, 3, 10, 12), "IBM", 2, "/table.csv?s=IBM&a=10&b=14&c=2006&d=02&e=10&f=2007"},
        // January is 00, a one-digit day has no leading zero.
        {plat::Date(2008, 4, 26, 9), "BHP", 6, "/table.csv?s=BHP.AX&a=00&b=1&c=2008&d=03&e=26&f=2008"},
        {plat::Date(2007, 1, 5, 16), "VOD", 7, "/table.csv?s=VOD.L&a=08&b=11&c=2006&d=00&e=5&f=2007"},
        {plat::Date(2007, 3, 10, 12), "ABC.UN", 0, "/table.csv?s=ABC-UN.TO&a=10&b=14&c=2006&d=02&e=10&f=2007"},
        {plat::Date(2007, 3, 10, 12), "BCE.PR.A", 0, "/table.csv?s=BCE-PA.TO&a=10&b=14&c=2006&d=02&e=10&f=2007"},
        {plat::Date(2007, 3, 10, 12), "XYZ", 1, "/table.csv?s=XYZ.V&a=10&b=14&c=2006&d=02&e=10&f=2007"},
        {plat::Date(2007, 3, 10, 12), "MSFT", 4, "/table.csv?s=MSFT&a=10&b=14&c=2006&d=02&e=10&f=2007"},
        // Only the symbol is encoded.
        {plat::Date(2007, 3, 10, 12), "A&B C", 3, "/table.csv?s=A%26B%20C&a=10&b=14&c=2006&d=02&e=10&f=2007"},
    };
    server.serve(QStringLiteral("/table.csv"), kHeader);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const FixedClock now(c.now);
        server.clearRequests();
        const QString file = download(c.symbol, c.market);
        EXPECT_EQ(server.requests(), QStringList{c.target + kTail});
        EXPECT_EQ(file, plat::DataFile(QStringLiteral("stoch.cvs")));
        QFile::remove(file);
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StochDownloadTest, AcceptedRepliesAreKeptAsSent)
{
    const QByteArray csv = kHeader + "2007-03-09,1,2,0.5,1.5,100,1.5\n";
    const QByteArray bodies[] = {
        csv,
        // "HTML" in capitals passes; so does "html" on a later line.
        "<HTML><BODY>Date,Open\n",
        kHeader + "<html>\n",
        // An empty body is accepted: the chart then reports too little data.
        QByteArray(),
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        server.serve(QStringLiteral("/table.csv"), body, 200, {{"Content-Type", "text/csv"}});
        const QString file = download(QStringLiteral("IBM"), 2);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(data.read(QStringLiteral("stoch.cvs")), body);
        EXPECT_FALSE(data.exists(QStringLiteral("stoch.cvs.part")));
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StochDownloadTest, RefusedRepliesLeaveNoFileAndSayWhy)
{
    struct Case {
        const char *name;
        std::function<void()> serve;
        QString symbol;
        int market;
        QString message;
    };
    const Case cases[] = {
        {"web page", [&] { server.serve(QStringLiteral("/table.csv"), "<!DOCTYPE html>\n<p>none</p>"); }, "BHP", 6,
         historyText("BHP")},
        {"not found", [&] { server.serve(QStringLiteral("/table.csv"), kHeader, 404); }, "BHP", 6,
         retrievalText("BHP")},
        {"server error", [&] { server.serve(QStringLiteral("/table.csv"), kHeader, 500); }, "ABC.UN", 0,
         retrievalText("ABC.UN")},
        {"dropped", [&] { server.serveDropped(QStringLiteral("/table.csv")); }, "VOD", 7, retrievalText("VOD")},
        // The internet time-out (45 s, scaled) ends a wait for a hanging
        // server.
        {"hanging", [&] { server.serveHanging(QStringLiteral("/table.csv")); }, "XYZ", 1, retrievalText("XYZ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.remove(QStringLiteral("/table.csv"));
        c.serve();
        messages->clear();
        // A file of an earlier download does not survive a failure.
        data.write(QStringLiteral("stoch.cvs"), kHeader);
        EXPECT_TRUE(download(c.symbol, c.market).isEmpty());
        EXPECT_EQ(messages->texts(), QStringList{c.message});
        EXPECT_FALSE(leftFile());
    }
}

// A server that sends without end ends as any failed download: the
// retrieval box, no file. The cap ends the answers that come fast (their
// time-out 9 s here, so that the cap and not the clock ends them on a busy
// machine too); the internet time-out (450 ms here) bounds the whole
// transfer of a drip, not only its silences.
TEST_F(StochDownloadTest, AnswersWithoutEndAreRetrievalErrors)
{
    const qint64 past = LocalHttpServer::fillPast(plat::net::cap::History);
    TransferLog transfers;
    struct Case {
        const char *name;
        std::function<void()> serve;
        bool drip = false;
    };
    const Case cases[] = {
        {"endless body", [&] { server.serveEndless(QStringLiteral("/table.csv"), past); }},
        {"huge length", [&] { server.serveHugeLength(QStringLiteral("/table.csv"), past); }},
        // A minute of 10-byte pieces 200 ms apart.
        {"slow drip", [&] { server.serveChunked(QStringLiteral("/table.csv"), QByteArray(3000, 'x'), 10, 200); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plat::Timer::setScale(c.drip ? 0.01 : 0.2);
        server.remove(QStringLiteral("/table.csv"));
        c.serve();
        messages->clear();
        data.write(QStringLiteral("stoch.cvs"), kHeader);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(download(QStringLiteral("IBM"), 2).isEmpty());
        // The drip alone would take a minute; the time-out ends it in under
        // a second, so half of that is room for a busy machine.
        if (c.drip) {
            EXPECT_LT(clock.elapsed(), 30000);
        }
        EXPECT_EQ(messages->texts(), QStringList{retrievalText("IBM")});
        EXPECT_FALSE(leftFile());
    }
    // Each transfer against the history cap: the endless body read to the
    // cap, the huge length refused before a byte of it.
    const QList<plat::net::TransferTaken> taken = transfers.to(QStringLiteral("/table.csv"));
    ASSERT_EQ(taken.size(), 3);
    EXPECT_TRUE(LeftAtTheCap(taken[0], plat::net::cap::History));
    EXPECT_TRUE(RefusedUnread(taken[1], plat::net::cap::History));
}

TEST_F(StochDownloadTest, RefusedConnectionIsARetrievalError)
{
    const TestHosts refused({quotes::urls::kHistoryCsvHost}, server.refusedBaseUrl());
    EXPECT_TRUE(download(QStringLiteral("IBM"), 2).isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{retrievalText("IBM")});
    EXPECT_FALSE(leftFile());
}

TEST_F(StochDownloadTest, SecondRequestDuringTheWaitBeepsAndDoesNothing)
{
    server.serveHeld(QStringLiteral("/table.csv"), kHeader);
    const int beeps = plat::BeepCount();
    QString second = QStringLiteral("not run");
    QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [&](const QString &) {
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(charts::StochDownloadRunning());
            second = charts::GetStochData(QStringLiteral("DEF"), 2);
            server.release(QStringLiteral("/table.csv"));
        });
    });
    const QString first = download(QStringLiteral("IBM"), 2);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(plat::BeepCount(), beeps + 1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(server.requestCount(QStringLiteral("/table.csv")), 1);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_FALSE(charts::StochDownloadRunning());
}

TEST_F(StochDownloadTest, OpenerOpensAWindowOnlyWhenAFileCameBack)
{
    QWidget chart;
    chart.show();
    server.serve(QStringLiteral("/table.csv"), historyCsv(40, plat::Date(2007, 3, 9), walking));
    charts::OpenStochChart(&chart, QStringLiteral("IBM"), 2);
    EXPECT_EQ(globalStuff::stochSymbol, QStringLiteral("IBM"));
    EXPECT_EQ(globalStuff::stochMkt, 2);
    EXPECT_EQ(globalStuff::stochFolder, plat::DataFile(QStringLiteral("stoch.cvs")));
    ASSERT_EQ(stochWindows().size(), 1);
    EXPECT_EQ(stochWindows().first()->parentWidget(), &chart);

    server.serve(QStringLiteral("/table.csv"), kHeader, 404);
    charts::OpenStochChart(&chart, QStringLiteral("BHP"), 6);
    EXPECT_TRUE(globalStuff::stochFolder.isEmpty());
    EXPECT_EQ(stochWindows().size(), 1);
    EXPECT_EQ(messages->texts(), QStringList{retrievalText("BHP")});
}

TEST_F(StochDownloadTest, ChartClosedDuringTheWaitKeepsNoFileAndOpensNothing)
{
    auto *chart = new QWidget;
    chart->show();
    server.serveHeld(QStringLiteral("/table.csv"), historyCsv(40, plat::Date(2007, 3, 9), walking));
    QObject::connect(&server, &LocalHttpServer::requestReceived, chart, [chart](const QString &) { chart->deleteLater(); });
    // The file comes once the chart is gone.
    QObject::connect(chart, &QObject::destroyed, &server, [&] { server.release(QStringLiteral("/table.csv")); });
    const QPointer<QWidget> held(chart);
    charts::OpenStochChart(chart, QStringLiteral("IBM"), 2);
    EXPECT_FALSE(held);
    EXPECT_TRUE(stochWindows().isEmpty());
    EXPECT_FALSE(data.exists(QStringLiteral("stoch.cvs")));
    EXPECT_TRUE(messages->texts().isEmpty());
}

} // namespace
