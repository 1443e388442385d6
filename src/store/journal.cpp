#include "store/journal.h"

#include "store/MyDB.h"
#include "store/globalStuff.h"

namespace globalStuff {

namespace {

const QString kSelectById = QStringLiteral("select * from equity where equityIDDB = ?");
const QString kJournalTitle = QStringLiteral("Journal");
// The notes window keeps a market with every tab; the journal's is "1".
const QString kJournalMarket = QStringLiteral("1");

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

void GetBase()
{
    rsLB.reset();
    rsLB = mDb->SqlSelect(QStringLiteral("select * from equity"));
    if (LoadBaseHook)
        LoadBaseHook(*rsLB);
    if (SetPrefsHook)
        SetPrefsHook();
    rsLB.reset();
}

void CreateJournal()
{
    if (EquityIdExists(kJournalID))
        return;
    Equity *equity = mDb->mEq;
    equity->SetBlank();
    equity->dbdescript->setString(kJournalTitle);
    equity->dbequityID->setString(kJournalID);
    equity->AddRecord();
    equity->Flush();
}

void OpenJournal()
{
    // The row is made at every start, but a file changed elsewhere may lack
    // it; make it rather than read a row that is not there.
    CreateJournal();
    QString note;
    {
        auto cursor = mDb->SqlSelect(kSelectById, {kJournalID});
        cursor->FirstRecord();
        note = cursor->field(QStringLiteral("NoteDB"));
    }
    if (DoDynNotesNBHook)
        DoDynNotesNBHook(kJournalTitle, kJournalID, kJournalMarket, note);
}

QString MakeEquityID(const plat::Date &when)
{
    return twoDigits(when.Year()) + twoDigits(when.Month()) + twoDigits(when.Day())
        + QLatin1Char('.') + twoDigits(when.Hour()) + twoDigits(when.Minute())
        + twoDigits(when.Second());
}

bool EquityIdExists(const QString &id)
{
    return mDb->SqlSelect(kSelectById, {id})->RecordCount() > 0;
}

QString NewEquityID() { return NewEquityID(plat::Clock::now(), {}); }

QString NewEquityID(const plat::Date &from, const std::function<bool(const QString &)> &alsoTaken)
{
    plat::Date when = from;
    QString id = MakeEquityID(when);
    while (EquityIdExists(id) || (alsoTaken && alsoTaken(id))) {
        when.setTotalSeconds(when.TotalSeconds() + 1);
        id = MakeEquityID(when);
    }
    return id;
}

} // namespace globalStuff
