#include "menus/FrontEquity.h"

#include "controls/NoteBookContainer.h"
#include "controls/NoteBookHeader.h"
#include "controls/NoteTab.h"
#include "controls/Tab.h"
#include "controls/TabHeader.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

namespace frontEquity {

Tab *activeTableTab()
{
    if (!TableWindow::exists())
        return nullptr;
    TableWindow *win = TableWindow::instance();
    if (!win->tp || !win->tp->Header)
        return nullptr;
    const TabHeader *strip = win->tp->Header;
    const int i = strip->hdrActiveTab;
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

bool isSectorRow(const QString &text)
{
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
