// The two timers' ticks, told apart by period and tab: the deferred close,
// the quick quote's completion, the timed update with its guards, the page
// time-out and the resume; and one timed update end to end.

#include "FetchRunFixture.h"

#include "menus/MenuDispatch.h"
#include "windows/ArchiveWindow.h"
#include "platform/system/Wait.h"

#include <QElapsedTimer>

namespace {

QString timeoutBox(int seconds)
{
    return plat::MessageText(
        QStringLiteral("Internet Information"),
        {QStringLiteral("The server you are attempting to reach seems to be unavailable or is busy.  The "
                        "'Timeout Setting' of %1 seconds has been reached and the connection terminated.")
             .arg(seconds),
         QStringLiteral("This setting can be increased from the Main Menu....... 'Session Settings-Internet "
                        "Timeout Setting' to a maximum of 45 seconds."),
         QStringLiteral("This preference can be permanently set to 15, 30 or 45 seconds in Brackwell-Preferences")});
}

const QString kNoRecords = plat::MessageText(QStringLiteral("Missing Information"),
                                             {QStringLiteral("There are no records selected (checked) to be fetched.")});

using TimersTest = FetchRunTest;

TEST_F(TimersTest, PortfolioTicksCompleteOrTimeOutTheQuickQuote)
{
    struct Case {
        const char *name;
        int period;
        bool done, kill, timeOver;
        const char *svInt;
        int beeps;
        bool cleaned; // the wheel hidden and the timer off
        int timeout;  // 0: no box
    } cases[] = {
        {"close refused while the quote runs, then its clean-up", 500, true, false, false, "0", 1, true, 0},
        {"done wins over kill and time-out", 1000, true, true, true, "0", 0, true, 0},
        {"still waiting", 1000, false, false, false, "0", 0, false, 0},
        {"killed and timed out, 15 s", 1000, false, true, true, "0", 0, true, 15},
        {"timed out, 30 s", 1000, false, false, true, "1", 0, true, 30},
        {"timed out, 45 s", 1000, false, false, true, "2", 0, true, 45},
    };
    // Real periods: the armed timer must not tick between the cases.
    w->equityTP->setCurrentIndex(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        w->fetchPW0->show();
        w->fetchEsc0->show();
        w->FetchTimer->setMode(plat::Timer::ModeSingle);
        w->FetchTimer->setPeriod(c.period);
        globalStuff::done = c.done;
        globalStuff::KillFetch = c.kill;
        globalStuff::qwkOn = true;
        globalStuff::svInt = QString::fromLatin1(c.svInt);
        w->timeOver = c.timeOver;
        const int beeps = plat::BeepCount();
        w->FetchTimer_Action();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(plat::BeepCount() - beeps, c.beeps);
        EXPECT_EQ(w->fetchPW0->isHidden(), c.cleaned);
        if (c.cleaned) {
            EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
            EXPECT_FALSE(globalStuff::qwkOn);
        }
        if (c.timeout)
            EXPECT_EQ(messages.texts(), QStringList{timeoutBox(c.timeout)});
        else
            EXPECT_TRUE(messages.texts().isEmpty());
    }
}

// A tick that finds nothing to fetch, or no network, ends the schedule as
// every unusable one ends (the panel's paint and the menu refresh end it
// alike): the status line's next-fetch note goes, both timers stop, and
// only the tick's own box says why. A schedule a sleep suspended is left
// to the wake, as there.
TEST_F(TimersTest, AnUpdateTickThatCannotFetchEndsTheScheduleAsEveryUnusableOneEnds)
{
    const struct {
        const char *what;
        bool rows, checked, network, asleep;
        QStringList boxes;
        bool ends;
    } cases[] = {
        {"an empty update list", false, false, true, false, {kNoRecords}, true},
        {"rows, none checked", true, false, true, false, {kNoRecords}, true},
        {"no network", true, true, false, false, {}, true},
        {"nothing checked while a sleep suspended it", true, false, true, true, {kNoRecords}, false},
    };
    plat::Timer::setScale(0.05); // the tick's pause before it fetches
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        lb->DeleteAllRows();
        if (c.rows)
            lb->AddRow(QStringLiteral("IBM - Intl Business Machines....."));
        check(c.checked ? std::vector<int>{kIbmRow} : std::vector<int>{});
        Reachability::setTestNetworkUp(c.network);
        globalStuff::onSleep = c.asleep;
        globalStuff::autofetch = true;
        w->dt->setText(QStringLiteral("\rNext Fetch @... 4:20pm"));
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        w->FetchTimer->setPeriod(900000);
        w->internetTimer->setMode(plat::Timer::ModeSingle);
        w->internetTimer->setPeriod(900000);
        w->ChangeButtons(true); // the wheel a wake shows
        w->FetchTimer_Action();
        EXPECT_EQ(messages.texts(), c.boxes);
        EXPECT_EQ(globalStuff::autofetch, !c.ends);
        EXPECT_EQ(status().isEmpty(), c.ends) << status().toStdString();
        EXPECT_EQ(w->FetchTimer->mode() == plat::Timer::ModeOff, c.ends);
        EXPECT_EQ(w->internetTimer->mode() == plat::Timer::ModeOff, c.ends);
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_TRUE(w->fetchEsc1->isHidden());
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(TimersTest, AnUpdateTickWithoutANetworkFetchesNothingAndLeavesTheToolbarIdle)
{
    plat::Timer::setScale(0.05);
    for (bool slept : {false, true}) {
        SCOPED_TRACE(slept ? "after a sleep" : "awake");
        lb->AddRow(QStringLiteral("IBM - Intl Business Machines....."));
        check({kIbmRow});
        Reachability::setTestNetworkUp(false);
        globalStuff::onSleep = slept;
        QElapsedTimer took;
        took.start();
        w->FetchTimer_Action();
        // 2 s and 0.5 s after a sleep, 0.5 s otherwise (under the scale).
        // The pauses under test: a call without it returns within a millisecond, so only
        // a stall of the whole pause inside the call could pass this bound.
        EXPECT_GE(took.elapsed(), slept ? 120 : 20);
        EXPECT_FALSE(globalStuff::onSleep);
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_TRUE(messages.texts().isEmpty());
        // The wheel a wake showed goes again: nothing runs.
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
        EXPECT_TRUE(w->TBmain1->TI2->isEnabled());
        EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
    }
}

// 500 ms is the deferred close of the archive window; a page time-out or
// the resume after a wake re-arms the schedule and tests the network again.
TEST_F(TimersTest, AnInternetTickClosesTheArchiveOrResumesByItsPeriodAndAlwaysMarksTheTimeOut)
{
    const struct {
        int period;
        bool closesArchive;
    } cases[] = {{500, true}, {4000, false}, {30000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.period);
        QPointer<ArchiveWindow> archive = ArchiveWindow::instance();
        globalStuff::netconnected = false;
        globalStuff::onSleep = true;
        w->timeOver = false;
        w->internetTimer->setPeriod(c.period);
        w->internetTimer_Action();
        EXPECT_TRUE(w->timeOver);
        EXPECT_EQ(archive.isNull() || !archive->isVisible(), c.closesArchive);
        // ResetTimer clears onSleep, resetSleep tests the network.
        EXPECT_EQ(globalStuff::onSleep, c.closesArchive);
        EXPECT_EQ(globalStuff::netconnected, !c.closesArchive);
        if (!archive.isNull())
            archive->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With no archive window open the close tick opens none.
    ASSERT_FALSE(ArchiveWindow::exists());
    w->internetTimer->setPeriod(500);
    w->internetTimer_Action();
    EXPECT_FALSE(ArchiveWindow::exists());
    EXPECT_TRUE(w->timeOver);
}

TEST_F(TimersTest, ATimedUpdateRunsFromTheTickToTheRepaintedListAndATickMeanwhileStartsNothing)
{
    lb->AddRow(QStringLiteral("IBM - Intl Business Machines....."));
    check({kIbmRow});
    int ticksDuringTheRun = 0;
    onRequest(kIbmPage, [&] {
        ++ticksDuringTheRun;
        w->FetchTimer_Action(); // a re-arm's tick while the page is awaited
    });
    globalStuff::autofetch = true;
    // A short period in place of the schedule's: a scaled-down schedule
    // would scale the run's page time-outs down with it, and the finish
    // re-arms for a real period.
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->FetchTimer->setPeriod(100);
    ASSERT_TRUE(plat::WaitUntil([&] { return status().contains(QStringLiteral("Last Fetch")); }, 20000))
        << status().toStdString();
    globalStuff::autofetch = false;
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    EXPECT_EQ(ticksDuringTheRun, 1);
    EXPECT_EQ(pageRequests().count(QString::fromLatin1(kIbmPage)), 1);
    EXPECT_GE(rowContaining(QStringLiteral("IBM")), 0);
    EXPECT_TRUE(w->fetchPW1->isHidden());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(TimersTest, ActivationHoldsTheEscWatcherOnlyWhileAFetchShows)
{
    w->Event_Activate();
    EXPECT_FALSE(w->aevents);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Main);
    EXPECT_EQ(globalStuff::mSetyear, 2007);
    w->fetchPW1->show();
    w->Event_Activate();
    EXPECT_TRUE(w->aevents);
    w->Event_Deactivate();
    EXPECT_FALSE(w->aevents);
    w->fetchPW1->hide();
}

} // namespace
