// The archive window's three record commands behind their guards, and the
// removal of the checked rows from the archive.

#include "windows/ArchiveWindow.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/MyDB.h"
#include "store/archivefollow.h"
#include "store/globalStuff.h"

namespace {

const QString kMissing = QStringLiteral("Missing Information");

} // namespace

void ArchiveWindow::recordCommand(const QString &nothingChecked, const std::function<void()> &work)
{
    // A command asked for inside another operation's wait (the warning sheet,
    // the toolbar's pause, an export's dialog) would work on rows the first
    // is still walking.
    if (operationBusy())
        return;
    if (!CheckOn()) {
        plat::MsgBox(plat::MessageText(kMissing, {nothingChecked}));
        return;
    }
    // A bulk archive run may have closed the archive under the window.
    if (!ensureArchive()) {
        plat::MsgBox(plat::MessageText(QStringLiteral("Archive Not Open"),
                                       {QStringLiteral("The Archive database could not be opened.")}));
        return;
    }
    const OperationRun run(*this);
    work();
}

void ArchiveWindow::RestoreCheck()
{
    recordCommand(QStringLiteral("There are no records selected (checked) to be restored to Brackwell."),
                  [this] { RestoreRecords(); });
}

void ArchiveWindow::RemoveCheck()
{
    recordCommand(QStringLiteral("There are no records selected (checked) to be removed from the Archive."),
                  [this] { RemoveRecords(); });
}

void ArchiveWindow::RemoveRestoreCheck()
{
    recordCommand(QStringLiteral("There are no records selected (checked) to be restored to Brackwell and "
                                 "removed from the Archive."),
                  [this] {
                      // Only what was restored leaves the archive: a row whose
                      // question was cancelled, or whose copy failed, stays,
                      // and stays checked.
                      const QList<int> restored = RestoreRecords();
                      if (restored.isEmpty())
                          return;
                      QList<archiverows::Row> kept;
                      for (int row = 0; row < archLB->ListCount(); ++row) {
                          if (archiverows::IsChecked(*archLB, row) && !restored.contains(row))
                              kept << archiverows::ReadRow(*archLB, row);
                      }
                      RemoveRecords(restored);
                      recheckRows(kept);
                  });
}

void ArchiveWindow::RemoveRecords()
{
    QList<int> rows;
    for (int row = 0; row < archLB->ListCount(); ++row) {
        if (archiverows::IsChecked(*archLB, row))
            rows << row;
    }
    RemoveRecords(rows);
}

void ArchiveWindow::RemoveRecords(const QList<int> &rows)
{
    MyADB &db = *globalStuff::aDb;
    try {
        // One command's deletions stand or fall together.
        plat::db::Database::Transaction tx(db);
        for (const int row : rows) {
            const archiverows::Row r = archiverows::ReadRow(*archLB, row);
            if (r.isMonth()) {
                // A month row whose name is no month's removes nothing.
                if (r.month == 0)
                    continue;
                auto month = db.SqlSelect(
                    QStringLiteral("select * from aPrice where priceIDA = ? and MonthA = ? and YearA = ?"),
                    {r.id, r.month, r.year});
                if (month->RecordCount() > 0 && month->FirstRecord())
                    month->DeleteRecord();
            } else {
                auto equity = db.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {r.id});
                if (equity->RecordCount() > 0 && equity->FirstRecord())
                    equity->DeleteRecord();
                db.SqlExecute(QStringLiteral("delete from aPrice where priceIDA = ?"), {r.id});
            }
        }
        tx.commit();
        ArchiveFollow::Changed();
    } catch (const plat::Exception &e) {
        // Rolled back: the archive and the list's checks are as they were.
        plat::MsgBox(plat::MessageText(QStringLiteral("Nothing Removed"),
                                       {QStringLiteral("No record was removed from the Archive: ") + e.message()}));
        return;
    }
    db.Flush();
    LoadArchives();
}

void ArchiveWindow::recheckRows(const QList<archiverows::Row> &rows)
{
    for (const archiverows::Row &r : rows) {
        const int folder = archiverows::FindEquityRow(*archLB, r.id);
        if (folder < 0)
            continue;
        if (!r.isMonth()) {
            archiverows::SetChecked(*archLB, folder, true);
            continue;
        }
        // A month row is shown again under its opened equity.
        archLB->setExpanded(folder, true);
        for (int row = folder + 1; row < archLB->ListCount() && archiverows::IsMonthRow(*archLB, row); ++row) {
            const archiverows::Row month = archiverows::ReadRow(*archLB, row);
            if (month.monthName == r.monthName && month.year == r.year) {
                archiverows::SetChecked(*archLB, row, true);
                break;
            }
        }
    }
}
