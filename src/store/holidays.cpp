// The holiday calendars of the four market groups, computed once at start-up
// so that the trading-day test needs no date arithmetic. The days on which
// the exchanges departed from these rules are in calendarchanges.h.

#include "store/markets.h"

#include "platform/system/Date.h"
#include "store/globalStuff.h"

namespace globalStuff {

namespace {

constexpr int kFirstYear = 2004;
constexpr int kLastYear = 2028;
constexpr int kYears = kLastYear - kFirstYear + 1;

constexpr int kSunday = 1;
constexpr int kMonday = 2;
constexpr int kThursday = 5;
constexpr int kSaturday = 7;

// Good Friday of each year of the calendar, YYYYMMDD (two days before the
// Gregorian Easter Sunday).
constexpr const char *kGoodFriday[kYears] = {
    "20040409", "20050325", "20060414", "20070406", "20080321",
    "20090410", "20100402", "20110422", "20120406", "20130329",
    "20140418", "20150403", "20160325", "20170414", "20180330",
    "20190419", "20200410", "20210402", "20220415", "20230407",
    "20240329", "20250418", "20260403", "20270326", "20280414",
};

int dayOfYear(int year, int month, int day)
{
    return plat::Date::dayOfYear(year, month, day);
}

int weekday(int year, int month, int day)
{
    return plat::Date(year, month, day).DayOfWeek();
}

// The n-th given weekday of a month, counted from the 1st.
int nthWeekday(int year, int month, int dow, int n)
{
    int seen = 0;
    for (int day = 1; day <= 31; ++day) {
        if (weekday(year, month, day) == dow && ++seen == n)
            return dayOfYear(year, month, day);
    }
    return 0;
}

// The first Monday met stepping back from the given day.
int mondayOnOrBefore(int year, int month, int day)
{
    while (weekday(year, month, day) != kMonday)
        --day;
    return dayOfYear(year, month, day);
}

int lastMonday(int year, int month)
{
    int last = 31;
    while (!plat::Date::isValidDate(year, month, last))
        --last;
    return mondayOnOrBefore(year, month, last);
}

// A fixed date, moved by the given number of days when it falls on a
// Saturday or a Sunday. A shift of kDropped leaves no holiday (0).
constexpr int kDropped = 99;

int fixedDay(int year, int month, int day, int onSaturday, int onSunday)
{
    const int doy = dayOfYear(year, month, day);
    int shift = 0;
    switch (weekday(year, month, day)) {
    case kSaturday: shift = onSaturday; break;
    case kSunday: shift = onSunday; break;
    default: break;
    }
    return shift == kDropped ? 0 : doy + shift;
}

int goodFriday(int year)
{
    const QString text = QString::fromLatin1(kGoodFriday[year - kFirstYear]);
    return dayOfYear(year, text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// Boxing Day is the first weekday after the day Christmas is kept on:
// December 26 when Christmas falls on a weekday, December 27 (a Tuesday)
// when Christmas on a Sunday holds the Monday, and December 28 from a weekend
// (a Monday after a Saturday, a Tuesday after a Sunday, when Christmas holds
// the Monday).
int boxingDay(int year)
{
    switch (weekday(year, 12, 26)) {
    case kSaturday:
    case kSunday: return dayOfYear(year, 12, 28);
    case kMonday: return weekday(year, 12, 25) == kSunday ? dayOfYear(year, 12, 27) : dayOfYear(year, 12, 26);
    default: return dayOfYear(year, 12, 26);
    }
}

void fillToronto(int year, int gf, int boxing, int *slot)
{
    slot[0] = fixedDay(year, 1, 1, 2, 1);
    slot[1] = gf;
    slot[2] = mondayOnOrBefore(year, 5, 24);
    slot[3] = fixedDay(year, 7, 1, 2, 1);
    slot[4] = nthWeekday(year, 8, kMonday, 1);
    slot[5] = nthWeekday(year, 9, kMonday, 1);
    slot[6] = nthWeekday(year, 10, kMonday, 2);
    slot[7] = 0;
    slot[8] = fixedDay(year, 12, 25, 2, 1);
    slot[9] = boxing;
    // Family Day closes the exchange from its first year, 2008.
    slot[10] = year >= 2008 ? nthWeekday(year, 2, kMonday, 3) : 0;
}

void fillNewYork(int year, int gf, int *slot)
{
    slot[0] = fixedDay(year, 1, 1, kDropped, 1);
    slot[1] = gf;
    slot[2] = lastMonday(year, 5);
    slot[3] = fixedDay(year, 7, 4, -1, 1);
    slot[4] = nthWeekday(year, 1, kMonday, 3);
    slot[5] = nthWeekday(year, 9, kMonday, 1);
    slot[6] = nthWeekday(year, 11, kThursday, 4);
    slot[7] = nthWeekday(year, 2, kMonday, 3);
    // Christmas on a Saturday is kept on the Friday before; New Year's Day on
    // a Saturday is not kept at all, so the last day of the old year trades.
    slot[8] = fixedDay(year, 12, 25, -1, 1);
    // Juneteenth, a holiday of the exchanges from 2022.
    slot[9] = year >= 2022 ? fixedDay(year, 6, 19, -1, 1) : 0;
    slot[10] = 0;
}

void fillAustralia(int year, int gf, int boxing, int *slot)
{
    slot[0] = fixedDay(year, 1, 1, 2, 1);
    slot[1] = gf;
    slot[2] = gf + 3;
    slot[3] = fixedDay(year, 1, 26, 2, 1);
    slot[4] = fixedDay(year, 4, 25, kDropped, 1);
    slot[5] = nthWeekday(year, 6, kMonday, 2);
    slot[6] = 0;
    slot[7] = 0;
    slot[8] = fixedDay(year, 12, 25, 2, 1);
    slot[9] = boxing;
    slot[10] = 0;
}

void fillLondon(int year, int gf, int boxing, int *slot)
{
    slot[0] = fixedDay(year, 1, 1, 2, 1);
    slot[1] = gf;
    slot[2] = gf + 3;
    slot[3] = lastMonday(year, 5);
    slot[4] = lastMonday(year, 8);
    slot[5] = nthWeekday(year, 5, kMonday, 1);
    slot[6] = 0;
    slot[7] = 0;
    slot[8] = fixedDay(year, 12, 25, 2, 1);
    slot[9] = boxing;
    slot[10] = 0;
}

} // namespace

void LoadHolidays()
{
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        const int i = year - kFirstYear;
        const int gf = goodFriday(year);
        const int boxing = boxingDay(year);
        int rows[4][11];
        fillToronto(year, gf, boxing, rows[0]);
        fillNewYork(year, gf, rows[1]);
        fillAustralia(year, gf, boxing, rows[2]);
        fillLondon(year, gf, boxing, rows[3]);
        for (int group = 0; group < 4; ++group) {
            for (int slot = 0; slot < 11; ++slot)
                holidaySched[slot][kYears * group + i] = rows[group][slot];
        }
    }
}

} // namespace globalStuff
