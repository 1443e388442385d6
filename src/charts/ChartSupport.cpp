#include "charts/ChartSupport.h"

#include "store/markets.h"

#include <algorithm>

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

int tradingDaysInMonth(int year, int month, int lastDay, int market, const QString &label)
{
    if (!plat::Date::isValidDate(year, month, 1))
        return 0;
    // The weekday and day of the year of the 1st, then counted on: a date
    // built for every day would cost more than the test of the day itself,
    // and the axis and today's index walk some thousand days per paint.
    const plat::Date first(year, month, 1);
    const int dayOfYear = first.DayOfYear(), dayOfWeek = first.DayOfWeek();
    const int days = std::min(lastDay, daysInMonth(year, month));
    int count = 0;
    for (int d = 0; d < days; ++d)
        if (globalStuff::FilterDays(dayOfYear + d, (dayOfWeek - 1 + d) % 7 + 1, year, market, label))
            ++count;
    return count;
}

int tradingDayIndex(int firstYear, const plat::Date &day, int market, const QString &label)
{
    // Counted month by month: the walks of the plots reach three years back
    // at every paint.
    int index = -1;
    for (int y = firstYear; y <= day.Year(); ++y) {
        const int lastMonth = y == day.Year() ? day.Month() : 12;
        for (int m = 1; m <= lastMonth; ++m) {
            const int lastDay = y == day.Year() && m == lastMonth ? day.Day() : 31;
            index += tradingDaysInMonth(y, m, lastDay, market, label);
        }
    }
    return index;
}

plat::Date latestTradingDay(const plat::Date &d, int market, const QString &label)
{
    plat::Date day = d;
    for (int n = 0; n < kLongestWalk && !isTradingDay(day, market, label); ++n)
        day = dayBefore(day);
    return day;
}

} // namespace charts
