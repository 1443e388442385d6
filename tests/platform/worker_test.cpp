// A worker thread: it runs its work once and is waited for, and one started
// before the application object leaves Qt's main thread to its maker.

#include "platform/system/Worker.h"
#include "support/BeforeApp.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// The child of the next test. A worker started before anything has used Qt
// makes a Qt object at once and is still running when the application
// object is made on this thread: that must still be Qt's main thread (else
// Qt warns, and its windows never paint).
bool s_notOnTheMainThread = false;

int workerBeforeTheApplication(int argc, char **argv)
{
    std::promise<void> made, appMade;
    std::future<void> madeSeen = made.get_future();
    std::shared_future<void> appSeen = appMade.get_future().share();
    plat::Worker w;
    if (!w.start([&made, appSeen] {
            QObject object;
            made.set_value();
            appSeen.wait();
        }))
        return 2;
    madeSeen.wait();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (message.contains(QStringLiteral("main() thread")))
            s_notOnTheMainThread = true;
    });
    {
        QCoreApplication app(argc, argv);
        appMade.set_value();
        w.join();
    }
    return s_notOnTheMainThread ? 1 : 0;
}

const bool s_registered = testsupport::RegisterBeforeApp("workerBeforeTheApplication", workerBeforeTheApplication);

TEST(Worker, AWorkerStartedBeforeTheApplicationLeavesTheMainThreadToIt)
{
    ASSERT_TRUE(s_registered);
    EXPECT_EQ(testsupport::RunChildBeforeApp("workerBeforeTheApplication"), 0);
}

TEST(Worker, RunsItsWorkOnceAndIsWaitedFor)
{
    std::atomic<int> runs = 0;
    {
        plat::Worker w;
        EXPECT_FALSE(w.joinable());
        w.join(); // nothing runs: returns at once

        // The work waits for the second start, then lasts 20 ms so that the
        // join meets it running, as the destructor below does: load
        // lengthens the work, which they then meet running all the more. A
        // join or destructor that did not wait passes only if the test
        // stalls those 20 ms at its check.
        std::promise<void> secondStart;
        ASSERT_TRUE(w.start([&, tried = secondStart.get_future().share()] {
            tried.wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++runs;
        }));
        EXPECT_TRUE(w.joinable());
        // Once: a second start runs nothing.
        EXPECT_FALSE(w.start([&] { runs += 10; }));
        secondStart.set_value();
        w.join();
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(w.joinable());
    }
    // The destructor waits for work still under way.
    {
        plat::Worker w;
        ASSERT_TRUE(w.start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++runs;
        }));
    }
    EXPECT_EQ(runs, 2);
}

} // namespace
