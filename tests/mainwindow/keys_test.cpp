// The main window's own keys: Esc cancels what runs on the tab shown and
// leaves the toolbar idle; no key is ever consumed.

#include "MainWindowFixture.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These tests send Esc and other keys to a real main window and check what each leaves behind in
// the global flags, the timers and the toolbar. The fixture shows the window on a fixed screen,
// and press() delivers one key and reports whether it was consumed. A test first puts flags,
// timers and lists into the state of a running fetch, then presses the key, then reads the same
// state back. One window serves all the cases of a test, so each case must set again whatever the
// key may have changed.
struct KeysTest : MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        plat::SetTestScreens({QRect(0, 0, 1600, 1200)}, {});
        w = mainWindow::instance();
        w->show();
    }
    void TearDown() override
    {
        // The network answer is forced through a static call, so it would outlast this test. An
        // empty optional removes it before the base fixture cleans up.
        Reachability::setTestNetworkUp(std::nullopt);
        MainWindowTest::TearDown();
    }
    // Sends the key to the window; true when something accepted it.
    bool press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A Qt event starts out accepted, so false means that the handling explicitly ignored the
        // key. sendEvent returns after the handlers have run, so callers can check the effects at
        // once.
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &event);
        return event.isAccepted();
    }
    void addFetchRow(const QString &text, const QString &posted)
    {
        // Every column gets an empty string and two are then filled, so an empty posted argument
        // gives a row without a posting date.
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = text;
        cells[FetchCell::PostingDate] = posted;
        w->fetchLB->AddRow(cells);
    }
};

TEST_F(KeysTest, EscOnThePortfolioTabCancelsTheQuickQuoteAndIsNotConsumed)
{
    // TI5 is expected on only with a row in the list and the network up: the second case has no
    // row, the third no network.
    struct Case {
        const char *symbol, *name;
        int rows;
        bool network;
        bool fetch; // TI5 afterwards
    } cases[] = {
        {"RY", "   ", 1, true, true}, // blanks only: TI3 off
        {"", "", 0, true, false},
        {"RY", "   ", 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, network " + std::to_string(c.network));
        w->equityTP->setCurrentIndex(0);
        w->equityLB->DeleteAllRows();
        for (int i = 0; i < c.rows; ++i)
            w->equityLB->AddRow(QStringLiteral("RY - Royal Example"));
        w->ed[0]->setText(QString::fromLatin1(c.symbol));
        w->ed[1]->setText(QString::fromLatin1(c.name));
        Reachability::setTestNetworkUp(c.network);
        w->fetchPW0->show();
        w->fetchEsc0->show();
        w->FetchTimer->setMode(plat::Timer::ModeSingle);
        // Flags and timer start at the opposite of the values expected below, so a handler that
        // did nothing would fail the checks.
        globalStuff::KillFetch = false;
        globalStuff::done = false;
        globalStuff::qwkOn = true;

        EXPECT_FALSE(press(Qt::Key_Escape, Qt::ShiftModifier)); // modifiers are not tested

        EXPECT_TRUE(globalStuff::KillFetch);
        EXPECT_TRUE(globalStuff::done);
        EXPECT_FALSE(globalStuff::qwkOn);
        EXPECT_TRUE(w->fetchPW0->isHidden());
        EXPECT_TRUE(w->fetchEsc0->isHidden());
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), c.fetch);
        EXPECT_TRUE(w->TBmain1->TI2->isEnabled());
        EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
    }
}

TEST_F(KeysTest, EscOnTheUpdateTabEndsTheFetchAndSetsTheToolbarByTheList)
{
    w->equityTP->setCurrentIndex(1);
    // The two results depend on different things: save follows checked alone, while fetch needs
    // checked and network together. With the network down, the third case therefore still expects
    // TI3 on but TI5 off.
    struct Case {
        const char *name;
        bool checked;
        bool network;
        bool save, fetch;
    } cases[] = {
        {"fetched rows waiting", true, true, true, true},
        {"nothing checked", false, true, false, false},
        {"network down", true, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->fetchLB->DeleteAllRows();
        addFetchRow(QStringLiteral("IBM Intl Business Machines"), QStringLiteral("2007-01-05"));
        addFetchRow(QStringLiteral("RY Royal Example"), QString());
        addFetchRow(QStringLiteral("Dow Jones Industrial Average"), QStringLiteral("2007-01-05"));
        // Index 0 is the IBM row, so the selection falls on an equity and not on the Dow Jones row
        // at index 2. The TI1 and TI4 checks rest on this.
        w->fetchLB->setListIndex(0);
        globalStuff::countRecords = c.checked ? std::vector<int>{1} : std::vector<int>{};
        Reachability::setTestNetworkUp(c.network);
        globalStuff::autofetch = true;
        w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        w->FetchTimer->setPeriod(900000);
        w->ChangeButtons(true);
        // Cleared last, after ChangeButtons, so that a true value afterwards comes from the key
        // press.
        globalStuff::done = false;

        EXPECT_FALSE(press(Qt::Key_Escape));

        EXPECT_TRUE(globalStuff::done);
        EXPECT_TRUE(w->fetchPW1->isHidden());
        EXPECT_TRUE(w->fetchEsc1->isHidden());
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        // Only the running fetch ends: the schedule stays.
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
        EXPECT_EQ(w->FetchTimer->period(), 900000);
        // One equity row selected: Edit and Remove.
        EXPECT_TRUE(w->TBmain1->TI1->isEnabled());
        EXPECT_TRUE(w->TBmain1->TI4->isEnabled());
        EXPECT_EQ(w->TBmain1->TI3->isEnabled(), c.save);
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), c.fetch);
        EXPECT_TRUE(w->TBmain1->TI2->isEnabled());
        EXPECT_TRUE(w->TBmain1->TI7->isEnabled());
    }
}

TEST_F(KeysTest, OtherKeysPassThroughAndEscReachesTheWindowFromAField)
{
    globalStuff::KillFetch = false;
    for (int key : {int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_Down), int(Qt::Key_5)})
        EXPECT_FALSE(press(key));
    EXPECT_FALSE(globalStuff::KillFetch);

    // A field that does nothing with Esc hands it on to the window.
    ASSERT_TRUE(testsupport::showInFront(w));
    w->ed[2]->setFocus();
    // Unlike press(), which addresses the window directly, this gives the key to the field first,
    // so it also covers the way up through the parent widgets.
    QTest::keyClick(w->ed[2], Qt::Key_Escape);
    EXPECT_TRUE(globalStuff::KillFetch);
}

} // namespace
