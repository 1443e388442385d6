// The update list's text column: backgrounds near the target, market flags
// and their selected variant, the note icon, the manual mode and the width
// at which the row text is cut.

#include "FetchListFixture.h"

#include "platform/ui/Graphics.h"

namespace {
// Expected background of a row whose target is negative; kGreen belongs to a positive target. The
// fills are compared exactly, with no tolerance.
const QColor kYellow(0xFF, 0xFA, 0xD3);
const QColor kGreen(0xE9, 0xFC, 0xE2);
const QColor kHighlight(56, 117, 215);
} // namespace

TEST_F(FetchListTest, TargetBackgroundsWithTheirBoundaries)
{
    // The sign of the target picks the colour and its size sets the limit. For -10.00 the row is
    // yellow up to 5% above 10, so 10.50 still counts, 10.51 does not, and 3.00 far below does.
    // For 20.00 it is green from 5% below, so 19.00 counts and 18.99 does not. A zero or empty
    // target gives no background.
    const struct {
        const char *target, *last;
        QColor expected;
    } cases[] = {
        {"-10.00", "10.50", kYellow}, {"-10.00", "10.51", Qt::white}, {"-10.00", "3.00", kYellow},
        {"20.00", "19.00", kGreen},   {"20.00", "25.00", kGreen},     {"20.00", "18.99", Qt::white},
        {"0", "50.00", Qt::white},    {"", "50.00", Qt::white},
    };
    fetchRun(true);
    for (const auto &c : cases)
        quote(QStringLiteral("EDT"), QStringLiteral("2"), QString::fromLatin1(c.last), QString::fromLatin1(c.target));
    const QImage img = shot();
    const int w0 = lb->Column(0);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        SCOPED_TRACE(r);
        // Sampled below the text and left of the market flag, which starts at w0 - 19, so that
        // only the background is read.
        EXPECT_EQ(pixel(img, r, 0, w0 - 40, 18), cases[r].expected);
        EXPECT_EQ(pixel(img, r, 0, 200, 1), cases[r].expected); // the whole cell
    }

    // The selected row never gets a background.
    lb->setListIndex(0);
    // Row 0 was yellow a moment ago, so this shows that the selection colour wins over the target
    // colour.
    EXPECT_EQ(pixel(shot(), 0, 0, w0 - 40, 18), kHighlight);
    // Manual mode: none either.
    lb->setListIndex(-1);
    fetchRun(false);
    EXPECT_EQ(pixel(shot(), 0, 0, w0 - 40, 18), QColor(Qt::white));
}

TEST_F(FetchListTest, MarketFlagsAtTheRightEndAndTheirSelectedVariant)
{
    // Markets 0 and 1 share one flag, as do 2 and 5. The value 6.5 must give none, so a market is
    // not cut down to its whole number. The y is the flag's top edge within the row.
    const struct {
        const char *market;
        const std::vector<QImage> *flags; // none: no flag
        int y;
    } cases[] = {
        {"0", &globalStuff::mapleleaf, 2},    {"1", &globalStuff::mapleleaf, 2},
        {"2", &globalStuff::starsstripes, 3}, {"5", &globalStuff::starsstripes, 3},
        {"6", &globalStuff::ausflag, 3},      {"7", &globalStuff::britflag, 3},
        {"8", nullptr, 3},                    {"6.5", nullptr, 3},
    };
    for (const auto &c : cases)
        quote(QStringLiteral("EDT"), QString::fromLatin1(c.market));
    const int w0 = lb->Column(0);
    for (bool run : {false, true}) {
        fetchRun(run);
        // Row 3 has market 5 and therefore a flag, so selecting it exercises the second picture
        // while the other rows must keep the first.
        for (int selected : {-1, 3}) {
            lb->setListIndex(selected);
            const QImage img = shot();
            for (int r = 0; r < int(std::size(cases)); ++r) {
                SCOPED_TRACE(testing::Message() << "run " << run << " row " << r << " selected " << selected);
                // Each flag vector holds the ordinary picture at 0 and the one for a selected row
                // at 1.
                const QImage *flag = cases[r].flags ? &(*cases[r].flags)[r == selected ? 1 : 0] : nullptr;
                if (flag) {
                    EXPECT_EQ(region(img, r, 0, w0 - 19, cases[r].y, flag->size()), onWhite(*flag));
                } else {
                    const QImage blankArea = region(img, r, 0, w0 - 19, 2, QSize(12, 12));
                    EXPECT_EQ(blankArea.pixelColor(5, 5), r == selected ? kHighlight : QColor(Qt::white));
                }
            }
        }
    }
    // The preference off: no flag at all.
    globalStuff::FlagsOn = false;
    lb->setListIndex(-1);
    // This point lies 5 pixels right of and 5 below the corner where row 0 showed its flag.
    EXPECT_EQ(pixel(shot(), 0, 0, w0 - 14, 7), QColor(Qt::white));
}

TEST_F(FetchListTest, NoteIconAndTextAt31OnlyDuringARun)
{
    // Three rows separate the two conditions: a fetched row with a note, a fetched row without
    // one, and a waiting row with one.
    quote(QStringLiteral("EDT"), QStringLiteral("2"), QStringLiteral("95.50"), QString(),
          QStringLiteral("Buy more below 90"));
    quote(QStringLiteral("EDT"));
    row(QStringLiteral("IBM Intl Business Machines... (yet to be fetched)"),
        {{FetchCell::Note, QStringLiteral("a note")}});

    fetchRun(true);
    QImage img = shot();
    const QImage note = onWhite(globalStuff::noteicon);
    EXPECT_EQ(region(img, 0, 0, 18, 2, note.size()), note);
    EXPECT_EQ(region(img, 2, 0, 18, 2, note.size()), note); // whatever the row's class
    EXPECT_GE(inkSpan(img, 0, 0, 31, 60).first, 31);
    // The two pixels of slack leave room for the blank edge of the first letter.
    EXPECT_LE(inkSpan(img, 0, 0, 31, 60).first, 33);
    // Without a note the text starts at 17.
    EXPECT_GE(inkSpan(img, 1, 0, 17, 60).first, 17);
    EXPECT_LE(inkSpan(img, 1, 0, 17, 60).first, 19);

    // Manual mode: no note icon, the text at x 0.
    fetchRun(false);
    img = shot();
    // Tested as a difference, not as white, because the text now starts at 0 and runs through the
    // icon's place.
    EXPECT_NE(region(img, 0, 0, 18, 2, note.size()), note);
    EXPECT_LE(inkSpan(img, 0, 0, 0, 60).first, 2);
}

TEST_F(FetchListTest, ManualModeDrawsEveryOrdinaryRowAtZeroWithFlagAndLine)
{
    // During a run this negative change would give a red oval, so its absence below comes from the
    // manual mode and not from the data.
    quote(QStringLiteral("EDT Chng: -.25"), QStringLiteral("0"));
    row(QStringLiteral("BHP Bhp Billiton...   No information was found..."), {{FetchCell::Market, "6"}});
    const QImage img = shot();
    const int w0 = lb->Column(0);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_LE(inkSpan(img, r, 0, 0, 40).first, 2);
        EXPECT_LT(pixel(img, r, 0, w0 / 2 + 60, 16).lightness(), 100); // the separator
        // No mark: nothing coloured at the left end.
        for (int x = 0; x < 16; ++x)
            for (int y = 3; y < 13; ++y)
                EXPECT_EQ(pixel(img, r, 0, x, y).saturation(), 0) << x << "," << y;
    }
    EXPECT_EQ(region(img, 0, 0, w0 - 19, 2, QSize(11, 12)), onWhite(globalStuff::mapleleaf[0]));
    EXPECT_EQ(region(img, 1, 0, w0 - 19, 3, QSize(12, 11)), onWhite(globalStuff::ausflag[0]));
}

TEST_F(FetchListTest, TextSizeAndCutWidthFollowTheScreenAndTheRows)
{
    // Long enough to pass the widest limit below, so that the cut and not the end of the text
    // decides where the ink stops.
    const QString longText = QStringLiteral("IBM Intl Business Machines ") + QStringLiteral("and more words ").repeated(12)
        + QStringLiteral("EDT");
    // Either side of the screen below 1200 x 900 reduces the text size to 11 and the width by 77.
    // Rows of 20 pixels that exceed the list's height take off another 15: 12 rows need 240 of 230
    // and overflow, while 11 rows fill 220 exactly and do not. The last case has both, 615 - 77 -
    // 15 = 523.
    const struct {
        QSize screen;
        int listHeight, rows, textSize, width;
    } cases[] = {
        {{1200, 900}, 230, 11, 12, 615}, // exactly 1200 x 900 is not small
        {{1200, 900}, 230, 12, 12, 600}, // 240 > 230: the rows overflow
        {{1200, 900}, 220, 11, 12, 615}, // a list exactly as high as its rows
        {{1199, 900}, 230, 3, 11, 538},
        {{1200, 899}, 230, 12, 11, 523},
    };
    fetchRun(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        plat::SetTestScreens({QRect(QPoint(0, 0), c.screen)}, {});
        lb->DeleteAllRows();
        lb->resize(747, c.listHeight);
        row(longText, {{FetchCell::PostingDate, "05DEC2006"}});
        for (int i = 1; i < c.rows; ++i)
            quote(QStringLiteral("EDT"));

        QImage canvas(700, 20, QImage::Format_RGB32);
        QPainter p(&canvas);
        plat::Graphics g(p, 700, 20);
        // A size that no case expects, so the check passes only if the handler sets its own.
        g.setTextSize(20);
        w->fetchLB_CellTextPaint(g, 0, 0, 4, 13);
        EXPECT_EQ(g.TextSize(), c.textSize);

        const auto [first, last] = inkSpan(shot(), 0, 0, 17, lb->Column(0) - 20);
        EXPECT_GE(first, 17);
        EXPECT_LE(last, 17 + c.width);
        // The text starts at 17 as row 0 has no note. For a width of 615 its last ink must
        // therefore lie from 608 to 632.
        EXPECT_GT(last, 17 + c.width - 25); // cut near the width, with its ellipsis
    }
}
