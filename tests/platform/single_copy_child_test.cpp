// The holder as a process of its own: killed, it leaves nothing that stops
// the next claim; flooded with peers that send nothing, it still answers a
// real start, also where the flood is more than the files it has left.

#include "platform/system/SingleCopy.h"
#include "platform/system/Timer.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

using Claim = plat::SingleCopy::Claim;

// The limit of file numbers under which this process has just so many
// more free: a new file takes the lowest free number, and none at or above
// the limit.
rlim_t limitForMoreFiles(int more)
{
    std::vector<int> open;
    for (const QString &entry : QDir(QStringLiteral("/proc/self/fd"))
                                    .entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot))
        open.push_back(entry.toInt());
    int limit = more;
    while (limit - int(std::count_if(open.begin(), open.end(), [&](int fd) { return fd < limit; })) < more)
        ++limit;
    return rlim_t(limit);
}

// The child of the tests below: holds the folder it is given and serves
// it, with the timers' scale it is given and, where asked, only so many
// more files than it has open; says "held" and serves until its input
// ends (with the parent) or it is killed.
TEST(SingleCopyChild, HoldsTheFolderUntilItsInputEnds)
{
    const QString folder = qEnvironmentVariable("BRACKWELL_SINGLE_COPY_CHILD");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the tests of a holder of its own";
    // The parent's runtime folder, where the parent looks for the socket
    // (this test program's start made one of its own).
    qputenv("XDG_RUNTIME_DIR", qgetenv("BRACKWELL_SINGLE_COPY_RUNTIME"));
    if (qEnvironmentVariableIsSet("BRACKWELL_SINGLE_COPY_SCALE"))
        plat::Timer::setScale(qEnvironmentVariable("BRACKWELL_SINGLE_COPY_SCALE").toDouble());
    plat::SingleCopy holder(folder);
    ASSERT_EQ(holder.claim(), Claim::Held);
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    if (qEnvironmentVariableIsSet("BRACKWELL_SINGLE_COPY_FILES")) {
        rlimit files{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
        files.rlim_cur = limitForMoreFiles(qEnvironmentVariableIntValue("BRACKWELL_SINGLE_COPY_FILES"));
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    std::puts("held");
    std::fflush(stdout);
    loop.exec();
}

struct HolderProcessTest : ::testing::Test {
    QTemporaryDir home;
    QString folder = QDir(home.path()).filePath(QStringLiteral("Brackwell Databases"));
    QProcess child;

    ~HolderProcessTest() override
    {
        child.kill();
        child.waitForFinished();
    }

    // Starts the child on the folder and waits until it holds it.
    void startHolder(const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRACKWELL_SINGLE_COPY_CHILD"), folder);
        env.insert(QStringLiteral("BRACKWELL_SINGLE_COPY_RUNTIME"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
        env.insert(extra);
        child.setProcessEnvironment(env);
        // What the child says on its error channel shows in this test's.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SingleCopyChild.HoldsTheFolderUntilItsInputEnds")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        while (!said.contains("held\n") && child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("held\n")) << said.toStdString();
    }
};

TEST_F(HolderProcessTest, AHolderThatWasKilledStopsNoLaterClaim)
{
    ASSERT_NO_FATAL_FAILURE(startHolder());
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    // The killed child's lock and socket are still there.
    ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(plat::SingleCopy::kLockName)));
    ASSERT_TRUE(QFileInfo::exists(plat::SingleCopy::ServerName(folder)));

    plat::SingleCopy next(folder);
    ASSERT_EQ(next.claim(), Claim::Held);
}

// Peers that connect and send half a request, more of them than the
// holder keeps at once. Where the holder has files for more peers than it
// keeps, it drops the oldest for each new one, and answers a real start
// while the rest wait (their time made long). Where it has files for
// fewer, its server stops for want of a file; the holder drops the peers
// at the end of their time (made short) and listens again.
TEST_F(HolderProcessTest, AFloodOfIdlePeersStopsNoRealStart)
{
    // Fewer than the server's backlog, so that each connects at once.
    constexpr int kFlood = 40;
    struct Case {
        const char *what;
        int files;
        const char *scale;
        int dropped;
    } cases[] = {
        {"files for more peers than kept", plat::SingleCopy::kMaxPeers + 10, "100",
         kFlood - plat::SingleCopy::kMaxPeers},
        {"files for fewer peers than kept", plat::SingleCopy::kMaxPeers / 2, "1", kFlood},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizers' runtime needs descriptors of its own: it reads an
        // object's memory through a pipe to check its type on each call, so
        // a holder without a file left dies of their false report before its
        // server can listen again. Only the plain build runs this row.
        if (c.files < plat::SingleCopy::kMaxPeers)
            continue;
#endif
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("BRACKWELL_SINGLE_COPY_FILES"), QString::number(c.files));
        extra.insert(QStringLiteral("BRACKWELL_SINGLE_COPY_SCALE"), QString::fromLatin1(c.scale));
        ASSERT_NO_FATAL_FAILURE(startHolder(extra));
        const QString socket = plat::SingleCopy::ServerName(folder);

        // A peer that finds the server stopped counts as dropped.
        int ended = 0;
        int answered = 0;
        QEventLoop loop;
        std::vector<std::unique_ptr<QLocalSocket>> flood;
        for (int i = 0; i < kFlood; ++i) {
            auto &peer = flood.emplace_back(std::make_unique<QLocalSocket>());
            peer->connectToServer(socket);
            if (!peer->waitForConnected(5000)) {
                ++ended;
                continue;
            }
            QObject::connect(peer.get(), &QLocalSocket::disconnected, &loop, [&] {
                if (++ended >= c.dropped)
                    loop.quit();
            });
            QObject::connect(peer.get(), &QLocalSocket::readyRead, &loop, [&] { ++answered; });
            peer->write("fr");
        }
        // A bound on the whole wait, not a time the test waits for.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (ended < c.dropped)
            loop.exec();
        ASSERT_GE(ended, c.dropped) << "the holder kept idle peers";
        EXPECT_EQ(answered, 0);

        // A server that stopped is listening again once its socket file is
        // back.
        QFileSystemWatcher watcher({QFileInfo(socket).absolutePath()});
        QEventLoop back;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &back, [&] {
            if (QFileInfo::exists(socket))
                back.quit();
        });
        QTimer::singleShot(30000, &back, &QEventLoop::quit);
        if (!QFileInfo::exists(socket))
            back.exec();
        EXPECT_EQ(plat::SingleCopy(folder).claim(), Claim::OtherInFront);

        child.closeWriteChannel();
        ASSERT_TRUE(child.waitForFinished());
        flood.clear();
    }
}

} // namespace
