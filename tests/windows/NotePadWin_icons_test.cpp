// The page's icons under the pointer: a click at each icon's centre in the
// shown NotePad reaches the icon, whatever stands around it on the page, and
// opens the active note's table, chart or information.

#include "NotePadFixture.h"

#include "support/BrowserCapture.h"

#include "charts/GraphWindow.h"
#include "controls/TabPanelContainer.h"
#include "platform/ui/WindowList.h"
#include "windows/TableWindow.h"

#include <QTest>

namespace {

class NotePadIconsTest : public NotePadTest {
protected:
    void SetUp() override
    {
        NotePadTest::SetUp();
        globalStuff::initGraph();
    }
    void TearDown() override
    {
        for (int i = plat::WindowCount() - 1; i >= 0; --i)
            if (auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(i)))
                chart->close();
        TableWindow::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NotePadTest::TearDown();
    }

    // A left click where the icon's centre lies in the window, delivered to
    // the widget the pointer finds there.
    static QWidget *clickCentreOf(QWidget *icon)
    {
        NotePadWin *p = pad();
        const QPoint centre = icon->mapTo(p, icon->rect().center());
        QWidget *under = p->childAt(centre);
        if (under)
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(p, centre));
        return under;
    }
    static int tableTabs()
    {
        return TableWindow::exists() ? int(TableWindow::instance()->tp->Header->tabList.size()) : 0;
    }
};

TEST_F(NotePadIconsTest, AClickOnEachIconOfTheShownWindowOpensWhatItsPressOpens)
{
    globalStuff::mSetyear = 2007;
    openNote(kBhp);
    openNote(kAbc);
    NotePadWin *p = pad();
    ASSERT_TRUE(p->isVisible());
    ASSERT_EQ(p->ntmpID, kAbc);

    EXPECT_EQ(clickCentreOf(p->cvNoteTable), p->cvNoteTable);
    EXPECT_EQ(tableTabs(), 1);
    if (tableTabs() == 1) {
        EXPECT_EQ(TableWindow::instance()->tp->Header->tabList[0]->labelID.toString(), kAbc);
        EXPECT_EQ(TableWindow::instance()->ytext, "2007");
    }

    EXPECT_EQ(clickCentreOf(p->cvNoteGraph), p->cvNoteGraph);
    EXPECT_EQ(globalStuff::graphHandle, QStringList{kAbc});

    BrowserCapture browser;
    EXPECT_EQ(clickCentreOf(p->cvNoteInfo), p->cvNoteInfo);
    EXPECT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(browser.page(), QStringLiteral("/q?s=ABC"));

    // The title's own menu still answers a contextual click on its text.
    EXPECT_EQ(p->childAt(p->titlecontent->mapTo(p, QPoint(5, 5))), p->titlecontent);
}

} // namespace
