#include "update/MonthRecord.h"

#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/months.h"

#include <algorithm>

namespace update {

namespace {

// The mask "00": 0 to 99 as two digits. Those are written directly, the
// same text the mask formatter gives: a merge frames and edits some ten
// thousand slots, and the general formatter would be most of its time.
QString twoDigits(int n)
{
    if (n >= 0 && n <= 99) {
        const QChar digits[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(digits, 2);
    }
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

// Whether the field stores the text as it is (in the file, and not cut).
bool fitsWhole(const plat::db::Field &field, const QString &text)
{
    return field.inFile() && field.fitted(text).size() == text.size();
}

// Where "/" and the day's number first stand together, or -1: a plain scan
// of the characters, several times cheaper than a general substring search
// for a mark this short, and a merge makes some ten thousand of them.
qsizetype slotOf(const QString &s, int day)
{
    if (day < 0 || day > 99)
        return s.indexOf(QLatin1Char('/') + twoDigits(day));
    const auto *text = reinterpret_cast<const char16_t *>(s.constData());
    const char16_t tens = char16_t(u'0' + day / 10), ones = char16_t(u'0' + day % 10);
    for (qsizetype p = 0; p + 2 < s.size(); ++p)
        if (text[p] == u'/' && text[p + 1] == tens && text[p + 2] == ones)
            return p;
    return -1;
}

} // namespace

QString CloseAndVolume(QStringView close, QStringView volume, bool hasVolume)
{
    QString content;
    content.reserve(close.size() + 1 + volume.size());
    content.append(close);
    if (hasVolume)
        content.append(QLatin1Char('*')).append(volume);
    return content;
}

bool NoTradeDay(double open, double high, double low, double close)
{
    return open == high && high == low && low == close;
}

int MonthDayCount(int month, int year)
{
    if (month == 2)
        return globalStuff::IsLeap(QString::number(year));
    return plat::ToInt32(plat::Val(globalStuff::monthDays.at(size_t(month - 1)).value(1)));
}

QString MonthFrame(int days)
{
    const int slotCount = std::max(days + 1, 0);
    if (slotCount > 99) {
        QString frame(QStringLiteral("/"));
        for (int k = 1; k <= slotCount; ++k)
            frame += twoDigits(k) + QLatin1Char('/');
        return frame;
    }
    // Written in place, character by character: a merge frames every
    // month it makes.
    QString frame(3 * slotCount + 1, Qt::Uninitialized);
    QChar *out = frame.data();
    *out++ = u'/';
    for (int k = 1; k <= slotCount; ++k) {
        *out++ = QChar(u'0' + k / 10);
        *out++ = QChar(u'0' + k % 10);
        *out++ = u'/';
    }
    return frame;
}

QString EditDay(const QString &s, int day, const QString &content)
{
    QString edited = s;
    EditDayIn(edited, day, content);
    return edited;
}

void EditDayIn(QString &s, int day, const QString &content)
{
    const qsizetype p = slotOf(s, day);
    if (p < 0) {
        s = insertSlot(s, day, content);
        return;
    }
    const qsizetype q = s.indexOf(QLatin1Char('/'), p + 3);
    if (q < 0) {
        s.truncate(p + 3);
        s += content + QLatin1Char('/');
        return;
    }
    s.replace(p + 3, q - (p + 3), content);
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
    Price &t = priceTable();
    // Bound statements rather than the table's record buffer: the buffer cuts
    // a text to the field's length, and a packed month is stored whole.
    if (row.rowid >= 0) {
        globalStuff::mDb->SqlExecute(QStringLiteral("update %1 set %2 = ?, %3 = ? where rowid = ?")
                                         .arg(t.name(), t.dbDaystring->name(), t.dbDaystringHL->name()),
                                     {row.days, row.daysHL, row.rowid});
        return;
    }
    // A new month whose texts fit their fields goes through the buffer after
    // all: the append's statement is kept, where one of our own would be
    // prepared again for every month of a merge. The row written is the same.
    if (fitsWhole(*t.dbDaystring, row.days) && fitsWhole(*t.dbDaystringHL, row.daysHL)
        && fitsWhole(*t.dbpriceID, equityID) && t.dbmonth->inFile() && t.dbyear->inFile()) {
        t.SetBlank();
        t.dbmonth->setInt(month);
        t.dbyear->setInt(year);
        t.dbDaystring->setString(row.days);
        t.dbDaystringHL->setString(row.daysHL);
        t.dbpriceID->setString(equityID);
        t.AddRecord();
        return;
    }
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6) values (?, ?, ?, ?, ?)")
                                     .arg(t.name(), t.dbmonth->name(), t.dbyear->name(), t.dbDaystring->name(),
                                          t.dbDaystringHL->name(), t.dbpriceID->name()),
                                 {month, year, row.days, row.daysHL, equityID});
}

} // namespace update
