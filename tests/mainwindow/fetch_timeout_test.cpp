// A page that never comes: the time-out of each setting ends the run with
// its status, its box, the run's equities back unfetched, and the schedule
// off.

#include "FetchRunFixture.h"

#include "menus/MenuDispatch.h"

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
