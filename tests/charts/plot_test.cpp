// The price line, its dots and today's markers, and the one-month day
// ranges, found in rendered images at the places the renderer's margins and
// scales give.

#include "ChartFixture.h"

#include "mainwindow/mainWindow.h"
#include "support/TempDataFolder.h"

#include <QTabWidget>
#include <cmath>

using namespace charttest;
using charts::px;

namespace {

// Recomputes where the renderer should put points and prices, then looks for the pixels there. A
// test loads prices, takes an image and only then asks for positions, since these come from the
// scales and margins the paint left behind. Zero stands for a day without a price and breaks the
// line. TodayTest builds on this with a fixed clock, a main window and a quote for today whose
// close is not yet saved.
struct PlotTest : ChartTest {
    // Column of point i and rows of a price, as the plots place them.
    double C(int i) const
    {
        // n counts the intervals, one fewer than the points. The width shared among them depends
        // on the period: 3 pixels less for the choices below 3, 2 more for the year to date. With
        // 251 points and a width of 753, choice 0 gives 3 pixels a day, so point 50 lies 150 right
        // of the margin.
        const double n = double(r().grafX.size()) - 1;
        double xs = Wp() / n;
        if (!r().grafMonths)
            xs = Wp() / (r().grafTickXHigh - r().grafTickXLow);
        else if (r().grafChoice < 3)
            xs = (Wp() - 3) / n;
        else if (r().grafChoice == 3)
            xs = (Wp() + 2) / n;
        return r().grafMarginLeft + i * xs;
    }
    // Pixels per unit of price; 300 pixels for a range of 10 give 30.
    double ys() const
    {
        const double Hp = H() - r().grafMarginTop - r().grafMarginBottom;
        return Hp / (r().grafTickYHigh - r().grafTickYLow);
    }
    // R, R2 and T differ only in rounding, which can move a mark by a pixel. For an offset of 10.6
    // and a margin of 20.5, R gives 30.5, R2 gives 31 and T gives 31.5. R places the run dots, R2
    // the chart's last dot and today's marker, T the day ranges.
    double R(double v) const { return std::floor((r().grafTickYHigh - v) * ys()) + r().grafMarginTop; }
    double R2(double v) const { return std::floor((r().grafTickYHigh - v) * ys() + r().grafMarginTop); }
    double T(double v) const { return std::ceil((r().grafTickYHigh - v) * ys()) + r().grafMarginTop; }

    // Every red pixel of the price panel lies in one of the 3 by 3 dots,
    // and every dot is there.
    void expectDots(const QImage &image, const std::vector<QPoint> &dots)
    {
        // Reaches a few pixels past the plot's right end, where the last dots may stick out.
        const QRect panel(px(r().grafMarginLeft) + 1, px(r().grafMarginTop) + 1, px(Wp()) + 6,
                          px(Bp() - r().grafMarginTop) - 1);
        for (const QPoint &d : dots) {
            int red = 0;
            for (int y = d.y(); y < d.y() + 3; ++y)
                for (int x = d.x(); x < d.x() + 3; ++x)
                    red += image.pixelColor(x, y) == kRed;
            // Four of the nine pixels suffice, so the dot's exact shape and anything drawn over
            // part of it do not matter.
            EXPECT_GE(red, 4) << "dot at " << d.x() << "," << d.y();
        }
        for (int y = panel.top(); y <= panel.bottom(); ++y)
            for (int x = panel.left(); x <= panel.right(); ++x) {
                // The red year-end lines of the date axis are not dots.
                if (image.pixelColor(x, y) != kRed || image.pixelColor(x, panel.top()) == kRed)
                    continue;
                // The reverse check: a red pixel outside every expected dot means one too many or
                // one misplaced.
                const bool inDot = std::any_of(dots.begin(), dots.end(), [&](const QPoint &d) {
                    return QRect(d, QSize(3, 3)).contains(x, y);
                });
                EXPECT_TRUE(inDot) << "stray red at " << x << "," << y;
            }
    }
    QPoint dot(double x, double y) const { return QPoint(px(x), px(y)); }

    // Whether a column of the price panel holds the line's colour.
    bool lineInColumn(const QImage &image, int x) const
    {
        for (int y = px(r().grafMarginTop) + 1; y < px(Bp()); ++y)
            if (image.pixelColor(x, y) == kLine)
                return true;
        return false;
    }
};

TEST_F(PlotTest, LineBreaksWhereNoPriceIsStoredWithDotsAtTheRunEnds)
{
    // A gap of one day at 50, a lone price at 100, nothing after 240.
    load(0, 2023, 0, [](int i) {
        // Leaves the runs 0 to 49, 51 to 98, 100 alone and 102 to 240.
        if (i == 50 || i == 99 || i == 101 || i > 240)
            return 0.0;
        return 20.0 + (i % 7);
    });
    const QImage image = shot();
    const auto Y = [&](int i) { return canvas.stockValue[size_t(i)]; };
    // Each run has a dot at its start and at its end, so the lone day 100 has two. Only the
    // chart's very first dot goes without the one-pixel shift.
    expectDots(image, {
                          dot(C(0), R(Y(0))),
                          dot(std::ceil(C(49) - 1), R(Y(49)) - 1),
                          dot(C(51) - 1, R(Y(51)) - 1),
                          dot(std::ceil(C(98) - 1), R(Y(98)) - 1),
                          dot(C(100), R(Y(100)) - 1),
                          dot(C(102) - 1, R(Y(102)) - 1),
                          dot(std::ceil(C(100) - 1), R(Y(100)) - 1),
                          dot(std::ceil(C(240) - 1), R(Y(240)) - 1),
                      });
    // Day 50 would belong to the segments on both sides, and neither may be drawn.
    EXPECT_FALSE(lineInColumn(image, px(C(50))));
    EXPECT_TRUE(lineInColumn(image, px(C(30))));
    EXPECT_FALSE(lineInColumn(image, px(C(245))));
}

TEST_F(PlotTest, FirstDayWithoutPriceStartsWithARunDot)
{
    load(0, 2023, 0, [](int i) { return i < 3 ? 0.0 : 20.0 + (i % 5); });
    const QImage image = shot();
    const int last = int(canvas.stockValue.size()) - 1;
    // The run starts inside the chart, so its dot is shifted, unlike one on the first day.
    expectDots(image, {dot(C(3) - 1, R(canvas.stockValue[3]) - 1),
                       dot(C(last), R2(canvas.stockValue[size_t(last)]) - 1)});
}

struct OffsetCase {
    int choice, market, year;
    // Subtracted from the column before rounding up, so a negative value moves the dot right. For
    // a column at 120.4, 1 gives 120, 2 gives 119 and -1 gives 122.
    int d;
};

TEST_F(PlotTest, EndOfRunDotOffsets)
{
    const OffsetCase cases[] = {
        {0, 2, 2023, 1},  {4, 2, 2023, 2},  {1, 2, 2023, 1}, {1, 0, 2023, 1},
        {2, 2, 2023, 1}, {2, 0, 2023, 1}, {1, 2, 2025, -1}, {2, 7, 2025, -1},
    };
    for (const OffsetCase &c : cases) {
        canvas.rowEX = c.market;
        // A month has too few days for a gap at 100.
        const int gap = c.choice == 4 ? 10 : 100;
        load(c.choice, c.year, 3, [gap](int i) { return i == gap ? 0.0 : 20.0 + (i % 3); });
        const QImage image = shot();
        const double y = R(canvas.stockValue[size_t(gap - 1)]) - 1;
        const QPoint want = dot(std::ceil(C(gap - 1) - c.d), y);
        // The dot's left column is exactly there.
        EXPECT_EQ(image.pixelColor(want.x(), want.y() + 1), kRed) << c.choice << " " << c.market << " " << c.year;
        // A pixel that is not red just to the left pins the column; without it a dot one pixel too
        // far left would pass as well.
        EXPECT_NE(image.pixelColor(want.x() - 1, want.y() + 1), kRed) << c.choice << " " << c.market << " " << c.year;
    }
}

struct TodayTest : PlotTest {
    TempDataFolder data;
    void SetUp() override
    {
        PlotTest::SetUp();
        mainWindow::destroyInstance();
        mainWindow::instance()->equityTP->setCurrentIndex(1);
        // The first value is the price of today's marker; the last two are the high and low that
        // the one-month chart marks.
        canvas.updateValue = {25.0, 5000, 24, 18};
    }
    void TearDown() override
    {
        mainWindow::destroyInstance();
        PlotTest::TearDown();
    }
    // Prices up to the day before today; today's close is not saved.
    std::vector<plat::Date> loadUnsaved(int choice, int month = 6)
    {
        const plat::Date today = plat::Clock::now();
        std::vector<plat::Date> days;
        days = load(choice, 2024, month, [&](int) { return 20.0; });
        // Compared with today's midnight, so the clock's time of day plays no part and today
        // itself loses its price.
        for (size_t i = 0; i < days.size(); ++i)
            if (days[i].TotalSeconds() >= plat::Date(today.Year(), today.Month(), today.Day()).TotalSeconds())
                canvas.stockValue[i] = 0;
        return days;
    }
    int indexOf(const std::vector<plat::Date> &days, int month, int day)
    {
        for (size_t i = 0; i < days.size(); ++i)
            if (days[i].Year() == 2024 && days[i].Month() == month && days[i].Day() == day)
                return int(i);
        // Callers use the result as an index, so they must ask for a day the chart contains.
        return -1;
    }
};

TEST_F(TodayTest, OneYearMarkerOnTodaysColumn)
{
    const auto days = loadUnsaved(0);
    const QImage image = shot();
    const int t = indexOf(days, 6, 12);
    // The first day, the last saved close on the day before, and the marker at today's quote of 25
    // instead of 20.
    expectDots(image, {dot(C(0), R(20)), dot(std::ceil(C(t - 1) - 1), R(20) - 1),
                       dot(std::ceil(C(t) - 1), R2(25) - 1)});
}

TEST_F(TodayTest, OneYearMarkerStandsOnTheLastTradingDayAtAWeekend)
{
    clock.set(plat::Date(2024, 6, 15, 10, 0, 0)); // Saturday
    const auto days = loadUnsaved(0);
    // Clearing from Saturday on leaves Friday's close in place. It is removed by hand, since the
    // marker appears only where the close is missing.
    canvas.stockValue[size_t(indexOf(days, 6, 14))] = 0;
    const QImage image = shot();
    const int t = indexOf(days, 6, 14);
    expectDots(image, {dot(C(0), R(20)), dot(std::ceil(C(t - 1) - 1), R(20) - 1),
                       dot(std::ceil(C(t) - 1), R2(25) - 1)});
}

TEST_F(TodayTest, TwoYearMarkerTakesTheOffsetOfTheDayBefore)
{
    const auto days = loadUnsaved(1);
    const QImage image = shot();
    const int t = indexOf(days, 6, 12);
    // Both dots move one pixel right here, where the one-year chart moves them left.
    expectDots(image, {dot(C(0), R(20)), dot(std::ceil(C(t - 1) + 1), R(20) - 1),
                       dot(std::ceil(C(t) + 1), R2(25) - 1)});
}

TEST_F(TodayTest, NoMarkerWhenTodaysCloseIsSaved)
{
    const auto days = load(0, 2024, 0, [](int) { return 20.0; });
    const int t = indexOf(days, 6, 12);
    // Today's own close stays, so the line ends there with an ordinary dot at 20 and nothing is
    // drawn at 25.
    for (size_t i = size_t(t) + 1; i < days.size(); ++i)
        canvas.stockValue[i] = 0;
    const QImage image = shot();
    expectDots(image, {dot(C(0), R(20)), dot(std::ceil(C(t) - 1), R(20) - 1)});
}

TEST_F(TodayTest, YearToDateMarkerOnTheLastColumn)
{
    loadUnsaved(3);
    const QImage image = shot();
    const int last = int(canvas.stockValue.size()) - 1;
    // The year to date ends today, so the marker takes the last column, and these dots are placed
    // without rounding up.
    expectDots(image, {dot(C(0), R(20)), dot(C(last - 1), R(20) - 1), dot(C(last), R2(25) - 1)});
}

TEST_F(TodayTest, OneMonthMarkerWithTheYearsHighAndLow)
{
    // An ordinary mark is 5 pixels wide and starts 2 left of the day's column; near the month's
    // start and on its last day it is narrower and starts on the column itself.
    const struct { int day; int width; int shift; } cases[] = {
        {12, 5, 2}, // an ordinary day
        {4, 4, 0},  // the month's second trading day
        {28, 3, 0}, // its last
    };
    for (const auto &c : cases) {
        clock.set(plat::Date(2024, 6, c.day, 10, 0, 0));
        const auto days = loadUnsaved(4);
        const QImage image = shot();
        const int t = indexOf(days, 6, c.day);
        const double x = C(t);
        for (double v : {24.0, 18.0})
            for (int dx = 0; dx < c.width; ++dx)
                for (int dy = 0; dy < 2; ++dy)
                    EXPECT_EQ(image.pixelColor(px(x) - c.shift + dx, px(R(v) - 1) + dy), kBlack)
                        << c.day << " price " << v;
        // The dot follows the same rule with a shift of one pixel; the pixel tested is the middle
        // of its three by three.
        const int dotX = px(x) - (c.shift ? 1 : 0);
        EXPECT_EQ(image.pixelColor(dotX + 1, px(R(25) - 1) + 1), kRed) << c.day;
    }
}

TEST_F(PlotTest, DayRangesOfAMonth)
{
    const auto days = load(4, 2023, 3);
    canvas.highValue[5] = 0; // day 5 has a high but no low
    const QImage image = shot();
    const int last = int(days.size()) - 1;
    // True only if the whole block, width by two rows, is black, so a shorter or thinner mark
    // fails.
    const auto tick = [&](double x, double v, int width) {
        for (int dx = 0; dx < width; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                if (image.pixelColor(px(x) + dx, px(T(v)) + dy) != kBlack)
                    return false;
        return true;
    };
    for (int i = 0; i <= last; ++i) {
        // The first and last days' marks start on their column so as not to cross the plot's left
        // end; those between are centred on theirs.
        const double x = i == 0 || i == last ? C(i) : C(i) - 2;
        const int width = i == 0 ? 4 : i == last ? 3 : 5;
        // Here lowValue holds the upper end of the day's range and highValue the lower one.
        EXPECT_TRUE(tick(x, canvas.lowValue[size_t(i)], width)) << "high of day " << i;
        if (i != 5) {
            EXPECT_TRUE(tick(x, canvas.highValue[size_t(i)], width)) << "low of day " << i;
        }
    }
    // The stored value was zeroed above, so the place where the mark would have been is worked out
    // from the close.
    const double lowOfFive = canvas.stockValue[5] - 1;
    EXPECT_FALSE(tick(C(5) - 2, lowOfFive, 5));
}

} // namespace
