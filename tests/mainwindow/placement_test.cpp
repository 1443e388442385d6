// The main window on the screens: the screen that holds the stored corner,
// the size for a screen, the width and place at opening, refitting after a
// move, column 0 after a resize, and the closing of every window.

#include "MainWindowFixture.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/SupportRoutines.h"
#include "platform/system/Wait.h"
#include "platform/ui/WindowList.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "windows/SampleWindow.h"

#include <QGroupBox>

#include <QApplication>
#include <QCloseEvent>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct PlacementTest : MainWindowTest {
    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        MainWindowTest::TearDown();
    }
    void open(const QString &sizeposition)
    {
        globalStuff::windowsizeposition = sizeposition;
        w = mainWindow::instance();
        w->show();
        QApplication::processEvents();
    }
    // Moves the window's content corner and lets the move arrive.
    void moveTo(int top, int left)
    {
        w->setGeometry(QRect(QPoint(left, top), w->geometry().size()));
        plat::WaitUntil([&] { return w->geometry().topLeft() == QPoint(left, top); }, 1000);
        QApplication::processEvents();
    }
    void openDatabase()
    {
        globalStuff::InDbName = globalStuff::kMainDbName;
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
    }
};

const QRect kMain(0, 0, 1440, 900);
const QRect kRight(1440, 0, 1920, 1200);

TEST_F(PlacementTest, WhichWindowFindsTheScreenHoldingTheStoredCorner)
{
    struct Case {
        const char *stored;
        QList<QRect> screens;
        int screen;
        bool outside;
    } cases[] = {
        {"5 0 0", {kMain}, 0, false},
        {"5 40 1500", {kMain, kRight}, 1, false},
        {"5 40  1500", {kMain, kRight}, 1, false}, // two blanks, as the preferences write them
        {"5 100 -900", {kMain, QRect(-1280, 0, 1280, 1024)}, 1, false},
        {"5 10 1440", {kMain, kRight}, 1, false},  // the right edge belongs to the next screen
        {"5 900 10", {kMain}, 0, true},            // the bottom edge to none
        {"5 5000 5000", {kMain, kRight}, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        plat::SetTestScreens(c.screens, {});
        globalStuff::windowsizeposition = QString::fromLatin1(c.stored);
        globalStuff::whichscreen = 7;
        globalStuff::outofbounds = false;
        EXPECT_EQ(globalStuff::WhichWindow(), c.screen);
        EXPECT_EQ(globalStuff::whichscreen, c.screen);
        EXPECT_EQ(globalStuff::outofbounds, c.outside);
    }
}

TEST_F(PlacementTest, SetPrefsSizesTheWindowForTheScreenAndItsStep)
{
    struct Case {
        int availHeight;
        char step;
        int screen;
        int height; // before the window's minimum of 410
    } cases[] = {
        {1178, '9', 0, 1038}, {1178, '8', 0, 858}, {1178, '6', 0, 678}, {1178, '5', 0, 498},
        {1028, '9', 0, 898},  {878, '8', 0, 618},  {746, '9', 0, 618},  {746, '5', 0, 278},
        {1178, '9', 1, 1078}, {1028, '5', 1, 458}, {1178, 'x', 0, 498}, // a damaged step counts as 5
    };
    open(QStringLiteral("5 0 0"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.availHeight) + c.step + " on screen " + std::to_string(c.screen));
        plat::SetTestScreens({QRect(0, 0, 1600, 1250), QRect(1600, 0, 1600, 1250)},
                             {QRect(0, 0, 1600, c.availHeight), QRect(1600, 0, 1600, c.availHeight)});
        globalStuff::windowsizeposition = QString(QLatin1Char(c.step)) + QStringLiteral(" 0 0");
        globalStuff::whichscreen = c.screen;
        globalStuff::SetPrefs();
        EXPECT_EQ(w->content->height(), std::max(410, c.height));
        EXPECT_EQ(globalStuff::whichsize, (std::vector<int>{1600, c.availHeight}));
        EXPECT_EQ(w->equityLB->Column(1), 54);
        EXPECT_EQ(w->equityLB->Column(2), 70);
    }
    // The worked example: 1178 x 0.95 - 55 leaves a budget of 1064.
    globalStuff::windowsizeposition = QStringLiteral("9 0 0");
    globalStuff::whichscreen = 0;
    plat::SetTestScreens({QRect(0, 0, 1600, 1250)}, {QRect(0, 0, 1600, 1178)});
    globalStuff::SetPrefs();
    EXPECT_EQ(globalStuff::pixelheight, 1064);
}

TEST_F(PlacementTest, WidthAndTextSizeFollowTheCompactRuleOnBothSidesOfEachLimit)
{
    struct Case {
        QSize avail;
        int width;
        int textSize;
    } cases[] = {
        {{1199, 1000}, 729, 11}, {{1200, 1000}, 809, 12}, {{1600, 899}, 729, 11},
        {{1600, 900}, 809, 12},  {{1200, 900}, 809, 12},  {{1280, 800}, 729, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.avail.width()) + "x" + std::to_string(c.avail.height()));
        mainWindow::destroyInstance();
        plat::SetTestScreens({QRect(0, 0, 1600, 1200)}, {QRect(QPoint(0, 0), c.avail)});
        open(QStringLiteral("5 0 0"));
        EXPECT_EQ(w->content->width(), c.width);
        EXPECT_EQ(w->content->minimumWidth(), c.width);
        EXPECT_EQ(w->content->maximumWidth(), c.width);
        EXPECT_EQ(w->equityLB->TextSize(), c.textSize);
        EXPECT_EQ(mainWindow::onSmallScreen(), c.width == 729);
        EXPECT_EQ(globalStuff::whichsize, (std::vector<int>{c.avail.width(), c.avail.height()}));
        // Column 0 takes the rest of the list beside 54 and 70 pixels.
        EXPECT_EQ(w->equityLB->Column(1), 54);
        EXPECT_EQ(w->equityLB->Column(2), 70);
        EXPECT_EQ(w->equityLB->Column(3), 0);
    }
}

TEST_F(PlacementTest, OpeningPlacesTheWindowByTheStoredPosition)
{
    struct Case {
        const char *name;
        const char *stored;
        QList<QRect> screens;
        QPoint topLeft; // (left, top)
    } cases[] = {
        {"default", "5 0 0", {kMain}, {0, 100}},
        {"held", "5 0 0", {kMain, kRight}, {0, 100}},
        {"raised top", "5 40 200", {kMain}, {200, 100}},
        {"kept", "5 150 200", {kMain}, {200, 150}},
        {"second screen", "5 40 1500", {kMain, kRight}, {1500, 40}},
        {"no screen", "5 4000 4000", {kMain, kRight}, {0, 100}},
        {"held on another screen", "5 0 0", {kRight, QRect(0, 0, 1440, 900)}, {0, 55}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mainWindow::destroyInstance();
        globalStuff::outofbounds = false;
        plat::SetTestScreens(c.screens, {});
        open(QString::fromLatin1(c.stored));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry().top(), c.topLeft.y());
        // The window system may push a frame that would start left of the
        // screen onto it, by no more than the frame's width.
        const int frame = w->geometry().left() - w->frameGeometry().left();
        EXPECT_NEAR(w->geometry().left(), c.topLeft.x(), frame);
    }
}

TEST_F(PlacementTest, FirstRunOffersTheSampleOnlyWithANetwork)
{
    const struct {
        bool newbase;
        bool network;
        bool offered;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.newbase) + " " + std::to_string(c.network));
        mainWindow::destroyInstance();
        globalStuff::newbase = c.newbase;
        Reachability::setTestNetworkUp(c.network);
        open(QStringLiteral("5 0 0"));
        EXPECT_EQ(SampleWindow::exists() && SampleWindow::instance()->isVisible(), c.offered);
        SampleWindow::destroyInstance();
    }
}

TEST_F(PlacementTest, OpeningLoadsTheListSizesTheWindowAndAddsTheJournal)
{
    plat::SetTestScreens({QRect(0, 0, 1600, 1250)}, {QRect(0, 0, 1600, 1178)});
    openDatabase();
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB) values (?, ?)"),
                                 {QStringLiteral("RY - Royal Example"), QStringLiteral("20080105.093000")});
    open(QStringLiteral("9 150 200"));
    // The one equity under its sector's header row.
    ASSERT_EQ(w->equityLB->ListCount(), 2);
    EXPECT_TRUE(w->equityLB->Cell(1, EquityCell::Text).startsWith(QStringLiteral("RY")));
    EXPECT_EQ(w->content->height(), 1038);
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"),
                                          {QStringLiteral("00000000.000000")});
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_TRUE(globalStuff::storetime[1].has_value());
}

TEST_F(PlacementTest, AMoveKeepsThePositionAndRefitsOnlyForAnotherScreenOrArea)
{
    plat::SetTestScreens({kMain, QRect(1440, 0, 1920, 1200)}, {});
    open(QStringLiteral("9 150 200"));
    ASSERT_EQ(w->content->width(), 809);
    const std::vector<int> mainArea{1440, 900};

    moveTo(160, 220); // within the main screen: kept, not refitted
    EXPECT_EQ(globalStuff::windowsizeposition, QStringLiteral("9 160 220"));
    EXPECT_EQ(globalStuff::whichsize, mainArea);
    // Every move lays the editor out for the screen: expanded here.
    EXPECT_EQ(w->editGB->width(), 542);

    moveTo(40, 1500); // onto the larger screen: refitted
    EXPECT_EQ(globalStuff::whichscreen, 1);
    EXPECT_EQ(globalStuff::whichsize, (std::vector<int>{1920, 1200}));
    EXPECT_EQ(w->content->width(), 809);
    EXPECT_EQ(w->content->height(), 1098); // budget 1085, 32 row steps, another screen

    // The dock grew on that screen: the next small move refits there.
    plat::SetTestScreens({kMain, QRect(1440, 0, 1920, 1200)}, {kMain, QRect(1440, 0, 1100, 1200)});
    moveTo(50, 1500);
    EXPECT_EQ(globalStuff::whichsize, (std::vector<int>{1100, 1200}));
    EXPECT_EQ(w->content->width(), 729);
    EXPECT_EQ(w->editGB->width(), 487);
}

// Every size step on a full and a compact screen: the window opens with the
// height of its step (or the screen's, when its frame would be taller), can
// be made as short as its content's minimum and no shorter, and after a
// move onto the other screen it has that screen's height and the same
// minimum.
TEST_F(PlacementTest, EachSizeStepOpensAtItsHeightAndShrinksToTheMinimumOnEitherScreen)
{
    const QRect full(0, 0, 1920, 1080);
    const QRect compact(1920, 0, 1280, 800);
    struct Screen {
        const char *corner; // a stored top and left on the screen
        QPoint moveTo;      // (left, top) of a move onto it
        int width;
    };
    const Screen screens[] = {{"150 200", {200, 150}, 809}, {"40 2000", {2000, 40}, 729}};
    struct Case {
        char step;
        int height[2]; // the content's height on each screen, the minimum not applied
    } cases[] = {{'9', {938, 718}}, {'8', {778, 598}}, {'6', {618, 478}}, {'5', {458, 358}}};
    // The opening sizes the window when it loads the list.
    openDatabase();
    for (const Case &c : cases) {
        for (int from : {0, 1}) {
            const int to = 1 - from;
            SCOPED_TRACE(QStringLiteral("step %1 from screen %2").arg(QLatin1Char(c.step)).arg(from).toStdString());
            mainWindow::destroyInstance();
            plat::SetTestScreens({full, compact}, {});
            open(QString(QLatin1Char(c.step)) + QLatin1Char(' ') + QLatin1String(screens[from].corner));
            ASSERT_EQ(globalStuff::whichscreen, from);
            // The step's height, unless the window's frame would then be
            // taller than the screen: then as tall as the screen.
            const QRect area = plat::ScreenAvailableRect(from);
            EXPECT_TRUE(area.contains(w->frameGeometry()));
            if (w->content->height() != std::max(410, c.height[from])) {
                EXPECT_LT(w->content->height(), c.height[from]);
                EXPECT_EQ(w->frameGeometry().height(), area.height());
            }
            EXPECT_EQ(w->content->width(), screens[from].width);
            // The bars around the content, as the shown window has them.
            const int bars = w->height() - w->content->height();
            EXPECT_EQ(w->minimumHeight(), 410 + bars);

            w->resize(w->width(), 300);
            QApplication::processEvents();
            EXPECT_EQ(w->content->height(), 410);

            moveTo(screens[to].moveTo.y(), screens[to].moveTo.x());
            ASSERT_EQ(globalStuff::whichscreen, to);
            EXPECT_EQ(w->content->height(), std::max(410, c.height[to]));
            EXPECT_EQ(w->content->width(), screens[to].width);
            EXPECT_EQ(w->minimumHeight(), 410 + bars);
            w->resize(w->width(), 300);
            QApplication::processEvents();
            EXPECT_EQ(w->content->height(), 410);
        }
    }
}

TEST_F(PlacementTest, ColumnZeroFillsTheListAndAResizeKeepsTheSelection)
{
    plat::Listbox list;
    list.setColumnCount(13);
    list.setColumnWidths(QStringLiteral("0,54,70,0"));
    for (const auto &[width, percent] : {std::pair{747, "83%"}, std::pair{667, "81%"}}) {
        list.resize(width, 100);
        EXPECT_EQ(mainWindow::FillColumnZero(list), QString::fromLatin1(percent));
    }

    open(QStringLiteral("5 150 200"));
    for (int i = 0; i < 4; ++i)
        w->equityLB->AddRow(QStringLiteral("row %1").arg(i));
    for (int selected : {2, -1}) {
        SCOPED_TRACE(selected);
        w->equityLB->setListIndex(selected);
        w->resize(w->width(), w->height() + 40);
        QApplication::processEvents();
        EXPECT_EQ(w->equityLB->ListIndex(), selected);
        const int width = w->equityLB->width();
        EXPECT_LE(w->equityLB->Column(0) + 124, width);
        EXPECT_GT(w->equityLB->Column(0) + 124, width * 9 / 10);
    }
}

// A window that records the order in which windows close, and may refuse.
struct Recorder : QWidget {
    QString name;
    QStringList *order;
    bool refuse = false;
    Recorder(const QString &n, QStringList *o) : name(n), order(o) {}
    void closeEvent(QCloseEvent *e) override
    {
        *order << name;
        if (refuse)
            e->ignore();
    }
};

TEST_F(PlacementTest, QuitProgramClosesTheBackMostWindowFirstAndPassesOverARefusal)
{
    globalStuff::QuitProgram(); // nothing open: nothing happens
    QStringList order;
    Recorder a(QStringLiteral("a"), &order), b(QStringLiteral("b"), &order), c(QStringLiteral("c"), &order);
    b.refuse = true;
    for (Recorder *r : {&a, &b, &c})
        r->show();
    ASSERT_EQ(plat::WindowAt(0), &c);
    globalStuff::QuitProgram();
    EXPECT_EQ(order, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(b.isVisible());
    EXPECT_FALSE(c.isVisible());
}

} // namespace
