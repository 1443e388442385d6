#pragma once
// The eight markets (0 TSX, 1 TSX Venture, 2 NYSE, 3 AMEX, 4 Nasdaq NM,
// 5 Nasdaq SC, 6 ASX, 7 LSE), their holiday calendars for 2004 to 2028, and
// the trading-day test that every day-counting routine goes through.

#include <QString>

namespace globalStuff {

// Fills marketCode: row 0 the symbol suffixes, row 1 the exchange names.
void LoadMarkets();

// Fills every row of holidaySched: 25 years for each of the four holiday
// groups (Toronto, New York, Australia, London), 11 slots per row.
void LoadHolidays();

// True when the day is a trading day of the market. Weekends never are;
// holidays count only while the first token of the preferences' holiday
// string is "0". Years and markets the calendar does not cover have no
// holidays. The label is the caller's and is not read.
bool FilterDays(int dayOfYear, int dayOfWeek, int year, int market, const QString &label);

} // namespace globalStuff
