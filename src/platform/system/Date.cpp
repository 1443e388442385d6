// Calendar arithmetic on the proleptic Gregorian calendar. Fields are kept
// as wall-clock values; any change goes through a count of days and seconds
// so that out-of-range values carry into the next field.

#include "platform/system/Date.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace plat {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Written without floorDiv(a, b) * b, which overflows for a near INT64_MIN.
constexpr qint64 floorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

// Days since 1970-01-01 of a year, month (1-12) and day (1-31).
constexpr qint64 daysFromCivil(qint64 y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, qint64 *y, int *m, int *d)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    *d = int(doy - (153 * mp + 2) / 5 + 1);
    *m = int(mp < 10 ? mp + 3 : mp - 9);
    *y = yoe + era * 400 + (*m <= 2);
}

// Constant expressions, not values set while the program starts up: a date
// made at namespace scope in another file may be built before this file's
// own start-up has run.
constexpr qint64 kEpochDays = daysFromCivil(1904, 1, 1);

// The years an Int32 field can hold. Sums that carry beyond them (a day
// count or total seconds near the 64-bit limits) stop at their ends instead
// of wrapping around to another year.
constexpr qint64 kFirstDay = daysFromCivil(std::numeric_limits<int>::min(), 1, 1);
constexpr qint64 kLastDay = daysFromCivil(std::numeric_limits<int>::max(), 12, 31);

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Date::isLeapYear(y) ? 29 : days[m - 1];
}

std::optional<Date> &fixedNow()
{
    static std::optional<Date> fixed;
    return fixed;
}

} // namespace

Date::Date()
    : Date(Clock::now())
{
}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second)
{
    // Out-of-range fields carry, as when they are set one by one.
    setYear(year);
}

int Date::DayOfWeek() const
{
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    return int(floorMod(daysFromCivil(m_year, m_month, m_day) + 4, 7)) + 1;
}

int Date::DayOfYear() const
{
    return dayOfYear(m_year, m_month, m_day);
}

// Every setter rebuilds the date from its fields: the month carries into
// the year first, then day, hour, minute and second count on from the first
// of that month, so Jan 31 set to month 2 becomes March 2 or 3.
void Date::setYear(int v)
{
    // All in 64 bits: any Int32 month or day carries without overflow.
    m_year = v;
    const qint64 months = qint64(m_year) * 12 + (qint64(m_month) - 1);
    const qint64 year = floorDiv(months, 12);
    const int month = int(floorMod(months, 12)) + 1;
    const qint64 days = daysFromCivil(year, month, 1) + (qint64(m_day) - 1);
    normalize(days, qint64(m_hour) * 3600 + qint64(m_minute) * 60 + m_second);
}

void Date::setMonth(int v) { m_month = v; setYear(m_year); }
void Date::setDay(int v) { m_day = v; setYear(m_year); }
void Date::setHour(int v) { m_hour = v; setYear(m_year); }
void Date::setMinute(int v) { m_minute = v; setYear(m_year); }
void Date::setSecond(int v) { m_second = v; setYear(m_year); }

bool Date::isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

bool Date::setDate(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        return false;
    m_year = year;
    m_month = month;
    m_day = day;
    return true;
}

qint64 Date::TotalSeconds() const
{
    const qint64 days = daysFromCivil(m_year, m_month, m_day) - kEpochDays;
    return days * kSecondsPerDay + qint64(m_hour) * 3600 + qint64(m_minute) * 60 + m_second;
}

void Date::setTotalSeconds(qint64 seconds)
{
    normalize(kEpochDays, seconds);
}

// days counts from 1970-01-01; secondsOfDay may lie outside one day.
void Date::normalize(qint64 days, qint64 secondsOfDay)
{
    days += floorDiv(secondsOfDay, kSecondsPerDay);
    qint64 rest = floorMod(secondsOfDay, kSecondsPerDay);
    if (days < kFirstDay || days > kLastDay) {
        days = std::clamp(days, kFirstDay, kLastDay);
        rest = days == kFirstDay ? 0 : kSecondsPerDay - 1;
    }
    qint64 year = 0;
    civilFromDays(days, &year, &m_month, &m_day);
    m_year = int(year);
    m_hour = int(rest / 3600);
    m_minute = int(rest / 60 % 60);
    m_second = int(rest % 60);
}

QString Date::SQLDate() const
{
    return QStringLiteral("%1-%2-%3")
        .arg(m_year, 4, 10, QChar(u'0'))
        .arg(m_month, 2, 10, QChar(u'0'))
        .arg(m_day, 2, 10, QChar(u'0'));
}

QString Date::SQLDateTime() const
{
    return SQLDate() + QStringLiteral(" %1:%2:%3")
                           .arg(m_hour, 2, 10, QChar(u'0'))
                           .arg(m_minute, 2, 10, QChar(u'0'))
                           .arg(m_second, 2, 10, QChar(u'0'));
}

bool Date::setSQLDateTime(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt(),
              day = m.captured(3).toInt();
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(),
              second = m.captured(6).toInt();
    if (!isValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    *this = Date(year, month, day, hour, minute, second);
    return true;
}

// The wall clock as the user sees it; the offset from UTC plays no part,
// which is what keeps daylight-saving changes out of the arithmetic.
Date Clock::now()
{
    if (fixedNow())
        return *fixedNow();
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return Date(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

void Clock::setFixed(const Date &date) { fixedNow() = date; }
void Clock::clearFixed() { fixedNow().reset(); }
bool Clock::isFixed() { return fixedNow().has_value(); }

} // namespace plat
