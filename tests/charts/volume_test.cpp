// The volume bars: their geometry, the running offset by screen, market and
// period, and today's fetched volume, read from rendered images along a row
// that every bar crosses.

#include "OverlayFixture.h"

#include "mainwindow/mainWindow.h"
#include "support/TempDataFolder.h"

#include <QTabWidget>
#include <cmath>

using namespace charttest;
using charts::px;

namespace {

// Works out which pixel columns the volume bars should fill and compares them with the columns of
// bar colour found in a rendered image. The short functions at the top rebuild the chart's scales
// from the drawn graph's own fields: C() gives the x of a point and top() the first row of a bar.
// The tests on the canvas load a chart, set volumes point by point or rely on today's value,
// render it and read one row. Their expected sets pass through visible() first, because the border
// covers a column.
struct VolumeTest : OverlayTest {
    double xs() const
    {
        // One less than the number of points is the number of steps between them. The size becomes
        // a double before the subtraction, so an empty list gives -1 and not a huge unsigned
        // value.
        const double n = double(r().grafX.size()) - 1;
        if (!r().grafMonths)
            return Wp() / (r().grafTickXHigh - r().grafTickXLow);
        // With 252 points over a width of 503, a step is (503 - 3) / 251, about 1.99 pixels, so
        // neighbouring bars three columns wide overlap.
        if (r().grafChoice < 3)
            return (Wp() - 3) / n;
        return (Wp() + 2) / n;
    }
    double C(int i) const { return ML() + i * xs(); }
    double T() const { return canvas.height() - 1; }
    double zs() const { return (T() - H()) / r().grafTickZHigh; }
    // A volume equal to grafTickZHigh gives row H() - 3 and a volume of zero about T() - 3, which
    // is just below probeRow().
    int top(double v) const { return px(std::ceil((r().grafTickZHigh - v) * zs()) + H() - 3); }
    // A row inside every bar, above the band's bottom line.
    int probeRow() const { return int(T()) - 4; }
    // The bar columns of a row; the plot's right border, drawn after the
    // bars, hides what lies under it.
    std::set<int> bars(const QImage &image, int y) const
    {
        return columns(image, y, kBar, px(ML()) + 1, canvas.width());
    }
    std::set<int> visible(std::set<int> want) const
    {
        // The width that leads to the border's column grows by 8 for choice 3 and by 4 for choice
        // 4. The set is a copy, and erasing a column it does not hold changes nothing.
        const int c = r().grafChoice;
        const double e = c < 3 ? 0 : c == 3 ? 8 : 4;
        want.erase(px(ML()) + px(canvas.width() - ML() - MR() + e) - 1);
        return want;
    }
    // What lies in only one of the two sets, for the failure message.
    static std::string diff(const std::set<int> &a, const std::set<int> &b)
    {
        // Callers pass the drawn columns first, so " -x" marks a column drawn but not expected and
        // " +x" one expected but not drawn.
        std::string out;
        for (int x : a)
            if (!b.count(x))
                out += " -" + std::to_string(x);
        for (int x : b)
            if (!a.count(x))
                out += " +" + std::to_string(x);
        return out;
    }
    static void add(std::set<int> &xs, int x, int width)
    {
        // A start of 10 and a width of 3 add 10, 11 and 12; columns shared by overlapping bars
        // merge in the set.
        for (int d = 0; d < width; ++d)
            xs.insert(x + d);
    }
    // The trading days from 1 January of the first year to the day, less one.
    int indexOf(int firstYear, const plat::Date &day) const
    {
        return int(tradingDays(plat::Date(firstYear, 1, 1), day, canvas.rowEX).size()) - 1;
    }
};

TEST_F(VolumeTest, BarsGapsAndEndsByPeriod)
{
    const struct {
        const char *what;
        int choice, year;
        int middle; // offset of the middle bars
    } cases[] = {
        {"one year, past", 0, 2023, 0},
        {"three years, past", 2, 2023, 0},
        {"one year, a later year", 0, 2025, 1},
        {"year to date, past", 3, 2023, 0},
        {"one month", 4, 2023, -1},
    };
    for (const auto &c : cases) {
        const auto days = load(c.choice, c.year, 5);
        const int last = int(days.size()) - 1;
        // The zero volumes between the chosen points must leave gaps, so a bar drawn for an empty
        // day shows up as an extra column.
        const int every = c.choice == 4 ? 2 : 4;
        for (int i = 0; i <= last; ++i)
            canvas.volumeValue[size_t(i)] = i % every == 0 || i >= last - 1 ? 1000.0 + 40 * (i % 7) : 0.0;
        // The neighbour has at most 1000 + 40 * 6 = 1240. At 1300 the last bar stands clear of it,
        // so the pixel above its top cannot belong to the neighbour where the two overlap.
        canvas.volumeValue[size_t(last)] = 1300; // above its neighbour
        const QImage image = shot();
        std::set<int> want;
        // The first bar is two columns wide and starts one pixel right of its point, while the
        // others are three wide.
        add(want, px(C(0) + 1), 2);
        for (int i = 1; i < last; ++i) {
            if (canvas.volumeValue[size_t(i)] == 0)
                continue;
            // In the year to date the bar before the last has its own offset, one pixel to the
            // left.
            const int k = c.choice == 3 && i == last - 1 ? -1 : c.middle;
            add(want, px(C(i) + k), 3);
        }
        // For C(last) = 700.4, ceil gives 700 in the year charts and 701 in the month chart, while
        // the year to date hands 699.4 to px() as it is.
        const int lastX = c.choice == 3 ? px(C(last) - 1)
                                        : px(std::ceil(C(last) + (c.choice == 4 ? 0 : -1)));
        add(want, lastX, 3);
        EXPECT_EQ(bars(image, probeRow()), visible(want)) << c.what << diff(bars(image, probeRow()), visible(want));
        // Each bar's top from its volume.
        for (int i : {0, every * 3, last}) {
            // The middle bar tested is higher than the bars next to it: index 12 has 1200 against
            // 1040 and 1080 at 8 and 16, and index 6 in the month has 1240 against 1160 and 1040.
            const int x = i == 0 ? px(C(0) + 1) : i == last ? lastX : px(C(i) + c.middle);
            const double v = canvas.volumeValue[size_t(i)];
            EXPECT_EQ(image.pixelColor(x + 1, top(v)), kBar) << c.what << " bar " << i;
            EXPECT_NE(image.pixelColor(x + 1, top(v) - 1), kBar) << c.what << " bar " << i;
        }
    }
}

// Draws through a graphClass filled by hand, without the canvas. The rules for the first and the
// last bar both apply to the single point, and the set merges the columns they share.
TEST_F(VolumeTest, OnePointIsDrawnAsTheFirstAndTheLastBar)
{
    graphClass gc;
    gc.grafTitle = QStringLiteral("One day");
    gc.grafChoice = 4;
    gc.grafMonths = false;
    gc.grafTickXHigh = 10;
    gc.grafTickZHigh = 1000;
    gc.grafDate = plat::Date(2023, 5, 2);
    gc.grafX = {0};
    gc.grafZ = {500};
    gc.grafDop = {double(plat::Date(2023, 5, 2).TotalSeconds())};
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        plat::Graphics g(p, 800, 400);
        gc.drawGraph(g, 800, 0.86 * 400, 400);
    }
    const double ML = gc.grafMarginLeft;
    std::set<int> want;
    add(want, px(ML + 1), 2);
    add(want, px(std::ceil(ML)), 3);
    want.erase(want.begin(), want.lower_bound(px(ML) + 1)); // the frame's column
    // Row 395 matches probeRow() for an image 400 high: T() would be 399, less 4.
    EXPECT_EQ(columns(image, 395, kBar, px(ML) + 1, 800), want);
}

// The last three numbers are pixels added to the x of the bars before, at and after today's index,
// so 0, 1, 2 means the shift grows by one at today and again after it.
struct OffsetCase {
    const char *what;
    int choice, market, screenW, screenH;
    int before, atToday, after;
};

TEST_F(VolumeTest, RunningOffsetFromTodaysIndexByScreenAndMarket)
{
    const OffsetCase cases[] = {
        {"two years, narrow screen", 1, 2, 1000, 1000, 0, 1, 1},
        {"two years, large screen", 1, 2, 1600, 1000, 0, 0, 0},
        {"two years, TSX, low screen", 1, 0, 1600, 800, 0, 1, 1},
        {"two years, 1200 by 900", 1, 2, 1200, 900, 0, 0, 0},
        {"three years, narrow screen", 2, 2, 1000, 1000, 0, 1, 1},
        {"three years, large screen", 2, 2, 1600, 1000, 0, 1, 1},
        {"three years, 1200 by 900", 2, 2, 1200, 900, 0, 0, 0},
        {"three years, TSX, narrow screen", 2, 0, 1000, 800, 0, 1, 1},
        {"three years, TSX, large screen", 2, 0, 1600, 1000, 0, 1, 2},
        {"three years, TSX, wide but low", 2, 1, 1300, 800, 0, 1, 2},
        {"three years, TSX, 1200 by 900", 2, 0, 1200, 900, 0, 0, 0},
    };
    for (const OffsetCase &c : cases) {
        canvas.rowEX = c.market;
        canvas.grPixel = {c.screenW, c.screenH, 0};
        const auto days = load(c.choice, 2024);
        // The chart's first year is 2024 less the choice, so the two-year chart, choice 1, counts
        // its index from 1 January 2023.
        const plat::Date today = plat::Clock::now();
        // A trading today counts one less in the Toronto three-year chart.
        const int n = indexOf(2024 - c.choice, today) - (c.choice == 2 && c.market < 2 ? 1 : 0);
        const int last = int(days.size()) - 1;
        // Counting from n puts a bar on today's index itself and on every fifth point to both
        // sides; a negative multiple such as -5 % 5 is also 0.
        for (int i = 0; i <= last; ++i)
            canvas.volumeValue[size_t(i)] = (i - n) % 5 == 0 || i == 0 || i == last ? 1000.0 : 0.0;
        const QImage image = shot();
        std::set<int> want;
        add(want, px(C(0) + 1), 2);
        for (int i = 1; i < last; ++i)
            if (canvas.volumeValue[size_t(i)] != 0)
                add(want, px(C(i) + (i < n ? c.before : i == n ? c.atToday : c.after)), 3);
        // The last bar keeps its own rule and takes no part in the running offset.
        add(want, px(std::ceil(C(last) - 1)), 3);
        EXPECT_EQ(bars(image, probeRow()), visible(want)) << c.what << diff(bars(image, probeRow()), visible(want));
    }
}

// The data folder is a member, so it exists before SetUp() creates the main window and is removed
// only after TearDown() has destroyed that window.
struct TodayBarTest : VolumeTest {
    TempDataFolder data;
    void SetUp() override
    {
        VolumeTest::SetUp();
        mainWindow::destroyInstance();
        mainWindow::instance()->equityTP->setCurrentIndex(1);
        // The second value, 5000, is today's volume, whose height the tests look for with
        // top(5000).
        canvas.updateValue = {25.0, 5000, 24, 18};
    }
    void TearDown() override
    {
        mainWindow::destroyInstance();
        VolumeTest::TearDown();
    }
};

TEST_F(TodayBarTest, TodaysVolumeByPeriodAndClock)
{
    const struct {
        const char *what;
        plat::Date now;
        int choice, market, year;
        std::array<int, 2> screen;
        // The point the bar stands on, by date (0: the last point, -1: none),
        // and its offset.
        int month, day, offset;
    } cases[] = {
        {"one year, a trading day", {2024, 6, 12, 10, 0, 0}, 0, 2, 2024, {1600, 1000}, 6, 12, 0},
        {"one year, a Saturday", {2024, 6, 15, 10, 0, 0}, 0, 2, 2024, {1600, 1000}, 6, 14, 0},
        {"two years, narrow screen", {2024, 6, 12, 10, 0, 0}, 1, 2, 2024, {1000, 1000}, 6, 12, 1},
        {"three years, TSX, large screen", {2024, 6, 12, 10, 0, 0}, 2, 0, 2024, {1600, 1000}, 6, 12, 1},
        {"three years, 1200 by 900", {2024, 6, 12, 10, 0, 0}, 2, 2, 2024, {1200, 900}, 6, 12, 0},
        {"year to date", {2024, 6, 15, 10, 0, 0}, 3, 2, 2024, {1600, 1000}, 0, 0, -1},
        {"one year, a past year", {2024, 6, 12, 10, 0, 0}, 0, 2, 2023, {1600, 1000}, -1, -1, 0},
        {"year to date, a past year", {2024, 6, 12, 10, 0, 0}, 3, 2, 2023, {1600, 1000}, -1, -1, 0},
    };
    for (const auto &c : cases) {
        clock.set(c.now);
        canvas.rowEX = c.market;
        canvas.grPixel = {c.screen[0], c.screen[1], 0};
        const auto days = load(c.choice, c.year, 0, [](int) { return 20.0; });
        const QImage image = shot();
        // Two rows below the top of today's bar, so the comparison holds only if no other bar
        // reaches nearly as high.
        const int row = top(5000) + 2;
        std::set<int> want;
        if (c.month == 0) {
            add(want, px(C(int(days.size()) - 1) + c.offset), 3);
        } else if (c.month > 0) {
            // A dated case must name one of the loaded days, because the search ends only on a
            // match. Cases with -1 skip both branches and expect no bar at all.
            int t = 0;
            while (!(days[size_t(t)].Year() == c.year && days[size_t(t)].Month() == c.month
                     && days[size_t(t)].Day() == c.day))
                ++t;
            add(want, px(C(t) + c.offset), 3);
        }
        EXPECT_EQ(bars(image, row), visible(want)) << c.what << diff(bars(image, row), visible(want));
    }
}

TEST_F(TodayBarTest, TodaysVolumeInTheCurrentMonth)
{
    // Here k is subtracted, unlike the offsets in the other tables: 1 moves the bar left and -1
    // moves it right. The index counts from zero, so 12 June, the eighth weekday of the month, is
    // 7.
    const struct { int day; int index; int k; } cases[] = {
        {12, 7, 1},  // an ordinary day: 1 pixel left of its column
        {4, 1, -1},  // the month's second trading day
        {28, 19, -1}, // its last
    };
    for (const auto &c : cases) {
        clock.set(plat::Date(2024, 6, c.day, 10, 0, 0));
        load(4, 2024, 6, [](int) { return 20.0; });
        const QImage image = shot();
        std::set<int> want;
        add(want, px(ML() + c.index * xs() - c.k), 3);
        EXPECT_EQ(bars(image, top(5000) + 2), visible(want)) << c.day;
    }
    // Another month of the year has no today's bar.
    load(4, 2024, 5, [](int) { return 20.0; });
    EXPECT_TRUE(bars(shot(), top(5000) + 2).empty());
}

} // namespace
