// The value range the canvas works out before drawing, taken right after
// checkHighLow (the price axis lowers the bottom later in the drawing).

#include "ChartFixture.h"

#include "mainwindow/mainWindow.h"
#include "support/TempDataFolder.h"

#include <QTabWidget>
#include <optional>

using namespace charttest;

namespace {

// The part of the renderer's state that the tests compare: top and bottom of the price axis, top
// of the volume axis, and the highest and lowest price of the period. ProbeCanvas fills one during
// a paint, and a RangeCase carries the one it expects.
struct Range {
    double high, low;
    int volumeTop;
    double periodHigh, periodLow;
};

// A canvas that notes the range as checkHighLow leaves it.
struct ProbeCanvas : stockCanvasClass {
    // Stays empty until a paint calls checkHighLow, so it also tells whether that call was made.
    std::optional<Range> seen;
    void checkHighLow() override
    {
        // The base has to run first, as it works out the fields copied below.
        stockCanvasClass::checkHighLow();
        const graphClass &g = *renderer();
        seen = Range{g.grafTickYHigh, g.grafTickYLow, g.grafTickZHigh, g.grafHighLow[0], g.grafHighLow[1]};
    }
};

struct RangeCase {
    const char *what;
    int choice;
    std::vector<double> prices, volumes, dayLows, dayHighs, quote;
    double cost, target;
    Range want;
};

TEST(ValueRange, WorkedExampleAndEdgeCases)
{
    // Today's quote counts while the main window shows its update list.
    TempDataFolder data;
    mainWindow::destroyInstance();
    mainWindow::instance()->equityTP->setCurrentIndex(1);

    const std::vector<double> tenToTwenty{10, 0, 12.5, 20, 0, 15};
    const std::vector<double> volumes{100, 0, 5000, 300, 0, 20};
    // The top is the highest price times 1.1 (20 gives 22), the bottom the lowest non-zero price
    // times 0.85 (10 gives 8.5). A cost of 25 lifts the top to 27.5; a low cost pulls the bottom
    // to 90 % of itself only from 7.65 down, which is 90 % of 8.5. A quote gets 5 % instead: 21.5
    // gives 22.575. A target counts by its size, so -30 gives 33. The volume top is cut to a whole
    // number: 999 gives 1098.
    const RangeCase cases[] = {
        {"worked example", 0, tenToTwenty, volumes, {}, {}, {}, 0, 0, {22, 8.5, 5500, 20, 10}},
        {"cost above", 0, tenToTwenty, volumes, {}, {}, {}, 25, 0, {27.5, 8.5, 5500, 20, 10}},
        {"cost far below", 0, tenToTwenty, volumes, {}, {}, {}, 7, 0, {22, 6.3, 5500, 20, 10}},
        {"cost just below", 0, tenToTwenty, volumes, {}, {}, {}, 8, 0, {22, 8.5, 5500, 20, 10}},
        {"cost at 90 %", 0, tenToTwenty, volumes, {}, {}, {}, 7.65, 0, {22, 6.885, 5500, 20, 10}},
        {"cost at 7.66", 0, tenToTwenty, volumes, {}, {}, {}, 7.66, 0, {22, 8.5, 5500, 20, 10}},
        {"quote", 0, tenToTwenty, volumes, {}, {}, {21.5, 6000, 30, 9}, 0, 0, {22.575, 8.5, 6300, 20, 10}},
        {"quote, no volume", 0, tenToTwenty, volumes, {}, {}, {21, 0, 0, 0}, 0, 0, {22.05, 8.5, 5500, 20, 10}},
        {"negative target", 0, tenToTwenty, volumes, {}, {}, {}, 0, -30, {33, 8.5, 5500, 20, 10}},
        {"one price", 0, {12, 12}, {0, 0}, {}, {}, {}, 0, 0, {13.2, 10.2, 100, 12, 12}},
        {"zeros around", 0, {0, 0, 15, 0}, {999, 0, 0, 0}, {}, {}, {}, 0, 0, {16.5, 12.75, 1098, 15, 15}},
        {"month ranges", 4, tenToTwenty, volumes, {8, 0, 11, 12, 0, 14}, {11, 0, 23, 21, 0, 16}, {}, 0, 0,
         {25.3, 6.8, 5500, 20, 10}},
        {"empty month", 4, {}, {}, {}, {}, {}, 0, 0, {100, 0, 100, 0, 0}},
        {"empty month, cost", 4, {}, {}, {}, {}, {}, 10, 0, {11, 0, 100, 0, 0}},
    };
    for (const RangeCase &c : cases) {
        FixedClock clock(2024, 6, 12);
        ProbeCanvas canvas;
        canvas.resize(900, 400);
        canvas.popChoice = c.choice;
        canvas.monthLabel = c.choice != 4;
        // For a month this is the index of the last price: 5 for six prices, -1 for the empty
        // month.
        canvas.xSeg = c.choice == 4 ? int(c.prices.size()) - 1 : 12;
        canvas.stockDate = plat::Date(2023, 12, 31);
        canvas.stockValue = c.prices;
        canvas.volumeValue = c.volumes;
        // The lows go into highValue and the highs into lowValue. In the month case 8 gives the
        // bottom 6.8 and 23 the top 25.3, while the period's own range stays 20 to 10 from the
        // prices.
        canvas.highValue = c.dayLows.empty() ? c.prices : c.dayLows;
        canvas.lowValue = c.dayHighs.empty() ? c.prices : c.dayHighs;
        canvas.stockCost = c.cost;
        canvas.stockTarget = c.target;
        canvas.updateValue = c.quote;
        (void)canvas.grab();
        ASSERT_TRUE(canvas.seen.has_value()) << c.what;
        EXPECT_NEAR(canvas.seen->high, c.want.high, 1e-9) << c.what;
        EXPECT_NEAR(canvas.seen->low, c.want.low, 1e-9) << c.what;
        EXPECT_EQ(canvas.seen->volumeTop, c.want.volumeTop) << c.what;
        EXPECT_DOUBLE_EQ(canvas.seen->periodHigh, c.want.periodHigh) << c.what;
        EXPECT_DOUBLE_EQ(canvas.seen->periodLow, c.want.periodLow) << c.what;
    }
    mainWindow::destroyInstance();
}

TEST(ValueRange, EmptyMultiMonthChartIgnoresCostAndTarget)
{
    for (int choice : {0, 1, 2, 3}) {
        FixedClock clock(2024, 6, 12);
        ProbeCanvas canvas;
        canvas.resize(900, 400);
        canvas.popChoice = choice;
        canvas.xSeg = choice < 3 ? 12 * (choice + 1) : 12;
        canvas.stockDate = plat::Date(2023, 12, 31);
        canvas.stockValue = {0, 0, 0};
        canvas.volumeValue = {0, 0, 0};
        canvas.stockDop = {double(plat::Date(2023, 1, 3).TotalSeconds()), 0, 0};
        // Counted as in the cases above, the target would lift the top to 660 instead of the 100
        // expected below.
        canvas.stockCost = 500;
        canvas.stockTarget = 600;
        (void)canvas.grab();
        // With zero prices only, the paint does not reach checkHighLow, yet the default range is
        // in place.
        EXPECT_FALSE(canvas.seen.has_value()) << choice;
        const graphClass &g = *canvas.renderer();
        EXPECT_EQ(g.grafTickYHigh, 100) << choice;
        EXPECT_EQ(g.grafTickYLow, 0) << choice;
        EXPECT_EQ(g.grafTickZHigh, 100) << choice;
        EXPECT_EQ(g.grafHighLow, (std::vector<double>{0, 0})) << choice;
    }
}

} // namespace
