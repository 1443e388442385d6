// Clicks on the update list: the row is selected, an equity's check box is
// toggled while no fetch runs, and the icons beside the box of a fetched
// equity open its table, information or chart. Also the row test and the
// checked set's removal that those share with the batch update.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/FetchListOpeners.h"
#include "mainwindow/FetchRows.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QGroupBox>

#include <algorithm>

namespace {

// Positions right of the check box (x - 25) strictly inside which each icon
// is hit; they match where the painting draws the icons.
bool strictlyInside(int x, int low, int high)
{
    return x > low && x < high;
}

// The check toggle of an equity row: its box, cell 25 and its equity-list
// row number in the checked set agree afterwards; the set stays sorted.
void toggleCheck(mainWindow &w, int row)
{
    plat::Listbox &lb = *w.fetchLB;
    const bool on = !lb.CellCheck(row, FetchCell::Check);
    lb.setCellCheck(row, FetchCell::Check, on);
    lb.setCell(row, FetchCell::Fetched, on ? QStringLiteral("T") : QString());
    const int n = plat::ToInt32(plat::Val(lb.Cell(row, FetchCell::ListRow)));
    if (on)
        globalStuff::countRecords.push_back(n);
    else
        w.countRemove(n);
    std::sort(globalStuff::countRecords.begin(), globalStuff::countRecords.end());
    w.fetchBkgrnd->update();
}

// The icons right of the box: icon is the press position less the box.
void openFromIcon(mainWindow &w, int row, int icon)
{
    if (strictlyInside(icon, 32, 46)) {
        globalStuff::SetGraph(w.fetchLB->Cell(row, FetchCell::EquityId));
    } else if (strictlyInside(icon, 17, 32)) {
        if (Reachability::networkUp())
            w.FetchInfo();
    } else if (strictlyInside(icon, 0, 13)) {
        w.Opentables();
    }
}

} // namespace

bool mainWindow::bogus(int mode, int row) const
{
    if (mode == 3) {
        // The quick-quote panel's caption names an exchange index instead of
        // a symbol (its "&" doubled, as a group box caption writes it).
        static const QStringList indices = {QStringLiteral("DJIA"), QStringLiteral("S&&P/TSX"),
                                            QStringLiteral("Amex"), QStringLiteral("Nasdaq"),
                                            QStringLiteral("S&&P/ASX"), QStringLiteral("FTSE")};
        return !indices.contains(quickGB->title().trimmed(), Qt::CaseInsensitive);
    }
    if (mode != 1 && mode != 2)
        return false;
    // A row outside the list is treated as a section row: nothing acts on
    // it as on an equity or an index.
    if (row < 0 || row >= fetchLB->ListCount())
        return true;
    const QString text = fetchLB->Cell(row, FetchCell::Text);
    if (mode == 2)
        return !fetchrows::namesIndex(text);
    // An equity whose rating is empty has a text ending "..." too; only a
    // row without an equity id is a heading.
    const bool heading = plat::Right(text, 3).compare(QStringLiteral("..."), Qt::CaseInsensitive) == 0
        && fetchLB->Cell(row, FetchCell::EquityId).isEmpty();
    return heading || fetchrows::namesIndex(text);
}

void mainWindow::countRemove(int n)
{
    std::vector<int> &set = globalStuff::countRecords;
    const auto at = std::find(set.begin(), set.end(), n);
    if (at != set.end())
        set.erase(at);
}

bool mainWindow::fetchLB_CellClick(int row, int column, int x, int)
{
    plat::Listbox &lb = *fetchLB;
    if (row < 0 || row >= lb.ListCount())
        return false;
    lb.setListIndex(row);
    if (column != FetchCell::Check || bogus(1, row))
        return false;

    const QString text = lb.Cell(row, FetchCell::Text);
    const bool fetched = !lb.Cell(row, FetchCell::PostingDate).isEmpty();
    // Presses from x 7 toggle; the last pixel counts only on rows neither
    // fetched nor waiting.
    const bool waiting = plat::InStrB(text, QStringLiteral("(yet to be fetched)")) > 0;
    const int limit = fetched || waiting ? 15 : 16;
    if (!fetchRunning() && lb.HasCheckBox(row, column) && x >= 7 && x < limit)
        toggleCheck(*this, row);
    if (x <= 15)
        return false;

    if (!fetched || plat::InStrB(text, QStringLiteral("Error encountered while")) > 0)
        Blankstcv();
    else
        SetStText(row);
    SetMainList(row);
    if (fetched)
        openFromIcon(*this, row, x - plat::Listbox::kCheckBoxArea);
    return false;
}
