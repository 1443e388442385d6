// Longer, Shorter and Reset Prefences on the window in front: the main
// window by six equity rows up to the usable height, the table window by six
// of its rows on the screen holding its corner, the notes window by 24
// pixels in height and width apart, the archive window through its own
// step, and the main window's height from the stored size step.

#include "CommandFixture.h"

#include "mainwindow/SupportRoutines.h"
#include "menus/MenuDispatch.h"
#include "windows/ArchiveWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

namespace {

// Calls App::_hght_Action with the item indexes named here and checks the size of the window that
// globalStuff::focuswindow names. Longer and Shorter work from the current size, so a case sets
// the starting size first, and the screens are replaced through plat::SetTestScreens where the
// limits depend on them. The expected heights follow from the row heights, the text size and the
// screen rectangles set up in the tests, so changing one of these means working out the tables
// again.
enum { Longer = 0, Shorter = 1, Reset = 2 };

class HeightTest : public CommandTest {
protected:
    void TearDown() override
    {
        // exists() is asked before instance(), because instance() would make a window just to
        // delete it. Deleting the null pointer of a window that was not opened does nothing. The
        // windows go before the base class takes down the rest, and a leftover one could upset a
        // later test that expects none to exist.
        for (QWidget *window : std::initializer_list<QWidget *>{
                 TableWindow::exists() ? TableWindow::instance() : nullptr,
                 NotePadWin::exists() ? static_cast<QWidget *>(NotePadWin::instance()) : nullptr,
                 ArchiveWindow::exists() ? ArchiveWindow::instance() : nullptr})
            delete window;
        CommandTest::TearDown();
    }
    int mainHeight() const { return w->content->height(); }
};

TEST_F(HeightTest, TheMainWindowStepsBySixRowsWithinItsBounds)
{
    // Six rows of 20 pixels give the step of 120 used in the table below.
    ASSERT_EQ(w->equityLB->DefaultRowHeight(), 20);
    globalStuff::focuswindow = menus::front::Main;
    globalStuff::pixelheight = 700;
    // A step that would pass a bound is dropped whole, not shortened: 600 stays 600 and does not
    // become 716. The bound itself can be reached, as 596 + 120 = 716 shows.
    const struct {
        int index, from, to;
    } cases[] = {
        {Longer, 600, 600}, // 720 would pass the bound 716
        {Longer, 596, 716},
        {Shorter, 471, 471}, // 351 is under 352
        {Shorter, 540, 420},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " from " + std::to_string(c.from));
        w->setContentHeight(c.from);
        // Makes sure the window took the starting height, since the expected result is counted
        // from it.
        ASSERT_EQ(mainHeight(), c.from);
        EXPECT_TRUE(App::_hght_Action(c.index));
        EXPECT_EQ(mainHeight(), c.to);
    }
}

TEST_F(HeightTest, ResetPrefencesSizesTheMainWindowForTheScreenItIsOn)
{
    // The second list takes 22 pixels off the top of the first screen and leaves the second screen
    // whole.
    plat::SetTestScreens({QRect(0, 0, 1280, 1024), QRect(1280, 0, 1600, 1200)},
                         {QRect(0, 22, 1280, 1002), QRect(1280, 0, 1600, 1200)});
    globalStuff::focuswindow = menus::front::Main;
    // An x of 1400 lies on the second screen, which begins at 1280, so index 1 is expected in
    // whichscreen.
    w->move(1400, 40);
    w->setContentHeight(500);
    EXPECT_TRUE(App::_hght_Action(Reset));
    // The text holds the size step, then top, then left. The position is read back from the window
    // instead of being written as 40 and 1400, so it matches wherever the window really stands.
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("8 %1 %2").arg(w->geometry().top()).arg(w->geometry().left()));
    EXPECT_EQ(globalStuff::whichscreen, 1);
    // 1200 x 0.8 - 55 = 905: 478 + 20 x (ceil(445 / 20) - 1) on a second screen.
    EXPECT_EQ(globalStuff::pixelheight, 905);
    // 445 / 20 is 22.25, rounded up to 23, less one gives 22 rows, so the height is 478 + 440 =
    // 918.
    EXPECT_EQ(mainHeight(), 478 + 20 * 22);
    // The database is only read.
    EXPECT_EQ(count(QStringLiteral("Choices")), 1);
}

TEST_F(HeightTest, ResetPrefencesAtTheLargestStepKeepsTheMainWindowOnItsScreen)
{
    const QRect area(0, 0, 1600, 1000);
    plat::SetTestScreens({area}, {area});
    // Replaces only the first character, the size step, and keeps the rest of the stored text. It
    // has to happen before the reset, which reads it.
    globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set SizeDB = '9' || substr(SizeDB, 2)"));
    globalStuff::focuswindow = menus::front::Main;
    // Starting 150 pixels down, the 858 pixels expected below would end at 1008, past the screen's
    // 1000. The window therefore fits only if the reset also moves it up.
    w->setGeometry(QRect(QPoint(0, 150), w->geometry().size()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(App::_hght_Action(Reset));
    QCoreApplication::processEvents();
    // 1000 x 0.95 - 55 = 895: 438 + 20 x (ceil(435 / 20) - 1), the menu bar
    // and the toolbar above it.
    EXPECT_EQ(mainHeight(), 858);
    // The frame is compared, not the content, so the title bar and borders have to fit as well.
    EXPECT_TRUE(area.contains(w->frameGeometry()))
        << w->frameGeometry().top() << " to " << w->frameGeometry().bottom();
}

TEST_F(HeightTest, TheTableWindowGrowsOnlyOnTheScreenHoldingItsCorner)
{
    // The screens differ in height, 800 against 1200, so the same step can fit on one and not on
    // the other.
    plat::SetTestScreens({QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 1200)}, {});
    TableWindow *t = TableWindow::instance();
    globalStuff::focuswindow = menus::front::Table;
    // Enough rows for the list to have something to scroll.
    for (int i = 0; i < 40; ++i)
        t->alb()->AddRow(QStringLiteral("row"));
    // The step follows the text size: with 12 it is 128 pixels (700 to 828), with 11 it is 122
    // (600 to 722).
    const struct {
        const char *name;
        QPoint at;
        int text, minimum, from, index, to;
    } cases[] = {
        {"second screen, room", QPoint(1100, 10), 12, 300, 700, Longer, 828},
        {"first screen, no room", QPoint(100, 10), 11, 300, 700, Longer, 700}, // 822 is not under 800
        {"first screen, room", QPoint(100, 10), 11, 300, 600, Longer, 722},
        {"off every screen", QPoint(5000, 10), 12, 300, 500, Longer, 500},
        {"shorter, minimum 400", QPoint(100, 10), 12, 400, 500, Shorter, 500}, // 370 < 400
        {"shorter, minimum 300", QPoint(100, 10), 12, 300, 500, Shorter, 372},
        {"reset", QPoint(100, 10), 12, 300, 500, Reset, 500},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        t->move(c.at);
        // Qt does not let a widget become lower than its minimum, so the minimum is set before the
        // starting height, which lies above it in each case.
        t->setMinimumHeight(c.minimum);
        t->resize(t->width(), c.from);
        t->tsizeoftext = c.text;
        // Scrolled away from the top on purpose: the list has to be back at 0 afterwards, even
        // where the height did not change.
        t->alb()->setScrollPosition(10);
        EXPECT_TRUE(App::_hght_Action(c.index));
        EXPECT_EQ(t->height(), c.to);
        EXPECT_EQ(t->alb()->ScrollPosition(), 0);
    }
    // Longer then Shorter gives the height back.
    t->move(100, 10);
    // Text size 12 and minimum 300 are still in force from the last case, so the height goes from
    // 500 to 628 and back.
    t->resize(t->width(), 500);
    App::_hght_Action(Longer);
    App::_hght_Action(Shorter);
    EXPECT_EQ(t->height(), 500);
}

TEST_F(HeightTest, TheNotesWindowStepsItsWidthAndHeightApart)
{
    // The usable width of 1110 is the limit, not the full 1200: 1100 + 24 = 1124 would fit the
    // screen but is refused.
    plat::SetTestScreens({QRect(0, 0, 1200, 900)}, {QRect(0, 0, 1110, 900)});
    NotePadWin *n = NotePadWin::instance();
    globalStuff::focuswindow = menus::front::NotePad;
    n->move(0, 0);
    // Read from the window so that the cases follow its layout. Ten pixels above a minimum leaves
    // no room for a step of 24, while the other dimension still shrinks.
    const int minW = n->minimumWidth(), minH = n->minimumHeight();
    const struct {
        const char *name;
        QSize from;
        int index;
        QSize to;
    } cases[] = {
        {"longer, width at the screen", QSize(1100, 600), Longer, QSize(1100, 624)},
        {"longer, height at the screen", QSize(800, 880), Longer, QSize(824, 880)},
        {"shorter", QSize(800, 600), Shorter, QSize(776, 576)},
        {"shorter, width at its minimum", QSize(minW + 10, 600), Shorter, QSize(minW + 10, 576)},
        {"shorter, height at its minimum", QSize(800, minH + 10), Shorter, QSize(776, minH + 10)},
        {"reset", QSize(800, 600), Reset, QSize(800, 600)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        n->resize(c.from);
        ASSERT_EQ(n->size(), c.from);
        EXPECT_TRUE(App::_hght_Action(c.index));
        EXPECT_EQ(n->size(), c.to);
    }
}

TEST_F(HeightTest, TheArchiveWindowStepsThroughItsOwnHeightRule)
{
    plat::SetTestScreens({QRect(0, 0, 1200, 900)}, {});
    ArchiveWindow *a = ArchiveWindow::instance();
    a->show();
    globalStuff::focuswindow = menus::front::Archive;
    // The reset leaves 1 in this variable when the window is on a second screen, and here there is
    // only one screen, so it is set explicitly.
    globalStuff::whichscreen = 0;
    const struct {
        int from, index, to;
    } cases[] = {{400, Shorter, 354}, {600, Shorter, 480}, {600, Longer, 720}, {800, Longer, 800}, {600, Reset, 600}};
    // Shorter stops at a floor here instead of being dropped: 400 - 120 would be 280, and the
    // window ends at 354. Longer is dropped when it does not fit, as 800 + 120 = 920 exceeds 900.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.index));
        a->setContentHeight(c.from);
        EXPECT_TRUE(App::_hght_Action(c.index));
        EXPECT_EQ(a->contentHeight(), c.to);
    }
}

TEST_F(HeightTest, OtherFrontWindowsChangeNothing)
{
    const int before = mainHeight();
    for (menus::front::Number focus : {menus::front::Chart, menus::front::PriceEntry, menus::front::Unnumbered}) {
        globalStuff::focuswindow = focus;
        for (int index : {Longer, Shorter, Reset})
            EXPECT_TRUE(App::_hght_Action(index));
    }
    EXPECT_EQ(mainHeight(), before);
    // Nothing is made for a window that is not open.
    for (menus::front::Number focus : {menus::front::Table, menus::front::NotePad, menus::front::Archive}) {
        // The number names a window that does not exist. The action still answers true and must
        // not call it into being, which the exists() checks below confirm.
        globalStuff::focuswindow = focus;
        EXPECT_TRUE(App::_hght_Action(Longer));
    }
    EXPECT_FALSE(TableWindow::exists());
    EXPECT_FALSE(NotePadWin::exists());
    EXPECT_FALSE(ArchiveWindow::exists());
}

} // namespace
