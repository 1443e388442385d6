#pragma once
// Calendar date and time in local wall-clock time. There are no daylight-
// saving jumps in this type: total seconds count plain calendar seconds from
// 1904-01-01 00:00:00, so adding 86,400 always moves exactly one day.

#include <QString>
#include <QtGlobal>

namespace plat {

class Date {
public:
    // "Now" from the program's clock (see Clock).
    Date();
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    int Day() const { return m_day; }
    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }
    int Second() const { return m_second; }
    int DayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    int DayOfYear() const; // 1 = January 1

    // Setting a field recomputes the others: values out of range carry over
    // (month 13 is January of the next year, day 0 is the last day of the
    // previous month), so a caller steps a date by adding to one field.
    void setYear(int v);
    void setMonth(int v);
    void setDay(int v);
    void setHour(int v);
    void setMinute(int v);
    void setSecond(int v);

    // Sets year, month and day at once. Returns false and changes nothing
    // when the three do not name a real date.
    bool setDate(int year, int month, int day);
    static bool isValidDate(int year, int month, int day);

    static constexpr bool isLeapYear(int year)
    {
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    // The day of the year (1 = January 1) of a real date, as a constant
    // expression so that tables of dates can be built at compile time.
    static constexpr int dayOfYear(int year, int month, int day)
    {
        constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        return kDaysBefore[month - 1] + day + (month > 2 && isLeapYear(year));
    }

    qint64 TotalSeconds() const;
    void setTotalSeconds(qint64 seconds);

    // "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
    QString SQLDate() const;
    QString SQLDateTime() const;
    // Accepts "YYYY-MM-DD" with an optional " HH:MM:SS"; false (and no change)
    // when it is not such a text or not a real date.
    bool setSQLDateTime(const QString &text);

    bool operator==(const Date &o) const { return TotalSeconds() == o.TotalSeconds(); }
    bool operator!=(const Date &o) const { return !(*this == o); }
    bool operator<(const Date &o) const { return TotalSeconds() < o.TotalSeconds(); }

private:
    void normalize(qint64 days, qint64 secondsOfDay);
    int m_year = 1904, m_month = 1, m_day = 1, m_hour = 0, m_minute = 0, m_second = 0;
};

// The one source of "now". Tests fix it; the program never does.
class Clock {
public:
    static Date now();
    static void setFixed(const Date &date);
    static void clearFixed();
    static bool isFixed();
};

} // namespace plat
