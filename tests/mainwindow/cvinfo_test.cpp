// The icon canvas: a click on each instance by its window's title and its
// own size, whatever the title's case; flags and other sizes do nothing;
// the information icons do nothing without a network.

#include "EditorFixture.h"

#include "support/BrowserCapture.h"

#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/cvInfo.h"
#include "menus/GraphsMenu.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/WindowList.h"
#include "quotes/QuoteUrls.h"
#include "charts/GraphWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

namespace {

const QString kAbc = QStringLiteral("20080101.000001");
const QString kXyz = QStringLiteral("20080101.000002");

class CvInfoTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        add(equity(kAbc, "ABC - Abc Inc", "bMarket Perform2"));
        add(equity(kXyz, "XYZ - Xyz Corp", "kOutPerform7"));
        load();
        globalStuff::initGraph();
        w->cvInfoMain_Open();
    }
    void TearDown() override
    {
        for (int i = plat::WindowCount() - 1; i >= 0; --i)
            if (auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(i)))
                chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        GraphsMenu::instance().reset();
        EditorTest::TearDown();
    }
    static void click(QWidget *icon) { QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(5, 5)); }
    static QStringList chartIds()
    {
        QStringList ids = globalStuff::graphHandle;
        ids.sort();
        return ids;
    }
    static int tableTabs()
    {
        return TableWindow::exists() ? int(TableWindow::instance()->tp->Header->tabList.size()) : 0;
    }
};

TEST_F(CvInfoTest, TheMainWindowsIconSearchesOnlyFromTheEquityTab)
{
    BrowserCapture browser;
    w->ed[1]->setText(QStringLiteral("Abc"));
    click(w->cvInfoMain);
    ASSERT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(browser.lastQueryItem(QStringLiteral("pi_comp_name")), QStringLiteral("Abc"));

    // Another front window of record, the update tab, another size: nothing.
    browser.clear();
    globalStuff::focuswindow = menus::front::Table;
    EXPECT_TRUE(w->cvInfoMain->Event_MouseDown(1, 1));
    globalStuff::focuswindow = menus::front::Main;
    w->equityTP->setCurrentIndex(1);
    EXPECT_TRUE(w->cvInfoMain->Event_MouseDown(1, 1));
    w->equityTP->setCurrentIndex(0);
    cvInfo other(w->editGB);
    other.resize(13, 13);
    EXPECT_TRUE(other.Event_MouseDown(1, 1));
    EXPECT_TRUE(browser.opened().isEmpty());
}

TEST_F(CvInfoTest, TheNotePadsIconsOpenTheActiveNotesEquity)
{
    globalStuff::mSetyear = 2007;
    globalStuff::DoDynNotesNB("*ABC - Abc Inc", kAbc, "2", "the note");
    NotePadWin *pad = NotePadWin::instance();
    ASSERT_EQ(pad->ntmpID, kAbc);
    pad->setWindowTitle(QStringLiteral("BRACKWELL NOTEPAD")); // titles compare whatever the case

    click(pad->cvNoteGraph);
    EXPECT_EQ(chartIds(), QStringList{kAbc});
    click(pad->cvNoteTable);
    ASSERT_EQ(tableTabs(), 1);
    EXPECT_EQ(TableWindow::instance()->ytext, "2007");
    EXPECT_EQ(TableWindow::instance()->tp->Header->tabList[0]->labelID.toString(), kAbc);
    BrowserCapture browser;
    click(pad->cvNoteFlag);
    EXPECT_TRUE(browser.opened().isEmpty());
    click(pad->cvNoteInfo);
    ASSERT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(browser.opened().last().host(), QUrl(quotes::urls::quotePage(QString())).host());
    EXPECT_EQ(browser.page(), QStringLiteral("/q?s=ABC"));
    EXPECT_TRUE(globalStuff::InfoOn);
    EXPECT_TRUE(globalStuff::done);
    EXPECT_FALSE(globalStuff::qwkOn);

    // Without a network the information icon does nothing and says so.
    browser.clear();
    globalStuff::qwkOn = globalStuff::InfoOn = false;
    globalStuff::KillFetch = true;
    Reachability::setTestNetworkUp(false);
    EXPECT_FALSE(pad->cvNoteInfo->Event_MouseDown(1, 1));
    EXPECT_TRUE(browser.opened().isEmpty());
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_FALSE(globalStuff::InfoOn);
    EXPECT_TRUE(globalStuff::KillFetch);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CvInfoTest, TheTableWindowsIconsAndTheFlags)
{
    globalStuff::DoDynTablesETP("XYZ - Xyz Corp", kXyz, "2008", "7", "");
    TableWindow *table = TableWindow::instance();
    // The graph icon passes the id with the market digit: its first 15
    // characters name the equity.
    ASSERT_EQ(table->TmpID.size(), 16);
    click(table->cvTableGraph);
    EXPECT_EQ(chartIds(), QStringList{kXyz});
    BrowserCapture browser;
    click(table->cvInfoTable);
    // A London equity: the UK site's page of the symbol with its suffix.
    ASSERT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(browser.opened().last().host(), QUrl(quotes::urls::quotePageUk(QString())).host());
    EXPECT_EQ(browser.page(), QStringLiteral("/q?s=XYZ.L"));

    browser.clear();
    EXPECT_TRUE(table->cvInfoFlag->Event_MouseDown(1, 1));
    Reachability::setTestNetworkUp(false);
    EXPECT_FALSE(table->cvInfoTable->Event_MouseDown(1, 1));
    // The manual entry window's flag: a window without a title.
    QWidget entry(nullptr, Qt::Window);
    cvInfo flag(&entry);
    flag.resize(12, 12);
    EXPECT_TRUE(flag.Event_MouseDown(1, 1));
    EXPECT_TRUE(browser.opened().isEmpty());
    EXPECT_EQ(chartIds(), QStringList{kXyz});
}

} // namespace
