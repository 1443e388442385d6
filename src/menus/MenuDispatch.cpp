#include "menus/MenuDispatch.h"

#include "app/App.h"
#include "charts/GraphWindow.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuBar1.h"
#include "store/globalStuff.h"
#include "windows/ArchiveWindow.h"
#include "windows/Editwindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"
#include "windows/Waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>

#include <algorithm>
#include <vector>

namespace {

struct Binding {
    QString name;
    menus::Handler handler;
};

std::vector<Binding> &bindings()
{
    static std::vector<Binding> list;
    return list;
}

int s_refreshes = 0;
bool s_refreshing = false;

// The front window's own adjustments after the application's refresh.
void frontWindowEvent(QWidget *front)
{
    if (auto *chart = qobject_cast<GraphWindow *>(front))
        chart->Event_EnableMenuItems();
    else if (auto *notes = qobject_cast<NotePadWin *>(front))
        notes->Event_EnableMenuItems();
    else if (auto *tables = qobject_cast<TableWindow *>(front))
        tables->Event_EnableMenuItems();
    else if (auto *wait = qobject_cast<Waitwindow *>(front))
        wait->Event_EnableMenuItems();
    else if (auto *archive = qobject_cast<ArchiveWindow *>(front))
        archive->Event_EnableMenuItems();
}

void refresh(QWidget *front)
{
    // A refresh does not start another one (a command it runs may ask).
    if (s_refreshing)
        return;
    s_refreshing = true;
    ++s_refreshes;
    // Every item is enabled automatically before each refresh; the rules
    // disable what the state forbids.
    for (const MenuBar1::Item &item : MenuBar1::instance().items())
        item.action->setEnabled(true);
    try {
        App::Event_EnableMenuItems();
        frontWindowEvent(front);
    } catch (...) {
        s_refreshing = false;
        throw;
    }
    s_refreshing = false;
}

} // namespace

void EnableMenuItems() { refresh(QApplication::activeWindow()); }

void DispatchMenuItem(QAction *item) { menus::Dispatch(item); }

namespace menus {

void AddMenuHandler(const QString &name, Handler handler)
{
    for (Binding &b : bindings())
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) {
            b.handler = std::move(handler);
            return;
        }
    bindings().push_back({name, std::move(handler)});
}

void ClearMenuHandlers() { bindings().clear(); }

bool HasMenuHandler(const QString &name)
{
    for (const Binding &b : bindings())
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Dispatch(QAction *action)
{
    const MenuBar1::Item *item = MenuBar1::instance().itemOf(action);
    if (!item)
        return false;
    // The handler's answer ends the choice, whatever it is: a refused quit
    // is not carried out by anything else.
    for (const Binding &b : bindings())
        if (b.name.compare(item->name, Qt::CaseInsensitive) == 0)
            return b.handler(item->index);
    return false;
}

bool WindowWithMenus(const QWidget *window)
{
    if (!window)
        return false;
    if (qobject_cast<const Waitwindow *>(window))
        return true;
    if (const auto *main = qobject_cast<const QMainWindow *>(window))
        if (MenuBar1::isMenuBar(main->menuWidget()))
            return true;
    const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>(Qt::FindDirectChildrenOnly);
    for (const QMenuBar *bar : bars)
        if (MenuBar1::isMenuBar(bar))
            return true;
    return false;
}

int FrontNumber(const QWidget *window)
{
    if (!window || !window->isVisible())
        return -1;
    if (qobject_cast<const mainWindow *>(window))
        return 0;
    if (qobject_cast<const TableWindow *>(window))
        return 1;
    if (qobject_cast<const GraphWindow *>(window))
        return 2;
    if (qobject_cast<const NotePadWin *>(window))
        return 3;
    if (qobject_cast<const ArchiveWindow *>(window))
        return 5;
    if (qobject_cast<const Editwindow *>(window))
        return 6;
    return -1;
}

void FollowFrontWindow()
{
    globalStuff::focuswindow = std::max(0, FrontNumber(QApplication::activeWindow()));
}

void RefreshForWindow(QWidget *window)
{
    if (const int front = FrontNumber(window); front >= 0)
        globalStuff::focuswindow = front;
    refresh(window);
}

int RefreshCount() { return s_refreshes; }

} // namespace menus
