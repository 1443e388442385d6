// The quick-quote panel as painted: the cream panel, the time line, the
// labels by caption, the value box in its colour, the values at the places
// their text widths give, and the globe, on a compact and a wide screen.

#include "QuickFixture.h"

#include "app/Pictures.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace {

const QColor kCream(0xFF, 0xFF, 0xEE);
const QColor kRed(0xFF, 0, 0);
const QColor kGreen(0x09, 0x66, 0x2D);
const QColor kBlue(0, 0, 0xFF);

bool near(QRgb p, const QColor &c, int tolerance = 40)
{
    return qAbs(qRed(p) - c.red()) + qAbs(qGreen(p) - c.green()) + qAbs(qBlue(p) - c.blue()) <= tolerance;
}

bool near(const QColor &p, const QColor &c, int tolerance = 40)
{
    return near(p.rgb(), c, tolerance);
}

class QuickCanvasTest : public QuickTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        QuickTest::SetUp();
        compact = GetParam();
        plat::SetTestScreens({compact ? QRect(0, 0, 1024, 768) : QRect(0, 0, 1600, 1200)}, {});
    }
    void TearDown() override
    {
        plat::ClearTestScreens();
        QuickTest::TearDown();
    }
    QImage paint(const QString &title, const QStringList &values, const QString &key)
    {
        w->quickGB->setTitle(title);
        globalStuff::quickVars = values;
        globalStuff::cv1value = key;
        QImage img(compact ? 170 : 190, 95, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        plat::Graphics g(p, img.width(), img.height());
        w->drawCanvas(g);
        return img;
    }
    int textWidth(const QString &text, int size) const
    {
        QImage scratch(10, 10, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, 10, 10);
        g.setTextFont(QStringLiteral("Tahoma"));
        g.setTextSize(size);
        return g.StringWidth(text);
    }
    // Columns in a band of rows holding a pixel near the colour.
    static QPair<int, int> inkColumns(const QImage &img, int top, int bottom, const QColor &c, int left = 0,
                                      int right = -1)
    {
        int first = -1, last = -1;
        for (int x = left; x < (right < 0 ? img.width() : right); ++x)
            for (int y = top; y <= bottom; ++y)
                if (near(img.pixel(x, y), c, 150)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
    // Columns holding white text: the cream panel, nearly white itself,
    // shows at the value box's rounded corners and does not count.
    static QPair<int, int> whiteColumns(const QImage &img, int top, int bottom, int left, int right)
    {
        int first = -1, last = -1;
        for (int x = left; x < right; ++x)
            for (int y = top; y <= bottom; ++y)
                if (near(img.pixel(x, y), Qt::white, 150) && !near(img.pixel(x, y), kCream, 8)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
    // Columns in a band where a paint differs from another: the ink that a
    // value adds, even where it runs into a label it overlaps.
    static QPair<int, int> addedColumns(const QImage &img, const QImage &without, int top, int bottom)
    {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = top; y <= bottom; ++y)
                if (!near(img.pixel(x, y), QColor(without.pixel(x, y)), 60)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
    int boxLeft() const { return compact ? 55 : 64; }
    int boxWidth() const { return compact ? 109 : 121; }
    // The box's colour: the one most of its inside shows, whatever text
    // lies on it.
    QColor boxColour(const QImage &img) const
    {
        QHash<QRgb, int> counts;
        for (int x = boxLeft() + 6; x < boxLeft() + boxWidth() - 6; ++x)
            for (int y = 21; y <= 33; ++y)
                ++counts[img.pixel(x, y)];
        QRgb most = 0;
        int best = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > best) {
                best = it.value();
                most = it.key();
            }
        return QColor(most);
    }
    int labelEnd(const QString &label) const { return 6 + textWidth(label, compact ? 10 : 11); }
    bool globeActive(const QImage &img) const
    {
        const QImage globe = *Pictures::Globesm(), faded = *Pictures::GlobesmF();
        const int left = compact ? 137 : 157;
        int active = 0, inactive = 0;
        for (int y = 0; y < globe.height(); ++y)
            for (int x = 0; x < globe.width(); ++x) {
                const QRgb p = img.pixel(left + x, 62 + y);
                active += near(p, QColor(globe.pixel(x, y)), 10);
                inactive += near(p, QColor(faded.pixel(x, y)), 10);
            }
        return active > inactive;
    }
    bool compact = false;
};

const QStringList kEquity{"$125.50 USD (-.25)", "$124.00 - $126.50", "", "1.27%", "1234567", "07/03/07 4:05pm EDT"};

TEST_P(QuickCanvasTest, IdlePanel)
{
    const QImage img = paint(QStringLiteral("Quick Fetch"), {"", "", "", "", "", "delayed @ source"}, QStringLiteral("255"));
    EXPECT_TRUE(near(img.pixel(3, 50), kCream, 0));
    EXPECT_TRUE(near(img.pixel(3, 10), Qt::white, 0)); // above the panel
    EXPECT_TRUE(near(boxColour(img), kCream, 0));      // no value box, whatever the key
    // The red time line ends one pixel short of the right edge.
    const auto red = inkColumns(img, 0, 14, kRed);
    const int label = compact ? 10 : 11;
    EXPECT_GE(red.second, img.width() - 4);
    EXPECT_NEAR(red.second - red.first + 1, textWidth(QStringLiteral("delayed @ source"), label), 3);
    // The equity labels, at the label size; "Trading Range" on the compact
    // panel at 8 px, which leaves a range of four-digit prices room at 8 px.
    EXPECT_NEAR(inkColumns(img, 40, 50, Qt::black, 0, 100).second + 1 - 6,
                textWidth(QStringLiteral("Trading Range"), compact ? 8 : label), 2);
    EXPECT_NEAR(inkColumns(img, 76, 86, Qt::black, 0, 100).second + 1 - 6, textWidth(QStringLiteral("Yield (Eff)"), label), 2);
    EXPECT_TRUE(globeActive(img) == false); // nothing selected
    // The globe's frame.
    EXPECT_TRUE(near(img.pixel(compact ? 133 : 154, 75), QColor(0x96, 0x96, 0x96), 60));
}

TEST_P(QuickCanvasTest, EquityResult)
{
    select(kQuickIbm);
    const QImage img = paint(QStringLiteral("IBM"), kEquity, QStringLiteral("255"));
    EXPECT_TRUE(near(boxColour(img), kRed, 0));
    EXPECT_TRUE(globeActive(img));
    const int size = compact ? 10 : 12;
    // Entry 1 right-aligned on 164 or 184, whole: wider than its place at
    // the values' size, it is drawn smaller rather than over the "Trading
    // Range" label (on the compact panel, whose label is smaller, it fits).
    QStringList noRange = kEquity;
    noRange[1].clear();
    const QImage bare = paint(QStringLiteral("IBM"), noRange, QStringLiteral("255"));
    const auto range = addedColumns(img, bare, 41, 50);
    EXPECT_NEAR(range.second + 1, compact ? 164 : 184, 2);
    EXPECT_LE(range.second + 1 - range.first, textWidth(kEquity[1], size));
    EXPECT_GT(range.first, inkColumns(bare, 40, 50, Qt::black, 0, 100).second + 1);
    // Entry 4 ends at the width of "Volume" plus 96 or 110, but clear of
    // the globe's frame.
    const auto volume = inkColumns(img, 59, 68, Qt::black, 60);
    EXPECT_NEAR(volume.second + 1,
                std::min(textWidth(QStringLiteral("Volume"), size) + (compact ? 96 : 110), (compact ? 133 : 154) - 4), 2);
    // White text centred in the box.
    const auto white = whiteColumns(img, 22, 33, boxLeft(), boxLeft() + boxWidth());
    const int width = textWidth(kEquity[0], compact ? 11 : 12);
    EXPECT_NEAR(white.first, boxLeft() + (boxWidth() - width + 1) / 2 + (compact ? 0 : 2), 3);
    // The time line in black.
    EXPECT_LT(inkColumns(img, 0, 14, kRed).first, 0);
    EXPECT_GE(inkColumns(img, 0, 14, Qt::black).second, img.width() - 4);
}

TEST_P(QuickCanvasTest, IndexResultAndRunningRequest)
{
    const QStringList values{"$13,000.12", "+45.67", "123,456,789", ".35% ", "", "12/10/07 4:30pm EDT"};
    QImage img = paint(QStringLiteral("  djia "), values, QStringLiteral("9"));
    EXPECT_TRUE(near(boxColour(img), kGreen, 0));
    // "Change" from x 6; the change itself right-aligned on 80 or 93, left
    // of "%Chng".
    EXPECT_NEAR(inkColumns(img, 40, 50, Qt::black, 0, 60).first, 6, 1);
    EXPECT_NEAR(inkColumns(img, 40, 50, Qt::black, labelEnd(QStringLiteral("Change")) + 2, compact ? 91 : 100).second + 1,
                compact ? 80 : 93, 2);
    const auto pct = inkColumns(img, 40, 50, Qt::black, compact ? 90 : 99, compact ? 92 + 40 : 101 + 40);
    EXPECT_NEAR(pct.first, compact ? 92 : 101, 2);
    EXPECT_GE(inkColumns(img, 58, 68, Qt::black, 0, 40).first, 0); // "Volume" for DJIA
    EXPECT_NEAR(inkColumns(img, 58, 68, Qt::black, 60, 160).second + 1, compact ? 126 : 146, 2);

    img = paint(QStringLiteral("Amex"), values, QStringLiteral("0"));
    EXPECT_TRUE(near(boxColour(img), kBlue, 0));
    EXPECT_LT(inkColumns(img, 58, 68, Qt::black, 0, 40).first, 0); // no "Volume" label
    EXPECT_GE(inkColumns(img, 58, 68, Qt::black, 60, 160).first, 0);

    // A request running: no box and an inactive globe.
    select(kQuickIbm);
    w->fetchPW0->show();
    globalStuff::qwkOn = true;
    img = paint(QStringLiteral("DJIA"), values, QStringLiteral("9"));
    EXPECT_TRUE(near(boxColour(img), kCream, 0));
    EXPECT_FALSE(globeActive(img));
}

TEST_P(QuickCanvasTest, CurrencyNotFoundAndHistory)
{
    QImage img = paint(QStringLiteral("GBP £ ="), {"$2.0100 CAD", "Thu, 13 Dec 2007 16:35 GMT", "", "", "", "delayed @ source"},
                       QString());
    EXPECT_TRUE(near(boxColour(img), kCream, 0));
    EXPECT_EQ(inkColumns(img, 40, 50, Qt::black, 0, 150).first, 22);
    EXPECT_LT(inkColumns(img, 76, 86, Qt::black).first, 0); // no equity labels
    // The rate in black, centred on 66..184.
    const int width = textWidth(QStringLiteral("$2.0100 CAD"), compact ? 10 : 12);
    EXPECT_NEAR(inkColumns(img, 22, 32, Qt::black, labelEnd(QStringLiteral("Last Trade")) + 2).first,
                66 + (118 - width + 1) / 2 - (compact ? 12 : 0), 2);

    img = paint(QStringLiteral("ABC"), {"Nothing found...", "", "", "", "", "delayed @ source"}, QStringLiteral("9"));
    EXPECT_TRUE(near(boxColour(img), kGreen, 0));
    const int size = compact ? 10 : 12;
    // The text's columns against the same box without it: the dots, small
    // and blended into the green, are not near white.
    const auto white = addedColumns(img, paint(QStringLiteral("ABC"), {"", "", "", "", "", "delayed @ source"},
                                               QStringLiteral("9")), 21, 34);
    EXPECT_NEAR(white.second - white.first + 1, textWidth(QStringLiteral("Nothing found..."), size), 3);
    EXPECT_NEAR(white.first, boxLeft() + (boxWidth() - textWidth(QStringLiteral("Nothing found..."), size) + 1) / 2
                                 + (compact ? 0 : 2), 2);

    img = paint(QStringLiteral("Fetching History"), {"", "", "", "", "", "<esc> to Cancel"}, QString());
    EXPECT_GE(inkColumns(img, 0, 14, kRed).second, img.width() - 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuickCanvasTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Compact" : "Wide"; });

} // namespace
