// The main window's history socket: a transfer into a file with a time-out,
// cut off by Disconnect from a handler that runs during it; the history
// download transfers through it while the window exists.

#include "mainwindow/HTTPSocket.h"
#include "MainWindowFixture.h"
#include "mainwindow/mainWindow.h"
#include "platform/net/Http.h"
#include "platform/system/Timer.h"
#include "support/GlobalState.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataFolder.h"
#include "support/TransferLog.h"
#include "update/HistSocket.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct HistSocketTest : MainWindowTest {
    LocalHttpServer server;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        w = mainWindow::instance();
    }
};

TEST_F(HistSocketTest, TheHistoryDownloadUsesTheWindowsSocketWhileTheWindowLives)
{
    EXPECT_EQ(&update::histSocket(), w->histSocket);
    mainWindow::destroyInstance();
    EXPECT_NE(&update::histSocket(), nullptr);
    w = mainWindow::instance();
    EXPECT_EQ(&update::histSocket(), w->histSocket);
}

TEST_F(HistSocketTest, GetWritesThePageIntoTheFile)
{
    server.serve(QStringLiteral("/table.csv"), "Date,Open\n2009-01-05,1.00\n");
    EXPECT_TRUE(w->histSocket->Get(server.url(QStringLiteral("/table.csv?s=RY")).toString(),
                                   data.file(QStringLiteral("history.csv")), 15, plat::net::cap::History));
    EXPECT_EQ(data.read(QStringLiteral("history.csv")), QByteArray("Date,Open\n2009-01-05,1.00\n"));
    EXPECT_FALSE(w->histSocket->IsConnected());
}

TEST_F(HistSocketTest, ATransferEndsAtItsTimeOutOrWhenDisconnected)
{
    server.serveHanging(QStringLiteral("/table.csv"));
    const QString url = server.url(QStringLiteral("/table.csv?s=RY")).toString();
    const QString file = data.file(QStringLiteral("history.csv"));

    plat::Timer::setScale(0.01); // 15 seconds become 150 ms
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(w->histSocket->Get(url, file, 15, plat::net::cap::History));
    // The time-out under test: load only lengthens the call, so it can fail
    // this bound, never pass it.
    EXPECT_LT(clock.elapsed(), 5000);

    plat::Timer::setScale(1.0);
    bool wasConnected = false;
    QObject::connect(&server, &LocalHttpServer::requestReceived, w, [&](const QString &) {
        QTimer::singleShot(0, w, [&] {
            wasConnected = w->histSocket->IsConnected();
            w->histSocket->Disconnect();
        });
    });
    clock.restart();
    EXPECT_FALSE(w->histSocket->Get(url, file, 15, plat::net::cap::History));
    EXPECT_TRUE(wasConnected);
    EXPECT_LT(clock.elapsed(), 5000); // cut off, not timed out at 15 s
    EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
    // With nothing transferring, Disconnect does nothing.
    w->histSocket->Disconnect();
}

// The socket's downloads are bounded: a page by the page cap, a file by the
// cap its caller gives.
TEST_F(HistSocketTest, AnswersPastTheirCapFail)
{
    const qint64 past = LocalHttpServer::fillPast(plat::net::cap::History);
    TransferLog transfers;
    server.serveEndless(QStringLiteral("/endless"), past);
    const QString url = server.url(QStringLiteral("/endless")).toString();
    EXPECT_TRUE(w->histSocket->GetText(url, 15).isEmpty());
    EXPECT_FALSE(w->histSocket->Get(url, data.file(QStringLiteral("history.csv")), 15, plat::net::cap::History));
    EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
    EXPECT_FALSE(w->histSocket->IsConnected());
    // Each transfer against its own cap: the page's, then the file's.
    const QList<plat::net::TransferTaken> taken = transfers.to(QStringLiteral("/endless"));
    ASSERT_EQ(taken.size(), 2);
    EXPECT_TRUE(LeftAtTheCap(taken[0], plat::net::cap::Page));
    EXPECT_TRUE(LeftAtTheCap(taken[1], plat::net::cap::History));
}

} // namespace
