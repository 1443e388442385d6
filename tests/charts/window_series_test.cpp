// The price series a chart window loads: day entries, record layouts of a
// year, the year-to-date window and the one-shot load request.

#include "WindowFixture.h"

#include <functional>

using namespace charttest;

namespace {

// Each test stores month records, lets the open window load a period and reads the result from the
// canvas. The canvas keeps dates, closes, volumes, highs and lows as parallel vectors: one index
// stands for the same day in each.
class SeriesTest : public ChartWindowTest {
protected:
    GraphWindow *g = nullptr;

    void SetUp() override
    {
        ChartWindowTest::SetUp();
        g = open(kAbc);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use g without
        // checking it again.
        ASSERT_NE(g, nullptr);
    }
    // Shows the period for the year and paints, which loads it.
    void show(int period, int year)
    {
        g->PUMtime->setCurrentIndex(period);
        g->year->setText(QString::number(year));
        paint(g);
    }
    // The loaded close of a date, or -1 when the date is not in the series.
    double closeOn(const plat::Date &day) const
    {
        // A result of 0.0 differs from -1: the day has its place in the series but no stored
        // entry. The tests below rely on that difference.
        const auto &c = *g->stockCanvas;
        for (size_t i = 0; i < c.stockDop.size(); ++i) {
            plat::Date d;
            d.setTotalSeconds(qint64(c.stockDop[i]));
            // The time of day is left out of the comparison, because loaded entries carry one and
            // the dates the tests ask for do not.
            if (d.Year() == day.Year() && d.Month() == day.Month() && d.Day() == day.Day())
                return c.stockValue[i];
        }
        return -1;
    }
    std::vector<plat::Date> loadedDates() const
    {
        std::vector<plat::Date> days;
        for (double s : g->stockCanvas->stockDop) {
            plat::Date d;
            d.setTotalSeconds(qint64(s));
            days.push_back(d);
        }
        return days;
    }
    // The start is passed by value because the loop moves it on. Both ends count if the filter
    // passes them, and a start after the end gives an empty list.
    static std::vector<plat::Date> tradingDays(plat::Date from, const plat::Date &to, int market)
    {
        std::vector<plat::Date> days;
        // A step is 86400 seconds, one day. The program's own FilterDays picks the days, so the
        // tests compare the load with that filter and not with a calendar written out here.
        for (; from.TotalSeconds() <= to.TotalSeconds(); from.setTotalSeconds(from.TotalSeconds() + 86400))
            if (globalStuff::FilterDays(from.DayOfYear(), from.DayOfWeek(), from.Year(), market, QString()))
                days.push_back(from);
        return days;
    }
    // Dropping the time of day lets a series loaded at 10:30 compare equal to the plain dates from
    // tradingDays.
    static std::vector<std::array<int, 3>> ymd(const std::vector<plat::Date> &days)
    {
        std::vector<std::array<int, 3>> out;
        for (const plat::Date &d : days)
            out.push_back({d.Year(), d.Month(), d.Day()});
        return out;
    }
};

} // namespace

TEST(DayEntries, EachEntryFormReadsAsItsCloseVolumeAndRange)
{
    // A star splits an entry in two. In the close text the parts are close and volume, and a
    // missing or empty volume reads as 0. In the range text a single number stands for both ends,
    // so "12.10" gives 12.1 twice.
    struct Case {
        QString close, range;
        double c, v, r1, r2;
    } const cases[] = {
        {"12.50*1200", "11.90*12.80", 12.5, 1200, 11.9, 12.8},
        {"12.50", "12.10", 12.5, 0, 12.1, 12.1},
        {"12.50*", "", 12.5, 0, 0, 0},
        {"", "", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.close.toStdString());
        std::array<std::vector<double>, 4> lists;
        // The entry on the month's last day, 30 April.
        GraphWindow::AppendMonth(monthText(30, [&](int d) { return d == 30 ? c.close : QString(); }),
                                 monthText(30, [&](int d) { return d == 30 ? c.range : QString(); }), 30, lists);
        // Days without an entry must still take a place, or day 30 would not sit at index 29. The
        // fatal check also keeps the indexing below within the lists.
        for (const auto &l : lists)
            ASSERT_EQ(l.size(), 30u);
        EXPECT_DOUBLE_EQ(lists[0][29], c.c);
        EXPECT_DOUBLE_EQ(lists[1][29], c.v);
        EXPECT_DOUBLE_EQ(lists[2][29], c.r1);
        EXPECT_DOUBLE_EQ(lists[3][29], c.r2);
        // Day 29 has an empty entry and must not pick up the value of its neighbour.
        EXPECT_DOUBLE_EQ(lists[0][28], 0.0);
    }
}

TEST(DayEntries, ADayWithoutItsMarkerReadsEmptyAndLeavesTheOthersInPlace)
{
    std::array<std::vector<double>, 4> lists;
    // A marker is a slash and the day in two digits: "/011.00" is day 1 with 1.00, "/033.00*30" is
    // day 3 with 3.00 and volume 30. Day 2 has no marker and gets zeros. In the range text day 1
    // has a marker with nothing behind it, which reads as 0 too.
    GraphWindow::AppendMonth(QStringLiteral("/011.00/033.00*30/"), QStringLiteral("/01/032*4/"), 3, lists);
    EXPECT_EQ(lists[0], (std::vector<double>{1, 0, 3}));
    EXPECT_EQ(lists[1], (std::vector<double>{0, 0, 30}));
    EXPECT_EQ(lists[2], (std::vector<double>{0, 0, 2}));
    EXPECT_EQ(lists[3], (std::vector<double>{0, 0, 4}));
}

TEST_F(SeriesTest, RecordLayoutsOfAYearPlaceEveryDayOnItsDate)
{
    // The stored numbers tell day and month apart: 31 March closes at 31.03 with volume 3100. A
    // value on a wrong date therefore shows up in the checks below.
    storeNumberedMonth(kAbc, 3, 2023);
    storeNumberedMonth(kAbc, 5, 2023);
    // A bad month and a repeated one are passed over.
    storeMonth(kAbc, 13, 2023, monthText(31, [](int) { return QStringLiteral("99.00"); }), QString());
    storeMonth(kAbc, 5, 2023, monthText(31, [](int) { return QStringLiteral("77.00"); }), QString());
    storeNumberedMonth(kAbc, 2, 2024);
    show(1, 2024); // 2023 and 2024

    // Three months have usable records, yet the series must hold the trading days of both years.
    const std::vector<plat::Date> expected = tradingDays(plat::Date(2023, 1, 1), plat::Date(2024, 12, 31), 2);
    EXPECT_EQ(ymd(loadedDates()), ymd(expected));
    const auto &c = *g->stockCanvas;
    ASSERT_EQ(c.volumeValue.size(), expected.size());
    ASSERT_EQ(c.highValue.size(), expected.size());
    ASSERT_EQ(c.lowValue.size(), expected.size());
    EXPECT_EQ(closeOn(plat::Date(2023, 3, 1)), 1.03);
    EXPECT_EQ(closeOn(plat::Date(2023, 3, 31)), 31.03);
    EXPECT_EQ(closeOn(plat::Date(2023, 5, 31)), 31.05) << "the first May record, not the repeated one";
    // April lies between two stored months. A 0.0 here shows that the day is present and that
    // neither neighbour's entries have slipped into it.
    EXPECT_EQ(closeOn(plat::Date(2023, 4, 28)), 0.0);
    EXPECT_EQ(closeOn(plat::Date(2023, 6, 1)), 0.0);
    EXPECT_EQ(closeOn(plat::Date(2024, 2, 29)), 29.02) << "a leap February has 29 days";
    // The 29 February entries must not run over into March.
    EXPECT_EQ(closeOn(plat::Date(2024, 3, 1)), 0.0);
    // The range's first number is the low, the second the high.
    const auto at = std::find(c.stockValue.begin(), c.stockValue.end(), 31.03) - c.stockValue.begin();
    EXPECT_DOUBLE_EQ(c.volumeValue[size_t(at)], 3100);
    EXPECT_DOUBLE_EQ(c.highValue[size_t(at)], 30);
    EXPECT_DOUBLE_EQ(c.lowValue[size_t(at)], 32);
    // Every date carries the load's time of day.
    plat::Date first;
    first.setTotalSeconds(qint64(c.stockDop.front()));
    // Compared as minutes of the day: 10:30 is 10 * 60 + 30 = 630.
    EXPECT_EQ(first.Hour() * 60 + first.Minute(), 10 * 60 + 30);
}

TEST_F(SeriesTest, ACommonFebruaryHas28DaysAndAMonthWithoutRecordIsEmpty)
{
    storeNumberedMonth(kAbc, 2, 2023);
    storeNumberedMonth(kAbc, 3, 2023);
    show(0, 2023);
    EXPECT_EQ(closeOn(plat::Date(2023, 2, 28)), 28.02);
    EXPECT_EQ(closeOn(plat::Date(2023, 3, 1)), 1.03) << "March starts right after 28 February";
    // Month views start at index 4 with January, so the index is 4 + month - 1, and April is 7.
    show(4 + 3, 2023); // April, no record
    EXPECT_EQ(ymd(loadedDates()), ymd(tradingDays(plat::Date(2023, 4, 1), plat::Date(2023, 4, 30), 2)));
    for (double v : g->stockCanvas->stockValue)
        EXPECT_EQ(v, 0.0);
    show(4 + 2, 2023); // March
    EXPECT_EQ(closeOn(plat::Date(2023, 3, 31)), 31.03);
    // March 2023 starts on a Wednesday: 3 weekdays in its first week and 4 * 5 after it make 23.
    EXPECT_EQ(g->stockCanvas->stockValue.size(), 23u);
}

TEST_F(SeriesTest, YearToDateWindows)
{
    struct Case {
        // The clock is set to today; end and start are the expected bounds. 365 days back from 14
        // June 2024 is 15 June 2023, not the 14th, because 29 February 2024 lies between. From 31
        // December 2024 the same step lands on 1 January, as that year has 366 days.
        plat::Date today;
        plat::Date end, start;
    } const cases[] = {
        // A Sunday: from the Friday before back 365 days to a trading day.
        {plat::Date(2024, 6, 16, 10, 30), plat::Date(2024, 6, 14), plat::Date(2023, 6, 15)},
        // 31 December of a leap year: the charted year alone.
        {plat::Date(2024, 12, 31, 10, 30), plat::Date(2024, 12, 31), plat::Date(2024, 1, 1)},
    };
    storeNumberedMonth(kAbc, 1, 2024);
    storeNumberedMonth(kAbc, 12, 2024);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.SQLDate().toStdString());
        // The clock must be set before show(), because the load takes today's date from it.
        clock->set(c.today);
        show(3, 2024);
        EXPECT_EQ(ymd(loadedDates()), ymd(tradingDays(c.start, c.end, 2)));
    }
    // The loop leaves the second case loaded, whose window covers both stored months.
    EXPECT_EQ(closeOn(plat::Date(2024, 1, 2)), 2.01) << "each day with its own stored values";
    EXPECT_EQ(closeOn(plat::Date(2024, 12, 31)), 31.12);
}

TEST_F(SeriesTest, TodaysLeapDayInACommonYearEndsOnTheLastOfFebruary)
{
    // The charted year 2023 has no 29 February, so today's month and day cannot be carried over
    // unchanged.
    clock->set(plat::Date(2024, 2, 29, 10, 30));
    storeNumberedMonth(kAbc, 2, 2023);
    // The March record makes an overrun visible: a window reaching 1 March would give 1.03 there
    // instead of -1.
    storeNumberedMonth(kAbc, 3, 2023);
    show(3, 2023);
    const std::vector<plat::Date> days = loadedDates();
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(ymd({days.back()}), ymd({plat::Date(2023, 2, 28)}));
    EXPECT_EQ(closeOn(plat::Date(2023, 3, 1)), -1);
}

TEST_F(SeriesTest, WithoutALoadRequestTheSeriesStay)
{
    storeNumberedMonth(kAbc, 6, 2024);
    show(0, 2024);
    // This has to be a copy: a reference would follow the canvas and compare equal to itself.
    const std::vector<double> before = g->stockCanvas->stockValue;
    ASSERT_FALSE(before.empty());
    // A canvas-only repaint draws what is loaded.
    g->stockCanvas->grab();
    EXPECT_EQ(g->stockCanvas->stockValue, before);
    // The paint in show() used up the request, and the canvas repaint must not raise a new one.
    EXPECT_FALSE(g->loadRequested());
}

TEST_F(SeriesTest, AQueryTheDatabaseRefusesGivesNoRecords)
{
    storeNumberedMonth(kAbc, 6, 2024);
    // With the table renamed the load's query fails. The dates must not depend on it: the series
    // keeps its full length and holds zeros.
    globalStuff::mDb->SqlExecute(QStringLiteral("alter table Price rename to PriceGone"));
    show(0, 2024);
    EXPECT_EQ(ymd(loadedDates()), ymd(tradingDays(plat::Date(2024, 1, 1), plat::Date(2024, 12, 31), 2)));
    EXPECT_EQ(closeOn(plat::Date(2024, 6, 3)), 0.0);
}

TEST_F(SeriesTest, ARepaintReloadsWhenAnythingTheLoadReadsChanged)
{
    const QString june55 = monthText(30, [](int) { return QStringLiteral("55.00*100"); });
    const QString changeJune = QStringLiteral("update Price set DayStringDB = ? where MonthDB = 6");
    const plat::Date june3(2024, 6, 3), july4(2024, 7, 4);
    struct Case {
        const char *what;
        std::function<void()> change;
        std::function<void()> expect;
    } const cases[] = {
        {"nothing", [] {},
         [&] {
             EXPECT_EQ(closeOn(june3), 3.06);
             EXPECT_EQ(closeOn(july4), 4.07);
         }},
        {"a month stored through the program's connection",
         [&] { globalStuff::mDb->SqlExecute(changeJune, {june55}); },
         [&] { EXPECT_EQ(closeOn(june3), 55.0); }},
        {"a month stored through another connection",
         [&] {
             // This write goes past mDb, so watching the program's own connection would not reveal
             // it.
             MyDB other;
             other.Open(globalStuff::mDb->path());
             other.SqlExecute(changeJune, {june55});
         },
         [&] { EXPECT_EQ(closeOn(june3), 55.0); }},
        {"holidays counted", [] { globalStuff::holidays = QStringLiteral("0"); },
         [&] { EXPECT_EQ(closeOn(july4), -1) << "Independence Day is no trading day"; }},
        {"later the same day", [&] { clock->set(plat::Date(2024, 6, 12, 16, 45)); },
         [&] {
             // The dates and closes stay the same here; the new time of day on the entries is what
             // proves the reload.
             plat::Date first;
             first.setTotalSeconds(qint64(g->stockCanvas->stockDop.front()));
             EXPECT_EQ(first.Hour() * 60 + first.Minute(), 16 * 60 + 45);
             EXPECT_EQ(ymd({first}), ymd({plat::Date(2024, 1, 1)}));
             EXPECT_EQ(closeOn(june3), 3.06);
         }},
        {"the table renamed",
         [] { globalStuff::mDb->SqlExecute(QStringLiteral("alter table Price rename to PriceGone")); },
         [&] { EXPECT_EQ(closeOn(june3), 0.0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The renaming case has to stay last in the table: after it, this delete and the stores
        // below would find no Price.
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
        storeNumberedMonth(kAbc, 6, 2024);
        storeNumberedMonth(kAbc, 7, 2024);
        // The clock and the holiday setting are put back because earlier cases changed them.
        clock->set(plat::Date(2024, 6, 12, 10, 30));
        globalStuff::holidays = QStringLiteral("1");
        show(0, 2024);
        // Without this known start, a value expected after the change could have been there before
        // it.
        ASSERT_EQ(closeOn(june3), 3.06);
        ASSERT_EQ(closeOn(july4), 4.07);
        c.change();
        // This calls paint() without show(), since setting the period or year again could ask for
        // the load and hide a change the repaint missed.
        paint(g);
        c.expect();
    }
}
