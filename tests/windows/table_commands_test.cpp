// The table commands and the buttons behind them: year bounds on the fixed
// clock, the year buttons' enabling after each press, removing tables,
// closing, the tab-jump menu of contenttext, and the window's tab strip
// under the mouse.

#include "TableFixture.h"

#include "support/MenuPick.h"
#include "support/WhenShown.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace tabletest {

namespace {

// The vector's order is the order of the captions: 0 previous year, 1 next year, 2 remove, 3
// close. The window is looked up again on each call, so after destroyInstance() this reaches a
// newly made window and not a dead one.
QToolButton *button(int i) { return TableWindow::instance()->tbbvs[size_t(i)]; }

} // namespace

// Drives the command entry directly, without the buttons. Action 1 steps the year back, 2 steps it
// forward, and 7 stands for a code that must leave the year alone.
TEST_F(TableTest, YearStepsStayWithinTheirBounds)
{
    struct Case {
        plat::Date now;
        int shown, action;
        const char *after;
    };
    // The lower bound is 2005. The upper bound is the clock's year plus one, but never past 2028:
    // with the clock in 2024, 2024 steps to 2025 and 2025 stays, while with the clock in 2028 the
    // sum would be 2029 and 2028 stays.
    const Case cases[] = {
        {plat::Date(2024, 6, 12, 9), 2006, 1, "2005"},
        {plat::Date(2024, 6, 12, 9), 2005, 1, "2005"},
        {plat::Date(2024, 6, 12, 9), 2024, 2, "2025"},
        {plat::Date(2024, 6, 12, 9), 2025, 2, "2025"},
        {plat::Date(2028, 6, 12, 9), 2028, 2, "2028"}, // C + 1 beyond 2028
        {plat::Date(2028, 6, 12, 9), 2027, 2, "2028"},
        {plat::Date(2024, 6, 12, 9), 2010, 7, "2010"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QStringLiteral("%1 shown %2 action %3").arg(c.now.Year()).arg(c.shown).arg(c.action)).toStdString());
        // The clock is set before the table is opened and stepped, because the upper bound depends
        // on its year.
        clock->set(c.now);
        openTable(QStringLiteral("ABC Corp"), kAbc, c.shown, QStringLiteral("2"));
        TableWindow *t = table();
        t->tDoCanvasControls(c.action);
        EXPECT_EQ(t->ytext, QString::fromLatin1(c.after));
        // The tab keeps its own copy of the year, which has to move together with the window's
        // ytext.
        EXPECT_EQ(strip().tabList[0]->labelYear, QString::fromLatin1(c.after));
        // Each case starts from a new window, so that tabList[0] is the tab this round opened.
        TableWindow::destroyInstance();
    }
}

// A year button is disabled when a press reaches its bound, and comes back only when a later
// button press moves the year away from it. The last part shows that the command path does not
// touch the enabling at all.
TEST_F(TableTest, ButtonsStepYearsAndReEnableOnlyOnPress)
{
    // Two stored days give the 2024 table rows to select, and make 11 June the newest of them.
    storeDays(kAbc, 2024, 6, {{10, day("1.00")}, {11, day("2.00")}});
    openTable(QStringLiteral("ABC Corp"), kAbc, 2006, QStringLiteral("2"));
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(table()->ytext, QStringLiteral("2005"));
    EXPECT_FALSE(button(0)->isEnabled());
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(table()->ytext, QStringLiteral("2005")) << "a disabled button does nothing";
    // This press steps 2005 to 2006, which leaves the lower bound and so enables the previous-year
    // button again.
    QTest::mouseClick(button(1), Qt::LeftButton);
    EXPECT_TRUE(button(0)->isEnabled());
    // The year is written straight into ytext, since the next step counts from there: 2024 becomes
    // 2025, the upper bound, and the button disables itself.
    table()->ytext = QStringLiteral("2024");
    QTest::mouseClick(button(1), Qt::LeftButton);
    EXPECT_EQ(table()->ytext, QStringLiteral("2025"));
    EXPECT_FALSE(button(1)->isEnabled());
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(table()->ytext, QStringLiteral("2024"));
    EXPECT_TRUE(button(1)->isEnabled());
    EXPECT_EQ(alb().ListIndex(), alb().ListCount() - 1) << "the newest day selected";
    EXPECT_EQ(alb().Cell(alb().ListIndex(), 0), QStringLiteral("Tue, Jun 11, 2024"));
    // The menu's next-year command leaves the buttons as they were.
    table()->tDoCanvasControls(2);
    // The year is at its upper bound again, yet the button stays enabled: it was the press that
    // disabled it above, not the year itself.
    EXPECT_EQ(table()->ytext, QStringLiteral("2025"));
    EXPECT_TRUE(button(1)->isEnabled());
}

// Removal acts on the active tab, through the button first and then through action 3, until no
// table is left and the window goes too.
TEST_F(TableTest, RemoveTakesTheActiveTableAndTheLastOneCloses)
{
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    openTable(QStringLiteral("GHI Ltd"), QStringLiteral("20070101.000003"), 2024, QStringLiteral("7"));
    // The middle table is made active, so that a removal by position at either end would leave the
    // wrong pair behind.
    strip().selectTab(1, true);
    QTest::mouseClick(button(2), Qt::LeftButton);
    ASSERT_EQ(int(strip().tabList.size()), 2);
    EXPECT_EQ(strip().tabList[0]->labelID.toString(), kAbc);
    EXPECT_EQ(strip().tabList[1]->labelID.toString(), QStringLiteral("20070101.000003"));
    table()->tDoCanvasControls(3);
    table()->tDoCanvasControls(3);
    // Events are run before the checks, so that a close which was merely queued has taken place.
    QCoreApplication::processEvents();
    EXPECT_FALSE(TableWindow::exists());
    EXPECT_FALSE(globalStuff::tablewinopen);
}

TEST_F(TableTest, CloseButtonAndCommandCloseTheWindow)
{
    // Round 0 closes by the button, round 1 by action 4. The second round also shows that a table
    // can be opened again after a close.
    for (int how = 0; how < 2; ++how) {
        openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
        if (how == 0)
            QTest::mouseClick(button(3), Qt::LeftButton);
        else
            table()->tDoCanvasControls(4);
        QCoreApplication::processEvents();
        EXPECT_FALSE(TableWindow::exists()) << how;
        EXPECT_FALSE(globalStuff::tablewinopen) << how;
    }
}

TEST_F(TableTest, ButtonsHaveCaptionsIconsAndHelpTags)
{
    // The flag is set before the window is asked for, and the window is destroyed before the
    // flag's other value is tested: help tags are checked on a window made under each setting.
    globalStuff::setTagsOn = 1;
    TableWindow *t = table();
    const char *captions[] = {"Previous Year", "Next Year", "Remove This Table", "Close"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button(i)->text(), QString::fromLatin1(captions[i]));
        EXPECT_FALSE(button(i)->icon().isNull()) << i;
        EXPECT_EQ(button(i)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    EXPECT_EQ(button(3)->toolTip(), QStringLiteral("Closes the Table window. <esc>"));
    EXPECT_EQ(t->cvTableGraph->size(), QSize(13, 13));
    EXPECT_EQ(t->cvInfoTable->size(), QSize(15, 15));
    EXPECT_EQ(t->cvInfoFlag->size(), QSize(12, 12));
    TableWindow::destroyInstance();
    globalStuff::setTagsOn = 0;
    // button() makes a new window here, this time with the tags off.
    EXPECT_TRUE(button(3)->toolTip().isEmpty());
}

TEST_F(TableTest, ContentTextMenuJumpsToAnotherTab)
{
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    openTable(QStringLiteral("GHI Ltd"), QStringLiteral("20070101.000003"), 2024, QStringLiteral("7"));
    // With tab 1 active, its own table, DEF, has to be missing from the menu.
    strip().selectTab(1, true);
    QStringList shown;
    // The handler must be in place before the menu opens, because the choice is made while
    // contenttext_ContextualMenu() is still running.
    testsupport::WhenShown<QMenu> pick([&](QMenu *menu) {
        for (QAction *a : menu->actions())
            shown << a->text() + QLatin1Char('@') + a->data().toString();
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    table()->contenttext_ContextualMenu();
    // The data of an entry is the tab's index in the strip, not its place in the menu: GHI is the
    // second entry but carries 2.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ABC@0"), QStringLiteral("GHI@2")}));
    EXPECT_EQ(strip().hdrActiveTab, 2);
    // TmpID is the equity's id with the country code appended: "20070101.000003" and "7".
    EXPECT_EQ(table()->TmpID, QStringLiteral("20070101.0000037"));
}

// The window's own strip under the mouse: a click selects a table and
// refills its page, a close box removes that table only, the contextual
// click offers the other tables, and the last close box closes the window
// after the click.
TEST_F(TableTest, TheStripUnderTheMouseSelectsRemovesAndCloses)
{
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    openTable(QStringLiteral("GHI Ltd"), QStringLiteral("20070101.000003"), 2024, QStringLiteral("7"));
    TabHeader &h = strip();
    // The positions below count from tab 0 at the left edge, which holds only while the strip is
    // not scrolled and has no arrows.
    ASSERT_FALSE(h.arrowTabs());
    ASSERT_EQ(h.hdrLeftTab, 0);
    // The tabs lie side by side from the strip's left edge; the close box's
    // columns end 4 short of a tab's right edge, in the middle row.
    const auto left = [&h](int i) {
        // Widths are read at the time of the call, so the positions stay right after tabs have
        // been removed.
        int x = 0;
        for (int k = h.hdrLeftTab; k < i; ++k)
            x += h.tabList.at(k)->labelMinWidth;
        return x;
    };
    // Nine columns in from the right edge lies inside the box: for a tab 60 wide starting at 0,
    // the click lands at x 51.
    const auto closeBox = [&](int i) { return QPoint(left(i) + h.tabList.at(i)->labelMinWidth - 9, 12); };

    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(left(0) + 6, 12));
    EXPECT_EQ(h.hdrActiveTab, 0);
    EXPECT_EQ(table()->TmpID, kAbc + QLatin1Char('2'));

    // Tab 1 is not the active one, so its removal must leave ABC's page in place while GHI moves
    // down to index 1.
    QTest::mouseClick(&h, Qt::LeftButton, {}, closeBox(1));
    ASSERT_EQ(int(h.tabList.size()), 2);
    EXPECT_EQ(h.tabList[1]->labelID.toString(), QStringLiteral("20070101.000003"));
    EXPECT_EQ(table()->TmpID, kAbc + QLatin1Char('2'));

    {
        // The pick is set up before the right click, since the menu opens and is answered within
        // that click. The block ends its life before the next clicks.
        MenuPick pick(QStringLiteral("GHI"));
        QTest::mouseClick(&h, Qt::RightButton, {}, QPoint(left(0) + 6, 12));
        ASSERT_TRUE(pick.opened);
        EXPECT_EQ(pick.shown, QStringList{QStringLiteral("GHI")});
    }
    EXPECT_EQ(h.hdrActiveTab, 1);
    EXPECT_EQ(table()->TmpID, QStringLiteral("20070101.0000037"));

    // This time the tab in front of the active one goes, and GHI is left alone at index 0.
    QTest::mouseClick(&h, Qt::LeftButton, {}, closeBox(0));
    ASSERT_EQ(int(h.tabList.size()), 1);
    // A QPointer turns null when its object is deleted, so it can tell right after the click
    // whether the window outlived it.
    QPointer<TableWindow> window = table();
    QTest::mouseClick(&h, Qt::LeftButton, {}, closeBox(0));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible()) << "not inside the strip's own mouse event";
    // The event loop runs here until the postponed close has happened, or the wait times out and
    // the test fails.
    QTRY_VERIFY(!TableWindow::exists());
    EXPECT_FALSE(globalStuff::tablewinopen);
}

} // namespace tabletest
