/*
 * Checks the main window as a whole: how it is built, how the update tab moves between fetching
 * and idle, and how the equity list is filled from the database. The tests work on the one window
 * from mainWindow::instance(), fetched and shown after the base fixture is ready. That window
 * shares its state with the flags in globalStuff, so a test first sets up the busy state and then
 * calls the code that has to end it. The timer test runs on a shortened clock and waits for a real
 * tick.
 */
#include "mainwindow/EquityCells.h"
#include "menus/TBmain.h"
#include "MainWindowFixture.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "support/GlobalState.h"
#include "support/TempDataFolder.h"

#include <QAction>
#include <QGuiApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct ShellTest : MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w = mainWindow::instance();
        w->show();
    }

    // TI6 is not in this list, so the tests here say nothing about it.
    QList<QAction *> mainItems() const
    {
        return {w->TBmain1->TI1, w->TBmain1->TI2, w->TBmain1->TI3,
                w->TBmain1->TI4, w->TBmain1->TI5, w->TBmain1->TI7};
    }
};

TEST_F(ShellTest, MainWindowIsMadeOnceWithItsTabsAndLists)
{
    EXPECT_EQ(mainWindow::instance(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Brackwell"));
    EXPECT_EQ(w->equityTP->count(), 2);
    EXPECT_EQ(w->equityTP->tabText(0), QStringLiteral("Equity Portfolio"));
    EXPECT_EQ(w->equityTP->tabText(1), QStringLiteral("Fetching Equties"));
    EXPECT_EQ(w->equityLB->parentWidget(), w->equityPage);
    EXPECT_EQ(w->fetchLB->parentWidget(), w->fetchPage);
    EXPECT_EQ(w->fetchEsc1->text(), QStringLiteral("<esc> to cancel"));
    // isHidden() looks at the wheel's own state and not at its parents, so the check holds
    // whichever tab is in front. isVisible() would also be false just because the tab is behind.
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_TRUE(w->fetchPW1->isHidden());
}

TEST_F(ShellTest, ChangeButtonsDisablesTheToolbarAndShowsTheWheelOnlyWhenAskedTo)
{
    // The argument decides only about the wheel and its caption. The toolbar is disabled either
    // way.
    w->ChangeButtons(false);
    EXPECT_TRUE(w->fetchPW1->isHidden());
    for (QAction *a : mainItems())
        EXPECT_FALSE(a->isEnabled());
    w->ChangeButtons(true);
    EXPECT_FALSE(w->fetchPW1->isHidden());
    EXPECT_FALSE(w->fetchEsc1->isHidden());
}

TEST_F(ShellTest, ResetManualAndEscFetchReturnTheUpdateTabToIdle)
{
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "ResetManual" : "EscFetch");
        w->ChangeButtons(true);
        w->internetTimer->setMode(plat::Timer::ModeSingle);
        w->dt->setText(QStringLiteral("Fetching"));
        // Qt keeps override cursors on a stack. One is pushed here, so a null cursor afterwards
        // means it was taken off again.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        globalStuff::done = false;
        globalStuff::autofetch = true;
        if (reset)
            w->ResetManual();
        else
            w->EscFetch();
        EXPECT_TRUE(globalStuff::done);
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_TRUE(w->fetchEsc1->isHidden());
        EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Only the reset clears the status line and the automatic fetching.
        EXPECT_EQ(w->dt->text().isEmpty(), reset);
        EXPECT_EQ(globalStuff::autofetch, !reset);
    }
}

TEST_F(ShellTest, StatusLineKeepsTheProgramsSeparatorAndShowsLineBreaks)
{
    w->dt->setText(QStringLiteral("Last Fetch...\rNext Fetch @..."));
    EXPECT_EQ(w->dt->text(), QStringLiteral("Last Fetch...\rNext Fetch @..."));
    // The qualified call reads the text the label really draws. The label's own text() returns
    // what the program set, with its "\r".
    EXPECT_EQ(w->dt->QLabel::text(), QStringLiteral("Last Fetch...\nNext Fetch @..."));
}

TEST_F(ShellTest, LoadBaseListsEveryEquityButTheJournal)
{
    // OpenOrCreate takes the file to open from InDbName, so the name is set first.
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    const std::pair<const char *, const char *> rows[] = {
        {"RY - Royal Example", "20080105.093000"},
        {"JOURNAL", "00000000.000000"},
        {"T.TO - Example Telecom", "20080105.093001"},
    };
    for (const auto &[description, id] : rows)
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, equityIDDB) values (?, ?)"),
            {QString::fromLatin1(description), QString::fromLatin1(id)});
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity"));
    // This row must be gone after LoadBase. The count of three is the header and the two equities,
    // without the old row and without the journal.
    w->equityLB->AddRow(QStringLiteral("old row"));
    w->LoadBase(*rs);
    // Both under the header of the equities without a sector.
    ASSERT_EQ(w->equityLB->ListCount(), 3);
    EXPECT_EQ(w->equityLB->Cell(0, EquityCell::Text), QStringLiteral("No Associated Sector..."));
    EXPECT_EQ(w->equityLB->Cell(1, EquityCell::EquityId), QStringLiteral("20080105.093000"));
    EXPECT_TRUE(w->equityLB->Cell(2, EquityCell::Text).startsWith(QStringLiteral("T.TO - Example Telecom .....")));
}

TEST_F(ShellTest, InternetTimerTickResumesAfterAPageTimeOutOrAWake)
{
    // A tick of 500 ms belongs to the archive window and resumes nothing
    // (the timers tests cover it). The resume acts on the update tab, where
    // the schedule lives.
    w->equityTP->setCurrentIndex(1);
    // A period of 30000 could not pass within the wait's limit of 2000. Scaled by 0.01 it comes to
    // 300.
    plat::Timer::setScale(0.01);
    for (int period : {4000, 30000}) {
        SCOPED_TRACE(period);
        // Both flags are put back for each period, so the second pass cannot succeed on what the
        // first one left.
        globalStuff::onSleep = true;
        w->timeOver = false;
        w->internetTimer->setMode(plat::Timer::ModeSingle);
        w->internetTimer->setPeriod(period);
        ASSERT_TRUE(plat::WaitUntil([this] { return w->timeOver; }, 2000));
        EXPECT_FALSE(globalStuff::onSleep);
    }
    globalStuff::onSleep = false;
}

} // namespace
