// Periods, years and months: the period menu's change and its flags, the
// year arrows' steps and wraps, the periods' floors, and the month arrows.

#include "WindowFixture.h"

#include "platform/ui/UpDownArrows.h"

#include <QTest>

using namespace charttest;

namespace {

// The tests work the window through its own controls: the period menu, the year field and two
// pairs of arrows, sb2 for years and sb1 for months. Setting the menu's index from code runs the
// same handler as a user's choice, and that handler may change the year, the size and the flags.
// Setup steps therefore have an order: clock, then period, then year.
class PeriodTest : public ChartWindowTest {
protected:
    GraphWindow *g = nullptr;

    void SetUp() override
    {
        ChartWindowTest::SetUp();
        g = open(kAbc);
        ASSERT_NE(g, nullptr);
    }
    // The click position picks the direction: near the top of the control steps up, and the lower
    // one at y = 20 steps down.
    static void up(plat::UpDownArrows *a) { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(6, 3)); }
    static void down(plat::UpDownArrows *a) { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(6, 20)); }
};

} // namespace

TEST_F(PeriodTest, YearStepsWrapBetweenThePeriodsLowestAndHighestYears)
{
    // The highest year is the one after the clock's, but no later than 2028: a clock in 2009 wraps
    // down from 2004 to 2010, while one in 2030 wraps to 2028. The lowest is 2004 for one year and
    // for months, 2005 for periods 1 and 3, and 2006 for period 2.
    struct Case {
        int period, clockYear, from;
        bool next;
        int to;
    } const cases[] = {
        {0, 2009, 2004, false, 2010}, {0, 2009, 2010, true, 2004},  {0, 2009, 2008, true, 2009},
        {2, 2024, 2006, false, 2025}, {2, 2024, 2025, true, 2006},  {1, 2024, 2005, false, 2025},
        {3, 2024, 2005, false, 2025}, {3, 2024, 2006, false, 2005}, {5, 2024, 2004, false, 2025},
        {0, 2027, 2028, true, 2004},  {0, 2027, 2027, true, 2028},  {0, 2030, 2004, false, 2028},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.period).arg(k.from).arg(k.next).toStdString());
        clock->set(plat::Date(k.clockYear, 6, 12, 10));
        g->PUMtime->setCurrentIndex(k.period);
        // The year goes in after the period, which could otherwise raise a low starting value such
        // as 2004.
        g->year->setText(QString::number(k.from));
        k.next ? up(g->sb2) : down(g->sb2);
        EXPECT_EQ(g->year->text(), QString::number(k.to));
        // A step has to reach the canvas and the published details as well as the field, or they
        // would describe different years.
        EXPECT_EQ(g->stockCanvas->stockYear, QString::number(k.to));
        EXPECT_EQ(globalStuff::graphinfo.value(4), QString::number(k.to));
        EXPECT_EQ(g->PUMtime->currentIndex(), k.period);
        EXPECT_TRUE(g->keepsSize());
        EXPECT_TRUE(g->loadRequested());
    }
}

TEST_F(PeriodTest, PeriodsRaiseTheYearToTheirFloorUnlessZoomed)
{
    g->PUMtime->setCurrentIndex(0);
    g->year->setText(QStringLiteral("2004"));
    g->PUMtime->setCurrentIndex(2);
    // Choosing this period raises the year to 2007, yet the arrows may still go one lower, to
    // 2006, before they wrap.
    EXPECT_EQ(g->year->text(), QStringLiteral("2007"));
    down(g->sb2);
    EXPECT_EQ(g->year->text(), QStringLiteral("2006"));
    down(g->sb2);
    EXPECT_EQ(g->year->text(), QStringLiteral("2025"));

    for (const auto &[period, floor] : {std::pair{1, "2006"}, std::pair{3, "2005"}}) {
        g->PUMtime->setCurrentIndex(0);
        g->year->setText(QStringLiteral("2004"));
        g->PUMtime->setCurrentIndex(period);
        EXPECT_EQ(g->year->text(), QString::fromLatin1(floor));
    }
    // A zoomed month view keeps its size through month changes; a yearly
    // period clears the zoom before it sizes the window and raises the year.
    g->PUMtime->setCurrentIndex(0);
    g->year->setText(QStringLiteral("2004"));
    g->PUMtime->setCurrentIndex(4);
    g->Event_Maximize();
    // The size is set by hand to one that no period would choose, so finding it again proves that
    // the month change left the window alone.
    g->resize(1500, 900);
    g->PUMtime->setCurrentIndex(6);
    EXPECT_TRUE(g->keepsSize());
    EXPECT_EQ(g->size(), QSize(1500, 900));
    g->PUMtime->setCurrentIndex(1);
    EXPECT_EQ(g->year->text(), QStringLiteral("2006"));
    EXPECT_EQ(g->size(), QSize(1200, 687));
}

TEST_F(PeriodTest, MonthViewFlagsFollowTheChoices)
{
    g->PUMtime->setCurrentIndex(1);
    g->Event_Maximize();
    ASSERT_TRUE(g->keepsSize());
    // Entering the months from a yearly period drops the kept size, even right after maximizing.
    // Going from one month to another doesn't, as the April step below shows.
    g->PUMtime->setCurrentIndex(3 + 3); // March
    EXPECT_FALSE(g->keepsSize());
    EXPECT_TRUE(g->OnOnce);
    EXPECT_TRUE(g->sb1->isEnabled());
    up(g->sb2); // a year step keeps the size
    EXPECT_TRUE(g->keepsSize());
    g->PUMtime->setCurrentIndex(3 + 4); // April
    EXPECT_TRUE(g->keepsSize());
    EXPECT_TRUE(g->OnOnce);
    g->PUMtime->setCurrentIndex(0);
    EXPECT_FALSE(g->keepsSize());
    EXPECT_FALSE(g->OnOnce);
    EXPECT_FALSE(g->sb1->isEnabled());
}

TEST_F(PeriodTest, MonthArrowsWrapWithinTheYear)
{
    g->year->setText(QStringLiteral("2020"));
    g->PUMtime->setCurrentIndex(15); // December
    // Months fill indexes 4 to 15, so a step up from December must land on 4 and not on the yearly
    // periods at the top. The year isn't carried over either way.
    up(g->sb1);
    EXPECT_EQ(g->PUMtime->currentIndex(), 4);
    down(g->sb1);
    EXPECT_EQ(g->PUMtime->currentIndex(), 15);
    down(g->sb1);
    EXPECT_EQ(g->PUMtime->currentIndex(), 14);
    EXPECT_EQ(g->year->text(), QStringLiteral("2020"));
}

TEST_F(PeriodTest, YearToDateBeforeTheYearsFirstTradingDayShowsThePreviousYear)
{
    clock->set(plat::Date(2022, 1, 1, 10)); // a Saturday
    // The window opens at index 3, and the menu signals only real changes. Moving to 0 first makes
    // the later choice of 3 run the handler.
    g->PUMtime->setCurrentIndex(0);
    g->year->setText(QStringLiteral("2022"));
    g->PUMtime->setCurrentIndex(3);
    // The handler itself turns the menu back to the whole-year period, since 2022 has no trading
    // day yet on 1 January.
    EXPECT_EQ(g->PUMtime->currentIndex(), 0);
    EXPECT_EQ(g->year->text(), QStringLiteral("2021"));

    clock->set(plat::Date(2022, 1, 3, 10)); // its first trading day
    g->year->setText(QStringLiteral("2022"));
    // The fallback left the menu at 0, so choosing 3 is again a real change and is judged by the
    // new date.
    g->PUMtime->setCurrentIndex(3);
    EXPECT_EQ(g->PUMtime->currentIndex(), 3);
    EXPECT_EQ(g->year->text(), QStringLiteral("2022"));
}
