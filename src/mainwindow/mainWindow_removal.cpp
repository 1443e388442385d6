// Removing an equity: the wait window's choice, then its note and table
// tabs and its chart windows closed, and its rows removed from the main
// database, copied into the archive first, or only copied. The main file
// changes only after the archive holds the whole copy, and then in one
// transaction, so no failure loses the equity.

#include "mainwindow/mainWindow.h"

#include "app/App.h"
#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/text/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/WindowList.h"
#include "store/MyDB.h"
#include "store/archivecopy.h"
#include "store/archivedump.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "charts/GraphWindow.h"
#include "windows/ArchiveWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"
#include "windows/Waitwindow.h"

#include <QPointer>

namespace {

// Stochastic windows are told from others by their minimum height.
constexpr int kStochMinHeight = 170;

enum class Mode { Remove, ArchiveRemove, ArchiveOnly };

struct Request {
    QString id;
    Mode mode = Mode::Remove;
};

Request parseRequest(const QString &request)
{
    if (request.endsWith(QLatin1Char('*')))
        return {request.left(request.size() - 1), Mode::ArchiveRemove};
    if (request.endsWith(QLatin1Char('^')))
        return {request.left(request.size() - 1), Mode::ArchiveOnly};
    return {request, Mode::Remove};
}

bool sameId(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The row name of the equity being removed: its equity-list text before the
// first filler, trimmed (a flagged equity's begins with "*").
QString rowNameOf(const plat::Listbox &list, const QString &id)
{
    for (int row = 0; row < list.ListCount(); ++row)
        if (sameId(list.Cell(row, EquityCell::EquityId), id))
            return plat::Trim(plat::NthField(list.Cell(row, EquityCell::Text), QStringLiteral("....."), 1));
    return {};
}

// The equity's note tab and table tab; the window closes with its last tab
// (which goes too, so a later opening does not show it again).
void closeTabs(const QString &id)
{
    if (globalStuff::notewinopen && NotePadWin::exists()) {
        NotePadWin *pad = NotePadWin::instance();
        NoteBookHeader &strip = *pad->nb->NBHeader();
        for (int i = 0; i < strip.tabList.size(); ++i)
            if (sameId(strip.tabList[i]->labelID.toString(), id)) {
                const bool last = strip.tabList.size() == 1;
                strip.remove(i);
                if (last)
                    pad->close();
                else
                    pad->update();
                break;
            }
    }
    if (globalStuff::tablewinopen && TableWindow::exists()) {
        TableWindow *table = TableWindow::instance();
        TabHeader &strip = *table->tp->Header;
        for (int i = 0; i < int(strip.tabList.size()); ++i)
            if (sameId(strip.tabList[size_t(i)]->labelID.toString(), id)) {
                const bool last = strip.tabList.size() == 1;
                strip.remove(i);
                if (last)
                    table->close();
                else
                    table->update();
                break;
            }
    }
}

// The chart and stochastic windows whose title (before its first "*")
// occurs in the window key. Other windows are never closed here: a company
// name may well occur in the title of the main, notes or table window.
void closeCharts(const QString &windowKey)
{
    QList<QPointer<QWidget>> charts;
    for (int i = plat::WindowCount() - 1; i >= 0; --i) {
        QWidget *w = plat::WindowAt(i);
        if (w && (qobject_cast<GraphWindow *>(w) || w->minimumHeight() == kStochMinHeight))
            charts << w;
    }
    for (const QPointer<QWidget> &w : charts) {
        if (!w)
            continue;
        const QString title = w->windowTitle();
        const int star = plat::InStrB(title, QStringLiteral("*"));
        const QString part = star > 0 ? plat::Trim(plat::Left(title, star - 1)) : title;
        if (!part.isEmpty() && plat::InStrB(windowKey, part) > 0) {
            App::dotrue = true;
            w->close();
        }
    }
}

bool hasEquityRow(const QString &id)
{
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select equityIDDB from Equity where equityIDDB = ?"), {id});
    return rs->RecordCount() > 0;
}

// The equity's Equity row and all its months, in one transaction.
void deleteFromMain(const QString &id)
{
    plat::db::Database &db = *globalStuff::mDb;
    {
        plat::db::Database::Transaction tx(db);
        db.SqlExecute(QStringLiteral("delete from Price where priceIDDB = ?"), {id});
        db.SqlExecute(QStringLiteral("delete from Equity where equityIDDB = ?"), {id});
        tx.commit();
    }
    db.Flush();
}

// While the archive window shows a mirror or an imported file, the
// archive's tables hold that, and the archive itself is its dump: a copy
// into those tables would go with them when the window goes back to the
// archive, and the equity, gone from the portfolio, would be in no file.
// So the window goes back to the archive first, as Archives > "Restore the
// Archive Database" takes it back; while it cannot, nothing is copied.
void intoTheArchiveItself()
{
    if (!ArchiveDump::IsMarked(*globalStuff::aDb))
        return;
    if (ArchiveWindow::exists()) {
        ArchiveWindow *window = ArchiveWindow::instance();
        window->StoreIN = 0;
        window->StoreArchive();
    }
    if (!globalStuff::aDb || !globalStuff::aDb->isOpen() || ArchiveDump::IsMarked(*globalStuff::aDb))
        throw plat::NilObjectException(QStringLiteral("The archive database could not be opened."));
}

// The archive copy: the archive opened unless the caller keeps it open, an
// earlier copy replaced, months and equity row written at once.
void copyToArchive(const QString &id)
{
    if (!globalStuff::leaveAdbOpen) {
        globalStuff::InDbName = globalStuff::kArchiveDbName;
        globalStuff::OpenOrCreate();
    }
    if (!globalStuff::aDb || !globalStuff::aDb->isOpen())
        throw plat::NilObjectException(QStringLiteral("The archive database could not be opened."));
    intoTheArchiveItself();
    globalStuff::SearchArch(id);
    auto prices = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Price where priceIDDB = ?"), {id});
    globalStuff::SaveArchPrc(*prices);
    prices.reset();
    auto equity = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {id});
    globalStuff::SaveArchEq(*equity, 0);
}

} // namespace

void mainWindow::RemoveEquity()
{
    Waitwindow *ww = Waitwindow::instance();
    ww->setWindowTitle(QStringLiteral("Removing an Equity and its associated Records"));
    ww->setContentHeight(0);
    ww->st1->hide();
    ww->ShowModal();
    RemoveFinal();
}

void mainWindow::RemoveFinal()
{
    const QString request = globalStuff::EditRecID;
    if (request.isEmpty()) {
        plat::ArrowCursor();
        return;
    }
    plat::WaitCursor();
    const Request r = parseRequest(request);
    const QString windowKey = rowNameOf(*equityLB, r.id) + QStringLiteral("*");
    try {
        closeTabs(r.id);
        // The charts registered for the equity close by its bare id.
        globalStuff::EditRecID = r.id;
        globalStuff::WindowFocus(windowKey);
        removeRows(r.id, r.mode != Mode::Remove, r.mode == Mode::ArchiveOnly);
    } catch (...) {
        // The request stays for whoever reports the failure.
        globalStuff::EditRecID = request;
        plat::ArrowCursor();
        throw;
    }
    globalStuff::EditRecID.clear();
    closeCharts(windowKey);
    plat::ArrowCursor();
}

// The database part of a removal and what follows it in the lists.
void mainWindow::removeRows(const QString &id, bool archive, bool keepInMain)
{
    // An id without an Equity row has nothing to copy or to delete.
    if (!hasEquityRow(id))
        return;
    if (archive)
        copyToArchive(id);
    if (keepInMain) {
        if (!globalStuff::bulkRemove)
            equityLB->setListIndex(-1);
        return;
    }
    deleteFromMain(id);
    if (!globalStuff::bulkRemove)
        globalStuff::GetBase();
    for (int row = 0; row < fetchLB->ListCount();) {
        if (sameId(fetchLB->Cell(row, FetchCell::EquityId), id))
            fetchLB->RemoveRow(row);
        else
            ++row;
    }
    ResetcountRecords();
}
