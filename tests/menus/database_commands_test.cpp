// The Database menu's "store" items on both tabs, with each wheel, with the
// network up and down: fetches, timed fetching, histories, the daily export
// and the tab switch. Backup, restore and defragmentation have their own
// tests.

#include "CommandFixture.h"

#include "platform/ui/FileChooser.h"

#include <functional>

namespace {

// Calls App::_store_Action with an item index and checks what changed: the current tab, the
// messages, the command log, the timed-fetch state or the backup file. The same index can act
// differently on each tab, so a test sets equityTP first and then runs the item. The fixture
// cancels the export dialog and counts its requests, and TearDown resets the timer and the item
// texts that the commands change.
class DatabaseCommandsTest : public CommandTest {
protected:
    // The export's file dialog: counted and cancelled, never shown.
    int chooserCalls = 0;
    void SetUp() override
    {
        CommandTest::SetUp();
        plat::SetSaveFileChooser([this](const plat::SaveFileRequest &) -> std::optional<QString> {
            ++chooserCalls;
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        plat::SetSaveFileChooser({});
        // The commands change the timer and these two texts, so they are put back whatever state
        // the test ended in, and before the base class takes down its own part.
        w->FetchTimer->setMode(plat::Timer::ModeOff);
        menus::store(3)->setText(QStringLiteral("Begin Timed Autofetch"));
        menus::store(7)->setText(QStringLiteral("Switch to Fetching Equities Tab"));
        CommandTest::TearDown();
    }
    // Expects an empty list, because the cells are set on row 0, which is then the row just added.
    void oneUpdateRow()
    {
        w->fetchLB->AddRow(QStringLiteral("ABC  Abc Corp ...12.00"));
        w->fetchLB->setCell(0, FetchCell::EquityId, QStringLiteral("20090105.101010"));
        // Checked, or the fetch panel ends timed fetching at its next paint.
        w->fetchLB->setCellCheck(0, FetchCell::Check, true);
        globalStuff::countRecords = {0};
    }
    // The item's text: the command's "AutoFetch", which the menu refresh
    // that follows it writes as "Autofetch".
    static bool reads(const char *text)
    {
        return menus::store(3)->text().compare(QString::fromLatin1(text), Qt::CaseInsensitive) == 0;
    }
};

TEST_F(DatabaseCommandsTest, EachSideDoesOnlyItsOwnItems)
{
    // The indexes are 0 fetch, 1 backup, 2 restore, 3 timed fetch, 4 histories, 5 defragment, 6
    // daily export and 7 tab switch; 8 lies past the end. Index 0 depends on the tab: on tab 0 it
    // moves to tab 1, and on tab 1, with nothing listed, it reports that there is nothing to be
    // fetched.
    const struct {
        const char *name;
        int tab;
        int index;
        std::function<void()> check;
    } cases[] = {
        {"fetch all", 0, 0, [this] { EXPECT_EQ(w->equityTP->currentIndex(), 1); }},
        {"fetch checked", 1, 0,
         [this] {
             EXPECT_TRUE(messages.last().contains(QStringLiteral("to be fetched.")));
         }},
        {"histories", 1, 4,
         [this] {
             EXPECT_TRUE(messages.last().contains(QStringLiteral("have their histories retrieved.")));
         }},
        {"daily export", 1, 6, [this] { EXPECT_EQ(chooserCalls, 1); }},
        {"backup on the update tab", 1, 1,
         [this] { EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml"))); }},
        {"restore on the update tab", 1, 2, [this] { EXPECT_TRUE(messages.texts().isEmpty()); }},
        {"defragment on the update tab", 1, 5, [] {}},
        {"timed fetch on the portfolio tab", 0, 3,
         [] { EXPECT_FALSE(globalStuff::autofetch); }},
        {"histories on the portfolio tab", 0, 4,
         [this] { EXPECT_TRUE(messages.texts().isEmpty()); }},
        {"daily export on the portfolio tab", 0, 6, [this] { EXPECT_EQ(chooserCalls, 0); }},
        {"out of range", 0, 8, [this] { EXPECT_EQ(w->equityTP->currentIndex(), 0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because a command may switch the tab, as "fetch all" does.
        w->equityTP->setCurrentIndex(c.tab);
        messages.clear();
        App::menuCommandLog.clear();
        chooserCalls = 0;
        // The result is true even for the item of the other tab and for index 8, so it does not
        // tell whether anything was done; check() has to show that.
        EXPECT_TRUE(App::_store_Action(c.index));
        c.check();
        // These two checks apply to every case and, with the result above, are all that the
        // defragment case tests: no busy cursor and no visible wait window may remain.
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
    }
}

TEST_F(DatabaseCommandsTest, NothingHappensWhileTheWheelOfTheTabShows)
{
    // Pairs each tab with its own wheel through a pointer to member, so one loop body can show and
    // hide either.
    const struct {
        int tab;
        plat::ProgressWheel *mainWindow::*wheel;
    } cases[] = {{0, &mainWindow::fetchPW0}, {1, &mainWindow::fetchPW1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        w->equityTP->setCurrentIndex(c.tab);
        (w->*c.wheel)->show();
        // Index 7 is included, so the unchanged tab below also proves that the switch itself is
        // held back.
        for (int index = 0; index <= 7; ++index) {
            messages.clear();
            App::menuCommandLog.clear();
            // A blocked command still returns true; only the missing effects show that it was held
            // back.
            EXPECT_TRUE(App::_store_Action(index));
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_TRUE(App::menuCommandLog.isEmpty());
            EXPECT_EQ(w->equityTP->currentIndex(), c.tab);
        }
        // Backup is index 1 and works on tab 0, so this matters most in the first round, where
        // only the wheel prevents the file.
        EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));
        (w->*c.wheel)->hide();
    }
    // The tab switch also waits for the other tab's wheel.
    w->equityTP->setCurrentIndex(0);
    w->fetchPW1->show();
    App::_store_Action(7);
    EXPECT_EQ(w->equityTP->currentIndex(), 0);
    w->fetchPW1->hide();
}

// Takes item 3 through its refusals first, an empty list and then no network, before arming and
// disarming it. The order matters, because each step builds on the list and network state left by
// the one before.
TEST_F(DatabaseCommandsTest, TimedFetchSwitchesWithTheNetworkUpOnly)
{
    w->equityTP->setCurrentIndex(1);
    // An empty list refuses the arming: the item keeps saying Begin.
    App::_store_Action(3);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_TRUE(reads("Begin Timed AutoFetch"));
    EXPECT_TRUE(messages.last().contains(QStringLiteral("listbox to be fetched.")));

    // Without a network nothing is armed and no history run starts.
    oneUpdateRow();
    Reachability::setTestNetworkUp(false);
    // Drops the message of the empty list, so that the check after the history command sees only
    // what came later.
    messages.clear();
    App::_store_Action(3);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
    App::_store_Action(4);
    EXPECT_TRUE(messages.texts().isEmpty()) << "no history run without a network";

    Reachability::setTestNetworkUp(true);
    // The list is the same as in the refused call above and only the network has changed, so the
    // network alone decides whether the fetch is armed.
    App::_store_Action(3);
    EXPECT_TRUE(globalStuff::autofetch);
    EXPECT_TRUE(reads("Stop Timed AutoFetch"));
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeMultiple);
    // The same item now disarms: flag, text and timer mode must all go back together.
    App::_store_Action(3);
    EXPECT_FALSE(globalStuff::autofetch);
    EXPECT_TRUE(reads("Begin Timed AutoFetch"));
    EXPECT_EQ(w->FetchTimer->mode(), plat::Timer::ModeOff);
}

TEST_F(DatabaseCommandsTest, TheTabSwitchGoesBackAndForth)
{
    w->equityTP->setCurrentIndex(0);
    EXPECT_TRUE(App::_store_Action(7));
    EXPECT_EQ(w->equityTP->currentIndex(), 1);
    // The text names the tab that the next use leads to, not the one now showing, so it has to
    // change with each switch.
    EXPECT_EQ(menus::store(7)->text(), QStringLiteral("Switch to Equity Portfolio Tab"));
    EXPECT_TRUE(App::_store_Action(7));
    EXPECT_EQ(w->equityTP->currentIndex(), 0);
    EXPECT_EQ(menus::store(7)->text(), QStringLiteral("Switch to Fetching Equities Tab"));
}

} // namespace
