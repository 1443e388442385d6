// The chart window's paint: the canvas's period settings and titles, a
// month's trading days, the market flag, and today's fetched quote.

#include "WindowFixture.h"

#include "store/datetexts.h"

using namespace charttest;

namespace {

// Each test works on one open chart, setting the clock, period and year, painting, and then
// reading what the paint left in the canvas's fields. The clock has to be set before the paint,
// because the reference day and the latest trading day are derived from it. Quotes take a second
// path: rows in the main window's fetch list are matched to the chart during the paint and end up
// in updateValue.
class PaintTest : public ChartWindowTest {
protected:
    GraphWindow *g = nullptr;
    stockCanvasClass *c = nullptr;

    void SetUp() override
    {
        ChartWindowTest::SetUp();
        g = open(kAbc);
        ASSERT_NE(g, nullptr);
        c = g->stockCanvas;
    }
    // The year is written after the period because a change of period can itself raise or replace
    // the year. In the other order the paint might see a different year from the one asked for.
    void show(int period, int year)
    {
        g->PUMtime->setCurrentIndex(period);
        g->year->setText(QString::number(year));
        paint(g);
    }
};

} // namespace

TEST_F(PaintTest, EachYearlyPeriodSetsItsTitleDivisionsAndLoad)
{
    // Twelve divisions are expected for each charted year, so three years give 36. The load starts
    // in 2008 minus the period index: period 2 begins in 2006.
    struct Case {
        int period;
        QString title;
        int xSeg, align;
        int firstYear;
    } const cases[] = {
        {0, "2008", 12, 1, 2008},
        {1, "2007 and 2008", 24, 1, 2007},
        {2, "2006, 2007 and 2008", 36, 1, 2006},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.period);
        show(k.period, 2008);
        EXPECT_EQ(c->popChoice, k.period);
        EXPECT_EQ(c->titleText, k.title);
        EXPECT_EQ(c->xSeg, k.xSeg);
        EXPECT_EQ(c->align, k.align);
        EXPECT_TRUE(c->monthLabel);
        ASSERT_TRUE(c->stockDate);
        EXPECT_EQ(c->stockDate->Year(), 2008);
        EXPECT_EQ(c->stockDate->Month(), 6);
        ASSERT_FALSE(c->stockDop.empty());
        // The dates are stored as total seconds, so the first one is turned back into a date to
        // show that the load reaches the earliest year.
        plat::Date first;
        first.setTotalSeconds(qint64(c->stockDop.front()));
        EXPECT_EQ(first.Year(), k.firstYear);
    }
}

TEST_F(PaintTest, YearToDateOnASundayEndsOnTheFridayBefore)
{
    // The 16th is a Sunday, so the reference day moves back two days to Friday the 14th. The title
    // is then that date rather than a year.
    clock->set(plat::Date(2024, 6, 16, 10, 30));
    show(3, 2024);
    EXPECT_EQ(c->popChoice, 3);
    EXPECT_EQ(c->align, 2);
    EXPECT_EQ(c->xSeg, 12);
    EXPECT_EQ(c->titleText, QStringLiteral("Fri, Jun 14, 2024"));
    ASSERT_TRUE(c->stockDate);
    EXPECT_EQ(c->stockDate->Day(), 14);
}

TEST_F(PaintTest, AMonthListsItsTradingDaysWithHolidaysInOrOut)
{
    struct Case {
        int month, year;
        QString holidays;
        QString last;
        // The count fixes three results: the day labels, the value slots, and the divisions, which
        // are one fewer. February 2008 has 21 trading days and therefore 20 divisions.
        int count;
    } const cases[] = {
        {2, 2008, "1", "29", 21},  // a leap February ends on a Friday
        {2, 2009, "1", "27", 20},  // the 28th is a Saturday
        {7, 2024, "1", "31", 23},  // Independence Day counted
        {7, 2024, "0", "31", 22},  // and left out
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(k.month).arg(k.year).arg(k.holidays).toStdString());
        globalStuff::holidays = k.holidays;
        // Months follow the four yearly periods in the menu, so July is index 10. The canvas's
        // popChoice is 4 whichever month is chosen.
        show(3 + k.month, k.year);
        EXPECT_EQ(c->popChoice, 4);
        EXPECT_FALSE(c->monthLabel);
        EXPECT_EQ(c->titleText, g->PUMtime->currentText() + QStringLiteral("  ") + QString::number(k.year));
        EXPECT_EQ(c->daysofMonths.size(), k.count);
        EXPECT_EQ(c->daysofMonths.last(), k.last);
        EXPECT_EQ(c->xSeg, k.count - 1);
        EXPECT_EQ(c->stockValue.size(), size_t(k.count));
        // The list matches whole entries, so "14" or "24" doesn't count as "4". In both Februaries
        // the 4th is a weekday and must be listed; in July 2024 it depends on the holiday setting.
        EXPECT_EQ(c->daysofMonths.contains(QStringLiteral("4")), k.month != 7 || k.holidays == "1");
    }
}

TEST_F(PaintTest, AMonthKeepsTheReferenceDaysDayAndTimeWithinTheMonth)
{
    // The clock's day is the 31st so that a shorter month has to cut it down. March keeps 31,
    // April gets 30, and the time 15:45 survives both.
    clock->set(plat::Date(2024, 5, 31, 15, 45));
    show(0, 2008);
    show(3 + 3, 2008); // March
    EXPECT_EQ(c->stockDate->SQLDateTime(), QStringLiteral("2008-03-31 15:45:00"));
    show(3 + 4, 2008); // April has no 31st
    EXPECT_EQ(c->stockDate->SQLDateTime(), QStringLiteral("2008-04-30 15:45:00"));
}

TEST_F(PaintTest, TheFlagFollowsThePreference)
{
    globalStuff::mapleleaf = {ChartWindowTest::grabbed(g->bv), QImage()};
    globalStuff::starsstripes = {QImage(3, 3, QImage::Format_RGB32), QImage()};
    // With the preference off, a paint must leave the earlier flag alone rather than clear it, so
    // the flag is remembered for comparison.
    const QImage before = c->stockFlag;
    globalStuff::FlagsOn = false;
    show(0, 2024);
    EXPECT_EQ(c->stockFlag, before);
    globalStuff::FlagsOn = true;
    show(0, 2024);
    EXPECT_EQ(c->stockFlag, globalStuff::starsstripes[0]);
}

TEST_F(PaintTest, TodaysQuoteOnlyForTheLatestTradingDaysPosting)
{
    // A quote shows when its posting date is the latest trading day up to today, that day lies in
    // the charted year, and the caption names the equity. On Saturday 15 June the latest trading
    // day is Friday the 14th, so Friday's posting counts; on Monday the 17th it no longer does. A
    // leading star or a " * 12" ending on the caption doesn't prevent a match.
    struct Case {
        const char *name;
        plat::Date today;
        int year;
        QString title;
        QString posted;
        bool shown;
    } const cases[] = {
        {"today", plat::Date(2024, 6, 12, 10), 2024, "ABC Corp", "12JUN2024", true},
        {"yesterday's posting", plat::Date(2024, 6, 12, 10), 2024, "ABC Corp", "11JUN2024", false},
        {"another year charted", plat::Date(2024, 6, 12, 10), 2023, "ABC Corp", "12JUN2024", false},
        {"Friday's quote on Saturday", plat::Date(2024, 6, 15, 10), 2024, "ABC Corp", "14JUN2024", true},
        {"Friday's quote on Monday", plat::Date(2024, 6, 17, 10), 2024, "ABC Corp", "14JUN2024", false},
        {"latest trading day last year", plat::Date(2023, 1, 1, 10), 2023, "ABC Corp", "30DEC2022", false},
        {"not a date", plat::Date(2024, 6, 12, 10), 2024, "ABC Corp", "", false},
        {"two-digit suffix", plat::Date(2024, 6, 12, 10), 2024, "ABC Corp * 12", "12JUN2024", true},
        {"one-digit suffix", plat::Date(2024, 6, 12, 10), 2024, "ABC Corp * 3", "12JUN2024", true},
        {"starred caption", plat::Date(2024, 6, 12, 10), 2024, "*ABC Corp", "12JUN2024", true},
        {"caption of another equity", plat::Date(2024, 6, 12, 10), 2024, "XYZ Corp", "12JUN2024", false},
    };
    // The quote is refreshed while the update tab is in front, so the cases need that tab.
    showUpdateTab();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        w->fetchLB->DeleteAllRows();
        fetchRow(QStringLiteral("ABC Corp Last Trade: 12.50"), kAbc, "2", k.posted, "12.50", "14.00", "9.00");
        clock->set(k.today);
        c->winTitle = k.title;
        g->year->setText(QString::number(k.year));
        paint(g);
        // The second paint shows that the four values are replaced, not appended to those of the
        // first.
        paint(g);
        EXPECT_EQ(c->updateValue, k.shown ? (std::vector<double>{12.5, 5000, 14, 9}) : std::vector<double>{});
    }
}

TEST_F(PaintTest, TheFirstRowOfTheEquityWhoseTextMatchesIsTaken)
{
    showUpdateTab();
    w->fetchLB->DeleteAllRows();
    // The rows separate the conditions: the first has the right text but another id, the second
    // the right id but other text. The third meets both and wins over the fourth, which also
    // matches but comes later.
    fetchRow(QStringLiteral("ABC Corp Last Trade: 1.00"), kDef, "2", "12JUN2024", "1.00", "2.00", "0.50");
    fetchRow(QStringLiteral("Other text"), kAbc, "2", "12JUN2024", "2.00", "3.00", "1.00");
    fetchRow(QStringLiteral("ABC Corp Last Trade: 3.00"), kAbc, "2", "12JUN2024", "3.00", "4.00", "2.00");
    fetchRow(QStringLiteral("ABC Corp Last Trade: 4.00"), kAbc, "2", "12JUN2024", "4.00", "5.00", "3.00");
    paint(g);
    EXPECT_EQ(c->updateValue, (std::vector<double>{3, 5000, 4, 2}));
    // On the portfolio tab the quote is left as the last paint made it.
    w->equityTP->setCurrentIndex(0);
    // With the list emptied, a fresh lookup would lose the quote. Unchanged values therefore prove
    // that the paint didn't consult the list on this tab.
    w->fetchLB->DeleteAllRows();
    paint(g);
    EXPECT_EQ(c->updateValue, (std::vector<double>{3, 5000, 4, 2}));
}
