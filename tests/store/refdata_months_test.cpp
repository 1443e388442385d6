// The month table, the zone labels and time difference of the start day,
// and the February length.

#include "platform/system/Date.h"
#include "store/globalStuff.h"
#include "store/months.h"

#include <gtest/gtest.h>

namespace {

// Fixes the clock for one test and lets it run free again afterwards.
class FixedClock {
public:
    // The fixed time belongs to the clock as a whole, not to this object, so two of these alive at
    // once would overwrite each other.
    explicit FixedClock(const plat::Date &now) { plat::Clock::setFixed(now); }
    // Runs on every way out of the scope, so a fixed date cannot leak into later tests.
    ~FixedClock() { plat::Clock::clearFixed(); }
};

} // namespace

TEST(MonthTable, NamesAndCountsWithFebruaryAtItsLongest)
{
    // A common year, a leap year and a century year that is not leap: the table must say 29 for
    // February in all three.
    for (int year : {2009, 2008, 2100}) {
        FixedClock clock(plat::Date(year, 6, 15));
        globalStuff::LoadMosDays();
        const char *names[12] = {"January", "February", "March", "April", "May", "June", "July",
                                 "August", "September", "October", "November", "December"};
        const char *counts[12] = {"31", "29", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(globalStuff::monthDays[m][0], names[m]) << year << " " << m;
            EXPECT_EQ(globalStuff::monthDays[m][1], counts[m]) << year << " " << m;
        }
    }
}

TEST(DaylightTime, LabelsAndDifferenceOnTheChangeDates)
{
    // The difference is the hours Australia is ahead of New York: 14 with EDT and Australian
    // standard time (UTC-4 and UTC+10), 15 when both are on summer time, 16 with EST and
    // Australian summer time. Labels go by the whole day: March 8, 2009 is EDT from hour 0. The US
    // and UK summer labels last through the final day, but the difference already changes on it,
    // so November 1, 2009 reads EDT with 16. The Australian label changes on the day itself both
    // ways.
    struct Case {
        int y, m, d, hour;
        const char *na, *au, *uk;
        int diff;
    } const cases[] = {
        // 2009: US 8 Mar - 1 Nov, Australia standard 5 Apr - 4 Oct,
        // UK 29 Mar - 25 Oct.
        {2009, 1, 15, 12, "EST", "EDST", "GMT", 16},
        {2009, 3, 7, 12, "EST", "EDST", "GMT", 16},
        {2009, 3, 8, 0, "EDT", "EDST", "GMT", 15},
        {2009, 3, 28, 23, "EDT", "EDST", "GMT", 15},
        {2009, 3, 29, 12, "EDT", "EDST", "BST", 15},
        {2009, 4, 4, 23, "EDT", "EDST", "BST", 15},
        {2009, 4, 5, 12, "EDT", "EST", "BST", 14},
        {2009, 7, 1, 12, "EDT", "EST", "BST", 14},
        {2009, 10, 3, 23, "EDT", "EST", "BST", 14},
        {2009, 10, 4, 12, "EDT", "EDST", "BST", 15},
        {2009, 10, 25, 23, "EDT", "EDST", "BST", 15},
        {2009, 10, 26, 0, "EDT", "EDST", "GMT", 15},
        {2009, 11, 1, 23, "EDT", "EDST", "GMT", 16},
        {2009, 11, 2, 12, "EST", "EDST", "GMT", 16},
        {2009, 12, 31, 12, "EST", "EDST", "GMT", 16},
        // 2012, a leap year whose first Sunday of April is April 1:
        // US 11 Mar - 4 Nov, Australia standard 1 Apr - 7 Oct,
        // UK 25 Mar - 28 Oct.
        {2012, 3, 10, 12, "EST", "EDST", "GMT", 16},
        {2012, 3, 11, 12, "EDT", "EDST", "GMT", 15},
        {2012, 3, 25, 12, "EDT", "EDST", "BST", 15},
        {2012, 3, 31, 12, "EDT", "EDST", "BST", 15},
        {2012, 4, 1, 12, "EDT", "EST", "BST", 14},
        {2012, 10, 6, 12, "EDT", "EST", "BST", 14},
        {2012, 10, 7, 12, "EDT", "EDST", "BST", 15},
        {2012, 10, 28, 12, "EDT", "EDST", "BST", 15},
        {2012, 10, 29, 12, "EDT", "EDST", "GMT", 15},
        {2012, 11, 4, 12, "EDT", "EDST", "GMT", 16},
        {2012, 11, 5, 12, "EST", "EDST", "GMT", 16},
    };
    for (const Case &c : cases) {
        // The clock has to be fixed before LoadMosDays, which derives the labels and the
        // difference from the current date.
        FixedClock clock(plat::Date(c.y, c.m, c.d, c.hour, 30));
        globalStuff::LoadMosDays();
        const QString at = QStringLiteral("%1-%2-%3").arg(c.y).arg(c.m).arg(c.d);
        EXPECT_EQ(globalStuff::daylightTime[0], c.na) << at.toStdString();
        EXPECT_EQ(globalStuff::daylightTime[1], c.au) << at.toStdString();
        EXPECT_EQ(globalStuff::daylightTime[2], c.uk) << at.toStdString();
        EXPECT_EQ(globalStuff::timeDifferences, c.diff) << at.toStdString();
    }
}

TEST(DaylightTime, KeepsTheStartDaysLabelsUntilRebuilt)
{
    {
        // The labels are built on the last BST day; the inner scope then releases this clock
        // before the later one is set.
        FixedClock clock(plat::Date(2009, 10, 25, 23, 59));
        globalStuff::LoadMosDays();
    }
    FixedClock later(plat::Date(2009, 11, 2, 9, 0));
    // A rebuild on November 2 would give GMT and EST, as the table in the test above shows, so the
    // old labels prove that moving the clock alone changes nothing.
    EXPECT_EQ(globalStuff::daylightTime[2], "BST");
    EXPECT_EQ(globalStuff::daylightTime[0], "EDT");
}

TEST(IsLeap, EveryFourthYearWithoutTheCenturyRule)
{
    // The result is the length of February, not a flag. Only divisibility by four counts, so 1900
    // and 2100 give 29. The leading number of the text is used: 2012-03-01 counts as 2012 and
    // 2013xyz as 2013, which leaves a remainder of 1 and gives 28. Empty text and abc give 29, the
    // same as a year of zero would.
    struct Case {
        const char *year;
        int days;
    } const cases[] = {
        {"2008", 29}, {"2009", 28}, {"2000", 29}, {"2100", 29}, {"1900", 29},
        {"", 29}, {"abc", 29}, {"2010", 28}, {" 2012", 29}, {"2012-03-01", 29},
        {"2013xyz", 28},
    };
    for (const Case &c : cases)
        EXPECT_EQ(globalStuff::IsLeap(QString::fromLatin1(c.year)), c.days) << c.year;
}
