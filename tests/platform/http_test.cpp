// HTTP requests and downloads against a server on 127.0.0.1.

#include "platform/net/Http.h"
#include "support/LocalHttpServer.h"
#include "support/TransferLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

using plat::net::HttpRequest;
namespace cap = plat::net::cap;

namespace {

// Watches one request's two ending signals.
struct Ends {
    explicit Ends(HttpRequest &r)
        : finished(&r, &HttpRequest::finished), failed(&r, &HttpRequest::failed)
    {
    }
    bool wait(int ms = 5000)
    {
        return QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, ms);
    }
    int status() const { return finished.value(0).value(0).toInt(); }
    QByteArray body() const { return finished.value(0).value(1).toByteArray(); }
    QSignalSpy finished;
    QSignalSpy failed;
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Once the server is done with the target, whatever the client still had to
// say about it is queued: a second end would come now.
void settle(LocalHttpServer &server, const QString &target)
{
    ASSERT_TRUE(server.waitForReply(target));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// A body whose every piece differs, so a lost or repeated chunk shows.
QByteArray numberedBody(int size)
{
    QByteArray body;
    for (int i = 0; body.size() < size; ++i)
        body += "line " + QByteArray::number(i) + "\n";
    body.truncate(size);
    return body;
}

} // namespace

TEST(HttpRequest, AnyHttpStatusIsAPageWithItsBody)
{
    struct Case {
        const char *path;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"/quote?s=IBM", 200, "<html>IBM 123.45</html>"},
        {"/missing", 404, "<html>Symbol not found</html>"},
        {"/broken", 500, "Internal Server Error"},
        {"/empty", 200, ""},
    };
    LocalHttpServer server;
    for (const Case &c : cases)
        server.serve(c.path, c.body, c.status);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request;
        Ends ends(request);
        ASSERT_TRUE(request.get(server.url(c.path)));
        EXPECT_TRUE(request.isRunning());
        ASSERT_TRUE(ends.wait());
        settle(server, c.path);
        ASSERT_EQ(ends.finished.size(), 1);
        EXPECT_EQ(ends.failed.size(), 0);
        EXPECT_EQ(ends.status(), c.status);
        EXPECT_EQ(ends.body(), c.body);
        EXPECT_EQ(request.status(), c.status);
        EXPECT_EQ(request.body(), c.body);
        EXPECT_FALSE(request.isRunning());
    }
}

TEST(HttpRequest, MovedPageIsDeliveredAndNotFollowed)
{
    LocalHttpServer server;
    const QByteArray moved =
        "<HTML><HEAD><TITLE>Moved</TITLE></HEAD><BODY>The document has moved "
        "<A HREF=\"/elsewhere\">here</A>.</BODY></HTML>";
    server.serve("/quote", moved, 301, {{"Location", server.baseUrl().toUtf8() + "/elsewhere"}});
    server.serve("/elsewhere", "the other page");

    HttpRequest request;
    Ends ends(request);
    ASSERT_TRUE(request.get(server.url("/quote")));
    ASSERT_TRUE(ends.wait());
    settle(server, "/quote");
    ASSERT_EQ(ends.finished.size(), 1);
    EXPECT_EQ(ends.status(), 301);
    EXPECT_EQ(ends.body(), moved);
    EXPECT_EQ(server.requests(), QStringList{"/quote"});
}

TEST(HttpRequest, LargePageInManyPiecesArrivesWhole)
{
    LocalHttpServer server;
    const QByteArray body = numberedBody(40 * 1024);
    server.serveChunked("/history", body, 3000, 15);

    HttpRequest request;
    Ends ends(request);
    QSignalSpy progress(&request, &HttpRequest::bytesReceived);
    QSignalSpy sent(&request, &HttpRequest::requestSent);
    // The request is out before any of the answer is reported.
    int sentAtFirstProgress = -1;
    QObject::connect(&request, &HttpRequest::bytesReceived, &request, [&] {
        if (sentAtFirstProgress < 0)
            sentAtFirstProgress = int(sent.size());
    });
    ASSERT_TRUE(request.get(server.url("/history")));
    ASSERT_TRUE(ends.wait(10000));
    ASSERT_EQ(ends.finished.size(), 1);
    EXPECT_EQ(ends.body().size(), body.size());
    EXPECT_EQ(ends.body(), body);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(sentAtFirstProgress, 1);
    // The pauses make the body come in several reads, each reported with
    // the bytes so far and the announced length.
    ASSERT_GT(progress.size(), 1);
    EXPECT_LT(progress.first().value(0).toLongLong(), body.size());
    for (const QList<QVariant> &report : progress)
        EXPECT_EQ(report.value(1).toLongLong(), body.size());
    EXPECT_EQ(progress.last().value(0).toLongLong(), body.size());
}

TEST(HttpRequest, TransportFailuresAreReportedOnceAsFailed)
{
    LocalHttpServer server;
    server.serveDropped("/dropped");
    LocalHttpServer::Reply cut;
    cut.body = numberedBody(5000);
    cut.cutAfter = 1000;
    server.serve("/cut", cut);

    const QUrl urls[] = {
        QUrl(server.refusedBaseUrl() + "/quote"), // nothing listens
        server.url("/dropped"),                   // closed before the headers
        server.url("/cut"),                       // closed in the middle of the body
    };
    for (const QUrl &url : urls) {
        SCOPED_TRACE(url.toString().toStdString());
        HttpRequest request;
        Ends ends(request);
        ASSERT_TRUE(request.get(url));
        ASSERT_TRUE(ends.wait());
        if (url.port() == server.port())
            settle(server, url.path());
        else
            QCoreApplication::processEvents();
        EXPECT_EQ(ends.finished.size(), 0);
        ASSERT_EQ(ends.failed.size(), 1);
        EXPECT_NE(ends.failed.first().value(0).toInt(), 0);
        EXPECT_FALSE(ends.failed.first().value(1).toString().isEmpty());
        EXPECT_FALSE(request.isRunning());
        // What arrived before the failure stays readable.
        if (url.path() == "/cut")
            EXPECT_EQ(request.body(), cut.body.left(cut.cutAfter));
        else
            EXPECT_TRUE(request.body().isEmpty());
    }
}

TEST(HttpRequest, AbortedRequestSendsNoSignalAndIgnoresALateReply)
{
    LocalHttpServer server;
    server.serveHeld("/slow", "late page");
    server.serve("/fast", "next page");

    HttpRequest request;
    Ends ends(request);
    ASSERT_TRUE(request.get(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(1)); // the answer is on its way
    request.abort();
    EXPECT_FALSE(request.isRunning());
    ASSERT_EQ(server.release("/slow"), 1); // the late reply
    settle(server, "/slow");
    EXPECT_EQ(ends.finished.size(), 0);
    EXPECT_EQ(ends.failed.size(), 0);

    // The object serves the next request as new.
    ASSERT_TRUE(request.get(server.url("/fast")));
    ASSERT_TRUE(ends.wait());
    settle(server, "/fast");
    ASSERT_EQ(ends.finished.size(), 1);
    EXPECT_EQ(ends.body(), "next page");
}

TEST(HttpRequest, RefusesASecondRequestOrAnAddressThatIsNotHttp)
{
    LocalHttpServer server;
    server.serveHanging("/hang");
    HttpRequest request;
    ASSERT_TRUE(request.get(server.url("/hang")));
    EXPECT_FALSE(request.get(server.url("/other")));
    request.abort();

    for (const char *text : {"", "ftp://127.0.0.1/file", "file:///etc/hosts", "quote"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(request.get(QUrl(text)));
        EXPECT_FALSE(request.isRunning());
    }
}

TEST(HttpRequest, EndHandlerMayDeleteTheRequestOrStartTheNextOne)
{
    LocalHttpServer server;
    server.serve("/first", "first page");
    server.serve("/second", "second page");

    // Deleting the object from its own end signal.
    QPointer<HttpRequest> doomed = new HttpRequest;
    QObject::connect(doomed, &HttpRequest::finished, doomed, [&] { delete doomed; });
    ASSERT_TRUE(doomed->get(server.url("/first")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return doomed.isNull(); }, 5000));

    // Starting the next page from the end signal: the first body stays intact.
    HttpRequest request;
    QList<QByteArray> bodies;
    QObject::connect(&request, &HttpRequest::finished, &request,
                     [&](int, const QByteArray &body) {
                         if (bodies.isEmpty()) {
                             EXPECT_TRUE(request.get(server.url("/second")));
                         }
                         bodies << body;
                     });
    ASSERT_TRUE(request.get(server.url("/first")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodies.size() == 2; }, 5000));
    EXPECT_EQ(bodies, (QList<QByteArray>{"first page", "second page"}));
}

class DownloadToFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    LocalHttpServer server;
    QString target() const { return dir.filePath("history.csv"); }
};

TEST_F(DownloadToFile, WritesThePageWhateverItsStatus)
{
    server.serve("/table.csv", "Date,Close\n2026-12-15,10.5\n");
    server.serve("/gone.csv", "Internal Server Error", 500);

    int status = -1;
    ASSERT_TRUE(plat::net::DownloadToFile(server.url("/table.csv"), target(), 2000, cap::Page, &status));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(fileBytes(target()), "Date,Close\n2026-12-15,10.5\n");

    ASSERT_TRUE(plat::net::DownloadToFile(server.url("/gone.csv"), target(), 2000, cap::Page, &status));
    EXPECT_EQ(status, 500);
    EXPECT_EQ(fileBytes(target()), "Internal Server Error");
}

TEST_F(DownloadToFile, LargePageInManyPiecesIsWrittenWhole)
{
    const QByteArray body = numberedBody(40 * 1024);
    server.serveChunked("/big.csv", body, 4096, 10);
    ASSERT_TRUE(plat::net::DownloadToFile(server.url("/big.csv"), target(), 10000, cap::Page));
    EXPECT_EQ(fileBytes(target()), body);
}

TEST_F(DownloadToFile, FailureOrTimeOutLeavesTheOldFileAsItWas)
{
    server.serveHeld("/slow.csv", "late page");
    server.serveDropped("/dropped.csv");
    LocalHttpServer::Reply cut;
    cut.body = numberedBody(5000);
    cut.cutAfter = 2000;
    server.serve("/cut.csv", cut);

    const QUrl urls[] = {
        server.url("/slow.csv"),
        server.url("/dropped.csv"),
        server.url("/cut.csv"),
        QUrl(server.refusedBaseUrl() + "/table.csv"),
    };
    for (const QUrl &url : urls) {
        SCOPED_TRACE(url.toString().toStdString());
        writeFile(target(), "old contents");
        int status = -1;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(plat::net::DownloadToFile(url, target(), 300, cap::Page, &status));
        // The time-out under test: load only lengthens the call, so it can
        // fail this bound, never pass it (the slow page comes only once the
        // loop is over).
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(fileBytes(target()), "old contents");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"history.csv"});
    }
    ASSERT_EQ(server.release("/slow.csv"), 1);
    settle(server, "/slow.csv"); // the slow page is sent now, to a reply that is gone
    EXPECT_EQ(fileBytes(target()), "old contents");
}

TEST_F(DownloadToFile, UnwritableFileFailsWithoutAsking)
{
    server.serve("/table.csv", "data");
    EXPECT_FALSE(plat::net::DownloadToFile(server.url("/table.csv"),
                                           dir.filePath("no such folder/history.csv"), 2000, cap::Page));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloadToFile, EventsRunDuringTheWaitAndCanCutItOff)
{
    server.serveHanging("/hang.csv");
    writeFile(target(), "old contents");
    bool timerRan = false;
    QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [&](const QString &) {
        QTimer::singleShot(0, [&] {
            timerRan = true;
            plat::net::AbortDownloads();
        });
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(plat::net::DownloadToFile(server.url("/hang.csv"), target(), 5000, cap::Page));
    EXPECT_TRUE(timerRan);
    // Cut off, not timed out at 5 s: load only lengthens the call.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(fileBytes(target()), "old contents");
}

TEST(DownloadText, GivesThePageOrNothing)
{
    LocalHttpServer server;
    server.serve("/d.csv", "\"IBM\",123.45,\"12/15/2026\",\"4:00pm\"");
    server.serve("/nf", "No such page", 404);

    bool ok = false;
    int status = -1;
    EXPECT_EQ(plat::net::DownloadText(server.url("/d.csv"), 2000, cap::Page, &ok, &status),
              "\"IBM\",123.45,\"12/15/2026\",\"4:00pm\"");
    EXPECT_TRUE(ok);
    EXPECT_EQ(status, 200);

    EXPECT_EQ(plat::net::DownloadText(server.url("/nf"), 2000, cap::Page, &ok, &status), "No such page");
    EXPECT_TRUE(ok);
    EXPECT_EQ(status, 404);

    EXPECT_EQ(plat::net::DownloadText(QUrl(server.refusedBaseUrl() + "/d.csv"), 2000, cap::Page, &ok,
                                      &status),
              QByteArray());
    EXPECT_FALSE(ok);
    EXPECT_EQ(status, 0);
}

TEST(EncodeUrlPart, LeavesOnlyUnreservedCharactersAsTheyAre)
{
    struct Case {
        QString text;
        QString encoded;
    };
    const Case cases[] = {
        {"BRK.B", "BRK.B"},
        {"^GSPTSE", "%5EGSPTSE"},
        {"A&B", "A%26B"},
        {"X#1", "X%231"},
        {"why?", "why%3F"},
        {"TSX/V", "TSX%2FV"},
        {"Royal Bank", "Royal%20Bank"},
        {"a=b+c", "a%3Db%2Bc"},
        {"A-B_C~D", "A-B_C~D"},
        {"Nestl\u00e9", "Nestl%C3%A9"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plat::net::EncodeUrlPart(c.text), c.encoded) << c.text.toStdString();
}

TEST(EncodeUrlPart, EncodedSymbolCannotChangeTheAddress)
{
    LocalHttpServer server;
    server.serve("/q", "quote page");
    const QString symbol = "A&f=x#frag?/..^ B+C";
    const QString encoded = plat::net::EncodeUrlPart(symbol);

    HttpRequest request;
    Ends ends(request);
    ASSERT_TRUE(request.get(QUrl(server.baseUrl() + "/q?s=" + encoded + "&f=sl1")));
    ASSERT_TRUE(ends.wait());
    EXPECT_EQ(ends.body(), "quote page");
    ASSERT_EQ(server.requests(), QStringList{"/q?s=" + encoded + "&f=sl1"});

    const QUrlQuery query(QUrl(server.requests().first()).query());
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{"s", symbol}, {"f", "sl1"}}));
}

// Every transfer is bounded in bytes and time, whatever the server does.
namespace {

constexpr qint64 kSmallCap = 256 * 1024;
constexpr qint64 kEndless = LocalHttpServer::fillPast(kSmallCap);

// The three ways a server can send without end, served under their names.
struct Hostile {
    const char *target;
    const char *what;
};
const Hostile kHostile[] = {
    {"/endless", "an endless body"},
    {"/huge", "a huge Content-Length"},
    {"/drip", "a slow drip past the deadline"},
};

void serveHostile(LocalHttpServer &server)
{
    // Without a length, and with one of a terabyte.
    server.serveEndless("/endless", kEndless);
    server.serveHugeLength("/huge", kEndless);

    // 5 bytes every 20 ms for 4 s: never a long silence, never a large body.
    server.serveChunked("/drip", numberedBody(1000), 5, 20);
}

// A deadline well under the drip's length and well over a local page's.
constexpr int kDeadlineMs = 600;

// What a hostile answer's reader took: the endless body read to the cap,
// the huge length refused before a byte of it, the drip ended by the clock
// below the cap.
void expectTaken(const Hostile &h, const plat::net::TransferTaken &taken)
{
    const QByteArray target(h.target);
    if (target == "/endless") {
        EXPECT_TRUE(LeftAtTheCap(taken, kSmallCap));
    } else if (target == "/huge") {
        EXPECT_TRUE(RefusedUnread(taken, kSmallCap));
    } else {
        EXPECT_FALSE(taken.overCap);
        EXPECT_LT(taken.bytesRead, kSmallCap);
    }
}

} // namespace

TEST(Limits, HttpRequestEndsEachHostileAnswerAsAFailureHoldingNoMoreThanTheCap)
{
    LocalHttpServer server;
    serveHostile(server);
    for (const Hostile &h : kHostile) {
        SCOPED_TRACE(h.what);
        TransferLog transfers;
        HttpRequest request;
        request.setLimits({kSmallCap, kDeadlineMs, 0});
        Ends ends(request);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(request.get(server.url(h.target)));
        ASSERT_TRUE(ends.wait(10000));
        // The deadline under test: load only lengthens the transfer, so it
        // can fail this bound, never pass it.
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(ends.finished.size(), 0);
        ASSERT_EQ(ends.failed.size(), 1);
        const int expected = QByteArray(h.target) == "/drip" ? QNetworkReply::TimeoutError
                                                             : QNetworkReply::UnknownContentError;
        EXPECT_EQ(ends.failed.value(0).value(0).toInt(), expected);
        EXPECT_FALSE(request.isRunning());
        EXPECT_LE(request.body().size(), kSmallCap);
        if (QByteArray(h.target) == "/huge") {
            EXPECT_TRUE(request.body().isEmpty()); // refused on its announced length
        }
        ASSERT_EQ(transfers.all().size(), 1);
        expectTaken(h, transfers.all()[0]);
    }
}

TEST(Limits, SynchronousDownloadsEndEachHostileAnswerAsAFailure)
{
    LocalHttpServer server;
    serveHostile(server);
    QTemporaryDir dir;
    const QString file = dir.filePath("history.csv");
    for (const Hostile &h : kHostile) {
        SCOPED_TRACE(h.what);
        TransferLog transfers;
        QElapsedTimer clock;
        clock.start();
        bool ok = true;
        int status = -1;
        EXPECT_EQ(plat::net::DownloadText(server.url(h.target), kDeadlineMs, kSmallCap, &ok, &status),
                  QByteArray());
        EXPECT_FALSE(ok);
        EXPECT_EQ(status, 0);

        writeFile(file, "old contents");
        EXPECT_FALSE(plat::net::DownloadToFile(server.url(h.target), file, kDeadlineMs, kSmallCap, &status));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(fileBytes(file), "old contents");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"history.csv"});
        // The deadline under test: load only lengthens the downloads.
        EXPECT_LT(clock.elapsed(), 8000);
        ASSERT_EQ(transfers.all().size(), 2);
        for (const plat::net::TransferTaken &taken : transfers.all())
            expectTaken(h, taken);
    }
}

TEST(Limits, AnAnswerThatFillsTheCapExactlyIsAPageOneByteMoreIsNot)
{
    LocalHttpServer server;
    const QByteArray full = numberedBody(int(kSmallCap));
    server.serveChunked("/full", full, 32 * 1024, 0);
    server.serveChunked("/over", full + "x", 32 * 1024, 0);
    // Without a length the body is read to the connection's close.
    server.serveEndless("/fill", kSmallCap);
    server.serveEndless("/fill-over", kSmallCap + 1);

    HttpRequest request;
    request.setLimits({kSmallCap, 0, 0});
    Ends ends(request);
    ASSERT_TRUE(request.get(server.url("/full")));
    ASSERT_TRUE(ends.wait());
    EXPECT_EQ(ends.body(), full);

    // What the reader took: the cap's worth, or one byte more, which tells
    // the answer over it; nothing of an answer whose length is over it.
    struct Case {
        const char *target;
        QByteArray page; // empty: refused
        qint64 read;
    };
    const Case cases[] = {
        {"/full", full, kSmallCap},
        {"/over", {}, 0},
        {"/fill", QByteArray(kSmallCap, 'x'), kSmallCap},
        {"/fill-over", {}, kSmallCap + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        TransferLog transfers;
        bool ok = false;
        EXPECT_EQ(plat::net::DownloadText(server.url(c.target), 5000, kSmallCap, &ok), c.page);
        EXPECT_EQ(ok, !c.page.isEmpty());
        ASSERT_EQ(transfers.all().size(), 1);
        const plat::net::TransferTaken &taken = transfers.all()[0];
        EXPECT_EQ(taken.url, server.url(c.target));
        EXPECT_EQ(taken.maxBytes, kSmallCap);
        EXPECT_EQ(taken.bytesRead, c.read);
        EXPECT_EQ(taken.overCap, c.page.isEmpty());
    }
}

TEST(Limits, TheDeadlineBoundsTheWholeTransferTheStallOnlyTheSilence)
{
    LocalHttpServer server;
    // 20 pieces 50 ms apart: a second in all, never more than 50 ms silent.
    const QByteArray body = numberedBody(200);
    server.serveChunked("/drip", body, 10, 50);
    LocalHttpServer::Reply silent; // a few bytes, then nothing
    silent.body = "Date,Open\n";
    silent.headers = {{"Content-Length", "1000"}};
    silent.holdOpen = true;
    server.serve("/silent", silent);

    struct Case {
        const char *target;
        plat::net::Limits limits;
        bool page;
    };
    const Case cases[] = {
        {"/drip", {0, 400, 0}, false},  // the deadline passes while bytes still come
        {"/drip", {0, 0, 400}, true},   // they never stop for the stall's length
        {"/silent", {0, 0, 300}, false},
        {"/silent", {0, 300, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " deadline " + std::to_string(c.limits.deadlineMs)
                     + " stall " + std::to_string(c.limits.stallMs));
        HttpRequest request;
        request.setLimits(c.limits);
        Ends ends(request);
        ASSERT_TRUE(request.get(server.url(c.target)));
        ASSERT_TRUE(ends.wait(5000));
        if (c.page) {
            EXPECT_EQ(ends.body(), body);
        } else {
            ASSERT_EQ(ends.failed.size(), 1);
            EXPECT_EQ(ends.failed.value(0).value(0).toInt(), QNetworkReply::TimeoutError);
        }
    }
}
