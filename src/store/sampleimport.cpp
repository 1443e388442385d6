#include "store/sampleimport.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/databases.h"
#include "store/exchangefile.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/prefs.h"

#include <QStringList>

namespace globalStuff {

namespace {

// Copies the rows of the loaded table into Equity and Price; what is stored
// already, or came earlier in the file, is not added again.
void copyRows(MyDB &db)
{
    using namespace ExchangeFile;
    Equity &eq = *db.mEq;
    Price &prc = *db.mPrc;

    Repeats repeats;
    auto stored = db.SqlSelect(QStringLiteral("select equityIDDB from Equity"));
    for (bool on = stored->FirstRecord(); on; on = stored->NextRecord())
        repeats.equity(stored->field(QStringLiteral("equityIDDB")));
    stored = db.SqlSelect(QStringLiteral("select priceIDDB, MonthDB, YearDB from Price"));
    for (bool on = stored->FirstRecord(); on; on = stored->NextRecord())
        repeats.month(stored->field(QStringLiteral("priceIDDB")), stored->intField(QStringLiteral("MonthDB")),
                      stored->intField(QStringLiteral("YearDB")));
    stored.reset();

    auto rows = ExchangeFile::ReadRows(db, kSampleTable, false);
    while (rows->next()) {
        const QStringView a = rows->text(A);
        if (!IsMonthRow(a)) {
            const QStringView id = eq.dbequityID->fittedView(rows->text(H));
            if (repeats.equity(id))
                continue;
            eq.SetBlank();
            eq.dbdescript->setString(a.toString());
            eq.dbhigh->setString(rows->text(B).toString());
            eq.dblow->setString(rows->text(C).toString());
            eq.dbtarg->setString(rows->text(D).toString());
            eq.dbdivd->setString(rows->text(E).toString());
            eq.dbbuy->setString(QStringLiteral("0"));
            eq.dbperf->setString(rows->text(G).toString());
            eq.dbequityID->setString(id.toString());
            eq.AddRecord();
        } else {
            const QStringView id = prc.dbpriceID->fittedView(rows->text(H));
            // The check let through only months of one or two digits and
            // years of four: their numeric values.
            const int month = int(rows->integer(I));
            const int year = int(rows->integer(J));
            if (repeats.month(id, month, year))
                continue;
            prc.SetBlank();
            prc.dbmonth->setInt(month);
            prc.dbyear->setInt(year);
            prc.dbDaystring->setString(rows->text(K).toString());
            prc.dbDaystringHL->setString(rows->text(L).toString());
            prc.dbpriceID->setString(id.toString());
            prc.AddRecord();
        }
    }
}

// The globals the import changes, put back when it fails.
struct SavedPrefs {
    QString holidays = globalStuff::holidays;
    bool flagsOn = FlagsOn;
    QString captionSet = globalStuff::captionSet;
    OrderedDict industries = IndustryDict;

    void restore() const
    {
        globalStuff::holidays = holidays;
        FlagsOn = flagsOn;
        globalStuff::captionSet = captionSet;
        IndustryDict = industries;
    }
};

} // namespace

SampleImport ImportSample(const QString &xmlPath)
{
    if (!mDb || !mDb->isOpen())
        return {SampleImport::FileRefused, QString()};
    const SavedPrefs saved;
    try {
        const plat::db::Database::LargeChange large(*mDb);
        plat::db::Database::Transaction tx(*mDb);
        // The file is read and checked whole before a row is copied.
        if (ExchangeFile::Load(*mDb, kSampleTable, xmlPath))
            return {SampleImport::FileRefused, QString()};
        copyRows(*mDb);
        mDb->DropTable(kSampleTable);

        // Only the holiday switch changes; the other tokens (close-quits
        // last) keep their values.
        holidays = ReplacePrefToken(holidays, 1, 0);
        FlagsOn = true;
        captionSet = QStringLiteral("1");
        SavePrefs();
        LoadIndustries();
        SetIndustryDB(*mDb);
        tx.commit();
        return {};
    } catch (const plat::DatabaseException &error) {
        // The file was read; the main database took none of it. The sample
        // is offered at the first start only, so there is no retry to name.
        saved.restore();
        const QString kept = QStringLiteral("Nothing of the sample database was stored.");
        if (plat::db::BusyFileException::isBusy(error.number()))
            return {SampleImport::NotStored, RefusedFile::Busy(kMainDbName, kept, RefusedFile::Retry::None)};
        return {SampleImport::NotStored, RefusedFile::Failed(error, kept)};
    } catch (const std::exception &) {
        saved.restore();
        return {SampleImport::FileRefused, QString()};
    }
}

} // namespace globalStuff
