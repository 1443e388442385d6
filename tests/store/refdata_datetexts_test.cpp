// The short date and time texts, the month of a quoted date text and the
// small helpers beside them.

#include "platform/system/Date.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"
#include "store/months.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

class DateTexts : public ::testing::Test {
protected:
    // Rebuilds the global month table before each test, so the date tests pass in any order or
    // when run alone.
    void SetUp() override { globalStuff::LoadMosDays(); }
};

} // namespace

TEST_F(DateTexts, AbbreviatedDate)
{
    // The hour varies from row to row and the minute is fixed at 15, yet neither may show in the
    // text. Days below ten carry no leading zero.
    struct Case {
        int y, m, d, hour;
        const char *text;
    } const cases[] = {
        {2008, 1, 5, 0, "Sat, Jan 5, 2008"},
        {2008, 12, 31, 23, "Wed, Dec 31, 2008"},
        {2009, 2, 1, 12, "Sun, Feb 1, 2009"},
        {2008, 2, 29, 9, "Fri, Feb 29, 2008"},
        {2012, 5, 14, 9, "Mon, May 14, 2012"},
        {2011, 9, 20, 9, "Tue, Sep 20, 2011"},
        {2010, 6, 10, 9, "Thu, Jun 10, 2010"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(globalStuff::MakeAbbreviatedDate(plat::Date(c.y, c.m, c.d, c.hour, 15)), c.text);
}

TEST_F(DateTexts, AbbreviatedTimeOnTheTwelveHourClock)
{
    // Hours 0 and 12 both print as 12 and differ only in am and pm, while 13 prints as 1. Minutes
    // are padded to two digits but hours are not, and the 42 seconds passed below are dropped
    // without rounding.
    struct Case {
        int hour, minute;
        const char *text;
    } const cases[] = {
        {0, 0, "12:00am"}, {0, 5, "12:05am"}, {1, 0, "1:00am"}, {9, 5, "9:05am"},
        {10, 0, "10:00am"}, {11, 59, "11:59am"}, {12, 0, "12:00pm"}, {12, 30, "12:30pm"},
        {13, 7, "1:07pm"}, {16, 30, "4:30pm"}, {23, 59, "11:59pm"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(globalStuff::MakeAbbreviatedTime(plat::Date(2008, 1, 5, c.hour, c.minute, 42)), c.text)
            << c.hour << ":" << c.minute;
}

TEST_F(DateTexts, MonthOfADayMonthText)
{
    // A match needs a two-digit day, at most a space, then a three-letter month in any case; the
    // year may be missing. Zero means no month was recognised. The day is checked against the
    // longest form of the month, so 29 Feb 09 still gives 2 although 2009 has 28 days, while 30
    // Feb and 31 Apr give 0.
    struct Case {
        const char *text;
        int month;
    } const cases[] = {
        {"05Jan08", 1}, {"05 Jan 08", 1}, {"05 JAN 2008", 1}, {"12dec", 12}, {"05Jan", 1},
        {"30 apr 08", 4}, {"31 Apr 08", 0}, {"00 Mar 08", 0}, {"", 0},
        {"29 Feb 09", 2}, {"29 Feb 08", 2}, {"30 Feb 08", 0},
        {"5 Jan 08", 0}, {"05-Jan-08", 0}, {"05Ja", 0}, {"05", 0},
        {"15 sep 2010", 9}, {"01Nov", 11}, {"31 Oct 2009", 10}, {"31 Nov 2009", 0},
        {"xxJan08", 0}, {"05Foo08", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(globalStuff::DateParsing(QString::fromLatin1(c.text)), c.month) << c.text;
}

TEST(Counters, IncrementAndDecrementInPlace)
{
    // Both helpers change their argument in place, so one variable runs through the steps: 10 + 5
    // = 15, 15 - 20 = -5, -5 + -3 = -8.
    qint32 v = 10;
    globalStuff::DollarIncrement(v, 5);
    EXPECT_EQ(v, 15);
    globalStuff::DollarDecrement(v, 20);
    EXPECT_EQ(v, -5);
    globalStuff::DollarIncrement(v, -3);
    EXPECT_EQ(v, -8);
    // Going past the largest value must wrap round to the smallest. Plain signed addition leaves
    // that case undefined in C++, so the wrap has to survive any rewrite of the helper.
    qint32 top = std::numeric_limits<qint32>::max();
    globalStuff::DollarIncrement(top, 1);
    EXPECT_EQ(top, std::numeric_limits<qint32>::min());
}

TEST(Option, ChoosesByTheCondition)
{
    EXPECT_EQ(globalStuff::Option(true, 3, 7), 3);
    EXPECT_EQ(globalStuff::Option(false, 3, 7), 7);
    // With mixed argument types the result must take the common type; returning the type of the
    // first argument would cut 2.5 down to 2.
    EXPECT_DOUBLE_EQ(globalStuff::Option(false, 3, 2.5), 2.5);
    EXPECT_EQ(globalStuff::Option(true, QColor(Qt::red), QColor(Qt::blue)), QColor(Qt::red));
    EXPECT_EQ(globalStuff::Option(false, QStringLiteral("a"), QStringLiteral("b")), "b");
}
