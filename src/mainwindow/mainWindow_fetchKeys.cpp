// Keys on the update list: the page keys, Home and End move the selection
// (the list then scrolls it into view), the space bar checks the selected
// equity, and the arrows keep the quote details in step with the row the
// list is about to select. While a fetch runs every key is swallowed: Esc
// is the application-wide key watcher's.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "store/globalStuff.h"

#include <QAction>

#include <algorithm>
#include <cmath>

namespace {

enum Key { Home = 1, End = 4, PageUp = 11, PageDown = 12, Up = 30, Down = 31, Space = 32 };

bool isMove(int k)
{
    return k == Home || k == End || k == PageUp || k == PageDown;
}

} // namespace

bool mainWindow::fetchLB_KeyDown(int key, Qt::KeyboardModifiers)
{
    if (!fetchPW1->isHidden())
        return true;
    plat::Listbox &lb = *fetchLB;
    const int k = plat::KeyChar(key).unicode();
    const int selected = lb.ListIndex();
    const int last = lb.ListCount() - 1;
    // A page: the rows of a list this high counted at 22 pixels, rounded
    // up, and one more.
    const int page = int(std::ceil(lb.height() / 22.0)) + 1;
    if (isMove(k)) {
        // With nothing selected there is no row to move from.
        if (selected < 0)
            return false;
        const int to = k == Home ? 0 : k == End ? last : k == PageDown ? std::min(selected + page, last)
                                                                       : std::max(selected - page, 0);
        lb.setListIndex(to);
        return false;
    }
    if (k == Space && selected >= 0 && !bogus(1, selected)) {
        toggleFetchCheck(selected);
        TBmain1->TI5->setEnabled(!globalStuff::countRecords.empty() && Reachability::networkUp());
        TBmain1->TI3->setEnabled(SaveOn());
        fetchBkgrnd->update();
        return true;
    }
    // The arrows: the details of the row the list is about to select.
    if (k == Up || k == Down) {
        const int target = k == Up ? (selected < 0 ? -1 : selected - 1) : selected + 1;
        if (target >= 0 && target <= last) {
            if (!lb.Cell(target, FetchCell::PostingDate).isEmpty())
                SetStText(target);
            else
                Blankstcv();
        }
    }
    return false;
}
