// Opening a chart window through SetGraph: title and cost, the market's
// axis label, the starting year and period, activation, and the three ways
// of closing with two charts open.

#include "WindowFixture.h"

#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "support/ShownInFront.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace charttest;

namespace {

// The tests open real chart windows with the fixture's open() and then read the window, its canvas
// and the registers kept in globalStuff and GraphsMenu. The clock, list rows and notes have to be
// in place before a window opens or is activated, since the starting year, title and published
// details are worked out at those moments. The closing tests also run the deferred deletions by
// hand before they look at the registers.
class OpenTest : public ChartWindowTest {};

} // namespace

TEST_F(OpenTest, TitleCostAndCanvasComeFromTheGraphRecord)
{
    // The row text says $5.00 while the cost passed separately is 12.75p. The expected title ends
    // in 12.75p, so a title built from the list text would fail here.
    listRow(QStringLiteral("*GHI Ltd ..... $5.00"), QStringLiteral("20070101.000003"), QStringLiteral("7"),
            QStringLiteral("12.75p"), QStringLiteral("20.00"));
    struct Case {
        QString id, title;
        double cost, target;
        QString axis;
    } const cases[] = {
        {kAbc, "ABC Corp", 0.0, 15.0, "American Dollars"},
        {kDef, "*DEF Inc - $1,234.50", 1234.5, 1500.0, "Canadian Dollars"},
        {"20070101.000003", "*GHI Ltd - 12.75p", 12.75, 20.0, "British Pence"},
    };
    // A cost of 0.0 leaves the title as the bare name. Otherwise the cost is appended in the
    // market's own style, and the canvas holds it as a plain number: "$1,234.50" becomes 1234.5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        GraphWindow *g = open(c.id);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->windowTitle(), c.title);
        EXPECT_DOUBLE_EQ(g->stockCanvas->stockCost, c.cost);
        EXPECT_DOUBLE_EQ(g->stockCanvas->stockTarget, c.target);
        EXPECT_EQ(g->stockCanvas->yLabel, c.axis);
        EXPECT_EQ(g->stockCanvas->stockID, c.id);
        EXPECT_EQ(g->stockCanvas->stockYear, QStringLiteral("2024"));
        EXPECT_EQ(g->stockCanvas->grPixel, (std::array<int, 3>{1600, 1000, 0}));
        EXPECT_EQ(g->minimumSize(), QSize(655, 440));
        EXPECT_EQ(g->PUMtime->currentIndex(), 3);
    }
    // winTitle is a different text from the window's title: it carries no cost and ends in " * 3".
    // The equity's first chart is still open when it is opened again here.
    EXPECT_EQ(open(kDef)->stockCanvas->winTitle, QStringLiteral("*DEF Inc * 3")) << "the caption keeps its star";
}

TEST_F(OpenTest, EachMarketGetsItsAxisLabelAndOthersKeepTheDefault)
{
    // The index is the market number given to listRow, so this table and the loop's upper bound
    // must change together. The last entry stands for a market without a label of its own.
    const QString labels[] = {"Canadian Dollars", "Canadian Dollars", "American Dollars", "American Dollars",
                              "American Dollars", "American Dollars", "Australian Dollars", "British Pence", ""};
    for (int m = 0; m <= 8; ++m) {
        // The market digit completes the id, so market 4 gets 20080101.000014. A separate id per
        // pass keeps open() from finding an earlier pass's row.
        const QString id = QStringLiteral("20080101.00001%1").arg(m);
        listRow(QStringLiteral("Eq%1 ..... 1.00").arg(m), id, QString::number(m));
        GraphWindow *g = open(id);
        EXPECT_EQ(g->stockCanvas->yLabel, labels[m]) << m;
        EXPECT_EQ(g->stockCanvas->rowEX, m);
    }
}

TEST_F(OpenTest, BeforeTheYearsFirstTradingDayTheWholePreviousYearShows)
{
    clock->set(plat::Date(2022, 1, 2, 9, 0)); // a Sunday after a Saturday New Year
    GraphWindow *g = open(kAbc);
    EXPECT_EQ(g->year->text(), QStringLiteral("2021"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 0);
    // The year field and the canvas's stockYear part here on purpose: the fallback to 2021 changes
    // what is charted, not the year held for the graph record.
    EXPECT_EQ(g->stockCanvas->stockYear, QStringLiteral("2022")) << "the graph record's year stays";

    // Monday the 3rd is the first trading day of 2022, so the same call now starts in the current
    // year with year to date, index 3.
    clock->set(plat::Date(2022, 1, 3, 9, 0));
    GraphWindow *monday = open(kAbc);
    EXPECT_EQ(monday->year->text(), QStringLiteral("2022"));
    EXPECT_EQ(monday->PUMtime->currentIndex(), 3);
}

TEST_F(OpenTest, AClockBefore2005ChartsFrom2005)
{
    clock->set(plat::Date(2003, 6, 11, 9, 0));
    globalStuff::mSetyear = 2003;
    GraphWindow *g = open(kAbc);
    EXPECT_EQ(g->year->text(), QStringLiteral("2005"));
    // The floor of 2005 applies to the year field alone; stockYear still carries 2003.
    EXPECT_EQ(g->stockCanvas->stockYear, QStringLiteral("2003"));
}

TEST_F(OpenTest, ActivationPublishesTheFrontChart)
{
    // The note is stored with spaces around it, and the published list below expects it trimmed.
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                                 {QStringLiteral("DEF"), kDef, QStringLiteral("  watch it  ")});
    GraphWindow *g = open(kDef);
    g->Event_Activate();
    // The order of the five entries matters to readers of graphinfo; the year, for one, is looked
    // up at index 4.
    EXPECT_EQ(globalStuff::graphinfo,
              (QStringList{g->stockCanvas->properGrfDatatext, kDef, "0", "watch it", "2024"}));
    EXPECT_EQ(g->stockCanvas->stockNote, QStringLiteral("y"));
    // No note was stored for this equity, so its marker must stay empty even though the chart
    // activated before it had one.
    GraphWindow *plain = open(kAbc);
    plain->Event_Activate();
    EXPECT_TRUE(plain->stockCanvas->stockNote.isEmpty());
}

TEST_F(OpenTest, TheHeightCommandIsOffWhileAChartIsInFront)
{
    GraphWindow *g = open(kAbc);
    // The chart comes first and the main window second, so the second pass also proves that the
    // command is switched on again.
    for (QWidget *front : {static_cast<QWidget *>(g), static_cast<QWidget *>(w)}) {
        if (!testsupport::showInFront(front))
            GTEST_SKIP() << "the offscreen platform did not activate the window";
        EnableMenuItems();
        EXPECT_EQ(menus::sheight()->isEnabled(), front == w);
    }
}

TEST_F(OpenTest, EachClosePathUnregistersItsChartOnlyAndFocusesTheMainWindow)
{
    enum Path { Button, CloseBox, CloseBoxOnUpdateTab };
    for (Path path : {Button, CloseBox, CloseBoxOnUpdateTab}) {
        SCOPED_TRACE(int(path));
        // The tab is chosen before closing because it decides where the focus lands: the fetch
        // list on tab 1, the equity list on tab 0.
        w->equityTP->setCurrentIndex(path == CloseBoxOnUpdateTab ? 1 : 0);
        GraphWindow *first = open(kAbc);
        GraphWindow *second = open(kDef);
        // Both item numbers are copied while the windows exist; the first window can't be asked
        // once it has been deleted.
        const int firstItem = first->Closemenu, secondItem = second->Closemenu;
        QPointer<GraphWindow> gone = first;
        if (path == Button)
            QTest::mouseClick(first->bv, Qt::LeftButton);
        else
            first->close();
        // No event loop runs inside the test, so the deferred deletion is carried out here.
        // Without it the QPointer would still point at the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
        // These registers describe the same open charts, so a close has to drop the first chart's
        // entry from each of them and leave the second's.
        EXPECT_EQ(globalStuff::graphHandle, QStringList{kDef});
        EXPECT_EQ(globalStuff::graphWdow, std::vector<int>{second->handle()});
        EXPECT_EQ(globalStuff::graphCap.size(), 1);
        EXPECT_EQ(globalStuff::activeindex, std::vector<int>{secondItem});
        EXPECT_EQ(GraphsMenu::instance().item(firstItem), nullptr);
        EXPECT_NE(GraphsMenu::instance().item(secondItem), nullptr);
        EXPECT_EQ(globalStuff::Removemenu, 0);
        EXPECT_EQ(w->focusWidget(), path == CloseBoxOnUpdateTab ? static_cast<QWidget *>(w->fetchLB)
                                                                : static_cast<QWidget *>(w->equityLB));
        // Closing the last chart must also take away the menu's heading, not just its item.
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(globalStuff::graphWdow.empty());
        EXPECT_TRUE(GraphsMenu::instance().itemTexts().isEmpty());
        EXPECT_FALSE(GraphsMenu::instance().headingShown());
    }
}

TEST_F(OpenTest, ClosingAllChartsAtOnceLeavesNoItemBehind)
{
    open(kAbc);
    open(kDef);
    globalStuff::CloseAllGraphs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(globalStuff::graphWdow.empty());
    EXPECT_TRUE(globalStuff::activeindex.empty());
    EXPECT_TRUE(GraphsMenu::instance().itemTexts().isEmpty());
    EXPECT_FALSE(globalStuff::isthistrue);
}
