#include "store/sampleimport.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/exchangefile.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/prefs.h"

#include <QSet>
#include <QStringList>

namespace globalStuff {

namespace {

QString monthKey(const QString &id, int month, int year)
{
    return id + QLatin1Char('/') + QString::number(month) + QLatin1Char('/') + QString::number(year);
}

// Copies the rows of the loaded table into Equity and Price; what is stored
// already, or came earlier in the file, is not added again.
void copyRows(MyDB &db)
{
    Equity &eq = *db.mEq;
    Price &prc = *db.mPrc;

    QSet<QString> ids;
    auto stored = db.SqlSelect(QStringLiteral("select equityIDDB from Equity"));
    for (bool on = stored->FirstRecord(); on; on = stored->NextRecord())
        ids.insert(stored->field(QStringLiteral("equityIDDB")));
    QSet<QString> months;
    stored = db.SqlSelect(QStringLiteral("select priceIDDB, MonthDB, YearDB from Price"));
    for (bool on = stored->FirstRecord(); on; on = stored->NextRecord())
        months.insert(monthKey(stored->field(QStringLiteral("priceIDDB")), stored->intField(QStringLiteral("MonthDB")),
                               stored->intField(QStringLiteral("YearDB"))));

    auto rs = db.SqlSelect(QStringLiteral("select a, b, c, d, e, g, h, i, j, k, l from %1 order by rowid")
                               .arg(kSampleTable));
    for (bool on = rs->FirstRecord(); on; on = rs->NextRecord()) {
        const QString a = rs->field(QStringLiteral("a"));
        if (!ExchangeFile::IsMonthRow(a)) {
            const QString id = eq.dbequityID->fitted(rs->field(QStringLiteral("h")));
            if (ids.contains(id))
                continue;
            ids.insert(id);
            eq.SetBlank();
            eq.dbdescript->setString(a);
            eq.dbhigh->setString(rs->field(QStringLiteral("b")));
            eq.dblow->setString(rs->field(QStringLiteral("c")));
            eq.dbtarg->setString(rs->field(QStringLiteral("d")));
            eq.dbdivd->setString(rs->field(QStringLiteral("e")));
            eq.dbbuy->setString(QStringLiteral("0"));
            eq.dbperf->setString(rs->field(QStringLiteral("g")));
            eq.dbequityID->setString(id);
            eq.AddRecord();
        } else {
            const QString id = prc.dbpriceID->fitted(rs->field(QStringLiteral("h")));
            const int month = plat::ToInt32(plat::Val(rs->field(QStringLiteral("i"))));
            const int year = plat::ToInt32(plat::Val(rs->field(QStringLiteral("j"))));
            const QString key = monthKey(id, month, year);
            if (months.contains(key))
                continue;
            months.insert(key);
            prc.SetBlank();
            prc.dbmonth->setInt(month);
            prc.dbyear->setInt(year);
            prc.dbDaystring->setString(rs->field(QStringLiteral("k")));
            prc.dbDaystringHL->setString(rs->field(QStringLiteral("l")));
            prc.dbpriceID->setString(id);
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

bool ImportSample(const QString &xmlPath)
{
    if (!mDb || !mDb->isOpen())
        return false;
    const SavedPrefs saved;
    try {
        plat::db::Database::Transaction tx(*mDb);
        // The file is read and checked whole before a row is copied.
        if (ExchangeFile::Load(*mDb, kSampleTable, xmlPath))
            return false;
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
        return true;
    } catch (const std::exception &) {
        saved.restore();
        return false;
    }
}

} // namespace globalStuff
