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
#include <QPointer>

#include <optional>
#include <utility>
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

// The one table of the windows' numbers, by each window's class.
template <class Window>
bool is(const QWidget *window)
{
    return qobject_cast<const Window *>(window) != nullptr;
}

const struct {
    bool (*matches)(const QWidget *);
    menus::front::Number number;
} kFrontNumbers[] = {
    {is<mainWindow>, menus::front::Main},       {is<TableWindow>, menus::front::Table},
    {is<GraphWindow>, menus::front::Chart},     {is<NotePadWin>, menus::front::NotePad},
    {is<ArchiveWindow>, menus::front::Archive}, {is<Editwindow>, menus::front::PriceEntry},
};

// A refresh for a window asked for while another runs: it follows once the
// running one ends (the last asked wins).
struct Asked {
    QPointer<QWidget> front;
    menus::front::Number served;
};
std::optional<Asked> s_asked;

// served: the number of the window the menus serve now, which focuswindow
// takes before the rules run; none leaves focuswindow as it stands.
void refresh(QWidget *front, std::optional<menus::front::Number> served)
{
    // A refresh does not start another one (a command it runs may ask):
    // the running one's rules read one number to their end, and a refresh
    // asked for another window follows it; a plain one is already covered.
    if (s_refreshing) {
        if (served)
            s_asked = Asked{front, *served};
        return;
    }
    if (served)
        globalStuff::focuswindow = *served;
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
        s_asked.reset();
        throw;
    }
    s_refreshing = false;
    if (s_asked) {
        const Asked next = *std::exchange(s_asked, std::nullopt);
        refresh(next.front, next.served);
    }
}

} // namespace

void EnableMenuItems() { refresh(QApplication::activeWindow(), std::nullopt); }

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

front::Number FrontNumber(const QWidget *window)
{
    if (!window || !window->isVisible())
        return front::Unnumbered;
    for (const auto &entry : kFrontNumbers)
        if (entry.matches(window))
            return entry.number;
    return front::Unnumbered;
}

void RefreshForWindow(QWidget *window)
{
    // A window without a number (a box, the wait window) or none: the main
    // window's.
    const front::Number number = FrontNumber(window);
    refresh(window, number == front::Unnumbered ? front::Main : number);
}

int RefreshCount() { return s_refreshes; }

} // namespace menus
