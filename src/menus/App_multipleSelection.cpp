// The "Multiple Record Selection Utilities" submenu: the mode switch, the
// highlighting commands, adding the highlighted equities to the update list
// and the alphabetical order. The removals and the history run are in
// the MultipleSelection files.

#include "menus/MultipleSelection.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/system/Settings.h"
#include "platform/system/Yield.h"
#include "platform/text/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

#include <QAction>
#include <QFile>
#include <algorithm>

namespace multisel {

namespace {
bool s_busy = false;
} // namespace

BusyScope::BusyScope() { s_busy = true; }
BusyScope::~BusyScope() { s_busy = false; }
bool busy() { return s_busy; }

bool isEquityRow(const plat::Listbox &list, int row)
{
    return !list.Cell(row, EquityCell::Text).endsWith(QLatin1String("..."));
}

bool anyHighlighted(const plat::Listbox &list)
{
    return list.SelCount() > 0;
}

void nothingHighlighted()
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                   {QStringLiteral("There are no records selected(highlighted).")}));
}

bool finish()
{
    QFile::remove(plat::DataFile(QStringLiteral("history.csv")));
    return true;
}

} // namespace multisel

namespace {

using multisel::finish;

void closeOtherWindows()
{
    if (globalStuff::tablewinopen && TableWindow::exists())
        TableWindow::instance()->close();
    // The window's own close: an unsaved note may keep it open.
    if (globalStuff::notewinopen && NotePadWin::exists())
        NotePadWin::instance()->close();
    globalStuff::CloseAllGraphs();
}

void sectorOrderAgain(plat::Listbox &list)
{
    menus::setChecked(menus::mrsM(9), false);
    globalStuff::alphabetical = false;
    list.setSortedColumn(EquityCell::SortKey);
    globalStuff::GetBase();
}

bool switchMode()
{
    mainWindow *w = mainWindow::instance();
    plat::Listbox &list = *w->equityLB;
    globalStuff::EscapeFetch();
    closeOtherWindows();
    plat::WaitCursor();
    if (!list.MultipleSelection()) {
        list.setMultipleSelection(true);
        menus::mrsM(0)->setText(QStringLiteral("Cancel Multiple Selection"));
        globalStuff::bulkRemove = true;
        w->ChangeButtons(false);
        EnableMenuItems();
        plat::ArrowCursor();
        return true;
    }
    w->update();
    list.setMultipleSelection(false);
    menus::mrsM(0)->setText(QStringLiteral("Set Multiple Selection On"));
    globalStuff::bulkRemove = false;
    if (globalStuff::alphabetical)
        sectorOrderAgain(list);
    w->mbuttonSet();
    // The menus and the status line leave the mode now, not at the next
    // menu opened or tab changed.
    EnableMenuItems();
    plat::ArrowCursor();
    return finish();
}

void highlightAll(plat::Listbox &list)
{
    for (int row = 0; row < list.ListCount(); ++row) {
        if (multisel::isEquityRow(list, row))
            list.setSelected(row, true);
        plat::YieldToEvents();
    }
    list.setFocus();
}

// The search's numbers are rows of the list it went through: only a search
// of the equity list highlights anything here, and only rows it still has.
void highlightSearchHits(plat::Listbox &list)
{
    if (globalStuff::SearchArrayTab != 0)
        return;
    const std::vector<int> hits = globalStuff::SearchArray;
    for (int row : hits) {
        if (row >= 0 && row < list.ListCount())
            list.setSelected(row, true);
        plat::YieldToEvents();
    }
}

void alphabeticalOrder(mainWindow *w)
{
    if (globalStuff::alphabetical) {
        sectorOrderAgain(*w->equityLB);
        return;
    }
    w->AlphabeticalOrder();
    menus::setChecked(menus::mrsM(9), true);
    globalStuff::alphabetical = true;
}

} // namespace

bool App::_mrsM_Action(int index)
{
    // A command that walks the rows or waits on a download is under way:
    // a second one would act on rows still being walked (Esc stops the
    // history run).
    if (multisel::busy())
        return true;
    mainWindow *w = mainWindow::instance();
    plat::Listbox &list = *w->equityLB;
    switch (index) {
    case 0:
        return switchMode();
    case 1: {
        multisel::BusyScope busy;
        highlightAll(list);
        break;
    }
    case 2:
        list.setListIndex(-1);
        break;
    case 3:
    case 4:
    case 5:
        return multisel::bulkRemoval(index);
    case 6:
        return multisel::historyRun();
    case 7: {
        multisel::BusyScope busy;
        highlightSearchHits(list);
        break;
    }
    case 8: {
        multisel::BusyScope busy;
        multisel::addToFetchList(*w);
        break;
    }
    case 9: {
        multisel::BusyScope busy;
        alphabeticalOrder(w);
        break;
    }
    default:
        break;
    }
    return finish();
}
