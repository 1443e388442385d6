// The title bar in its placements, the stochastic read-out and button, the
// icon group and the flag, found in rendered images where the renderer's
// margins place them; the drawn button and icons are where the clicks act.

#include "OverlayFixture.h"
#include "StochFixture.h"

#include "mainwindow/mainWindow.h"
#include "support/BrowserCapture.h"
#include "support/TempDataFolder.h"
#include "windows/TableWindow.h"

#include <QTest>

using namespace charttest;
using charts::px;

namespace {

// The tests render the canvas with shot() and search the band above the plot for ink of a given
// colour. The expected places are computed from the renderer's margins, so load() and shot() come
// before a margin is read. IconTest and ContractTest build on this for the icons and for the
// clicks.
struct TitleTest : OverlayTest {
    // The band above the plot, right of the value axis.
    QRect titleBand() const { return QRect(px(ML()), 0, canvas.width() - px(ML()), px(MT())); }
    int titleSize() const { return r().grafTitleTextsize; }
    // The title size is passed twice, once as the vertical position and once as the text size.
    QRect expectedTitle(int x) const { return textBox(canvas.titleText, x, titleSize(), titleSize(), true, titleBand()); }
};

TEST_F(TitleTest, TitlePlacements)
{
    // Alignment 5 is none of the three placements. Its expected box stays the null QRect, which is
    // also what inkBox gives when it finds no ink, so the title must be missing altogether.
    const struct { int align; const char *where; } cases[] = {{0, "left"}, {1, "centred"}, {2, "right"}, {5, "none"}};
    for (const auto &c : cases) {
        load(0, 2024);
        canvas.align = c.align;
        const QImage image = shot();
        const int w = widthOf(canvas.titleText, titleSize(), true);
        // The plot width is cut to whole pixels before the title is placed. With a width of 900
        // and a title of 200, the title starts 350 pixels right of the margin when centred and 700
        // when right-aligned.
        const double Wp = double(px(this->Wp()));
        QRect want;
        if (c.align == 0)
            want = expectedTitle(px(ML()));
        else if (c.align == 1)
            want = expectedTitle(px(ML() + (Wp - w) / 2));
        else if (c.align == 2)
            want = expectedTitle(px(ML() + (Wp - w)));
        EXPECT_EQ(inkBox(image, titleBand(), kBlack), want) << c.where;
        EXPECT_FALSE(inkBox(image, titleBand(), kRed).isValid()) << c.where;
    }
}

TEST_F(TitleTest, StochasticButtonOnTheYearToDateOfTheDisplayedYear)
{
    // The button needs both period 3 and the year 2024; changing either one removes it. The
    // network state changes only its fill.
    const struct {
        const char *what;
        int choice, year;
        bool up;
        bool button;
    } cases[] = {
        {"network up", 3, 2024, true, true},
        {"network down", 3, 2024, false, true},
        {"another year", 3, 2023, true, false},
        {"not the year to date", 0, 2024, true, false},
    };
    for (const auto &c : cases) {
        setNetwork(c.up);
        load(c.choice, c.year);
        // Right alignment brings the title next to the button, the one placement where the two
        // could collide.
        canvas.align = 2;
        const QImage image = shot();
        const int w = widthOf(canvas.titleText, titleSize(), true);
        const double Wp = double(px(this->Wp()));
        // The button begins 10 pixels left of the plot's right end and is 15 wide, so it reaches 5
        // pixels past it. With the plot ending at 950 it covers 940 to 954, while the title ends
        // at about 937.
        const int bx = px(ML() + Wp - 10);
        const QRect button(bx, 0, 15, 14);
        const QColor fill = c.up ? kRed : QColor(0xFC, 0x97, 0x8E);
        const QColor other = c.up ? QColor(0xFC, 0x97, 0x8E) : kRed;
        if (!c.button) {
            // Without the button the title takes the full width again, with no 13 pixel gap.
            EXPECT_EQ(inkBox(image, titleBand(), kBlack), expectedTitle(px(ML() + Wp - w))) << c.what;
            EXPECT_EQ(countColour(image, titleBand(), kRed), 0) << c.what;
            EXPECT_EQ(countColour(image, titleBand(), QColor(0xFC, 0x97, 0x8E)), 0) << c.what;
            continue;
        }
        // The title ends 13 pixels left of the plot's right end, clear of
        // the button.
        const QRect left(titleBand().left(), 0, bx - titleBand().left(), px(MT()));
        // Only the strip left of the button is searched, as the button's dark outline could count
        // as title ink. The expected box is cut to the same strip.
        EXPECT_EQ(inkBox(image, left, kBlack), expectedTitle(px(ML() + (Wp - w) - 13)) & left) << c.what;
        // Filled in the network's colour, outlined, with a white S inside.
        EXPECT_GT(countColour(image, button, fill), 40) << c.what;
        EXPECT_EQ(countColour(image, titleBand(), other), 0) << c.what;
        EXPECT_TRUE(inkBox(image, button, fill, false).intersects(QRect(bx, 0, 15, 14))) << c.what;
        EXPECT_GT(countColour(image, QRect(bx + 4, 3, 8, 9), Qt::white), 4) << c.what;
        // The outline is sampled halfway down the first and last columns of the button. A
        // lightness below 128 is enough, so the exact shade may vary.
        EXPECT_LT(image.pixelColor(bx, 7).lightness(), 128) << c.what;
        EXPECT_LT(image.pixelColor(bx + 14, 7).lightness(), 128) << c.what;
        // Nothing of it outside its box.
        const QRect wider = button.adjusted(-1, 0, 1, 1);
        // One pixel of tolerance at the left, right and bottom. None is needed at the top, where
        // the button starts at row 0.
        EXPECT_TRUE(wider.contains(inkBox(image, titleBand(), fill, false))) << c.what;
    }
}

// The stochastic read-out of the centred title, drawn by the renderer alone
// with the series the stochastic chart hands it.
TEST_F(TitleTest, StochasticPairsBesideTheCentredTitle)
{
    const QColor blue(0x07, 0x00, 0xC1), green(0x0A, 0x90, 0x04), teal(0x00, 0x9F, 0xAB), grey(0x5E, 0x5E, 0x5E);
    // Fast shows the last values of grafY and grafH, slow those of grafH and grafZ, full those of
    // grafH and grafU. If several flags are set the first one wins: {false, true, true} shows the
    // slow pair and {true, true, true} the fast one.
    const struct {
        std::array<bool, 3> cb;
        QString a, b;
        QColor aColor, bColor;
    } cases[] = {
        {{false, false, false}, {}, {}, {}, {}},
        {{true, false, false}, "81.23", "45.50", blue, kRed},
        {{false, true, false}, "45.50", "7.00", kRed, green},
        {{false, false, true}, "45.50", "12.35", teal, grey},
        {{false, true, true}, "45.50", "7.00", kRed, green},
        {{true, true, true}, "81.23", "45.50", blue, kRed},
    };
    for (const auto &c : cases) {
        graphClass gc;
        gc.grafTitle = QStringLiteral("Stochastic Chart");
        gc.grafTitleBold = true;
        gc.grafTickXHigh = 0; // no plot: the title bar alone
        // Two points per series show that the last one is read, and the odd decimals show the
        // rounding to two places: 81.234 becomes 81.23, 12.346 becomes 12.35 and 7 becomes 7.00.
        gc.grafY = {10, 81.234};
        gc.grafH = {20, 45.5};
        gc.grafZ = {30, 7};
        gc.grafU = {40, 12.346};
        gc.grafCB = c.cb;
        QImage image(800, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&image);
            plat::Graphics g(p, 800, 400);
            gc.drawGraph(g, 800, 0.86 * 400, 400);
        }
        const double Wp = double(px(800 - gc.grafMarginLeft - gc.grafMarginRight));
        // A centred title starts at (Wp - w) / 2 and is w wide, so it ends at (Wp + w) / 2. The
        // search starts 4 pixels further right to leave out the title's own ink.
        const int titleEnd = px(gc.grafMarginLeft + (Wp + widthOf(gc.grafTitle, 12, true)) / 2);
        const QRect right(titleEnd + 4, 0, 800 - titleEnd - 4, px(gc.grafMarginTop));
        if (c.a.isEmpty()) {
            EXPECT_FALSE(inkBox(image, right, kBlack).isValid());
            EXPECT_FALSE(inkBox(image, right, blue).isValid());
            continue;
        }
        const int wa = widthOf(c.a, 10), wb = widthOf(c.b, 10);
        // The second value starts 2 pixels late and the first ends 2 pixels early, leaving 4
        // between them. With the plot ending at 700 and both values 30 wide, the first covers 638
        // to 668 and the second 672 to 702.
        const int xa = px(gc.grafMarginLeft + Wp - wa - wb - 2), xb = px(gc.grafMarginLeft + Wp - wb + 2);
        EXPECT_EQ(inkBox(image, right, c.aColor), textBox(c.a, xa, 12, 10, false, right)) << c.a.toStdString();
        EXPECT_EQ(inkBox(image, right, c.bColor), textBox(c.b, xb, 12, 10, false, right)) << c.b.toStdString();
        // The pair ends about 2 pixels beyond the plot's right end.
        EXPECT_NEAR(xb + wb, gc.grafMarginLeft + Wp + 2, 1);
    }
}

TEST_F(TitleTest, AnEmptyChosenSeriesShowsNothingForIt)
{
    graphClass gc;
    gc.grafTitle = QStringLiteral("Stochastic Chart");
    gc.grafTickXHigh = 0;
    gc.grafH = {45.5};
    gc.grafCB = {false, false, true}; // full: grafH and grafU, the latter empty
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        plat::Graphics g(p, 800, 400);
        gc.drawGraph(g, 800, 0.86 * 400, 400);
    }
    const double Wp = double(px(800 - gc.grafMarginLeft - gc.grafMarginRight));
    // Starting 70 pixels right of the plot's middle keeps the centred title out of the search.
    const QRect right(px(gc.grafMarginLeft + Wp / 2 + 70), 0, 300, px(gc.grafMarginTop));
    // The missing value counts as zero wide, so the remaining one moves right and ends 2 pixels
    // before the plot's end.
    const int xa = px(gc.grafMarginLeft + Wp - widthOf("45.50", 10) - 2);
    EXPECT_EQ(inkBox(image, right, QColor(0x00, 0x9F, 0xAB)), textBox("45.50", xa, 12, 10, false, right));
    EXPECT_FALSE(inkBox(image, right, QColor(0x5E, 0x5E, 0x5E)).isValid());
}

struct IconTest : TitleTest {
    // The top left corner of each picture with the group's shift s.
    void expectIcons(const QImage &image, int s, bool note, const QColor &info, const char *what)
    {
        // All three pictures hang on the canvas's right edge plus the shift. With a width of 1000
        // and a shift of -4, X is 996 and the pictures start at 969, 949 and 932.
        const int X = canvas.width() + s, Y = px(Hp() - 1);
        const struct { QPoint at; QSize size; QColor colour; } pictures[] = {
            {{X - 27, Y}, {14, 13}, kTable},
            {{X - 47, Y - 1}, {15, 15}, info},
            {{X - 64, Y}, {12, 13}, kNote},
        };
        for (const auto &p : pictures) {
            // The search box is 3 pixels larger on each side than the picture, so a picture that
            // is shifted or too large gives a different ink box instead of being cut to the
            // expected one.
            const QRect box(p.at, p.size);
            const bool shown = p.colour != kNote || note;
            EXPECT_EQ(inkBox(image, box.adjusted(-3, -3, 3, 3), p.colour, false), shown ? box : QRect())
                << what << " picture at " << p.at.x();
        }
        // The colour of the opposite network state must not appear anywhere in the image.
        EXPECT_EQ(countColour(image, image.rect(), info == kInfoUp ? kInfoDown : kInfoUp), 0) << what;
    }
};

TEST_F(IconTest, GroupShiftByPeriodDataScreenAndWidth)
{
    // Screen and canvas size matter only for a month without data. There the shift is 2 if the
    // screen is narrower than 1200, lower than 900 or the canvas at most 800 wide, and otherwise
    // 0. The rows sit on both sides of each limit: 1199, 899, and 801 against 800.
    const struct {
        const char *what;
        int choice;
        bool data;
        int screenW, screenH, width;
        int shift;
    } cases[] = {
        {"one year", 0, true, 1600, 1000, 1000, -4},
        {"three years", 2, true, 1000, 800, 1000, -4},
        {"year to date", 3, true, 1600, 1000, 1000, 4},
        {"month with data", 4, true, 1000, 800, 1000, 5},
        {"empty month, narrow screen", 4, false, 1199, 1000, 1000, 2},
        {"empty month, low screen", 4, false, 1600, 899, 1000, 2},
        {"empty month, 1200 by 900, wide canvas", 4, false, 1200, 900, 801, 0},
        {"empty month, 1200 by 900, canvas 800", 4, false, 1200, 900, 800, 2},
        {"empty month, large screen, canvas 800", 4, false, 1600, 1000, 800, 2},
    };
    for (const auto &c : cases) {
        canvas.resize(c.width, 500);
        canvas.grPixel = {c.screenW, c.screenH, 0};
        canvas.stockNote = QStringLiteral("a note");
        // Zeros for every mark make the month count as empty.
        load(c.choice, 2023, 5, [&](int) { return c.data ? 20.0 : 0.0; });
        const QImage image = shot();
        // The renderer's own number is checked first, so a failure tells a wrong shift from
        // pictures drawn in the wrong place.
        EXPECT_EQ(r().grafPixelOffset, c.shift) << c.what;
        expectIcons(image, c.shift, true, kInfoUp, c.what);
    }
}

TEST_F(IconTest, NoNoteAndTheNetworkDown)
{
    setNetwork(false);
    // No note is set on the canvas here, so the note picture must be missing while the other two
    // keep their places.
    load(0, 2023, 0, [](int) { return 20.0; });
    const QImage image = shot();
    expectIcons(image, -4, false, kInfoDown, "no note, network down");
}

TEST_F(TitleTest, FlagsByMarketAndPeriod)
{
    // dx is the icon group's shift plus the flag's own offset, which is -25 for markets 0 and 1
    // and -26 for 2, 6 and 7. Year to date on market 1 gives 4 - 25 = -21.
    const struct {
        const char *what;
        bool on;
        int market, choice;
        bool data;
        int dx; // reference x from the canvas width
        bool shown;
    } cases[] = {
        {"flags off", false, 2, 0, true, 0, false},
        {"TSX, one year", true, 0, 0, true, -4 - 25, true},
        {"NYSE, one year", true, 2, 0, true, -4 - 26, true},
        {"Venture, year to date", true, 1, 3, true, 4 - 25, true},
        {"LSE, year to date", true, 7, 3, true, 4 - 26, true},
        {"ASX, month with marks", true, 6, 4, true, 5 - 26, true},
        {"TSX, month without marks", true, 0, 4, false, 2 - 25, true},
    };
    for (const auto &c : cases) {
        globalStuff::FlagsOn = c.on;
        canvas.rowEX = c.market;
        // A block of one plain colour lets the ink box give the flag's exact place and size.
        canvas.stockFlag = solid(24, 15, kFlag);
        load(c.choice, 2023, 5, [&](int) { return c.data ? 20.0 : 0.0; });
        const QImage image = shot();
        // The flag may reach past the canvas's right edge.
        const QRect want = c.shown ? QRect(canvas.width() + c.dx, px(MT() + 6), 24, 15) & image.rect() : QRect();
        // The expected box is cut at the canvas edge: at a width of 1000 and dx -21 the 24 pixel
        // flag starts at 979, and only 21 columns of it can be seen.
        EXPECT_EQ(inkBox(image, image.rect(), kFlag, false), want) << c.what;
    }
}

// The drawn button and information picture are where the click map acts.
struct ContractTest : IconTest {
    TempDataFolder data;
    stochtest::StochService stoch;
    // The main window is dropped after the base set-up, so that the clicks start without one left
    // from earlier.
    void SetUp() override
    {
        IconTest::SetUp();
        mainWindow::destroyInstance();
    }
    // The table window opened by a click goes first, then the main window, and both before the
    // base fixture takes down its own state.
    void TearDown() override
    {
        TableWindow::destroyInstance();
        mainWindow::destroyInstance();
        IconTest::TearDown();
    }
};

TEST_F(ContractTest, ClicksOnTheDrawnButtonAndIconsReachTheirOpeners)
{
    load(3, 2024);
    canvas.align = 2;
    canvas.show();
    const QImage image = shot();
    // The click points are taken from the painted pixels, not from constants, so moving a picture
    // without its click area makes the test fail.
    const QRect button = inkBox(image, QRect(0, 0, canvas.width(), px(MT())), kRed, false);
    // Without ink there would be no meaningful centre to click, so the test stops here.
    ASSERT_TRUE(button.isValid());
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(stochtest::openedStochWindows(), QStringList{QStringLiteral("StochWindow|ABC.UN|2")});

    // Stands ready before the click on the information picture, so that the page it asks for is
    // recorded and can be compared.
    BrowserCapture browser;
    const QRect info = inkBox(image, image.rect(), kInfoUp, false);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, info.center());
    EXPECT_EQ(browser.page(), QStringLiteral("/q?s=ABC.UN"));

    const QRect table = inkBox(image, image.rect(), kTable, false);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, table.center());
    EXPECT_TRUE(TableWindow::exists());
    EXPECT_FALSE(canvas.mouseClick());
}

} // namespace
