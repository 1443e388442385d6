#include "AppFixture.h"

#include "app/SleepWatcher.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"

#include <QElapsedTimer>
#include <QTabWidget>

namespace {

struct SleepTest : AppFixture {
    SleepWatcher watcher;
    mainWindow *w = nullptr;

    void SetUp() override
    {
        AppFixture::SetUp();
        w = mainWindow::instance();
        w->show();
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        w->FetchTimer->setPeriod(60000);
    }
};

TEST_F(SleepTest, WillSleepOnTheEquityTabOnlyStopsTheFetchTimer)
{
    w->equityTP->setCurrentIndex(0);
    w->dt->setText(QStringLiteral("Next Fetch @..."));
    EXPECT_FALSE(watcher.Event_Sleep(SleepWatcher::kSystemWillSleep));
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    EXPECT_FALSE(globalStuff::onSleep);
    EXPECT_EQ(w->dt->text(), QStringLiteral("Next Fetch @..."));
}

// A sleep only suspends the schedule, also while a fetch runs: the fetch
// goes on and the next fetch moment stays.
TEST_F(SleepTest, WillSleepOnTheUpdateTabSuspendsTheScheduleAndLeavesARunningFetch)
{
    w->equityTP->setCurrentIndex(1);
    EXPECT_FALSE(watcher.Event_Sleep(SleepWatcher::kSystemWillSleep));
    EXPECT_TRUE(globalStuff::onSleep);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);

    globalStuff::onSleep = false;
    globalStuff::done = false;
    w->ChangeButtons(true); // a fetch runs
    w->dt->setText(QStringLiteral("\rFetching.... 1/ 3"));
    EXPECT_FALSE(watcher.Event_Sleep(SleepWatcher::kSystemWillSleep));
    EXPECT_EQ(w->dt->text(), QStringLiteral("\rFetching.... 1/ 3"));
    EXPECT_FALSE(globalStuff::KillFetch);
    EXPECT_FALSE(globalStuff::done);
    EXPECT_FALSE(w->fetchPW1->isHidden());
    EXPECT_TRUE(globalStuff::onSleep);
}

TEST_F(SleepTest, WakeArmsTheResumeFourSecondsLaterNotAtOnce)
{
    // The resume acts on the update tab, where the schedule lives.
    w->equityTP->setCurrentIndex(1);
    plat::Timer::setScale(0.01);
    for (qint32 code : {SleepWatcher::kSystemHasPoweredOn, SleepWatcher::kSystemWillPowerOn}) {
        globalStuff::onSleep = true;
        w->timeOver = false;
        EXPECT_FALSE(watcher.Event_Sleep(code));
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeSingle);
        EXPECT_EQ(w->internetTimer->period(), 4000);
        EXPECT_TRUE(globalStuff::onSleep); // not yet
        EXPECT_TRUE(plat::WaitUntil([this] { return w->timeOver; }, 2000));
        EXPECT_FALSE(globalStuff::onSleep);
    }
}

TEST_F(SleepTest, MaySleepQueryPausesThenAllowsAndOtherCodesDoNothing)
{
    plat::Timer::setScale(0.02); // the 3-second pause becomes 60 ms
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(watcher.Event_Sleep(SleepWatcher::kCanSystemSleep));
    // The pause under test: a call without it returns within a millisecond, so only
    // a stall of the whole pause inside the call could pass this bound.
    EXPECT_GE(clock.elapsed(), 50);

    for (qint32 code : {qint32(0), qint32(0xE0000290), qint32(-1)}) {
        EXPECT_FALSE(watcher.Event_Sleep(code));
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        EXPECT_FALSE(globalStuff::onSleep);
    }
}

} // namespace
