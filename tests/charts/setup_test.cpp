// The renderer set-up at each paint: text sizes by canvas, screen and
// period; what is copied from the canvas; the renderer kept for read-outs.

#include "ChartFixture.h"

#include "mainwindow/mainWindow.h"
#include "support/TempDataFolder.h"

#include <QTabWidget>

using namespace charttest;

namespace {

// One canvas and screen size with the three text sizes expected for it. The period comes in as
// xSeg, in months, because the width limits differ between one year and three.
struct SizeCase {
    int xSeg, width, height, screenW, screenH;
    int title, tickX, tickY;
};

TEST_F(ChartTest, TextSizesFollowCanvasScreenAndPeriodAtEachBoundary)
{
    // Neighbouring rows sit on either side of a limit. For three years the Y ticks grow at width
    // 1000, the title at 1001, where the X ticks shrink to 11 until 1150. For one year both tick
    // sizes grow at width 800, and a height below 300 shrinks the X ticks alone. A screen under
    // 1200 by 900 in either direction shrinks both, and so does a screen size of zero.
    const SizeCase cases[] = {
        {36, 999, 400, 1280, 1024, 12, 12, 10},  {36, 1000, 400, 1280, 1024, 12, 12, 12},
        {36, 1001, 400, 1280, 1024, 13, 11, 12}, {36, 1149, 400, 1280, 1024, 13, 11, 12},
        {36, 1150, 400, 1280, 1024, 13, 12, 12}, {12, 799, 400, 1280, 1024, 12, 11, 10},
        {12, 800, 400, 1280, 1024, 12, 12, 12},  {12, 900, 299, 1280, 1024, 12, 11, 12},
        {12, 900, 300, 1280, 1024, 12, 12, 12},  {24, 1300, 400, 1152, 846, 12, 11, 10},
        {36, 1300, 400, 1199, 1000, 13, 11, 10}, {12, 1300, 400, 1600, 899, 12, 11, 10},
        {12, 1300, 400, 1200, 900, 12, 12, 12},  {12, 1300, 400, 0, 0, 12, 11, 10},
    };
    for (const SizeCase &c : cases) {
        // Turns months into the period choice: 12 gives 0, 24 gives 1, 36 gives 2.
        load(c.xSeg / 12 - 1, 2023);
        canvas.resize(c.width, c.height);
        canvas.grPixel = {c.screenW, c.screenH, 0};
        shot();
        EXPECT_EQ(r().grafTitleTextsize, c.title) << c.xSeg << " " << c.width << "x" << c.height;
        EXPECT_EQ(r().grafTickXTextsize, c.tickX) << c.xSeg << " " << c.width << "x" << c.height;
        EXPECT_EQ(r().grafTickYTextsize, c.tickY) << c.xSeg << " " << c.width << "x" << c.height;
    }
}

TEST_F(ChartTest, EveryNewRendererGetsTheChartSettings)
{
    load(0, 2023);
    shot();
    EXPECT_EQ(r().grafXAxisColor, kAxis);
    EXPECT_EQ(r().grafYAxisColor, kAxis);
    EXPECT_EQ(r().grafPlotColor, kLine);
    EXPECT_EQ(r().grafTickColor, kLine);
    EXPECT_TRUE(r().grafTitleBold);
    EXPECT_TRUE(r().grafXScaleLabel.isEmpty());
    EXPECT_EQ(r().grafZScaleLabel, QStringLiteral("Vol(00)"));
    EXPECT_EQ(r().grafTickYFormat, QStringLiteral("###.00"));
    EXPECT_EQ(r().grafYScaleLabel, QStringLiteral("American Dollars"));
    EXPECT_EQ(r().grafSize, (std::array<int, 3>{1600, 1000, 1000}));
    EXPECT_EQ(r().grafTable, globalStuff::pageicon);
    EXPECT_FALSE(r().grafStoch);
}

// The point arrays are dropped only when no price is above zero. The day axis and the dates are
// still filled, and the canvas keeps its own prices.
TEST_F(ChartTest, AllZeroPricesLeaveNoPointsButKeepTheDays)
{
    const auto days = load(0, 2023, 0, [](int) { return 0.0; });
    shot();
    EXPECT_TRUE(r().grafX.empty());
    EXPECT_TRUE(r().grafY.empty());
    EXPECT_TRUE(r().grafZ.empty());
    EXPECT_TRUE(r().grafH.empty());
    EXPECT_TRUE(r().grafL.empty());
    EXPECT_EQ(r().grafTickXHigh, int(days.size()) - 1);
    EXPECT_EQ(r().grafDop.size(), days.size());
    EXPECT_EQ(canvas.stockValue.size(), days.size());

    // Some zero days stay as points, and the series is never sorted.
    load(0, 2023, 0, [](int i) { return i % 3 == 0 ? 0.0 : 50.0 - i * 0.1; });
    shot();
    // The prices run 0, 49.9, 49.8, 0, 49.6 and so on, so both dropping the zeros and sorting
    // would show in the comparison. The size is asserted first because an empty array must not be
    // indexed below.
    ASSERT_EQ(r().grafY.size(), days.size());
    EXPECT_EQ(r().grafY, canvas.stockValue);
    EXPECT_EQ(r().grafY[0], 0.0);
}

TEST_F(ChartTest, ShorterVolumeAndRangeArraysReadZero)
{
    load(0, 2023);
    canvas.volumeValue.resize(10);
    canvas.lowValue.clear();
    shot();
    // The price array sets the length. Volumes past the tenth read as zero, and so does the whole
    // of grafL once lowValue is empty.
    ASSERT_EQ(r().grafZ.size(), canvas.stockValue.size());
    EXPECT_EQ(r().grafZ.back(), 0.0);
    EXPECT_EQ(r().grafL.front(), 0.0);
}

TEST_F(ChartTest, NoteIconOnlyWithANoteText)
{
    load(0, 2023);
    // Only an empty string counts as no note; a single space or the word false still brings the
    // icon.
    for (const QString &note : {QString(), QStringLiteral(" "), QStringLiteral("false")}) {
        canvas.stockNote = note;
        shot();
        EXPECT_EQ(r().grafNote.isNull(), note.isEmpty()) << note.toStdString();
    }
}

TEST_F(ChartTest, TodaysQuoteOnlyWhileTheUpdateListIsShown)
{
    TempDataFolder data;
    // Starts from no main window, so that the page chosen below is the one the paint sees.
    mainWindow::destroyInstance();
    load(0, 2024);
    canvas.updateValue = {21.5, 6000, 30, 9};
    mainWindow::instance()->equityTP->setCurrentIndex(0);
    shot();
    EXPECT_TRUE(r().grafU.empty());
    mainWindow::instance()->equityTP->setCurrentIndex(1);
    shot();
    EXPECT_EQ(r().grafU, (std::vector<double>{21.5, 6000, 30, 9}));
    // Has to come before the last check, which would otherwise find the window made above.
    mainWindow::destroyInstance();

    // Without a quote the main window is not even made.
    canvas.updateValue.clear();
    shot();
    EXPECT_TRUE(r().grafU.empty());
    EXPECT_FALSE(mainWindow::exists());
}

TEST_F(ChartTest, YearToDateTakesTheFirstDaysMonthAndKeepsTheDayInside)
{
    clock.set(plat::Date(2024, 5, 31, 10, 0, 0)); // a Friday
    load(3, 2024);
    canvas.stockDate = plat::Date(2024, 5, 31);
    // The first day in June of the year before: 31 May must not become 1 July.
    canvas.stockDop.front() = double(plat::Date(2023, 6, 1).TotalSeconds());
    shot();
    EXPECT_TRUE(r().grafStoch);
    // The month comes from the first day and the year stays that of stockDate. Day 31 is cut to
    // June's last day, so 31 May 2024 becomes 30 June 2024.
    EXPECT_EQ(canvas.stockDate->Month(), 6);
    EXPECT_EQ(canvas.stockDate->Day(), 30);
    EXPECT_EQ(r().grafDate->Month(), 6);
    EXPECT_EQ(r().grafDate->Year(), 2024);
    // A second paint gives the same date.
    shot();
    // The paint writes the date back to the canvas, so the next one starts from 30 June and must
    // leave it there.
    EXPECT_EQ(*canvas.stockDate, plat::Date(2024, 6, 30));
}

TEST_F(ChartTest, ReadOutRepaintsKeepOneRenderer)
{
    load(0, 2023);
    shot();
    // Held only to compare addresses while the read-out is showing.
    const graphClass *first = canvas.renderer();
    const int x = canvas.width() / 2, y = int(r().grafMarginTop + 40);
    canvas.Event_MouseDown(x, y);
    EXPECT_TRUE(canvas.mouseClick());
    shot();
    shot();
    EXPECT_EQ(canvas.renderer(), first);
    EXPECT_TRUE(r().grafMouse);
    EXPECT_EQ(r().grafMouseFormat, QStringLiteral("###.00"));
    EXPECT_EQ(r().grafY.size(), canvas.stockValue.size());
    // The click is stored shifted by the margins: the left one is taken off x, the top one is
    // added to y.
    EXPECT_EQ(r().grafMouseXY[0][0], int(x - r().grafMarginLeft));
    EXPECT_EQ(r().grafMouseXY[0][1], int(y + r().grafMarginTop));

    // One pixel of movement is enough to end the read-out, and the next paint then runs with
    // grafMouse off.
    canvas.Event_MouseMove(x + 1, y);
    EXPECT_FALSE(canvas.mouseClick());
    shot();
    EXPECT_NE(canvas.renderer(), nullptr);
    EXPECT_FALSE(r().grafMouse);
}

} // namespace
