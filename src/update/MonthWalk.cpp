#include "update/MonthWalk.h"

#include "update/MonthRecord.h"

#include "platform/text/Text.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"

namespace update {

bool EntryDate(const QString &date, int &month, int &day, int &year)
{
    month = plat::ToInt32(plat::Val(plat::Mid(date, 1, 2)));
    day = plat::ToInt32(plat::Val(plat::Mid(date, 4, 2)));
    year = plat::ToInt32(plat::Val(plat::Mid(date, 7, 4)));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

namespace {

void applyEntry(MonthRow &row, int day, const DayEntry &e, const EmptiesDay &empties)
{
    const bool empty = empties(e.values);
    row.days = EditDay(row.days, day, empty ? QString() : e.values);
    row.daysHL = EditDay(row.daysHL, day, empty ? QString() : e.range);
}

} // namespace

void StoreDays(const QString &equityID, const std::vector<DayEntry> &entries, const EmptiesDay &empties)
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
        applyEntry(it->second, day, e, empties);
    }
    for (const auto &key : order)
        WriteMonth(equityID, key.second, key.first, rows[key]);
    tx.commit();
}

} // namespace update
