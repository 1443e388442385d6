// The archive window's mirror: every equity of the main window's list, with
// its months, copied into the archive's tables for export, in one archive
// transaction marked as shown content. A failed copy goes back to the
// archive.

#include "windows/ArchiveWindow.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/archivecopy.h"
#include "store/archivedump.h"
#include "store/globalStuff.h"

#include <QProgressBar>

namespace {

// The status line's left edge once the mirror is shown.
constexpr int kMirrorLeft = 4;

// leaveAdbOpen is set only while the copies run, however they end.
struct KeepArchiveOpen {
    KeepArchiveOpen() { globalStuff::leaveAdbOpen = true; }
    ~KeepArchiveOpen() { globalStuff::leaveAdbOpen = false; }
};

} // namespace

void ArchiveWindow::copyMainList()
{
    const plat::Listbox &equityLB = *mainWindow::instance()->equityLB;
    const KeepArchiveOpen keep;
    for (int i = 0; i <= equityLB.ListCount() - 1; ++i) {
        if (equityrows::isHeader(equityLB.Cell(i, EquityCell::Text)))
            continue;
        const QString id = equityLB.Cell(i, EquityCell::EquityId);
        auto prices = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Price where priceIDDB = ?"), {id});
        globalStuff::SaveArchPrc(*prices);
        auto equity = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {id});
        globalStuff::SaveArchEq(*equity, 1);
        advanceProgress(i);
    }
}

void ArchiveWindow::CreateMirror()
{
    const OperationRun run(*this);
    if (!run.started())
        return;
    plat::WaitCursor();
    const bool overArchive = st2->text().contains(QStringLiteral("Working with Archive Database:"));
    if (overArchive) {
        StoreIN = 1;
        if (!storeArchive()) {
            plat::ArrowCursor();
            return;
        }
    }
    const int last = mainWindow::instance()->equityLB->ListCount() - 1;
    beginProgress(QStringLiteral("Creating Mirror of Brackwell database...Please wait..."), last);
    try {
        MyADB &db = *globalStuff::aDb;
        plat::db::Database::Transaction tx(db);
        db.aEq->DeleteAllRecords();
        db.aPrc->DeleteAllRecords();
        archLB->DeleteAllRows();
        repaint();
        copyMainList();
        ArchiveDump::Mark(db);
        tx.commit();
    } catch (const plat::Exception &e) {
        endProgress();
        plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                       {QStringLiteral("The mirror of the Brackwell database could not be made."),
                                        failureSentence(e)}));
        afterFailedFill(overArchive);
        return;
    }
    pbA->setValue(last);
    endProgress();
    placeSt2(kMirrorLeft, Qt::AlignHCenter, QStringLiteral("Working with Mirror of Brackwell database."));
    // As a fill does: rows listed can be checked.
    if (archLB->ListCount() > 0)
        setWindowTitle(QStringLiteral("Archive Utility"));
}
