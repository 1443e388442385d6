// Timed auto-fetch: the switch and its status texts, the re-arm after a
// run, and the resume after an interruption.

#include "FetchRunFixture.h"

namespace {
// A row in the update list, so the schedule has something to fetch.
void oneRow(plat::Listbox *lb)
{
    // The list is emptied first so that repeated calls from a case loop leave exactly one row
    // instead of adding one per case.
    lb->DeleteAllRows();
    lb->AddRow(QStringLiteral("IBM - Intl Business Machines....."));
}
} // namespace

// A period unit is 900 seconds, so with the clock at 4:05pm a period of 1 gives 4:20pm, 3 gives
// 4:50pm and 4 gives 5:05pm. An empty status or a note about a history run is replaced by the
// "Next Fetch" line. Other text is kept: carriage returns at its ends go, and the "(next @...)"
// note follows after a single one.
TEST_F(FetchRunTest, TurningOnWritesTheNextFetchTime)
{
    const struct {
        const char *status;
        int period;
        const char *expected;
    } cases[] = {
        {"", 1, "\rNext Fetch @... 4:20pm"},
        {"\rIncomplete History: Timed Out...", 1, "\rNext Fetch @... 4:20pm"},
        {"\rFetching of History Complete", 2, "\rNext Fetch @... 4:35pm"},
        {"\rLast Fetch... Jun 15, 2007 - 4:05pm...", 3, "Last Fetch... Jun 15, 2007 - 4:05pm...\r(next @... 4:50pm)"},
        {"Some note\r", 4, "Some note\r(next @... 5:05pm)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        oneRow(lb);
        // StartAutofetch is a toggle and the previous case left the schedule on, so without this
        // reset every second case would turn it off.
        globalStuff::autofetch = false;
        globalStuff::settimeperiod = c.period;
        w->runAfetch = false;
        w->dt->setText(QString::fromUtf8(c.status));
        w->StartAutofetch();
        EXPECT_EQ(status(), QString::fromUtf8(c.expected));
        EXPECT_TRUE(globalStuff::autofetch);
        EXPECT_TRUE(w->runAfetch);
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
        // The timer counts milliseconds: a period of 3 gives 2,700,000, which is 45 minutes.
        EXPECT_EQ(w->FetchTimer->period(), c.period * 900000);
        // This is an ASSERT because the next line dereferences the stored time. That time is
        // compared in seconds, so a period of 2 must lie exactly 1800 ahead, and the clock has to
        // stand still between the call and the check.
        ASSERT_TRUE(globalStuff::storetime[0]);
        EXPECT_EQ(globalStuff::storetime[0]->TotalSeconds() - plat::Clock::now().TotalSeconds(), c.period * 900);
    }
}

// 23:50 plus one quarter hour crosses into the next day, and hour 0 has to be written as 12 with
// "am". The period is not set here, so the expected time rests on a starting value of 1.
TEST_F(FetchRunTest, TurningOnBeforeMidnightShowsTheMorningTime)
{
    clock->set(plat::Date(2007, 6, 15, 23, 50));
    oneRow(lb);
    w->StartAutofetch();
    EXPECT_EQ(status(), QStringLiteral("\rNext Fetch @... 12:05am"));
}

// Turning off undoes both layouts that turning on writes. A status that is only the "Next Fetch"
// line becomes empty, while a "(next @...)" note is cut after its carriage return and the text
// before it gets a leading carriage return again.
TEST_F(FetchRunTest, TurningOffTakesTheNoteOffTheStatus)
{
    const struct {
        const char *status;
        const char *expected;
    } cases[] = {
        {"\rNext Fetch @... 4:20pm", ""},
        {"Last Fetch... Jun 15, 2007 - 4:05pm...\r(next @... 4:20pm)", "\rLast Fetch... Jun 15, 2007 - 4:05pm...\r"},
        // Neither note: the text stays, on its own line.
        {"\rIncomplete History: Timed Out...", "\rIncomplete History: Timed Out..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        oneRow(lb);
        globalStuff::autofetch = true;
        // The timer has to run beforehand, or the ModeOff check below would pass without the
        // switch doing anything.
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        w->dt->setText(QString::fromUtf8(c.status));
        w->StartAutofetch();
        EXPECT_EQ(status(), QString::fromUtf8(c.expected));
        EXPECT_FALSE(globalStuff::autofetch);
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// With a timed-out run on the status line the switch turns nothing off and
// shows nothing; only a schedule that is off with rows to fetch turns on.
TEST_F(FetchRunTest, ATimedOutStatusLeavesTheScheduleAlone)
{
    const struct {
        bool on;
        bool empty;
    } cases[] = {{true, false}, {true, true}, {false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " empty " << c.empty);
        lb->DeleteAllRows();
        if (!c.empty)
            oneRow(lb);
        globalStuff::autofetch = c.on;
        // Timer and flag start in agreement, so the checks below catch a change in either
        // direction: a schedule stopped while on, or started while off.
        w->FetchTimer->setMode(c.on ? plat::Timer::ModeMultiple : plat::Timer::ModeOff);
        w->dt->setText(QStringLiteral("\rIncomplete Fetch: Timed Out..."));
        w->runAfetch = false;
        w->StartAutofetch();
        // runAfetch is set even on this path, although the schedule, the timer and the status stay
        // as they were.
        EXPECT_TRUE(w->runAfetch);
        EXPECT_EQ(globalStuff::autofetch, c.on);
        EXPECT_EQ(w->FetchTimer->mode(), c.on ? plat::Timer::ModeMultiple : plat::Timer::ModeOff);
        EXPECT_EQ(status(), QStringLiteral("\rIncomplete Fetch: Timed Out..."));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(FetchRunTest, NoTurningOnAfterAFailedRequestOrWithAnEmptyList)
{
    // A row is present, so the empty list cannot be what keeps the schedule off in this half;
    // streamerr is the only cause.
    oneRow(lb);
    globalStuff::streamerr = true;
    // The timer starts out running to show that a refused switch-on also stops it, not merely that
    // it fails to start it.
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->StartAutofetch();
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    EXPECT_TRUE(messages.texts().isEmpty());

    // The error flag is cleared so that the empty list is the only reason left, and the refusal
    // now comes with a box.
    globalStuff::streamerr = false;
    lb->DeleteAllRows();
    w->fetchPW1->show();
    w->StartAutofetch();
    EXPECT_EQ(messages.last(), QStringLiteral("Brackwell\rMissing Information\r\rThere are no records in the Update "
                                              "Equities Utility listbox to be fetched."));
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_TRUE(w->fetchPW1->isHidden()); // ended through EscFetch
}

// With the schedule on, this call would normally take the turning-off path. With the network
// reported down, both the flag and the note must survive it.
TEST_F(FetchRunTest, WithoutNetworkTurningOffChangesNothing)
{
    Reachability::setTestNetworkUp(false);
    oneRow(lb);
    globalStuff::autofetch = true;
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->dt->setText(QStringLiteral("\rNext Fetch @... 4:20pm"));
    w->StartAutofetch();
    EXPECT_TRUE(globalStuff::autofetch);
    EXPECT_EQ(status(), QStringLiteral("\rNext Fetch @... 4:20pm"));
}

// After a complete timed run the timer runs a full period from the end of
// the run, and the status names the next time.
TEST_F(FetchRunTest, ACompleteRunReArmsTheSchedule)
{
    globalStuff::autofetch = true;
    check({kIbmRow});
    w->DoSomeFetch();
    // Both times come from the end of the run at 4:05pm: the finished run is dated with it, and
    // one period of 900 seconds later gives 4:20pm.
    EXPECT_EQ(status(), QStringLiteral("Last Fetch... Jun 15, 2007 - 4:05pm...\r(next @... 4:20pm)"));
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
    EXPECT_EQ(w->FetchTimer->period(), 900000);
    EXPECT_TRUE(globalStuff::autofetch);
}

// The new period is the stored next fetch minus now. 90 seconds left gives 90000 ms, and nothing
// left gives a 3000 ms countdown with its own status text. 7200 seconds is more than a whole
// period of one quarter hour, so it is cut to 900000 ms.
TEST_F(FetchRunTest, ResetTimerResumesForTheTimeLeft)
{
    const struct {
        const char *name;
        int tab;
        bool autofetch;
        qint64 ahead; // seconds to the stored next fetch
        int period;   // expected period, 0: timers untouched
    } cases[] = {
        {"portfolio tab", 0, true, 90, 0},
        {"auto-fetch off", 1, false, 90, 0},
        {"90 seconds left", 1, true, 90, 90000},
        {"lapsed", 1, true, 0, 3000},
        {"clock set back", 1, true, 7200, 900000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->equityTP->setCurrentIndex(c.tab);
        globalStuff::autofetch = c.autofetch;
        globalStuff::onSleep = true;
        plat::Date next = plat::Clock::now();
        next.setTotalSeconds(next.TotalSeconds() + c.ahead);
        globalStuff::storetime[0] = next;
        w->FetchTimer->setMode(plat::Timer::ModeOff);
        // No case expects 12345, so finding it afterwards proves that the timer was not touched.
        w->FetchTimer->setPeriod(12345);
        w->dt->setText(QStringLiteral("note"));
        w->TBmain1->TI5->setEnabled(true);
        w->runAfetch = false;
        globalStuff::ResetTimer();

        // onSleep survives only on the portfolio tab. With auto-fetch off it is cleared all the
        // same, although the timer stays untouched.
        EXPECT_EQ(globalStuff::onSleep, c.tab == 0);
        if (c.period == 0) {
            EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
            EXPECT_EQ(w->FetchTimer->period(), 12345);
            continue;
        }
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
        EXPECT_EQ(w->FetchTimer->period(), c.period);
        const bool lapsed = c.ahead == 0;
        // runAfetch starts false and TI5 enabled, so a lapsed period must disable TI5 and leave
        // runAfetch false, while a resumed one must set runAfetch and keep TI5 enabled.
        EXPECT_EQ(w->runAfetch, !lapsed);
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), !lapsed);
        EXPECT_EQ(status(), lapsed ? QStringLiteral("Timer period lapsed...\r Fetching will begin in 3 seconds,")
                                   : QStringLiteral("note"));
    }
}
