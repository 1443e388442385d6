// One copy per data folder: the first claim holds the folder and answers a
// later one's request for the front; a later claim ends without the folder
// when the holder answers, also where the holder's lock file was removed,
// and says so when it cannot be reached; the socket lies in the user's
// runtime folder and goes with the holder; it takes no other request, and
// a request in two pieces is answered.

#include "platform/system/SingleCopy.h"
#include "platform/system/Timer.h"
#include "platform/system/Worker.h"

#include "support/LockHolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Claim = plat::SingleCopy::Claim;

struct SingleCopyTest : ::testing::Test {
    QTemporaryDir home;
    QString folder = QDir(home.path()).filePath(QStringLiteral("Brackwell Databases"));
    QString lock = QDir(folder).filePath(plat::SingleCopy::kLockName);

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
        EXPECT_FALSE(LockHolder(lock).held()) << "the holder does not lock its file";
        EXPECT_EQ(claimBeside(first), Claim::OtherInFront);
        // Asked again, it answers again.
        EXPECT_EQ(claimBeside(first), Claim::OtherInFront);
    }
    // Let go, the folder is free: the next claim holds it.
    plat::SingleCopy next(folder);
    EXPECT_EQ(next.claim(), Claim::Held);
    EXPECT_EQ(claimBeside(next), Claim::OtherInFront);
}

// A cleaning or sync tool removes the running copy's lock file: a later
// claim still finds the copy by its socket and hands over, leaving that
// socket as it was, and the copy goes on answering.
TEST_F(SingleCopyTest, ALaterClaimHandsOverToACopyWhoseLockFileWasRemoved)
{
    plat::SingleCopy holder(folder);
    ASSERT_EQ(holder.claim(), Claim::Held);
    ASSERT_TRUE(QFile::remove(lock));
    EXPECT_EQ(claimBeside(holder), Claim::OtherInFront);
    EXPECT_TRUE(QFileInfo::exists(plat::SingleCopy::ServerName(folder)));
    EXPECT_FALSE(QFileInfo::exists(lock)) << "the later claim made a lock file";
    EXPECT_EQ(claimBeside(holder), Claim::OtherInFront);
}

// The folder held by a live process that gives no answer: no socket at
// all (one that could not listen), or one that takes the connection and
// says nothing (a copy whose event loop does not run).
TEST_F(SingleCopyTest, AHolderThatCannotBeReachedIsSilent)
{
    plat::Timer::setScale(0.01);
    ASSERT_TRUE(QDir().mkpath(folder));
    const LockHolder held(lock);
    ASSERT_TRUE(held.held());
    EXPECT_EQ(plat::SingleCopy(folder).claim(), Claim::OtherSilent);

    QLocalServer mute;
    ASSERT_TRUE(mute.listen(plat::SingleCopy::ServerName(folder)));
    EXPECT_EQ(plat::SingleCopy(folder).claim(), Claim::OtherSilent);
    EXPECT_TRUE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(mute.fullServerName()));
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

// The socket lies in the user's own runtime folder where there is one,
// else in the temporary folder; the holder's socket file and lock file go
// when it lets the folder go.
TEST_F(SingleCopyTest, TheSocketLiesInTheRuntimeFolderAndGoesWithTheHolder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString own = QDir(home.path()).filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(own));
    struct Case {
        const char *what;
        QString runtime;
        QString place;
    } cases[] = {
        {"a runtime folder", own, own},
        {"none", QString(), QDir::tempPath()},
        {"a runtime folder that is not there", own + QStringLiteral("/gone"), QDir::tempPath()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_RUNTIME_DIR", c.runtime.toLocal8Bit());
        const QString socket = plat::SingleCopy::ServerName(folder);
        EXPECT_EQ(QFileInfo(socket).absolutePath(), QDir(c.place).absolutePath());
        {
            plat::SingleCopy holder(folder);
            ASSERT_EQ(holder.claim(), Claim::Held);
            EXPECT_TRUE(QFileInfo::exists(socket));
            EXPECT_TRUE(QFileInfo::exists(lock));
        }
        EXPECT_FALSE(QFileInfo::exists(socket)) << "the socket file is left behind";
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock file is left behind";
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
}

// Whatever else a peer sends ends its connection unanswered, and the
// holder is not asked; so does a peer that sends only the start of the
// request and then nothing within its time; the one request still works
// after them.
TEST_F(SingleCopyTest, TheSocketTakesNoOtherRequest)
{
    plat::Timer::setScale(0.01);
    plat::SingleCopy holder(folder);
    ASSERT_EQ(holder.claim(), Claim::Held);
    QSignalSpy asked(&holder, &plat::SingleCopy::frontRequested);
    for (const char *sent : {"quit\n", "FRONT\n", "front", "", "front\nquit\n", "front\r\n",
                             "frontfrontfront\n"}) {
        SCOPED_TRACE(sent);
        QLocalSocket peer;
        QSignalSpy closed(&peer, &QLocalSocket::disconnected);
        peer.connectToServer(plat::SingleCopy::ServerName(folder));
        ASSERT_TRUE(peer.waitForConnected(5000));
        peer.write(sent);
        ASSERT_TRUE(peer.bytesToWrite() == 0 || peer.waitForBytesWritten(5000));
        ASSERT_TRUE(closed.size() == 1 || closed.wait(5000)) << "the holder kept the peer";
        EXPECT_TRUE(peer.readAll().isEmpty());
    }
    EXPECT_EQ(asked.size(), 0);
    plat::Timer::setScale(1.0);
    EXPECT_EQ(claimBeside(holder), Claim::OtherInFront);
}

// The request in two pieces: the second is sent only once the holder has
// read the first, so that they cannot arrive as one.
TEST_F(SingleCopyTest, ARequestInTwoPiecesIsAnswered)
{
    // The peer's time made long: a busy machine may take a while between
    // the pieces.
    plat::Timer::setScale(100);
    plat::SingleCopy holder(folder);
    ASSERT_EQ(holder.claim(), Claim::Held);
    QSignalSpy asked(&holder, &plat::SingleCopy::frontRequested);
    auto *server = holder.findChild<QLocalServer *>();
    ASSERT_NE(server, nullptr);
    QSignalSpy came(server, &QLocalServer::newConnection);

    QLocalSocket peer;
    peer.connectToServer(plat::SingleCopy::ServerName(folder));
    ASSERT_TRUE(peer.waitForConnected(5000));
    ASSERT_TRUE(came.size() == 1 || came.wait(5000));
    // The holder took the peer when the server told of it, before this
    // spy heard of it; the server keeps its peers as its children.
    const auto taken = server->findChildren<QLocalSocket *>();
    ASSERT_EQ(taken.size(), 1);
    QSignalSpy read(taken.front(), &QLocalSocket::readyRead);
    peer.write("fro");
    ASSERT_TRUE(peer.waitForBytesWritten(5000));
    // Heard after the holder's own slot has looked at the piece.
    ASSERT_TRUE(read.wait(5000));
    ASSERT_EQ(peer.state(), QLocalSocket::ConnectedState);
    peer.write("nt\n");
    QSignalSpy answered(&peer, &QLocalSocket::readyRead);
    ASSERT_TRUE(answered.wait(5000)) << "the holder gave no answer";
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(peer.readAll(), QByteArray("in front\n"));
}

} // namespace
