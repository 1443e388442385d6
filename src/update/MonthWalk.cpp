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
    size_t k = 0;
    while (k < entries.size()) {
        int month = 0, day = 0, year = 0;
        if (!EntryDate(entries[k].date, month, day, year)) {
            ++k;
            continue;
        }
        std::optional<MonthRow> found = FindMonth(equityID, month, year);
        MonthRow row = found ? *found : NewMonth(month, year);
        int m = month, d = day, y = year;
        do {
            applyEntry(row, d, entries[k], empties);
            ++k;
        } while (k < entries.size() && EntryDate(entries[k].date, m, d, y) && m == month && y == year);
        WriteMonth(equityID, month, year, row);
    }
    tx.commit();
}

} // namespace update
