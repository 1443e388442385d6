// The offer and the download: the window's design, Yes with its growth,
// wheel and status texts, one download only, and the ways out before the
// import (Continue, Cancel, the close box, errors, a completion after
// Cancel).

#include "SampleFixture.h"

#include "platform/net/Http.h"
#include "support/TransferLog.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QRegularExpression>

TEST_F(SampleTest, OfferShowsItsTextsAndSizesAndContinueWritesNothing)
{
    SampleWindow *s = open();
    EXPECT_EQ(s->size(), QSize(344, 152));
    EXPECT_EQ(s->minimumSize(), s->maximumSize());
    EXPECT_TRUE(s->windowTitle().isEmpty());
    EXPECT_EQ(s->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(s->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xEE));
    EXPECT_EQ(s->Sampletxt[1]->text(), QStringLiteral("This is a new installation of Brackwell.\r"
                                                      "A sample database can be downloaded from\rDunmorrow\r"
                                                      "using your internet connection."));
    EXPECT_EQ(s->Sampletxt[1]->geometry(), QRect(0, 45, 344, 70));
    EXPECT_TRUE(s->Sampletxt[2]->text().isEmpty());
    EXPECT_EQ(s->Sampletxt[2]->geometry(), QRect(28, 154, 309, 13));
    EXPECT_EQ(s->Sampletxt[2]->TextColor(), QColor(0xCC, 0x02, 0x07));
    EXPECT_EQ(s->samplPB[0]->text(), QStringLiteral("Continue"));
    EXPECT_EQ(s->samplPB[0]->geometry(), QRect(20, 118, 80, 20));
    EXPECT_EQ(s->samplPB[1]->text(), QStringLiteral("Yes, Load the sample Database"));
    EXPECT_EQ(s->samplPB[1]->geometry(), QRect(112, 118, 218, 20));
    EXPECT_FALSE(s->samplPB[0]->isDefault() || s->samplPB[0]->autoDefault());
    EXPECT_TRUE(s->samplewhl->isHidden());
    EXPECT_EQ(s->samplewhl->geometry(), QRect(7, 152, 16, 16));
    EXPECT_EQ(s->Canvas1->geometry(), QRect(20, 10, 306, 32));
    // Continue comes first in the focus order.
    EXPECT_EQ(s->samplPB[0]->nextInFocusChain(), s->samplPB[1]);

    const State before = state();
    click(s->samplPB[0]);
    ASSERT_TRUE(waitClosed());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(QDir(data.path()).entryList(QDir::Files).filter(QStringLiteral("samples")).isEmpty());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SampleTest, YesGrowsTheWindowAndReportsConnectionAndProgress)
{
    const QByteArray body = sampleDump({equityRow("AAA-T - Alpha Mines", "20080101.120000", "kBuy1"),
                                        monthRow("20080101.120000", "1", "2008")});
    server.serveChunked(kPath, body, body.size() / 4 + 1, 150);
    SampleWindow *s = open();
    const QPoint topLeft = s->geometry().topLeft();
    // Each status text as the window sets it: the request's sent and its
    // first bytes may come in one turn of the event loop.
    QStringList seen;
    QObject::connect(s->Sampletxt[2], &plat::StaticText::textChanged, [&](const QString &t) { seen << t; });

    click(s->samplPB[1]);
    EXPECT_FALSE(s->samplPB[1]->isEnabled());
    EXPECT_EQ(s->samplPB[0]->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(s->size(), QSize(344, 177));
    EXPECT_EQ(s->minimumSize(), s->maximumSize());
    EXPECT_EQ(s->geometry().topLeft(), topLeft);
    EXPECT_TRUE(s->samplewhl->isVisible());
    EXPECT_TRUE(s->Sampletxt[2]->isVisible());
    EXPECT_EQ(s->Sampletxt[2]->text(), QStringLiteral("connecting to Dunmorrow......"));

    // A second press does nothing: the button is disabled.
    click(s->samplPB[1]);
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(server.requestCount(kPath), 1);
    const QString all = seen.join(QLatin1Char('\n'));
    ASSERT_GE(seen.size(), 4) << all.toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("connecting to Dunmorrow......"));
    EXPECT_EQ(seen[1], QStringLiteral("Retreiving the sample database....."));
    // Progress: the bytes so far of the announced length, no separators,
    // growing; at least one before the whole.
    const QRegularExpression progress(QStringLiteral("^Retreiving the sample database\\.{5}(\\d+) of %1$").arg(body.size()));
    qint64 last = 0;
    for (const QString &t : seen.mid(2, seen.size() - 3)) {
        const auto m = progress.match(t);
        ASSERT_TRUE(m.hasMatch()) << all.toStdString();
        EXPECT_GT(m.captured(1).toLongLong(), last) << all.toStdString();
        last = m.captured(1).toLongLong();
    }
    EXPECT_GE(seen.size() - 3, 2) << "no partial progress:\n" << all.toStdString();
    EXPECT_EQ(last, body.size()) << all.toStdString();
    EXPECT_EQ(seen.last(), QStringLiteral("Importing the sample database into Brackwell....."));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SampleTest, ErrorsAndCancelLeaveEverythingAsItWas)
{
    const QByteArray good = sampleDump({equityRow("AAA-T - Alpha Mines", "20080101.120000", "kBuy1")});
    LocalHttpServer::Reply cut;
    cut.body = good;
    cut.cutAfter = good.size() / 2;
    enum class Way { Wait, Cancel, CloseBox };
    const struct Case {
        const char *name;
        std::function<void()> serve;
        Way way;
        int code; // expected error code; 0: no box, -1: any code
    } cases[] = {
        {"refused",
         [this] {
             hosts.reset();
             hosts = std::make_unique<TestHosts>(QStringList{"sampleDownload"}, server.refusedBaseUrl()); },
         Way::Wait, QNetworkReply::ConnectionRefusedError},
        {"cut mid-body", [&] { server.serve(kPath, cut); }, Way::Wait, -1},
        // An error page is no sample: a failed transfer, its status the code.
        {"not found", [this] { server.serve(kPath, "<html>Not Found</html>", 404); }, Way::Wait, 404},
        {"server error", [this] { server.serve(kPath, "<html>Internal Server Error</html>", 500); },
         Way::Wait, 500},
        {"cancel while hanging", [this] { server.serveHanging(kPath); }, Way::Cancel, 0},
        {"close box while hanging", [this] { server.serveHanging(kPath); }, Way::CloseBox, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        openUnderBox.clear();
        hosts.reset();
        hosts = std::make_unique<TestHosts>(QStringList{"sampleDownload"}, server.baseUrl());
        c.serve();
        const State before = state();
        SampleWindow *s = open();
        click(s->samplPB[1]);
        if (c.way != Way::Wait) {
            ASSERT_TRUE(server.waitForRequests(1));
            if (c.way == Way::Cancel)
                click(s->samplPB[0]);
            else
                s->close();
        }
        ASSERT_TRUE(waitClosed());
        if (c.code == 0) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            const QStringList lines = boxes.first().split(QLatin1Char('\r'));
            ASSERT_EQ(lines.size(), 7);
            EXPECT_EQ(lines.mid(0, 4), (QStringList{"Brackwell", "Communications Error", "",
                                                    "There has been a communications/download error..."}));
            EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Error Code: ")));
            const int code = lines[4].mid(12).toInt();
            EXPECT_GT(code, 0);
            if (c.code > 0) {
                EXPECT_EQ(code, c.code);
            }
            EXPECT_EQ(lines.mid(5), (QStringList{"", "The sample database will not be used."}));
            // The window closes only once the box is dismissed.
            EXPECT_EQ(openUnderBox, QList<bool>{true});
        }
        EXPECT_FALSE(sampleFileExists());
        EXPECT_EQ(state(), before);
        server.clearRequests();
    }
}

// A sample over its cap, or one that stops coming for 30 s (6 s here),
// ends as any failed download: the error box with its code, no file,
// nothing imported.
TEST_F(SampleTest, AnAnswerPastTheCapOrSilentTooLongEndsWithTheErrorBox)
{
    // A stall long enough that the answers that keep coming never meet it,
    // on a busy machine either: the first request of a process waits for
    // Qt's network plug-ins, and a reader held up pauses.
    plat::Timer::setScale(0.2);
    const qint64 past = LocalHttpServer::fillPast(plat::net::cap::Sample);
    TransferLog transfers;
    LocalHttpServer::Reply silent;
    silent.body = "<?xml version=\"1.0\"";
    silent.headers = {{"Content-Length", "100000"}};
    silent.holdOpen = true;
    const struct Case {
        const char *name;
        std::function<void()> serve;
        int code;
    } cases[] = {
        {"endless body", [&] { server.serveEndless(kPath, past); }, QNetworkReply::UnknownContentError},
        {"huge length", [&] { server.serveHugeLength(kPath, past); }, QNetworkReply::UnknownContentError},
        {"silent", [&] { server.serve(kPath, silent); }, QNetworkReply::TimeoutError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.serve();
        const State before = state();
        SampleWindow *s = open();
        QElapsedTimer clock;
        clock.start();
        click(s->samplPB[1]);
        ASSERT_TRUE(waitClosed(30000));
        EXPECT_LT(clock.elapsed(), 30000);
        ASSERT_EQ(boxes.size(), 1);
        const QStringList lines = boxes.first().split(QLatin1Char('\r'));
        EXPECT_EQ(lines.value(1), QStringLiteral("Communications Error"));
        EXPECT_EQ(lines.value(4), QStringLiteral("Error Code: %1").arg(c.code));
        EXPECT_FALSE(sampleFileExists());
        EXPECT_EQ(state(), before);
    }
    // Each transfer against the sample's cap: the endless body read to the
    // cap, the huge length refused before a byte of it.
    const QList<plat::net::TransferTaken> taken = transfers.to(kPath);
    ASSERT_EQ(taken.size(), 3);
    EXPECT_TRUE(LeftAtTheCap(taken[0], plat::net::cap::Sample));
    EXPECT_TRUE(RefusedUnread(taken[1], plat::net::cap::Sample));
}

// A sample that comes a few bytes at a time, never long enough apart for
// the stall to end it, ends when the whole transfer has taken ten minutes
// (6 s here): the error box with the time-out's code, nothing imported.
TEST_F(SampleTest, ASampleThatTricklesWithoutEndStopsAtTheDeadline)
{
    plat::Timer::setScale(0.01);
    const int deadline = plat::Timer::scaled(SampleWindow::kDeadlineSeconds * 1000);
    // A megabyte at 64 bytes every 10 ms: near three minutes of it.
    server.serveChunked(kPath, QByteArray(1 << 20, ' '), 64, 10);
    const State before = state();
    SampleWindow *s = open();
    QElapsedTimer clock;
    clock.start();
    click(s->samplPB[1]);
    ASSERT_TRUE(waitClosed(deadline + 15000));
    // Not the stall's end, long before: the deadline's (a coarse timer, which
    // Qt may fire up to 5% early).
    EXPECT_GE(clock.elapsed(), deadline - deadline / 20);
    ASSERT_EQ(boxes.size(), 1);
    const QStringList lines = boxes.first().split(QLatin1Char('\r'));
    EXPECT_EQ(lines.value(1), QStringLiteral("Communications Error"));
    EXPECT_EQ(lines.value(4), QStringLiteral("Error Code: %1").arg(QNetworkReply::TimeoutError));
    EXPECT_FALSE(sampleFileExists());
    EXPECT_EQ(state(), before);
}

TEST_F(SampleTest, CompletionAfterCancelDiscardsTheFile)
{
    SampleWindow *s = open();
    ASSERT_TRUE(data.write(QStringLiteral("samples.xml"),
                           sampleDump({equityRow("AAA-T - Alpha Mines", "20080101.120000", "kBuy1")})));
    const State before = state();
    s->dumpfile = true;
    s->Socket1_DownloadComplete();
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(sampleFileExists());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SampleTest, SmoothResizeMovesTheEdgesByTheAnchor)
{
    const QRect frame(100, 50, 344, 152); // left, top, width, height
    const QPoint origin(100, 50);
    const QSize current(344, 152);
    const struct Case {
        int anchor;
        QSize target;
        QRect frame;
        QPoint origin;
    } cases[] = {
        {0, {344, 177}, {100, 50, 344, 177}, {100, 50}},
        {1, {354, 162}, {90, 50, 354, 162}, {90, 50}},
        {2, {354, 162}, {100, 40, 354, 162}, {100, 40}},
        {3, {354, 162}, {90, 40, 354, 162}, {90, 40}},
        {4, {350, 152}, {97, 50, 350, 152}, {97, 50}},
        // An odd change: each half is cut toward zero (top 50 - 2.5 is 47,
        // bottom 202 + 2.5 is 204).
        {5, {344, 157}, {100, 47, 344, 157}, {100, 47}},
        {6, {349, 162}, {97, 40, 349, 162}, {97, 40}},
        {7, {354, 157}, {90, 47, 354, 157}, {90, 47}},
        {8, {354, 162}, {100, 50, 344, 152}, {100, 50}},
        {3, {344, 152}, {100, 50, 344, 152}, {100, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchor);
        const auto placed = SampleWindow::ResizedPlacement(frame, origin, current, c.target, c.anchor);
        EXPECT_EQ(placed.frame, c.frame);
        EXPECT_EQ(placed.origin, c.origin);
    }

    // On a window: the final geometry whatever the slide did.
    QWidget window;
    window.setGeometry(120, 80, 200, 100);
    window.show();
    QCoreApplication::processEvents();
    SampleWindow::SmoothResize(&window, 210, 95, 3);
    EXPECT_EQ(window.geometry(), QRect(110, 85, 210, 95));
}
