// The Save command of the update tab: it refuses when nothing is checked or
// a checked row is not fetched yet, otherwise it shows the progress bar and
// the fetch panel's save look, saves (SaveDaily) and puts the list, the
// detail panel and the toolbar back into a usable state.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "mainwindow/Icons.h"
#include "mainwindow/WindowOpeners.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"
#include "store/journal.h"

#include <QAction>
#include <QProgressBar>

namespace {

constexpr int kSaveBarWidth = 251;
constexpr int kSmallSaveBarWidth = 211;
// The pause that lets the disabled toolbar show before the work starts.
constexpr int kSettleMs = 100;

void enableFetch(mainWindow &w)
{
    w.TBmain1->TI5->setEnabled(!globalStuff::countRecords.empty() && Reachability::networkUp());
}

// The toolbar after a save or a failed one.
void restoreToolbar(mainWindow &w)
{
    plat::Listbox &lb = *w.fetchLB;
    const bool oneEquity = lb.SelCount() == 1 && !w.bogus(1, lb.ListIndex());
    w.TBmain1->TI1->setEnabled(oneEquity);
    w.TBmain1->TI4->setEnabled(oneEquity);
    w.TBmain1->TI2->setEnabled(true);
    w.TBmain1->TI3->setEnabled(w.SaveOn());
    enableFetch(w);
    w.TBmain1->TI7->setEnabled(true);
}

// The checked rows all fetched: element 0 of howmany counts them. A checked
// row without a posting date refuses the save and is highlighted.
bool checkedRowsFetched(mainWindow &w)
{
    plat::Listbox &lb = *w.fetchLB;
    for (int r = 0; r < lb.ListCount(); ++r) {
        plat::ProcessEventsFor(0);
        if (!lb.CellCheck(r, FetchCell::Check))
            continue;
        if (!lb.Cell(r, FetchCell::PostingDate).isEmpty()) {
            ++globalStuff::howmany[0];
            continue;
        }
        plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                       {QStringLiteral("There are one or more equities that have yet to be fetched."),
                                        QStringLiteral("Fetch before saving or uncheck the particular equity(s).")}));
        lb.setListIndex(r);
        return false;
    }
    return true;
}

// The rows' checks as they were, for a save that fails and is undone.
struct Checks {
    std::vector<int> set = globalStuff::countRecords;
    std::vector<std::pair<bool, QString>> rows;
    explicit Checks(const plat::Listbox &lb)
    {
        for (int r = 0; r < lb.ListCount(); ++r)
            rows.emplace_back(lb.CellCheck(r, FetchCell::Check), lb.Cell(r, FetchCell::Fetched));
    }
    void restore(plat::Listbox &lb) const
    {
        globalStuff::countRecords = set;
        for (int r = 0; r < lb.ListCount() && size_t(r) < rows.size(); ++r) {
            lb.setCellCheck(r, FetchCell::Check, rows[size_t(r)].first);
            lb.setCell(r, FetchCell::Fetched, rows[size_t(r)].second);
        }
    }
};

} // namespace

void mainWindow::SaveRecords()
{
    if (SaveCheckedRows())
        enableFetch(*this);
}

bool mainWindow::SaveCheckedRows()
{
    if (!doneAll)
        return false;
    // CheckOn keeps the checked set for FetchPrices only while a save is
    // under way.
    saveAttempt = true;
    const bool chosen = CheckOn();
    if (!chosen)
        plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                       {QStringLiteral("There are no records selected (checked) to be saved.")}));
    else
        globalStuff::resVal = FetchPrices();
    saveAttempt = false;
    return chosen;
}

bool mainWindow::FetchPrices()
{
    fetchLB->setScrollPosition(0);
    Blankstcv();
    globalStuff::howmany.assign(1, 0);
    if (!checkedRowsFetched(*this)) {
        mbuttonSet();
        EnableMenuItems();
        return false;
    }
    ChangeButtons(false);
    plat::ProcessEventsFor(int(kSettleMs * plat::Timer::scale()));
    fetchLB->setHeading(FetchCell::Text, QStringLiteral("List of Equities available for Update"));
    fetchLB->setListIndex(-1);

    pbA->setMaximum(globalStuff::howmany[0]);
    pbA->setValue(0);
    pbA->resize(onSmallScreen() ? kSmallSaveBarWidth : kSaveBarWidth, pbA->height());
    pbA->show();
    EnableMenuItems();
    repaint();

    const Checks before(*fetchLB);
    try {
        SaveDaily();
    } catch (const std::exception &e) {
        // Nothing of the save was kept: the list and the toolbar as they
        // were, so that Save can be tried again.
        before.restore(*fetchLB);
        pbA->hide();
        restoreToolbar(*this);
        plat::ArrowCursor();
        plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                       {QStringLiteral("The fetched records could not be saved; nothing was saved."),
                                        QString::fromUtf8(e.what())}));
        return false;
    }
    pbA->hide();
    repaint();

    for (int r = 0; r < fetchLB->ListCount(); ++r) {
        if (!fetchLB->Cell(r, FetchCell::PostingDate).isEmpty()) {
            fetchLB->setListIndex(r);
            SetStText(r);
            break;
        }
    }
    globalStuff::GetBase();
    fetchLB->setFocus();
    if (globalStuff::tablewinopen)
        globalStuff::ShowTableWindow();
    restoreToolbar(*this);
    plat::ArrowCursor();
    return true;
}
