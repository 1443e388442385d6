// The chart window's size by period and screen, the rule for a screen
// lower than the window, moves between screens, and the compact text sizes.

#include "WindowFixture.h"

#include "platform/ui/StaticText.h"

#include <QGroupBox>
#include <QTest>
#include <QToolButton>

using namespace charttest;

namespace {

// The tests drive the window through its period menu and screen data, then read its geometry and
// fonts. No price records are stored, as sizes do not depend on them.
class SizeTest : public ChartWindowTest {
protected:
    GraphWindow *g = nullptr;

    void SetUp() override
    {
        ChartWindowTest::SetUp();
        g = open(kAbc);
        ASSERT_NE(g, nullptr);
    }
    // Sizes the window for a period on a screen of that available area,
    // coming from the one-year view.
    void sizeFor(int period, int W, int H)
    {
        // Starting from index 0 makes the later choice of another period a real change, made with
        // the new screen area already in place.
        g->PUMtime->setCurrentIndex(0);
        // The values are available width, available height and left edge. They are written
        // straight into the canvas, so no screen has to be set up.
        g->stockCanvas->grPixel = {W, H, 0};
        g->PUMtime->setCurrentIndex(period);
    }
};

} // namespace

// Month view widths are a share of the screen width, rounded up, and the share grows on narrower
// screens: 1600 x 0.45 = 720, 1599 x 0.55 = 879.45 gives 880, 1152 x 0.65 = 748.8 gives 749, 1023
// x 0.75 = 767.25 gives 768. Neighbouring widths such as 1153 and 1152 stand on either side of a
// step. Period 2 takes 0.95, so 800 gives 760 and is held at 840.
TEST_F(SizeTest, EachPeriodSizesTheWindowForItsScreen)
{
    struct Case {
        int period, W, H;
        int width, height, minWidth;
    } const cases[] = {
        {0, 1600, 1000, 1200, 687, 656}, {3, 1600, 1000, 1200, 687, 656}, {1, 1600, 1000, 1200, 687, 656},
        // 1153 x 0.55 is 635 wide, held at the minimum width.
        {4, 1600, 1000, 720, 687, 656},  {4, 1599, 1000, 880, 687, 656},  {4, 1280, 1000, 704, 687, 656},
        {4, 1153, 1000, 656, 687, 656},  {4, 1152, 1000, 749, 687, 656},  {4, 1024, 1000, 666, 687, 656},
        {4, 1023, 1000, 768, 687, 656},  {4, 768, 1000, 656, 687, 656},   {2, 1600, 1000, 1520, 687, 890},
        {2, 1920, 899, 1824, 618, 840},  {2, 800, 1000, 840, 687, 840},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on %2x%3").arg(k.period).arg(k.W).arg(k.H).toStdString());
        sizeFor(k.period, k.W, k.H);
        EXPECT_EQ(g->width(), k.width);
        EXPECT_EQ(g->height(), k.height);
        EXPECT_EQ(g->minimumWidth(), k.minWidth);
        EXPECT_EQ(g->sb1->isEnabled(), k.period >= 4);
        if (k.period == 2) {
            EXPECT_EQ(g->geometry().left(), 35);
        }
    }
}

TEST_F(SizeTest, BelowA768WideScreenTheMonthViewKeepsItsWidth)
{
    sizeFor(0, 700, 1000);
    // A width of 900 is more than the whole 700 pixel screen, so it cannot be mistaken for a
    // computed share.
    g->resize(900, g->height());
    g->PUMtime->setCurrentIndex(5);
    EXPECT_EQ(g->width(), 900);
    EXPECT_EQ(g->height(), 687);
    EXPECT_EQ(g->minimumWidth(), 656);
    EXPECT_TRUE(g->sb1->isEnabled());
}

TEST_F(SizeTest, AWindowAsHighAsItsScreenIsLoweredToThreeQuarters)
{
    g->Event_Maximize();
    g->resize(1200, 1000);
    QTest::mouseClick(g->sb2, Qt::LeftButton, {}, QPoint(6, 20));
    EXPECT_EQ(g->size(), QSize(1200, 750));
    g->resize(1200, 999);
    // One pixel less than the screen height and the rule no longer applies: 1000 becomes 750, 999
    // stays.
    QTest::mouseClick(g->sb2, Qt::LeftButton, {}, QPoint(6, 20));
    EXPECT_EQ(g->size(), QSize(1200, 999));
}

TEST_F(SizeTest, MovesToAScreenOfAnotherWidthResizeAndResetTheTexts)
{
    // The first list holds the full screens, the second their available areas. The middle screen
    // is as wide as the first but has 40 pixels less height available, which must not count as a
    // change.
    plat::SetTestScreens({QRect(0, 0, 1600, 1000), QRect(1600, 0, 1600, 1000), QRect(3200, 0, 1152, 870)},
                         {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1600, 960), QRect(3200, 0, 1152, 870)});
    g->Event_Maximize();
    g->resize(1000, 600);
    g->setGeometry(QRect(QPoint(1700, 50), g->size()));
    EXPECT_EQ(g->size(), QSize(1000, 600)) << "same available width: nothing changes";
    EXPECT_EQ(g->stockCanvas->grPixel, (std::array<int, 3>{1600, 1000, 0}));
    EXPECT_TRUE(g->keepsSize());

    g->setGeometry(QRect(QPoint(3300, 50), g->size()));
    EXPECT_EQ(g->stockCanvas->grPixel, (std::array<int, 3>{1152, 870, 3200}));
    EXPECT_FALSE(g->keepsSize()) << "the zoom is forgotten";
    // The year view takes 0.75 of the width here: 1152 x 0.75 = 864.
    EXPECT_EQ(g->size(), QSize(864, 598));
    EXPECT_EQ(g->stg[0]->textSize(), 11);
    EXPECT_EQ(g->PUMtime->font().pixelSize(), 10);
    EXPECT_EQ(g->year->font().pixelSize(), 11);
    EXPECT_EQ(g->bv->font().pixelSize(), 11);
    EXPECT_EQ(g->cb->font().pixelSize(), 11);
    // Nothing has painted since the move, so the request is still pending.
    EXPECT_TRUE(g->loadRequested());
}

TEST_F(SizeTest, TextSizesFollowTheScreenAtOpening)
{
    struct Case {
        int W, H, label, menu;
    } const cases[] = {{1600, 1000, 12, 12}, {1152, 870, 11, 10}, {1920, 899, 11, 10}, {1199, 1000, 11, 10}};
    // The screen is set before a new window opens, because the sizes are chosen at opening. A
    // width of 1199 or a height of 899 is enough by itself for the compact sizes.
    for (const Case &k : cases) {
        setScreen(k.W, k.H);
        GraphWindow *o = open(kDef);
        EXPECT_EQ(o->stg[1]->textSize(), k.label) << k.W << "x" << k.H;
        EXPECT_EQ(o->PUMtime->font().pixelSize(), k.menu) << k.W << "x" << k.H;
    }
}
