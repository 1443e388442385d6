// The states of the update tab around a fetch run: a run's starting state,
// busy, cancelled by Esc, suspended for a sleep, and back to idle.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "menus/TBmain.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "quotes/CFReadStream.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTabWidget>

namespace {

// Moves the update tab's controls and the shared run flags from one state to the next. A run
// chooses its mode in setupFetch and localstream, calls fetchSetup to arm closeall, then requests
// page after page. EscFetch stops it by setting done, clearing closeall and releasing the stream;
// the fetch loops test closeall after each wait and break. DemandSleep touches neither flag, so it
// leaves a run going.
const QString kListHeading = QStringLiteral("List of Equities available for Update");

// Compares the last nine characters, the length of "Sector...", so "Energy Sector..." matches
// while the "Exchange Indices..." row does not.
bool isSectorRow(const QString &text)
{
    return plat::Right(text, 9).compare(QStringLiteral("Sector..."), Qt::CaseInsensitive) == 0;
}

} // namespace

// Callers set setupFetch and localstream first, because the column alignment is derived from them.
// The check set in countRecords is lost here, so whatever depends on it must be decided earlier.
void mainWindow::fetchSetup()
{
    globalStuff::countRecords.clear();
    // The fetch loops break as soon as they find this false after a page, so a stop left over from
    // the last run would end the new one at its first equity.
    closeall = true;
    globalStuff::controldate.clear();
    timeused = plat::Clock::now();
    runAfetch = true;
    globalStuff::stopexchange = true;
    shortcircuit = false;
    shortonce = true;
    // History lines of an earlier request are never stored for this run.
    globalStuff::histMarked = false;
    const bool run = globalStuff::setupFetch || globalStuff::localstream;
    fetchLB->setColumnAlignment(FetchCell::Text, run ? plat::Listbox::AlignCenter : plat::Listbox::AlignLeft);
    for (size_t i = 0; i < globalStuff::marketupdate.size(); ++i) {
        globalStuff::marketupdate[i] = false;
        QCoreApplication::processEvents();
    }
    fetchLB->setFocus();
}

void mainWindow::GetSymbol(int row)
{
    globalStuff::targetvalue = 0;
    globalStuff::eqsymbol = equityLB->Cell(row, EquityCell::Text).remove(QLatin1Char('*'));
    const QString &text = globalStuff::eqsymbol;
    const int p = plat::InStrB(plat::Trim(text), QStringLiteral(" "));
    // Positions count from 1. In "ABC Foo ....." p is 4 and q is 9, so four characters from
    // position 4 give " Foo", with its leading space.
    const int q = plat::InStrB(std::max(p, 1), text, QStringLiteral("....."));
    // A sector header row has no filler; its name is the rest of the text.
    const QString name = q > 0 ? plat::Mid(text, p, std::max(0, q - p - 1)) : plat::Mid(text, std::max(p, 1));
    globalStuff::archlbname = name + QStringLiteral("...");
    globalStuff::targetvalue = plat::Val(equityLB->Cell(row, EquityCell::Target));
}

void mainWindow::EscFetch()
{
    const int count = fetchLB->ListCount();
    if (count > 0) {
        fetchLB->setScrollPosition(0);
        fetchLB->setListIndex(0);
        // The walk past the sector header rows stops at the last row.
        int row = 0;
        while (row < count - 1 && isSectorRow(fetchLB->Cell(row, FetchCell::Text))) {
            ++row;
            QCoreApplication::processEvents();
        }
        // Events handled during the walk can shorten the list, so the row is clamped again; an
        // emptied list gives -1 and selects nothing.
        row = std::min(row, fetchLB->ListCount() - 1);
        if (row >= 0) {
            fetchLB->setListIndex(row);
            if (fetchLB->CellCheck(row, FetchCell::Check))
                SetStText(row);
            else
                fetchLB->setHeading(FetchCell::Text, kListHeading);
        }
    } else {
        fetchLB->setHeading(FetchCell::Text, kListHeading);
    }
    internetTimer->setMode(plat::Timer::ModeOff);
    runAfetch = true;
    // Both flags are needed: done is what each request resets before its wait, and closeall keeps
    // the loop from going on to the next equity.
    globalStuff::done = true;
    closeall = false;
    CFReadStream::releaseCurrent();
    globalStuff::onSleep = false;
    fetchPW1->hide();
    fetchEsc1->hide();
    plat::ArrowCursor();
    TBmain1->TI7->setEnabled(true);
}

void mainWindow::endFetch()
{
    if (fetchLB->ListCount() == 0)
        globalStuff::done = true;
    // With the list hidden, only the tab changes: closeall and the status text stay as they are.
    if (!fetchLB->isVisible()) {
        equityTP->setCurrentIndex(0);
        return;
    }
    globalStuff::done = true;
    closeall = false;
    // The page on its way is dropped with the run.
    CFReadStream::releaseCurrent();
    const QString interrupted = QStringLiteral("Interrupted Fetch of History");
    if (globalStuff::gthist) {
        dt->setText(globalStuff::autofetch ? interrupted : App::cr + interrupted);
    } else {
        const QString old = dt->text();
        const int p = plat::InStrB(old, QStringLiteral("Elapsed"));
        // Keeps the text through the word "Elapsed" and drops the time after it: in "3/9 Elapsed
        // 0:12" p is 5, and 11 characters remain.
        dt->setText(p > 0 ? App::cr + plat::Left(old, p + 6) : App::cr);
    }
    // Trimming lets the text match with or without the leading App::cr.
    if (dt->text().trimmed().compare(interrupted, Qt::CaseInsensitive) == 0) {
        shortonce = true;
        eqfin = true;
    }
    shortcircuit = true;
}

// A sleep, the preferences or leaving the update tab only suspend the
// schedule: the moment of the next fetch stays, and a running fetch goes on.
void mainWindow::DemandSleep()
{
    FetchTimer->setMode(plat::Timer::ModeOff);
    if (equityTP->currentIndex() != 1)
        return;
    if (globalStuff::autofetch) {
        const plat::Date now = plat::Clock::now();
        const qint64 next = globalStuff::storetime[0] ? globalStuff::storetime[0]->TotalSeconds() : now.TotalSeconds();
        plat::Date left = now;
        // Holds a remaining span, not a moment: a next fetch at second 5000 seen at 4700 stores
        // 300. Without a stored time the span is 0.
        left.setTotalSeconds(next - now.TotalSeconds());
        globalStuff::storetime[1] = left;
        runAfetch = false;
    }
    globalStuff::onSleep = true;
    if (QWidget *f = QApplication::focusWidget(); f && f->window() == this)
        f->clearFocus();
}

// The argument only decides whether the progress controls appear. The actions are disabled either
// way, and false hides nothing.
void mainWindow::ChangeButtons(bool on)
{
    if (on) {
        fetchPW1->show();
        fetchEsc1->show();
    }
    for (QAction *a : {TBmain1->TI1, TBmain1->TI2, TBmain1->TI3, TBmain1->TI4, TBmain1->TI5, TBmain1->TI7})
        a->setEnabled(false);
    TBmain1->update();
}

void mainWindow::ResetManual()
{
    Blankstcv();
    dt->setText(QString());
    globalStuff::autofetch = false;
    FetchTimer->setMode(plat::Timer::ModeOff);
    internetTimer->setMode(plat::Timer::ModeOff);
    runAfetch = true;
    globalStuff::done = true;
    closeall = false;
    CFReadStream::releaseCurrent();
    globalStuff::onSleep = false;
    // Both flags must be false before fetchSetup below, which then aligns the text column left.
    globalStuff::setupFetch = false;
    globalStuff::localstream = false;
    fetchPW1->hide();
    fetchEsc1->hide();
    plat::ArrowCursor();
    // Fetch is decided on the check set from before the set-up empties it.
    TBmain1->TI2->setEnabled(true);
    TBmain1->TI5->setEnabled(!globalStuff::countRecords.empty() && Reachability::networkUp());
    TBmain1->TI7->setEnabled(true);
    fetchSetup();
    SetManualFetch();
    fetchBkgrnd->update();
}

void mainWindow::SetManualFetch()
{
    // A dayhist of 3 gives 20.
    globalStuff::retrvdays = globalStuff::dayhist * 5 + 5;
    fetchLB->setHeading(FetchCell::Text, kListHeading);
    fetchLB->setSortedColumn(FetchCell::SortKey);
    // Sets 23 columns to zero width, so it must precede the two calls that widen the check and
    // text columns.
    fetchLB->setColumnWidths(QStringLiteral("0").append(QStringLiteral(",0").repeated(22)));
    fetchLB->setColumnWidth(FetchCell::Check, QStringLiteral("80"));
    const double width = fetchLB->width();
    // The text column takes what the 80 of the check column leaves: a list 400 wide gives 320 /
    // 400, or 80%.
    fetchLB->setColumnWidth(FetchCell::Text,
                            QString::number((width - 80) / width * 100, 'g', 15) + QStringLiteral("%"));
    fetchLB->setHeading(FetchCell::Check, QStringLiteral(" "));
    fetchLB->setColumnType(FetchCell::Check, plat::Listbox::TypeCheckBox);
    globalStuff::settimeperiod = globalStuff::autotime;
    internetTimer->setMode(plat::Timer::ModeOff);
    FetchTimer->setMode(plat::Timer::ModeOff);
    LoadMainList();
}
