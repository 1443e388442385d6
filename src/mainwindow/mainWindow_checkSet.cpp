// The update list's check set: globalStuff::countRecords holds the
// equity-list row numbers (cell 24) of the checked equity rows. Every
// operation here leaves an equity row's box, its cell 25 ("T") and its
// number in the set in agreement. Also the rebuild of the list from the
// equity list, the re-linking after that list changed, and the run's work
// list made from the set.

#include "mainwindow/mainWindow.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QAction>

#include <algorithm>

namespace {

const QString kMark = QStringLiteral("T");

int listRowOf(const plat::Listbox &lb, int row)
{
    return plat::ToInt32(plat::Val(lb.Cell(row, FetchCell::ListRow)));
}

void setMark(plat::Listbox &lb, int row, bool on)
{
    lb.setCellCheck(row, FetchCell::Check, on);
    lb.setCell(row, FetchCell::Fetched, on ? kMark : QString());
}

// Market groups by the market index of cell 3 (an empty or non-numeric cell
// reads 0, Canadian): 1 Canadian (0, 1), 2 American (2 to 5), 3 Australian
// (6), 4 British (7); any other group matches nothing.
bool inGroup(double market, int group)
{
    switch (group) {
    case 1: return market < 2;
    case 2: return market > 1 && market < 6;
    case 3: return market == 6;
    case 4: return market == 7;
    default: return false;
    }
}

bool isSectorHeader(const QString &text)
{
    return plat::Right(text, 9).compare(QStringLiteral("Sector..."), Qt::CaseInsensitive) == 0;
}

// After a selection: the set in equity-list order (a fetch walks it so),
// Fetch and Save enabled by it, and the strip repainted.
void refreshCheckControls(mainWindow &w)
{
    std::sort(globalStuff::countRecords.begin(), globalStuff::countRecords.end());
    w.TBmain1->TI5->setEnabled(!globalStuff::countRecords.empty() && Reachability::networkUp());
    w.TBmain1->TI3->setEnabled(w.SaveOn());
    w.endUnusableAutofetch();
    w.fetchBkgrnd->update();
}

// The update list's cells that come from the equity-list row e.
void copyEquityCells(plat::Listbox &lb, int row, const plat::Listbox &eq, int e)
{
    lb.setCell(row, FetchCell::Market, eq.Cell(e, EquityCell::Market));
    lb.setCell(row, FetchCell::Dividend, eq.Cell(e, EquityCell::Dividend));
    lb.setCell(row, FetchCell::Target, eq.Cell(e, EquityCell::Target));
    lb.setCell(row, FetchCell::SectorLetter, eq.Cell(e, EquityCell::SortKey).left(1));
    lb.setCell(row, FetchCell::SortKey, eq.Cell(e, EquityCell::SortKey));
    lb.setCell(row, FetchCell::ListRow, QString::number(e));
}

} // namespace

void mainWindow::LoadMainList()
{
    globalStuff::countRecords.clear();
    globalStuff::streamerr = false;
    fetchLB->DeleteAllRows();
    for (int i = 0; i < equityLB->ListCount(); ++i) {
        GetSymbol(i);
        const QString text = equityLB->Cell(i, EquityCell::Text);
        if (isSectorHeader(text)) {
            fetchLB->AddRow(text);
            fetchLB->setCell(fetchLB->LastIndex(), FetchCell::SortKey,
                             equityLB->Cell(i, EquityCell::SortKey).left(1));
            continue;
        }
        fetchLB->AddRow(globalStuff::eqsymbol);
        const int row = fetchLB->LastIndex();
        fetchLB->setCell(row, FetchCell::EquityId, equityLB->Cell(i, EquityCell::EquityId));
        copyEquityCells(*fetchLB, row, *equityLB, i);
        fetchLB->setCell(row, FetchCell::Fetched, QString());
        globalStuff::whereis = 0;
    }
    globalStuff::done = true;
}

void mainWindow::ResetcountRecords()
{
    globalStuff::countRecords.clear();
    for (int r = 0; r < fetchLB->ListCount(); ++r) {
        if (bogus(1, r))
            continue;
        const QString id = fetchLB->Cell(r, FetchCell::EquityId);
        if (id.isEmpty())
            continue; // would match a sector header's empty id
        for (int e = 0; e < equityLB->ListCount(); ++e) {
            if (equityLB->Cell(e, EquityCell::EquityId) != id)
                continue;
            copyEquityCells(*fetchLB, r, *equityLB, e);
            if (fetchLB->CellCheck(r, FetchCell::Check))
                globalStuff::countRecords.push_back(e);
            break;
        }
    }
}

void mainWindow::SelectEquities(int group, bool add)
{
    plat::Listbox &lb = *fetchLB;
    if (!add) {
        globalStuff::countRecords.clear();
        for (int r = 0; r < lb.ListCount(); ++r)
            setMark(lb, r, false);
    }
    for (int r = 0; r < lb.ListCount(); ++r) {
        if (bogus(1, r))
            continue;
        const bool member = inGroup(plat::Val(lb.Cell(r, FetchCell::Market)), group);
        if (member && !lb.CellCheck(r, FetchCell::Check)) {
            setMark(lb, r, true);
            globalStuff::countRecords.push_back(listRowOf(lb, r));
        } else if (!member && !add) {
            setMark(lb, r, false);
            countRemove(listRowOf(lb, r));
        }
    }
    refreshCheckControls(*this);
}

void mainWindow::SelectAll()
{
    plat::Listbox &lb = *fetchLB;
    const bool checkAll = !SelectOnMain();
    globalStuff::countRecords.clear();
    for (int r = 0; r < lb.ListCount(); ++r) {
        if (!checkAll) {
            setMark(lb, r, false);
        } else if (!bogus(1, r)) {
            setMark(lb, r, true);
            globalStuff::countRecords.push_back(listRowOf(lb, r));
        }
    }
    refreshCheckControls(*this);
}

bool mainWindow::SelectOnMain()
{
    for (int r = 0; r < fetchLB->ListCount(); ++r)
        if (fetchLB->Cell(r, FetchCell::Fetched).compare(kMark, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void mainWindow::SelectIDV()
{
    plat::Listbox &lb = *fetchLB;
    const int r = lb.ListIndex();
    if (lb.ListCount() == 0 || r < 0)
        return;
    const bool on = !lb.CellCheck(r, FetchCell::Check);
    setMark(lb, r, on);
    if (on)
        globalStuff::countRecords.push_back(listRowOf(lb, r));
    else
        countRemove(listRowOf(lb, r));
    refreshCheckControls(*this);
}

bool mainWindow::SaveOn()
{
    if (globalStuff::countRecords.empty())
        return false;
    for (int r = 0; r < fetchLB->ListCount(); ++r)
        if (!fetchLB->Cell(r, FetchCell::PostingDate).isEmpty())
            return true;
    return false;
}

bool mainWindow::CheckOn()
{
    globalStuff::starTrack.clear();
    globalStuff::howmany.assign(1, 0);
    countHowmany = 0;
    globalStuff::whereis = 0;
    for (size_t i = 0; i < globalStuff::countRecords.size(); ++i) {
        const int r = globalStuff::countRecords[i];
        const bool starred = r >= 0 && r < equityLB->ListCount()
            && plat::InStrB(equityLB->Cell(r, EquityCell::SortKey), QStringLiteral("*")) > 0;
        if (starred)
            ++globalStuff::whereis;
        globalStuff::starTrack << (starred ? QStringLiteral("*") : QStringLiteral("#"));
        globalStuff::howmany.push_back(r);
        ++countHowmany;
        plat::ProcessEventsFor(0);
    }
    if (!saveAttempt && !HistOn)
        globalStuff::countRecords.clear();
    return countHowmany > 0;
}
