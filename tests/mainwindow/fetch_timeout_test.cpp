// A page that never comes: the time-out of each setting ends the run with
// its status, its box, the run's equities back unfetched, and the schedule
// off.

#include "FetchRunFixture.h"

#include "mainwindow/FetchButtons.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "support/EventTurns.h"
#include "support/WhenShown.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {
QString timeoutBox(int seconds)
{
    return QStringLiteral("Brackwell\rInformation\r\rThe server you are attempting to reach seems to be unavailable or "
                          "is busy.  The 'Timeout Setting' of %1 seconds has been reached and the connection "
                          "terminated.\rThis setting can be increased from the Update Menu....... 'Session "
                          "Settings-Internet Timeout Setting' to a maximum of 45 seconds.\rThis preference can be "
                          "permanently set to 15, 30 or 45 seconds in Brackwell-Preferences.")
        .arg(seconds);
}
} // namespace

TEST_F(FetchRunTest, ATimeOutAtEachSettingEndsTheRunIncomplete)
{
    const struct {
        const char *setting;
        int seconds;
        bool autofetch;
    } cases[] = {{"0", 15, false}, {"1", 30, true}, {"2", 45, false}};
    plat::Timer::setScale(0.002);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        messages.clear();
        globalStuff::svInt = QString::fromLatin1(c.setting);
        globalStuff::autofetch = c.autofetch;
        if (c.autofetch)
            w->FetchTimer->setMode(plat::Timer::ModeMultiple);
        // The first equity's page never comes.
        server.serveHanging(kXyzPage);
        check({kXyzRow, kIbmRow});
        w->DoSomeFetch();

        EXPECT_EQ(status(), QStringLiteral("\rIncomplete Fetch: Timed Out..."));
        EXPECT_EQ(messages.texts(), QStringList{timeoutBox(c.seconds)});
        // No index rows; the run's equities again, unfetched and unchecked.
        ASSERT_EQ(equityRows(), 2) << listing();
        EXPECT_FALSE(anyChecked());
        EXPECT_EQ(rowsContaining("Last Trade:"), 0);
        EXPECT_EQ(text(rowContaining("XYZ")), QStringLiteral("XYZ - Xyz Energy .....   12.00"));
        const int ibm = rowContaining("IBM");
        EXPECT_EQ(lb->Cell(ibm, FetchCell::Market), QStringLiteral("2"));
        EXPECT_EQ(lb->Cell(ibm, FetchCell::Target), QStringLiteral("140.5"));
        EXPECT_EQ(lb->Cell(ibm, FetchCell::SortKey), QStringLiteral("*IBM - Intl Business Machines"));
        EXPECT_EQ(lb->Cell(ibm, FetchCell::SectorName), QStringLiteral("Technology"));
        EXPECT_EQ(lb->Cell(ibm, FetchCell::ListRow), QString::number(kIbmRow));
        EXPECT_TRUE(lb->Cell(ibm, FetchCell::Fetched).isEmpty());
        EXPECT_TRUE(globalStuff::countRecords.empty());
        EXPECT_FALSE(globalStuff::autofetch);
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
        EXPECT_EQ(w->internetTimer->mode(), plat::Timer::ModeOff);
        EXPECT_FALSE(w->TBmain1->TI5->isEnabled());
        EXPECT_FALSE(globalStuff::stopexchange);
        EXPECT_TRUE(globalStuff::stream.isNull());
        // Timed fetching is off and nothing is checked: a later menu refresh
        // finds no schedule to end and keeps the outcome.
        EnableMenuItems();
        EXPECT_EQ(status(), QStringLiteral("\rIncomplete Fetch: Timed Out..."));
        server.serve(kXyzPage, pages::yahooPage(0));
        w->aevents.reset();
    }
}

// An all-equities run that times out gives the equity list back whole.
TEST_F(FetchRunTest, AnAllEquitiesTimeOutReloadsTheEquityList)
{
    plat::Timer::setScale(0.002);
    server.serveHanging(kXyzPage);
    w->DoAllFetch();

    EXPECT_EQ(status(), QStringLiteral("\rIncomplete Fetch: Timed Out..."));
    EXPECT_EQ(rows(), w->equityLB->ListCount());
    EXPECT_EQ(rowsContaining("Last Trade:"), 0);
    EXPECT_FALSE(globalStuff::setupFetch);
    EXPECT_FALSE(w->aevents);
}

// A run whose pages never come, started by the Fetch button or by the tick
// of timed fetching: its time-out status stays on the status line while the
// box is open (the box in front, the menus refreshed for it, the panel
// painted again without its wheel) and after OK. Timed fetching is off
// afterwards, its item greyed with nothing checked.
TEST_F(FetchRunTest, ATimedOutRunKeepsItsStatusWhileItsBoxIsOpenAndAfter)
{
    const QString timedOut = QStringLiteral("\rIncomplete Fetch: Timed Out...");
    Reachability::setTestNetworkUp(true);
    for (const char *page : {kXyzPage, kIbmPage, kVodPage})
        server.serveHanging(page);
    // The real box, so that it takes the front as the user sees it.
    struct RealBoxes {
        plat::MessageHandler recorder = plat::SetMessageHandler(nullptr);
        ~RealBoxes() { plat::SetMessageHandler(recorder); }
    } realBoxes;
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "Fetch");
        plat::Timer::setScale(0.001);
        w->LoadMainList();
        w->dt->setText(QString());
        const auto clickPanel = [&](fetchbuttons::Id id) {
            const fetchbuttons::Button &b = fetchbuttons::at(id);
            QTest::mouseClick(w->fetchBkgrnd, Qt::LeftButton, {},
                              QPoint((b.hitCaptions.left + b.hitCaptions.right) / 2,
                                     (b.hitCaptions.top + b.hitCaptions.bottom) / 2));
        };
        clickPanel(fetchbuttons::AllEquities);
        ASSERT_EQ(globalStuff::countRecords.size(), 3u);
        if (timed) {
            clickPanel(fetchbuttons::AutoFetch);
            ASSERT_TRUE(globalStuff::autofetch);
        }

        QString whileOpen, afterRefresh;
        bool boxShown = false;
        testsupport::WhenShown<QMessageBox> box([&](QMessageBox *shown) {
            boxShown = true;
            whileOpen = status();
            // The box in front: the panel, its wheel gone, paints, and the
            // menus are refreshed for the box, as its activation asks.
            if (QTest::qWaitForWindowActive(shown) && testsupport::passEventTurns(2)) {
                EnableMenuItems();
                afterRefresh = status();
            }
            QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
        });
        if (timed) {
            QSignalSpy ticks(w->FetchTimer, &plat::Timer::Action);
            // Spied after the window's own handler: the first report comes
            // when the tick's run is over.
            ASSERT_TRUE(ticks.wait(60000));
        } else {
            w->TBmain1->TI5->trigger();
        }

        ASSERT_TRUE(boxShown);
        EXPECT_EQ(whileOpen, timedOut);
        EXPECT_EQ(afterRefresh, timedOut);
        EXPECT_EQ(status(), timedOut);
        ASSERT_TRUE(testsupport::passEventTurns(2));
        EXPECT_EQ(status(), timedOut);
        EXPECT_FALSE(globalStuff::autofetch);
        EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
        EXPECT_TRUE(globalStuff::countRecords.empty());
        EnableMenuItems();
        EXPECT_FALSE(menus::store(3)->isEnabled());
        EXPECT_EQ(menus::store(3)->text(), QStringLiteral("Begin Timed Autofetch"));
        EXPECT_EQ(status(), timedOut);
        w->aevents.reset();
    }
}
