// The tests' X server and window manager end with the process that started
// them, also where that process is killed and runs no destructor.

#include "support/RealWindowManager.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
// This C library's header declares its functions without C linkage for a
// C++ reader.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

constexpr const char *kHolderVariable = "BRACKWELL_WINDOW_MANAGER_HOLDER";
const QByteArray kPidsLine = "window manager pids ";
// Bounds that only end a hang: each start takes a fraction of them.
constexpr int kBoundMs = 30000;

// The child of the next test: starts the display, names the two processes
// and blocks on its input, which never comes, until it is killed. Should
// the parent end first, the input closes and so does this.
TEST(RealWindowManagerHolder, HoldsADisplayUntilKilled)
{
    if (qEnvironmentVariableIsEmpty(kHolderVariable))
        GTEST_SKIP() << "runs only as the child of RealWindowManagerTest";
    testsupport::RealWindowManager display(QSize(640, 480));
    ASSERT_TRUE(display.error().isEmpty()) << display.error().toStdString();
    std::printf("%s%lld %lld\n", kPidsLine.constData(), display.serverProcessId(), display.managerProcessId());
    std::fflush(stdout);
    char ignored[1];
    while (read(STDIN_FILENO, ignored, 1) > 0) {
    }
}

// A process of the system, watched for its end by a descriptor of its own
// (not by its id, which the system may give another process once it ends).
struct Watched {
    const char *name;
    int fd;
};

TEST(RealWindowManagerTest, TheServerAndTheWindowManagerEndWhenTheirHolderIsKilled)
{
    if (const QString lacking = testsupport::RealWindowManager::missing(); !lacking.isEmpty())
        GTEST_SKIP() << lacking.toStdString();
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHolderVariable), QStringLiteral("1"));
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=RealWindowManagerHolder.HoldsADisplayUntilKilled")});
    ASSERT_TRUE(holder.waitForStarted(kBoundMs));
    QByteArray said;
    QByteArray pids;
    while (pids.isEmpty()) {
        while (holder.canReadLine()) {
            const QByteArray line = holder.readLine();
            said += line;
            if (line.startsWith(kPidsLine))
                pids = line.mid(kPidsLine.size()).trimmed();
        }
        if (pids.isEmpty()) {
            ASSERT_TRUE(holder.waitForReadyRead(kBoundMs)) << said.toStdString();
        }
    }
    const QList<QByteArray> ids = pids.split(' ');
    ASSERT_EQ(ids.size(), 2) << said.toStdString();

    std::vector<Watched> running;
    for (int i = 0; i < 2; ++i) {
        const int fd = pidfd_open(pid_t(ids[i].toLongLong()), 0);
        ASSERT_GE(fd, 0) << (i == 0 ? "Xvfb" : "openbox") << " ran no longer before the kill";
        running.push_back({i == 0 ? "Xvfb" : "openbox", fd});
    }
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(kBoundMs));

    // Each end is an event on its descriptor; the bound only ends the wait
    // for one that never comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    std::vector<Watched> waiting = running;
    while (!waiting.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        std::vector<pollfd> fds;
        for (const Watched &w : waiting)
            fds.push_back({w.fd, POLLIN, 0});
        const int ready = poll(fds.data(), fds.size(), int(left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        std::vector<Watched> still;
        for (size_t i = 0; i < fds.size(); ++i)
            if (!(fds[i].revents & POLLIN))
                still.push_back(waiting[i]);
        waiting = still;
    }
    for (const Watched &w : waiting)
        ADD_FAILURE() << w.name << " runs on after the process that started it was killed";
    // One left behind is ended here, through its descriptor, so that no
    // other process can be hit.
    for (const Watched &w : running) {
        pidfd_send_signal(w.fd, SIGKILL, nullptr, 0);
        close(w.fd);
    }
}

} // namespace
