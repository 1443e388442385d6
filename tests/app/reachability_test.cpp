// The reachability watcher: every change re-tests the network through the
// one test switch and refreshes the fetch controls, unless a sleep has
// suspended the schedule.

#include "AppFixture.h"

#include "app/Reachability.h"
#include "menus/TBmain.h"

#include <QAction>

namespace {

struct ReachabilityTest : AppFixture {
    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        AppFixture::TearDown();
    }
};

TEST_F(ReachabilityTest, AChangeRetestsTheNetworkUnlessASleepSuspendedTheSchedule)
{
    mainWindow *w = mainWindow::instance();
    w->show();
    // An equity to fetch, so an up network enables the Fetch item.
    w->equityLB->AddRow(QStringLiteral("RY - Royal Example"));
    Reachability watcher;
    struct Case {
        bool up;
        bool onSleep;
        int events;
        bool connected; // netconnected afterwards
    } cases[] = {
        {false, false, 1, false},
        {true, false, 1, true},
        {true, false, 2, true}, // two changes in a row: as one
        {false, true, 1, true}, // asleep: the earlier state stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.up) + " asleep " + std::to_string(c.onSleep));
        Reachability::setTestNetworkUp(c.up);
        globalStuff::onSleep = c.onSleep;
        for (int i = 0; i < c.events; ++i)
            watcher.Changed(2);
        EXPECT_EQ(globalStuff::netconnected, c.connected);
        EXPECT_EQ(w->TBmain1->TI5->isEnabled(), c.connected);
    }
}

TEST_F(ReachabilityTest, TheTestSwitchDecidesAndGivesTheSystemsAnswerBack)
{
    const bool system = Reachability::networkUp();
    Reachability::setTestNetworkUp(!system);
    EXPECT_EQ(Reachability::networkUp(), !system);
    Reachability::setTestNetworkUp(std::nullopt);
    EXPECT_EQ(Reachability::networkUp(), system);
}

} // namespace
