// The Info menu: the information page of the equity in front, opened in
// the browser by the quick quotes' information road.

#include "app/App.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "menus/FrontEquity.h"
#include "menus/MenuDispatch.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"

#include <QTabWidget>

namespace {

bool refuse()
{
    plat::MsgBox(QStringLiteral("Brackwell") + App::cr + QStringLiteral("Missing Information:") + App::cr + App::cr
                 + QStringLiteral("Please select (highlight) an equity (not an Industry Sector or Exchange) before "
                                  "invoking information."));
    return false;
}

// The equity-list row of the selected update row's equity, -1 when the
// list holds none.
int listRowOfUpdate(const mainWindow *w)
{
    const QString id = w->fetchLB->Cell(w->fetchLB->ListIndex(), FetchCell::EquityId);
    for (int row = 0; row < w->equityLB->ListCount(); ++row)
        if (w->equityLB->Cell(row, EquityCell::EquityId) == id)
            return row;
    return -1;
}

bool listRowAccepted(const mainWindow *w)
{
    const int row = w->equityLB->ListIndex();
    return row >= 0 && !globalStuff::bulkRemove
        && !frontEquity::isSectorRow(w->equityLB->Cell(row, EquityCell::Text)) && Reachability::networkUp();
}

// The page of the equity-list row selected now; afterwards the list gets
// back the row it had before the command (none on the equity-list tab).
bool infoFromMain()
{
    mainWindow *w = mainWindow::instance();
    int remembered = -1;
    if (w->equityTP->currentIndex() == 1) {
        if (w->fetchLB->ListIndex() < 0)
            return refuse();
        // An update row whose equity has left the list names no page: the
        // list's own selection would open another equity's.
        const int match = listRowOfUpdate(w);
        if (match < 0)
            return refuse();
        remembered = w->equityLB->ListIndex();
        w->equityLB->setListIndex(match);
    } else if (!listRowAccepted(w)) {
        return refuse();
    }
    globalStuff::InfoOn = true;
    globalStuff::qwkOn = true;
    globalStuff::gthist = false;
    globalStuff::done = false;
    globalStuff::KillFetch = false;
    w->SingleFetch(QString(), QString());
    w->equityLB->setListIndex(remembered);
    return true;
}

bool infoFromOtherWindow()
{
    if (!Reachability::networkUp())
        return false;
    const frontEquity::InfoEquity equity = frontEquity::infoEquity();
    // Without a symbol the quick quotes take the equity list's selected
    // row; with none selected there is no page to open.
    if (equity.none || (equity.symbol.isEmpty() && mainWindow::instance()->equityLB->ListIndex() < 0))
        return false;
    globalStuff::qwkOn = true;
    globalStuff::InfoOn = true;
    globalStuff::KillFetch = false;
    mainWindow::instance()->SingleFetch(equity.symbol, equity.market);
    return true;
}

} // namespace

bool App::_infoM_Action()
{
    return globalStuff::focuswindow == menus::front::Main ? infoFromMain() : infoFromOtherWindow();
}
