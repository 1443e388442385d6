#include "update/MonthRecord.h"

#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/months.h"

namespace update {

namespace {

QString twoDigits(int n)
{
    return plat::Format(n, QStringLiteral("00"));
}

// The slot number that starts at position i (0-based, just after a "/"), or
// -1 when two digits do not follow.
int slotAt(const QString &s, qsizetype i)
{
    if (i + 1 >= s.size() || !s[i].isDigit() || !s[i + 1].isDigit())
        return -1;
    return s[i].digitValue() * 10 + s[i + 1].digitValue();
}

// Where the slot of `day` belongs in a string that lacks it: just after the
// "/" that opens the first higher slot, else after the last "/".
QString insertSlot(const QString &s, int day, const QString &content)
{
    const QString slot = twoDigits(day) + content + QLatin1Char('/');
    if (s.isEmpty())
        return QLatin1Char('/') + slot;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('/') && slotAt(s, i + 1) > day)
            return s.left(i + 1) + slot + s.mid(i + 1);
    }
    if (s.endsWith(QLatin1Char('/')))
        return s + slot;
    return s + QLatin1Char('/') + slot;
}

Price &priceTable()
{
    return *globalStuff::mDb->mPrc;
}

} // namespace

int MonthDayCount(int month, int year)
{
    if (month == 2)
        return globalStuff::IsLeap(QString::number(year));
    return plat::ToInt32(plat::Val(globalStuff::monthDays.at(size_t(month - 1)).value(1)));
}

QString MonthFrame(int days)
{
    QString frame(QStringLiteral("/"));
    frame.reserve(3 * (days + 1) + 1);
    for (int k = 1; k <= days + 1; ++k)
        frame += twoDigits(k) + QLatin1Char('/');
    return frame;
}

QString EditDay(const QString &s, int day, const QString &content)
{
    const QString find = QLatin1Char('/') + twoDigits(day);
    const qsizetype p = s.indexOf(find);
    if (p < 0)
        return insertSlot(s, day, content);
    const qsizetype q = s.indexOf(QLatin1Char('/'), p + 3);
    const QString rest = q < 0 ? QStringLiteral("/") : s.mid(q);
    return s.left(p + 3) + content + rest;
}

std::optional<MonthRow> FindMonth(const QString &equityID, int month, int year)
{
    const Price &t = priceTable();
    const QString sql = QStringLiteral("select rowid as rid, %1, %2 from %3 where %4 = ? and %5 = ? and %6 = ?")
                            .arg(t.dbDaystring->name(), t.dbDaystringHL->name(), t.name(),
                                 t.dbpriceID->name(), t.dbmonth->name(), t.dbyear->name());
    auto rs = globalStuff::mDb->SqlSelect(sql, {equityID, month, year});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    rs->FirstRecord();
    MonthRow row;
    row.rowid = rs->field(QStringLiteral("rid")).toLongLong();
    row.days = rs->field(t.dbDaystring->name());
    row.daysHL = rs->field(t.dbDaystringHL->name());
    return row;
}

std::map<std::pair<int, int>, MonthRow> LoadMonths(const QString &equityID)
{
    const Price &t = priceTable();
    const QString sql = QStringLiteral("select rowid as rid, %1, %2, %3, %4 from %5 where %6 = ? order by rowid")
                            .arg(t.dbmonth->name(), t.dbyear->name(), t.dbDaystring->name(),
                                 t.dbDaystringHL->name(), t.name(), t.dbpriceID->name());
    auto rs = globalStuff::mDb->SqlSelect(sql, {equityID});
    std::map<std::pair<int, int>, MonthRow> months;
    for (bool on = rs->FirstRecord(); on; on = rs->NextRecord()) {
        const std::pair<int, int> key{rs->intField(t.dbyear->name()), rs->intField(t.dbmonth->name())};
        months.try_emplace(key, MonthRow{rs->field(QStringLiteral("rid")).toLongLong(),
                                         rs->field(t.dbDaystring->name()), rs->field(t.dbDaystringHL->name())});
    }
    return months;
}

MonthRow NewMonth(int month, int year)
{
    MonthRow row;
    row.days = MonthFrame(MonthDayCount(month, year));
    row.daysHL = row.days;
    return row;
}

void WriteMonth(const QString &equityID, int month, int year, const MonthRow &row)
{
    const Price &t = priceTable();
    // Bound statements rather than the table's record buffer: the buffer cuts
    // a text to the field's length, and a packed month is stored whole.
    if (row.rowid >= 0) {
        globalStuff::mDb->SqlExecute(QStringLiteral("update %1 set %2 = ?, %3 = ? where rowid = ?")
                                         .arg(t.name(), t.dbDaystring->name(), t.dbDaystringHL->name()),
                                     {row.days, row.daysHL, row.rowid});
        return;
    }
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) values (?, ?, ?, ?, ?)")
                                     .arg(t.name(), t.dbmonth->name(), t.dbyear->name(), t.dbDaystring->name(),
                                          t.dbDaystringHL->name(), t.dbpriceID->name()),
                                 {month, year, row.days, row.daysHL, equityID});
}

} // namespace update
