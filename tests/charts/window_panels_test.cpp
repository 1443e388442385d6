// The statistics panel and the legend, from grabbed images: the boxes
// placed by the measured label widths, the footer's last trading day, the
// figures replaced or kept, and the legend's samples.

#include "WindowFixture.h"

#include "store/datetexts.h"

#include <cmath>

using namespace charttest;

namespace {

// The tests grab the panels as images and compare single pixels or strips with positions worked
// out from measured text widths, so the expectations move with the font in use. Where text itself
// is checked, a reference image is drawn with the same graphics class and compared over a small
// area. The figures take another route: grabbing the statistics panel makes it recompute
// globalStuff::statinfo, so the equity, tab and fetched rows must be set before the grab and the
// list read after it.
const QColor kBoxFill(0xFF, 0xFF, 0xEE);
const QColor kWhite(Qt::white);

class PanelsTest : public ChartWindowTest {
protected:
    GraphWindow *g = nullptr;

    void SetUp() override
    {
        ChartWindowTest::SetUp();
        // The row's text supplies the stored figures in the order high, low, target, dividend and
        // track. It is listed before the chart opens so that the London cases can find it.
        listRow(QStringLiteral("GHI plc ..... 12.00p..... 8.00p..... 15.00p..... 0.10p.....Hold"),
                QStringLiteral("20070101.000003"), QStringLiteral("7"));
        g = open(kAbc);
        ASSERT_NE(g, nullptr);
    }
    // The grab is made for its side effect: drawing the panel fills statinfo, and the image is
    // thrown away. The canvas keeps the new stockID afterwards.
    QStringList figures(const QString &id)
    {
        g->stockCanvas->stockID = id;
        grabbed(g->stats);
        return globalStuff::statinfo;
    }
    // The footer as the panel draws it, on white.
    static QImage footer(const QString &date, int W, int H)
    {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        plat::Graphics gr(p, W, H);
        gr.setForeColor(Qt::black);
        gr.setTextSize(9);
        const QString f = QStringLiteral("*previous 52 week period ending ") + date;
        // The text is centred and the start rounded down. For a width of 300 and a text of 201 it
        // starts at floor(150 - 100.5) = 49.
        gr.DrawString(f, int(std::floor(W / 2.0 - gr.StringWidth(f) / 2.0)), H - 6);
        return image;
    }
};

} // namespace

TEST_F(PanelsTest, BoxesStandWhereTheMeasuredLabelsPutThem)
{
    const QImage shot = grabbed(g->stats);
    const int hw = textWidth(QStringLiteral("*High: "), 0), tw = textWidth(QStringLiteral("Track: "), 0);
    // The points lie just within the boxes, and the next list's points just beside them. With hw
    // at 50, the first box's edge is at 54, so 56 is inside and 52 outside. The right column also
    // moves with the width of "Track: ", while the lower box depends on hw alone.
    for (const QPoint &inside : {QPoint(hw + 6, 8), QPoint(hw + 6, 31), QPoint(hw + 84 + tw + 3, 8),
                                 QPoint(hw + 84 + tw + 3, 31), QPoint(hw + 88, 54), QPoint(hw + 180, 60)})
        EXPECT_EQ(shot.pixelColor(inside), kBoxFill) << inside.x() << "," << inside.y();
    for (const QPoint &outside : {QPoint(hw + 2, 8), QPoint(hw + 76, 8), QPoint(hw + 82 + tw, 8), QPoint(hw + 84, 56)})
        EXPECT_EQ(shot.pixelColor(outside), kWhite) << outside.x() << "," << outside.y();
    EXPECT_EQ(shot.pixelColor(hw + 4, 15), QColor(Qt::black)) << "the box's left edge";
}

TEST_F(PanelsTest, TheFooterNamesTheLastTradingDay)
{
    struct Case {
        plat::Date today;
        QString date;
    } const cases[] = {{plat::Date(2024, 6, 12, 10), "Jun 12, 2024"}, {plat::Date(2024, 6, 16, 10), "Jun 14, 2024"}};
    for (const Case &k : cases) {
        clock->set(k.today);
        const QImage shot = grabbed(g->stats);
        // The comparison is limited to a band 13 pixels high near the bottom, inset by 10 at each
        // side, because the reference image holds nothing but the footer.
        const QRect strip(10, shot.height() - 16, shot.width() - 20, 13);
        EXPECT_EQ(shot.copy(strip), footer(k.date, shot.width(), shot.height()).copy(strip)) << k.date.toStdString();
    }
}

TEST_F(PanelsTest, FetchedFiguresReplaceStoredOnesByAmount)
{
    struct Row {
        QString text, id, posted, high, low, dividend;
    };
    // A fetched high replaces a lower stored one, a fetched low a higher one, and a dividend any
    // different amount. Target and track keep their stored text throughout.
    struct Case {
        const char *name;
        int tab;
        QString id;
        std::vector<Row> rows;
        QStringList expected;
    };
    const QString ghi = QStringLiteral("20070101.000003");
    const QString today = QStringLiteral("12JUN2024");
    // Figures are compared as amounts: 1999.99 doesn't exceed "$2,000.00", but 2000.01 does. A
    // kept figure retains its stored text, "$0.10", whereas a replaced dividend is written without
    // the leading zero, "$.20". With two rows, each is compared with the result so far: the high
    // goes from 13.00 to 14.00, and the second low of 7.50 doesn't undo 7.00. Rows without a
    // posting date, index rows, and zero highs or lows change nothing.
    const Case cases[] = {
        {"portfolio tab", 0, kAbc, {{"ABC", kAbc, today, "13.00", "7.00", "0.20"}},
         {"$12.00", "$8.00", "$15.00", "$0.10", "Hold"}},
        {"higher, lower, other dividend", 1, kAbc, {{"ABC", kAbc, today, "13.00", "7.00", "0.20"}},
         {"$13.00", "$7.00", "$15.00", "$.20", "Hold"}},
        {"within the range, same dividend", 1, kAbc, {{"ABC", kAbc, today, "12.00", "8.00", "0.10"}},
         {"$12.00", "$8.00", "$15.00", "$0.10", "Hold"}},
        {"amounts with separators", 1, kDef, {{"DEF", kDef, today, "1999.99", "900.00", "1.00"}},
         {"$2,000.00", "$900.00", "$1,500.00", "$1.00", "Buy"}},
        {"above a separated amount", 1, kDef, {{"DEF", kDef, today, "2000.01", "899.00", "1.00"}},
         {"$2,000.01", "$899.00", "$1,500.00", "$1.00", "Buy"}},
        {"London's trailing sign", 1, ghi, {{"GHI", ghi, today, "11.50", "8.50", "0.10"}},
         {"12.00p", "8.00p", "15.00p", "0.10p", "Hold"}},
        {"London replaced", 1, ghi, {{"GHI", ghi, today, "12.50", "7.50", "0.10"}},
         {"12.50p", "7.50p", "15.00p", "0.10p", "Hold"}},
        {"index rows", 1, kAbc, {{"Dow Jones Industrial Average", kAbc, today, "99.00", "1.00", "9.00"}},
         {"$12.00", "$8.00", "$15.00", "$0.10", "Hold"}},
        {"two rows in list order", 1, kAbc,
         {{"ABC", kAbc, today, "13.00", "7.00", "0.10"}, {"ABC", kAbc, today, "14.00", "7.50", "0.10"}},
         {"$14.00", "$7.00", "$15.00", "$0.10", "Hold"}},
        {"unfetched and zero figures", 1, kAbc,
         {{"ABC", kAbc, "", "", "", "0.30"}, {"ABC", kAbc, today, "0.00", "0.00", "0.10"}},
         {"$12.00", "$8.00", "$15.00", "$0.10", "Hold"}},
        {"an equity the list no longer holds", 1, "20990101.000009",
         {{"ZZZ", "20990101.000009", today, "5.00", "1.00", "0.50"}},
         {"$5.00", "", "", "$.50", ""}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        w->equityTP->setCurrentIndex(k.tab);
        // Rows from the previous case would otherwise take part in this one, since several cases
        // share an equity.
        w->fetchLB->DeleteAllRows();
        for (const Row &r : k.rows)
            fetchRow(r.text, r.id, "2", r.posted, "1.00", r.high, r.low, r.dividend);
        // The market is reset before each grab, so a case can't lean on the market its predecessor
        // left.
        g->stockCanvas->rowEX = 2;
        EXPECT_EQ(figures(k.id), k.expected);
    }
    // This relies on the last case being the equity that the list doesn't hold. A case added after
    // it would change what is checked here.
    EXPECT_EQ(g->stockCanvas->rowEX, 2) << "an empty graph record keeps the market";
    figures(kDef);
    EXPECT_EQ(g->stockCanvas->rowEX, 0);
}

TEST_F(PanelsTest, TheFiguresShowCentredInTheirBoxes)
{
    const QImage shot = grabbed(g->stats);
    QImage expected(shot.size(), QImage::Format_RGB32);
    // The ground has the box's colour because smoothed glyph edges blend with what lies behind
    // them; on white the pixels could differ.
    expected.fill(kBoxFill);
    QPainter p(&expected);
    plat::Graphics gr(p, expected.width(), expected.height());
    // The label is measured before the text size is changed to 12, because the boxes are placed by
    // the label's width at the initial size.
    const int hw = gr.StringWidth(QStringLiteral("*High: "));
    gr.setForeColor(Qt::black);
    gr.setTextSize(12);
    const QString high = QStringLiteral("$12.00");
    // The centre lies 39 pixels right of the label's width, and the start is rounded up. With hw
    // at 50 and a text of 41 it is ceil(89 - 20.5) = 69.
    gr.DrawString(high, int(std::ceil(hw + 39 - gr.StringWidth(high) / 2.0)), 20);
    const QRect inner(hw + 6, 9, 66, 14);
    EXPECT_EQ(shot.copy(inner), expected.copy(inner));
}

TEST_F(PanelsTest, TheLegendShowsItsHintLabelsAndThreeDottedSamples)
{
    const QImage shot = grabbed(g->legend);
    const int H = shot.height();
    // The labels take the largest size, from 10 down, at which the hint's
    // row and the samples' row both fit the canvas, so the target sample
    // shows whole.
    int size = 10;
    const QString hint = QStringLiteral("Keyboard to enlarge or reduce graph... ");
    // The wider of the two rows decides. In the samples' row, 57 is the offset of the target
    // sample's ground past the three labels and 21 is its width, so the sum is the ground's right
    // edge.
    const auto rows = [&hint](int px) {
        return std::max(textWidth(hint, px) + 37 + textWidth(QStringLiteral(" key."), px),
                        textWidth(QStringLiteral("Cost Price:"), px) + textWidth(QStringLiteral("% Below Cost:"), px)
                            + textWidth(QStringLiteral("Target Price"), px) + 57 + 21);
    };
    // The search stops at 7 even if the rows are still too wide. If 10 and 9 don't fit but 8 does,
    // the labels use 8.
    while (size > 7 && rows(size) > shot.width())
        --size;
    const double c = textWidth(QStringLiteral("Cost Price:"), size), b = textWidth(QStringLiteral("% Below Cost:"), size),
                 t = textWidth(QStringLiteral("Target Price"), size);
    // Here ground is the left edge of the white patch under a sample, s the start of its dots, and
    // width the patch's width. With c at 60 the cost patch starts at 62 and its dots at 64.
    struct Sample {
        double ground, s;
        int width;
        QColor colour;
    } const samples[] = {{c + 2, c + 4, 20, Qt::black},
                         {c + b + 28, c + b + 30, 20, QColor(0xA9, 0x2F, 0x35)},
                         {c + b + t + 57, c + b + t + 58, 21, QColor(0x00, 0xFF, 0x00)}};
    for (const Sample &s : samples) {
        const int left = int(std::floor(s.ground));
        EXPECT_EQ(shot.pixelColor(left, 19), kWhite);
        ASSERT_LE(left + s.width, shot.width()) << "the sample's ground whole";
        EXPECT_EQ(shot.pixelColor(left + s.width - 1, 19), kWhite);
        // The target's patch may end exactly at the canvas's right edge, and then there is no
        // pixel beyond it to read.
        if (left + s.width < shot.width()) {
            EXPECT_NE(shot.pixelColor(left + s.width, 19), kWhite);
        }
        // The dots are five pixels apart, so these offsets hit four of them on one row.
        for (int i : {0, 5, 10, 15})
            EXPECT_EQ(shot.pixelColor(int(std::floor(i + s.s)), H - 6), s.colour) << i;
    }
    // The key caps and signs occupy the 37 pixels left free between the hint and " key.", so both
    // points are measured from the hint's end.
    const int kw = textWidth(hint, size);
    EXPECT_EQ(shot.pixelColor(kw + 30, 5), QColor(Qt::black)) << "the minus sign";
    EXPECT_EQ(shot.pixelColor(kw + 2, 1), kWhite) << "the first key cap";
}
