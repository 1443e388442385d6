/*
 * Checks a calendar date that counts seconds from 1904 and carries fields beyond their range, and
 * a clock that can be held at one moment. Expected values are mostly written as six plain fields
 * and compared through the date's SQL text, so one helper judges carrying, limits and parsing
 * alike. The clock and the time zone belong to the whole process: a test that changes either must
 * put it back before it ends, or later tests would read the wrong moment or zone.
 */
#include "platform/system/Date.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <limits>

#include <ctime>

using namespace plat;

namespace {

::testing::AssertionResult isDate(const Date &d, int y, int mo, int day, int h = 0, int mi = 0, int s = 0)
{
    // Comparing the full text tests all six fields at once, so a carry that also disturbs the time
    // of day fails too.
    const QString got = d.SQLDateTime();
    // The widths are minimums: month 2 becomes 02, while a year of more than four digits is
    // written whole, as the extreme dates need.
    const QString expected = QStringLiteral("%1-%2-%3 %4:%5:%6")
                                 .arg(y, 4, 10, QChar(u'0'))
                                 .arg(mo, 2, 10, QChar(u'0'))
                                 .arg(day, 2, 10, QChar(u'0'))
                                 .arg(h, 2, 10, QChar(u'0'))
                                 .arg(mi, 2, 10, QChar(u'0'))
                                 .arg(s, 2, 10, QChar(u'0'));
    if (got == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.toStdString() << " is not " << expected.toStdString();
}

// Made while the program starts up, before main, as any date at namespace
// scope is: nothing the date type needs may wait for its own file's start-up.
const Date kMadeAtStartUp(2009, 1, 21, 10, 0, 0);
// One day of 86400 seconds plus one second gives 86401.
const qint64 kSecondsAtStartUp = Date(1904, 1, 2, 0, 0, 1).TotalSeconds();
const Date kCarriedAtStartUp(2024, 1, std::numeric_limits<int>::max());

TEST(Date, MadeDuringStartUpReadsRight)
{
    EXPECT_TRUE(isDate(kMadeAtStartUp, 2009, 1, 21, 10, 0, 0));
    EXPECT_EQ(kSecondsAtStartUp, 86401);
    // The same date built again inside the test is the expected value, so a carry worked out
    // before main must agree with one worked out after it.
    EXPECT_EQ(kCarriedAtStartUp.SQLDateTime(), Date(2024, 1, std::numeric_limits<int>::max()).SQLDateTime());
}

TEST(Date, TotalSecondsFrom1904)
{
    EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0);
    EXPECT_EQ(Date(1904, 1, 2, 0, 0, 1).TotalSeconds(), 86401);
    // The count is signed: the second before the start of 1904 is -1.
    EXPECT_EQ(Date(1903, 12, 31, 23, 59, 59).TotalSeconds(), -1);
    // 1904 to 1970: 66 years with 17 leap days.
    EXPECT_EQ(Date(1970, 1, 1).TotalSeconds(), (66LL * 365 + 17) * 86400);
}

TEST(Date, TotalSecondsRoundTrip)
{
    // The samples lie on both sides of 1904, where the count changes sign, and include a leap day
    // and years 1 and 9999.
    const Date samples[] = {Date(1904, 1, 1),         Date(1900, 2, 28, 23, 59, 59),
                            Date(2000, 2, 29, 12),    Date(2008, 1, 5, 9, 30, 15),
                            Date(2024, 12, 31, 23, 59, 59), Date(1, 1, 1),
                            Date(9999, 12, 31, 23, 59, 59)};
    for (const Date &d : samples) {
        Date back(2000, 1, 1);
        back.setTotalSeconds(d.TotalSeconds());
        EXPECT_EQ(back.SQLDateTime(), d.SQLDateTime());
        Date next = back;
        // One second more must already order later and compare unequal, even where it carries into
        // a new year, as after 2024-12-31 23:59:59.
        next.setTotalSeconds(d.TotalSeconds() + 1);
        EXPECT_TRUE(d < next);
        EXPECT_TRUE(d != next);
    }
}

TEST(Date, FieldsCarry)
{
    // February 2023 has 28 days, so day 31 runs three days over, to March 3. In 2024 it has 29,
    // and the same step below ends on March 2.
    Date d(2023, 1, 31, 10, 0, 0);
    d.setMonth(2); // February 31 of a common year
    EXPECT_TRUE(isDate(d, 2023, 3, 3, 10));

    d = Date(2024, 1, 31);
    d.setMonth(2);
    EXPECT_TRUE(isDate(d, 2024, 3, 2));

    d = Date(2024, 5, 15);
    d.setMonth(13);
    EXPECT_TRUE(isDate(d, 2025, 1, 15));
    d.setMonth(0);
    EXPECT_TRUE(isDate(d, 2024, 12, 15));
    d.setMonth(-12);
    EXPECT_TRUE(isDate(d, 2022, 12, 15)); // month 0 is December 2023

    d = Date(2024, 3, 10);
    // Day 0 is the last day of the month before. From February 29, day -28 then counts back from
    // January 31 to January 3. Each setter here starts from the result of the one before, so their
    // order matters.
    d.setDay(0);
    EXPECT_TRUE(isDate(d, 2024, 2, 29));
    d.setDay(-28);
    EXPECT_TRUE(isDate(d, 2024, 1, 3));
    d.setDay(32);
    EXPECT_TRUE(isDate(d, 2024, 2, 1));

    d = Date(2024, 12, 31, 23, 0, 0);
    d.setHour(25);
    EXPECT_TRUE(isDate(d, 2025, 1, 1, 1));
    d.setMinute(-1);
    EXPECT_TRUE(isDate(d, 2025, 1, 1, 0, 59));
    // 3600 seconds carry through the minutes into the hour: 00:59 becomes 01:59:00.
    d.setSecond(3600);
    EXPECT_TRUE(isDate(d, 2025, 1, 1, 1, 59));
    d.setSecond(-1);
    EXPECT_TRUE(isDate(d, 2025, 1, 1, 1, 58, 59));

    d = Date(2024, 2, 29);
    d.setYear(2023);
    EXPECT_TRUE(isDate(d, 2023, 3, 1));

    // The fields carry together: month 14 is February 2025, day 0 makes it January 31, hour 24
    // gives February 1, and 60 minutes and 60 seconds add 01:01:00.
    EXPECT_TRUE(isDate(Date(2024, 14, 0, 24, 60, 60), 2025, 2, 1, 1, 1));
}

// Extreme fields carry in 64 bits; a date beyond the years an Int32 holds
// stops at the first or last of them rather than wrapping to another year.
TEST(Date, ExtremeFieldsNeitherOverflowNorWrap)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Month INT_MIN of 2024 is 2,147,483,649 months before January 2024.
    EXPECT_TRUE(isDate(Date(2024, kMin, 1), -178954947, 4, 1));
    // Month INT_MAX is 2,147,483,646 months after January 2024: 178,956,970 years and 6 months,
    // hence July.
    EXPECT_TRUE(isDate(Date(2024, kMax, 1), 178958994, 7, 1));
    // INT_MIN days from 2024-01-01: about 5.88 million years back.
    const Date days(2024, 1, kMin);
    EXPECT_LT(days.Year(), -5870000);
    EXPECT_GT(days.Year(), -5890000);
    // Day 1 is January 1 itself, so the distance is INT_MIN - 1 days; the cast comes first because
    // that does not fit an int.
    EXPECT_EQ(days.TotalSeconds(), Date(2024, 1, 1).TotalSeconds() + (qint64(kMin) - 1) * 86400);

    Date d(2024, 1, 1);
    // At either limit the whole date stops, time included: the first second of the first year or
    // the last second of the last.
    d.setTotalSeconds(std::numeric_limits<qint64>::min());
    EXPECT_TRUE(isDate(d, kMin, 1, 1, 0, 0, 0));
    d.setTotalSeconds(std::numeric_limits<qint64>::max());
    EXPECT_TRUE(isDate(d, kMax, 12, 31, 23, 59, 59));
    d = Date(kMax, kMax, kMax, kMax, kMax, kMax);
    EXPECT_TRUE(isDate(d, kMax, 12, 31, 23, 59, 59));
    d = Date(kMin, kMin, kMin, kMin, kMin, kMin);
    EXPECT_TRUE(isDate(d, kMin, 1, 1, 0, 0, 0));
}

TEST(Date, LeapYears)
{
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 is a leap year.
    // Validation, the length of the year and the carry of day 29 must agree on each.
    struct { int year; bool leap; } cases[] = {
        {1900, false}, {2000, true}, {2004, true}, {2023, false}, {2024, true}, {2100, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(Date::isValidDate(c.year, 2, 29), c.leap) << c.year;
        EXPECT_EQ(Date(c.year, 12, 31).DayOfYear(), c.leap ? 366 : 365) << c.year;
        Date d(c.year, 2, 28);
        d.setDay(29);
        EXPECT_EQ(d.Month(), c.leap ? 2 : 3) << c.year;
    }
}

TEST(Date, DayOfWeekAndYear)
{
    struct { int y, m, d, weekday, yearday; } cases[] = {
        {2008, 1, 5, 7, 5},    // a Saturday
        {1904, 1, 1, 6, 1},    // a Friday
        {2000, 1, 1, 7, 1},
        {2000, 3, 1, 4, 61},
        {2024, 3, 10, 1, 70},  // a Sunday
        {2023, 3, 1, 4, 60},
        {1900, 12, 31, 2, 365},
        {1800, 6, 15, 1, 166},
    };
    for (const auto &c : cases) {
        // The last second of the day must not tip the date into the next one. The 1800 and 1900
        // cases have negative counts, where rounding towards zero would do so.
        const Date d(c.y, c.m, c.d, 23, 59, 59);
        EXPECT_EQ(d.DayOfWeek(), c.weekday) << d.SQLDate().toStdString();
        EXPECT_EQ(d.DayOfYear(), c.yearday) << d.SQLDate().toStdString();
    }
}

TEST(Date, SetDateValidates)
{
    Date d(2024, 6, 15, 8, 30, 0);
    // Unlike the constructor and the single field setters, setDate carries nothing: it returns
    // false and leaves date and time as they were. When it succeeds, the time of day stays, here
    // 08:30.
    EXPECT_FALSE(d.setDate(2023, 2, 29));
    EXPECT_FALSE(d.setDate(2024, 13, 1));
    EXPECT_FALSE(d.setDate(2024, 4, 31));
    EXPECT_FALSE(d.setDate(2024, 1, 0));
    EXPECT_TRUE(isDate(d, 2024, 6, 15, 8, 30));
    EXPECT_TRUE(d.setDate(2024, 2, 29));
    EXPECT_TRUE(isDate(d, 2024, 2, 29, 8, 30));
}

TEST(Date, SQLTexts)
{
    Date d(2008, 1, 5, 9, 3, 7);
    EXPECT_EQ(d.SQLDate(), QStringLiteral("2008-01-05"));
    EXPECT_EQ(d.SQLDateTime(), QStringLiteral("2008-01-05 09:03:07"));

    // A text without a time sets midnight; the earlier 09:03:07 does not survive.
    EXPECT_TRUE(d.setSQLDateTime(QStringLiteral("2024-02-29")));
    EXPECT_TRUE(isDate(d, 2024, 2, 29));
    EXPECT_TRUE(d.setSQLDateTime(QStringLiteral("2024-03-01 23:59:59")));
    EXPECT_TRUE(isDate(d, 2024, 3, 1, 23, 59, 59));

    // Values out of range are refused rather than carried, and so are a one-digit month, a time
    // without seconds, a T as separator and trailing characters.
    const char *bad[] = {"2023-02-29", "2024-3-01", "2024-03-01 24:00:00", "2024-03-01 10:60:00",
                         "2024-03-01 10:00", "2024-03-01T10:00:00", "", "yesterday",
                         "2024-03-01 10:00:00x"};
    for (const char *text : bad) {
        EXPECT_FALSE(d.setSQLDateTime(QString::fromLatin1(text))) << text;
        // A refused text must leave the last good value whole, not half of the new fields.
        EXPECT_TRUE(isDate(d, 2024, 3, 1, 23, 59, 59)) << text;
    }
}

TEST(Clock, FixedAndReal)
{
    Clock::setFixed(Date(2008, 1, 5, 16, 30, 0));
    EXPECT_TRUE(Clock::isFixed());
    // A date made without arguments takes its fields from the clock, fixed or real.
    EXPECT_TRUE(isDate(Date(), 2008, 1, 5, 16, 30));
    Clock::clearFixed();
    EXPECT_FALSE(Clock::isFixed());

    // The real clock gives the local wall-clock fields.
    const QDateTime before = QDateTime::currentDateTime();
    const Date now;
    const QDateTime after = QDateTime::currentDateTime();
    const auto seconds = [](const QDateTime &t) {
        return Date(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                    t.time().minute(), t.time().second())
            .TotalSeconds();
    };
    // Reading the system time before and after brackets the date, so a second that ticks over in
    // between does not fail the test.
    EXPECT_GE(now.TotalSeconds(), seconds(before));
    EXPECT_LE(now.TotalSeconds(), seconds(after));
}

// Switches the process's time zone for one test and restores it after.
class TimeZoneGuard {
public:
    // Whether TZ was set is kept apart from its value, since qgetenv gives an empty array both for
    // an unset variable and for an empty one. Both members are filled before the variable is
    // overwritten.
    explicit TimeZoneGuard(const QByteArray &zone)
        : m_had(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        // The C library takes up the restored TZ here; changing the variable alone need not reach
        // its time functions.
        tzset();
    }

private:
    bool m_had;
    QByteArray m_saved;
};

TEST(Date, DaylightSavingChangesDoNotBendDays)
{
    struct { const char *zone; QDate change; } cases[] = {
        {"America/Toronto", QDate(2024, 3, 10)},
        {"America/Toronto", QDate(2024, 11, 3)},
        {"Australia/Sydney", QDate(2024, 4, 7)},
        {"Australia/Sydney", QDate(2024, 10, 6)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.change.toString(Qt::ISODate).toStdString());
        TimeZoneGuard guard(c.zone);
        // The zone is in force: local offsets differ on both sides of the change.
        const QDateTime dayBefore(c.change.addDays(-1), QTime(12, 0));
        const QDateTime dayAfter(c.change.addDays(1), QTime(12, 0));
        // If the zone were not in force, both offsets would be equal and the checks below would
        // prove nothing about daylight saving.
        ASSERT_NE(dayBefore.offsetFromUtc(), dayAfter.offsetFromUtc());

        for (const QTime &time : {QTime(0, 30), QTime(1, 30), QTime(12, 0), QTime(23, 59, 59)}) {
            // A moment on the day of the change, as the local wall clock shows it.
            const QDateTime moment(c.change, time);
            const QDateTime local = QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch());
            const Date d(local.date().year(), local.date().month(), local.date().day(),
                         local.time().hour(), local.time().minute(), local.time().second());
            Date next = d;
            // 86400 counted seconds must mean the same wall time on the next day, though the real
            // day has 23 or 25 hours. From 00:30 in Toronto on 2024-03-10, 24 elapsed hours would
            // end at 01:30; the date must read 00:30 on March 11.
            next.setTotalSeconds(d.TotalSeconds() + 86400);
            const QDate nextDay = local.date().addDays(1);
            EXPECT_TRUE(isDate(next, nextDay.year(), nextDay.month(), nextDay.day(),
                               local.time().hour(), local.time().minute(), local.time().second()));
            Date back = next;
            back.setTotalSeconds(next.TotalSeconds() - 86400);
            EXPECT_EQ(back, d);
        }
    }
}

} // namespace
