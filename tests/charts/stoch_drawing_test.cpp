// The stochastic panel as painted: scale, grid, month axis, the variants'
// colours and the no-data text, read from the grabbed canvas.

#include "StochFixture.h"

#include "OverlayFixture.h"

#include "support/DrawnTexts.h"
#include "support/LayoutCheck.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <set>

using namespace stochtest;
using charttest::countColour;
using charttest::inkBox;

namespace {

const QColor kTick(0x07, 0x00, 0xC1);
const QColor kGrid(0xFF, 0xC6, 0xBB);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kSlowD(0x0A, 0x90, 0x04);
const QColor kFullK(0x00, 0x9F, 0xAB);
const QColor kFullD(0x5E, 0x5E, 0x5E);

int px(double v) { return int(v); }

class StochDrawingTest : public StochTest {
protected:
    stockCanvasClass canvas;
    QImage image;

    void SetUp() override
    {
        StochTest::SetUp();
        canvas.setObjectName(QStringLiteral("stochastic"));
        canvas.resize(390, 163);
        canvas.openOnce();
    }
    void paint(const QByteArray &csv, std::array<bool, 5> views = {true, false, false, false, false})
    {
        data.write(QStringLiteral("stoch.cvs"), csv);
        globalStuff::stochFolder = data.file(QStringLiteral("stoch.cvs"));
        canvas.stochHistory = true;
        canvas.stochCB = views;
        image = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    const graphClass &r() const { return *canvas.renderer(); }
    double PH() const { return 0.86 * 163 - r().grafMarginBottom; }
    int yB() const { return px(PH() + r().grafMarginTop); }
    double X(int i) const
    {
        const double PW = 390 - r().grafMarginLeft - r().grafMarginRight;
        return std::ceil(r().grafMarginLeft + i * PW / (int(r().grafX.size()) - 1));
    }
    QRect plot() const
    {
        return QRect(px(r().grafMarginLeft) + 1, px(r().grafMarginTop) + 1,
                     px(390 - r().grafMarginLeft - r().grafMarginRight + 4) - 2, px(PH()) - 2);
    }
};

TEST_F(StochDrawingTest, ScaleTicksAndGridWithTheNoDataText)
{
    paint(historyCsv(10, plat::Date(2007, 3, 9), walking));
    ASSERT_TRUE(r().noStoch);
    EXPECT_DOUBLE_EQ(r().grafMarginTop, 12 * 1.3);
    EXPECT_DOUBLE_EQ(r().grafMarginBottom, 12);
    const double mL = r().grafMarginLeft, mT = r().grafMarginTop, mR = r().grafMarginRight;
    const double q = PH() / 4, e = PH() / 16;
    // 16 ticks left of the plot, 4 per quarter, none on the base line.
    for (int t = 0; t < 16; ++t) {
        const double y = std::floor(t / 4 * q) + mT + (t % 4) * e;
        EXPECT_EQ(image.pixelColor(px(mL - 2), px(y)), kTick) << t;
    }
    // Grid lines at 75, 50 and 25 from the plot's left edge to 2 pixels
    // past its right margin.
    for (int j = 1; j <= 3; ++j) {
        const int y = px(std::floor(j * q) + mT);
        EXPECT_EQ(image.pixelColor(px(mL) + 5, y), kGrid) << j;
        EXPECT_EQ(image.pixelColor(px(390 - mR + 2) - 1, y), kGrid) << j;
    }
    // The message in the scale's colour, no month line, no series.
    const QString text = QStringLiteral("Not enough data available to compute the Stochastic Chart");
    const int w = charttest::widthOf(text, 11, true);
    const QRect message = inkBox(image, QRect(0, px(PH() / 2) - 12, 390, 16), kTick);
    EXPECT_NEAR(message.left(), px(390 / 2.0 - w / 2.0 - 5), 2);
    EXPECT_GE(message.bottom(), px(PH() / 2));
    EXPECT_LE(message.bottom(), px(PH() / 2) + 4);
    EXPECT_EQ(countColour(image, plot(), kRed), 0);
    // White inside, a black frame.
    EXPECT_EQ(image.pixelColor(px(mL), px(mT) + 40), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(px(mL) + 3, px(mT) + 3), QColor(Qt::white));
}

TEST_F(StochDrawingTest, JanuaryLineWithTheYearAndOtherMonthsInTheGridColour)
{
    // 80 days back from 20 February 2007: points from mid December.
    paint(historyCsv(80, plat::Date(2007, 2, 20), walking));
    ASSERT_FALSE(r().noStoch);
    const QStringList days = r().grafDays;
    const auto firstOf = [&](const char *month) {
        for (int i = 0; i < days.size(); ++i)
            if (days[i].startsWith(QLatin1String(month)))
                return i;
        return -1;
    };
    const int jan = firstOf("01 "), feb = firstOf("02 ");
    ASSERT_GT(jan, 0);
    ASSERT_GT(feb, jan);
    // The first point's month gets no line.
    EXPECT_NE(image.pixelColor(px(X(0)), yB() + 5), kGrid);
    // January's line is red from the top of the plot through the margin.
    const int yTop = px(r().grafMarginTop) + 2;
    EXPECT_GE(countColour(image, QRect(px(X(jan)), yTop, 1, yB() + 12 - yTop), kRed), (yB() - yTop) / 2);
    EXPECT_GE(countColour(image, QRect(px(X(feb)), yTop, 1, yB() + 12 - yTop), kGrid), (yB() - yTop) / 2);
    // "'07" beside January's line, above the base line; "Jan" and "Feb"
    // below it.
    const QRect year = inkBox(image, QRect(px(X(jan)) + 1, yB() - 14, 22, 12), kTick);
    EXPECT_FALSE(year.isEmpty());
    EXPECT_LE(year.bottom(), yB() - 2);
    const QRect jLabel = inkBox(image, QRect(px(X(jan)) + 1, yB() + 1, 24, 12), kTick);
    EXPECT_NEAR(jLabel.width(), charttest::textBox("Jan", 0, 20, 9, true, QRect(0, 0, 40, 30)).width(), 1);
}

TEST_F(StochDrawingTest, EachVariantDrawsItsOwnColours)
{
    struct Case {
        std::array<bool, 5> views;
        QList<QColor> present, absent;
    };
    const Case cases[] = {
        {{true, false, false, false, false}, {kTick, kRed}, {kSlowD, kFullK, kFullD}},
        {{false, true, false, false, false}, {kRed, kSlowD}, {kFullK, kFullD}},
        {{false, false, true, false, false}, {kFullK, kFullD}, {kSlowD}},
    };
    const QByteArray csv = historyCsv(50, plat::Date(2007, 3, 9), walking);
    for (const Case &c : cases) {
        paint(csv, c.views);
        QRect inside = plot();
        inside.setBottom(yB() - 6); // above the day ticks
        for (const QColor &colour : c.present)
            EXPECT_GT(countColour(image, inside, colour), 20) << colour.name().toStdString();
        for (const QColor &colour : c.absent)
            EXPECT_EQ(countColour(image, inside, colour), 0) << colour.name().toStdString();
        // The title's values in the variant's %D colour, right of the title.
        const QColor d = c.views[0] ? kRed : c.views[1] ? kSlowD : kFullD;
        EXPECT_FALSE(inkBox(image, QRect(250, 0, 140, px(r().grafMarginTop)), d).isEmpty());
    }
}

TEST_F(StochDrawingTest, ExtremesLieOnTheTopEdgeAndJustAboveTheBaseLine)
{
    // Every close at its window's high: %K 100 on the plot's top edge, under
    // the frame, so none of the line shows inside the plot.
    paint(historyCsv(30, plat::Date(2007, 3, 9), [](int) { return Day{20, 10, 20}; }));
    const int yTop = px(r().grafMarginTop);
    EXPECT_EQ(countColour(image, QRect(px(X(0)) + 3, yTop + 1, px(X(5)) - px(X(0)), yB() - 8 - yTop), kTick), 0);
    // %K 0 at 100/102 of the plot height below the top.
    paint(historyCsv(30, plat::Date(2007, 3, 9), [](int) { return Day{20, 10, 10}; }));
    const int y0 = px(std::ceil(100 * PH() / 102) + r().grafMarginTop);
    EXPECT_GT(countColour(image, QRect(px(X(0)) + 1, y0, px(X(5)) - px(X(0)), 1), kTick), 5);
}

TEST_F(StochDrawingTest, AMonthNearTheRightEndShowsItsNameWholeInsideTheCanvas)
{
    // Histories ending on the d-th of March: March starts d - 1 points
    // before the last one (at the last point for d = 1), its label ever
    // closer to the right edge. In every view each month's label shows
    // whole, inside the canvas, and March's reads "Mar".
    for (int d = 1; d <= 9; ++d) {
        paint(historyCsv(80, plat::Date(2007, 3, d), walking));
        ASSERT_FALSE(r().noStoch);
        const int march = int(r().grafDays.size()) - d;
        ASSERT_TRUE(r().grafDays[march].startsWith(QLatin1String("03 ")));
        ASSERT_TRUE(r().grafDays[march - 1].startsWith(QLatin1String("02 ")));
        for (int view = 0; view < 3; ++view) {
            SCOPED_TRACE(testing::Message() << "day " << d << ", view " << view);
            std::array<bool, 5> views{};
            views[size_t(view)] = true;
            canvas.stochCB = views;
            const testsupport::Drawing drawn = testsupport::drawingOf(&canvas, [this](QPainter &painter) {
                plat::Graphics g(painter, canvas.width(), canvas.height());
                canvas.Event_Paint(g);
            });
            QStringList labels;
            for (const testsupport::DrawnText &t : drawn.texts) {
                if (t.box.top() <= yB())
                    continue;
                labels << t.text;
                const QString cut = testsupport::textCut(&canvas, t);
                EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
            }
            EXPECT_EQ(labels.count(QStringLiteral("Mar")), 1) << labels.join(QStringLiteral(", ")).toStdString();
        }
    }
}

} // namespace
