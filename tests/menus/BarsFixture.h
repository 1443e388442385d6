#pragma once
// The menu bars of every window that shows the shared menus: the Notes and
// Tables names log their calls instead of running their commands, a window
// brought to the front with the refresh that follows, the Ctrl keys as the
// user types them, and a menu held open by a press on a window's own bar.

#include "charts/WindowFixture.h"

#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "support/ShownInFront.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <string>

// What a reader finds in the menu that holds an item while a press on the
// window's own bar holds that menu open.
inline std::string whileOpen(QWidget *window, QAction *anItem, const std::function<std::string(QMenu *)> &read)
{
    QMenuBar *bar = window->findChild<QMenuBar *>();
    if (!bar)
        return "no bar";
    QMenu *menu = MenuBar1::instance().itemOf(anItem)->parent;
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, title);
    const std::string found = read(menu);
    menu->hide();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, title);
    menu->hide();
    return found;
}

class BarsTest : public charttest::ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        App::menuCommandLog.clear();
        // The bars and their dispatch are under test here: the Notes and
        // Tables names log their calls instead of running their commands.
        for (const char *name : {"noteM", "tableM"}) {
            const QString n = QString::fromLatin1(name);
            menus::AddMenuHandler(n, [n](int i) {
                App::menuCommandLog << (i < 0 ? n : n + QLatin1Char(' ') + QString::number(i));
                return true;
            });
        }
        storeNumberedMonth(charttest::kAbc, 6, 2024);
        storeNumberedMonth(charttest::kDef, 6, 2024);
    }
    void TearDown() override
    {
        App::_ApplicationAddMenuHandlers();
        ChartWindowTest::TearDown();
    }
    static QStringList take()
    {
        const QStringList log = App::menuCommandLog;
        App::menuCommandLog.clear();
        return log;
    }
    static void front(QWidget *window)
    {
        ASSERT_TRUE(testsupport::showInFront(window));
        QApplication::processEvents(); // the refresh that follows an activation
    }
    static void ctrl(Qt::Key k, Qt::KeyboardModifiers more = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, k, Qt::ControlModifier | more);
    }
    // The bar of a window that places its controls from its top: across
    // the top, the ten shared menus, and the content area right below it.
    static void expectBarAbove(QWidget *window, QMenuBar *bar, QWidget *content)
    {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parentWidget(), window);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(bar->width(), window->width());
        EXPECT_GT(bar->height(), 0);
        EXPECT_EQ(content->geometry(), QRect(0, bar->height(), window->width(), window->height() - bar->height()));
        QList<QAction *> titles;
        for (QMenu *m : MenuBar1::instance().menus())
            titles << m->menuAction();
        EXPECT_EQ(bar->actions(), titles);
    }
};
