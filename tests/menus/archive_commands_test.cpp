// The Archives menu: each item's calls on the archive window, in order,
// with the long ones between the toolbar's off and on.

#include "MenuFixture.h"

#include "windows/ArchiveWindow.h"

class ArchiveCommandTest : public MenuTest {
protected:
    void TearDown() override
    {
        ArchiveWindow::destroyInstance();
        MenuTest::TearDown();
    }
    static QStringList take()
    {
        const QStringList log = App::menuCommandLog;
        App::menuCommandLog.clear();
        return log;
    }
};

TEST_F(ArchiveCommandTest, EachItemCallsItsOperationsInOrder)
{
    const QString off = QStringLiteral("buttonSet false"), on = QStringLiteral("buttonSet true");
    const struct {
        int index;
        QStringList calls;
    } cases[] = {
        {1, {off, "MakeXMLFile", on}},
        {2, {off, "LoadXMLFile", on}},
        {3, {off, "CreateMirror", on}},
        {4, {off, "StoreArchive 0", on}},
        {5, {"ExpandCollapse"}},
        {6, {"SelectAll"}},
        {7, {"SelectIDV"}},
        {8, {off, "RemoveCheck", on}},
        {9, {off, "RestoreCheck", on}},
        {10, {off, "RemoveRestoreCheck", on}},
        {11, {}},
        {12, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        take();
        ArchiveWindow::instance()->StoreIN = 1;
        ASSERT_NE(menus::archM(c.index), nullptr);
        EXPECT_TRUE(menus::Dispatch(menus::archM(c.index)));
        EXPECT_EQ(take(), c.calls);
    }
    EXPECT_TRUE(App::_archM_Action(14)) << "no such item: nothing, handled";
    EXPECT_TRUE(take().isEmpty());
    // Restoring the archive always rebuilds it from its dump.
    EXPECT_EQ(ArchiveWindow::instance()->StoreIN, 1);
    App::_archM_Action(4);
    EXPECT_EQ(ArchiveWindow::instance()->StoreIN, 0);
}

TEST_F(ArchiveCommandTest, OpenSetsTheHeadingAndBringsTheWindowForwardAndCloseCloses)
{
    ArchiveWindow::destroyInstance();
    take();
    ASSERT_TRUE(menus::Dispatch(menus::archM(0)));
    ASSERT_TRUE(ArchiveWindow::exists());
    ArchiveWindow *archive = ArchiveWindow::instance();
    EXPECT_EQ(archive->archLB->Heading(0), QStringLiteral("Symbol - Company Name & Available Records"));
    EXPECT_TRUE(archive->isVisible());
    EXPECT_EQ(take(), QStringList{"Show"});
    // Again while open: the heading set again, the window forward.
    archive->archLB->setHeading(0, QStringLiteral("other"));
    ASSERT_TRUE(App::_archM_Action(0));
    EXPECT_EQ(archive->archLB->Heading(0), QStringLiteral("Symbol - Company Name & Available Records"));
    EXPECT_EQ(take(), QStringList{"Show"});

    ASSERT_TRUE(menus::Dispatch(menus::archM(13)));
    EXPECT_EQ(take(), QStringList{"Close"});
    EXPECT_FALSE(archive->isVisible());
}
