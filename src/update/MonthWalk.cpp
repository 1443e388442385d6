#include "update/MonthWalk.h"

#include "update/MonthRecord.h"

#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"

namespace update {

namespace {

// The number at 1-based position `start`, `length` characters, as the
// numeric value of that part of the text. A part of plain ASCII digits (every
// date the CSV gives) is read directly; anything else goes through the
// general reading.
int numberAt(const QString &text, qsizetype start, qsizetype length)
{
    if (start - 1 + length <= text.size()) {
        int value = 0;
        qsizetype i = start - 1;
        for (; i < start - 1 + length && text[i] >= u'0' && text[i] <= u'9'; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        if (i == start - 1 + length)
            return value;
    }
    return plat::ToInt32(plat::Val(plat::Mid(text, start, length)));
}

} // namespace

bool RecordYear(int year)
{
    return year >= 1900 && year <= 2100;
}

bool EntryDate(const QString &date, int &month, int &day, int &year)
{
    month = numberAt(date, 1, 2);
    day = numberAt(date, 4, 2);
    year = numberAt(date, 7, 4);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && RecordYear(year);
}

namespace {

void applyEntry(MonthRow &row, int day, const DayEntry &e)
{
    const bool empty = e.values.compare(kNothing, Qt::CaseInsensitive) == 0;
    EditDayIn(row.days, day, empty ? QString() : e.values);
    EditDayIn(row.daysHL, day, empty ? QString() : e.range);
}

} // namespace

void StoreDays(const QString &equityID, const std::vector<DayEntry> &entries)
{
    // No yield inside: an event handler run meanwhile would write into the
    // open transaction.
    plat::db::Database::Transaction tx(*globalStuff::mDb);
    std::map<std::pair<int, int>, MonthRow> stored = LoadMonths(equityID);
    // Months in the order their first entry comes (newest first); a month
    // and year met again later goes into the same row, never a second one.
    std::vector<std::pair<int, int>> order;
    std::map<std::pair<int, int>, MonthRow> rows;
    for (const DayEntry &e : entries) {
        int month = 0, day = 0, year = 0;
        if (!EntryDate(e.date, month, day, year))
            continue;
        const std::pair<int, int> key{year, month};
        auto it = rows.find(key);
        if (it == rows.end()) {
            const auto found = stored.find(key);
            it = rows.emplace(key, found != stored.end() ? found->second : NewMonth(month, year)).first;
            order.push_back(key);
        }
        applyEntry(it->second, day, e);
    }
    for (const auto &key : order) {
        const MonthRow &row = rows[key];
        // A stored month the entries leave as it was is not written again:
        // a merge over months already merged (most of four years of history
        // each time) then writes only the days that are new.
        const auto found = stored.find(key);
        if (found != stored.end() && found->second.days == row.days && found->second.daysHL == row.daysHL)
            continue;
        WriteMonth(equityID, key.second, key.first, row);
    }
    tx.commit();
}

} // namespace update
