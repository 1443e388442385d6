// Presses and clicks on the update list: the heading and the space below the
// rows do nothing, presses over the check boxes are swallowed while a fetch
// runs; a click selects the row, checks an equity for the next fetch (its
// box, or a contextual click), shows the row's quote details, and the icons
// open the equity's note, table, information or chart. Also the row test
// and the checked set's removal that those share with the batch update.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/FetchListOpeners.h"
#include "mainwindow/FetchRows.h"
#include "mainwindow/WindowOpeners.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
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

// What a row is, read afresh from its cells at each event.
struct RowKind {
    bool section, equity, fetched, error, waiting;
};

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

namespace {
RowKind rowKind(const mainWindow &w, int row)
{
    const plat::Listbox &lb = *w.fetchLB;
    const QString text = lb.Cell(row, FetchCell::Text);
    // A heading ends "..." and has no equity; an equity whose rating is
    // empty ends "..." too (as bogus tells them apart).
    const bool section = plat::Right(text, 3) == QStringLiteral("...") && lb.Cell(row, FetchCell::EquityId).isEmpty();
    return {section, !w.bogus(1, row), !lb.Cell(row, FetchCell::PostingDate).isEmpty(),
            plat::InStrB(text, QStringLiteral("Error encountered while")) > 0,
            plat::InStrB(text, QStringLiteral("(yet to be fetched)")) > 0};
}
} // namespace

void mainWindow::toggleFetchCheck(int row)
{
    plat::Listbox &lb = *fetchLB;
    const bool on = !lb.CellCheck(row, FetchCell::Check);
    lb.setCellCheck(row, FetchCell::Check, on);
    lb.setCell(row, FetchCell::Fetched, on ? QStringLiteral("T") : QString());
    const int n = plat::ToInt32(plat::Val(lb.Cell(row, FetchCell::ListRow)));
    if (on)
        globalStuff::countRecords.push_back(n);
    else
        countRemove(n);
    std::sort(globalStuff::countRecords.begin(), globalStuff::countRecords.end());
    endUnusableAutofetch();
}

bool mainWindow::fetchLB_MouseDown(int x, int y)
{
    const plat::Listbox &lb = *fetchLB;
    // The heading sorts nothing, and a press below the last row keeps the
    // selection: both are swallowed.
    if (y <= plat::Listbox::kHeadingHeight)
        return true;
    const int rowsBottom = 20 * lb.ListCount() + plat::Listbox::kHeadingHeight;
    if (y > rowsBottom)
        return true;
    if (fetchPW1->isHidden())
        return false;
    // While a fetch runs no check may change: the band over column 1's
    // boxes, further left when the scroll bar shows, is swallowed.
    const int w = lb.width();
    if (rowsBottom <= lb.height())
        return x >= w - 78 && x <= w - 53;
    return x >= w - 92 && x <= w - 79;
}

bool mainWindow::fetchLB_CellClick(int row, int column, int x, int)
{
    plat::Listbox &lb = *fetchLB;
    if (row < 0 || row >= lb.ListCount())
        return false;
    lb.setListIndex(row);
    const bool running = !fetchPW1->isHidden();
    const RowKind k = rowKind(*this, row);
    const auto details = [&](bool show) {
        if (show)
            SetStText(row);
        else
            Blankstcv();
    };
    bool toggled = false;
    if (!running && lb.IsContextualClick() && k.equity) {
        toggleFetchCheck(row);
        fetchBkgrnd->update();
        toggled = true;
    }
    if (column == FetchCell::Text) {
        details(!k.section && k.fetched && !k.error);
        const QString id = lb.Cell(row, FetchCell::EquityId);
        if (x >= 25 && x <= 35 && !lb.Cell(row, FetchCell::Note).isEmpty()) {
            // The cell only marks that a note exists; its text is the stored one.
            globalStuff::SetTableText(row);
            globalStuff::DoDynNotesNB(globalStuff::properdatatext, id, lb.Cell(row, FetchCell::Market),
                                      globalStuff::GetDynNote(id));
        }
    } else if (column == FetchCell::Check && x >= 16) {
        if (k.equity) {
            details(k.fetched && !k.error);
            SetMainList(row);
            if (k.fetched)
                openFromIcon(*this, row, x - plat::Listbox::kCheckBoxArea);
        }
    } else if (column == FetchCell::Check) {
        details(k.fetched && !k.error);
    }
    if (!running) {
        const int limit = k.fetched || k.waiting ? 15 : 16;
        if (!(column == FetchCell::Check && x >= 7 && x < limit && !k.section)) {
            EnableMenuItems();
            mbuttonSet();
            return true;
        }
        // One toggle per click: a contextual click on the box toggled already.
        if (k.equity && !toggled) {
            toggleFetchCheck(row);
            fetchBkgrnd->update();
        }
    }
    if (column == FetchCell::Check && !bogus(2, row))
        SetStText(row);
    EnableMenuItems();
    if (!running)
        mbuttonSet();
    return false;
}
