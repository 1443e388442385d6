// The update tab's states around a run: Esc through the window and through
// the key watcher, the suspension for a sleep, busy, the full reset; the
// network and wake reset and the Clear command on each tab.

#include "FetchRunFixture.h"

#include "menus/SearchFieldToolbarItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {
// The order matters: the Clear test compares these six actions by index with its table of expected
// states. TI6 is not among them, so loops over this list do not touch it.
QList<QAction *> items(TBmain *bar)
{
    return {bar->TI1, bar->TI2, bar->TI3, bar->TI4, bar->TI5, bar->TI7};
}
} // namespace

TEST_F(FetchRunTest, EscFetchSelectsTheFirstRowPastTheSectorRows)
{
    // The expected selection is the first row that is not a sector heading: with two headings
    // before IBM it is index 2, with one it is index 1. The last case has no such row, and the
    // walk must stay inside the list.
    const struct {
        QStringList rows;
        bool checked;
        int selected;
    } cases[] = {
        {{"Energy Sector...", "Technology Sector...", "IBM - Intl"}, true, 2},
        {{"Energy Sector...", "IBM - Intl"}, false, 1},
        // Only sector rows: the walk stops at the last one.
        {{"Energy Sector...", "Technology Sector..."}, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows.join('|').toStdString());
        lb->DeleteAllRows();
        for (const QString &r : c.rows)
            lb->AddRow(r);
        // The state goes on the last row and is written even when false, so each case sets it
        // explicitly.
        lb->setCellCheck(lb->LastIndex(), FetchCell::Check, c.checked);
        // A placeholder heading makes the rewrite visible. Only the cases with nothing checked go
        // on to test the heading.
        lb->setHeading(FetchCell::Text, QStringLiteral("other"));
        // These three flags are set to the opposite of what is expected after EscFetch, so a call
        // that left them alone would fail.
        globalStuff::onSleep = true;
        w->closeall = true;
        w->runAfetch = false;
        w->EscFetch();
        EXPECT_EQ(lb->ListIndex(), c.selected);
        if (!c.checked) {
            EXPECT_EQ(lb->Heading(FetchCell::Text), QStringLiteral("List of Equities available for Update"));
        }
        EXPECT_FALSE(w->closeall);
        EXPECT_TRUE(w->runAfetch);
        EXPECT_FALSE(globalStuff::onSleep);
    }
}

TEST_F(FetchRunTest, EscFetchLeavesTheScheduleAlone)
{
    // The flag, the timer mode and the status text are what must survive EscFetch. The heading is
    // still rewritten, which shows that the call did its work.
    globalStuff::autofetch = true;
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->dt->setText(QStringLiteral("kept"));
    w->EscFetch();
    EXPECT_TRUE(globalStuff::autofetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
    EXPECT_EQ(status(), QStringLiteral("kept"));
    EXPECT_EQ(lb->Heading(FetchCell::Text), QStringLiteral("List of Equities available for Update"));
}

TEST_F(FetchRunTest, EndFetchRewritesTheStatusAndMarksTheEsc)
{
    // For a history fetch the old text is replaced outright, with a leading \r only when
    // auto-fetch is off. Otherwise the text is cut at " - " and gets a \r in front: "\r12 secs
    // Elapsed - 2 to go" becomes "\r\r12 secs  Elapsed". Without that separator nothing of the old
    // text is kept and only the \r remains.
    const struct {
        const char *name;
        bool history;
        bool autofetch;
        const char *before;
        const char *after;
        bool historyMarks;
    } cases[] = {
        {"history, auto-fetch on", true, true, "x", "Interrupted Fetch of History", true},
        {"history, auto-fetch off", true, false, "x", "\rInterrupted Fetch of History", true},
        {"progress", false, false, "\r12 secs  Elapsed - 2 to go", "\r\r12 secs  Elapsed", false},
        {"no progress", false, false, "\rFetching.... 1/ 3", "\r", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lb->DeleteAllRows();
        lb->AddRow(QStringLiteral("row"));
        globalStuff::gthist = c.history;
        globalStuff::autofetch = c.autofetch;
        w->dt->setText(QString::fromUtf8(c.before));
        // The marks start out false and closeall true, so that each value checked below has to
        // come from endFetch.
        w->shortonce = false;
        w->eqfin = false;
        w->shortcircuit = false;
        w->closeall = true;
        globalStuff::done = false;
        w->endFetch();
        EXPECT_EQ(status(), QString::fromUtf8(c.after));
        EXPECT_TRUE(globalStuff::done);
        EXPECT_FALSE(w->closeall);
        // Set for either kind of fetch, whereas shortonce and eqfin are raised for history alone.
        EXPECT_TRUE(w->shortcircuit);
        EXPECT_EQ(w->shortonce, c.historyMarks);
        EXPECT_EQ(w->eqfin, c.historyMarks);
    }
    globalStuff::gthist = false;
}

TEST_F(FetchRunTest, EndFetchOffTheUpdateListOnlyShowsThePortfolio)
{
    // Hiding the window is what sends endFetch down its other path. The flags start as in the test
    // above, but here they must come through unchanged and only the tab moves.
    w->hide();
    w->closeall = true;
    globalStuff::done = false;
    lb->AddRow(QStringLiteral("row"));
    w->endFetch();
    EXPECT_EQ(w->equityTP->currentIndex(), 0);
    EXPECT_TRUE(w->closeall);
    EXPECT_FALSE(globalStuff::done);
    EXPECT_FALSE(w->shortcircuit);
}

TEST_F(FetchRunTest, DemandSleepSuspendsTheSchedule)
{
    // Three outcomes are told apart: off the update tab only the timer stops; on it onSleep is set
    // as well; and with auto-fetch on, the remaining time is stored and runAfetch cleared too.
    const struct {
        const char *name;
        int tab;
        bool autofetch;
    } cases[] = {{"portfolio", 0, true}, {"update, off", 1, false}, {"update, on", 1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->equityTP->setCurrentIndex(c.tab);
        globalStuff::autofetch = c.autofetch;
        globalStuff::onSleep = false;
        w->runAfetch = true;
        plat::Date next = plat::Clock::now();
        // Puts the next fetch 600 seconds ahead. The exact 600 expected below needs the clock to
        // read the same here and inside DemandSleep.
        next.setTotalSeconds(next.TotalSeconds() + 600);
        globalStuff::storetime[0] = next;
        // Emptied in each round, so a value found afterwards was stored by this call and not left
        // from an earlier case.
        globalStuff::storetime[1].reset();
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        w->DemandSleep();
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
        EXPECT_EQ(globalStuff::onSleep, c.tab == 1);
        EXPECT_EQ(w->runAfetch, !(c.tab == 1 && c.autofetch));
        EXPECT_EQ(globalStuff::storetime[1].has_value(), c.tab == 1 && c.autofetch);
        // EXPECT does not stop the test, so the optional is tested again before it is
        // dereferenced.
        if (globalStuff::storetime[1]) {
            // The second slot holds the time left until the next fetch, not a time of day.
            EXPECT_EQ(globalStuff::storetime[1]->TotalSeconds(), 600);
        }
        // The suspension leaves the auto-fetch flag and the planned time in the first slot as they
        // were, so the schedule is paused and not cancelled.
        EXPECT_EQ(globalStuff::autofetch, c.autofetch);
        EXPECT_EQ(*globalStuff::storetime[0], next);
    }
}

// The run state of ResetManual: the schedule off, the list back from the
// equity list, Fetch by the check set from before the reset.
TEST_F(FetchRunTest, ResetManualEndsEverything)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        // Has to be set before the reset, because ResetManual decides from this set whether Fetch
        // is usable.
        globalStuff::countRecords = checked ? std::vector<int>{kIbmRow} : std::vector<int>{};
        globalStuff::autofetch = true;
        globalStuff::setupFetch = true;
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        // Called before the reset so that the button states and the hidden wheel checked below are
        // the ones ResetManual leaves.
        w->ChangeButtons(true);
        w->dt->setText(QStringLiteral("Fetching"));
        w->ResetManual();
        EXPECT_EQ(status(), QString());
        EXPECT_FALSE(globalStuff::autofetch || globalStuff::setupFetch || globalStuff::localstream);
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
        EXPECT_TRUE(w->TBmain1->TI2->isEnabled());
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), checked);
        EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_EQ(rows(), w->equityLB->ListCount());
        EXPECT_TRUE(w->closeall); // as the set-up leaves it
    }
    // With a record checked but the network down, Fetch must stay off: both conditions are needed.
    Reachability::setTestNetworkUp(false);
    globalStuff::countRecords = {kIbmRow};
    w->ResetManual();
    EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
}

TEST_F(FetchRunTest, ChangeButtonsOffLeavesTheWheel)
{
    w->ChangeButtons(false);
    EXPECT_TRUE(w->fetchPW1->isHidden());
    for (QAction *a : items(w->TBmain1))
        EXPECT_FALSE(a->isEnabled());
}

TEST_F(FetchRunTest, ResetSleepFollowsTheNetworkOnEachTab)
{
    // On the portfolio tab Fetch follows the network alone, even with nothing checked. On the
    // update tab it needs both the network and a checked record, so either one missing turns it
    // off.
    const struct {
        const char *name;
        int tab;
        bool network;
        bool checked;
        bool fetch; // Fetch and the symbol check enabled afterwards
    } cases[] = {
        {"portfolio, network down", 0, false, false, false},
        {"portfolio, network up", 0, true, false, true},
        {"update, nothing checked", 1, true, false, false},
        {"update, checked", 1, true, true, true},
        {"update, checked, network down", 1, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->equityTP->setCurrentIndex(c.tab);
        Reachability::setTestNetworkUp(c.network);
        lb->DeleteAllRows();
        lb->AddRow(QStringLiteral("IBM - Intl"));
        lb->AddRow(QStringLiteral("Technology Sector..."));
        // Both lists get a selection, to show that the reset drops the one in the equity list on
        // the portfolio tab and keeps the one in the update list.
        lb->setListIndex(0);
        w->equityLB->setListIndex(1);
        globalStuff::countRecords = c.checked ? std::vector<int>{kIbmRow} : std::vector<int>{};
        // Everything starts disabled, so any action found enabled afterwards was enabled by the
        // reset.
        for (QAction *a : items(w->TBmain1))
            a->setEnabled(false);
        globalStuff::resetSleep();
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), c.fetch);
        EXPECT_EQ(w->checkBV->isEnabled(), c.fetch);
        // Expected in every case, including those with the network down.
        EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
        if (c.tab == 0) {
            EXPECT_EQ(globalStuff::netconnected, c.network);
            EXPECT_EQ(w->equityLB->ListIndex(), -1);
            EXPECT_FALSE(w->TBmain1->TI1->isEnabled());
            EXPECT_FALSE(w->TBmain1->TI2->isEnabled());
        } else {
            EXPECT_EQ(lb->ListIndex(), 0); // the selection stays
            EXPECT_TRUE(w->TBmain1->TI1->isEnabled());
            EXPECT_TRUE(w->TBmain1->TI2->isEnabled());
        }
    }
}

TEST_F(FetchRunTest, ClearOnTheUpdateTabRebuildsTheListInManualMode)
{
    // A row that already has a price makes the rebuild visible: no "Last Trade:" text may be left
    // once the list is back.
    lb->AddRow(QStringLiteral("IBM - Intl Business Machines... Last Trade: $125.50"));
    lb->setCell(0, FetchCell::PostingDate, QStringLiteral("15JUN2007"));
    globalStuff::countRecords = {kIbmRow};
    globalStuff::autofetch = true;
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->dt->setText(QStringLiteral("\rNext Fetch @... 4:20pm"));
    w->searchField->setText(QStringLiteral("IBM"));
    // The command acts by the current tab. This test does not choose one, so it relies on the
    // window starting on the update tab.
    globalStuff::clearReset();

    EXPECT_TRUE(w->searchField->Text().isEmpty());
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
    EXPECT_EQ(rows(), w->equityLB->ListCount());
    EXPECT_EQ(rowsContaining("Last Trade:"), 0);
    EXPECT_TRUE(globalStuff::countRecords.empty());
    // In the order of items(): after a clear only TI2 and TI7 are enabled. Fetch is off because
    // the check set has just been emptied.
    const bool enabled[] = {false, true, false, false, false, true};
    const QList<QAction *> bar = items(w->TBmain1);
    for (int i = 0; i < bar.size(); ++i)
        EXPECT_EQ(bar[i]->isEnabled(), enabled[i]) << i;
}

TEST_F(FetchRunTest, ClearOnThePortfolioTabResetsTheEditorOnly)
{
    // The tab must be changed before the clear, since it decides which half of the window is
    // reset.
    w->equityTP->setCurrentIndex(0);
    // This row and the status text below belong to the update tab and must outlast a clear made
    // from the portfolio tab.
    lb->AddRow(QStringLiteral("kept row"));
    w->dt->setText(QStringLiteral("kept"));
    w->ed[0]->setText(QStringLiteral("IBM"));
    w->ed[0]->setReadOnly(true);
    w->ed[3]->setText(QStringLiteral("12.50"));
    w->targCB->setChecked(true);
    w->quickGB->setTitle(QStringLiteral("DJIA"));
    // The first three entries are blanked in place and the fourth is kept, so the list still has
    // four entries afterwards.
    globalStuff::CheckEquity = QStringList{"IBM", "Intl", "t", "kept"};
    globalStuff::qwkOn = true;
    w->searchField->setText(QStringLiteral("IBM"));
    globalStuff::clearReset();

    EXPECT_TRUE(w->searchField->Text().isEmpty());
    EXPECT_EQ(text(0), QStringLiteral("kept row"));
    EXPECT_EQ(status(), QStringLiteral("kept"));
    EXPECT_TRUE(w->ed[0]->text().isEmpty());
    EXPECT_FALSE(w->ed[0]->isReadOnly());
    // This field goes back to "0", unlike the first one, which becomes empty and editable again.
    EXPECT_EQ(w->ed[3]->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->targCB->isChecked());
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("Quick Fetch"));
    EXPECT_EQ(globalStuff::quickVars.value(5), QStringLiteral("delayed @ source"));
    EXPECT_EQ(globalStuff::CheckEquity, (QStringList{"", "", "", "kept"}));
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_TRUE(globalStuff::done);
    EXPECT_TRUE(w->TBmain1->TI5->isEnabled()); // rows in the equity list, network up
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
}
