// The toolbar's enabled items, recomputed from what the window shows: the
// tab in front, the selection of its list, the editor's fields, the last
// quick quote, the update list's checked set and the network. Fetches,
// resets and the multiple selection switch the same items directly in
// between; this is the one routine that derives them all from the state.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "menus/TBmain.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

bool isSectorHeader(const plat::Listbox &list, int row)
{
    return list.Cell(row, EquityCell::Text).contains(QStringLiteral("Sector..."));
}

} // namespace

// The editor holds a symbol the quick quote looked up, or an equity loaded
// for editing, and both of its name fields are filled; a lookup that found
// nothing never allows a save.
bool mainWindow::editorSavable() const
{
    const QString symbol = ed[0]->text().trimmed().toUpper();
    QString caption = quickGB->title();
    caption.remove(QLatin1Char(' '));
    const bool known = symbol.compare(caption, Qt::CaseInsensitive) == 0 || !globalStuff::EditRecID.isEmpty();
    if (!known || globalStuff::quickVars.value(0).contains(QStringLiteral("Nothing found")))
        return false;
    return !symbol.isEmpty() && !ed[1]->text().trimmed().isEmpty();
}

void mainWindow::mbuttonSet()
{
    // The multiple selection disabled the items itself; its end calls here.
    if (globalStuff::bulkRemove)
        return;
    globalStuff::netconnected = Reachability::networkUp();
    const bool net = globalStuff::netconnected;
    TBmain &bar = *TBmain1;
    if (equityTP->currentIndex() == 0) {
        const int row = equityLB->ListIndex();
        const bool equity = row > -1 && !isSectorHeader(*equityLB, row);
        bar.TI1->setEnabled(equityLB->SelCount() == 1 && equity);
        bar.TI2->setEnabled(true);
        bar.TI3->setEnabled(editorSavable());
        bar.TI4->setEnabled(equity);
        bar.TI5->setEnabled(equityLB->ListCount() > 0 && net);
    } else {
        const bool one = fetchLB->SelCount() == 1 && !bogus(1, fetchLB->ListIndex());
        const bool checked = !globalStuff::countRecords.empty();
        bar.TI1->setEnabled(one);
        bar.TI4->setEnabled(one);
        bar.TI2->setEnabled(true);
        bar.TI3->setEnabled(SaveOn() && checked);
        bar.TI5->setEnabled(checked && net);
    }
    bar.TI7->setEnabled(true);
}
