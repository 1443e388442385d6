// The chart opener and registry: captions with duplicate numbers, titles
// with a cost, Graphs items, placement on test screens, both limits, the
// focus and close modes, and closing every chart at once.

#include "OpenerFixture.h"

#include "charts/stockCanvasClass.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/system/Wait.h"
#include "platform/ui/WindowList.h"
#include "support/ShownInFront.h"

#include <QAction>

namespace {

const QString kAbc = QStringLiteral("20070101.000001");
const QString kDef = QStringLiteral("20070101.000002");
const QString kAbh = QStringLiteral("20070101.000003");

// Finds charts among the application's top-level widgets and not through the registry lists in
// globalStuff, so the tests can check the two against each other. Hidden windows are skipped, as a
// closed chart may not be deleted yet. Qt promises no order for these widgets, so the tests use
// charts()[0] only when a single chart is open.
QList<GraphWindow *> charts()
{
    QList<GraphWindow *> open;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *g = qobject_cast<GraphWindow *>(t); g && g->isVisible())
            open << g;
    return open;
}

// Compares the whole title, so "ABC Corp" does not match "ABC Corp * 1". Returns null when no
// visible chart bears the title.
GraphWindow *chartTitled(const QString &title)
{
    for (GraphWindow *g : charts())
        if (g->windowTitle() == title)
            return g;
    return nullptr;
}

// Gives each test a fixed screen, a main window at a known place and three listed equities, so
// that titles, positions and registry contents can be compared with exact values.
class ChartOpenerTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        plat::InstallWindowList();
        // The first list holds the full screen and the second the area left for windows, 40 pixels
        // lower. Placement is worked out from the second, whatever screen the machine really has.
        plat::SetTestScreens({QRect(0, 0, 1600, 1000)}, {QRect(0, 0, 1600, 960)});
        w->show();
        w->setGeometry(100, 50, w->width(), w->height());
        // This equity has no cost but a target of 15.00. The next has both, with thousands
        // separators, and the third shares the "ABC" at the start of its name with this one.
        listRow(QStringLiteral("ABC Corp ..... 12.00..... 8.00..... 0.00..... 0.10.....Hold"), kAbc,
                QStringLiteral("2"), {}, QStringLiteral("15.00"));
        listRow(QStringLiteral("*DEF Inc ..... 2,000.00"), kDef, QStringLiteral("0"), QStringLiteral("$1,234.50"),
                QStringLiteral("1,500.00"), QStringLiteral("y"));
        listRow(QStringLiteral("ABC Holdings ..... 3.00"), kAbh, QStringLiteral("7"));
    }
};

} // namespace

// A duplicate gets the number of charts already open: the second chart becomes "* 1" and the third
// "* 2". Captions, ids and item indexes are kept in parallel lists, which must grow and shrink
// together.
TEST_F(ChartOpenerTest, OneEquityChartedTwiceGetsNumberedCaptionsAndItems)
{
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kAbc + QStringLiteral("2")); // a table window's id carries the market digit
    ASSERT_EQ(charts().size(), 2);
    EXPECT_NE(chartTitled(QStringLiteral("ABC Corp")), nullptr);
    EXPECT_NE(chartTitled(QStringLiteral("ABC Corp * 1")), nullptr);
    globalStuff::SetGraph(kAbc);
    EXPECT_NE(chartTitled(QStringLiteral("ABC Corp * 2")), nullptr) << "compared with the unnumbered title again";
    EXPECT_EQ(GraphsMenu::instance().itemTexts(),
              (QStringList{"ABC Corp Graph", "ABC Corp * 1 Graph", "ABC Corp * 2 Graph"}));
    // Item indexes start at 2 and rise by one for each chart.
    EXPECT_EQ(globalStuff::activeindex, (std::vector<int>{2, 3, 4}));
    // The id stored for the second chart is the plain one: the market digit at its end was taken
    // off, so all three charts are known by the same id.
    EXPECT_EQ(globalStuff::graphHandle, (QStringList{kAbc, kAbc, kAbc}));
    EXPECT_EQ(globalStuff::graphCap, (QStringList{"ABC Corp", "ABC Corp * 1", "ABC Corp * 2"}));
    EXPECT_EQ(globalStuff::graphWdow.size(), 3u);
    EXPECT_TRUE(GraphsMenu::instance().headingShown());
    EXPECT_EQ(globalStuff::Removemenu, 0);
    GraphWindow *first = chartTitled(QStringLiteral("ABC Corp"));
    // The window carries its own item index, the same 2 that stands first in activeindex.
    EXPECT_EQ(first->Closemenu, 2);
    EXPECT_EQ(first->minimumSize(), QSize(655, 440));
    EXPECT_EQ(first->stockCanvas->stockID, kAbc);
    EXPECT_EQ(first->stockCanvas->yLabel, QStringLiteral("American Dollars"));
    EXPECT_DOUBLE_EQ(first->stockCanvas->stockTarget, 15.0);
    EXPECT_EQ(first->stockCanvas->stockCost, 0.0);

    // Closing a chart takes its registry entries and its item away.
    first->close();
    EXPECT_EQ(globalStuff::graphCap, (QStringList{"ABC Corp * 1", "ABC Corp * 2"}));
    // The remaining charts keep their indexes and captions. Nothing is renumbered, so "ABC Corp *
    // 1" stays as it is even with the unnumbered chart gone.
    EXPECT_EQ(globalStuff::activeindex, (std::vector<int>{3, 4}));
    EXPECT_EQ(GraphsMenu::instance().itemTexts(), (QStringList{"ABC Corp * 1 Graph", "ABC Corp * 2 Graph"}));
}

// The number goes between the name and the cost in the window title, while the Graphs items leave
// the cost out.
TEST_F(ChartOpenerTest, AnEquityWithACostIsTitledWithIt)
{
    globalStuff::SetGraph(kDef);
    globalStuff::SetGraph(kDef);
    GraphWindow *first = chartTitled(QStringLiteral("*DEF Inc - $1,234.50"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(chartTitled(QStringLiteral("*DEF Inc * 1 - $1,234.50")), nullptr);
    EXPECT_EQ(GraphsMenu::instance().itemTexts(), (QStringList{"*DEF Inc Graph", "*DEF Inc * 1 Graph"}));
    // The cost above 999.99 is read whole, not as its first digits.
    EXPECT_DOUBLE_EQ(first->stockCanvas->stockCost, 1234.5);
    EXPECT_EQ(first->stockCanvas->yLabel, QStringLiteral("Canadian Dollars"));
    EXPECT_EQ(first->stockCanvas->rowEX, 0);
}

// The star stays in a title only when the equity has a cost. An id that matches no row must return
// without opening a window or adding an item.
TEST_F(ChartOpenerTest, AStarWithoutACostIsDroppedAndAnUnknownIdOpensNothing)
{
    listRow(QStringLiteral("*GHI Star ..... 1.00"), QStringLiteral("20070101.000009"), QStringLiteral("2"));
    globalStuff::SetGraph(QStringLiteral("20070101.000009"));
    EXPECT_NE(chartTitled(QStringLiteral("GHI Star")), nullptr);
    globalStuff::SetGraph(QStringLiteral("20991231.000000"));
    EXPECT_EQ(charts().size(), 1);
    EXPECT_EQ(GraphsMenu::instance().itemTexts().size(), 1);
}

// A chart goes 20 pixels right of and below its reference window. From x = 500 it would end at 520
// + 1200 = 1720, past the 1600 wide screen, so it moves to 1600 - 1200 - 10 = 390. From y = 950 it
// would end far below 960, so it takes the fixed top of 65.
TEST_F(ChartOpenerTest, PlacementAndSizeFollowTheScreen)
{
    const struct {
        const char *what;
        QPoint main;
        QPoint chart;
    } cases[] = {
        {"beside the main window", {100, 50}, {120, 70}},
        {"moved left to end inside the screen", {500, 50}, {1600 - 1200 - 10, 70}},
        {"too low: near the top", {100, 950}, {120, 65}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        closeCharts();
        // Without this the next chart would be placed from the last one opened instead of from the
        // main window.
        globalStuff::LastMenu.clear();
        w->move(c.main);
        w->setGeometry(c.main.x(), c.main.y(), w->width(), w->height());
        globalStuff::SetGraph(kAbc);
        ASSERT_EQ(charts().size(), 1);
        EXPECT_EQ(charts()[0]->geometry(), QRect(c.chart, QSize(1200, 660)));
        // Width, height and left edge of the area the chart was placed in.
        EXPECT_EQ(globalStuff::screenfocus, (std::vector<int>{1600, 960, 0}));
    }
    // The next chart stands beside the one opened last.
    closeCharts();
    w->setGeometry(100, 50, w->width(), w->height());
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kDef);
    // The first chart stands at (120, 70), so one more step of 20 pixels leads here.
    EXPECT_EQ(chartTitled(QStringLiteral("*DEF Inc - $1,234.50"))->geometry().topLeft(), QPoint(140, 90));
}

// With its left edge at 1700 the main window lies on the second screen, which begins at 1600. The
// chart's size follows that screen: its width is three quarters of it, 960 of 1280, just as 1200
// is of 1600 on the first.
TEST_F(ChartOpenerTest, TheScreenHoldingTheReferencePointIsChosen)
{
    plat::SetTestScreens({QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)},
                         {QRect(0, 0, 1600, 960), QRect(1600, 0, 1280, 984)});
    w->setGeometry(1700, 100, w->width(), w->height());
    globalStuff::SetGraph(kAbc);
    EXPECT_EQ(globalStuff::screenfocus, (std::vector<int>{1280, 984, 1600}));
    EXPECT_EQ(charts()[0]->size(), QSize(960, 677));
    // The canvas gets the screen's left edge too, the same value as the last entry of screenfocus.
    EXPECT_EQ(charts()[0]->stockCanvas->grPixel[2], 1600);
    // A point on no screen takes the primary screen.
    closeCharts();
    globalStuff::LastMenu.clear();
    // The two screens end at 1600 + 1280 = 2880, so 5000 lies beyond both.
    w->setGeometry(5000, 100, w->width(), w->height());
    globalStuff::SetGraph(kAbc);
    EXPECT_EQ(globalStuff::screenfocus, (std::vector<int>{1600, 960, 0}));
}

TEST_F(ChartOpenerTest, LimitsOfAHundredChartsAndOfItemIndex250)
{
    // The limit counts the entries of activeindex, so a hundred placeholders reach it without a
    // hundred windows being opened.
    globalStuff::activeindex.assign(100, 900);
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kAbc);
    const QString hundred = QStringLiteral("Please close some of the opened graphs.  There are presently 100 opened "
                                           "graphs...this would have been be the 101st.");
    // Each refused call shows its box again, hence two, and the checks below make sure that
    // neither left a window, an item or a registry entry behind.
    EXPECT_EQ(boxes.texts(), QStringList(2, limitBox(QStringLiteral("Graph Limit"), hundred)));
    EXPECT_TRUE(charts().isEmpty());
    EXPECT_TRUE(GraphsMenu::instance().itemTexts().isEmpty());
    EXPECT_EQ(globalStuff::activeindex.size(), 100u);
    EXPECT_TRUE(globalStuff::graphHandle.isEmpty());

    // Items keep their numbers: the 250th index gets its own box.
    boxes.clear();
    GraphsMenu &menu = GraphsMenu::instance();
    // Each item is closed at once, so only the index climbs. The loop ends because a closed item's
    // index is not given out again; it stops at 249, which makes 250 the next one.
    while (true) {
        const int i = menu.newItem();
        menu.closeItem(i);
        if (i == 249)
            break;
    }
    globalStuff::SetGraph(kAbc);
    EXPECT_EQ(boxes.texts(), QStringList{limitBox(QStringLiteral("Graph Limit"),
                                                  QStringLiteral("Brackwell has reached a self-imposed limit of 250."))});
    EXPECT_TRUE(charts().isEmpty());
}

// WindowFocus takes the text of a menu item, which lacks the cost, and has to find the window
// whose title includes it. The second DEF chart is "* 3" because three charts were open before it,
// not because it is a third copy.
TEST_F(ChartOpenerTest, FocusModeBringsTheNamedChartForward)
{
    globalStuff::WindowFocus(QStringLiteral("ABC Corp Graph")); // only the main window: nothing
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kDef);
    globalStuff::SetGraph(kDef);
    const struct {
        const char *item, *title;
    } cases[] = {
        {"ABC Corp Graph", "ABC Corp"},
        {"*DEF Inc * 3 Graph", "*DEF Inc * 3 - $1,234.50"},
        {"ABC Corp * 1 Graph", "ABC Corp * 1"},
        {"*DEF Inc Graph", "*DEF Inc - $1,234.50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        globalStuff::WindowFocus(QString::fromUtf8(c.item));
        const QString title = QString::fromUtf8(c.title);
        // The window system may change the stacking order some time after the call, so the test
        // waits up to two seconds. A wait that runs out is reported by the comparison that
        // follows.
        plat::WaitUntil([&] { return plat::WindowAt(0)->windowTitle() == title; }, 2000);
        EXPECT_EQ(plat::WindowAt(0)->windowTitle(), title);
    }
    EXPECT_EQ(charts().size(), 4) << "focus closes nothing";
}

// Here the text ends in a star instead of "Graph", which selects closing instead of focusing. Both
// charts of the equity in EditRecID must go, while "ABC Holdings", whose name begins alike, has to
// stay.
TEST_F(ChartOpenerTest, CloseModeClosesOnlyTheRemovedEquitysCharts)
{
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kAbh);
    globalStuff::SetGraph(kAbc);
    globalStuff::EditRecID = kAbc;
    globalStuff::WindowFocus(QStringLiteral("ABC Corp*"));
    ASSERT_EQ(charts().size(), 1);
    EXPECT_EQ(charts()[0]->windowTitle(), QStringLiteral("ABC Holdings"));
    EXPECT_EQ(globalStuff::graphHandle, QStringList{kAbh});
    // The three charts took the indexes 2, 3 and 4, and the one left is the second opened.
    EXPECT_EQ(globalStuff::activeindex, std::vector<int>{3});
    EXPECT_EQ(GraphsMenu::instance().itemTexts(), QStringList{"ABC Holdings Graph"});
    EXPECT_TRUE(w->isVisible());
}

// The table and the note pad are opened for the same equity as one of the charts, which shows that
// the batch close goes by the kind of window and not by the equity.
TEST_F(ChartOpenerTest, CloseAllGraphsLeavesOtherWindowsOpen)
{
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kDef);
    globalStuff::DoDynTablesETP(QStringLiteral("ABC Corp"), kAbc, QStringLiteral("2006"), QStringLiteral("2"), {});
    globalStuff::DoDynNotesNB(QStringLiteral("ABC Corp"), kAbc, QStringLiteral("2"), {});

    // CloseAllGraphs must return without closing anything while this panel is visible, so it has
    // to be hidden again before the real close.
    w->fetchPW0->show(); // a fetch runs: nothing closes
    globalStuff::CloseAllGraphs();
    EXPECT_EQ(charts().size(), 2);
    w->fetchPW0->hide();

    globalStuff::CloseAllGraphs();
    EXPECT_TRUE(charts().isEmpty());
    EXPECT_TRUE(TableWindow::instance()->isVisible());
    EXPECT_TRUE(NotePadWin::instance()->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(globalStuff::activeindex.empty());
    EXPECT_TRUE(globalStuff::graphHandle.isEmpty());
    EXPECT_TRUE(GraphsMenu::instance().itemTexts().isEmpty());
    EXPECT_FALSE(GraphsMenu::instance().headingShown());
    EXPECT_FALSE(globalStuff::isthistrue);

    // The menu's "Close All Graphs" does the same.
    globalStuff::SetGraph(kAbc);
    GraphsMenu::instance().grClose()->trigger();
    EXPECT_TRUE(charts().isEmpty());
}

// The batch close brings the main window to the front as every opener
// does: back from the task bar, above the windows left open, and the
// active one, also where no chart was open (a chart's close brings the
// main window forward on its own).
TEST_F(ChartOpenerTest, CloseAllGraphsBringsTheMainWindowToTheFront)
{
    // The case without a chart runs first and is the stricter one, as no closing chart can bring
    // the main window forward on behalf of CloseAllGraphs.
    for (const bool chart : {false, true}) {
        SCOPED_TRACE(chart ? "a chart open" : "no chart open");
        if (chart)
            globalStuff::SetGraph(kAbc);
        globalStuff::DoDynNotesNB(QStringLiteral("ABC Corp"), kAbc, QStringLiteral("2"), {});
        w->showMinimized();
        // Both preconditions are asserted: if the note pad were not in front or the main window
        // not minimized, the checks after the close could pass without anything having been
        // raised.
        ASSERT_TRUE(testsupport::showInFront(NotePadWin::instance()));
        ASSERT_TRUE(w->isMinimized());

        globalStuff::CloseAllGraphs();
        EXPECT_TRUE(charts().isEmpty());
        EXPECT_FALSE(w->isMinimized());
        // Activation arrives through the event loop, so it is waited for and not read off at once.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_TRUE(NotePadWin::instance()->isVisible());
    }
}
