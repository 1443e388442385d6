// The frame, the value axis and both date axes, read from rendered images.
// Expected columns come from the margins the renderer worked out and from
// trading-day counts made here with the trading-day test.

#include "ChartFixture.h"

using namespace charttest;
using charts::px;

namespace {

// The rightmost column of the black run that starts at x on row y.
int blackRunEnd(const QImage &image, int x, int y)
{
    // The pixel at x itself is not tested, so a caller has to know that it is black. When its
    // right neighbour is not black, x comes straight back, and the width check stops the walk at
    // the image's edge.
    while (x + 1 < image.width() && image.pixelColor(x + 1, y) == kBlack)
        ++x;
    return x;
}

// The rightmost column holding text ink inside the box, or -1. The black
// frame and the axis lines are not text.
int rightmostInk(const QImage &image, const QRect &box)
{
    // Stays -1 when the box holds no text, which the year-to-date start label test relies on for
    // its empty case.
    int right = -1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // A caller's box may reach past the image, where pixelColor has no valid pixel to
            // return.
            if (!image.rect().contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            // A text's smoothed edge pixels match none of these four colours and so count as ink.
            if (c != QColor(Qt::white) && c != kBlack && c != kAxis && c != kRed)
                right = std::max(right, x);
        }
    return right;
}

TEST_F(ChartTest, FrameWidthPerPeriod)
{
    // extra is what the frame's width has beyond the plot width Wp(): 8 for choice 3, 4 for choice
    // 4, nothing for the others.
    const struct { int choice, extra; } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 8}, {4, 4}};
    for (const auto &c : cases) {
        load(c.choice, 2024, 3);
        const QImage image = shot();
        const int left = px(r().grafMarginLeft), top = px(r().grafMarginTop);
        ASSERT_EQ(image.pixelColor(left, top), kBlack) << c.choice;
        // A run of n columns starting at left ends at left + n - 1: with left at 60 and a width of
        // 800 the last black column is 859.
        EXPECT_EQ(blackRunEnd(image, left, top), left + px(Wp() + c.extra) - 1) << c.choice;
        // The volume band's outline has the same width.
        const int band = px(H() - r().grafTickXTextsize);
        EXPECT_EQ(blackRunEnd(image, left, band), left + px(Wp() + c.extra) - 1) << c.choice;
        // The band reaches the bottom row less one.
        EXPECT_EQ(image.pixelColor(left, canvas.height() - 2), kBlack) << c.choice;
        EXPECT_EQ(image.pixelColor(left, canvas.height() - 1), QColor(Qt::white)) << c.choice;
    }
}

TEST(PriceScale, BottomIsLoweredOnceOrTwice)
{
    // A low of 40 loses a fifth once and gives 32, and 5 gives 4. A low of 10 loses it twice: 10,
    // 8, 6.4. Zero stays zero. The low of 0.1 ends at 0.01, which neither one cut (0.08) nor two
    // (0.064) would give.
    const struct { double high, low, want; } cases[] = {
        {100, 0, 0}, {100, 40, 32}, {100, 10, 6.4}, {1, 0.1, 0.01}, {5, 5, 4},
    };
    for (const auto &c : cases) {
        // drawGraph takes grafTickYLow as input and leaves the lowered value in the same field, so
        // each case gets an object of its own.
        graphClass g;
        g.grafTickYHigh = c.high;
        g.grafTickYLow = c.low;
        g.grafTickZHigh = 100;
        g.grafDate = plat::Date(2023, 12, 31);
        // The image is left unfilled because no pixel is read, just the field that the drawing
        // changes.
        QImage image(900, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        plat::Graphics gr(painter, 900, 400);
        g.drawGraph(gr, 900, 344, 400);
        EXPECT_NEAR(g.grafTickYLow, c.want, 1e-12) << c.high << " " << c.low;
    }
}

// A label drawn as the axis draws it, compared pixel by pixel with the
// canvas around its place.
void expectLabel(const QImage &image, const QString &text, int rightEnd, int baseline, int size,
                 bool bold)
{
    // Labels are right-aligned, so the text starts its own measured width left of rightEnd. A
    // wrong size or weight here would shift the whole reference.
    const int width = ChartTest::textWidth(text, size, bold);
    QImage ref(image.size(), QImage::Format_RGB32);
    ref.fill(Qt::white);
    {
        QPainter p(&ref);
        plat::Graphics g(p, ref.width(), ref.height());
        g.setTextSize(size);
        g.setBold(bold);
        g.setForeColor(kLine);
        g.DrawString(text, rightEnd - width, baseline);
    }
    // The compared box goes a little beyond the text above, below and to the left, so a label that
    // is too large or begins too early is caught as well. A failed ASSERT leaves this helper
    // alone; the calling test carries on with its next case.
    for (int y = std::max(0, baseline - size - 2); y <= baseline + 3; ++y)
        for (int x = rightEnd - width - 3; x < rightEnd; ++x)
            ASSERT_EQ(image.pixelColor(x, y), ref.pixelColor(x, y)) << text.toStdString() << " at " << x << "," << y;
}

TEST_F(ChartTest, PriceLabelsCarryTheSignBeforeOrAfter)
{
    for (int market : {2, 7}) {
        canvas.rowEX = market;
        load(0, 2023, 0, [](int) { return 20.0; });
        canvas.titleText.clear(); // no tick marks beside the labels
        const QImage image = shot();
        // The number comes from the renderer's own top value, so this checks the sign, its side
        // and the label's place, not how the scale was chosen.
        const QString price = plat::Format(r().grafTickYHigh, QStringLiteral("###.00"));
        const QString label = market == 7 ? price + QStringLiteral("p") : QStringLiteral("$") + price;
        expectLabel(image, label, px(r().grafMarginLeft - 3),
                    px(r().grafMarginTop + r().grafTickYTextsize / 2.0 - 2), r().grafTickYTextsize, false);
    }
}

TEST_F(ChartTest, VolumeLabelSizesByTopAndScreen)
{
    // Each top is a tenth above the volume: 90 gives 99, and 909091 gives 1000000.1, printed as
    // 1000000. The long label is set smaller than the short one, and smaller again on the 1024
    // wide screen.
    const struct { double volume; int screenW; QString top; int size; } cases[] = {
        {90, 1600, QStringLiteral("99"), 9},
        {909091, 1600, QStringLiteral("1000000"), 8},
        {909091, 1024, QStringLiteral("1000000"), 7},
    };
    for (const auto &c : cases) {
        setScreen(c.screenW, 1000);
        load(0, 2023);
        // Done after load, since the price series sets how many volumes are needed; equal volumes
        // make the top predictable.
        canvas.volumeValue.assign(canvas.stockValue.size(), c.volume);
        const QImage image = shot();
        // With another top the pixel comparison below would be against the wrong text, so the test
        // stops here.
        ASSERT_EQ(plat::Format(r().grafTickZHigh, QStringLiteral("###")), c.top);
        // The floor is taken before the 2 is subtracted. With a height of 400 and a text size of
        // 9, 395.5 becomes 395 and the baseline 393.
        expectLabel(image, c.top, px(r().grafMarginLeft - 3),
                    int(std::floor(H() - r().grafTickXTextsize / 2.0)) - 2, c.size, true);
    }
}

TEST_F(ChartTest, TickMarksOnlyWithATitleAndFewerByMonths)
{
    const struct { int choice; bool title; bool segmentMark, halfMark, volumeMark; } cases[] = {
        {4, true, true, true, true}, {4, false, false, false, false}, {0, true, false, true, false},
    };
    for (const auto &c : cases) {
        load(c.choice, 2023, 3);
        if (!c.title)
            canvas.titleText.clear();
        const QImage image = shot();
        // The plot height is divided into eight segments. For a height of 320, h is 40 and q is
        // 10, so the marks looked for below lie 120 and 140 under the top margin: a segment's
        // boundary and its middle.
        const double h = (H() - r().grafMarginTop - r().grafMarginBottom) / 8;
        // The column just outside the frame, where a tick mark shows without the frame's black
        // line over it.
        const int x = px(r().grafMarginLeft) - 1;
        const auto mark = [&](double y) { return image.pixelColor(x, px(y)) == kLine; };
        const double yk = r().grafMarginTop + 3 * h, q = h / 4;
        EXPECT_EQ(mark(yk), c.segmentMark) << c.choice << c.title;
        EXPECT_EQ(mark(yk + 2 * q), c.halfMark) << c.choice << c.title;
        EXPECT_EQ(mark(H() - r().grafTickXTextsize), c.volumeMark) << c.choice << c.title;
    }
}

// Columns of the month lines of a one- to three-year chart of the year.
std::set<int> monthLines(const ChartTest &t, int choice, int year, int market, std::set<int> *januaries)
{
    // Counts run from January of the first year to December of the last, so choice 2 for 2024
    // gives 36 months starting with January 2022.
    std::vector<int> counts;
    for (int y = year - choice; y <= year; ++y)
        for (int m = 1; m <= 12; ++m)
            counts.push_back(monthCount(y, m, market));
    double total = 0;
    for (int c : counts)
        total += c;
    const double p = t.Wp() / total;
    std::set<int> xs;
    // Starting with January's count and i at 1 leaves out a line at the frame's left edge. S grows
    // after the insert, so each line marks the start of month i.
    double S = counts[0];
    for (size_t i = 1; i < counts.size(); ++i) {
        // Indices 12 and 24 are later Januaries. They go into the caller's set, or among the
        // returned columns when the caller passes null.
        const int x = px(t.r().grafMarginLeft + S * p);
        (i % 12 == 0 && januaries ? *januaries : xs).insert(x);
        S += counts[i];
    }
    return xs;
}

TEST_F(ChartTest, MonthLinesFallWhereTheTradingDaysPutThem)
{
    const struct { int choice; QString holidays; int market; } cases[] = {
        {0, QStringLiteral("1"), 2}, {0, QStringLiteral("0"), 2}, {0, QStringLiteral("0"), 0},
        {1, QStringLiteral("0"), 7}, {2, QStringLiteral("1"), 6},
    };
    for (const auto &c : cases) {
        globalStuff::holidays = c.holidays;
        canvas.rowEX = c.market;
        // A level price keeps the curve from climbing through the sampled row and hiding month
        // lines there.
        load(c.choice, 2024, 0, [](int) { return 20.0; });
        canvas.resize(1500, 500);
        const QImage image = shot();
        std::set<int> januaries;
        // Has to follow shot(), because the columns are worked out from the margins and plot width
        // of the drawn chart.
        const std::set<int> want = monthLines(*this, c.choice, 2024, c.market, &januaries);
        const int priceRow = px(r().grafMarginTop + 5), bandRow = px(H() - r().grafTickXTextsize + 4);
        EXPECT_EQ(columns(image, priceRow, kAxis), want) << c.choice << " " << c.market;
        EXPECT_EQ(columns(image, bandRow, kAxis), want) << c.choice << " " << c.market;
        // A one-year chart has no later January, so the set is empty and no red column may appear.
        EXPECT_EQ(columns(image, priceRow, kRed), januaries) << c.choice;
        EXPECT_EQ(columns(image, bandRow, kRed), januaries) << c.choice;

        // A year label at the start of each year of a longer chart.
        const int left = px(r().grafMarginLeft);
        const QRect firstYear(left + 2, px(Bp() - 3) - 8, 30, 8);
        EXPECT_EQ(inked(image, firstYear), c.choice > 0) << c.choice;
        for (int x : januaries)
            EXPECT_TRUE(inked(image, QRect(x + 2, px(Bp() - 3) - 8, 30, 8))) << c.choice;
    }
}

TEST_F(ChartTest, TwoAndThreeYearLabelsAreCutBelowTheirWidths)
{
    const struct { int choice, screenW, limit; } cases[] = {
        {1, 1152, 556}, {1, 1600, 650}, {2, 1152, 790}, {2, 1600, 925},
    };
    for (const auto &c : cases) {
        canvas.grPixel = {c.screenW, 1000, 0};
        load(c.choice, 2024, 0, [](int) { return 20.0; });
        // This first drawing is there to get the margins, from which the two test widths are
        // calculated.
        shot();
        const double margins = r().grafMarginLeft + r().grafMarginRight;
        // The last width that still cuts the labels and the first that does not. With a limit of
        // 556 and margins of 84.5 these are 640 (plot 555.5) and 641 (plot 556.5).
        for (int width : {int(std::ceil(c.limit + margins)) - 1, int(std::ceil(c.limit + margins))}) {
            canvas.resize(width, 500);
            const QImage image = shot();
            const bool cut = Wp() < c.limit;
            ASSERT_EQ(cut, width < std::ceil(c.limit + margins));
            const std::set<int> lines = monthLines(*this, c.choice, 2024, canvas.rowEX, nullptr);
            // The set is sorted and has no line for the first January, so its first two columns
            // are February's and March's.
            const int feb = *lines.begin(), march = *std::next(lines.begin());
            const int Ym = px(H() - (r().grafMarginBottom - r().grafTickXTextsize) + 3);
            const int ink = rightmostInk(image, QRect(feb + 1, Ym - r().grafTickXTextsize, march - feb - 1,
                                                      r().grafTickXTextsize + 3));
            // The February label starts 2 right of its line. Ink reaching past the width of "Fe"
            // means that more than two letters were drawn.
            const int twoLetters = feb + 2 + textWidth(QStringLiteral("Fe"), r().grafTickXTextsize);
            EXPECT_EQ(ink < twoLetters, cut) << c.choice << " at plot width " << Wp();
        }
    }
}

TEST_F(ChartTest, OneMonthChartHasALinePerTradingDay)
{
    const auto days = load(4, 2023, 3);
    const QImage image = shot();
    const int last = int(days.size()) - 1;
    // The days are points with gaps between them, so 23 days share the plot width as 22 gaps.
    const double p = Wp() / last;
    const int priceRow = px(r().grafMarginTop + 5), bandRow = px(H() - r().grafTickXTextsize + 4);
    // The last line stands 3 right of its point, about where the right edge of this period's frame
    // falls, the frame being 4 wider than the plot.
    const int lastX = px(r().grafMarginLeft + last * p + 3);
    // Lines that fall on the frame's outline are hidden by it.
    std::set<int> price, band;
    for (int i = 1; i <= last; ++i) {
        const int x = i == last ? lastX : px(r().grafMarginLeft + i * p);
        if (image.pixelColor(x, priceRow) != kBlack)
            price.insert(x);
        // The last day is left out here because its line does not enter the volume band.
        if (i < last && image.pixelColor(x, bandRow) != kBlack)
            band.insert(x);
    }
    EXPECT_EQ(columns(image, priceRow, kAxis), price);
    EXPECT_EQ(columns(image, bandRow, kAxis), band);
    // The last line runs on through the date labels' row and has no part
    // in the volume band; left of each line stands the day's number.
    const int Ym = px(Bp() + r().grafTickXTextsize + 3);
    EXPECT_EQ(image.pixelColor(lastX, Ym - 1), kAxis);
    EXPECT_NE(image.pixelColor(lastX, bandRow), kAxis);
    const double x1 = r().grafMarginLeft + p; // the second day, a one-digit day
    // The two boxes below fit a one-digit number: ink in the columns next to the line, none where
    // a second digit would stand.
    ASSERT_LE(days[1].Day(), 9);
    EXPECT_TRUE(inked(image, QRect(px(x1 - 8), Ym - 8, 6, 8)));
    EXPECT_FALSE(inked(image, QRect(px(x1 - 16), Ym - 8, 7, 8)));
}

TEST_F(ChartTest, YearToDateBoundariesAtEachMonthsFirstPoint)
{
    const auto days = load(3, 2024, 0, [](int) { return 20.0; });
    canvas.resize(1400, 500);
    const QImage image = shot();
    // Points are evenly spaced by index, so a boundary's column follows from the position of the
    // month's first day in the series.
    const double s = Wp() / (int(days.size()) - 1);
    std::set<int> want, january;
    for (size_t i = 1; i < days.size(); ++i)
        if (days[i].Month() != days[i - 1].Month())
            (days[i].Month() == 1 ? january : want).insert(px(r().grafMarginLeft + i * s));
    // Two boundaries rounded to the same column would merge in the set, so the count also shows
    // that all eleven are distinct.
    ASSERT_EQ(want.size(), 11u);
    const int priceRow = px(r().grafMarginTop + 5), bandRow = px(H() - r().grafTickXTextsize + 4);
    EXPECT_EQ(columns(image, priceRow, kAxis), want);
    EXPECT_EQ(columns(image, bandRow, kAxis), want);
    EXPECT_EQ(columns(image, priceRow, kRed), january);
    // The January boundary is far from the right end: its year stands low.
    const int jan = *january.begin();
    EXPECT_TRUE(inked(image, QRect(jan + 2, px(Bp() - 3) - 8, 30, 8)));
    // The higher position, 18 rows above the low one, must stay empty.
    EXPECT_FALSE(inked(image, QRect(jan + 2, px(Bp() - 21) - 8, 30, 8)));
}

TEST_F(ChartTest, YearToDateStartYearByTheDayOfJanuary)
{
    // The later in January the chart starts, the less of that month is left for the label: four
    // digits up to the 14th, two from the 15th, none on the 23rd.
    const struct { int day; QString label; } cases[] = {
        {10, QStringLiteral("2023")}, {14, QStringLiteral("2023")}, {15, QStringLiteral("'23")},
        {22, QStringLiteral("'23")}, {23, QString()},
    };
    for (const auto &c : cases) {
        // Set before load, since the period shown depends on the current date.
        clock.set(plat::Date(2024, 1, c.day, 10, 0, 0));
        load(3, 2024, 0, [](int) { return 20.0; });
        const QImage image = shot();
        ASSERT_EQ(r().grafDate->Month(), 1);
        const int baseline = px(H() - 58);
        const int ink = rightmostInk(image, QRect(60, baseline - 9, 60, 10));
        if (c.label.isEmpty()) {
            EXPECT_EQ(ink, -1) << c.day;
        } else {
            const int width = textWidth(c.label, r().grafTickXTextsize);
            // The text starts at column 64, and its last ink may end up to 3 columns short of its
            // measured width. The two bounds together tell the full year from the short form.
            EXPECT_GE(ink, 64 + width - 3) << c.day;
            EXPECT_LE(ink, 64 + width) << c.day;
        }
    }
}

} // namespace
