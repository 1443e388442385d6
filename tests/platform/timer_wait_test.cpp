// The waits and timers themselves: here times are what is tested. Load only
// lengthens a wait or makes a timer late, so it can fail an upper bound,
// never pass one; a wait that ended early passes a lower bound only if a
// stall inside it made up the difference.

#include "platform/system/Timer.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plat;

namespace {

TEST(WaitUntil, ReturnsWhenTheFlagIsSet)
{
    bool done = false;
    QTimer::singleShot(50, [&] { done = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntil([&] { return done; }, 5000));
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(WaitUntil, ReturnsFalseOnTheTimeOut)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(WaitUntil([] { return false; }, 150));
    EXPECT_GE(clock.elapsed(), 149); // never early
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(WaitUntil, PollsInsteadOfSpinning)
{
    // A 200 ms wait polled every 20 ms asks about ten times; a busy loop
    // would ask many thousands of times.
    int asked = 0;
    WaitUntil([&] { ++asked; return false; }, 200);
    EXPECT_GE(asked, 3);
    EXPECT_LE(asked, 40);
}

TEST(WaitUntil, AlreadyDoneAndNoLimit)
{
    int asked = 0;
    EXPECT_TRUE(WaitUntil([&] { ++asked; return true; }));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(WaitUntil([] { return false; }, 0));

    // With no limit it waits for the flag however long that takes.
    bool done = false;
    QTimer::singleShot(30, [&] { done = true; });
    EXPECT_TRUE(WaitUntil([&] { return done; }));
}

TEST(ProcessEventsFor, RunsEventsForTheTime)
{
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    ProcessEventsFor(100);
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.elapsed(), 99);
    EXPECT_LT(clock.elapsed(), 2000);

    bool queued = false;
    QMetaObject::invokeMethod(qApp, [&] { queued = true; }, Qt::QueuedConnection);
    ProcessEventsFor(0);
    EXPECT_TRUE(queued);
}

class TimerTest : public ::testing::Test {
protected:
    void TearDown() override { Timer::setScale(1.0); }
};

TEST_F(TimerTest, SingleShotTurnsItselfOffBeforeItsAction)
{
    Timer timer;
    int fired = 0;
    Timer::Mode modeInAction = Timer::ModeSingle;
    QObject::connect(&timer, &Timer::Action, [&] {
        ++fired;
        modeInAction = timer.mode();
    });
    timer.setPeriod(20);
    timer.setMode(Timer::ModeSingle);
    EXPECT_TRUE(WaitUntil([&] { return fired > 0; }, 2000));
    EXPECT_EQ(modeInAction, Timer::ModeOff);
    EXPECT_EQ(timer.mode(), Timer::ModeOff);
    ProcessEventsFor(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, SingleShotActionMayArmItAgain)
{
    Timer timer;
    int fired = 0;
    QObject::connect(&timer, &Timer::Action, [&] {
        if (++fired < 3)
            timer.setMode(Timer::ModeSingle);
    });
    timer.setPeriod(10);
    timer.setMode(Timer::ModeSingle);
    EXPECT_TRUE(WaitUntil([&] { return fired == 3; }, 2000));
    ProcessEventsFor(80);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, MultipleRepeatsUntilOff)
{
    Timer timer;
    int fired = 0;
    QObject::connect(&timer, &Timer::Action, [&] { ++fired; });
    timer.setPeriod(10);
    timer.setMode(Timer::ModeMultiple);
    EXPECT_TRUE(WaitUntil([&] { return fired >= 3; }, 2000));
    EXPECT_EQ(timer.mode(), Timer::ModeMultiple);
    timer.setMode(Timer::ModeOff);
    const int stopped = fired;
    ProcessEventsFor(80);
    EXPECT_EQ(fired, stopped);
}

TEST_F(TimerTest, PeriodWhileOffDoesNotStart)
{
    Timer timer;
    int fired = 0;
    QObject::connect(&timer, &Timer::Action, [&] { ++fired; });
    timer.setPeriod(10);
    timer.reset();
    ProcessEventsFor(80);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer.period(), 10);
}

TEST_F(TimerTest, SettingThePeriodOrResettingRestartsTheCountdown)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Timer timer;
        QElapsedTimer clock;
        qint64 firedAt = -1;
        QObject::connect(&timer, &Timer::Action, [&] { firedAt = clock.elapsed(); });
        timer.setPeriod(300);
        timer.setMode(Timer::ModeSingle);
        clock.start();
        // From a timer that falls due first, so the restart comes before the
        // countdown's end however late the loop gets to them.
        QTimer::singleShot(200, Qt::PreciseTimer, [&] {
            if (way == 0)
                timer.setPeriod(300);
            else if (way == 1)
                timer.reset();
            else
                timer.setMode(Timer::ModeSingle);
        });
        EXPECT_TRUE(WaitUntil([&] { return firedAt >= 0; }, 3000));
        EXPECT_GE(firedAt, 480); // 200 ms, then a full new period
    }
}

TEST_F(TimerTest, ScaleShortensEveryPeriod)
{
    Timer::setScale(0.001);
    EXPECT_DOUBLE_EQ(Timer::scale(), 0.001);
    Timer fifteenSeconds;
    Timer tiny;
    bool longFired = false, tinyFired = false;
    QObject::connect(&fifteenSeconds, &Timer::Action, [&] { longFired = true; });
    QObject::connect(&tiny, &Timer::Action, [&] { tinyFired = true; });
    fifteenSeconds.setPeriod(15000);
    fifteenSeconds.setMode(Timer::ModeSingle);
    tiny.setPeriod(1); // scaled below one millisecond: still fires
    tiny.setMode(Timer::ModeSingle);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntil([&] { return longFired && tinyFired; }, 3000));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(fifteenSeconds.period(), 15000); // the period itself is unchanged
}

} // namespace
