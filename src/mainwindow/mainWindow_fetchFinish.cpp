// The end of every batch and history run: the index rows of the markets the
// run touched, "Last Fetch..." on the status line, the re-armed schedule, the
// update list rebuilt after an incomplete run or grouped after a complete
// one, and the toolbar and the menus for the new state.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCoreApplication>

namespace {

const QString kListHeading = QStringLiteral("List of Equities available for Update");

// The six index rows: the request symbol the page's parser keys on (the
// first with the label form "&&" of one ampersand) and the row's name.
struct IndexSlot {
    const char *symbol;
    const char *name;
};
constexpr IndexSlot kSlots[6] = {
    {"S&&P/TSX TSX-I", " S&P/TSX Composite Index"},
    {"DJIA DJIA-I", " Dow Jones Industrial Average"},
    {"Amex XAX-I", " AMEX Composite Index"},
    {"Nasdaq COMP-I", " NASDAQ Composite Index"},
    {"", " Australian S&P/ASX 200 Index"},
    {"", " FTSE 100 Index (London)"},
};

bool isSectorRow(const QString &text)
{
    return plat::Right(text, 9).compare(QStringLiteral("Sector..."), Qt::CaseInsensitive) == 0;
}

QString trimmedStatus(const plat::StaticText *dt)
{
    return dt->text().trimmed();
}

} // namespace

void mainWindow::highlightFirstRow()
{
    fetchLB->setScrollPosition(0);
    const int count = fetchLB->ListCount();
    int row = 0;
    while (row < count - 1 && isSectorRow(fetchLB->Cell(row, FetchCell::Text))) {
        ++row;
        QCoreApplication::processEvents();
    }
    fetchLB->setListIndex(row);
    if (!fetchLB->Cell(row, FetchCell::PostingDate).isEmpty())
        SetStText(row);
    else
        fetchLB->setHeading(FetchCell::Text, kListHeading);
}

void mainWindow::indexPhase()
{
    fetchLB->setScrollPosition(fetchLB->ListCount());
    // Set again even after an Esc in the equity loop: the markets of the
    // rows fetched so far still get their index rows.
    closeall = true;
    for (int slot = 0; slot < 6; ++slot) {
        globalStuff::eqsymbol = QString::fromLatin1(kSlots[slot].symbol);
        globalStuff::archlbname = QString::fromLatin1(kSlots[slot].name);
        if (!closeall)
            break;
        DoTime(9999, 0);
        globalStuff::done = false;
        if (globalStuff::marketupdate[size_t(slot)]) {
            if (slot == 4)
                FetchAusExchange();
            else if (slot == 5)
                FetchBrtExchange();
            else
                FetchExchange(slot);
            FetchWait();
            fetchLB->setScrollPosition(fetchLB->ListCount());
        }
        if (!globalStuff::stopexchange)
            break;
        QCoreApplication::processEvents();
    }
    globalStuff::done = true;
    if (trimmedStatus(dt).compare(QStringLiteral("Incomplete Fetch: Timed Out..."), Qt::CaseInsensitive) == 0)
        return;
    if (fetchLB->ListCount() > 0) {
        const plat::Date now = plat::Clock::now();
        dt->setText(App::cr + QStringLiteral("Last Fetch...") + plat::Mid(globalStuff::MakeAbbreviatedDate(now), 5)
                    + QStringLiteral(" - ") + globalStuff::MakeAbbreviatedTime(now) + QStringLiteral("..."));
    } else {
        dt->setText(App::cr);
    }
}

// After an incomplete batch run the run's equities come back unfetched and
// unchecked, and timed fetching ends.
void mainWindow::rebuildAfterIncomplete()
{
    fetchLB->setHeading(FetchCell::Text, kListHeading);
    fetchLB->DeleteAllRows();
    fetchLB->setColumnAlignment(FetchCell::Text, plat::Listbox::AlignLeft);
    globalStuff::autofetch = false;
    globalStuff::localstream = false;
    FetchTimer->setMode(plat::Timer::ModeOff);
    globalStuff::countRecords.clear();
    // After timed fetching is off, so that the refresh finds no schedule to
    // end and leaves the run's outcome on the status line.
    EnableMenuItems();
    if (!globalStuff::setupFetch) {
        for (int k = 1; k <= int(globalStuff::howmany.size()) - 1; ++k) {
            const int r = globalStuff::howmany[size_t(k)];
            GetSymbol(r);
            fetchLB->AddRow(globalStuff::eqsymbol);
            const int row = fetchLB->LastIndex();
            const QString sortKey = equityLB->Cell(r, EquityCell::SortKey);
            fetchLB->setCell(row, FetchCell::EquityId, equityLB->Cell(r, EquityCell::EquityId));
            fetchLB->setCell(row, FetchCell::Market, equityLB->Cell(r, EquityCell::Market));
            fetchLB->setCell(row, FetchCell::Target, equityLB->Cell(r, EquityCell::Target));
            fetchLB->setCell(row, FetchCell::SectorLetter, plat::Left(sortKey, 1));
            fetchLB->setCell(row, FetchCell::SortKey, sortKey);
            fetchLB->setCell(row, FetchCell::SectorName,
                             globalStuff::IndustryDict.Value(equityLB->Cell(r, EquityCell::SectorLetter)));
            fetchLB->setCell(row, FetchCell::ListRow, QString::number(r));
            QCoreApplication::processEvents();
        }
        if (globalStuff::whereis < fetchLB->ListCount())
            DoIndustries();
    } else {
        aevents.reset();
        LoadMainList();
    }
    plat::ArrowCursor();
    globalStuff::setupFetch = false;
    const int count = fetchLB->ListCount();
    int row = 0;
    while (row < count) {
        const QString text = fetchLB->Cell(row, FetchCell::Text);
        if (!text.endsWith(QLatin1String("...")) && plat::InStrB(text, QStringLiteral("Error encountered while")) == 0)
            break;
        ++row;
        QCoreApplication::processEvents();
    }
    if (row < count)
        fetchLB->setListIndex(row);
    Blankstcv();
}

void mainWindow::groupRows()
{
    const bool history = globalStuff::gthist;
    if (!globalStuff::streamerr && !history) {
        if (globalStuff::localstream && fetchLB->ListCount() > 0 && globalStuff::whereis < fetchLB->ListCount()) {
            DoIndustries();
            return;
        }
        for (int row = 0; row < fetchLB->ListCount(); ++row) {
            if (!bogus(2, row)) {
                fetchLB->InsertRow(row, QStringLiteral("Exchange Indices..."));
                fetchLB->setCellType(row, FetchCell::Check, plat::Listbox::TypeNormal);
                break;
            }
            QCoreApplication::processEvents();
        }
    } else if (globalStuff::streamerr && history) {
        globalStuff::streamerr = false;
        ResetManual();
    }
}

void mainWindow::finishToolbar()
{
    fetchBkgrnd->update();
    fetchPW1->hide();
    fetchEsc1->hide();
    const bool equity = fetchLB->SelCount() == 1 && !bogus(1, fetchLB->ListIndex());
    TBmain1->TI1->setEnabled(equity);
    TBmain1->TI4->setEnabled(equity);
    TBmain1->TI2->setEnabled(true);
    TBmain1->TI3->setEnabled(SaveOn());
    TBmain1->TI5->setEnabled(!globalStuff::countRecords.empty() && Reachability::networkUp());
    TBmain1->TI7->setEnabled(true);
    globalStuff::gthist = false;
}

void mainWindow::fetchFinish()
{
    const bool history = globalStuff::gthist;
    if (!history) {
        if (globalStuff::stopexchange && fetchLB->ListCount() > 0) {
            fetchPW1->show();
            fetchEsc1->show();
            if (globalStuff::localstream || globalStuff::setupFetch)
                indexPhase();
        }
    } else if (shortcircuit) {
        if (fetchLB->ListCount() > 0)
            highlightFirstRow();
        else
            ResetManual();
    }
    plat::ArrowCursor();
    if (closeall) {
        fetchPW1->hide();
        fetchEsc1->hide();
        if (fetchLB->ListCount() > 0)
            highlightFirstRow();
        else
            ResetManual();
    }
    if (globalStuff::autofetch && fetchLB->ListCount() > 0) {
        if (!globalStuff::stopexchange)
            FetchTimer->setMode(plat::Timer::ModeOff);
        else
            rearmAutofetch();
    }
    doneAll = true;
    shortonce = true;
    if (!history
        && (trimmedStatus(dt).contains(QLatin1String("Incomplete Fetch")) || fetchLB->ListCount() == 0))
        rebuildAfterIncomplete();
    groupRows();
    finishToolbar();
    // The menus leave the run's locks too, whoever started the run: a
    // refresh while it went on (a box taking the front) disabled the items
    // a running fetch forbids, and only the menu command refreshes after it.
    EnableMenuItems();
}
