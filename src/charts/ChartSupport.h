#pragma once
// Small helpers every part of the chart renderer and canvas shares: the one
// conversion of a coordinate to whole pixels, tolerant reads of the series,
// and the trading-day walks.

#include "platform/system/Date.h"
#include "platform/text/Text.h"

#include <QString>
#include <cmath>
#include <vector>

namespace charts {

// A coordinate as whole pixels: toward zero, NaN 0, clamped to Int32.
inline int px(double v) { return plat::ToInt32(v); }
inline int pxFloor(double v) { return plat::ToInt32(std::floor(v)); }
inline int pxCeil(double v) { return plat::ToInt32(std::ceil(v)); }

// Element i of a series, or 0 when the series is shorter: a day missing from
// a shorter volume or range array reads as no value.
inline double at(const std::vector<double> &a, qsizetype i)
{
    return i >= 0 && i < qsizetype(a.size()) ? a[size_t(i)] : 0.0;
}

// The upper bound of a series (-1 when empty).
inline int last(const std::vector<double> &a) { return int(a.size()) - 1; }

// A date from platform seconds.
plat::Date dateAt(double totalSeconds);
// One calendar day earlier or later (86,400 seconds).
plat::Date dayBefore(const plat::Date &d);
plat::Date dayAfter(const plat::Date &d);
bool sameDay(const plat::Date &a, const plat::Date &b);
// Number of days of the month.
int daysInMonth(int year, int month);

// Whether the day is a trading day of the market.
bool isTradingDay(const plat::Date &d, int market, const QString &label);
// The market's trading days among the first `lastDay` days of the month (the
// whole month when it has fewer); 0 for a month outside the calendar.
int tradingDaysInMonth(int year, int month, int lastDay, int market, const QString &label);
// The index, from 0, of the last trading day on or before the date among
// the market's trading days from 1 January of firstYear (-1 when none).
int tradingDayIndex(int firstYear, const plat::Date &day, int market, const QString &label);
// The market's latest trading day on or before the date (the date itself
// when it is one); every walk of the charts starts from it.
plat::Date latestTradingDay(const plat::Date &d, int market, const QString &label);

} // namespace charts
