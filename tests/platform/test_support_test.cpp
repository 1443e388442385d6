// The shared test helpers behave as the other tests rely on.

#include "platform/net/Http.h"
#include "platform/system/Date.h"
#include "platform/system/Settings.h"
#include "support/FixedClock.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataFolder.h"
#include "support/TestHosts.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(LocalHttpServer, AnswersExactTargetThenDecodedThenPathThenFallback)
{
    LocalHttpServer server;
    server.serve("/q?s=IBM", "exact");
    server.serve("/q?s=^GSPTSE", "decoded");
    server.serve("/q", "any query");

    struct Case {
        const char *target;
        int status;
        QByteArray body;
    };
    // The first three targets share the path /q and differ in which rule finds them: %5E decodes
    // to ^ and so meets the second entry, while s=MSFT meets neither query and falls to the bare
    // path. The last one shows that a path must match whole: /quote begins with /q and still gets
    // 404.
    const Case cases[] = {
        {"/q?s=IBM", 200, "exact"},
        {"/q?s=%5EGSPTSE", 200, "decoded"},
        {"/q?s=MSFT", 200, "any query"},
        {"/q", 200, "any query"},
        {"/quote?s=IBM", 404, "Not Found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        bool ok = false;
        int status = 0;
        EXPECT_EQ(plat::net::DownloadText(server.url(c.target), 2000, plat::net::cap::Page, &ok, &status), c.body);
        // The download counts as done even for the 404: ok tells that a reply came, status tells
        // which one.
        EXPECT_TRUE(ok);
        EXPECT_EQ(status, c.status);
    }

    LocalHttpServer::Reply fallback;
    fallback.status = 500;
    fallback.body = "Internal Server Error";
    server.setFallback(fallback);
    int status = 0;
    EXPECT_EQ(plat::net::DownloadText(server.url("/nothing"), 2000, plat::net::cap::Page, nullptr, &status),
              "Internal Server Error");
    EXPECT_EQ(status, 500);

    // A bare path counts its requests whatever their query: IBM, GSPTSE, MSFT and the plain /q
    // make 4, and /quote is not among them. A target with a query counts only its own, here also
    // in decoded form.
    EXPECT_EQ(server.requestCount("/q"), 4);
    EXPECT_EQ(server.requestCount("/q?s=IBM"), 1);
    EXPECT_EQ(server.requestCount("/q?s=^GSPTSE"), 1);
}

TEST(LocalHttpServer, LogsTargetsAsSentWithTheirHeaders)
{
    LocalHttpServer server;
    server.serve("/q", "page");
    ASSERT_FALSE(plat::net::DownloadText(server.url("/q?s=%5EDJI&f=sl1"), 2000, plat::net::cap::Page).isEmpty());
    // The log keeps %5E as it was sent, although a lookup would also accept it decoded.
    ASSERT_EQ(server.requests(), QStringList{"/q?s=%5EDJI&f=sl1"});
    const LocalHttpServer::Request &r = server.requestLog().first();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
    server.clearRequests();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(LocalHttpServer, SignalsWhenItIsDoneWithARequest)
{
    LocalHttpServer server;
    server.serve("/page", "page");
    server.serveDropped("/dropped");
    server.serveHeld("/late", "late page");
    server.serveHanging("/hang");
    // Attached before the first request, so that the check at the end covers the signals of the
    // whole test.
    QSignalSpy sent(&server, &LocalHttpServer::replySent);

    // Answered: the signal has come by the time the client has the page.
    EXPECT_EQ(plat::net::DownloadText(server.url("/page"), 2000, plat::net::cap::Page), "page");
    ASSERT_TRUE(server.waitForReply("/page"));
    EXPECT_EQ(sent.first().value(0).toString(), "/page");

    plat::net::DownloadText(server.url("/dropped"), 2000, plat::net::cap::Page);
    EXPECT_TRUE(server.waitForReply("/dropped"));

    // The client gives up while the answer is held: the server is done
    // with the request when the answer is released.
    plat::net::DownloadText(server.url("/late"), 10, plat::net::cap::Page);
    EXPECT_EQ(server.repliesSent("/late"), 0);
    // Release returns how many held requests it let go: the one here, then 0 once none is left.
    EXPECT_EQ(server.release("/late"), 1);
    EXPECT_TRUE(server.waitForReply("/late"));
    EXPECT_EQ(server.release("/late"), 0);

    // A hanging request never ends, its client gone or not: the server is
    // done with a later request and still not with it.
    plat::net::DownloadText(server.url("/hang"), 50, plat::net::cap::Page);
    EXPECT_EQ(plat::net::DownloadText(server.url("/page"), 2000, plat::net::cap::Page), "page");
    // The first download of /page already made the count 1, so only 2 shows that the later request
    // is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.repliesSent("/page") == 2; }, 5000));
    EXPECT_EQ(server.repliesSent("/hang"), 0);
    for (const QList<QVariant> &signal : sent)
        EXPECT_NE(signal.value(0).toString(), "/hang");
}

TEST(TempDataFolder, IsEmptyForEachTestAndStaysInTheTemporaryHome)
{
    QString path;
    {
        TempDataFolder data;
        path = data.path();
        // The helper uses the program's own data folder, so code under test finds the files
        // written through it.
        EXPECT_EQ(path, plat::DataFolder());
        EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/"));
        EXPECT_TRUE(QDir(path).exists());
        ASSERT_TRUE(data.write("charts.vdb", "rows"));
        EXPECT_EQ(data.read("charts.vdb"), "rows");
        // A folder with a file in it makes the clearing prove that it goes below the top level.
        ASSERT_TRUE(QDir(path).mkdir("sub"));
        ASSERT_TRUE(data.write("sub/history.csv", "x"));
    }
    // What the first test left behind is gone before the next one starts.
    ASSERT_TRUE(QDir().mkpath(path + "/left over"));
    TempDataFolder data;
    EXPECT_EQ(data.path(), path);
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_TRUE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(data.exists("charts.vdb"));
    // Reading a file that is not there gives an empty array.
    EXPECT_EQ(data.read("charts.vdb"), QByteArray());
}

TEST(FixedClock, FixesNowAndGivesBackWhatWasBefore)
{
    ASSERT_FALSE(plat::Clock::isFixed());
    {
        FixedClock clock(2026, 12, 15, 16, 30, 0);
        EXPECT_TRUE(plat::Clock::isFixed());
        EXPECT_EQ(plat::Clock::now(), plat::Date(2026, 12, 15, 16, 30, 0));
        // A Date made without arguments takes the fixed time too.
        EXPECT_EQ(plat::Date(), plat::Date(2026, 12, 15, 16, 30, 0));
        // One day and one minute: 16:30 on the 15th becomes 16:31 on the 16th.
        clock.advance(86400 + 60);
        EXPECT_EQ(plat::Clock::now(), plat::Date(2026, 12, 16, 16, 31, 0));
        {
            // Fixed clocks nest: when the inner one ends, the outer one's advanced time is back,
            // neither its starting time nor the real clock.
            FixedClock inner(plat::Date(2020, 2, 29));
            EXPECT_EQ(plat::Clock::now(), plat::Date(2020, 2, 29));
        }
        EXPECT_EQ(plat::Clock::now(), plat::Date(2026, 12, 16, 16, 31, 0));
    }
    EXPECT_FALSE(plat::Clock::isFixed());
}

TEST(TestHosts, PointsHostsAtTheServerAndRestoresThem)
{
    LocalHttpServer server;
    // Only quotes has a stored address beforehand. Restoring must therefore do two things: put the
    // old value back for quotes, and leave history unset again, so that its default is returned.
    plat::SetHost("quotes", "quotes.example.com");
    {
        TestHosts hosts({"quotes", "history"}, server.baseUrl());
        EXPECT_EQ(plat::Host("quotes", "default"), server.baseUrl());
        EXPECT_EQ(plat::Host("history", "default"), server.baseUrl());
    }
    EXPECT_EQ(plat::Host("quotes", "default"), "quotes.example.com");
    EXPECT_EQ(plat::Host("history", "default"), "default");
}
