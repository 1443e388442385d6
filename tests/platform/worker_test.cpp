// A worker thread: it runs its work once and is waited for; it begins on a
// processor other than its maker's (which may be busy with the start) and
// may then use every processor its maker may.

#include "platform/system/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sched.h>
#include <thread>

namespace {

TEST(Worker, RunsItsWorkOnceAndIsWaitedFor)
{
    std::atomic<int> runs = 0;
    {
        plat::Worker w;
        EXPECT_FALSE(w.joinable());
        w.join(); // nothing runs: returns at once

        ASSERT_TRUE(w.start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++runs;
        }));
        EXPECT_TRUE(w.joinable());
        // Once: a second start runs nothing.
        EXPECT_FALSE(w.start([&] { runs += 10; }));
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

TEST(Worker, BeginsOnAnotherProcessorAndMayThenUseAllOfTheMakers)
{
    cpu_set_t makers;
    CPU_ZERO(&makers);
    ASSERT_EQ(sched_getaffinity(0, sizeof makers, &makers), 0);

    std::atomic<bool> done = false;
    int workerCpu = -1;
    cpu_set_t workers;
    CPU_ZERO(&workers);
    plat::Worker w;
    const int before = sched_getcpu();
    ASSERT_TRUE(w.start([&] {
        workerCpu = sched_getcpu();
        sched_getaffinity(0, sizeof workers, &workers);
        done = true;
    }));
    // The maker stays busy, as a start is, until the worker has begun.
    while (!done) {
    }
    const int after = sched_getcpu();
    w.join();

    EXPECT_TRUE(CPU_EQUAL(&workers, &makers));
    if (CPU_COUNT(&makers) < 2 || before != after)
        GTEST_SKIP() << "one processor, or the maker moved: where the worker began says nothing";
    EXPECT_NE(workerCpu, before);
}

} // namespace
