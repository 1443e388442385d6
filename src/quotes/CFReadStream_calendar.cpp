// The module's date, trading-day and currency routines as the parsers take
// them.

#include "quotes/CFReadStream.h"

#include "store/currency.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "store/markets.h"

quotes::Calendar CFReadStream::programCalendar()
{
    quotes::Calendar c;
    for (int m = 0; m < 12; ++m)
        c.monthNames << globalStuff::monthDays.at(size_t(m)).value(0);
    c.abbreviatedDate = [](const plat::Date &d) { return globalStuff::MakeAbbreviatedDate(d); };
    c.abbreviatedTime = [](const plat::Date &d) { return globalStuff::MakeAbbreviatedTime(d); };
    c.monthOf = [](const QString &text) { return globalStuff::DateParsing(text); };
    // The label argument plays no part in the test.
    c.tradingDay = [](const plat::Date &d, int market) {
        return globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), market, QString());
    };
    c.formatCurrency = [](const QString &text, int market, int precision) {
        return globalStuff::FormatCurrency(text, market, precision);
    };
    return c;
}
