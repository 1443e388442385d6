// The dotted cost, low-line and target marks and the period's high and low
// texts, at the rows the renderer's lowered price scale gives.

#include "OverlayFixture.h"

#include <cmath>

using namespace charttest;
using charts::px;

namespace {

// Draws charts with a given cost, target and low-line setting and reads the marks back as sets of
// coloured pixel columns. MarksTest::row() turns a price into a pixel row and dotColumns() lists
// the columns a dotted line should fill, for comparison with what marks() finds in the image. Rows
// must be asked for after shot(), because drawing changes the price scale they are computed from.
// The last test bypasses the canvas and draws with a graphClass of its own.
const QColor kCost(0x88, 0x88, 0x88);
const QColor kLowLine(0xA9, 0x2F, 0x35);
const QColor kTarget(0x00, 0xFF, 0x00);

struct MarksTest : OverlayTest {
    // The row of a price on the scale as the drawing left it.
    int row(double price) const
    {
        // Pixels per unit of price. With 300 pixels for prices 15 to 35 that is 15, so a price of
        // 20 lies 225 pixels below the top margin.
        const double scale = Hp() / (r().grafTickYHigh - r().grafTickYLow);
        return px(std::ceil((r().grafTickYHigh - price) * scale) + MT());
    }
    // The columns of the dots: two pixels from each start.
    std::set<int> dotColumns(int first, int step, double lastStart) const
    {
        // Starts run up to and including lastStart, and a dot's second column may pass it: first
        // 10, step 6 and last start 22 give 10, 11, 16, 17, 22 and 23.
        std::set<int> xs;
        for (int x = first; x <= lastStart; x += step) {
            xs.insert(x);
            xs.insert(x + 1);
        }
        return xs;
    }
    std::set<int> marks(const QImage &image, int y, const QColor &c) const
    {
        // Searches on to the canvas edge, not just the plot's, so that dots drawn too far right
        // are found as well.
        return columns(image, y, c, px(ML()) + 1, canvas.width());
    }
    // A flat price at 30 keeps the line clear of the marks.
    void loadFlat(int choice = 0)
    {
        load(choice, 2023, 5, [](int) { return 30.0; });
    }
};

TEST_F(MarksTest, MarksByCostTargetAndLowLineSetting)
{
    const struct {
        const char *what;
        double cost, target;
        int setting;
        double grey, red, green; // prices of the lines; 0 for none
    } cases[] = {
        {"nothing", 0, 0, 3, 0, 0, 0},
        {"target alone", 0, 12, 3, 0, 0, 12},
        {"negative target", 0, -12, 0, 0, 0, 12},
        {"cost, no low line", 20, 0, 0, 20, 0, 0},
        {"cost, 5 %", 20, 0, 1, 20, 19, 0},
        {"cost, 7.5 %", 20, 0, 2, 20, 18.5, 0},
        {"cost, 10 %", 20, 0, 3, 20, 18, 0},
        {"cost, 12.5 %", 20, 0, 4, 20, 17.5, 0},
        {"cost and target", 20, 25, 0, 20, 0, 25},
    };
    for (const auto &c : cases) {
        globalStuff::setgraphlow = c.setting;
        canvas.stockCost = c.cost;
        canvas.stockTarget = c.target;
        loadFlat();
        const QImage image = shot();
        const QRect plot(px(ML()) + 1, px(MT()), canvas.width(), px(Hp()) + 4);
        // All the lines share the same columns, so one set serves for every colour.
        const std::set<int> want = dotColumns(px(ML() + 3), 6, canvas.width() - MR() - 3 + 3);
        const std::pair<double, QColor> lines[] = {{c.grey, kCost}, {c.red, kLowLine}, {c.green, kTarget}};
        for (const auto &[price, colour] : lines) {
            if (price == 0) {
                EXPECT_FALSE(hasDot(image, plot, colour)) << c.what;
                continue;
            }
            const int y = row(price);
            // A dot is exactly two rows high: both rows hold the full pattern and the rows next to
            // them hold none of it.
            EXPECT_EQ(marks(image, y, colour), want) << c.what << " at " << price;
            EXPECT_EQ(marks(image, y + 1, colour), want) << c.what << " at " << price;
            EXPECT_TRUE(marks(image, y - 1, colour).empty()) << c.what << " at " << price;
            EXPECT_TRUE(marks(image, y + 2, colour).empty()) << c.what << " at " << price;
        }
    }
}

TEST_F(MarksTest, TheTargetCoversTheCostWhereTheyMeet)
{
    canvas.stockCost = 20;
    canvas.stockTarget = 20;
    loadFlat();
    const QImage image = shot();
    // Equal prices share row and columns, so the later green hides every grey pixel.
    EXPECT_FALSE(hasDot(image, image.rect(), kCost));
    EXPECT_FALSE(marks(image, row(20), kTarget).empty());
}

TEST_F(MarksTest, FirstColumnStepAndLastColumnByPeriod)
{
    const struct { int choice; int step; int beyond; } cases[] = {
        {0, 6, 0}, // the lines stop at the plot's right end
        {2, 6, 0},
        {3, 6, 3}, // or up to 3 pixels beyond it
        {4, 5, 3},
    };
    canvas.stockCost = 20;
    for (const auto &c : cases) {
        loadFlat(c.choice);
        const QImage image = shot();
        const double X = canvas.width() - MR();
        const std::set<int> got = marks(image, row(20), kCost);
        // The frame's outline, drawn after the marks, covers a dot's column
        // where it falls on the plot's right edge.
        std::set<int> want = dotColumns(px(ML() + 3), c.step, X + c.beyond);
        const std::set<int> outline = columns(image, row(20), QColor(Qt::black), px(ML()) + 1);
        // The set is ordered, so its first element is the leftmost outline column, the one taken
        // out of the expectation.
        if (!outline.empty())
            want.erase(*outline.begin());
        EXPECT_EQ(got, want) << c.choice;
        ASSERT_FALSE(got.empty());
        // The largest column is the second one of the last dot, so one less is where that dot
        // starts.
        EXPECT_LE(*got.rbegin() - 1, X + c.beyond) << c.choice;
    }
}

TEST_F(MarksTest, HighAndLowTexts)
{
    // The extremes sit on single days among equal prices, and 15.2 must come out with two
    // decimals.
    load(0, 2023, 0, [](int i) { return i == 3 ? 15.2 : i == 7 ? 11.04 : 12.5; });
    const QImage image = shot();
    const int size = r().grafTickXTextsize;
    const QRect corner(px(ML()) + 1, px(MT()) + 1, canvas.width() / 2, 19);
    const QString high = QStringLiteral("High: 15.20"), low = QStringLiteral("Low: 11.04");
    const int y = px(MT() + 15);
    // The high text starts 8 pixels into the plot, so this leaves a gap between the two texts as
    // wide as "Low: ".
    const int lowX = px(ML() + widthOf(high, size) + 8 + widthOf(QStringLiteral("Low: "), size));
    const QRect want = textBox(high, px(ML() + 8), y, size, false, corner) | textBox(low, lowX, y, size, false, corner);
    EXPECT_EQ(inkBox(image, corner, kBlack), want);
}

TEST_F(MarksTest, NoHighAndLowWhenEitherIsZero)
{
    for (const std::vector<double> &highLow : {std::vector<double>{15.2, 0}, std::vector<double>{0, 11.04}}) {
        // Drawn without a canvas so that the high and low pair can be set directly, one of them
        // zero.
        graphClass gc;
        gc.grafTitle = QStringLiteral("Prices");
        gc.grafTickXHigh = 0;
        gc.grafTickYFormat = QStringLiteral("###.00");
        gc.grafHighLow = highLow;
        QImage image(800, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter's scope closes before the image is read, so the drawing is complete by
            // then.
            QPainter p(&image);
            plat::Graphics g(p, 800, 400);
            gc.drawGraph(g, 800, 0.86 * 400, 400);
        }
        const QRect corner(px(gc.grafMarginLeft) + 1, px(gc.grafMarginTop) + 1, 300, 19);
        EXPECT_FALSE(inkBox(image, corner, kBlack).isValid());
    }
}

} // namespace
