#include "quotes/HistoryPages.h"

#include "quotes/PageText.h"

#include "platform/text/Text.h"
#include "update/MonthRecord.h"
#include "update/MonthWalk.h"

#include <QByteArrayList>
#include <algorithm>

namespace quotes::history {

using plat::Trim;

namespace {

// The table text split at a separator; pieces numbered from 1, a piece past
// the end is empty.
class Pieces {
public:
    Pieces(const QByteArray &text, char sep) : m_pieces(text.split(sep)) {}
    QByteArray operator()(int n) const
    {
        return n >= 1 && n <= m_pieces.size() ? m_pieces[n - 1] : QByteArray();
    }

private:
    QByteArrayList m_pieces;
};

QString dateText(const plat::Date &d)
{
    return plat::Format(d.Month(), QStringLiteral("00")) + QLatin1Char(' ') + plat::Format(d.Day(), QStringLiteral("00"))
        + QLatin1Char(' ') + QString::number(d.Year());
}

int dayKey(const plat::Date &d)
{
    return d.Year() * 10000 + d.Month() * 100 + d.Day();
}

void stepBack(plat::Date &d)
{
    d.setTotalSeconds(d.TotalSeconds() - 86400);
}

int monthOf(const QByteArray &abbreviation, const Calendar &calendar)
{
    return monthFromAbbreviation(calendar.monthNames, Latin(abbreviation));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The day of the month a date text starts with: one or two digits, 1 to 31.
// None for anything else; a longer run of digits is never read as a number,
// so no day far out of range reaches a date's arithmetic.
std::optional<int> pageDay(const QByteArray &text)
{
    int digits = 0;
    int day = 0;
    for (; digits < text.size() && isDigit(text[digits]); ++digits) {
        if (digits == 2)
            return std::nullopt;
        day = day * 10 + (text[digits] - '0');
    }
    if (digits == 0 || day < 1 || day > 31)
        return std::nullopt;
    return day;
}

// A year text of exactly four digits, in the years the price records keep.
// A shortened or garbled year is none, never the year 6 or 20.
std::optional<int> pageYear(const QByteArray &text)
{
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    const int year = text.toInt();
    if (!update::RecordYear(year))
        return std::nullopt;
    return year;
}

// A value cell: its text without the markup of `cut` bytes (at the end when
// atEnd, else at the start), thousands commas removed, as a number.
double cellValue(const QByteArray &piece, int cut, bool atEnd)
{
    const QByteArray t = Trim(piece);
    const QByteArray inner = atEnd ? Cut(t, cut) : Sub(t, cut + 1, t.size());
    return Value(Ungroup(Trim(inner)));
}

// The numbers of one table row.
struct RowValues {
    double open, range1, range2, close, volume;
};

// A priced day: close and volume, and the range with its lower value first
// (the services do not agree on the order of high and low). A row without
// volume is a day without trading when its prices are one ("nothing"), else
// a price without volume.
Day pricedDay(const QString &date, const RowValues &row)
{
    const QString price = QStringLiteral("#####.00");
    Day day{date, kNothing, QString()};
    if (row.volume == 0 && update::NoTradeDay(row.open, row.range1, row.range2, row.close))
        return day;
    day.values = update::CloseAndVolume(plat::Format(row.close, price),
                                        plat::Format(row.volume / 100, QStringLiteral("#######")), row.volume != 0);
    day.range = plat::Format(std::min(row.range1, row.range2), price) + QLatin1Char('*')
        + plat::Format(std::max(row.range1, row.range2), price);
    return day;
}

// ---- investor-information page ----

// The date a row's date cell names ("Jan15,2009..."): its month and day; the
// year is the cursor's, or the one before for a month later than the
// cursor's. 0 when the cell names no month or no day 1 to 31.
int investorRowKey(const QByteArray &cell, const plat::Date &cursor, const Calendar &calendar)
{
    const QByteArray t = Trim(cell);
    const int month = monthOf(Sub(t, 1, 3), calendar);
    const std::optional<int> day = pageDay(Sub(t, 4, t.size()));
    if (month == 0 || !day)
        return 0;
    const int year = month > cursor.Month() ? cursor.Year() - 1 : cursor.Year();
    return year * 10000 + month * 100 + *day;
}

// The last trade date after "LastTrade:", on today's time of day. A text
// whose day or year cannot be trusted leaves today's date: the rows then
// land on the days their own date cells name.
plat::Date lastTradeDate(const QByteArray &page, int at, const plat::Date &today, const Calendar &calendar)
{
    const int from = at + 10;
    const int end = plat::InStrB(at, page, "</span>");
    const QByteArray text = Trim(end ? Sub(page, from, end - from) : Sub(page, from, page.size()));
    const int month = monthOf(Sub(text, 1, 3), calendar);
    const std::optional<int> year = pageYear(plat::Right(text, 4));
    const int comma = plat::InStrB(text, ",");
    const QByteArray dayText = comma ? Sub(text, 4, comma - 4) : Sub(text, 4, text.size());
    const std::optional<int> day = pageDay(Trim(dayText));
    plat::Date cursor = today;
    if (year && day)
        cursor.setDate(*year, month ? month : today.Month(), *day);
    return cursor;
}

} // namespace

std::optional<std::vector<Day>> investorDays(const QByteArray &page, const plat::Date &today, int count,
                                             int market, const Calendar &calendar)
{
    const int at = plat::InStrB(page, "LastTrade:");
    if (!at)
        return std::nullopt;
    plat::Date cursor = lastTradeDate(page, at, today, calendar);
    const int end = plat::InStrB(at, page, "end#priceHistory");
    const Pieces piece(Trim(end ? Sub(page, at, end - at) : Sub(page, at, page.size())), '>');

    std::vector<Day> days;
    int p = 23; // first value cell of the next unused row; its date cell is p - 2
    for (int k = 0; k < count; ++k) {
        const int cursorKey = dayKey(cursor);
        int rowKey = investorRowKey(piece(p - 2), cursor, calendar);
        // Rows newer than the cursor can never be used.
        while (rowKey > cursorKey) {
            p += 14;
            rowKey = investorRowKey(piece(p - 2), cursor, calendar);
        }
        Day day{dateText(cursor), kNothing, QString()};
        if (rowKey == cursorKey) {
            if (calendar.tradingDay(cursor, market))
                day = pricedDay(day.date, {cellValue(piece(p + 4), 5, true), cellValue(piece(p), 5, true),
                                           cellValue(piece(p + 2), 5, true), cellValue(piece(p + 6), 5, true),
                                           cellValue(piece(p + 8), 5, true)});
            p += 14;
        }
        days.push_back(day);
        stepBack(cursor);
        if (cursor.DayOfWeek() == 1) {
            stepBack(cursor);
            stepBack(cursor);
        }
    }
    return days;
}

// ---- Australian and London table ----

namespace {

// Sets the date from "D-Mon-YY" (day before the first "-", month between
// the first and second). A text that names no real date, or whose day or
// year cannot be trusted, keeps the date; false then.
bool setAuxDate(plat::Date &date, const QByteArray &text, const QByteArray &yearDigits, const Calendar &calendar)
{
    const int dash1 = plat::InStrB(text, "-");
    const int dash2 = dash1 ? plat::InStrB(dash1 + 1, text, "-") : 0;
    const std::optional<int> day = pageDay(Trim(Sub(text, 1, dash1 - 1)));
    const QByteArray monthText = Trim(dash2 ? Sub(text, dash1 + 1, dash2 - dash1 - 1) : QByteArray());
    const int month = monthOf(monthText, calendar);
    const std::optional<int> year = pageYear("20" + Trim(yearDigits));
    return day && year && date.setDate(*year, month ? month : date.Month(), *day);
}

} // namespace

std::optional<std::vector<Day>> auxDays(const QByteArray &page, const plat::Date &today, int count, int market,
                                        const Calendar &calendar)
{
    const int at = plat::InStrB(page, "AdjClose*");
    if (!at)
        return std::nullopt;
    const QByteArray table = Trim(Sub(page, at + 69, page.size()));
    const Pieces piece(table, '<');

    // A row whose date cannot be trusted is not used. The first row's sets
    // the cursor (today's date without it); every later row is reached by
    // walking the cursor back to its date.
    plat::Date cursor = today;
    bool rowDated = setAuxDate(cursor, table, plat::Right(piece(1), 2), calendar);
    plat::Date rowDate = cursor;

    std::vector<Day> days(size_t(std::max(count, 0)));
    int p = 5; // second value cell of the current row
    for (int k = 0; k < count; ++k) {
        Day &day = days[size_t(k)];
        day = Day{dateText(cursor), kNothing, QString()};
        if (rowDated && calendar.tradingDay(cursor, market))
            day = pricedDay(day.date, {cellValue(piece(p - 2), 39, false), cellValue(piece(p), 39, false),
                                       cellValue(piece(p + 2), 39, false), cellValue(piece(p + 4), 39, false),
                                       cellValue(piece(p + 6), 39, false)});
        QByteArray next = plat::Right(Trim(piece(p + 12)), 9);
        next.replace('>', QByteArray());
        rowDated = setAuxDate(rowDate, next, plat::Right(next, 2), calendar);
        p += 16;
        stepBack(cursor);
        // Weekdays the table lacks (exchange holidays) get entries of their own.
        while (dayKey(cursor) != dayKey(rowDate) && k + 1 <= count - 1) {
            if (cursor.DayOfWeek() != 1 && cursor.DayOfWeek() != 7) {
                ++k;
                days[size_t(k)] = Day{dateText(cursor), kNothing, QString()};
            }
            stepBack(cursor);
        }
    }
    return days;
}

} // namespace quotes::history
