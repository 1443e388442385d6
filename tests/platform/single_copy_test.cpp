// One copy per data folder: the first claim holds the folder and answers a
// later one's request for the front; a later claim ends without the folder
// when the holder answers, and says so when it cannot be reached; the
// socket takes no other request; a holder that was killed leaves nothing
// that stops the next claim.

#include "platform/system/SingleCopy.h"
#include "platform/system/Timer.h"
#include "platform/system/Worker.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using Claim = plat::SingleCopy::Claim;

struct SingleCopyTest : ::testing::Test {
    QTemporaryDir home;
    QString folder = QDir(home.path()).filePath(QStringLiteral("Brackwell Databases"));

    void TearDown() override { plat::Timer::setScale(1.0); }

    // A later start's claim, made on a thread of its own while this one's
    // event loop serves the holder; waits until the holder is asked.
    Claim claimBeside(plat::SingleCopy &holder)
    {
        QSignalSpy asked(&holder, &plat::SingleCopy::frontRequested);
        Claim claim = Claim::Held;
        plat::Worker later;
        EXPECT_TRUE(later.start([&] { claim = plat::SingleCopy(folder).claim(); }));
        EXPECT_TRUE(asked.wait(10000)) << "the holder was not asked for the front";
        later.join();
        EXPECT_EQ(asked.size(), 1);
        return claim;
    }
};

TEST_F(SingleCopyTest, TheFirstClaimHoldsTheFolderAndALaterOneBringsItToTheFront)
{
    {
        plat::SingleCopy first(folder);
        ASSERT_EQ(first.claim(), Claim::Held);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(claimBeside(first), Claim::OtherInFront);
        // Asked again, it answers again.
        EXPECT_EQ(claimBeside(first), Claim::OtherInFront);
    }
    // Let go, the folder is free: the next claim holds it.
    plat::SingleCopy next(folder);
    EXPECT_EQ(next.claim(), Claim::Held);
    EXPECT_EQ(claimBeside(next), Claim::OtherInFront);
}

// The folder held by a live process that gives no answer: no socket at
// all (one that could not listen), or one that takes the connection and
// says nothing (a copy whose event loop does not run).
TEST_F(SingleCopyTest, AHolderThatCannotBeReachedIsSilent)
{
    plat::Timer::setScale(0.01);
    ASSERT_TRUE(QDir().mkpath(folder));
    QLockFile held(QDir(folder).filePath(plat::SingleCopy::kLockName));
    ASSERT_TRUE(held.tryLock());
    EXPECT_EQ(plat::SingleCopy(folder).claim(), Claim::OtherSilent);

    QLocalServer mute;
    ASSERT_TRUE(mute.listen(plat::SingleCopy::ServerName(folder)));
    EXPECT_EQ(plat::SingleCopy(folder).claim(), Claim::OtherSilent);
    EXPECT_TRUE(QFileInfo(held.fileName()).exists());
}

TEST_F(SingleCopyTest, ALockThatCannotBeMadeLeavesTheStartToItsOwnRoad)
{
    const QString file = QDir(home.path()).filePath(QStringLiteral("a file"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(plat::SingleCopy(QDir(file).filePath(QStringLiteral("Brackwell Databases"))).claim(),
              Claim::NoLock);
}

// Whatever else a peer sends ends its connection unanswered, and the
// holder is not asked; the one request still works after it, also when it
// comes in two parts.
TEST_F(SingleCopyTest, TheSocketTakesNoOtherRequest)
{
    plat::SingleCopy holder(folder);
    ASSERT_EQ(holder.claim(), Claim::Held);
    QSignalSpy asked(&holder, &plat::SingleCopy::frontRequested);
    for (const char *sent : {"quit\n", "FRONT\n", "front", "front\nquit\n", "front\r\n",
                             "frontfrontfront\n"}) {
        SCOPED_TRACE(sent);
        QLocalSocket peer;
        QSignalSpy closed(&peer, &QLocalSocket::disconnected);
        peer.connectToServer(plat::SingleCopy::ServerName(folder));
        ASSERT_TRUE(peer.waitForConnected(5000));
        peer.write(sent);
        // "front" alone is the start of the request: the holder waits for
        // the rest, so the peer ends it.
        if (QByteArray(sent) == "front") {
            ASSERT_TRUE(peer.waitForBytesWritten(5000));
            peer.disconnectFromServer();
        }
        ASSERT_TRUE(closed.size() == 1 || closed.wait(5000));
        EXPECT_TRUE(peer.readAll().isEmpty());
    }
    EXPECT_EQ(asked.size(), 0);

    QLocalSocket peer;
    peer.connectToServer(plat::SingleCopy::ServerName(folder));
    ASSERT_TRUE(peer.waitForConnected(5000));
    peer.write("fro");
    ASSERT_TRUE(peer.waitForBytesWritten(5000));
    peer.write("nt\n");
    QSignalSpy answered(&peer, &QLocalSocket::readyRead);
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(peer.readAll(), QByteArray("in front\n"));
}

// The child of the next test: holds the folder it is given, says so, and
// waits to be killed.
TEST(SingleCopyChild, HoldsTheFolderUntilKilled)
{
    const QString folder = qEnvironmentVariable("BRACKWELL_SINGLE_COPY_CHILD");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the killed-holder test";
    plat::SingleCopy holder(folder);
    ASSERT_EQ(holder.claim(), Claim::Held);
    std::puts("held");
    std::fflush(stdout);
    // The parent ends this child; its input ends with the parent.
    std::getchar();
}

TEST_F(SingleCopyTest, AHolderThatWasKilledStopsNoLaterClaim)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRACKWELL_SINGLE_COPY_CHILD"), folder);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SingleCopyChild.HoldsTheFolderUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("held\n") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("held\n")) << said.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    // The killed child's lock and socket are still there.
    ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(plat::SingleCopy::kLockName)));

    plat::SingleCopy next(folder);
    ASSERT_EQ(next.claim(), Claim::Held);
    EXPECT_EQ(claimBeside(next), Claim::OtherInFront);
}

} // namespace
