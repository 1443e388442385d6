// The refresh of the items that name an equity while a window other than
// the main one is in front: the Info item and the Graphs menu's first item
// name the equity their commands take from that window, or are disabled
// when the commands have nothing to act on there.

#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "menus/FrontEquity.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "menus/MenuRefresh.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QAction>

namespace menurefresh {

namespace {

const QString kNone = QStringLiteral("Select an Equity");

void name(QAction *item, const QString &equity, bool acts)
{
    setEnabled(item, acts && !equity.isEmpty());
    setText(item, acts && !equity.isEmpty() ? equity : kNone);
}

// What the Info command opens: the window's equity, or the equity list's
// selected row for a window that holds none.
QString infoName(const mainWindow *w)
{
    const frontEquity::InfoEquity equity = frontEquity::infoEquity();
    if (equity.none)
        return {};
    if (!equity.symbol.isEmpty()) {
        const QString listed = frontEquity::listedName(w, equity.id);
        return listed.isEmpty() ? equity.symbol : listed;
    }
    const int row = w->equityLB->ListIndex();
    return row < 0 ? QString() : rowName(w->equityLB->Cell(row, EquityCell::Text), QStringLiteral("....."));
}

} // namespace

void frontWindowEquity(mainWindow *w)
{
    if (globalStuff::focuswindow == menus::front::Main)
        return;
    name(menus::infoM(), infoName(w), globalStuff::netconnected);
    // The chart opener opens nothing for an equity the list does not hold.
    name(menus::mkgrph(), frontEquity::listedName(w, frontEquity::graphEquity()), true);
}

} // namespace menurefresh
