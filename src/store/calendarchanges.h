#pragma once
// The days on which each holiday group's exchanges departed from the rules
// the calendar builder follows: closures of their own (state occasions, days
// of mourning, a storm) and holidays kept on another day. They are kept as
// data apart from the calendar's slots, so that a year may have any number
// of them; the trading-day test reads them.

#include "platform/system/Date.h"

#include <array>
#include <cstddef>
#include <span>

namespace globalStuff::calendar {

struct CalendarChange {
    int year;
    int closed; // day of the year (1 = January 1) on which the exchanges closed
    int trades; // the rule's day of a moved holiday, which traded; 0 for a closure
};

constexpr CalendarChange closedOn(int year, int month, int day)
{
    return {year, plat::Date::dayOfYear(year, month, day), 0};
}

// A holiday kept on another day of the same year: the day its rule gives
// trades and the day it moved to closes.
constexpr CalendarChange moved(int year, int fromMonth, int fromDay, int toMonth, int toDay)
{
    return {year, plat::Date::dayOfYear(year, toMonth, toDay), plat::Date::dayOfYear(year, fromMonth, fromDay)};
}

// Each table is in date order: the trading-day test stops at the first
// change of a later year.
constexpr bool inYearOrder(std::span<const CalendarChange> changes)
{
    for (std::size_t i = 1; i < changes.size(); ++i) {
        if (changes[i - 1].year > changes[i].year)
            return false;
    }
    return true;
}

// National days of mourning and a hurricane.
inline constexpr CalendarChange kNewYork[] = {
    closedOn(2004, 6, 11), closedOn(2007, 1, 2), closedOn(2012, 10, 29),
    closedOn(2012, 10, 30), closedOn(2018, 12, 5), closedOn(2025, 1, 9),
};

inline constexpr CalendarChange kAustralia[] = {
    // ANZAC Day fell on Easter Monday and was kept on the Tuesday after.
    closedOn(2011, 4, 26),
    closedOn(2022, 9, 22), // a national day of mourning
};

inline constexpr CalendarChange kLondon[] = {
    closedOn(2011, 4, 29),    // a royal wedding
    moved(2012, 5, 28, 6, 4), // the spring bank holiday, for the jubilee
    closedOn(2012, 6, 5),     // the jubilee
    moved(2020, 5, 4, 5, 8),  // the early May bank holiday, to VE Day
    moved(2022, 5, 30, 6, 2), // the spring bank holiday, for the jubilee
    closedOn(2022, 6, 3),     // the jubilee
    closedOn(2022, 9, 19),    // a state funeral
    closedOn(2023, 5, 8),     // the coronation
};

// By holiday group: Toronto, New York, Australia, London.
inline constexpr std::array<std::span<const CalendarChange>, 4> kByGroup = {
    std::span<const CalendarChange>(), kNewYork, kAustralia, kLondon};
static_assert(inYearOrder(kNewYork) && inYearOrder(kAustralia) && inYearOrder(kLondon));

} // namespace globalStuff::calendar
