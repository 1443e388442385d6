// Tab switching: the pin while a fetch, a quick quote or a bulk removal
// runs, however a tab is chosen and from inside a wait; the save guard;
// entering the update tab in manual mode; the timed fetch's re-arm.

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "FetchRunFixture.h"
#include "MainWindowFixture.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Wait.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "support/FixedClock.h"
#include "support/MessageRecorder.h"
#include "support/GlobalState.h"
#include "support/TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TabsTest : MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w = mainWindow::instance();
        w->show();
        dismissSampleOffer();
        QApplication::processEvents();
    }

    QTabBar *tabs() const { return w->equityTP->tabBar(); }
    void press(int tab) { QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(tab).center()); }
    void wheel(int tab)
    {
        // Down moves to the next tab, up to the previous one.
        const int delta = tab > w->equityTP->currentIndex() ? -120 : 120;
        const QPoint at = tabs()->tabRect(w->equityTP->currentIndex()).center();
        QWheelEvent e(at, tabs()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabs(), &e);
    }
    // Keys go to the page shown, which passes them on to the tab panel.
    void key(Qt::Key k, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(w->equityTP->currentWidget(), k, mods);
    }

    void equityRows()
    {
        w->equityLB->AddRow(QStringList{QStringLiteral("Banks Sector...")});
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = QStringLiteral("RY Royal Bank ..... $1.00");
        cells[EquityCell::EquityId] = QStringLiteral("20080105.093000");
        w->equityLB->AddRow(cells);
        cells[EquityCell::Text] = QStringLiteral("*TD Toronto-Dominion ..... $2.00");
        cells[EquityCell::EquityId] = QStringLiteral("20080105.093001");
        w->equityLB->AddRow(cells);
    }
};

struct Pin {
    const char *what;
    std::function<void(mainWindow *)> set;
    int from; // the tab shown, which the panel stays on
};

const Pin kPins[] = {
    {"fetch running", [](mainWindow *w) { w->fetchPW1->show(); }, 1},
    {"quick quote running", [](mainWindow *w) { w->fetchPW0->show(); }, 0},
    {"bulk removal", [](mainWindow *) { globalStuff::bulkRemove = true; }, 0},
};

struct Way {
    const char *what;
    std::function<void(TabsTest *, int tab)> choose;
    // Qt's tab panel switches this way by itself (Ctrl+Page Up/Down only in
    // some versions; the pin holds it back either way).
    bool qtSwitches = true;
};

const Way kWays[] = {
    {"press", [](TabsTest *t, int tab) { t->press(tab); }},
    {"wheel", [](TabsTest *t, int tab) { t->wheel(tab); }},
    {"ctrl+tab", [](TabsTest *t, int) { t->key(Qt::Key_Tab, Qt::ControlModifier); }},
    {"ctrl+page", [](TabsTest *t, int tab) {
         t->key(tab == 1 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
     }, false},
};

TEST_F(TabsTest, EveryWayOfChoosingATabSwitchesWhenNothingRuns)
{
    for (const Way &way : kWays) {
        if (!way.qtSwitches)
            continue;
        SCOPED_TRACE(way.what);
        w->equityTP->setCurrentIndex(0);
        way.choose(this, 1);
        EXPECT_EQ(w->equityTP->currentIndex(), 1);
        way.choose(this, 0);
        EXPECT_EQ(w->equityTP->currentIndex(), 0);
    }
}

TEST_F(TabsTest, TheRunningWorkPinsItsTabHoweverATabIsChosen)
{
    for (const Pin &pin : kPins) {
        for (const Way &way : kWays) {
            SCOPED_TRACE(std::string(pin.what) + " / " + way.what);
            w->equityTP->setCurrentIndex(pin.from);
            pin.set(w);
            way.choose(this, 1 - pin.from);
            EXPECT_EQ(w->equityTP->currentIndex(), pin.from);
            w->fetchPW0->hide();
            w->fetchPW1->hide();
            globalStuff::bulkRemove = false;
        }
    }
}

TEST_F(TabsTest, ThePinHoldsForPressesThatArriveDuringAFetchsWait)
{
    w->equityTP->setCurrentIndex(1);
    w->ChangeButtons(true);
    w->dt->setText(QStringLiteral("Fetching..."));
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        press(0);
        key(Qt::Key_Tab, Qt::ControlModifier);
        chosen = true;
    });
    // The wait of a page request: a nested event loop.
    ASSERT_TRUE(plat::WaitUntil([&] { return chosen; }, 2000));
    EXPECT_EQ(w->equityTP->currentIndex(), 1);
    EXPECT_EQ(w->dt->text(), QStringLiteral("Fetching..."));
    EXPECT_FALSE(w->dt->isHidden());
}

TEST_F(TabsTest, AChangeWhileTheFetchedRowsAreSavedSwitchesButPreparesNothing)
{
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);
    w->FetchTimer->setPeriod(60000);
    globalStuff::autofetch = true;
    w->fetchLB->AddRow(QStringLiteral("kept"));
    w->savedailyfetch = true;
    press(1);
    EXPECT_EQ(w->equityTP->currentIndex(), 1);
    EXPECT_TRUE(w->dt->isHidden());
    EXPECT_TRUE(w->exchngText->isHidden());
    EXPECT_EQ(w->FetchTimer->period(), 60000);
    ASSERT_EQ(w->fetchLB->ListCount(), 1);
    EXPECT_EQ(w->fetchLB->Cell(0, 0), QStringLiteral("kept"));
}

TEST_F(TabsTest, EnteringTheUpdateTabInManualModeRebuildsTheListFromTheEquityList)
{
    equityRows();
    w->fetchLB->AddRow(QStringLiteral("old row"));
    w->fetchLB->setListIndex(0);
    press(1);
    ASSERT_EQ(w->equityTP->currentIndex(), 1);
    EXPECT_FALSE(w->dt->isHidden());
    EXPECT_FALSE(w->exchngText->isHidden());
    ASSERT_EQ(w->fetchLB->ListCount(), 3);
    EXPECT_EQ(w->fetchLB->Cell(0, 0), QStringLiteral("Banks Sector..."));
    EXPECT_EQ(w->fetchLB->ListIndex(), -1);
    EXPECT_EQ(w->fetchLB->ColumnAlignment(FetchCell::Text), plat::Listbox::AlignLeft);
    EXPECT_EQ(w->fetchLB->Heading(FetchCell::Text), QStringLiteral("List of Equities available for Update"));
    EXPECT_EQ(w->fetchLB->ColumnType(FetchCell::Check), plat::Listbox::TypeCheckBox);
    EXPECT_EQ(w->fetchLB->SortedColumn(), FetchCell::SortKey);
    EXPECT_EQ(w->fetchLB->Column(FetchCell::Check), 80);
    EXPECT_TRUE(w->closeall); // set up for a fetch
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
    EXPECT_TRUE(globalStuff::countRecords.empty());

    // Back on the equity tab with no equity selected, typing goes to the
    // symbol field; the status line and the note go.
    press(0);
    EXPECT_TRUE(w->dt->isHidden());
    EXPECT_TRUE(w->exchngText->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->ed[0]);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TabsTest, EnteringTheUpdateTabKeepsTheRowsOfAFetchRun)
{
    // Fetched rows waiting to be saved, and checked rows not yet fetched.
    for (bool fetched : {true, false}) {
        SCOPED_TRACE(fetched);
        w->equityTP->setCurrentIndex(0);
        w->fetchLB->DeleteAllRows();
        w->fetchLB->setColumnAlignment(FetchCell::Text, plat::Listbox::AlignCenter);
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = QStringLiteral("RY Royal Bank Last Trade: $1.00");
        cells[FetchCell::PostingDate] = fetched ? QStringLiteral("05JAN2009") : QString();
        cells[FetchCell::Fetched] = QStringLiteral("T");
        w->fetchLB->AddRow(cells);
        w->fetchLB->setCellCheck(0, FetchCell::Check, true);
        globalStuff::countRecords = {0};
        globalStuff::localstream = true;
        press(1);
        ASSERT_EQ(w->fetchLB->ListCount(), 1);
        EXPECT_TRUE(w->fetchLB->CellCheck(0, FetchCell::Check));
        EXPECT_EQ(globalStuff::countRecords, std::vector<int>{0});
        EXPECT_TRUE(globalStuff::localstream);
    }
}

TEST_F(TabsTest, ReturningToTheUpdateTabResumesTheTimedFetchWithTheTimeLeft)
{
    FixedClock clock(2009, 1, 5, 10, 0, 0);
    // Timed fetching lasts only while a checked equity is there to fetch:
    // with nothing checked the menu refresh and the fetch panel end it.
    w->fetchLB->DeleteAllRows();
    w->fetchLB->setColumnAlignment(FetchCell::Text, plat::Listbox::AlignCenter);
    w->fetchLB->AddRow(QStringLiteral("RY Royal Bank"));
    w->fetchLB->setCellCheck(0, FetchCell::Check, true);
    globalStuff::countRecords = {0};
    globalStuff::autofetch = true;
    plat::Date next = plat::Clock::now();
    next.setTotalSeconds(next.TotalSeconds() + 900);
    globalStuff::storetime[0] = next;
    w->equityTP->setCurrentIndex(1);
    w->FetchTimer->setMode(plat::Timer::ModeMultiple);

    press(0); // leaving stops the timer only
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    EXPECT_TRUE(globalStuff::autofetch);
    clock.advance(300);
    w->runAfetch = false;
    press(1);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
    EXPECT_EQ(w->FetchTimer->period(), 600000);
    EXPECT_EQ(globalStuff::storetime[1]->TotalSeconds(), 600);
    EXPECT_TRUE(w->runAfetch);
    EXPECT_FALSE(w->dt->text().contains(QStringLiteral("lapsed")));
    EXPECT_TRUE(globalStuff::autofetch);
    EXPECT_EQ(globalStuff::countRecords, std::vector<int>{0});
}

// A checked equity of a served portfolio, so that the timed fetch the tab
// change announces runs when its tick comes.
struct TimedTabsTest : FetchRunTest {
    void press(int tab)
    {
        QTabBar *tabs = w->equityTP->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
};

TEST_F(TimedTabsTest, ALapsedTimedFetchIsAnnouncedAndStartsThreeSecondsLater)
{
    w->equityTP->setCurrentIndex(0);
    lb->setColumnAlignment(FetchCell::Text, plat::Listbox::AlignCenter);
    lb->AddRow(QStringLiteral("IBM - Intl Business Machines....."));
    check({kIbmRow});
    globalStuff::autofetch = true;
    plat::Date next = plat::Clock::now();
    next.setTotalSeconds(next.TotalSeconds() - 1);
    globalStuff::storetime[0] = next;
    plat::Timer::setScale(0.01);
    QSignalSpy ticks(w->FetchTimer, &plat::Timer::Action);
    QElapsedTimer elapsed;
    elapsed.start();
    press(1);
    EXPECT_EQ(w->dt->text(), QStringLiteral("Timer period lapsed...\r Fetching will begin in 3 seconds,"));
    EXPECT_EQ(w->FetchTimer->period(), 3000);
    // The announcement disables the toolbar; the tab change then sets it
    // for the tab, last: Fetch for the checked equity, no Edit without a
    // selected row.
    EXPECT_FALSE(w->TBmain1->TI1->isEnabled());
    EXPECT_TRUE(w->TBmain1->TI5->isEnabled());
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
    // The tick is armed under the scale; the run's page waits keep their
    // real time-outs.
    plat::Timer::setScale(1.0);
    ASSERT_TRUE(plat::WaitUntil([&] { return status().contains(QStringLiteral("Last Fetch")); }, 20000))
        << status().toStdString();
    globalStuff::autofetch = false;
    w->FetchTimer->setMode(plat::Timer::ModeOff);
    EXPECT_GE(ticks.count(), 1);
    // The three seconds under test (30 ms here): a start without them passes
    // only by a stall of the whole wait.
    EXPECT_GE(elapsed.elapsed(), 25);
    EXPECT_EQ(pageRequests().count(QString::fromLatin1(kIbmPage)), 1);
    EXPECT_GE(rowContaining(QStringLiteral("IBM - Intl Business Machines... Last Trade:")), 0) << listing();
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
