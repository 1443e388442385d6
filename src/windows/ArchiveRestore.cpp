#include "windows/ArchiveRestore.h"

#include "platform/db/Database.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "update/SaveRecord.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace archiverestore {

namespace {

// The letter of an equity without a sector.
const QString kNoSector = QStringLiteral("z");
// LIKE's own escape character in the symbol select.
const QChar kLikeEscape = QLatin1Char('\\');

// The symbol as a LIKE pattern of the descriptions that begin with it.
QString startsWithPattern(const QString &symbol)
{
    QString pattern;
    pattern.reserve(symbol.size() + 2);
    for (const QChar c : symbol) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kLikeEscape)
            pattern += kLikeEscape;
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

const QString kSelectStoredMonth =
    QStringLiteral("select * from price where priceIDDB = ? and MonthDB = ? and YearDB = ?");

int monthKey(int year, int month) { return year * 100 + month; }

// The stored months of `targetId` (only the one month when given), by year
// and month, with the cursor position of each.
struct StoredMonths {
    std::unique_ptr<plat::db::Cursor> cursor;
    QHash<int, int> positions;
};

StoredMonths storedMonths(const QString &targetId, const std::optional<OneMonth> &only)
{
    StoredMonths stored;
    stored.cursor = only
        ? globalStuff::mDb->SqlSelect(kSelectStoredMonth, {targetId, only->month, only->year})
        : globalStuff::mDb->SqlSelect(QStringLiteral("select * from price where priceIDDB = ?"), {targetId});
    plat::db::Cursor &c = *stored.cursor;
    for (bool on = c.FirstRecord(); on; on = c.NextRecord()) {
        // The first stored row of a month is the one that is replaced.
        const int key = monthKey(c.intField(QStringLiteral("YearDB")), c.intField(QStringLiteral("MonthDB")));
        if (!stored.positions.contains(key))
            stored.positions.insert(key, c.position());
    }
    return stored;
}

void addEquity(const plat::db::Cursor &archived, const QString &targetId)
{
    Equity &t = *globalStuff::mDb->mEq;
    t.SetBlank();
    t.dbdescript->setString(archived.field(QStringLiteral("DescriptA")));
    t.dbhigh->setString(archived.field(QStringLiteral("HighA")));
    t.dblow->setString(archived.field(QStringLiteral("LowA")));
    t.dbtarg->setString(archived.field(QStringLiteral("TargA")));
    t.dbdivd->setString(archived.field(QStringLiteral("DivdA")));
    t.dbbuy->setString(archived.field(QStringLiteral("BuyA")));
    t.dbperf->setString(restoredPerf(archived.field(QStringLiteral("PerfA"))));
    t.dbequityID->setString(targetId);
    t.dbnote->setString(archived.field(QStringLiteral("NoteA")));
    t.AddRecord();
}

void addMonth(const plat::db::Cursor &month, const QString &targetId)
{
    Price &t = *globalStuff::mDb->mPrc;
    t.SetBlank();
    t.dbmonth->setInt(month.intField(QStringLiteral("MonthA")));
    t.dbyear->setInt(month.intField(QStringLiteral("YearA")));
    t.dbDaystring->setString(month.field(QStringLiteral("DayStringA")));
    t.dbDaystringHL->setString(month.field(QStringLiteral("DayStringHLA")));
    t.dbpriceID->setString(targetId);
    t.AddRecord();
}

// A stored month takes the archived month's two day strings, each whole:
// the days of the two are not merged.
void replaceDays(plat::db::Cursor &stored, const plat::db::Cursor &archived)
{
    stored.setField(QStringLiteral("DayStringDB"), archived.field(QStringLiteral("DayStringA")));
    stored.setField(QStringLiteral("DayStringhlDB"), archived.field(QStringLiteral("DayStringHLA")));
    stored.UpdateRecord();
}

// The archived months under `targetId`: each added, or replacing the day
// strings of the stored month of the same year and month.
void writeMonths(plat::db::Cursor &months, const QString &targetId, const std::optional<OneMonth> &only)
{
    StoredMonths stored = storedMonths(targetId, only);
    // Months added by this copy: a second archived copy of one of them (an
    // imported file may hold one) replaces it, as it would a stored month.
    QSet<int> added;
    for (bool on = months.FirstRecord(); on; on = months.NextRecord()) {
        const int y = months.intField(QStringLiteral("YearA"));
        const int m = months.intField(QStringLiteral("MonthA"));
        const int key = monthKey(y, m);
        if (added.contains(key)) {
            auto again = globalStuff::mDb->SqlSelect(kSelectStoredMonth, {targetId, m, y});
            again->FirstRecord();
            replaceDays(*again, months);
            continue;
        }
        const auto at = stored.positions.constFind(key);
        if (at == stored.positions.cend()) {
            addMonth(months, targetId);
            added.insert(key);
            continue;
        }
        stored.cursor->setPosition(*at);
        replaceDays(*stored.cursor, months);
    }
}

} // namespace

QString symbolOf(const QString &description)
{
    const qsizetype blank = description.indexOf(QLatin1Char(' '));
    return blank < 0 ? description : description.left(blank);
}

QString nameOf(const QString &description)
{
    const qsizetype blank = description.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : description.mid(blank + 3);
}

std::optional<SymbolMatch> findSymbolOnMarket(const QString &symbol, const QString &market)
{
    auto rows = globalStuff::mDb->SqlSelect(
        QStringLiteral("select * from equity where DescriptDB like ? escape '\\' and substr(PerfDB, -1) = ? "
                       "order by rowid"),
        {startsWithPattern(symbol), market});
    for (bool on = rows->FirstRecord(); on; on = rows->NextRecord()) {
        const QString description = rows->field(QStringLiteral("DescriptDB"));
        if (symbolOf(description).compare(symbol, Qt::CaseInsensitive) == 0)
            return SymbolMatch{rows->field(QStringLiteral("equityIDDB")), nameOf(description)};
    }
    return std::nullopt;
}

QString restoredPerf(const QString &perfA)
{
    if (perfA.isEmpty())
        return kNoSector;
    if (perfA.at(0).unicode() >= 97)
        return perfA;
    return globalStuff::saverecord::fittedPerf(kNoSector, perfA.chopped(1), perfA.right(1));
}

void restoreEquity(MyADB &archive, plat::db::Cursor &archived, const QString &targetId,
                   const std::optional<OneMonth> &only)
{
    if (!archived.FirstRecord())
        return;
    const QString archivedId = archived.field(QStringLiteral("equityIDA"));
    std::unique_ptr<plat::db::Cursor> months;
    if (!only)
        months = archive.SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ?"), {archivedId});
    else if (only->month != 0)
        months = archive.SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ? and MonthA = ? and YearA = ?"),
                                   {archivedId, only->month, only->year});

    // A month row whose name is no month's restores the equity alone.
    MyDB &main = *globalStuff::mDb;
    plat::db::Database::Transaction tx(main);
    if (!globalStuff::EquityIdExists(targetId))
        addEquity(archived, targetId);
    if (months)
        writeMonths(*months, targetId, only);
    tx.commit();
    main.Flush();
}

} // namespace archiverestore
