// The chart window's contextual menu: its rows by the window's state, the
// other charts listed and its own left out, each row's command, and a real
// secondary click that picks from the open menu.

#include "OpenChartFixture.h"

#include "menus/GraphsMenu.h"
#include "support/WhenShown.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace charttest;

namespace {

// Treats the contextual menu as a list of strings: rows() rebuilds the menu and reads it back with
// this mark for separators, and viewRows() gives the list expected for a state. The dispatch tests
// skip the menu and hand a row's text straight to GCM_Action(), then look at the period, the year
// or the windows that result. The last test goes the whole way, from a mouse click through the
// open menu to the changed period.
const QString kSep = QStringLiteral("---");

class MenuTest : public OpenChartTest {
protected:
    static QStringList rows(GraphWindow *w)
    {
        // The rows depend on the state at the time of building, so the menu is rebuilt before each
        // reading. A rebuild must replace the old rows, or the exact comparisons would find them
        // twice.
        w->buildGCM();
        QStringList list;
        for (const QAction *a : w->GCM->actions())
            list << (a->isSeparator() ? kSep : a->text());
        return list;
    }
    static QStringList viewRows(bool stoch, bool months)
    {
        // The spaces belong to the expected text, and the last character is the one the command is
        // chosen by.
        QStringList r = {"    Select Graph View", kSep, "1 Year Graph                 1", "2 Year Graph                 2",
                         "3 Year Graph                 3", "1 Year to Date               4"};
        if (stoch)
            r << "Stochastic Chart            S";
        r << kSep;
        if (months)
            r << "Prev Month       <shift>V" << "Next Month                  V";
        else
            r << "Open Months    <shift>V";
        r << kSep << "Prev Year                      P" << "Next Year                     N";
        return r;
    }
};

TEST_F(MenuTest, RowsFollowThePeriodAndTheNetwork)
{
    EXPECT_EQ(rows(g), viewRows(true, false));
    Reachability::setTestNetworkUp(false);
    EXPECT_EQ(rows(g), viewRows(false, false));
    // The network comes back before the period changes, so the missing stochastic row below is due
    // to the period alone.
    Reachability::setTestNetworkUp(true);
    g->PUMtime->setCurrentIndex(0);
    EXPECT_EQ(rows(g), viewRows(false, false));
    // Index 7 is April, 7 - 3 = 4, so the month rows replace Open Months.
    g->PUMtime->setCurrentIndex(7);
    EXPECT_EQ(rows(g), viewRows(false, true));
}

TEST_F(MenuTest, EachWindowListsTheOtherChartsOnly)
{
    GraphWindow *d = open(kDef);
    ASSERT_NE(d, nullptr);
    // If the same window came back, there would be no other chart to list.
    ASSERT_NE(d, g);
    const QStringList others = {kSep, "  Other Opened Graphs", kSep};
    EXPECT_EQ(rows(g), viewRows(true, false) + others + QStringList{d->windowTitle().left(8) + " Graph"});
    EXPECT_EQ(rows(d), viewRows(true, false) + others + QStringList{g->windowTitle() + " Graph"});
}

TEST_F(MenuTest, RowsDispatchByTheirLastCharacter)
{
    // The two headings end in small letters and must do nothing: the period stays at 3, and the
    // final "s" is not taken for the "S" of the stochastic row.
    g->GCM_Action(QStringLiteral("    Select Graph View"));
    g->GCM_Action(QStringLiteral("  Other Opened Graphs"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 3);
    g->GCM_Action(QStringLiteral("2 Year Graph                 2"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 1);
    g->GCM_Action(QStringLiteral("1 Year to Date               4"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 3);
    g->GCM_Action(QStringLiteral("Prev Year                      P"));
    EXPECT_EQ(g->year->text(), QStringLiteral("2023"));
    g->GCM_Action(QStringLiteral("Next Year                     N"));
    EXPECT_EQ(g->year->text(), QStringLiteral("2024"));

    // The menu's Open Months also shows the latest trading day's year.
    g->PUMtime->setCurrentIndex(0);
    // An old year is set so that the change to 2024 can be seen; the Shift V key, by contrast,
    // leaves the year as shown.
    g->year->setText(QStringLiteral("2006"));
    g->GCM_Action(QStringLiteral("Open Months    <shift>V"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 6 + 3);
    EXPECT_EQ(g->year->text(), QStringLiteral("2024"));
    // Three rows end in V, so that letter alone does not tell them apart. From June at 6 + 3 = 9,
    // Prev Month must give 8 and Next Month 9 again.
    g->GCM_Action(QStringLiteral("Prev Month       <shift>V"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 5 + 3);
    g->GCM_Action(QStringLiteral("Next Month                  V"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 6 + 3);
}

TEST_F(MenuTest, OtherChartRowBringsThatWindowForward)
{
    GTEST_SKIP() << "Known fault: the offscreen platform cannot raise a window, so the window list's order "
                    "does not follow WindowFocus here";
    GraphWindow *d = open(kDef);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(testsupport::showInFront(g));
    const QStringList list = rows(g);
    d->GCM_Action(g->windowTitle() + QStringLiteral(" Graph"));
    EXPECT_EQ(plat::WindowAt(0), g);
    g->GCM_Action(list.last());
    EXPECT_EQ(plat::WindowAt(0), d);
}

TEST_F(MenuTest, StochasticRowOpensAWindowEachTime)
{
    server.serve(QStringLiteral("/table.csv"),
                 stochtest::historyCsv(40, plat::Date(2024, 6, 11), stochtest::walking));
    const QString row = QStringLiteral("Stochastic Chart            S");
    g->GCM_Action(row);
    g->GCM_Action(row);
    int n = 0;
    // The cast gives null for other kinds of window, so each visible stochastic window adds 1 and
    // anything else 0.
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<StochWindow *>(w) && w->isVisible();
    EXPECT_EQ(n, 2);
    Reachability::setTestNetworkUp(false);
    g->GCM_Action(row);
    // Each of the two windows made one request; with the network down the third command must not
    // add another.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(MenuTest, SecondaryClickOnTheChartShowsTheMenu)
{
    QString shown;
    // Set up before the click, so that it is ready when the menu appears. Return on the active row
    // triggers that row and closes the menu.
    testsupport::WhenShown<QMenu> pick([&](QMenu *menu) {
        EXPECT_EQ(menu, g->GCM);
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QStringLiteral("2 Year")))
                menu->setActiveAction(a);
        shown = menu->isVisible() ? QStringLiteral("visible") : QString();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(g->stockCanvas, Qt::RightButton, {}, QPoint(200, 200));
    // The string stays empty if the menu never appears, so this also proves that the callback ran.
    EXPECT_EQ(shown, QStringLiteral("visible"));
    EXPECT_EQ(g->PUMtime->currentIndex(), 1);
    // A primary click is no contextual click.
    EXPECT_FALSE(g->Event_MouseDown(10, 10, false));
}

} // namespace
