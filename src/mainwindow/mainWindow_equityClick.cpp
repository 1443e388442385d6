// The equity list's mouse and keys: clicks on the note mark and the icon
// strip open an equity's note, price table, quick information or chart; a
// contextual click offers its removal through CM1; the keys move the
// selection; and the toolbar follows the selection.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/Reachability.h"
#include "charts/ChartOpeners.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/FetchListOpeners.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "platform/text/Text.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>

#include <cmath>

namespace {

constexpr int kRowHeight = 20;
// The note mark's hit area in column 0: x 0 to 15.
constexpr int kNoteArea = 15;

bool strictlyInside(int x, int low, int high)
{
    return x > low && x < high;
}

// The removal mark each item of CM1 hands to RemoveFinal with the id.
QString removalMark(const QString &item)
{
    if (item == QStringLiteral("Archive and Remove"))
        return QStringLiteral("*");
    if (item == QStringLiteral("Archive Only"))
        return QStringLiteral("^");
    return {};
}

} // namespace

bool mainWindow::equityLB_CellClick(int row, int column, int x, int)
{
    plat::Listbox &lb = *equityLB;
    if (row < 0 || row >= lb.ListCount())
        return false;
    const QString text = lb.Cell(row, EquityCell::Text);
    const bool header = equityrows::isHeader(text);
    if (globalStuff::bulkRemove)
        return header || globalStuff::blkrunning;

    lb.setListIndex(row);
    mbuttonSet();
    const bool contextual = lb.IsContextualClick();
    if (column == EquityCell::Text) {
        if (header)
            return false;
        if (fetchPW0->isHidden() && contextual) {
            openCM1(row);
            return true;
        }
        if (x <= kNoteArea && !lb.Cell(row, EquityCell::Note).isEmpty()) {
            const QString id = lb.Cell(row, EquityCell::EquityId);
            globalStuff::DoDynNotesNB(text, id, lb.Cell(row, EquityCell::Market), globalStuff::GetDynNote(id));
            EnableMenuItems();
        }
        return false;
    }
    if (column != EquityCell::Icons || !equityrows::isIconRow(text) || contextual)
        return false;
    lb.setListIndex(row);
    if (strictlyInside(x, 36, 49)) {
        globalStuff::SetGraph(lb.Cell(row, EquityCell::EquityId));
    } else if (strictlyInside(x, 21, 36)) {
        if (Reachability::networkUp())
            SetFetch(0, false);
    } else if (strictlyInside(x, 4, 17)) {
        OpenDataWin();
    }
    EnableMenuItems();
    return false;
}

void mainWindow::openCM1(int row)
{
    update();
    CM1EquityID = equityLB->Cell(row, EquityCell::EquityId);
    CM1->clear();
    for (const char *item : {"Remove", "Archive and Remove", "Archive Only"})
        CM1->addAction(QString::fromLatin1(item));
    CM1->exec(QCursor::pos());
}

void mainWindow::CM1_Action(const QString &item)
{
    if (!fetchPW0->isHidden())
        return;
    globalStuff::EditRecID = CM1EquityID + removalMark(item);
    if (!globalStuff::EditRecID.isEmpty())
        RemoveFinal();
}

bool mainWindow::equityLB_KeyDown(int key, Qt::KeyboardModifiers)
{
    plat::Listbox &lb = *equityLB;
    const int index = lb.ListIndex();
    const int count = lb.ListCount();
    // The page step: the rows of a list this high, rounded up, and one more.
    const int page = int(std::ceil(lb.height() / 22.0)) + 1;
    switch (plat::KeyChar(key).unicode()) {
    case 30: // up arrow
        return index - 1 < 0;
    case 31: // down arrow
        return count > 0 && index + 1 >= count;
    case 9: // tab
        ed[0]->setFocus(Qt::TabFocusReason);
        return true;
    case 12: // page down
        if (count > 0)
            lb.setListIndex(index < 0 ? 0 : std::min(index + page, count - 1));
        return false;
    case 11: // page up
        if (count > 0)
            lb.setListIndex(std::max(index - page, 0));
        return false;
    case 1: // home
        if (count > 0)
            lb.setListIndex(0);
        return false;
    case 4: // end
        if (count > 0)
            lb.setListIndex(count - 1);
        return false;
    case 27: // escape: the quick fetch ends, and the window hears the key too
        globalStuff::KillFetch = true;
        globalStuff::done = true;
        globalStuff::qwkOn = false;
        fetchPW0->hide();
        fetchEsc0->hide();
        globalStuff::EscapeFetch();
        return false;
    default:
        return true;
    }
}

bool mainWindow::equityLB_MouseDown(int, int y)
{
    const int noted = equityLB->ListIndex();
    if (y <= plat::Listbox::kHeadingHeight)
        return true;
    if (y > equityLB->ListCount() * kRowHeight + plat::Listbox::kHeadingHeight) {
        // Below the last row: the selection stays as it is.
        if (noted >= 0 && !equityLB->MultipleSelection())
            equityLB->setListIndex(noted);
        return true;
    }
    return false;
}

void mainWindow::equityLB_Change()
{
    plat::Listbox &lb = *equityLB;
    if (lb.ListCount() > 0 && Reachability::networkUp() && !globalStuff::bulkRemove
        && equityTP->currentIndex() == 0)
        TBmain1->TI5->setEnabled(true);
    const int row = lb.ListIndex();
    const bool equity = row >= 0 && !equityrows::isHeader(lb.Cell(row, EquityCell::Text)) && !globalStuff::bulkRemove;
    TBmain1->TI1->setEnabled(equity);
    TBmain1->TI4->setEnabled(equity);
}
