// The menu bars as a screen reader finds them: every window's bar holds the
// same shared menus, and each bar reads its own items where that bar shows
// them, each menu named by its title, the submenus within too.

#include "AccessFixture.h"

#include "menus/MenuBar1.h"
#include "windows/ArchiveWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

class MenuBarsAccessTest : public WindowsAccessTest {};

QMenuBar *barOf(QWidget *window)
{
    for (auto *bar : window->findChildren<QMenuBar *>())
        if (MenuBar1::isMenuBar(bar))
            return bar;
    return nullptr;
}

// Each item of the bar: its name, where the bar shows it on the screen, its
// parent and its menu, named by its title, as is each submenu in it.
void expectItemsOf(QMenuBar *bar)
{
    QAccessibleInterface *access = accessOf(bar);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::MenuBar);
    const QList<QAction *> titles = bar->actions();
    ASSERT_EQ(access->childCount(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QAction *title = titles[i];
        SCOPED_TRACE(title->text().toStdString());
        QAccessibleInterface *item = access->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), title->text().toStdString());
        const QRect shown = bar->actionGeometry(title);
        EXPECT_EQ(item->rect(), QRect(bar->mapToGlobal(shown.topLeft()), shown.size()));
        EXPECT_EQ(item->parent(), access);
        EXPECT_EQ(access->indexOfChild(item), i);
        const QPoint centre = bar->mapToGlobal(shown.center());
        EXPECT_EQ(access->childAt(centre.x(), centre.y()), item);
        ASSERT_EQ(item->childCount(), 1);
        QAccessibleInterface *menu = item->child(0);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->object(), title->menu());
        EXPECT_TRUE(menu->state().invisible);
        EXPECT_EQ(menu->text(QAccessible::Name).toStdString(), title->menu()->title().toStdString());
        for (QAction *a : title->menu()->actions())
            if (QMenu *sub = a->menu()) {
                SCOPED_TRACE(sub->title().toStdString());
                EXPECT_EQ(accessOf(sub)->text(QAccessible::Name).toStdString(), sub->title().toStdString());
            }
    }
}

} // namespace

TEST_F(MenuBarsAccessTest, EachWindowsBarReadsItsOwnItemsWhereItShowsThem)
{
    ArchiveWindow *archive = ArchiveWindow::instance();
    archive->show();
    QApplication::processEvents();
    QMenuBar *main = barOf(w);
    QMenuBar *archived = barOf(archive);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(archived, nullptr);
    // The two bars lie apart on the screen: the archive's items are not
    // where the main window's are.
    ASSERT_NE(main->mapToGlobal(QPoint(0, 0)), archived->mapToGlobal(QPoint(0, 0)));
    {
        SCOPED_TRACE("the main window's bar");
        expectItemsOf(main);
    }
    {
        SCOPED_TRACE("the archive window's bar");
        expectItemsOf(archived);
    }
    // A bar made afterwards (read first, the other bars after it).
    ArchiveWindow::destroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    archive = ArchiveWindow::instance();
    archive->show();
    QApplication::processEvents();
    {
        SCOPED_TRACE("the new archive window's bar");
        expectItemsOf(barOf(archive));
    }
    {
        SCOPED_TRACE("the main window's bar again");
        expectItemsOf(main);
    }

    // Pressed, the archive's Records item opens its menu under that bar,
    // and pressed again closes it.
    QMenuBar *bar = barOf(archive);
    QAccessibleInterface *records = accessOf(bar)->child(1);
    QAccessibleActionInterface *press = records->actionInterface();
    ASSERT_NE(press, nullptr);
    ASSERT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
    press->doAction(QAccessibleActionInterface::showMenuAction());
    QMenu *menu = bar->actions().at(1)->menu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), bar->mapToGlobal(bar->actionGeometry(bar->actions().at(1)).bottomLeft() + QPoint(0, 1)));
    EXPECT_TRUE(records->state().focused);
    press->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(menu->isVisible());
}
