// The stochastic series: the history file read into the canvas at its first
// paint and deleted, %K over 14 days, the three means and the too-little
// limit, from CSV files written here.

#include "StochFixture.h"

#include <QImage>

#include <cmath>

using namespace stochtest;

namespace {

class StochSeriesTest : public StochTest {
protected:
    stockCanvasClass canvas;

    void SetUp() override
    {
        StochTest::SetUp();
        canvas.setObjectName(QStringLiteral("stochastic"));
        canvas.resize(390, 163);
        canvas.openOnce();
    }
    // Writes the file, paints the canvas once (which loads it) and hands
    // back the renderer of that paint.
    const graphClass &load(const QByteArray &csv)
    {
        data.write(QStringLiteral("stoch.cvs"), csv);
        globalStuff::stochFolder = data.file(QStringLiteral("stoch.cvs"));
        canvas.stochHistory = true;
        canvas.grab();
        return *canvas.renderer();
    }
};

TEST_F(StochSeriesTest, TooLittleHistoryAndTheLimit)
{
    struct Case {
        int days;
        bool blankAtEnd;
        int points; // 0: not enough data
    };
    const Case cases[] = {
        {0, false, 0}, {15, false, 0}, {16, false, 3}, {16, true, 3}, {80, false, 67}, {116, true, 103},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        QByteArray csv = historyCsv(c.days, plat::Date(2007, 3, 9), walking);
        if (c.blankAtEnd)
            csv += "\n";
        const graphClass &r = load(csv);
        EXPECT_FALSE(data.exists(QStringLiteral("stoch.cvs")));
        EXPECT_FALSE(canvas.stochHistory);
        EXPECT_EQ(globalStuff::stochRows, c.days - 1);
        EXPECT_EQ(int(canvas.stochHist.size()), c.days);
        EXPECT_EQ(r.noStoch, c.points == 0);
        if (c.points == 0) {
            EXPECT_EQ(r.grafCB, (std::array<bool, 3>{false, false, false}));
            continue;
        }
        for (const auto *s : {&r.grafX, &r.grafY, &r.grafH, &r.grafZ, &r.grafU})
            EXPECT_EQ(int(s->size()), c.points);
        EXPECT_EQ(r.grafDays.size(), c.points);
        EXPECT_EQ(r.grafX.back(), c.points - 1);
        // Oldest first: the first point is the oldest day that has 13 older
        // days behind it, the last the newest day.
        plat::Date first(2007, 3, 9);
        first.setTotalSeconds(first.TotalSeconds() - qint64(c.points - 1) * 86400);
        EXPECT_EQ(r.grafDays.first(), QStringLiteral("%1 %2 %3").arg(first.Month(), 2, 10, QLatin1Char('0')).arg(first.Day(), 2, 10, QLatin1Char('0')).arg(first.Year()));
        EXPECT_EQ(r.grafDays.last(), QStringLiteral("03 09 2007"));
        EXPECT_EQ(r.grafCB, (std::array<bool, 3>{true, false, false}));
    }
}

// Closes chosen so %K and the means come out by hand: highs 20, lows 10
// over every window except where a day says otherwise.
TEST_F(StochSeriesTest, KAndItsMeansByHand)
{
    // 17 days, row 0 the newest. Rows 0 to 3 have %K (17 - 13 = 4 points).
    const double closes[17] = {20, 10, 15, 12, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
    const graphClass &r = load(historyCsv(17, plat::Date(2007, 3, 9), [&](int row) {
        return Day{20, 10, closes[row]};
    }));
    ASSERT_FALSE(r.noStoch);
    // Points oldest first: rows 3, 2, 1, 0.
    const std::vector<double> K = {20, 50, 0, 100};
    ASSERT_EQ(r.grafY.size(), K.size());
    for (size_t i = 0; i < K.size(); ++i)
        EXPECT_DOUBLE_EQ(r.grafY[i], K[i]);
    // %D fast: two seeds, then the mean of the three %K up to the point.
    const std::vector<double> H = {0, 0, (20 + 50 + 0) / 3.0, (50 + 0 + 100) / 3.0};
    ASSERT_EQ(r.grafH.size(), H.size());
    for (size_t i = 0; i < H.size(); ++i)
        EXPECT_DOUBLE_EQ(r.grafH[i], H[i]);
    // %D slow: the seeds take part in the first means.
    const std::vector<double> Z = {0, 0, H[2] / 3.0, (H[2] + H[3]) / 3.0};
    for (size_t i = 0; i < Z.size(); ++i)
        EXPECT_DOUBLE_EQ(r.grafZ[i], Z[i]);
    // %D full: a seed, then the mean of %D slow around the point; the last
    // repeats the one before.
    ASSERT_EQ(r.grafU.size(), 4u);
    EXPECT_DOUBLE_EQ(r.grafU[0], 0);
    EXPECT_DOUBLE_EQ(r.grafU[1], (Z[0] + Z[1] + Z[2]) / 3.0);
    EXPECT_DOUBLE_EQ(r.grafU[2], (Z[1] + Z[2] + Z[3]) / 3.0);
    EXPECT_DOUBLE_EQ(r.grafU[3], r.grafU[2]);
}

TEST_F(StochSeriesTest, FlatWindowSitsInTheMiddleAndNothingIsNaN)
{
    const graphClass &r = load(historyCsv(20, plat::Date(2007, 3, 9), [](int) { return Day{12, 12, 12}; }));
    ASSERT_FALSE(r.noStoch);
    for (double k : r.grafY)
        EXPECT_EQ(k, 50.0);
    for (const auto *s : {&r.grafH, &r.grafZ, &r.grafU})
        for (double v : *s)
            EXPECT_TRUE(std::isfinite(v));
}

TEST_F(StochSeriesTest, RepaintsAndViewChangesUseTheLoadedHistory)
{
    load(historyCsv(30, plat::Date(2007, 3, 9), walking));
    const std::vector<double> K = canvas.renderer()->grafY;
    // The file is gone; later paints rebuild from the canvas's rows.
    canvas.stochCB = {false, true, false, false, false};
    canvas.grab();
    EXPECT_EQ(canvas.renderer()->grafY, K);
    EXPECT_EQ(canvas.renderer()->grafCB, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(canvas.renderer()->grafTitle, QStringLiteral("Stochastic Chart"));
}

} // namespace
