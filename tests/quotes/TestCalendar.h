/*
 * Gives the quote parsers date, currency and trading-day routines with fixed answers. calendar()
 * hands them over as members of one quotes::Calendar, for a parser to call as it builds a row. The
 * holiday set is shared by all callers of holidays() and is read at each trading-day question, so
 * a test may fill it after building the calendar and has to empty it again itself.
 */
#pragma once
// A calendar for the parsers' own tests, written from the texts the
// program's date routines give ("Tue, Dec 5, 2006", "4:05pm"), with a set
// of holidays the trading-day test leaves out.

#include "quotes/ParsedRow.h"

#include "platform/text/Text.h"

#include <QSet>

namespace testcal {

inline QStringList monthNames()
{
    return {"January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December"};
}

inline QString abbreviatedDate(const plat::Date &d)
{
    static const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // DayOfWeek() counts from 1 for Sunday and Month() from 1 for January, hence both
    // subtractions.
    return QString::fromLatin1(days[d.DayOfWeek() - 1]) + QStringLiteral(", ") + monthNames()[d.Month() - 1].left(3)
        + QLatin1Char(' ') + QString::number(d.Day()) + QStringLiteral(", ") + QString::number(d.Year());
}

inline QString abbreviatedTime(const plat::Date &d)
{
    int h = d.Hour() % 12;
    // Noon leaves 12 % 12 = 0 and has to show as 12; 16:05 leaves 4 and gives "4:05pm".
    if (h == 0)
        h = 12;
    return QString::number(h) + QLatin1Char(':') + QStringLiteral("%1").arg(d.Minute(), 2, 10, QLatin1Char('0'))
        + (d.Hour() >= 1 && d.Hour() <= 11 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// Takes a posting date such as "15JUN2007", day first, and gives 6 for it. The result is 0 when no
// month matches or the day is out of range, as in "31APR2007"; February accepts 29 in any year.
inline int monthOf(const QString &text)
{
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const QString t = QString(text).remove(QLatin1Char(' '));
    for (int m = 0; m < 12; ++m) {
        if (monthNames()[m].left(3).compare(t.mid(2, 3), Qt::CaseInsensitive) == 0) {
            const int day = int(plat::Val(t.left(2)));
            return day >= 1 && day <= days[m] ? m + 1 : 0;
        }
    }
    return 0;
}

// Holidays as "YYYY-MM-DD" per market group ("ca" for markets 0 and 1, "us"
// for 2 to 5).
inline QSet<QString> &holidays()
{
    static QSet<QString> set;
    return set;
}

inline quotes::Calendar calendar()
{
    quotes::Calendar c;
    c.abbreviatedDate = abbreviatedDate;
    c.abbreviatedTime = abbreviatedTime;
    c.monthOf = monthOf;
    c.tradingDay = [](const plat::Date &d, int market) {
        if (d.DayOfWeek() == 1 || d.DayOfWeek() == 7)
            return false;
        const QString group = market <= 1 ? QStringLiteral("ca") : QStringLiteral("us");
        // The key joins group and date, as in "us:2007-07-04", so a holiday of one group leaves
        // the other group's day open.
        return !holidays().contains(group + QLatin1Char(':') + d.SQLDate());
    };
    // "1,234.5" becomes "$1,234.50", or "1,234.50p" for market 7; the last argument has no effect
    // here.
    c.formatCurrency = [](const QString &text, int market, int) {
        const QString amount = plat::Format(plat::Val(QString(text).remove(QLatin1Char(','))), QStringLiteral("#,###,###.00"));
        return market == 7 ? amount + QStringLiteral("p") : QStringLiteral("$") + amount;
    };
    c.monthNames = monthNames();
    return c;
}

} // namespace testcal
