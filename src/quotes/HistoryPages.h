#pragma once
// Readers of the daily price-history pages: the investor-information
// service's history (or chart) page and the quote service's history table
// of Australian and London symbols. Both give the days from the most recent
// back, one entry per calendar weekday, as the price-history lines hold
// them. Pages are read with every space removed. A row's date is trusted
// only with a day of one or two digits, 1 to 31, and a year of four digits
// the price records keep; a row without such a date is not used.

#include "quotes/ParsedRow.h"
#include "update/MonthWalk.h"

#include "platform/system/Date.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace quotes::history {

// One column of the price-history lines.
struct Day {
    QString date;   // MM DD YYYY
    QString values; // close "*" volume in hundreds, the close alone (volume 0), or "nothing"
    QString range;  // lower "*" higher of the day's range; empty with "nothing"
};

using update::kNothing;

// The investor-information page: `count` entries back from the last trade
// date. A table row is used only on the day its date cell names, so a
// weekday the table lacks gets "nothing" and older prices keep their days.
// None when the page holds no history ("LastTrade:" absent).
std::optional<std::vector<Day>> investorDays(const QByteArray &page, const plat::Date &today, int count,
                                             int market, const Calendar &calendar);

// The Australian and London table: `count` entries back from the first
// row's date; weekdays missing from the table are filled with "nothing".
// None when the page holds no table ("AdjClose*" absent).
std::optional<std::vector<Day>> auxDays(const QByteArray &page, const plat::Date &today, int count, int market,
                                        const Calendar &calendar);

} // namespace quotes::history
