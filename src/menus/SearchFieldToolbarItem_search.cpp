// The search of the main window's current list and the menu of its
// matches.

#include "menus/SearchFieldToolbarItem.h"

#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MacMenu.h"
#include "store/globalStuff.h"

#include <QTabWidget>

namespace {

// The list the search reads: the equity list on the first tab, else the
// update list.
plat::Listbox *searchedList(const mainWindow *w)
{
    return w->equityTP->currentIndex() == 0 ? w->equityLB : w->fetchLB;
}

} // namespace

void SearchFieldToolbarItem::SearchList(const QString &text)
{
    globalStuff::SearchArray.clear();
    mainWindow *w = mainWindow::instance();
    plat::Listbox *list = searchedList(w);
    // Headings (sector, index and section rows) end in "..." and are never
    // matches.
    for (int i = 0; i <= list->ListCount() - 1; ++i) {
        const QString s = list->Cell(i, 0);
        if (s.contains(text, Qt::CaseInsensitive) && !s.endsWith(QLatin1String("...")))
            globalStuff::SearchArray.push_back(i);
    }
    // The numbers hold only while the list keeps its rows in this order, and
    // mean rows of the list they came from (the multiple-selection
    // highlighting takes only the equity list's).
    m_searchedList = list;
    globalStuff::SearchArrayTab = list == w->equityLB ? 0 : 1;
    for (plat::Listbox *watched : {w->equityLB, w->fetchLB})
        connect(watched, &plat::Listbox::RowsRenumbered, this, &SearchFieldToolbarItem::forgetSearch,
                Qt::UniqueConnection);
    loadMenu();
}

void SearchFieldToolbarItem::loadMenu()
{
    plat::MacMenu menu;
    mainWindow *w = mainWindow::instance();
    plat::Listbox *list = searchedList(w);
    const std::vector<int> &rows = globalStuff::SearchArray;
    // No match changes nothing: the earlier menu, selection and texts stay.
    if (rows.empty())
        return;
    // Every item at size 12: the menu's own size, which its items take.
    menu.setTextSize(12);
    for (int row : rows) {
        menu.Append(list->Cell(row, 0).remove(QLatin1Char('*')));
        menu.setEnabled(menu.Count(), true);
    }
    setMenu(rows.size() == 1 ? nullptr : &menu);
    list->setListIndex(rows.front());
    if (w->equityTP->currentIndex() == 1) {
        if (w->fetchLB->ColumnAlignment(0) == plat::Listbox::AlignCenter)
            w->SetStText(w->fetchLB->ListIndex());
        else
            w->Blankstcv();
    } else {
        w->mbuttonSet();
    }
    list->setFocus(Qt::OtherFocusReason);
}

void SearchFieldToolbarItem::forgetSearch()
{
    if (sender() == m_searchedList)
        globalStuff::SearchArray.clear();
}
