// The menus of a window opened from a chart's painted buttons (the table
// window, the NotePad) offer that window's own items by menu and by Ctrl
// key, and a menu opened from a window's own bar serves that window before
// the window system reports its activation.

#include "BarsFixture.h"

#include "menus/MenuItems.h"
#include "support/EventTurns.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAccessible>

using namespace charttest;

namespace {

// The chart's note button shows for an equity with a note.
void storeAbcWithNote()
{
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                                 {QStringLiteral("ABC Corp"), kAbc, QStringLiteral("gold")});
}

// A left click on one of a chart's painted buttons, where the user sees it.
bool clickButton(GraphWindow *chart, const QString &name)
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

// The items that a press on the window's own bar leaves enabled in the
// menu that holds an item.
std::string offered(QWidget *window, QAction *anItem)
{
    return whileOpen(window, anItem, [](QMenu *menu) {
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                texts << a->text();
        return texts.join(QStringLiteral(", ")).toStdString();
    });
}

// The Tables menu from the table window's bar offers all of the table
// window's own items (the first item opens an equity's table from the other
// windows).
void expectTableItems(TableWindow *tables)
{
    const std::string items = offered(tables, menus::tableM(1));
    EXPECT_TRUE(items.ends_with("Show the Prevous Year, Show the Next Year, Remove this Table, Close the Table Window"))
        << items;
}

std::string taken(const QStringList &log) { return log.join(QStringLiteral(", ")).toStdString(); }

} // namespace

TEST_F(BarsTest, TheTableOpenedFromAChartsButtonOffersItsItems)
{
    // Ctrl+T opens the table as it does for the user.
    menus::AddMenuHandler(QStringLiteral("tableM"), [](int i) {
        if (i == 0)
            return App::_tableM_Action(0);
        App::menuCommandLog << QStringLiteral("tableM %1").arg(i);
        return true;
    });
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    front(chart);
    paint(chart); // its buttons lie where its first paint put them
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Price table")));
    ASSERT_TRUE(TableWindow::exists());
    TableWindow *tables = TableWindow::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    ASSERT_TRUE(testsupport::passEventTurns(1)); // the refresh that follows the activation
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Table);
    expectTableItems(tables);
    ctrl(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "tableM 1");

    // The chart in front again and its button pressed again: the table
    // window already open comes up in front, active.
    front(chart);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Chart);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Price table")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    expectTableItems(tables);
    ctrl(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "tableM 3");

    // From the main window, Ctrl+T brings the open table window up again.
    front(w);
    w->equityLB->setListIndex(0);
    ctrl(Qt::Key_T);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tables));
    expectTableItems(tables);
    ctrl(Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "tableM 2");
}

TEST_F(BarsTest, TheNotePadOpenedFromAChartsButtonOffersItsItems)
{
    storeAbcWithNote();
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    front(chart);
    paint(chart);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Note")));
    ASSERT_TRUE(NotePadWin::exists());
    NotePadWin *notes = NotePadWin::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
    ASSERT_TRUE(testsupport::passEventTurns(1)); // the refresh that follows the activation
    EXPECT_EQ(globalStuff::focuswindow, menus::front::NotePad);
    const std::string items = offered(notes, menus::noteM(2));
    for (const char *text : {"Stamp Note with Date", "Save this Note", "Remove Note from NotePad", "Close the NotePad"})
        EXPECT_NE(items.find(text), std::string::npos) << text << " in " << items;
    ctrl(Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "noteM 2");

    // The chart in front again, the NotePad open behind it: the button
    // brings the NotePad up in front, active, with its menus.
    front(chart);
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Chart);
    ASSERT_NE(plat::WindowAt(0), notes);
    ASSERT_TRUE(clickButton(chart, QStringLiteral("Note")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
    EXPECT_EQ(plat::WindowAt(0), notes) << "in front";
    EXPECT_EQ(offered(notes, menus::noteM(2)), items);
    ctrl(Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(taken(take()), "noteM 2");
}

// A menu opened from a window's own bar serves that window, even before the
// window system has reported the window's activation.
TEST_F(BarsTest, AMenuOpenedFromAWindowsBarServesThatWindow)
{
    GraphWindow *chart = open(kAbc);
    ASSERT_NE(chart, nullptr);
    TableWindow *tables = TableWindow::instance();
    front(chart);
    ASSERT_EQ(globalStuff::focuswindow, menus::front::Chart);
    expectTableItems(tables);
    EXPECT_EQ(globalStuff::focuswindow, menus::front::Table);
}
