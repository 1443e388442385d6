// The market table, the holiday calendars of the four market groups and the
// trading-day test.

#include "store/globalStuff.h"
#include "store/markets.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Holds the holiday choice for one test and puts the previous one back.
class HolidayChoice {
public:
    explicit HolidayChoice(const QString &tokens) : m_saved(globalStuff::holidays)
    {
        globalStuff::holidays = tokens;
    }
    ~HolidayChoice() { globalStuff::holidays = m_saved; }

private:
    QString m_saved;
};

// Day of the year and weekday (1 = Sunday) from Qt's own calendar, so the
// test does not lean on the date type the builder uses.
struct Day {
    int doy;
    int dow;
    int year;
};

Day dayOf(int y, int m, int d)
{
    const QDate date(y, m, d);
    return {date.dayOfYear(), date.dayOfWeek() % 7 + 1, y};
}

// "X" where the market (index 0 to 7) is closed, "." where it trades.
QString closedMarkets(const Day &day)
{
    QString marks;
    for (int market = 0; market < 8; ++market)
        marks += globalStuff::FilterDays(day.doy, day.dow, day.year, market, QString()) ? u'.' : u'X';
    return marks;
}

// A day and the markets it is closed for, as closedMarkets writes them.
struct ClosedCase {
    int y, m, d;
    const char *closed;
    const char *what;
};

void expectClosed(std::initializer_list<ClosedCase> cases)
{
    for (const ClosedCase &c : cases)
        EXPECT_EQ(closedMarkets(dayOf(c.y, c.m, c.d)).toStdString(), c.closed) << c.y << "-" << c.m << "-" << c.d << " " << c.what;
}

class TradingDays : public ::testing::Test {
protected:
    void SetUp() override { globalStuff::LoadHolidays(); }
    HolidayChoice excluded{QStringLiteral("0 0 0 0 0 0 0")};
};

} // namespace

TEST(Markets, TableHoldsSuffixesAndExchangeNames)
{
    globalStuff::LoadMarkets();
    const QStringList suffixes = {"-T", "-X", "-N", "-A", "-Q", "-Q2", ".AX", ".L"};
    const QStringList names = {
        "TSX - Toronto Stock Exchange", "TSX Venture Exchange",
        "NYSE - New York Stock Exchange", "AMEX - American Stock Exchange",
        "Nasdaq  - NM", "Nasdaq  - SC",
        "ASX - Australian Securities Exchange", "LSE - London Stock Exchange"};
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(globalStuff::marketCode[0][m], suffixes[m]) << m;
        EXPECT_EQ(globalStuff::marketCode[1][m], names[m]) << m;
    }
    EXPECT_EQ(globalStuff::marketCode[1][4].size(), 12);
    EXPECT_EQ(globalStuff::marketCode[1][5].size(), 12);

    globalStuff::LoadMarkets();
    EXPECT_EQ(globalStuff::marketCode[0][5], "-Q2");
}

TEST_F(TradingDays, HolidaysOfEachGroupAreClosed)
{
    //            markets: 0 TSX, 1 Venture, 2-5 US, 6 ASX, 7 LSE
    expectClosed({
        {2008, 1, 1, "XXXXXXXX", "New Year's Day"},
        {2008, 1, 21, "..XXXX..", "third Monday of January (US)"},
        {2008, 1, 28, "......X.", "Australia Day on a Saturday moves to Monday"},
        {2008, 2, 18, "XXXXXX..", "third Monday of February (Family Day, Presidents' Day)"},
        {2004, 2, 16, "..XXXX..", "Presidents' Day; no Family Day before 2008"},
        {2008, 3, 21, "XXXXXXXX", "Good Friday"},
        {2008, 3, 24, "......XX", "Easter Monday"},
        {2008, 4, 25, "......X.", "ANZAC Day"},
        {2008, 5, 5, ".......X", "early May bank holiday"},
        {2009, 5, 4, ".......X", "early May bank holiday"},
        {2008, 5, 19, "XX......", "Monday among May 18-24"},
        {2010, 5, 24, "XX......", "May 24 itself a Monday"},
        {2015, 5, 18, "XX......", "May 18 itself a Monday"},
        {2008, 5, 26, "..XXXX.X", "last Monday of May"},
        {2009, 5, 25, "..XXXX.X", "last Monday of May"},
        {2008, 6, 9, "......X.", "second Monday of June"},
        {2008, 7, 1, "XX......", "Canada Day"},
        {2017, 7, 3, "XX......", "Canada Day on a Saturday"},
        {2018, 7, 2, "XX......", "Canada Day on a Sunday"},
        {2008, 7, 4, "..XXXX..", "Independence Day"},
        {2009, 7, 3, "..XXXX..", "Independence Day on a Saturday moves to Friday"},
        {2010, 7, 5, "..XXXX..", "Independence Day on a Sunday moves to Monday"},
        {2008, 8, 4, "XX......", "Civic Holiday"},
        {2008, 8, 25, ".......X", "summer bank holiday"},
        {2008, 9, 1, "XXXXXX..", "Labour Day"},
        {2008, 10, 13, "XX......", "Canadian Thanksgiving"},
        {2008, 11, 27, "..XXXX..", "US Thanksgiving"},
        {2012, 11, 22, "..XXXX..", "US Thanksgiving"},
        {2008, 12, 25, "XXXXXXXX", "Christmas Day, day 360 of a leap year"},
        {2009, 12, 25, "XXXXXXXX", "Christmas Day, day 359 of a common year"},
        {2008, 12, 26, "XX....XX", "Boxing Day"},
        {2009, 12, 28, "XX....XX", "Boxing Day on a Saturday moves to Monday"},
        {2007, 1, 2, "..XXXX..", "one-off closure of 2007"},
        {2012, 1, 2, "XXXXXXXX", "New Year's Day on a Sunday"},
        {2006, 1, 2, "XXXXXXXX", "New Year's Day on a Sunday"},
        {2011, 1, 3, "XX....XX", "New Year's Day on a Saturday: not moved in the US"},
        {2014, 1, 27, "......X.", "Australia Day on a Sunday"},
        {2010, 4, 26, "......X.", "ANZAC Day on a Sunday"},
        {2010, 12, 27, "XX....XX", "Christmas on a Saturday moves to Monday, in the US to Friday"},
        {2010, 12, 28, "XX....XX", "Boxing Day from a Sunday moves to Tuesday"},
        {2021, 12, 27, "XX....XX", "Christmas on a Saturday moves to Monday, in the US to Friday"},
        {2021, 12, 28, "XX....XX", "Boxing Day from a Sunday moves to Tuesday"},
        {2011, 12, 26, "XXXXXXXX", "Christmas on a Sunday, Boxing Day unmoved"},
        {2016, 12, 26, "XXXXXXXX", "Christmas on a Sunday, Boxing Day unmoved"},
        {2004, 4, 9, "XXXXXXXX", "Good Friday in the first year"},
        {2004, 4, 12, "......XX", "Easter Monday in the first year"},
        {2028, 4, 14, "XXXXXXXX", "Good Friday in the last year"},
        {2028, 4, 17, "......XX", "Easter Monday in the last year"},
        {2028, 12, 25, "XXXXXXXX", "Christmas in the last year"},
        {2028, 12, 26, "XX....XX", "Boxing Day in the last year"},
    });
}

TEST_F(TradingDays, DaysNextToMovedHolidaysTrade)
{
    struct Case {
        int y, m, d;
        const char *what;
    } const cases[] = {
        {2008, 12, 24, "Christmas Eve"},
        {2010, 12, 31, "Friday before a Saturday New Year"},
        {2009, 4, 27, "Monday after a Saturday ANZAC Day"},
        {2008, 3, 25, "Tuesday after Easter"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(closedMarkets(dayOf(c.y, c.m, c.d)), "........") << c.y << "-" << c.m << "-" << c.d << " " << c.what;
}

// The days on which the exchanges' own calendars differ from the plain
// rules: how each group keeps Christmas on a weekend, Juneteenth, the New
// York exchanges' one-off closures and the first year of Family Day.
TEST_F(TradingDays, CalendarsFollowWhatTheExchangesDid)
{
    //            markets: 0 TSX, 1 Venture, 2-5 US, 6 ASX, 7 LSE
    expectClosed({
        {2004, 12, 24, "..XXXX..", "Christmas on a Saturday: the US closes the Friday before"},
        {2010, 12, 24, "..XXXX..", "Christmas on a Saturday: the US closes the Friday before"},
        {2021, 12, 24, "..XXXX..", "Christmas on a Saturday: the US closes the Friday before"},
        {2027, 12, 24, "..XXXX..", "Christmas on a Saturday: the US closes the Friday before"},
        {2004, 12, 27, "XX....XX", "Monday after a Saturday Christmas: the US trades"},
        {2010, 12, 27, "XX....XX", "Monday after a Saturday Christmas: the US trades"},
        {2021, 12, 27, "XX....XX", "Monday after a Saturday Christmas: the US trades"},
        {2027, 12, 27, "XX....XX", "Monday after a Saturday Christmas: the US trades"},
        {2004, 12, 31, "........", "New Year's Day on a Saturday: not kept in the US"},
        {2010, 12, 31, "........", "New Year's Day on a Saturday: not kept in the US"},
        {2021, 12, 31, "........", "New Year's Day on a Saturday: not kept in the US"},
        {2022, 1, 3, "XX....XX", "New Year's Day on a Saturday: Monday outside the US"},
        {2021, 6, 18, "........", "no Juneteenth before 2022"},
        {2022, 6, 20, "..XXXX..", "Juneteenth on a Sunday: the Monday after"},
        {2023, 6, 19, "..XXXX..", "Juneteenth"},
        {2024, 6, 19, "..XXXX..", "Juneteenth"},
        {2025, 6, 19, "..XXXX..", "Juneteenth"},
        {2026, 6, 19, "..XXXX..", "Juneteenth"},
        {2027, 6, 18, "..XXXX..", "Juneteenth on a Saturday: the Friday before"},
        {2028, 6, 19, "..XXXX..", "Juneteenth"},
        {2004, 6, 11, "..XXXX..", "US closure"},
        {2007, 1, 2, "..XXXX..", "US closure"},
        {2012, 10, 29, "..XXXX..", "US closure"},
        {2012, 10, 30, "..XXXX..", "US closure"},
        {2018, 12, 5, "..XXXX..", "US closure"},
        {2025, 1, 9, "..XXXX..", "US closure"},
        {2005, 12, 26, "XXXXXXXX", "Christmas on a Sunday: the Monday after"},
        {2005, 12, 27, "XX....XX", "Christmas on a Sunday: Boxing Day on the Tuesday"},
        {2011, 12, 27, "XX....XX", "Christmas on a Sunday: Boxing Day on the Tuesday"},
        {2016, 12, 27, "XX....XX", "Christmas on a Sunday: Boxing Day on the Tuesday"},
        {2022, 12, 27, "XX....XX", "Christmas on a Sunday: Boxing Day on the Tuesday"},
        {2004, 2, 16, "..XXXX..", "no Family Day before 2008"},
        {2005, 2, 21, "..XXXX..", "no Family Day before 2008"},
        {2006, 2, 20, "..XXXX..", "no Family Day before 2008"},
        {2007, 2, 19, "..XXXX..", "no Family Day before 2008"},
        {2008, 2, 18, "XXXXXX..", "Family Day from 2008"},
    });
}

// The London and Australian exchanges' own closures and the holidays they
// kept on another day: the rule's day of a moved holiday trades and the day
// it moved to closes. London's 2022 has four such days besides its usual
// holidays.
TEST_F(TradingDays, LondonAndAustraliaKeepTheirExchangesOwnDays)
{
    //            markets: 0 TSX, 1 Venture, 2-5 US, 6 ASX, 7 LSE
    expectClosed({
        {2011, 4, 29, ".......X", "royal wedding"},
        {2012, 5, 28, "..XXXX..", "spring bank holiday moved: London trades on Memorial Day"},
        {2012, 6, 4, ".......X", "spring bank holiday moved to June 4"},
        {2012, 6, 5, ".......X", "jubilee"},
        {2012, 5, 7, ".......X", "early May bank holiday of 2012 unmoved"},
        {2020, 5, 4, "........", "early May bank holiday moved: London trades"},
        {2020, 5, 8, ".......X", "early May bank holiday moved to VE Day"},
        {2020, 5, 25, "..XXXX.X", "spring bank holiday of 2020 unmoved"},
        {2022, 5, 2, ".......X", "early May bank holiday of 2022 unmoved"},
        {2022, 5, 30, "..XXXX..", "spring bank holiday moved: London trades on Memorial Day"},
        {2022, 6, 2, ".......X", "spring bank holiday moved to June 2"},
        {2022, 6, 3, ".......X", "jubilee"},
        {2022, 8, 29, ".......X", "summer bank holiday of 2022"},
        {2022, 9, 19, ".......X", "state funeral"},
        {2023, 5, 1, ".......X", "early May bank holiday of 2023"},
        {2023, 5, 8, ".......X", "coronation"},
        {2011, 4, 25, "......XX", "Easter Monday and ANZAC Day on one day"},
        {2011, 4, 26, "......X.", "ANZAC Day on Easter Monday: the Tuesday after closes"},
        {2022, 9, 22, "......X.", "national day of mourning"},
        {2022, 4, 25, "......X.", "ANZAC Day of 2022"},
    });
}

TEST_F(TradingDays, WeekendsNeverTradeWhateverTheChoiceYearOrMarket)
{
    for (const QString &choice : {QStringLiteral("0 0"), QStringLiteral("1 0"), QString()}) {
        HolidayChoice held(choice);
        for (int year : {2003, 2004, 2010, 2028, 2029, 1990}) {
            for (int market = -1; market <= 8; ++market) {
                EXPECT_FALSE(globalStuff::FilterDays(10, 1, year, market, "x")) << year << " " << market;
                EXPECT_FALSE(globalStuff::FilterDays(16, 7, year, market, "x")) << year << " " << market;
            }
        }
    }
}

TEST_F(TradingDays, HolidaysCountOnlyWhileExcluded)
{
    const Day civic = dayOf(2008, 8, 4);
    EXPECT_EQ(closedMarkets(civic), "XX......");
    {
        HolidayChoice notExcluded(QStringLiteral("1 0 0 0 0 0 0"));
        EXPECT_EQ(closedMarkets(civic), "........");
        EXPECT_EQ(closedMarkets(dayOf(2008, 12, 25)), "........");
    }
    {
        HolidayChoice none{QString()};
        EXPECT_EQ(closedMarkets(dayOf(2008, 12, 25)), "........");
    }
    EXPECT_EQ(closedMarkets(dayOf(2008, 12, 25)), "XXXXXXXX");
}

TEST_F(TradingDays, YearsAndMarketsOutsideTheCalendarHaveNoHolidays)
{
    // January 26, 2029 has the day number of Australia Day 2004; a lookup
    // that ran past a group's own 25 years would find it in the next group.
    EXPECT_EQ(closedMarkets(dayOf(2029, 1, 26)), "........");
    EXPECT_EQ(closedMarkets(dayOf(2003, 12, 25)), "........");
    EXPECT_EQ(closedMarkets(dayOf(2029, 1, 1)), "........");
    EXPECT_EQ(closedMarkets(dayOf(1979, 1, 1)), "........");
    const Day christmas = dayOf(2008, 12, 25);
    for (int market : {-1, 8, 99, -1000}) {
        EXPECT_TRUE(globalStuff::FilterDays(christmas.doy, christmas.dow, 2008, market, QString())) << market;
    }
}

TEST_F(TradingDays, EmptyCalendarHasNoHolidays)
{
    const auto built = globalStuff::holidaySched;
    for (auto &slot : globalStuff::holidaySched)
        std::fill(slot.begin(), slot.end(), 0);
    EXPECT_EQ(closedMarkets(dayOf(2008, 12, 25)), "........");
    EXPECT_EQ(closedMarkets(dayOf(2008, 1, 1)), "........");
    // Nor the exchanges' own closures.
    EXPECT_EQ(closedMarkets(dayOf(2012, 10, 29)), "........");
    EXPECT_EQ(closedMarkets(dayOf(2022, 9, 19)), "........");
    EXPECT_EQ(closedMarkets(dayOf(2022, 9, 22)), "........");
    globalStuff::holidaySched = built;
}

TEST(HolidayCalendar, RowsFollowTheSlotLayout)
{
    globalStuff::LoadHolidays();
    const auto &h = globalStuff::holidaySched;
    // 2011 (row 7 of each group): January 1 is a Saturday.
    EXPECT_EQ(h[0][7], 3);       // Toronto: Monday January 3
    EXPECT_EQ(h[0][25 + 7], 0);  // New York: dropped
    EXPECT_EQ(h[0][50 + 7], 3);  // Australia
    EXPECT_EQ(h[0][75 + 7], 3);  // London
    // Slots without a holiday.
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(h[7][i], 0) << i;
        for (int slot : {6, 7, 10}) {
            EXPECT_EQ(h[slot][50 + i], 0) << slot << " " << i;
            EXPECT_EQ(h[slot][75 + i], 0) << slot << " " << i;
        }
    }
    // ANZAC Day 2009 is a Saturday: no holiday. 2010 is a Sunday: Monday.
    EXPECT_EQ(h[4][50 + 5], 0);
    EXPECT_EQ(h[4][50 + 6], 116);
    // Christmas on a Sunday (2011): slot 8 holds Monday December 26, slot 9
    // Boxing Day on Tuesday December 27.
    EXPECT_EQ(h[8][7], 360);
    EXPECT_EQ(h[9][7], 361);
    // New York: slot 9 Juneteenth from 2022; the exchanges' own closures
    // are kept apart from the slots, so slot 10 stays empty.
    EXPECT_EQ(h[9][25 + 17], 0);      // 2021: no Juneteenth yet
    EXPECT_EQ(h[9][25 + 21], 170);    // 2025-06-19
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(h[10][25 + i], 0) << i;
        if (i < 18) {
            EXPECT_EQ(h[9][25 + i], 0) << i;
        }
    }
    // Easter Monday is Good Friday plus three in both groups that keep it.
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(h[2][50 + i], h[1][50 + i] + 3) << i;
        EXPECT_EQ(h[2][75 + i], h[1][i] + 3) << i;
    }
}
