// The main window's history socket: a transfer into a file with a time-out,
// cut off by Disconnect from a handler that runs during it; the history
// download transfers through it while the window exists.

#include "mainwindow/HTTPSocket.h"
#include "MainWindowFixture.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "support/GlobalState.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataFolder.h"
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
                                   data.file(QStringLiteral("history.csv")), 15));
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
    EXPECT_FALSE(w->histSocket->Get(url, file, 15));
    EXPECT_LT(clock.elapsed(), 5000);

    plat::Timer::setScale(1.0);
    bool wasConnected = false;
    QTimer::singleShot(50, [&] {
        wasConnected = w->histSocket->IsConnected();
        w->histSocket->Disconnect();
    });
    clock.restart();
    EXPECT_FALSE(w->histSocket->Get(url, file, 15));
    EXPECT_TRUE(wasConnected);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(data.exists(QStringLiteral("history.csv")));
    // With nothing transferring, Disconnect does nothing.
    w->histSocket->Disconnect();
}

} // namespace
