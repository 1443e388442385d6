// The table window's shell: placement beside the main window, the screen it
// follows when moved, the layout for small and large screens, the keys,
// activation (note marks, refill) and the information icon.

#include "TableFixture.h"

#include "app/Reachability.h"
#include "mainwindow/Icons.h"

namespace tabletest {

// Each case moves the main window, rebuilds the table window and checks where it lands. While the
// table window's right edge stays short of the screen width it sits at the main window's left plus
// reach. Once that edge touches or passes 1280 it is pulled back to 1280 - 446 - 10 = 824, leaving
// a gap of 10 pixels.
TEST_F(TableTest, OpensBesideTheMainWindowOnItsScreen)
{
    setScreen(1280, 1000);
    w->move(0, 50);
    const int reach = int(w->width() * 97.5 / 100); // the main window keeps its own width
    // Guards the first case: with the main window at 0, a 446 wide table window must fit, or the
    // expected value reach would be wrong.
    ASSERT_LT(reach + 446, 1280);
    struct Case {
        int left, expectedLeft;
    };
    const Case cases[] = {
        {0, reach},                     // inside
        {1280 - 446 - reach - 1, 1280 - 446 - 1}, // right edge one short of the screen's
        {1280 - 446 - reach, 824},      // right edge exactly at 1280
        {900, 824},                     // past it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        w->move(c.left, 50);
        // Drops the instance from the previous case, so the placement is worked out afresh for
        // this position.
        TableWindow::destroyInstance();
        TableWindow *t = table();
        EXPECT_EQ(t->x(), c.expectedLeft);
        EXPECT_EQ(t->y(), w->y() + 10);
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Brackwell Tables"));
        EXPECT_TRUE(globalStuff::tablewinopen);
        EXPECT_FALSE(globalStuff::stopActivate);
    }
}

// The left edge of 900 forces the pull-back, so the expected 824 also shows that the primary
// screen's width was the one used.
TEST_F(TableTest, AScreenIndexNamingNoScreenReadsThePrimaryScreen)
{
    setScreen(1280, 1000);
    globalStuff::whichscreen = 3;
    w->move(900, 50);
    TableWindow *t = table();
    EXPECT_EQ(t->TablePfocus, 0);
    EXPECT_EQ(t->x(), 1280 - 446 - 10);
}

// The large layout needs an available area at least 1200 wide and 900 high; 1199 or 899 alone is
// enough to get the small one. Without synchronising, the main window's height has no effect. With
// it the height changes but the width, minimums and text size do not, and a main window of 1000 on
// 800 available gives only 680.
TEST_F(TableTest, LayoutBySizeOfScreenAndSynchronisedHeight)
{
    struct Case {
        int availableWidth, availableHeight, mainHeight;
        bool synch;
        int width, height, minWidth, minHeight, text, buttonHeight;
    };
    const Case cases[] = {
        {1600, 1000, 800, false, 446, 456, 446, 456, 12, 40},
        {1199, 1000, 800, false, 416, 410, 416, 400, 11, 36},
        {1200, 900, 800, false, 446, 456, 446, 456, 12, 40},
        {1600, 899, 800, false, 416, 410, 416, 400, 11, 36},
        {1600, 1000, 800, true, 446, 700, 446, 456, 12, 40},
        {1000, 850, 800, true, 416, 800, 416, 400, 11, 36},
        {1600, 800, 1000, true, 416, 680, 416, 400, 11, 36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 main %3 synch %4")
                         .arg(c.availableWidth).arg(c.availableHeight).arg(c.mainHeight).arg(c.synch)
                         .toStdString());
        // The full screen stays at 2000x1200 in all rows while the available area varies, so the
        // layout must be chosen by the available area.
        plat::SetTestScreens({QRect(0, 0, 2000, 1200)}, {QRect(0, 0, c.availableWidth, c.availableHeight)});
        w->resize(w->width(), c.mainHeight);
        globalStuff::setsynchtable = c.synch;
        TableWindow *t = table();
        t->RepaintTable();
        // Sizes of the content area below the menu bar.
        const int bar = t->menuBar()->height();
        const QSize area = t->contentSize();
        EXPECT_EQ(area.width(), c.width);
        EXPECT_EQ(area.height(), c.height);
        EXPECT_EQ(t->minimumWidth(), c.minWidth);
        // The minimum height covers the menu bar as well, unlike contentSize(), so the bar is
        // taken off before comparing.
        EXPECT_EQ(t->minimumHeight() - bar, c.minHeight);
        EXPECT_EQ(t->tsizeoftext, c.text);
        EXPECT_EQ(t->contenttext->textSize(), c.text);
        for (auto *b : t->tbbvs) {
            EXPECT_EQ(b->height(), c.buttonHeight);
            EXPECT_EQ(b->font().pixelSize(), c.text);
            // QRect::bottom() is top + height - 1, hence the final 1. The gap below the buttons is
            // 11, so a content height of 456 expects 444 and one of 410 expects 398.
            EXPECT_EQ(b->geometry().bottom(), area.height() - (578 - 567) - 1) << "kept at the bottom edge";
        }
        // The day list keeps its distances to all four edges.
        EXPECT_EQ(t->alb()->width(), 367 + area.width() - 446);
        EXPECT_EQ(t->alb()->height(), 388 + area.height() - 578);
        EXPECT_EQ(t->cvTableGraph->geometry().right() + 21, 394 + 12 + area.width() - 446);
        TableWindow::destroyInstance();
    }
}

TEST_F(TableTest, MovesFollowTheScreen)
{
    plat::SetTestScreens({QRect(0, 0, 1600, 1000), QRect(1600, 0, 1000, 800)},
                         {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1000, 800)});
    TableWindow *t = table();
    ASSERT_EQ(t->tsizeoftext, 12);
    t->move(1700, 100); // onto the small second screen
    // The handler is called directly, so the checks don't depend on when the window system reports
    // the move.
    t->Event_Moved();
    EXPECT_EQ(t->TablePfocus, 1);
    EXPECT_EQ(t->tsizeoftext, 11);
    EXPECT_EQ(t->width(), 416);
    // Within one screen: laid out again only when the text size does not suit.
    const int bar = t->menuBar()->height();
    // A height of 600 serves as a marker: laying out again would set it back to 410.
    t->resize(416, 600 + bar);
    t->move(1750, 120);
    t->Event_Moved();
    EXPECT_EQ(t->contentSize().height(), 600) << "already laid out for this screen";
    // A text size that does not suit the small screen forces a new layout although the screen is
    // unchanged.
    t->tsizeoftext = 12;
    t->Event_Moved();
    EXPECT_EQ(t->tsizeoftext, 11);
    EXPECT_EQ(t->contentSize().height(), 410);
    // A corner on no screen keeps the screen and lays out again.
    t->resize(416, 600 + bar);
    // The text size is already 11 here, so the marker height falling back to 410 can only come
    // from the corner lying on no screen.
    t->move(5000, 5000);
    t->Event_Moved();
    EXPECT_EQ(t->TablePfocus, 1);
    EXPECT_EQ(t->contentSize().height(), 410);
    t->move(100, 100);
    t->Event_Moved();
    EXPECT_EQ(t->TablePfocus, 0);
    EXPECT_EQ(t->tsizeoftext, 12);
}

TEST_F(TableTest, TabAndShiftTabStepTheTabsWithoutWrapping)
{
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    openTable(QStringLiteral("GHI Ltd"), QStringLiteral("20070101.000003"), 2024, QStringLiteral("7"));
    TableWindow *t = table();
    ASSERT_EQ(strip().hdrActiveTab, 2);
    struct Step {
        Qt::Key key;
        int expected;
    };
    // The steps start from tab 2, the last one opened. The first Tab and the third Backtab run
    // into the ends and must leave the selection alone.
    const Step steps[] = {{Qt::Key_Tab, 2}, {Qt::Key_Backtab, 1}, {Qt::Key_Backtab, 0}, {Qt::Key_Backtab, 0},
                          {Qt::Key_Tab, 1}};
    t->alb()->setFocus();
    for (const Step &s : steps) {
        QTest::keyClick(t->alb(), s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(strip().hdrActiveTab, s.expected);
        // Only the last character of TmpID is compared, which works as long as labelCnty is a
        // single digit.
        EXPECT_EQ(t->TmpID.right(1), QString::number(strip().tabList[size_t(s.expected)]->labelCnty))
            << "the page shows the selected tab's table";
    }
    EXPECT_TRUE(t->Event_KeyDown(QChar(9), true));
    EXPECT_FALSE(t->Event_KeyDown(QChar('a'), false));
}

TEST_F(TableTest, EscClosesTheWindowAndAFreshOneOpensNext)
{
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    TableWindow *t = table();
    QTest::keyClick(t->alb(), Qt::Key_Escape);
    // Runs the events still pending after the key press before checking that the instance is gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(TableWindow::exists());
    EXPECT_FALSE(globalStuff::tablewinopen);
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    // A count of one shows that the ABC Corp tab did not outlive the closed window.
    EXPECT_EQ(int(strip().tabList.size()), 1);
    EXPECT_EQ(strip().tabList[0]->labelID.toString(), kDef);
}

TEST_F(TableTest, ActivationMarksNotesAndRefills)
{
    const QString ghi = QStringLiteral("20070101.000003");
    // Three kinds of note: text with padding, a null string and only spaces. Just the first counts
    // as a note, and its padding is trimmed.
    for (const auto &[id, note] : {std::pair{kAbc, QStringLiteral("  bought more  ")}, std::pair{kDef, QString()},
                                   std::pair{ghi, QStringLiteral("   ")}})
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (equityIDDB, NoteDB) values (?, ?)"),
                                     {id, note});
    openTable(QStringLiteral("ABC Corp"), kAbc, 2024, QStringLiteral("2"));
    openTable(QStringLiteral("DEF Inc"), kDef, 2024, QStringLiteral("0"));
    openTable(QStringLiteral("GHI Ltd"), ghi, 2024, QStringLiteral("7"));
    // Opening left the last tab active; the refill checked below must load the first tab's table.
    strip().selectTab(0, true);
    // Stored after the tables were opened, so the row can reach the list only through the refill
    // on activation.
    storeDays(kAbc, 2024, 6, {{11, day("10.00")}});
    TableWindow *t = table();
    t->Event_Activate();
    const bool marked[] = {true, false, false};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(strip().tabList[i]->labelHook, marked[i]) << i;
        EXPECT_EQ(strip().tabList[i]->labelHookChoice, 1);
    }
    EXPECT_EQ(strip().tabList[0]->labelNote, QStringLiteral("bought more"));
    EXPECT_EQ(strip().hdrNote, QString()) << "the last tab's";
    EXPECT_EQ(alb().Cell(0, 0), QStringLiteral("Tue, Jun 11, 2024")) << "refilled";
}

TEST_F(TableTest, InformationIconFollowsTheNetwork)
{
    globalStuff::infoicon = {QImage(15, 15, QImage::Format_ARGB32), QImage(15, 15, QImage::Format_ARGB32)};
    // The two images need different contents, since QImage compares by pixels and equal icons
    // would let the checks pass whichever was shown.
    globalStuff::infoicon[0].fill(Qt::blue);
    globalStuff::infoicon[1].fill(Qt::gray);
    TableWindow *t = table();
    Reachability::setTestNetworkUp(false);
    // The offline icon is checked through this handler and the online one through activation, so
    // both paths are seen to update it.
    t->Event_EnableMenuItems();
    EXPECT_EQ(t->cvInfoTable->Backdrop, globalStuff::infoicon[1]);
    Reachability::setTestNetworkUp(true);
    t->Event_Activate();
    EXPECT_EQ(t->cvInfoTable->Backdrop, globalStuff::infoicon[0]);
    // Clears the override, which is set through a static call and would otherwise carry over into
    // later tests.
    Reachability::setTestNetworkUp(std::nullopt);
}

} // namespace tabletest
