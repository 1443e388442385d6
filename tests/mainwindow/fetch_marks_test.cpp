// The end of the update list's painting: status ovals, index flags, header
// and section rows, the icons beside the check box, the handler's result
// for every kind of cell, and the cursor after a run.

#include "FetchListFixture.h"

#include "platform/ui/Graphics.h"
#include "support/EventTurns.h"
#include "support/PaintCounter.h"

#include <QPainter>
#include <QTest>

namespace {
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kDarkGreen(0x09, 0x66, 0x2D);
const QColor kBlue(0x00, 0x00, 0xFF);
} // namespace

TEST_F(FetchListTest, OvalsTakeTheColourOfTheLastChange)
{
    const struct {
        const char *ending;
        QColor colour;
    } cases[] = {
        {"EDT Chng: -.25", kRed},     {"EDT Chng: +.25", kDarkGreen}, {"EDT Chng: 1.50", kDarkGreen},
        {"EDT", kBlue},               {"BST", kBlue},                 {"EDST", kBlue},
        {"EDT Chng: n/a", Qt::black}, // neither negative nor a number: the colour in effect
    };
    for (const auto &c : cases)
        quote(QString::fromLatin1(c.ending));
    row(QStringLiteral("IBM Intl Business Machines... (yet to be fetched)"));
    row(QStringLiteral("IBM Intl Business Machines...   Error encountered while retrieving information"));
    fetchRun(true);
    const QImage img = shot();
    const int n = int(std::size(cases));
    for (int r = 0; r < n + 2; ++r) {
        SCOPED_TRACE(r);
        const QColor colour = r < n ? cases[r].colour : QColor(Qt::black);
        // Filled, in the rectangle at (0, 3), 16 by 10.
        EXPECT_TRUE(near(pixel(img, r, 0, 8, 8), colour)) << pixel(img, r, 0, 8, 8).name().toStdString();
        EXPECT_TRUE(near(pixel(img, r, 0, 2, 8), colour));
        EXPECT_TRUE(near(pixel(img, r, 0, 8, 4), colour));
        EXPECT_TRUE(near(pixel(img, r, 0, 8, 11), colour));
        for (const QPoint outside : {QPoint(8, 1), QPoint(8, 14), QPoint(16, 8)})
            EXPECT_EQ(pixel(img, r, 0, outside.x(), outside.y()), QColor(Qt::white));
    }
}

TEST_F(FetchListTest, IndexRowsShowTheirFlagThenTheOval)
{
    const struct {
        const char *name;
        const std::vector<QImage> *flag;
        int y;
    } cases[] = {
        {" S&P/TSX Composite Index", &globalStuff::mapleleaf, 2}, // not the stars and stripes
        {" NASDAQ Composite Index", &globalStuff::starsstripes, 3},
        {" AMEX Composite Index", &globalStuff::starsstripes, 3},
        {" Dow Jones Industrial Average", &globalStuff::starsstripes, 3},
        {" Australian S&P/ASX 200 Index", &globalStuff::ausflag, 3},
        {" FTSE 100 Index (London)", &globalStuff::britflag, 3},
    };
    for (const auto &c : cases)
        indexRow(QString::fromLatin1(c.name));
    fetchRun(true);
    QImage img = shot();
    for (int r = 0; r < int(std::size(cases)); ++r) {
        SCOPED_TRACE(r);
        const QImage &flag = (*cases[r].flag)[0];
        EXPECT_EQ(region(img, r, 0, 0, cases[r].y, flag.size()), onWhite(flag));
        EXPECT_TRUE(near(pixel(img, r, 0, 25, 8), kRed)); // the oval at (17, 3)
        EXPECT_GE(inkSpan(img, r, 0, 34, 80).first, 35);   // the text at x 35
        EXPECT_EQ(pixel(img, r, 0, lb->Column(0) - 14, 7), QColor(Qt::white)); // no flag at the right
    }
    // The flags preference off: the oval at x 0, like an equity's.
    globalStuff::FlagsOn = false;
    img = shot();
    EXPECT_TRUE(near(pixel(img, 0, 0, 8, 8), kRed));
    EXPECT_FALSE(near(pixel(img, 0, 0, 25, 8), kRed, 120));
}

TEST_F(FetchListTest, HeaderRowsAreUnderlinedInRed)
{
    const QString header = QStringLiteral("Technology Sector...");
    row(header, {{FetchCell::SortKey, "t"}});
    row(QStringLiteral("Exchange Indices..."));
    QImage img = shot();
    QImage canvas(100, 20, QImage::Format_RGB32);
    QPainter p(&canvas);
    plat::Graphics measure(p, 100, 20);
    measure.setTextSize(lb->TextSize());
    const int textWidth = measure.StringWidth(header);

    // Manual mode: under the text alone.
    EXPECT_EQ(pixel(img, 0, 0, 2, 17), kRed);
    EXPECT_EQ(pixel(img, 0, 0, textWidth, 17), kRed);
    EXPECT_EQ(pixel(img, 0, 0, textWidth + 2, 17), QColor(Qt::white));
    // During a run: across the whole text column.
    fetchRun(true);
    img = shot();
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(pixel(img, r, 0, lb->Column(0) - 2, 17), kRed);
        // The list draws the header's text in black, not in the line's red.
        for (int x = 0; x < lb->Column(0); ++x)
            for (int y = 0; y < 15; ++y)
                ASSERT_FALSE(near(pixel(img, r, 0, x, y), kRed, 120)) << r << ": " << x << "," << y;
        EXPECT_FALSE(lb->HasCheckBox(r, FetchCell::Check));
    }
}

TEST_F(FetchListTest, RowsWithoutABoxStayWithout)
{
    const int header = row(QStringLiteral("Technology Sector..."), {}, true);
    const int section = row(QStringLiteral("Technology..."), {}, true);
    const int notFound = row(QStringLiteral("BHP Bhp Billiton...   No information was found..."));
    const int equity = quote(QStringLiteral("EDT"));
    const int index = indexRow(QStringLiteral(" Dow Jones Industrial Average"));
    fetchRun(true);
    const QImage img = shot();
    for (int r : {header, section, notFound, index}) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(lb->HasCheckBox(r, FetchCell::Check));
        EXPECT_EQ(img.pixelColor(lb->ColumnLeft(1) + 6, kHeading + r * kRow + 4), QColor(Qt::white)); // no frame
    }
    EXPECT_TRUE(lb->HasCheckBox(equity, FetchCell::Check));
    // A section row during a run: a line under it, no oval.
    EXPECT_LT(pixel(img, section, 0, lb->Column(0) - 30, 16).lightness(), 100);
    EXPECT_EQ(pixel(img, section, 0, 8, 8).saturation(), 0);

    // Setting a cell's type repaints the list: once the types are set, the
    // list comes to rest instead of repainting without end.
    testsupport::PaintCounter counter(lb);
    lb->update();
    ASSERT_TRUE(counter.waitForPaint());
    // A paint that asked for another would be followed by one on each turn
    // of the event loop.
    ASSERT_TRUE(testsupport::passEventTurns(10));
    EXPECT_LE(counter.paints(), 3);
}

TEST_F(FetchListTest, FetchedEquityRowsShowThreeIconsBesideTheBox)
{
    const int fetched = quote(QStringLiteral("EDT Chng: -.25"));
    const int waiting = row(QStringLiteral("IBM Intl Business Machines... (yet to be fetched)"), {}, true);
    const int section = row(QStringLiteral("Technology..."), {{FetchCell::PostingDate, "05DEC2006"}});
    const int index = indexRow(QStringLiteral(" Dow Jones Industrial Average"));
    const QImage page = onWhite(globalStuff::pageicon);
    const QImage graph = onWhite(globalStuff::graphicon);
    const auto iconsOf = [&](const QImage &img, int r) {
        return std::array<QImage, 3>{region(img, r, 1, 0, 2, page.size()),
                                     region(img, r, 1, 17, 1, QSize(15, 15)),
                                     region(img, r, 1, 35, 2, graph.size())};
    };

    fetchRun(true);
    for (bool online : {true, false}) {
        globalStuff::netconnected = online;
        for (int selected : {-1, fetched}) {
            lb->setListIndex(selected);
            const auto icons = iconsOf(shot(), fetched);
            SCOPED_TRACE(testing::Message() << online << selected);
            if (selected < 0) { // on the white list the pictures show as they are
                EXPECT_TRUE(alike(icons[0], page));
                EXPECT_TRUE(alike(icons[1], onWhite(globalStuff::infoicon[online ? 0 : 1])));
                EXPECT_TRUE(alike(icons[2], graph));
            } else { // the selected row: the same pictures, its own background
                EXPECT_EQ(icons[1].pixelColor(7, 9), globalStuff::infoicon[online ? 0 : 1].pixelColor(7, 9));
            }
        }
    }
    lb->setListIndex(-1);
    const QImage img = shot();
    for (int r : {waiting, section, index})
        for (const QImage &icon : iconsOf(img, r))
            EXPECT_EQ(icon.pixelColor(6, 6), QColor(Qt::white)) << r;

    // Manual mode: no icons, even on a row that still has its posting date.
    fetchRun(false);
    for (const QImage &icon : iconsOf(shot(), fetched))
        EXPECT_FALSE(alike(icon, page) || alike(icon, graph));
    EXPECT_EQ(iconsOf(shot(), fetched)[1].pixelColor(7, 9), QColor(Qt::white));
}

TEST_F(FetchListTest, HandlerResultForEveryKindOfCell)
{
    const int header = row(QStringLiteral("Technology Sector..."));
    const int section = row(QStringLiteral("Technology..."));
    const int fetched = quote(QStringLiteral("EDT"));
    const int waiting = row(QStringLiteral("IBM Intl Business Machines... (yet to be fetched)"), {}, true);
    const int index = indexRow(QStringLiteral(" Dow Jones Industrial Average"));
    const int beyond = lb->ListCount();
    const struct {
        int row, column;
        bool run, drawn;
    } cases[] = {
        {beyond, 0, true, false},  {beyond, 1, false, false}, {header, 0, true, false},  {header, 0, false, false},
        {header, 1, true, false},  {header, 5, false, false}, {section, 0, true, false}, {section, 0, false, true},
        {section, 1, true, false}, {fetched, 0, true, true},  {fetched, 0, false, true}, {fetched, 1, true, true},
        {fetched, 1, false, false}, {fetched, 2, true, false}, {fetched, 26, true, false}, {waiting, 0, true, true},
        {waiting, 1, true, false}, {index, 0, true, true},    {index, 1, true, false},
    };
    QImage canvas(700, 20, QImage::Format_RGB32);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << " run " << c.run);
        fetchRun(c.run);
        QPainter p(&canvas);
        plat::Graphics g(p, 700, 20);
        EXPECT_EQ(w->fetchLB_CellTextPaint(g, c.row, c.column, 4, 13), c.drawn);
    }
}

TEST_F(FetchListTest, TheArrowComesBackOnceTheRunHasEnded)
{
    quote(QStringLiteral("EDT"));
    fetchRun(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    w->closeall = true;
    shot();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr); // the run is active: left alone
    w->closeall = false;
    shot();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
