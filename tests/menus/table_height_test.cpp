// The "Synchronize Table Window Height" command: it turns the setting over
// from the mark the last refresh showed, lays out an open table window, and
// stores nothing.

#include "MenuFixture.h"

#include "store/MyDB.h"
#include "windows/TableWindow.h"

#include <QPointer>

class TableHeightTest : public MenuTest {
protected:
    void TearDown() override
    {
        TableWindow::destroyInstance();
        MenuTest::TearDown();
    }
    // Chosen as the menu does: Qt's check state flips before the command.
    static bool choose()
    {
        QAction *item = menus::sscrn();
        item->toggle();
        return App::_sscrn_Action();
    }
    static QString storedHolidays()
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Choices"));
        return rs->FirstRecord() ? rs->field(QStringLiteral("HolidayDB")) : QString();
    }
};

TEST_F(TableHeightTest, ChosenTwiceWithTheTableWindowOpen)
{
    w->resize(w->width(), 560);
    QPointer<TableWindow> table = TableWindow::instance();
    globalStuff::tablewinopen = true;
    globalStuff::setsynchtable = false;
    EnableMenuItems();
    const QString stored = storedHolidays();
    const int unsynced = table->height();

    EXPECT_FALSE(choose());
    EXPECT_TRUE(globalStuff::setsynchtable);
    const int synced = table->height();
    EXPECT_NE(synced, unsynced);

    EnableMenuItems(); // the mark now shows the new setting
    EXPECT_TRUE(menus::checkMark(menus::sscrn()));
    EXPECT_FALSE(choose());
    EXPECT_FALSE(globalStuff::setsynchtable);
    EXPECT_EQ(table->height(), unsynced);
    EXPECT_EQ(storedHolidays(), stored);
}

// Without a refresh between two choices both read the same mark.
TEST_F(TableHeightTest, TheMarkOfTheLastRefreshDecides)
{
    globalStuff::setsynchtable = true;
    EnableMenuItems();
    EXPECT_FALSE(choose());
    EXPECT_FALSE(globalStuff::setsynchtable);
    EXPECT_FALSE(choose());
    EXPECT_FALSE(globalStuff::setsynchtable);
}

TEST_F(TableHeightTest, WithTheTableWindowClosedOnlyTheSettingChanges)
{
    globalStuff::tablewinopen = false;
    globalStuff::setsynchtable = false;
    EnableMenuItems();
    EXPECT_FALSE(choose());
    EXPECT_TRUE(globalStuff::setsynchtable);
    EXPECT_FALSE(TableWindow::exists());
}
