// The Archives menu: each item's calls on the archive window, in order,
// with the long ones between the toolbar's off and on.

#include "MenuFixture.h"

#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "support/MessageRecorder.h"
#include "windows/ArchiveWindow.h"

#include <QElapsedTimer>

class ArchiveCommandTest : public MenuTest {
protected:
    MessageRecorder boxes;
    void SetUp() override
    {
        MenuTest::SetUp();
        ArchiveWindow::destroyInstance();
        // A dump of an empty archive exists: the opening rebuilds the
        // archive from it and writes no dump.
        const QString dump = QChar(0xFEFF)
            + QStringLiteral("<DatabaseDesc Name=\"charts archive.vdb\">\n</DatabaseDesc>\n");
        data.write(QStringLiteral("charts archive.xml"),
                   QByteArray(reinterpret_cast<const char *>(dump.utf16()), dump.size() * 2));
        plat::Timer::setScale(0.01);
        // The default exchange file: no dialog.
        globalStuff::saveload = QStringLiteral("0");
    }
    void TearDown() override
    {
        ArchiveWindow::destroyInstance();
        globalStuff::aDb.reset();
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
    const QString box = QStringLiteral("Brackwell\rMissing Information:\r\r");
    const QString guard = QStringLiteral("Brackwell\rMissing Information\r\r");
    const struct {
        int index;
        QStringList calls;
        QString message;
    } cases[] = {
        {1, {}, "Brackwell\rMissing Information\r\rThere are no records selected (checked) to be included in the XML file."},
        {2, {}, "Brackwell\rMissing Information\r\rUnable to load default XML file.\r\rThere was no 'charts.xml' file "
                "found.\rIf there is no 'charts.xml' file in the folder from which this app is launched.\rPlease use "
                "'Make the default XML File' menu item to create the file."},
        {3, {}, {}},
        {4, {}, {}},
        {5, {}, box + "There are no rows to expand or collapse."},
        {6, {}, {}},
        {7, {}, box + "Please select (highlight) an archived record before attemtping to check it."},
        // Nothing is checked: each record command says so.
        {8, {}, guard + "There are no records selected (checked) to be removed from the Archive."},
        {9, {}, guard + "There are no records selected (checked) to be restored to Brackwell."},
        {10, {}, guard + "There are no records selected (checked) to be restored to Brackwell and removed from the "
                         "Archive."},
        {11, {}, {}},
        {12, {}, {}},
    };
    ArchiveWindow::instance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        take();
        boxes.clear();
        ArchiveWindow::instance()->StoreIN = 1;
        ASSERT_NE(menus::archM(c.index), nullptr);
        EXPECT_TRUE(menus::Dispatch(menus::archM(c.index)));
        EXPECT_EQ(take(), c.calls);
        EXPECT_EQ(boxes.last(), c.message);
    }
    EXPECT_TRUE(App::_archM_Action(14)) << "no such item: nothing, handled";
    EXPECT_TRUE(take().isEmpty());
    // Restoring the archive always rebuilds it from its dump.
    EXPECT_EQ(ArchiveWindow::instance()->StoreIN, 1);
    App::_archM_Action(4);
    EXPECT_EQ(ArchiveWindow::instance()->StoreIN, 0);
}

TEST_F(ArchiveCommandTest, TheLongOperationsRunBetweenTheToolbarsOffAndItsPause)
{
    // The toolbar update pauses 0.2 s (2 ms at this scale) on each side.
    plat::Timer::setScale(1.0);
    ArchiveWindow::instance();
    QElapsedTimer took;
    took.start();
    App::_archM_Action(8);
    // The pauses under test: a call without it returns within a millisecond, so only
    // a stall of the whole pause inside the call could pass this bound.
    EXPECT_GE(took.elapsed(), 400);
    EXPECT_FALSE(ArchiveWindow::instance()->TBArchive1->TA1->isEnabled());
    EXPECT_TRUE(ArchiveWindow::instance()->TBArchive1->TA6->isEnabled());
}

TEST_F(ArchiveCommandTest, OpenSetsTheHeadingAndBringsTheWindowForwardAndCloseCloses)
{
    take();
    ASSERT_TRUE(menus::Dispatch(menus::archM(0)));
    ASSERT_TRUE(ArchiveWindow::exists());
    QPointer<ArchiveWindow> archive = ArchiveWindow::instance();
    EXPECT_EQ(archive->archLB->Heading(0), QStringLiteral("Symbol - Company Name & Available Records"));
    EXPECT_TRUE(archive->isVisible());
    // Again while open: the heading set again, the window forward, no new
    // window and no open steps again.
    archive->archLB->setHeading(0, QStringLiteral("other"));
    archive->st2->setText(QStringLiteral("kept"));
    ASSERT_TRUE(App::_archM_Action(0));
    EXPECT_EQ(ArchiveWindow::instance(), archive.data());
    EXPECT_EQ(archive->archLB->Heading(0), QStringLiteral("Symbol - Company Name & Available Records"));
    EXPECT_EQ(archive->st2->text(), QStringLiteral("kept"));

    ASSERT_TRUE(menus::Dispatch(menus::archM(13)));
    EXPECT_FALSE(ArchiveWindow::exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(archive.isNull());
}
