#include "store/archivecopy.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Listbox.h"
#include "store/ArchiveRows.h"
#include "store/archivefollow.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"

#include <vector>

namespace globalStuff {

bool archiveReused = false;
std::function<plat::Listbox *()> ArchiveListHook;

namespace {

struct MonthRow {
    int month = 0;
    int year = 0;
    QString days;
    QString daysHL;
    QString id;
};

// What SearchArch and SaveArchPrc hand to the SaveArchEq of the same copy.
// Nothing of it reaches the archive before SaveArchEq, so a copy broken off
// half-way leaves no trace there.
struct PendingCopy {
    bool replace = false;
    QString replaceId;
    std::vector<MonthRow> months;
};

PendingCopy pending;

MyADB &openArchive()
{
    if (!aDb || !aDb->isOpen())
        throw plat::NilObjectException(QStringLiteral("The archive database is not open."));
    return *aDb;
}

void removeEarlierCopy(MyADB &db, const QString &id)
{
    auto equity = db.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {id});
    // Ids are unique in the archive, so the first row found is the copy.
    if (equity->RecordCount() > 0 && equity->FirstRecord())
        equity->DeleteRecord();
    auto months = db.SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ?"), {id});
    while (months->RecordCount() > 0 && months->FirstRecord())
        months->DeleteRecord();
}

void appendMonth(MyADB &db, const MonthRow &row)
{
    aPrice &t = *db.aPrc;
    t.SetBlank();
    t.amonth->setInt(row.month);
    t.aYear->setInt(row.year);
    t.adaystring->setString(row.days);
    t.adaystringHL->setString(row.daysHL);
    t.apriceID->setString(row.id);
    t.AddRecord();
}

void appendEquity(MyADB &db, const plat::db::Cursor &equity)
{
    aEquity &t = *db.aEq;
    t.SetBlank();
    t.aDescript->setString(equity.field(QStringLiteral("DescriptDB")));
    t.aHigh->setString(equity.field(QStringLiteral("HighDB")));
    t.aLow->setString(equity.field(QStringLiteral("LowDB")));
    t.aTarg->setString(equity.field(QStringLiteral("TargDB")));
    t.adivd->setString(equity.field(QStringLiteral("DivdDB")));
    t.aPerf->setString(equity.field(QStringLiteral("PerfDB")));
    t.aequityID->setString(equity.field(QStringLiteral("equityIDDB")));
    t.aBuy->setString(equity.field(QStringLiteral("BuyDB")));
    t.anote->setString(equity.field(QStringLiteral("NoteDB")));
    t.AddRecord();
}

// Lists the copy in the archive window. The window this opens (when it was
// closed) has already listed the copy from the archive, so an equity is
// added only when the list does not hold it.
void listInArchiveWindow(const plat::db::Cursor &equity)
{
    plat::Listbox *list = ArchiveListHook ? ArchiveListHook() : nullptr;
    if (!list)
        return;
    const QString id = equity.field(QStringLiteral("equityIDDB"));
    if (archiverows::FindEquityRow(*list, id) >= 0)
        return;
    archiverows::AddEquityRow(*list, equity.field(QStringLiteral("DescriptDB")), id,
                              equity.field(QStringLiteral("PerfDB")));
}

// The end of a copy, done or failed: the archive is closed unless the caller
// keeps it open for more copies or someone else opened it first.
void finishCopy(MyADB &db)
{
    if (leaveAdbOpen || archiveReused)
        return;
    db.Close();
    aDb.reset();
}

// A copy that fails leaves nothing pending and releases the archive as a
// finished one would.
void abandonCopy()
{
    pending = PendingCopy();
    if (aDb)
        finishCopy(*aDb);
}

} // namespace

void SearchArch(const QString &equityId)
{
    openArchive();
    pending = PendingCopy();
    pending.replace = true;
    pending.replaceId = equityId;
}

void SaveArchPrc(plat::db::Cursor &prices)
{
    openArchive();
    std::vector<MonthRow> months;
    try {
        for (bool onRow = prices.FirstRecord(); onRow; onRow = prices.NextRecord()) {
            MonthRow row;
            row.month = prices.intField(QStringLiteral("MonthDB"));
            row.year = prices.intField(QStringLiteral("YearDB"));
            row.days = prices.field(QStringLiteral("DayStringDB"));
            row.daysHL = prices.field(QStringLiteral("DayStringhlDB"));
            row.id = prices.field(QStringLiteral("priceIDDB"));
            months.push_back(std::move(row));
        }
    } catch (...) {
        abandonCopy();
        throw;
    }
    pending.months = std::move(months);
}

void SaveArchEq(plat::db::Cursor &equity, int listMode)
{
    MyADB &db = openArchive();
    const PendingCopy copy = std::move(pending);
    pending = PendingCopy();

    try {
        if (equity.RecordCount() > 0 && equity.FirstRecord()) {
            const QString id = equity.field(QStringLiteral("equityIDDB"));
            {
                plat::db::Database::Transaction tx(db);
                if (copy.replace && copy.replaceId == id)
                    removeEarlierCopy(db, id);
                // Months left over from a copy that was broken off belong to
                // another equity and stay out.
                for (const MonthRow &row : copy.months) {
                    if (row.id == id)
                        appendMonth(db, row);
                }
                appendEquity(db, equity);
                tx.commit();
            }
            ArchiveFollow::Changed();
            if (listMode == 1)
                listInArchiveWindow(equity);
        }
        db.Flush();
    } catch (...) {
        abandonCopy();
        throw;
    }
    finishCopy(db);
}

} // namespace globalStuff
