// The menus follow the window in front, whichever window opened it and in
// whatever order the windows' activations arrive: the table and the NotePad
// opened from a chart's painted buttons, brought up again from the main
// window, and a menu opened from a window's own bar.

#include "charts/WindowFixture.h"

#include "charts/stockCanvasClass.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace charttest;

class FrontWindowTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        App::menuCommandLog.clear();
        // The commands of the Notes and Tables menus log their calls: what
        // is under test is which of them the menus offer and the keys reach.
        for (const char *name : {"noteM", "tableM"}) {
            const QString n = QString::fromLatin1(name);
            menus::AddMenuHandler(n, [n](int i) {
                // Ctrl+T opens the table as it does for the user.
                if (n == QLatin1String("tableM") && i == 0)
                    return App::_tableM_Action(0);
                App::menuCommandLog << n + QLatin1Char(' ') + QString::number(i);
                return true;
            });
        }
        storeNumberedMonth(kAbc, 6, 2024);
        // The chart shows its note button for an equity with a note.
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
            {QStringLiteral("ABC Corp"), kAbc, QStringLiteral("gold")});
    }
    void TearDown() override
    {
        App::_ApplicationAddMenuHandlers();
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        ChartWindowTest::TearDown();
    }
    static std::string take()
    {
        const QStringList log = App::menuCommandLog;
        App::menuCommandLog.clear();
        return log.join(QStringLiteral(", ")).toStdString();
    }

    // A chart shown and active, its canvas painted (its buttons lie where
    // its first paint put them).
    GraphWindow *frontChart()
    {
        GraphWindow *chart = open(kAbc);
        if (!chart)
            return nullptr;
        chart->activateWindow();
        if (!QTest::qWaitForWindowActive(chart))
            return nullptr;
        paint(chart);
        return chart;
    }
    // A left click on one of the canvas's painted buttons, as the user
    // clicks it.
    static bool clickButton(GraphWindow *chart, const QString &name)
    {
        stockCanvasClass *canvas = chart->stockCanvas;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(canvas);
        for (int i = 0; face && i < face->childCount(); ++i)
            if (QAccessibleInterface *b = face->child(i); b && b->text(QAccessible::Name) == name) {
                QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->mapFromGlobal(b->rect().center()));
                return true;
            }
        return false;
    }
    // What a press on the window's own bar offers in the menu of an item:
    // the items of that menu that the refresh left enabled.
    static std::string offered(QWidget *window, QAction *anItem)
    {
        QMenuBar *bar = window->findChild<QMenuBar *>();
        QMenu *menu = MenuBar1::instance().itemOf(anItem)->parent;
        QStringList texts;
        if (!bar)
            return "no bar";
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                texts << a->text();
        menu->hide();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        menu->hide();
        return texts.join(QStringLiteral(", ")).toStdString();
    }
    // The Tables menu opened from the table window's bar offers every item
    // of the table window's own.
    static void expectTableItems(TableWindow *tables)
    {
        const std::string items = offered(tables, menus::tableM(1));
        EXPECT_TRUE(items.ends_with(tableItems)) << items;
    }
    static void ctrlShift(Qt::Key k)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, k, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // The table window's own items (the first opens an equity's table from
    // the other windows).
    static constexpr char tableItems[] = "Show the Prevous Year, Show the Next Year, Remove this Table, "
                                         "Close the Table Window";
};

TEST_F(FrontWindowTest, TheTableOpenedFromAChartsButtonOffersItsItems)
{
    GraphWindow *chart = frontChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Price table")));
    ASSERT_TRUE(TableWindow::exists());
    TableWindow *tables = TableWindow::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    EXPECT_EQ(globalStuff::focuswindow, 1);
    expectTableItems(tables);
    ctrlShift(Qt::Key_P);
    EXPECT_EQ(take(), "tableM 1");

    // The chart in front again, and its button pressed again: the table
    // window that is already open comes up in front, active.
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    EXPECT_EQ(globalStuff::focuswindow, 2);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Price table")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    expectTableItems(tables);
    ctrlShift(Qt::Key_M);
    EXPECT_EQ(take(), "tableM 3");

    // From the main window, Ctrl+T brings the open table window up again.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->equityLB->setListIndex(0);
    QTest::keyClick(w->equityLB, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    expectTableItems(tables);
    ctrlShift(Qt::Key_N);
    EXPECT_EQ(take(), "tableM 2");
}

TEST_F(FrontWindowTest, TheNotePadOpenedFromAChartsButtonOffersItsItems)
{
    GraphWindow *chart = frontChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Note")));
    ASSERT_TRUE(NotePadWin::exists());
    NotePadWin *notes = NotePadWin::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
    EXPECT_EQ(globalStuff::focuswindow, 3);
    const std::string items = offered(notes, menus::noteM(2));
    for (const char *text : {"Stamp Note with Date", "Save this Note", "Remove Note from NotePad", "Close the NotePad"})
        EXPECT_NE(items.find(text), std::string::npos) << text << " in " << items;
    ctrlShift(Qt::Key_D);
    EXPECT_EQ(take(), "noteM 2");
}

// A menu opened from a window's own bar serves that window, even before
// the window system has reported the window's activation.
TEST_F(FrontWindowTest, AMenuOpenedFromAWindowsBarServesThatWindow)
{
    GraphWindow *chart = frontChart();
    ASSERT_NE(chart, nullptr);
    TableWindow *tables = TableWindow::instance();
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    ASSERT_EQ(globalStuff::focuswindow, 2);
    expectTableItems(tables);
    EXPECT_EQ(globalStuff::focuswindow, 1);
}
