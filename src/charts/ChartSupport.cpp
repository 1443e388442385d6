#include "charts/ChartSupport.h"

#include "store/markets.h"

namespace charts {

namespace {
constexpr qint64 kDay = 86400;
// A year of days without one trading day cannot happen; the bound only
// keeps a broken calendar from walking forever.
constexpr int kLongestWalk = 400;
} // namespace

plat::Date dateAt(double totalSeconds)
{
    plat::Date d(1904, 1, 1);
    d.setTotalSeconds(qint64(totalSeconds));
    return d;
}

plat::Date dayBefore(const plat::Date &d)
{
    plat::Date r = d;
    r.setTotalSeconds(d.TotalSeconds() - kDay);
    return r;
}

plat::Date dayAfter(const plat::Date &d)
{
    plat::Date r = d;
    r.setTotalSeconds(d.TotalSeconds() + kDay);
    return r;
}

bool sameDay(const plat::Date &a, const plat::Date &b)
{
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

int daysInMonth(int year, int month)
{
    int day = 31;
    while (day > 28 && !plat::Date::isValidDate(year, month, day))
        --day;
    return day;
}

bool isTradingDay(const plat::Date &d, int market, const QString &label)
{
    return globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), market, label);
}

plat::Date latestTradingDay(const plat::Date &d, int market, const QString &label)
{
    plat::Date day = d;
    for (int n = 0; n < kLongestWalk && !isTradingDay(day, market, label); ++n)
        day = dayBefore(day);
    return day;
}

} // namespace charts
