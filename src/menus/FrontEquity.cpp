/*
 * Resolves which equity a command should act on, working from globalStuff::focuswindow and the
 * strips, chart data and lists of the open windows. The two tab finders feed infoEquity, which
 * also reads globalStuff::graphinfo for a chart, while graphEquity takes an id straight from the
 * window. The remaining functions read the main window's lists. Nothing here changes state, so
 * results hold only until the front window, active tab or selection changes.
 */
#include "menus/FrontEquity.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"
#include "controls/Tab.h"
#include "controls/TabHeader.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuRefresh.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

namespace frontEquity {

Tab *activeTableTab()
{
    // Asked before instance(), so that merely looking for a tab makes no window.
    if (!TableWindow::exists())
        return nullptr;
    TableWindow *win = TableWindow::instance();
    if (!win->tp || !win->tp->Header)
        return nullptr;
    const TabHeader *strip = win->tp->Header;
    const int i = strip->hdrActiveTab;
    // Both ends are checked, so an empty strip or an index past the last tab gives nullptr. The
    // strip keeps ownership; callers only borrow the pointer.
    return i >= 0 && i < int(strip->tabList.size()) ? strip->tabList.at(size_t(i)).get() : nullptr;
}

NoteTab *activeNoteTab()
{
    if (!NotePadWin::exists())
        return nullptr;
    NotePadWin *win = NotePadWin::instance();
    if (!win->nb || !win->nb->NBHeader())
        return nullptr;
    const NoteBookHeader *strip = win->nb->NBHeader();
    const int i = strip->hdrActiveTab;
    return i >= 0 && i < strip->tabList.size() ? strip->tabList.at(i).get() : nullptr;
}

InfoEquity infoEquity()
{
    switch (globalStuff::focuswindow) {
    case menus::front::Table:
        if (const Tab *tab = activeTableTab())
            return {plat::Trim(tab->label), tab->labelMkt, tab->labelID.toString()};
        // The true sets none, which keeps this apart from the default case, where an empty symbol
        // alone sends the command to the equity list's selection.
        return {QString(), QString(), QString(), true};
    case menus::front::Chart: {
        const QString title = QString(globalStuff::graphinfo.value(0)).remove(QLatin1Char('*'));
        // InStr counts from 1 and gives 0 when nothing is found: "ABC* Corp" becomes "ABC Corp",
        // the blank is at 4, and Left takes 3 characters, "ABC". A title without a blank is used
        // whole.
        const int blank = plat::InStr(title, QStringLiteral(" "));
        return {blank > 0 ? plat::Left(title, blank - 1) : title, globalStuff::graphinfo.value(2),
                globalStuff::graphinfo.value(1)};
    }
    case menus::front::NotePad:
        // The journal is no equity: it has no page.
        if (const NoteTab *tab = activeNoteTab(); tab && tab->labelID.toString() != globalStuff::kJournalID)
            return {plat::Trim(tab->label), tab->labelMkt, tab->labelID.toString()};
        return {QString(), QString(), QString(), true};
    default:
        return {};
    }
}

QString graphEquity()
{
    switch (globalStuff::focuswindow) {
    case menus::front::Table:
        return TableWindow::exists() ? TableWindow::instance()->TmpID : QString();
    case menus::front::NotePad:
        return NotePadWin::exists() ? NotePadWin::instance()->ntmpID : QString();
    default:
        return {};
    }
}

QString listedName(const mainWindow *w, const QString &id)
{
    // The chart opener compares the first 15 characters: the table's id
    // carries its market digit after them.
    const QString key = plat::Left(id, 15);
    // An empty id skips the search and ends as an empty name.
    const int row = key.isEmpty() ? -1 : w->equityRowOf(key);
    return row < 0 ? QString() : menurefresh::rowName(w->equityLB->Cell(row, EquityCell::Text), QStringLiteral("....."));
}

bool isSectorRow(const QString &text)
{
    // "Sector..." is exactly 9 characters long, hence the 9; case is ignored.
    return plat::Right(text, 9).compare(QStringLiteral("Sector..."), Qt::CaseInsensitive) == 0;
}

int fetchedEquityRow(const mainWindow *w)
{
    const int row = w->fetchLB->ListIndex();
    if (row < 0)
        return -1;
    // Byte for byte: the list writes this mark itself.
    if (plat::InStrB(w->fetchLB->Cell(row, FetchCell::Text), QStringLiteral("(yet to be fetched)")) > 0)
        return -1;
    return w->bogus(1, row) ? -1 : row;
}

} // namespace frontEquity
