// The price and volume read-outs through the canvas: clicks and moves sent
// with Qt Test, the box and its text found in the rendered image where the
// read-outs' own formulas put them.

#include "OverlayFixture.h"

#include <QTest>
#include <cmath>

using namespace charttest;
using charts::px;

namespace {

const QColor kBox(0xFF, 0xFF, 0xEE);

struct ReadOutTest : OverlayTest {
    void SetUp() override
    {
        OverlayTest::SetUp();
        canvas.show();
    }
    // The line height of the read-out's text, as the Graphics measures it.
    static int lineHeight()
    {
        QImage scratch(10, 10, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, 10, 10);
        return g.StringHeight(QStringLiteral("0"), 0);
    }
    struct Expected {
        QString text;
        double x, y; // the text's start and baseline
    };
    Expected price(int cx, int cy) const
    {
        const double W = canvas.width(), Hh = H(), ML = this->ML(), MR = this->MR(), MT = this->MT();
        const double MB = r().grafMarginBottom;
        const double mx = px(cx - ML), my = px(cy + MT);
        const double p = (W - ML - MR) / r().grafTickXHigh;
        const double L = r().grafChoice == 2 ? 3 : r().grafTickXHigh / 2.0;
        const double range = r().grafTickYHigh - r().grafTickYLow;
        const double ys = (Hh - MT - MB - 1) / range;
        const double rel = (Hh - MT - my) / ys;
        const QString t = plat::Format(rel + r().grafTickYLow, QStringLiteral("###.00"));
        const double a = mx / p < L ? widthOf(plat::Format(my / ys, QStringLiteral("###.00")), 12) + ML - MR - 12
                                    : ML - widthOf(t, 12) - 6;
        const double h = lineHeight();
        const double b = rel > range / 2 ? 2 * h - 20 : 8 - 2 * h;
        const QString s = canvas.rowEX < 7 ? QStringLiteral("$") + t : t + QStringLiteral("p");
        return {s, mx + a, my + b};
    }
    Expected volume(int cx, int cy) const
    {
        const double W = canvas.width(), Hh = H(), T = canvas.height() - 1, ML = this->ML(), MR = this->MR(),
                     MT = this->MT();
        const double mx = px(cx - ML), my = px(cy + MT);
        const double p = (W - ML - MR) / r().grafTickXHigh;
        const double rr = (T + r().grafTickXTextsize - Hh) / r().grafTickZHigh;
        const double v = (T + MT - my) / rr;
        const QString t = plat::Format(v, QStringLiteral("###"));
        const double a = mx / p < r().grafTickXHigh / 2.0
            ? widthOf(plat::Format(mx / rr, QStringLiteral("###")), 12) + ML - MR - 12
            : ML - 6 - widthOf(t, 12);
        const double h = lineHeight();
        const double b = v > r().grafTickZHigh / 2.0 ? 2 * h - 20 : 10 - 2 * h;
        return {t, mx + a, my + b};
    }
    // The box and the text of a read-out: the fill inside a one-pixel
    // outline, the text in black within it.
    void expectBox(const QImage &image, const Expected &e, const char *what)
    {
        const int h = lineHeight();
        const QRect box(px(e.x - 3), px(e.y - h + 1), px(widthOf(e.text, 12) + 8.0), px(h * 1.3));
        EXPECT_EQ(inkBox(image, image.rect(), kBox, false), box.adjusted(1, 1, -1, -1)) << what;
        // Clear of the outline's rounded corners.
        const QRect inside = box.adjusted(3, 3, -3, -3);
        EXPECT_EQ(inkBox(image, inside, kBlack), textBox(e.text, px(e.x), px(e.y), 12, false, inside)) << what;
    }
};

TEST_F(ReadOutTest, PriceBoxOnEitherSideOfTheTurningPointAndTheHalfRange)
{
    const struct {
        const char *what;
        int choice, market;
        double fx, fy; // the click as fractions of the plot's width and height
    } cases[] = {
        {"right part, upper half", 0, 2, 0.8, 0.2},
        {"left part, lower half", 0, 2, 0.2, 0.8},
        {"left part, upper half", 0, 2, 0.3, 0.3},
        {"three years, past the third day", 2, 2, 0.05, 0.5},
        {"London", 0, 7, 0.7, 0.6},
    };
    for (const auto &c : cases) {
        canvas.rowEX = c.market;
        load(c.choice, 2023);
        shot();
        const int x = px(ML() + c.fx * Wp()), y = px(MT() + c.fy * Hp());
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(x, y));
        ASSERT_TRUE(canvas.mouseClick()) << c.what;
        expectBox(shot(), price(x, y), c.what);
        QTest::mouseMove(&canvas, QPoint(x + 5, y));
    }
}

TEST_F(ReadOutTest, ThreeYearChartTurnsAtTheThirdDay)
{
    load(2, 2023);
    shot();
    const double p = Wp() / r().grafTickXHigh;
    for (const double days : {2.0, 4.0}) {
        const int x = px(std::ceil(ML() + days * p));
        const int y = px(MT() + 0.5 * Hp());
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(x, y));
        const Expected e = price(x, y);
        // Within the first 3 day widths the text goes right of the pointer.
        EXPECT_EQ(e.x > x, days < 3) << days;
        expectBox(shot(), e, days < 3 ? "before the third day" : "after it");
    }
}

TEST_F(ReadOutTest, VolumeReadOutMoveAndSecondClick)
{
    load(0, 2023);
    shot();
    const int bandTop = px(H() - r().grafTickXTextsize);
    const int x = px(ML() + 0.7 * Wp());
    const int y = bandTop + (canvas.height() - bandTop) / 3;
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(x, y));
    ASSERT_TRUE(canvas.mouseClick());
    expectBox(shot(), volume(x, y), "volume, right part");

    // A click in the price panel moves the box and makes it a price.
    const int px2 = px(ML() + 0.2 * Wp()), py2 = px(MT() + 0.4 * Hp());
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(px2, py2));
    expectBox(shot(), price(px2, py2), "moved to a price");

    // And back into the band, left part, lower half.
    const int x3 = px(ML() + 0.1 * Wp()), y3 = canvas.height() - 6;
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(x3, y3));
    expectBox(shot(), volume(x3, y3), "volume, left part");

    QTest::mouseMove(&canvas, QPoint(x3 + 3, y3));
    EXPECT_FALSE(canvas.mouseClick());
    EXPECT_EQ(countColour(shot(), canvas.rect(), kBox), 0);
}

TEST_F(ReadOutTest, OnePointChartStillShowsItsBox)
{
    load(4, 2023, 5);
    canvas.stockValue.resize(1);
    canvas.volumeValue.resize(1);
    canvas.highValue.resize(1);
    canvas.lowValue.resize(1);
    canvas.stockDop.resize(1);
    shot();
    ASSERT_EQ(r().grafTickXHigh, 0);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(px(ML() + 40), px(MT() + 40)));
    ASSERT_TRUE(canvas.mouseClick());
    EXPECT_GT(countColour(shot(), canvas.rect(), kBox), 20);
}

} // namespace
